// Two console programs on loopback: server 03 with a terminal slot for its
// local terminal 03-02, and that terminal with its MON link to 127.0.0.1,
// each in a data folder of its own (the terminal's DBPath names its own
// folder) and with the same master key. Both run on a port offset of this
// test's own, so that tests side by side never share a port. What happens
// is read from outside, in the rows of each console's live event table and
// in the event lines each prints on LPT1 (a file of its folder).
//
// End to end, server 01 also supervises the demo's intrusion panel on a
// receiver link whose far end is the receiver simulator on a
// pseudo-terminal, and lists that panel for its terminal 01-02.
//
// Where an operator acts, each console runs on an X server of its own (an
// Xvfb without window manager) and the test works its windows as an operator
// does, with xdotool; without them that test is skipped and says why.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/sistema/server_x.h"

#include "common/links_db.h"
#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/routine_comuni.h"
#include "console/devices/operatori.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

namespace velkor::prova {
namespace {

const QString kChiaveDueConsole = QStringLiteral("90690593");
constexpr qint16 kServId = 3;
constexpr qint16 kTerminale = 2;
// Login, session accepted and connection closed or lost.
constexpr int kLogin = 43;
constexpr int kSessioneAccettata = 45;
constexpr int kConnessioneChiusa = 47;
// An operator's logout at a console.
constexpr int kLogout = 29;
// The first line of the reception's list of peripherals, in its right
// third, this far from its top.
constexpr int kPrimaPerifericaY = 64;
// A zone alarm of the intrusion panel, and the texts of its printed line.
constexpr int kAllarmeZona = 11;
const QString kTestoAllarme = QStringLiteral("Guasto zona"); // the name of code 11 in a new installation
const QString kSettoreUffici = QStringLiteral("Uffici");
const QString kSettoreCaveau = QStringLiteral("Caveau");
// A loaded machine starts a console in seconds; the network retries every 8 s at most.
constexpr int kAttesaMs = 40000;

// Pixels of a window's point given in twips, as the console's windows place
// their controls.
int Px(int twip)
{
    return static_cast<int>(twip / kTwipsPerPixel + 0.5);
}

// An X server of the test's own without window manager, with what the test
// reads of the console's windows and the clicks it gives them.
class SchermoOperatore : public ServerX {
public:
    // False, with the reason, when no X server can be had here.
    bool Avvia(QString& motivo) { return AvviaServer(motivo); }

