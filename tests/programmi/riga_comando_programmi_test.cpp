// Every program of the system as a person starts it from a shell: "--help"
// prints its usage and ends with 0; an unknown option, a surplus argument or
// a folder name that starts with "-" is refused with a message and a non-zero
// exit. Either way the folder it runs in stays empty.
#include "tests/sistema/server_x.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

// How long a program may take to end, or to show its window: the tests run
// beside builds and other tests on a machine that may be busy for seconds.
// Only a check that fails waits it out.
constexpr int kAttesaProgramma = 120000;

struct Programma {
    const char* nome;
    const char* percorso;
    // Command lines refused besides an unknown option.
    QList<QStringList> rifiutate;
    // Whether it shows windows (a display is needed to run it).
    bool finestre = false;
};

const QList<Programma>& Programmi()
{
    static const QList<QStringList> senzaArgomenti{{"cartella"}, {"-x"}, {"--", "-cartella"}};
    static const QList<Programma> programmi{
        {"velkor063", VELKOR_CONSOLE, senzaArgomenti, true},
        {"linksvelkor05", VELKOR_LINKS, senzaArgomenti, true},
        {"dbtres32_nt", VELKOR_DBMAINT, senzaArgomenti, true},
        {"langc9", VELKOR_PANELLANG, senzaArgomenti, true},
        {"tonecfg", VELKOR_SOUNDCFG, senzaArgomenti, true},
        {"cfgprnvelkor", VELKOR_PRINTCFG, senzaArgomenti, true},
        {"velkor_demo",
         VELKOR_DEMO,
         {{}, {"--", "-demo"}, {"demo", "altra"}, {"demo", "--vrx="}, {"-demo"}, {"demo", "--obx=1"}}},
        {"velkor_simulatore",
         VELKOR_SIMULATORE,
         {{"--cartella", "-demo"}, {"--cartella=--help"}, {"--cartella"}, {"demo"}}},
        {"velkor_simulatore_vrx", VELKOR_SIMULATORE_VRX, {{"--colore"}, {"127.0.0.2", "127.0.0.3"}, {"--", "-1"}}},
    };
    return programmi;
}

struct Esito {
    bool finito = false;
    int codice = -1;
    QString uscita;
    QString errori;
    QStringList creati;
};

// Where the program is started: offscreen, from a shell with no display at
// all, from one whose DISPLAY names an X display that no server has, or from
// one with no display that chose its platforms (QT_QPA_PLATFORM=xcb, or a
// list such as "wayland;xcb").
// WaylandSpento: the platforms chosen as XSenzaDisplay, and WAYLAND_DISPLAY
// naming a compositor that is not running (the session's, gone, or one of a
// desktop whose Wayland platform is not installed).
enum class Schermo { Offscreen, Nessuno, Inesistente, XSenzaDisplay, WaylandSpento };

// Whether an X display number has a socket or a lock on this machine: the
// socket's file, or its name in the abstract namespace, where X clients look
// first (a hung server of another run of these tests has only that one).
bool DisplayUsato(int numero)
{
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(numero);
    if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)))
        return true;
    QFile tabella(QStringLiteral("/proc/net/unix"));
    if (!tabella.open(QIODevice::ReadOnly))
        return false;
    const QByteArray astratto = " @" + socket.toLocal8Bit();
    for (const QByteArray& riga : tabella.readAll().split('\n'))
        if (riga.endsWith(astratto))
            return true;
    return false;
}

// An X display number no server of this machine uses: no socket of it, far
// above those the X servers of the tests take (the lowest free ones). Each
// test that needs its own takes it from its own hundred.
QString DisplayInesistente(int da = 4000)
{
    for (int numero = da; numero < da + 100; ++numero) {
        if (!DisplayUsato(numero))
            return QStringLiteral(":%1").arg(numero);
    }
    return {};
}

