// The console program on a real X server, as an operator meets it: each
// window of the main menu is opened from the keyboard (its accelerators),
// must come up as the top window of the console and take the focus, must not
// cover the main window's menu bar and toolbar, and, closed through the
// window manager (Alt+F4 of openbox), must give the focus back to the main
// window, which then opens the next one. The same opening check runs on a
// bare X server, as a kiosk session runs the console. The X server is an
// Xvfb that picks a free display itself; the stacking and the focus are read
// from the server (_NET_CLIENT_LIST_STACKING and _NET_ACTIVE_WINDOW of the
// window manager; the tree of the root window and the input focus without
// one). Without Xvfb (or openbox) the test is skipped and says why.
#include "common/platform/database.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/simulatore_vrx.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <optional>

namespace velkor::prova {
namespace {

// The menu bar and the upper part of the toolbar: no window starts above it.
constexpr int kBandaMenu = 40;

struct FinestraX {
    quint32 id = 0;
    QRect cornice;
};

class DesktopFinestreTest : public ConsoleSistemaProva {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_console);
        TerminaProcesso(m_gestore);
        TerminaProcesso(m_server);
        ConsoleSistemaProva::TearDown();
    }

    // An Xvfb on a display it chooses; false (with the reason) when none starts.
    bool AvviaServerX(QString& motivo)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            motivo = QStringLiteral("Xvfb is not installed (scripts/setup installs it)");
            return false;
        }
        for (const char* strumento : {"xprop", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(strumento)).isEmpty()) {
                motivo = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(strumento);
                return false;
            }
        LegaAlTest(m_server);
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(10000)) {
            motivo = QStringLiteral("Xvfb does not start");
            return false;
        }
        QByteArray uscita;
        QDeadlineTimer scadenza(15000);
        while (!uscita.contains('\n') && !scadenza.hasExpired() && m_server.state() == QProcess::Running)
            if (m_server.waitForReadyRead(500))
                uscita += m_server.readAllStandardOutput();
        bool ok = false;
        const int numero = uscita.trimmed().toInt(&ok);
        if (!ok) {
            motivo = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        m_display = QStringLiteral(":%1").arg(numero);
        return true;
    }

    bool AvviaGestore(QString& motivo)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            motivo = QStringLiteral("openbox is not installed (scripts/setup installs it)");
            return false;
        }
        m_gestore.setProcessEnvironment(Ambiente());
        LegaAlTest(m_gestore);
        m_gestore.start(QStringLiteral("openbox"), {"--sm-disable"});
        if (!m_gestore.waitForStarted(10000)) {
            motivo = QStringLiteral("openbox does not start");
            return false;
        }
        QDeadlineTimer scadenza(15000);
        while (!scadenza.hasExpired()) {
            if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")))
                return true;
            QTest::qWait(100);
        }
        motivo = QStringLiteral("openbox did not take the display");
        return false;
    }

    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), m_display);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return ambiente;
    }

    // Runs an X tool on the test's display; its output.
    QString X(const QStringList& comando) const
    {
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(comando.first(), comando.mid(1));
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // The demo folder with a recorder (its live window opens at start-up) and
    // the receiver line on a pseudo-terminal that stays silent; the console
    // started on the test's display.
    void AvviaConsoleSuX()
    {
        PreparaCartella(m_pty.PercorsoSlave(), false, {QStringLiteral("--vrx=") + IndirizzoRegistratoreACaso()});
        // No event raises the reception window over the windows under test
        // (the silent line makes the unit not answer after a while).
        Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        cfg.Execute(QStringLiteral("UPDATE config SET AttivaEv = ?"), {QString(122, QLatin1Char('0'))});
        cfg.Chiudi();
        m_console.setProcessEnvironment(Ambiente());
        m_console.setWorkingDirectory(m_dir.path());
        m_console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        LegaAlTest(m_console);
        m_console.start(QStringLiteral(VELKOR_CONSOLE), {});
        ASSERT_TRUE(m_console.waitForStarted(10000));
        // The main window, by its caption.
        QDeadlineTimer scadenza(30000);
        while (!scadenza.hasExpired() && m_principale.id == 0) {
            QTest::qWait(200);
            const quint32 id = X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  QString::number(m_console.processId()), "--name", "^Velkor063 - "})
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed()
                                   .toUInt();
            if (id != 0)
                m_principale = Geometria(id);
        }
        ASSERT_NE(m_principale.id, 0u) << "the main window did not appear";
        // Start-up ends with the live window shown, after the links opened: a
        // window that comes up later is taken for the one a key opened.
        ASSERT_TRUE(Attendi([&] { return !Telecamere().isEmpty(); }, 30000)) << "the live window did not appear";
        m_principale = Geometria(m_principale.id);
    }

    static QList<quint32> Id(const QString& testo)
    {
        QList<quint32> id;
        static const QRegularExpression esadecimale(QStringLiteral("0x[0-9a-fA-F]+"));
        auto it = esadecimale.globalMatch(testo);
        while (it.hasNext())
            id << it.next().captured().toUInt(nullptr, 16);
        return id;
    }

    FinestraX Geometria(quint32 id) const
    {
        const QString info = X({"xwininfo", "-id", QString::number(id)});
        auto valore = [&](const char* nome) {
            const QRegularExpression re(QString::fromLatin1(nome) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        FinestraX f{id, QRect(valore("Absolute upper-left X"), valore("Absolute upper-left Y"), valore("Width"),
                              valore("Height"))};
        // The window manager's frame: the title bar above the window.
        const QStringList estensioni = X({"xprop", "-id", QString::number(id), "_NET_FRAME_EXTENTS"})
                                           .section(QLatin1Char('='), 1)
                                           .split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (estensioni.size() == 4)
            f.cornice.adjust(-estensioni[0].trimmed().toInt(), -estensioni[2].trimmed().toInt(),
                             estensioni[1].trimmed().toInt(), estensioni[3].trimmed().toInt());
        return f;
    }

    bool Visibile(quint32 id) const
    {
        return X({"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("IsViewable"));
    }

    // The console's mapped windows, bottom to top.
    QList<FinestraX> FinestreConsole() const
    {
        QList<FinestraX> finestre;
        const QSet<quint32> nostre = [&] {
            const QStringList righe = X({"xdotool", "search", "--onlyvisible", "--pid",
                                         QString::number(m_console.processId())})
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QSet<quint32> id;
            for (const QString& r : righe)
                id.insert(r.trimmed().toUInt());
            return id;
        }();
        QList<quint32> ordine;
        if (m_conGestore) {
            ordine = Id(X({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).section(QLatin1Char('#'), 1));
        } else {
            // The root window's children, listed by xwininfo from the top down.
            for (const QString& riga : X({"xwininfo", "-root", "-children"}).split(QLatin1Char('\n')))
                if (riga.startsWith(QLatin1String("     0x")))
                    ordine.prepend(Id(riga).value(0));
        }
        for (quint32 id : ordine)
            if (nostre.contains(id) && Visibile(id))
                finestre << Geometria(id);
        return finestre;
    }

    quint32 Attiva() const
    {
        if (m_conGestore)
            return Id(X({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).section(QLatin1Char('#'), 1)).value(0);
        return X({"xdotool", "getwindowfocus", "-f"}).trimmed().toUInt();
    }

    void Tasti(const QString& tasti) const
    {
        for (const QString& tasto : tasti.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            X({"xdotool", "key", "--clearmodifiers", tasto});
            QTest::qWait(150);
        }
    }

    // A console window that was not there, one the keys opened; 0 for none.
    // Neither a menu's popup, which the keys may open and close on a busy
    // machine while this looks (the window manager never sees it: it is
    // override-redirect), nor a live camera window, which the recorder
    // component shows again at its own pace, is such a window.
    quint32 Nuova(const QSet<quint32>& prima) const
    {
        for (const FinestraX& f : FinestreConsole())
            if (!prima.contains(f.id) && !Telecamera(f.id)
                && !X({"xwininfo", "-id", QString::number(f.id)}).contains(QLatin1String("Override Redirect State: yes")))
                return f.id;
        return 0;
    }
    // Waits until such a window comes up; 0 for none.
    quint32 AttendiNuova(const QSet<quint32>& prima, int ms) const
    {
        QDeadlineTimer scadenza(ms);
        while (!scadenza.hasExpired()) {
            QTest::qWait(200);
            if (const quint32 id = Nuova(prima))
                return id;
        }
        return 0;
    }

    QSet<quint32> Presenti() const
    {
        QSet<quint32> id;
        for (const FinestraX& f : FinestreConsole())
            id.insert(f.id);
        return id;
    }

    // Waits until `controllo` holds.
    static bool Attendi(const std::function<bool()>& controllo, int ms)
    {
        QDeadlineTimer scadenza(ms);
        while (!controllo()) {
            if (scadenza.hasExpired())
                return false;
            QTest::qWait(200);
        }
        return true;
    }

    // A live camera window, by its caption ("nn-camera").
    bool Telecamera(quint32 id) const
    {
        static const QRegularExpression telecamera(QStringLiteral("^\\d\\d-"));
        return telecamera.match(X({"xdotool", "getwindowname", QString::number(id)})).hasMatch();
    }
    QList<quint32> Telecamere() const
    {
        QList<quint32> id;
        for (const FinestraX& f : FinestreConsole())
            if (Telecamera(f.id))
                id << f.id;
        return id;
    }

    // The window is the console's top one; only the live camera windows,
    // which the recorder component raises every 30 s as its focus timer does,
    // may be above it for a moment.
    bool InCima(quint32 id) const
    {
        const QList<FinestraX> finestre = FinestreConsole();
        for (qsizetype i = finestre.size() - 1; i >= 0; --i) {
            if (finestre[i].id == id)
                return true;
            if (!Telecamera(finestre[i].id))
                return false;
        }
        return false;
    }

    // The console's windows by caption, from the top down.
    QString Pila() const
    {
        QStringList nomi;
        for (const FinestraX& f : FinestreConsole())
            nomi.prepend(X({"xdotool", "getwindowname", QString::number(f.id)}).trimmed());
        return nomi.join(QStringLiteral(" / "));
    }

    // No console window starts over the main window's menu bar and toolbar
    // (the background window, as large as the main one, lies under it).
    void NessunaSulMenu(const char* dopo) const
    {
        for (const FinestraX& f : FinestreConsole()) {
            if (f.id != m_principale.id && f.cornice.width() < m_principale.cornice.width()) {
                EXPECT_GE(f.cornice.top(), m_principale.cornice.top() + kBandaMenu)
                    << dopo << ": window 0x" << std::hex << f.id << " at " << std::dec << f.cornice.x() << ","
                    << f.cornice.y() << " covers the menus";
            }
        }
    }

    // The window opened by `tasti` from the main window is the console's top
    // window and has the focus; closed by `chiusura`, the main window has the
    // focus again.
    void ApriEChiudi(const char* nome, const QString& tasti, const QString& chiusura)
    {
        SCOPED_TRACE(nome);
        const QSet<quint32> prima = Presenti();
        if (m_conGestore) {
            X({"xdotool", "windowactivate", QString::number(m_principale.id)});
        } else {
            X({"xdotool", "windowraise", QString::number(m_principale.id)});
            X({"xdotool", "windowfocus", QString::number(m_principale.id)});
        }
        Attendi([&] { return Attiva() == m_principale.id; }, 3000);
        Tasti(tasti);
        const quint32 nuova = AttendiNuova(prima, 8000);
        ASSERT_NE(nuova, 0u) << nome << " did not open from the main window";
        const std::string didascalia = X({"xdotool", "getwindowname", QString::number(nuova)}).trimmed().toStdString();
        EXPECT_TRUE(Attendi([&] { return InCima(nuova); }, 3000))
            << nome << " (window 0x" << std::hex << nuova << std::dec << " \"" << didascalia
            << "\") is not the console's top window; from the top: " << Pila().toStdString();
        EXPECT_TRUE(Attendi([&] { return Attiva() == nuova; }, 3000))
            << nome << " has not the focus; it is on "
            << X({"xdotool", "getwindowname", QString::number(Attiva())}).trimmed().toStdString();
        NessunaSulMenu(nome);
        Tasti(chiusura);
        EXPECT_TRUE(Attendi([&] { return !Presenti().contains(nuova); }, 5000)) << nome << " did not close";
        EXPECT_TRUE(Attendi([&] { return Attiva() == m_principale.id; }, 5000))
            << "after " << nome << " the main window has not the focus";
    }

    // The main menu's windows, by their accelerators (the demo's language:
    // Italian), each with the way it is closed here.
    struct Voce {
        const char* nome;
        const char* tasti;
    };
    static constexpr Voce kVoci[] = {
        {"FrmLPeriferiche", "alt+i Return"},
        {"FrmLOperatori", "alt+i o"},
        {"FrmEventi", "alt+i e"},
        {"FrmRicezione", "alt+r"},
        {"FrmArchivio", "alt+a Return"},
        {"FrmVerbale", "alt+a Down Return"},
    };

    QProcess m_server;
    QProcess m_gestore;
    QString m_display;
    bool m_conGestore = false;
    FinestraX m_principale;
    Pty m_pty;
};

TEST_F(DesktopFinestreTest, SottoOpenboxOgniFinestraVieneDavantiNonCopreIMenuEChiusaRestituisceLaPrincipale)
{
    QString motivo;
    if (!AvviaServerX(motivo) || !AvviaGestore(motivo))
        GTEST_SKIP() << "no X server with a window manager: " << motivo.toStdString();
    m_conGestore = true;
    AvviaConsoleSuX();
    NessunaSulMenu("start-up");
    for (const Voce& v : kVoci)
        ApriEChiudi(v.nome, QString::fromLatin1(v.tasti), QStringLiteral("alt+F4"));
    // After the last close the main window still answers.
    ApriEChiudi("FrmLPeriferiche again", QStringLiteral("alt+i Return"), QStringLiteral("Escape"));
}

TEST_F(DesktopFinestreTest, SuUnServerXSenzaGestoreOgniFinestraVieneDavantiEPrendeIlFuoco)
{
    QString motivo;
    if (!AvviaServerX(motivo))
        GTEST_SKIP() << "no X server: " << motivo.toStdString();
    m_conGestore = false;
    AvviaConsoleSuX();
    NessunaSulMenu("start-up");
    for (const Voce& v : kVoci)
        ApriEChiudi(v.nome, QString::fromLatin1(v.tasti), QStringLiteral("Escape"));
}

} // namespace
} // namespace velkor::prova