    // The shown window of the program whose caption matches `didascalia`;
    // 0 when none comes within `attesaMs`, at once when the program has ended
    // (a failure then says so, with its exit status).
    quint32 Finestra(const QProcess& programma, const QString& didascalia, int attesaMs = kAttesaMs) const
    {
        QDeadlineTimer scadenza(attesaMs);
        for (;;) {
            if (programma.state() == QProcess::NotRunning) {
                ADD_FAILURE() << "the console ended (status " << programma.exitCode()
                              << (programma.exitStatus() == QProcess::CrashExit ? ", crashed" : "")
                              << ") while its window \"" << didascalia.toStdString() << "\" was awaited";
                return 0;
            }
            const quint32 id = X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  QString::number(programma.processId()), "--name", didascalia})
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed()
                                   .toUInt();
            if (id != 0)
                return id;
            if (scadenza.hasExpired())
                return 0;
            QTest::qWait(200);
        }
    }
    bool Visibile(quint32 id) const
    {
        return XSu(id, {"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("IsViewable"));
    }
    int Larghezza(quint32 id) const
    {
        static const QRegularExpression larghezza(QStringLiteral("Width:\\s+(\\d+)"));
        return larghezza.match(XSu(id, {"xwininfo", "-id", QString::number(id)})).captured(1).toInt();
    }
    int Altezza(quint32 id) const
    {
        static const QRegularExpression altezza(QStringLiteral("Height:\\s+(\\d+)"));
        return altezza.match(XSu(id, {"xwininfo", "-id", QString::number(id)})).captured(1).toInt();
    }
    // A window that came by itself, as the operator sees it before he
    // presses it: the console's mark of its painting and a second after it
    // (VistaDaUnSecondo); a press sooner would not count on it.
    quint32 Vista(quint32 id) const
    {
        if (id != 0) {
            QString motivo;
            EXPECT_TRUE(VistaDaUnSecondo(id, kAttesaAvvio, &motivo))
                << "the window was not seen a second after the console painted it: " << motivo.toStdString();
        }
        return id;
    }
    // A click of the first button at the window's point (x, y).
    void Click(quint32 id, int x, int y) const
    {
        X({"xdotool", "mousemove", "--window", QString::number(id), QString::number(x), QString::number(y),
           "click", "1"});
    }
    // The first lines of a received message's text as the X server shows
    // them, once painted: looked at until two looks in a row are the same
    // and show text on the box; null when none does within kAttesaMs.
    QImage TestoRicevuto(quint32 id) const
    {
        const QRect area(Px(840) + 4, Px(780) + 4, Px(3000), Px(600));
        const auto scritta = [](const QImage& i) {
            for (int y = 0; y < i.height(); ++y)
                for (int x = 0; x < i.width(); ++x)
                    if (i.pixel(x, y) != i.pixel(0, 0))
                        return true;
            return false;
        };
        QImage prima;
        for (QDeadlineTimer scadenza(kAttesaMs); !scadenza.hasExpired(); QTest::qWait(200)) {
            const QImage ora = Immagine(id, area);
            if (!ora.isNull() && ora == prima && scritta(ora))
                return ora;
            prima = ora;
        }
        return {};
    }
    // The window with the keyboard.
    quint32 Attiva() const { return X({"xdotool", "getactivewindow"}).trimmed().toUInt(); }
    // The window the X server sends the keys to (with a window manager or without).
    quint32 Fuoco() const { return X({"xdotool", "getwindowfocus", "-f"}).trimmed().toUInt(); }
    // The window manager's stacking of the clients, the lowest first.
    QList<quint32> Pila() const
    {
        static const QRegularExpression esadecimale(QStringLiteral("0x[0-9a-fA-F]+"));
        QList<quint32> pila;
        for (auto it = esadecimale.globalMatch(X({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"})); it.hasNext();)
            pila << it.next().captured().toUInt(nullptr, 16);
        return pila;
    }
    // `sopra` above `sotto` in the window manager's stacking, `sopra` shown.
    bool SopraA(quint32 sopra, quint32 sotto) const
    {
        const QList<quint32> pila = Pila();
        return pila.contains(sotto) && pila.indexOf(sopra) > pila.indexOf(sotto) && Visibile(sopra);
    }
    // The program's shown windows whose caption matches `didascalia`.
    QList<quint32> Finestre(const QProcess& programma, const QString& didascalia) const
    {
        QList<quint32> id;
        for (const QString& riga : X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                      QString::number(programma.processId()), "--name", didascalia})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            id << riga.trimmed().toUInt();
        return id;
    }
    // The program's windows by caption, from the top down, and the one with the keyboard.
    std::string Pila(const QProcess& programma) const
    {
        const QList<quint32> sue = Finestre(programma, QStringLiteral("."));
        QStringList nomi;
        for (quint32 id : Pila())
            if (sue.contains(id))
                nomi.prepend(XSu(id, {"xdotool", "getwindowname", QString::number(id)}).trimmed());
        const quint32 attiva = Attiva();
        return (nomi.join(QStringLiteral(" / ")) + QStringLiteral("; the keyboard on ")
                + XSu(attiva, {"xdotool", "getwindowname", QString::number(attiva)}).trimmed())
            .toStdString();
    }

};

class DueConsoleTest : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        m_server = QDir(m_dir.path()).filePath(QStringLiteral("server"));
        m_terminale = QDir(m_dir.path()).filePath(QStringLiteral("terminale"));
    }
    void TearDown() override
    {
        for (QProcess* p : {&m_consoleTerminale, &m_consoleServer}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        CartellaProva::TearDown();
    }

    // An offset whose listening port (1500 + offset, the server's terminal
    // port) nobody holds now, different from one process to another. The
    // plan's ports (1500 to 1899 past the offset) stay below the system's
    // range of ephemeral ports (32768 up), which any program's outgoing
    // connections take from while the consoles start.
    static int ScostamentoLibero()
    {
        constexpr int kPosti = 230; // 10000 + 229 * 90 + 1899 < 32768
        const int inizio = static_cast<int>(getpid() % kPosti);
        for (int n = 0; n < kPosti; ++n) {
            const int scostamento = 10000 + ((inizio + n) % kPosti) * 90;
            QTcpServer s;
            if (s.listen(QHostAddress::Any, static_cast<quint16>(1500 + scostamento)))
                return scostamento;
        }
        return -1;
    }

    // A demo folder whose links database holds only the workstation and
    // `collegamenti`; `altrePorte` adds lines to porte.ini (COM ports).
    static void PreparaConsole(const QString& cartella, Postazione postazione, Tabella1<Collegamento> collegamenti,
                               int scostamento, const QByteArray& altrePorte = {})
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral(VELKOR_DEMO), {cartella}), 0);
        ASSERT_TRUE(QFile::remove(QDir(cartella).filePath(kFileLinks)));
        QFile impostazioni(QDir(cartella).filePath(QStringLiteral("impostazioni.ini")));
        ASSERT_TRUE(impostazioni.open(QIODevice::WriteOnly | QIODevice::Truncate));
        impostazioni.write(QStringLiteral("[Rete]\nChiaveMasterPredefinita=%1\nScostamentoPorte=%2\n")
                               .arg(kChiaveDueConsole)
                               .arg(scostamento)
                               .toUtf8());
        impostazioni.close();
        QFile::setPermissions(impostazioni.fileName(), QFile::ReadOwner | QFile::WriteOwner);
        postazione.MK = kChiaveDueConsole;
        SaveCfgSeriale(cartella, collegamenti, postazione);
        SaveCfgSchede(cartella, collegamenti);
        // The events printed on LPT1 go to a file of the folder.
        const QString stampa = QDir(cartella).filePath(QStringLiteral("stampa.txt"));
        QFile(stampa).open(QIODevice::WriteOnly);
        QFile porte(QDir(cartella).filePath(QStringLiteral("porte.ini")));
        ASSERT_TRUE(porte.open(QIODevice::WriteOnly | QIODevice::Truncate));
        porte.write(("LPT1=" + stampa + "\n").toLocal8Bit() + altrePorte);
    }

    // Server `servId` with one "TER" link whose one slot is local terminal
    // `servId`-02 on 127.0.0.1. With `ricevitore`, a pseudo-terminal's device,
    // link 1 is a receiver link on COM1 (that device) carrying the demo's
    // intrusion panel of server 01 at address 1, and the terminal's list
    // holds that panel.
    void PreparaServer(int scostamento, qint16 servId = kServId, const QString& ricevitore = QString(),
                       bool remoto = false)
    {
        Postazione postazione;
        postazione.Descrizione = QStringLiteral("Server di prova");
        postazione.IdWKS = static_cast<qint16>(servId * 100);
        postazione.tipoWKS = RuoloWKS::Server;
        Tabella1<Collegamento> collegamenti;
        if (!ricevitore.isEmpty())
            collegamenti.Aggiungi(Ricevitore());
        Collegamento ter;
        ter.IDseriale = static_cast<qint16>(collegamenti.Conta() + 1);
        ter.tipo = TipoLink::TER;
        ter.Descrizione = QStringLiteral("Terminali");
        ter.TimeOut = 1;
        Schedino slot;
        InitSlot(slot);
        slot.IDseriale = ter.IDseriale;
        slot.IdScheda = static_cast<qint16>(servId * 100 + kTerminale);
        slot.SA = {127, 0, 0, 1};
        slot.Descrizione = QStringLiteral("Sala operativa");
        slot.Remoto = remoto ? qint16(-1) : qint16(0);
        ter.Schedini.Aggiungi(slot);
        collegamenti.Aggiungi(ter);
        if (ricevitore.isEmpty()) {
            PreparaConsole(m_server, postazione, collegamenti, scostamento);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(
            PreparaConsole(m_server, postazione, collegamenti, scostamento, ("1=" + ricevitore + "\n").toLocal8Bit()));
        Database links = Database::Apri(m_server, kFileLinks);
        links.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (1, 1, 1, 1)"));
        links.Execute(QStringLiteral("INSERT INTO Terminals (ServId, codperiferica, idscheda) VALUES (1, 1, ?)"),
                      {slot.IdScheda});
        // The zone alarms go to the terminals.
        Database codici = Database::Apri(m_server, QStringLiteral("codevent.mdb"));
        codici.Execute(QStringLiteral("UPDATE eventi SET EventoaiTerminali = -1 WHERE CodEvento = ?"), {kAllarmeZona});
    }

    // Server 01 polling the demo's intrusion panel (both sectors `quieto`) on
    // the receiver simulator and listing it for its terminal 01-02, and that
    // terminal, prepared; with `remoto` a remote terminal and the slot for one.
    void PreparaConRicevitore(const StatoSettore& quieto, bool remoto = false)
    {
        m_pty = std::make_unique<Pty>();
        ASSERT_TRUE(m_pty->Valido());
        m_simulatore = std::make_unique<SimulatoreRicevitore>(*m_pty);
        m_simulatore->ImpostaStato(1, 1, quieto);
        m_simulatore->ImpostaStato(1, 2, quieto);
        const int scostamento = ScostamentoLibero();
        ASSERT_GE(scostamento, 0);
        ASSERT_NO_FATAL_FAILURE(PreparaServer(scostamento, 1, m_pty->PercorsoSlave(), remoto));
        ASSERT_NO_FATAL_FAILURE(PreparaTerminale(scostamento, 1, remoto));
    }

    // The demo's receiver link on COM1 at 9600,N,8,1, its slot 1 (address 1)
    // carrying a panel.
    static Collegamento Ricevitore()
    {
        Collegamento lir = LinkSeriale(1, TipoLink::LIR, QStringLiteral("Ricevitore"));
        Schedino slot;
        InitSlot(slot);
        slot.IDseriale = 1;
        slot.IdScheda = 1;
        slot.Descrizione = QStringLiteral("Banca centro");
        lir.Schedini.Aggiungi(slot);
        return lir;
    }

    // Local terminal `servId`-02 (a remote one with `remoto`) with its "MON"
    // link to server `servId` on 127.0.0.1; its data folder is its own
    // instead of the server's.
    void PreparaTerminale(int scostamento, qint16 servId = kServId, bool remoto = false)
    {
        Postazione postazione;
        postazione.Descrizione = QStringLiteral("Terminale di prova");
        postazione.IdWKS = static_cast<qint16>(servId * 100 + kTerminale);
        postazione.tipoWKS = remoto ? RuoloWKS::TerminaleRemoto : RuoloWKS::TerminaleLocale;
        postazione.DBPath = m_terminale + QLatin1Char('/');
        Collegamento mon;
        mon.IDseriale = 1;
        mon.tipo = TipoLink::MON;
        mon.Descrizione = QStringLiteral("Server");
        mon.Porta = static_cast<qint16>(servId * 100);
        mon.MA = {127, 0, 0, 1};
        mon.TimeOut = 1;
        mon.Remoto = remoto ? qint16(-1) : qint16(0);
        Tabella1<Collegamento> collegamenti;
        collegamenti.Aggiungi(mon);
        PreparaConsole(m_terminale, postazione, collegamenti, scostamento);
    }

    // No event of the console's folder opens a window by itself over the
    // windows that the test works.
    static void SenzaFinestreEventi(const QString& cartella)
    {
        Database cfg = Database::Apri(cartella, QStringLiteral("cfg.MDB"));
        cfg.Execute(QStringLiteral("UPDATE config SET AttivaEv = ?"), {QString(122, QLatin1Char('0'))});
    }

    // Both consoles, each on its X server (the test skipped, with the reason,
    // when none can be had), with no event window of their own, until the
    // terminal's first session is up.
    void AvviaSuiDueSchermi()
    {
        QString motivo;
        if (!m_xTerminale.Avvia(motivo) || !m_xServer.Avvia(motivo))
            GTEST_SKIP() << motivo.toStdString();
        ASSERT_NO_FATAL_FAILURE(AvviaServerETerminale());
    }

    // From the console's main window, the icon of its network link (the first
    // of the bottom bar) opens the link's window (caption `didascaliaLink`),
    // whose message button, for the link or its selected terminal, opens the
    // writing window: its box clicked, ready for the operator's keys. 0 when
    // a window did not open.
    static quint32 ApriScrittura(SchermoOperatore& x, const QProcess& console, const QString& didascaliaLink)
    {
        const quint32 principale = x.Finestra(console, QStringLiteral("^Velkor063 - "));
        EXPECT_NE(principale, 0u);
        x.Click(principale, 15, x.Altezza(principale) - 14);
        const quint32 link = x.Finestra(console, didascaliaLink);
        EXPECT_NE(link, 0u) << "the link's window did not open";
        // A received message has the same caption: the writing window is the new one.
        const QList<quint32> prima = x.Finestre(console, QStringLiteral("^Messaggio$"));
        x.Click(link, Px(5760 + 247), Px(120 + 247));
        quint32 scrittura = 0;
        for (QDeadlineTimer scadenza(kAttesaMs); scrittura == 0 && !scadenza.hasExpired(); QTest::qWait(200))
            for (quint32 id : x.Finestre(console, QStringLiteral("^Messaggio$")))
                if (!prima.contains(id))
                    scrittura = id;
        EXPECT_NE(scrittura, 0u) << "the writing window did not open";
        x.Click(scrittura, Px(840 + 3100), Px(780 + 900));
        // The keys typed next go where the window manager has put the keyboard.
        for (QDeadlineTimer scadenza(kAttesaMs); x.Fuoco() != scrittura && !scadenza.hasExpired(); QTest::qWait(100)) {
        }
        return scrittura;
    }

    // The writing window opened as ApriScrittura does, and `testo` typed there.
    static void Scrivi(SchermoOperatore& x, const QProcess& console, const QString& didascaliaLink, const char* testo,
                       quint32& scrittura)
    {
        scrittura = ApriScrittura(x, console, didascaliaLink);
        ASSERT_NE(scrittura, 0u);
        x.X({"xdotool", "type", "--delay", "30", testo});
    }

    // The writing window's send button: the window closes.
    void Invia(const SchermoOperatore& x, quint32 scrittura)
    {
        x.Click(scrittura, Px(7200 + 300), Px(780 + 300));
        ASSERT_TRUE(Attendi([&] { return !x.Visibile(scrittura); })) << "the writing window did not close";
    }

    // The console of `cartella`, stopped, started again on its X server until
    // the terminal's second session is up.
    void DiNuovoInSessione(QProcess& console, const QString& cartella, const SchermoOperatore& x)
    {
        ASSERT_TRUE(AvviaProgrammaConsole(console, cartella, x.Display()));
        ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 2 && Conta(m_server, kLogin) == 2; }))
            << Diari();
    }

    // Waits until the condition holds, reading the tables now and then;
    // false when it did not within kAttesaMs.
    bool Attendi(const std::function<bool()>& condizione)
    {
        QDeadlineTimer scadenza(kAttesaMs);
        while (!condizione()) {
            if (scadenza.hasExpired())
                return false;
            // The receiver simulator answers the polls meanwhile.
            if (m_simulatore)
                m_simulatore->Servi(100);
            QTest::qWait(m_simulatore ? 1 : 100);
        }
        return true;
    }
    // The event lines printed on LPT1 by the console of `cartella` that name
    // the zone alarm in the sector `settore`.
    static qsizetype Stampati(const QString& cartella, const QString& settore)
    {
        QFile file(QDir(cartella).filePath(QStringLiteral("stampa.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        qsizetype n = 0;
        for (const QString& riga : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n')))
            n += riga.contains(kTestoAllarme) && riga.contains(settore);
        return n;
    }
    static qsizetype Conta(const QString& cartella, int codice) { return RigheEventi(cartella, codice).size(); }

    // Both error logs, for a failure's message.
    std::string Diari() const
    {
        QString testo;
        for (const QString& cartella : {m_server, m_terminale}) {
            QFile log(QDir(cartella).filePath(QStringLiteral("errori.log")));
            testo += QStringLiteral("--- ") + cartella + QLatin1Char('\n');
            if (log.open(QIODevice::ReadOnly))
                testo += QString::fromUtf8(log.readAll());
        }
        return testo.toStdString();
    }

    QString m_server;
    QString m_terminale;
    QProcess m_consoleServer;
    QProcess m_consoleTerminale;
    std::unique_ptr<Pty> m_pty;
    std::unique_ptr<SimulatoreRicevitore> m_simulatore;
    // The X servers of the consoles, when a test shows them: they end after
    // the consoles.
    // Server and terminal started on their screens, without event windows,
    // the terminal logged in.
    void AvviaServerETerminale()
    {
        const int scostamento = ScostamentoLibero();
        ASSERT_GE(scostamento, 0);
        ASSERT_NO_FATAL_FAILURE(PreparaServer(scostamento));
        ASSERT_NO_FATAL_FAILURE(PreparaTerminale(scostamento));
        SenzaFinestreEventi(m_server);
        SenzaFinestreEventi(m_terminale);
        ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server, m_xServer.Display()));
        ASSERT_TRUE(AvviaProgrammaConsole(m_consoleTerminale, m_terminale, m_xTerminale.Display()));
        ASSERT_TRUE(
            Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 1 && Conta(m_server, kLogin) == 1; }))
            << Diari();
    }

    // At the terminal, the writing window to the server.
    quint32 ApriScritturaAlServer() { return ApriScrittura(m_xTerminale, m_consoleTerminale, QStringLiteral("^Server$")); }

    SchermoOperatore m_xTerminale;
    SchermoOperatore m_xServer;
};