// The program run in an empty folder of its own, within a deadline; with
// `display`, started with DISPLAY naming it and nothing else; with no
// display, QT_QPA_PLATFORM set to `piattaforma`.
Esito Esegui(const Programma& programma, const QStringList& argomenti, Schermo schermo = Schermo::Offscreen,
             const QString& display = {}, const QString& piattaforma = QStringLiteral("xcb"))
{
    Esito esito;
    QTemporaryDir cartella;
    if (!cartella.isValid())
        return esito;
    QProcess processo;
    processo.setWorkingDirectory(cartella.path());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (schermo != Schermo::Offscreen) {
        for (const char* variabile : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            ambiente.remove(QLatin1String(variabile));
        if (schermo == Schermo::Inesistente)
            ambiente.insert(QStringLiteral("DISPLAY"), display.isEmpty() ? DisplayInesistente() : display);
        if (schermo == Schermo::XSenzaDisplay || schermo == Schermo::WaylandSpento)
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
        if (schermo == Schermo::WaylandSpento)
            ambiente.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("velkor-prova-nessun-compositore"));
    } else {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    processo.setProcessEnvironment(ambiente);
    processo.start(QString::fromLocal8Bit(programma.percorso), argomenti);
    esito.finito = processo.waitForFinished(kAttesaProgramma) && processo.exitStatus() == QProcess::NormalExit;
    if (!esito.finito) {
        processo.kill();
        processo.waitForFinished(5000);
    }
    esito.codice = processo.exitCode();
    esito.uscita = QString::fromLocal8Bit(processo.readAllStandardOutput());
    esito.errori = QString::fromLocal8Bit(processo.readAllStandardError());
    esito.creati = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return esito;
}

// Runs the jobs side by side, `insieme` at a time, each a program started
// by Esegui: a table of many program starts takes the time of a few of them
// on a busy machine. The results in the jobs' order.
std::vector<Esito> EseguiInsieme(const std::vector<std::function<Esito()>>& lavori, int insieme = 8)
{
    std::vector<Esito> esiti(lavori.size());
    std::atomic<std::size_t> prossimo{0};
    std::vector<std::thread> operai;
    for (int i = 0; i < insieme; ++i)
        operai.emplace_back([&] {
            for (std::size_t j = prossimo++; j < lavori.size(); j = prossimo++)
                esiti[j] = lavori[j]();
        });
    for (std::thread& operaio : operai)
        operaio.join();
    return esiti;
}

// The program started on the live X server `server` with DISPLAY set to
// `display`, QT_QPA_PLATFORM to `piattaforma` (none when empty) and the
// arguments given: its window is shown on the server while it runs, that is,
// it opened the display. A busy machine may take a while to get there.
void FinestraSulServer(velkor::prova::ServerX& server, const Programma& programma, const QString& display,
                       const QString& piattaforma, const QStringList& argomenti = {})
{
    QTemporaryDir cartella;
    QProcess processo;
    processo.setWorkingDirectory(cartella.path());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
        ambiente.remove(QLatin1String(variabile));
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    if (!piattaforma.isEmpty())
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
    processo.setProcessEnvironment(ambiente);
    processo.start(QString::fromLocal8Bit(programma.percorso), argomenti);
    ASSERT_TRUE(processo.waitForStarted(kAttesaProgramma));
    const QStringList cerca{"xdotool", "search", "--all", "--onlyvisible",
                            "--pid", QString::number(processo.processId()), "--name", "."};
    bool mostrata = false;
    for (QDeadlineTimer scadenza(kAttesaProgramma); !mostrata && !scadenza.hasExpired() && !processo.waitForFinished(200);)
        mostrata = !server.X(cerca).trimmed().isEmpty();
    EXPECT_TRUE(mostrata) << processo.readAllStandardError().toStdString();
    EXPECT_EQ(processo.state(), QProcess::Running) << processo.readAllStandardError().toStdString();
    processo.kill();
    processo.waitForFinished(5000);
}

// "--help" after `qt` printed the usage, and an unknown option after them
// was refused by its name with a pointer to "--help"; neither created a file.
void ControllaUsoERifiuto(const Programma& programma, const Esito& aiuto, const Esito& rifiuto)
{
    EXPECT_TRUE(aiuto.finito) << aiuto.errori.toStdString();
    EXPECT_EQ(aiuto.codice, 0) << aiuto.errori.toStdString();
    EXPECT_TRUE(aiuto.uscita.startsWith(QStringLiteral("Usage: %1").arg(QLatin1String(programma.nome))))
        << aiuto.uscita.toStdString();
    EXPECT_EQ(aiuto.creati, QStringList());

    EXPECT_TRUE(rifiuto.finito) << rifiuto.errori.toStdString();
    EXPECT_EQ(rifiuto.codice, 2) << rifiuto.errori.toStdString();
    EXPECT_TRUE(rifiuto.errori.contains(QStringLiteral("Unknown option 'pippo'"))) << rifiuto.errori.toStdString();
    EXPECT_TRUE(rifiuto.errori.contains(QStringLiteral("%1 --help").arg(QLatin1String(programma.nome))))
        << rifiuto.errori.toStdString();
    EXPECT_EQ(rifiuto.creati, QStringList());
}

// The same, run: "--help" and an unknown option after `qt`.
void UsoERifiuto(const Programma& programma, const QStringList& qt, Schermo schermo,
                 const QString& piattaforma = QStringLiteral("xcb"))
{
    ControllaUsoERifiuto(programma,
                         Esegui(programma, qt + QStringList{QStringLiteral("--help")}, schermo, {}, piattaforma),
                         Esegui(programma, qt + QStringList{QStringLiteral("--pippo")}, schermo, {}, piattaforma));
}

TEST(RigaComandoProgrammi, HelpMostraLUsoENonCreaNulla)
{
    for (const Programma& programma : Programmi()) {
        SCOPED_TRACE(programma.nome);
        for (const QString& aiuto : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            SCOPED_TRACE(aiuto.toStdString());
            const Esito esito = Esegui(programma, {aiuto});
            ASSERT_TRUE(esito.finito) << esito.errori.toStdString();
            EXPECT_EQ(esito.codice, 0) << esito.errori.toStdString();
            EXPECT_TRUE(esito.uscita.startsWith(QStringLiteral("Usage: %1").arg(QLatin1String(programma.nome))))
                << esito.uscita.toStdString();
            EXPECT_TRUE(esito.uscita.contains(QStringLiteral("--help"))) << esito.uscita.toStdString();
            EXPECT_EQ(esito.creati, QStringList());
        }
    }
}

TEST(RigaComandoProgrammi, UnaRigaErrataERifiutataSenzaCreareNulla)
{
    for (const Programma& programma : Programmi()) {
        for (const QStringList& argomenti : QList<QStringList>{{"--pippo"}} + programma.rifiutate) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(programma.nome), argomenti.join(' ')).toStdString());
            const Esito esito = Esegui(programma, argomenti);
            ASSERT_TRUE(esito.finito) << esito.errori.toStdString();
            EXPECT_NE(esito.codice, 0);
            EXPECT_TRUE(esito.errori.contains(QStringLiteral("%1 --help").arg(QLatin1String(programma.nome))))
                << esito.errori.toStdString();
            EXPECT_EQ(esito.uscita, QString());
            EXPECT_EQ(esito.creati, QStringList());
        }
    }
}