TEST_F(DueConsoleTest, LaSessioneCadeERitornaConIProgrammi)
{
    const int scostamento = ScostamentoLibero();
    ASSERT_GE(scostamento, 0);
    ASSERT_NO_FATAL_FAILURE(PreparaServer(scostamento));
    ASSERT_NO_FATAL_FAILURE(PreparaTerminale(scostamento));
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server));
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleTerminale, m_terminale));

    // Session up: accepted at the terminal, the login of nobody at the server
    // (it has no operators), each naming the other console.
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 1 && Conta(m_server, kLogin) == 1; }))
        << Diari();
    const Riga accettata = RigheEventi(m_terminale, kSessioneAccettata).first();
    EXPECT_EQ(accettata.servId, kServId);
    EXPECT_EQ(accettata.codPeriferica, 0);
    const Riga login = RigheEventi(m_server, kLogin).first();
    EXPECT_EQ(login.servId, kServId);
    EXPECT_EQ(login.codPeriferica, kTerminale);
    EXPECT_EQ(login.operatore, QStringLiteral("0000"));
    EXPECT_EQ(login.stato, 1);

    // The terminal's process dies: the server writes the lost connection.
    m_consoleTerminale.kill();
    ASSERT_TRUE(m_consoleTerminale.waitForFinished(10000));
    ASSERT_TRUE(Attendi([&] { return Conta(m_server, kConnessioneChiusa) == 1; })) << Diari();
    const Riga persa = RigheEventi(m_server, kConnessioneChiusa).first();
    EXPECT_EQ(persa.servId, kServId);
    EXPECT_EQ(persa.codPeriferica, kTerminale);

    // Started again, it is back in session.
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleTerminale, m_terminale));
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 2 && Conta(m_server, kLogin) == 2; }))
        << Diari();

    // The server ends in order: the terminal writes the closed connection.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_consoleServer.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_consoleServer.waitForFinished(20000)) << Diari();
    EXPECT_EQ(m_consoleServer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_consoleServer.exitCode(), 0);
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kConnessioneChiusa) == 1; })) << Diari();
    EXPECT_EQ(RigheEventi(m_terminale, kConnessioneChiusa).first().servId, kServId);
    EXPECT_EQ(Conta(m_server, kConnessioneChiusa), 1) << "the server wrote a loss on its own exit";

    // The server started again: the terminal's session comes back by itself.
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server));
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 3 && Conta(m_server, kLogin) == 3; }))
        << Diari();
    EXPECT_EQ(m_consoleTerminale.state(), QProcess::Running);
    EXPECT_EQ(m_consoleServer.state(), QProcess::Running);
}

// Server 01 lists the intrusion panel it polls on its receiver line for its
// local terminal 01-02. After the login the terminal gets the list and
// subscribes, and an alarm of the panel reaches the terminal, which prints
// it. The server is stopped and started again: the terminal writes the
// closed connection, its session, list and subscriptions come back by
// themselves, and a second alarm reaches it as well.
TEST_F(DueConsoleTest, UnAllarmeDelServerArrivaAlTerminaleAncheDopoIlRiavvio)
{
    const StatoSettore quieto = {0x08, 0x00, 0x00, 0x00};
    ASSERT_NO_FATAL_FAILURE(PreparaConRicevitore(quieto));
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server));
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleTerminale, m_terminale));
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 1 && Conta(m_server, kLogin) == 1; }))
        << Diari();

    // Zone 7 of sector 2 ("Caveau") in alarm: archived at the server, printed
    // at the terminal.
    m_simulatore->ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    ASSERT_TRUE(Attendi([&] { return Stampati(m_terminale, kSettoreCaveau) >= 1; })) << Diari();
    EXPECT_EQ(Conta(m_server, kAllarmeZona), 1);
    EXPECT_EQ(Conta(m_terminale, kAllarmeZona), 0) << "a terminal archives no events of its server's panels";
    m_simulatore->ImpostaStato(1, 2, quieto);

    // The server ends in order and starts again.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_consoleServer.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_consoleServer.waitForFinished(20000)) << Diari();
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kConnessioneChiusa) == 1; })) << Diari();
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server));
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kSessioneAccettata) == 2 && Conta(m_server, kLogin) == 2; }))
        << Diari();

    // Zone 3 of sector 1 ("Uffici") in alarm: it reaches the terminal too.
    m_simulatore->ImpostaStato(1, 1, {0x08, 0x02, 0x04, 0x03});
    ASSERT_TRUE(Attendi([&] { return Stampati(m_terminale, kSettoreUffici) >= 1; })) << Diari();
    EXPECT_EQ(Conta(m_server, kAllarmeZona), 2);
    EXPECT_EQ(m_consoleTerminale.state(), QProcess::Running);
    EXPECT_EQ(m_consoleServer.state(), QProcess::Running);
}