// Started from a shell with no display at all, or with DISPLAY naming a
// display that cannot be opened, or with Qt's own ways to say where the
// windows go added to the line of a program with windows: "-display NAME"
// (or "--display NAME") is the X display it checks and opens, whatever
// DISPLAY says, and X's platform chosen (by QT_QPA_PLATFORM or "-platform
// xcb", alone or after platforms that have no display, in a list as Qt reads
// it: "wayland;xcb") with no display named anywhere has no display, nor has
// a list of platforms none of which has one or is installed. "--help" still prints
// the usage and a wrong line is still refused, each with its own exit code;
// a program with windows that would run says which display it has not, and
// ends with an error, never by an abort. "-display=NAME", which Qt does not
// take, is refused as an unknown option.
TEST(RigaComandoProgrammi, SenzaDisplayUsoERifiutoComeConIlDisplay)
{
    const QString inesistente = DisplayInesistente();
    const QString nominato = DisplayInesistente(4300);
    ASSERT_FALSE(inesistente.isEmpty());
    ASSERT_FALSE(nominato.isEmpty());
    const struct {
        const char* nome;
        Schermo schermo;
        QString nominato;  // what the refusal to start names
        QStringList qt;    // Qt's options on the line (programs with windows only)
        QString piattaforma = QStringLiteral("xcb");  // QT_QPA_PLATFORM, for XSenzaDisplay
    } casi[] = {
        {"DISPLAY unset", Schermo::Nessuno, QStringLiteral("DISPLAY")},
        {"DISPLAY of no server", Schermo::Inesistente, inesistente},
        {"-display of no server, DISPLAY unset", Schermo::Nessuno, "\"" + nominato + "\"", {"-display", nominato}},
        {"--display of no server, DISPLAY of another", Schermo::Inesistente, "\"" + nominato + "\"",
         {"--display", nominato}},
        {"QT_QPA_PLATFORM=xcb, DISPLAY unset", Schermo::XSenzaDisplay, QStringLiteral("DISPLAY")},
        {"-platform xcb, DISPLAY unset", Schermo::Nessuno, QStringLiteral("DISPLAY"), {"-platform", "xcb"}},
        {"QT_QPA_PLATFORM=wayland;xcb, no display", Schermo::XSenzaDisplay, QStringLiteral("DISPLAY"), {},
         QStringLiteral("wayland;xcb")},
        {"QT_QPA_PLATFORM=;wayland:x=1;XCB:y=2, no display", Schermo::XSenzaDisplay, QStringLiteral("DISPLAY"), {},
         QStringLiteral(";wayland:x=1;XCB:y=2")},
        {"-platform wayland;xcb, no display", Schermo::Nessuno, QStringLiteral("DISPLAY"), {"-platform", "wayland;xcb"}},
        {"QT_QPA_PLATFORM=wayland, no display", Schermo::XSenzaDisplay, QStringLiteral("\"wayland\""), {},
         QStringLiteral("wayland")},
        // The toolkit goes on to X's platform when Wayland's does not start.
        {"QT_QPA_PLATFORM=wayland;xcb, WAYLAND_DISPLAY of no compositor, no X display", Schermo::WaylandSpento,
         QStringLiteral("DISPLAY"), {}, QStringLiteral("wayland;xcb")},
        {"QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY of no compositor", Schermo::WaylandSpento,
         QStringLiteral("\"wayland\""), {}, QStringLiteral("wayland")},
        {"no platform chosen, WAYLAND_DISPLAY of no compositor, no X display", Schermo::WaylandSpento,
         QStringLiteral("DISPLAY"), {}, QString()},
        // A platform that is not installed is passed over, as the toolkit
        // passes over it (" xcb" is not "xcb" for it), and the refusal names
        // it: never the toolkit's abort.
        {"QT_QPA_PLATFORM=foo;xcb, no display", Schermo::XSenzaDisplay,
         QStringLiteral("the platform \"foo\" is not installed, DISPLAY is not set"), {}, QStringLiteral("foo;xcb")},
        {"QT_QPA_PLATFORM=\" xcb\", no display", Schermo::XSenzaDisplay,
         QStringLiteral("the platform \" xcb\" is not installed"), {}, QStringLiteral(" xcb")},
        {"-platform \"xcb ;FOO:x=1\", DISPLAY unset", Schermo::Nessuno,
         QStringLiteral("the platform \"xcb \" is not installed, the platform \"foo\" is not installed"),
         {"-platform", "xcb ;FOO:x=1"}},
    };
    // Every case's starts side by side, then their checks in order.
    struct Prova {
        const char* caso;
        const Programma* programma;
        QString nominato;
        std::size_t aiuto, rifiuto, avvio;
    };
    constexpr std::size_t kNessuno = static_cast<std::size_t>(-1);
    std::vector<Prova> prove;
    std::vector<std::function<Esito()>> lavori;
    const auto lavoro = [&](const Programma& programma, const QStringList& argomenti, Schermo schermo,
                            const QString& piattaforma) {
        lavori.push_back([=, &programma] { return Esegui(programma, argomenti, schermo, {}, piattaforma); });
        return lavori.size() - 1;
    };
    for (const auto& caso : casi) {
        for (const Programma& programma : Programmi()) {
            if (!programma.finestre
                && (!caso.qt.isEmpty() || caso.schermo == Schermo::XSenzaDisplay || caso.schermo == Schermo::WaylandSpento))
                continue;
            prove.push_back({caso.nome, &programma, caso.nominato,
                             lavoro(programma, caso.qt + QStringList{QStringLiteral("--help")}, caso.schermo,
                                    caso.piattaforma),
                             lavoro(programma, caso.qt + QStringList{QStringLiteral("--pippo")}, caso.schermo,
                                    caso.piattaforma),
                             programma.finestre ? lavoro(programma, caso.qt, caso.schermo, caso.piattaforma) : kNessuno});
        }
    }
    const std::vector<Esito> esiti = EseguiInsieme(lavori);
    for (const Prova& prova : prove) {
        SCOPED_TRACE(prova.caso);
        SCOPED_TRACE(prova.programma->nome);
        ControllaUsoERifiuto(*prova.programma, esiti[prova.aiuto], esiti[prova.rifiuto]);
        if (prova.avvio != kNessuno) {
            const Esito& avvio = esiti[prova.avvio];
            EXPECT_TRUE(avvio.finito) << avvio.errori.toStdString();
            EXPECT_EQ(avvio.codice, 1) << avvio.errori.toStdString();
            EXPECT_TRUE(avvio.errori.startsWith(QStringLiteral("%1: ").arg(QLatin1String(prova.programma->nome))))
                << avvio.errori.toStdString();
            EXPECT_TRUE(avvio.errori.contains(prova.nominato)) << avvio.errori.toStdString();
            EXPECT_EQ(avvio.uscita, QString());
            EXPECT_EQ(avvio.creati, QStringList());
        }
    }
    const Esito uguale = Esegui(Programmi().at(4), {"-display=" + nominato}, Schermo::Nessuno);
    EXPECT_TRUE(uguale.finito) << uguale.errori.toStdString();
    EXPECT_EQ(uguale.codice, 2) << uguale.errori.toStdString();
    EXPECT_TRUE(uguale.errori.contains(QStringLiteral("Unknown option"))) << uguale.errori.toStdString();
}