// The terminal's operator writes to the server, and sends while the server is
// stopped: the writing window closes, the message waits for the terminal's
// next session and reaches the server's operator once the terminal is logged
// in again, in the received-message window; the server drops nothing.
TEST_F(DueConsoleTest, UnMessaggioInviatoAServerFermoArrivaDopoIlLogin)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    SchermoOperatore& xServer = m_xServer;
    ASSERT_NO_FATAL_FAILURE(AvviaSuiDueSchermi());
    if (IsSkipped())
        return;

    // From the main window, the icon of the link to the server (the first of
    // the bottom bar) opens the link's window, whose message button opens the
    // writing window; the operator types.
    quint32 scrittura = 0;
    ASSERT_NO_FATAL_FAILURE(
        Scrivi(xTerminale, m_consoleTerminale, QStringLiteral("^Server$"), "Porta nord aperta", scrittura));

    // The server stops; then the operator sends.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_consoleServer.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_consoleServer.waitForFinished(20000)) << Diari();
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kConnessioneChiusa) == 1; })) << Diari();
    ASSERT_NO_FATAL_FAILURE(Invia(xTerminale, scrittura));

    // The server again: the terminal logs in, and then the message comes.
    ASSERT_NO_FATAL_FAILURE(DiNuovoInSessione(m_consoleServer, m_server, xServer));
    EXPECT_NE(xServer.Finestra(m_consoleServer, QStringLiteral("^Messaggio$")), 0u)
        << "no received message at the server\n" << Diari();
    EXPECT_EQ(Diari().find("operator message"), std::string::npos) << Diari();
}

// The terminal's operator, under openbox, writes a second message to the
// server and types on at a typist's pace, a tab (Ctrl+Tab), space and Return
// among his keys, while the server's answer to his first message arrives and across
// the writing window's own ticks: the answer comes in front, but every key
// he types lands in the writing window, and nothing is sent.
TEST_F(DueConsoleTest, UnaRispostaCheArrivaMentreSiScriveNonPrendeITasti)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    SchermoOperatore& xServer = m_xServer;
    QString motivo;
    if (!xTerminale.AvviaServer(motivo) || !xTerminale.AvviaGestore(motivo) || !xServer.Avvia(motivo))
        GTEST_SKIP() << motivo.toStdString();
    ASSERT_NO_FATAL_FAILURE(AvviaServerETerminale());
    // The program's shown "Messaggio" windows (writing and received alike).
    const auto messaggi = [](const SchermoOperatore& x, const QProcess& programma) {
        QList<quint32> id;
        for (const QString& riga : x.X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                        QString::number(programma.processId()), "--name", "^Messaggio$"})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            id << riga.trimmed().toUInt();
        return id;
    };
    quint32 scrittura = ApriScritturaAlServer();
    ASSERT_NE(scrittura, 0u);
    xTerminale.X({"xdotool", "type", "--delay", "30", "Serve aiuto"});
    xTerminale.Click(scrittura, Px(7200 + 300), Px(780 + 300));
    ASSERT_TRUE(Attendi([&] { return !xTerminale.Visibile(scrittura); })) << "the writing window did not close";

    // At the server, the message's answer button: the answer is written.
    const quint32 ricevuto = xServer.Vista(xServer.Finestra(m_consoleServer, QStringLiteral("^Messaggio$")));
    ASSERT_NE(ricevuto, 0u) << "no received message at the server\n" << Diari();
    xServer.Click(ricevuto, Px(7320 + 300), Px(1200 + 300));
    quint32 risposta = 0;
    ASSERT_TRUE(Attendi([&] {
        for (quint32 id : messaggi(xServer, m_consoleServer))
            if (id != ricevuto)
                risposta = id;
        return risposta != 0;
    })) << "the server's answer window did not open";
    xServer.Click(risposta, Px(840 + 3100), Px(780 + 900));
    ASSERT_TRUE(Attendi([&] { return xServer.Fuoco() == risposta; })) << "the answer window did not take the keyboard";
    xServer.X({"xdotool", "type", "--delay", "30", "Arriva la pattuglia"});

    // The terminal's operator writes again, and types on while the answer is sent.
    scrittura = ApriScritturaAlServer();
    ASSERT_NE(scrittura, 0u);
    const auto attiva = [&] { return xTerminale.X({"xdotool", "getactivewindow"}).trimmed().toUInt(); };
    ASSERT_TRUE(Attendi([&] { return attiva() == scrittura; })) << "the writing window has not the keyboard";
    // A typist's keys at a steady pace, a tab, space and Return among them,
    // from a process of their own; the test watches where the keyboard is.
    // (Tab alone would take him to the send button, and his space would send.)
    Dattilografo dattilografo(xTerminale, {"a", "b", "c", "space", "d", "e", "f", "ctrl+Tab", "space", "Return"}, 130,
                              60000);
    int sguardi = 0;
    int altrove = 0;
    xServer.Click(risposta, Px(7200 + 300), Px(780 + 300));
    bool arrivata = false;
    for (QDeadlineTimer fine(20000); !fine.hasExpired(); QTest::qWait(100)) {
        ++sguardi;
        if (attiva() != scrittura)
            ++altrove;
        arrivata = arrivata || messaggi(xTerminale, m_consoleTerminale).size() > 1;
    }
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_TRUE(arrivata) << "the server's answer did not come to the terminal\n" << Diari();
    EXPECT_EQ(altrove, 0) << "of " << sguardi << " looks while he typed, " << altrove
                          << " found the keyboard away from the writing window";
    EXPECT_TRUE(xTerminale.Risponde(scrittura) && xTerminale.Visibile(scrittura))
        << "keys typed in the writing window sent it or closed it";
    EXPECT_EQ(messaggi(xServer, m_consoleServer).size(), 1) << "a message came to the server while the terminal typed";
}

// At the server, under openbox, a terminal's message comes by itself and is
// answered and closed from the keyboard alone: once it has the keyboard, a
// Return answers nothing (the operator has not turned to it), its answer
// button's chord (Alt+D) opens the answer, written and sent with Tab and
// Return, and its close button's chord (Alt+G) closes it. The answer reaches
// the terminal.
TEST_F(DueConsoleTest, UnMessaggioArrivatoSiRispondeESiChiudeDallaTastiera)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    SchermoOperatore& xServer = m_xServer;
    QString motivo;
    if (!xTerminale.Avvia(motivo) || !xServer.AvviaServer(motivo) || !xServer.AvviaGestore(motivo))
        GTEST_SKIP() << motivo.toStdString();
    ASSERT_NO_FATAL_FAILURE(AvviaServerETerminale());
    quint32 scrittura = 0;
    ASSERT_NO_FATAL_FAILURE(Scrivi(xTerminale, m_consoleTerminale, QStringLiteral("^Server$"), "Serve aiuto", scrittura));
    ASSERT_NO_FATAL_FAILURE(Invia(xTerminale, scrittura));

    const quint32 ricevuto = xServer.Finestra(m_consoleServer, QStringLiteral("^Messaggio$"));
    ASSERT_NE(ricevuto, 0u) << "no received message at the server\n" << Diari();
    ASSERT_TRUE(Attendi([&] { return xServer.Attiva() == ricevuto; }))
        << "the message never took the keyboard: " << xServer.Pila(m_consoleServer);
    xServer.X({"xdotool", "key", "Return"});
    ASSERT_TRUE(xServer.Risponde(ricevuto)) << "the server's console does not answer";
    EXPECT_EQ(xServer.Finestre(m_consoleServer, QStringLiteral("^Messaggio$")), QList<quint32>({ricevuto}))
        << "a Return answered a message the operator had not turned to";

    xServer.X({"xdotool", "key", "alt+d"});
    quint32 risposta = 0;
    ASSERT_TRUE(Attendi([&] {
        for (quint32 id : xServer.Finestre(m_consoleServer, QStringLiteral("^Messaggio$")))
            if (id != ricevuto)
                risposta = id;
        return risposta != 0 && xServer.Attiva() == risposta;
    })) << "Alt+D did not open the answer with the keyboard: " << xServer.Pila(m_consoleServer);
    xServer.X({"xdotool", "type", "--delay", "30", "Arriva la pattuglia"});
    xServer.X({"xdotool", "key", "Tab", "Return"});
    ASSERT_TRUE(Attendi([&] { return !xServer.Visibile(risposta); })) << "Tab and Return did not send the answer";
    EXPECT_NE(xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Messaggio$")), 0u)
        << "the answer did not reach the terminal\n" << Diari();

    ASSERT_TRUE(Attendi([&] { return xServer.Attiva() == ricevuto; }))
        << "the message did not get the keyboard back: " << xServer.Pila(m_consoleServer);
    xServer.X({"xdotool", "key", "alt+g"});
    EXPECT_TRUE(Attendi([&] { return !xServer.Visibile(ricevuto); })) << "Alt+G did not close the message";
}