// Qt's "-display NAME" (or "--display NAME") on the line of a program with
// windows whose platform is not X's (offscreen, chosen by QT_QPA_PLATFORM or
// by "-platform" before or after it), which leaves it on the line: it is
// Qt's, never taken for an unknown option of the program; "--help" prints
// the usage and an unknown option is refused by its own name.
TEST(RigaComandoProgrammi, IlDisplayDiQtSuUnAltraPiattaformaNonEUnOpzioneSconosciuta)
{
    const QString nominato = DisplayInesistente(4400);
    ASSERT_FALSE(nominato.isEmpty());
    const struct {
        const char* nome;
        Schermo schermo;
        QStringList qt;
    } casi[] = {
        {"QT_QPA_PLATFORM=offscreen, -display", Schermo::Offscreen, {"-display", nominato}},
        {"-platform offscreen -display", Schermo::Nessuno, {"-platform", "offscreen", "-display", nominato}},
        {"--display then -platform offscreen", Schermo::Nessuno, {"--display", nominato, "-platform", "offscreen"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const Programma& programma : Programmi()) {
            if (!programma.finestre)
                continue;
            SCOPED_TRACE(programma.nome);
            UsoERifiuto(programma, caso.qt, caso.schermo);
        }
    }
}

// DISPLAY names an X server that takes the connection and never answers it
// (a server hung), or a screen that its live server has not: neither is a
// display the program can open. "--help" prints the usage and a start says
// which display it cannot open, each within a bounded wait, never an abort
// nor a wait without end; the live server's own screen still starts it, also
// where X's platform is chosen after one that is not installed.
TEST(RigaComandoProgrammi, DisplayCheNonRispondeOSchermoCheNonCeUsoEAvvioRifiutato)
{
    velkor::prova::ServerX server;
    QString motivo;
    if (!server.AvviaServer(motivo))
        GTEST_SKIP() << motivo.toStdString();
    // The hung server: a socket where the X clients look for the display,
    // in the abstract namespace of the machine, that is never read. The
    // number is the first free one that this test's own listening takes:
    // another run of the suite on the machine may hold one meanwhile.
    QString muto;
    QLocalServer ascolto;
    ascolto.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    for (int numero = 4100; numero < 4200 && muto.isEmpty(); ++numero) {
        if (!DisplayUsato(numero) && ascolto.listen(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero)))
            muto = QStringLiteral(":%1").arg(numero);
    }
    ASSERT_FALSE(muto.isEmpty()) << ascolto.errorString().toStdString();
    const Programma& programma = Programmi().at(4);
    ASSERT_TRUE(programma.finestre);
    for (const QString& display : {server.Display() + QStringLiteral(".5"), muto}) {
        SCOPED_TRACE(display.toStdString());
        // The usage and the start side by side: on the hung server each one
        // waits out the check's whole bound.
        std::future<Esito> inParallelo = std::async(std::launch::async, [&] {
            return Esegui(programma, {}, Schermo::Inesistente, display);
        });
        const Esito aiuto = Esegui(programma, {QStringLiteral("--help")}, Schermo::Inesistente, display);
        const Esito avvio = inParallelo.get();
        ASSERT_TRUE(aiuto.finito) << aiuto.errori.toStdString();
        EXPECT_EQ(aiuto.codice, 0) << aiuto.errori.toStdString();
        EXPECT_TRUE(aiuto.uscita.startsWith(QStringLiteral("Usage: %1").arg(QLatin1String(programma.nome))))
            << aiuto.uscita.toStdString();
        ASSERT_TRUE(avvio.finito) << avvio.errori.toStdString();
        EXPECT_EQ(avvio.codice, 1) << avvio.errori.toStdString();
        EXPECT_TRUE(avvio.errori.contains(QStringLiteral("\"%1\"").arg(display))) << avvio.errori.toStdString();
        EXPECT_EQ(avvio.creati, QStringList());
    }
    // The server's own screen, named by DISPLAY or by Qt's -display under a
    // DISPLAY that no server has, also where X's platform comes after one
    // that is not installed: the program runs until it is ended.
    const struct {
        QString display;
        QStringList argomenti;
        QString piattaforma;  // QT_QPA_PLATFORM, none when empty
    } vivi[] = {
        {server.Display() + QStringLiteral(".0"), {}, {}},
        {DisplayInesistente(4200), {QStringLiteral("-display"), server.Display()}, {}},
        {server.Display(), {}, QStringLiteral("foo;xcb")},
        {server.Display(), {}, QStringLiteral(" xcb;XCB")},
    };
    for (const auto& vivo : vivi) {
        SCOPED_TRACE((vivo.argomenti.join(' ') + QLatin1Char(' ') + vivo.piattaforma).toStdString());
        FinestraSulServer(server, programma, vivo.display, vivo.piattaforma, vivo.argomenti);
    }
}

} // namespace