// The windows the operator asks for come in front of the messages that came
// by themselves, with the keyboard, on both consoles under openbox:
// - a message arrives at the server: from the terminals' link window the
//   operator writes to the terminal, and the writing window comes over the
//   message shown, his click and keys in its box (what he typed arrives);
// - the same at the terminal, writing to the server over the server's
//   message;
// - at the terminal, Uscita over the message still shown: the confirmation
//   in front with the keyboard, cancelled with Escape.
TEST_F(DueConsoleTest, LeFinestreChiesteDallOperatoreVengonoDavantiAiMessaggiArrivati)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    SchermoOperatore& xServer = m_xServer;
    QString motivo;
    for (SchermoOperatore* x : {&xTerminale, &xServer})
        if (!x->AvviaServer(motivo) || !x->AvviaGestore(motivo))
            GTEST_SKIP() << motivo.toStdString();
    ASSERT_NO_FATAL_FAILURE(AvviaServerETerminale());
    // A "Messaggio" window of the program not in `prima`; 0 when none comes.
    const auto nuovo = [&](const SchermoOperatore& x, const QProcess& programma, const QList<quint32>& prima) {
        quint32 id = 0;
        Attendi([&] {
            for (quint32 f : x.Finestre(programma, QStringLiteral("^Messaggio$")))
                if (!prima.contains(f))
                    id = f;
            return id != 0;
        });
        return id;
    };
    // The writing window in front of the message shown, with the keyboard:
    // `testo` typed and sent.
    const auto scriviSopra = [&](const SchermoOperatore& x, const QProcess& programma, quint32 ricevuto,
                                 quint32 scrittura, const char* testo) {
        ASSERT_NE(scrittura, 0u);
        EXPECT_TRUE(Attendi([&] { return x.SopraA(scrittura, ricevuto) && x.Attiva() == scrittura; }))
            << "the writing window is not in front of the message with the keyboard: " << x.Pila(programma);
        x.X({"xdotool", "type", "--delay", "30", testo});
        ASSERT_NO_FATAL_FAILURE(Invia(x, scrittura));
    };

    // The terminal writes to the server: the message comes there.
    quint32 scrittura = 0;
    ASSERT_NO_FATAL_FAILURE(Scrivi(xTerminale, m_consoleTerminale, QStringLiteral("^Server$"), "Serve aiuto", scrittura));
    ASSERT_NO_FATAL_FAILURE(Invia(xTerminale, scrittura));
    const quint32 alServer = nuovo(xServer, m_consoleServer, {});
    ASSERT_NE(alServer, 0u) << "no received message at the server\n" << Diari();

    // At the server, from the terminals' link window, over that message.
    ASSERT_NO_FATAL_FAILURE(scriviSopra(xServer, m_consoleServer, alServer,
                                        ApriScrittura(xServer, m_consoleServer, QStringLiteral("^Terminali$")),
                                        "Arriva la pattuglia"));
    const quint32 alTerminale = nuovo(xTerminale, m_consoleTerminale, {});
    ASSERT_NE(alTerminale, 0u) << "what the server's operator typed did not reach the terminal\n" << Diari();
    // The server's message closed: the next one shows in a window of its own.
    xServer.Click(alServer, Px(7320 + 300), Px(1920 + 300));
    ASSERT_TRUE(Attendi([&] { return !xServer.Visibile(alServer); })) << "the message window did not close";

    // At the terminal, from the server's link window, over the server's message.
    ASSERT_NO_FATAL_FAILURE(scriviSopra(xTerminale, m_consoleTerminale, alTerminale, ApriScritturaAlServer(), "Ricevuto"));
    EXPECT_NE(nuovo(xServer, m_consoleServer, {alServer}), 0u)
        << "what the terminal's operator typed did not reach the server\n" << Diari();

    // At the terminal, the server's link window closed (Escape), then Uscita
    // over the message still shown.
    const quint32 link = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Server$"));
    xTerminale.X({"xdotool", "windowactivate", QString::number(link)});
    Attendi([&] { return xTerminale.Attiva() == link; });
    xTerminale.X({"xdotool", "key", "Escape"});
    ASSERT_TRUE(Attendi([&] { return !xTerminale.Visibile(link); })) << "the link's window did not close";
    const quint32 principale = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Velkor063 - "));
    xTerminale.X({"xdotool", "windowactivate", QString::number(principale)});
    Attendi([&] { return xTerminale.Attiva() == principale; });
    xTerminale.X({"xdotool", "key", "alt+u"});
    const quint32 conferma = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Uscita$"));
    ASSERT_NE(conferma, 0u) << "Uscita asked nothing: " << xTerminale.Pila(m_consoleTerminale);
    EXPECT_TRUE(Attendi([&] { return xTerminale.SopraA(conferma, alTerminale) && xTerminale.Attiva() == conferma; }))
        << "the exit confirmation is not in front of the message with the keyboard: "
        << xTerminale.Pila(m_consoleTerminale);
    xTerminale.X({"xdotool", "key", "Escape"});
    EXPECT_TRUE(Attendi([&] { return !xTerminale.Visibile(conferma); })) << "Escape did not cancel the exit";
    EXPECT_EQ(m_consoleTerminale.state(), QProcess::Running);
}

// The terminal ends in order (SIGTERM, as Uscita does) while the server's
// operator writes to it: the server sees it leave (the closed connection's
// event), and the message he sends then waits for the terminal's next
// session, reaching its operator once it is back, once.
TEST_F(DueConsoleTest, UnMessaggioAlTerminaleUscitoArrivaUnaVoltaAlSuoRitorno)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    SchermoOperatore& xServer = m_xServer;
    ASSERT_NO_FATAL_FAILURE(AvviaSuiDueSchermi());
    if (IsSkipped())
        return;

    // At the server, the icon of the terminals' link opens its window, where
    // the terminal in session is selected; its message button opens the
    // writing window and the operator types.
    quint32 scrittura = 0;
    ASSERT_NO_FATAL_FAILURE(
        Scrivi(xServer, m_consoleServer, QStringLiteral("^Terminali$"), "Richiamare la centrale", scrittura));

    // The terminal ends in order: the server writes its closed connection.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_consoleTerminale.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_consoleTerminale.waitForFinished(20000)) << Diari();
    ASSERT_TRUE(Attendi([&] { return Conta(m_server, kConnessioneChiusa) == 1; }))
        << "the server did not see the terminal leave\n" << Diari();
    const Riga chiusa = RigheEventi(m_server, kConnessioneChiusa).first();
    EXPECT_EQ(chiusa.servId, kServId);
    EXPECT_EQ(chiusa.codPeriferica, kTerminale);
    ASSERT_NO_FATAL_FAILURE(Invia(xServer, scrittura));

    // The terminal again: once logged in, the message comes, once: the
    // message the server's operator sends next is the next one the terminal
    // shows (its text is not the first's again).
    ASSERT_NO_FATAL_FAILURE(DiNuovoInSessione(m_consoleTerminale, m_terminale, xTerminale));
    const quint32 ricevuto = xTerminale.Vista(xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Messaggio$")));
    ASSERT_NE(ricevuto, 0u) << "no received message at the terminal\n" << Diari();
    const QImage primo = xTerminale.TestoRicevuto(ricevuto);
    ASSERT_FALSE(primo.isNull()) << "the received message's text was not seen";
    xTerminale.Click(ricevuto, Px(7320 + 300), Px(1920 + 300));
    ASSERT_TRUE(Attendi([&] { return !xTerminale.Visibile(ricevuto); })) << "the message window did not close";
    ASSERT_NO_FATAL_FAILURE(
        Scrivi(xServer, m_consoleServer, QStringLiteral("^Terminali$"), "Seconda chiamata", scrittura));
    ASSERT_NO_FATAL_FAILURE(Invia(xServer, scrittura));
    const quint32 dopo = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Messaggio$"));
    ASSERT_NE(dopo, 0u) << "the later message did not come to the terminal\n" << Diari();
    const QImage secondo = xTerminale.TestoRicevuto(dopo);
    ASSERT_FALSE(secondo.isNull()) << "the later message's text was not seen";
    EXPECT_NE(secondo, primo) << "the message came twice";
    EXPECT_EQ(Diari().find("operator message"), std::string::npos) << Diari();
}

// At remote terminal 01-02, which has no operators of its own, operator 1234
// logs in on server 01 in the server-login window, selects the server's
// intrusion panel in the reception and opens its Comandi; then he leaves
// with the toolbar's Password. The server login comes again and, while it
// waits, Comandi's Disinserisci, still open, is given in nobody's name: the
// row the server archives for the command carries "0000", as a command
// given at the server while nobody is logged in, not the code of the
// operator who left; the station is the terminal's.
TEST_F(DueConsoleTest, DopoIlLogoutDelTerminaleRemotoIComandiVannoANomeDiNessuno)
{
    SchermoOperatore& xTerminale = m_xTerminale;
    QString motivo;
    if (!xTerminale.Avvia(motivo) || !m_xServer.Avvia(motivo))
        GTEST_SKIP() << motivo.toStdString();
    ASSERT_NO_FATAL_FAILURE(PreparaConRicevitore({0x08, 0x00, 0x00, 0x00}, true));
    // The server's operators: 1234, every right.
    CreaDatabaseDaSchema(m_server, kFileOperatori);
    Database::Apri(m_server, kFileOperatori)
        .Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Cognome, Nome, Password, Accessi, Nessuna) "
                                "VALUES ('1234', 'Rossi', 'Anna', ?, ?, '111111111')"),
                 {HashPasswordOperatore(QStringLiteral("segreta"), kIterazioniMinimePasswordOperatore),
                  QString(26, QLatin1Char('1'))});
    SenzaFinestreEventi(m_server);
    SenzaFinestreEventi(m_terminale);
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleServer, m_server, m_xServer.Display()));
    ASSERT_TRUE(AvviaProgrammaConsole(m_consoleTerminale, m_terminale, xTerminale.Display()));

    // The server asks the terminal for its operator: he logs in.
    const QString didascaliaLogin = QStringLiteral("^01 Server$");
    const quint32 primoLogin = xTerminale.Finestra(m_consoleTerminale, didascaliaLogin);
    ASSERT_NE(primoLogin, 0u) << "the server login did not come\n" << Diari();
    ASSERT_TRUE(Attendi([&] { return xTerminale.Fuoco() == primoLogin; })) << "the server login has not the keyboard";
    xTerminale.X({"xdotool", "type", "--delay", "30", "1234"});
    xTerminale.X({"xdotool", "key", "Return"});
    xTerminale.X({"xdotool", "type", "--delay", "30", "segreta"});
    xTerminale.X({"xdotool", "key", "Return"});
    ASSERT_TRUE(Attendi([&] {
        const QList<Riga> login = RigheEventi(m_server, kLogin);
        return !login.isEmpty() && login.last().operatore == QStringLiteral("1234");
    })) << "the server did not let 1234 in\n" << Diari();
    // The terminal has the panel: its reception lists it.
    const quint32 principale = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Velkor063 - "));
    ASSERT_NE(principale, 0u);
    xTerminale.X({"xdotool", "windowfocus", "--sync", QString::number(principale)});
    xTerminale.X({"xdotool", "key", "alt+r"});
    const quint32 ricezione = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Ricezione eventi$"));
    ASSERT_NE(ricezione, 0u) << "the reception did not open";
    // The panel, first in the reception's list of peripherals, and its Comandi.
    xTerminale.Click(ricezione, xTerminale.Larghezza(ricezione) * 2 / 3, kPrimaPerifericaY);
    xTerminale.Click(ricezione, 135, xTerminale.Altezza(ricezione) - 20);
    const quint32 comandi = xTerminale.Finestra(m_consoleTerminale, QStringLiteral("^Comandi$"));
    ASSERT_NE(comandi, 0u) << "Comandi did not open";

    // He leaves with the toolbar's Password; the server login comes again,
    // and he moves it aside.
    xTerminale.X({"xdotool", "windowfocus", "--sync", QString::number(principale)});
    xTerminale.X({"xdotool", "key", "alt+w"});
    ASSERT_TRUE(Attendi([&] { return Conta(m_terminale, kLogout) == 1; })) << "the operator did not leave\n" << Diari();
    const quint32 login = xTerminale.Finestra(m_consoleTerminale, didascaliaLogin);
    ASSERT_NE(login, 0u) << "the server login did not come again";
    xTerminale.X({"xdotool", "windowmove", "--sync", QString::number(login), "700", "0"});

    // Comandi's Disinserisci (on a general panel the second button of its
    // left column), while the server login waits.
    const QPoint disinserisci(Px(360 + 3255 / 2), Px(1320 + 615 / 2));
    const auto comandiArchiviati = [&] {
        QList<Riga> righe;
        try {
            for (const Riga& r : RigheEventi(m_server))
                if (r.stato == 2 && r.jolly.toInt() == 100 + kTerminale)
                    righe << r;
        } catch (const std::exception&) {
            // The console holds the database for a moment: read again later.
        }
        return righe;
    };
    ASSERT_TRUE(comandiArchiviati().isEmpty());
    xTerminale.Click(comandi, disinserisci.x(), disinserisci.y());
    ASSERT_TRUE(Attendi([&] { return !comandiArchiviati().isEmpty(); }))
        << "the server archived no command of the terminal\n" << Diari();
    EXPECT_EQ(comandiArchiviati().first().operatore, QStringLiteral("0000"))
        << "the command was given in the name of the operator who left";
}

} // namespace
} // namespace velkor::prova
