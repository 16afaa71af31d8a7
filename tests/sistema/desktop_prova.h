// The desktop tests' fixtures: the console program on an X server of the
// test's own (tests/sistema/server_x.h), under openbox or bare, read and
// driven from outside as an operator meets it. The stacking and the focus
// are read from the server (_NET_CLIENT_LIST_STACKING and _NET_ACTIVE_WINDOW
// of the window manager; the tree of the root window and the input focus
// without one); keys and clicks go through xdotool. Each fixture adds to the
// one before: DesktopFinestreTest (the console on the display, its windows),
// DesktopFinestreOperatoreTest (under openbox, titles and frames),
// DesktopLavoroTest (the windows the operator works in), DesktopAllarmeTest
// (the demo's alarms, from the simulated receiver or raised by the test) and
// DesktopSequenzeTest (the operator's steps in the windows they open).
#pragma once

#include "common/links_db.h"
#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/custode_finestre.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/sistema/server_x.h"
#include "tests/support/ricevitore_comandato.h"
#include "tests/support/simulatore_vrx.h"
#include "tools/simulatore/scenario.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

namespace velkor::prova {

// The menu bar and the upper part of the toolbar: no window starts above it.
inline constexpr int kBandaMenu = 40;
// How long a step of the console or of the window manager may take: the
// desktop tests run beside builds and other tests, on a machine that may be
// busy for seconds. Only a check that fails waits it out.
inline constexpr int kScadenza = 30000;
// How long the console may take to show its main window: it opens its
// databases and links first, each a step that a busy machine may stretch.
inline constexpr int kAvvioConsole = 120000;

// A window of the console opened by keys, by its name and the keys.
struct Apertura {
    const char* nome;
    const char* tasti;
};

// A window of the X server: its id, and its frame on the screen (the
// window manager's borders and title bar included).
struct FinestraX {
    quint32 id = 0;
    QRect cornice;
};

class DesktopFinestreTest : public ConsoleSistemaProva {
protected:
    void TearDown() override
    {
        // A failed test shows what the console wrote.
        if (HasFailure() && !UscitaConsole().isEmpty())
            std::cerr << "The console wrote:\n" << UscitaConsole().toStdString() << std::endl;
        TerminaProcesso(m_console);
        m_x.Ferma();
        ConsoleSistemaProva::TearDown();
    }

    // An Xvfb on a display it chooses; false (with the reason) when none starts.
    bool AvviaServerX(QString& motivo) { return m_x.AvviaServer(motivo); }
    bool AvviaGestore(QString& motivo) { return m_x.AvviaGestore(motivo); }

    // The console program started in the test's folder on the test's display.
    void AvviaConsoleSulDisplay()
    {
        m_console.setProcessEnvironment(Ambiente());
        m_console.setWorkingDirectory(m_dir.path());
        m_console.setProcessChannelMode(QProcess::MergedChannels);
        LegaAlTest(m_console);
        m_console.start(QStringLiteral(VELKOR_CONSOLE), {});
        ASSERT_TRUE(m_console.waitForStarted(10000));
    }

    // Waits for the console's main window, by its caption, and reads its
    // place; false, the test's failure, when it does not come: at once, with
    // the console's exit status and what it wrote, when the console ended.
    bool AttendiPrincipale()
    {
        m_principale = {};
        const QStringList cerca{"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                QString::number(m_console.processId()), "--name", "^Velkor063 - "};
        for (QDeadlineTimer scadenza(kAvvioConsole); m_console.state() == QProcess::Running; QTest::qWait(200)) {
            if (const quint32 id = X(cerca).section(QLatin1Char('\n'), 0, 0).trimmed().toUInt(); id != 0) {
                m_principale = Geometria(id);
                return true;
            }
            if (scadenza.hasExpired()) {
                ADD_FAILURE() << "the main window did not appear\n" << ComeStaLaConsole();
                return false;
            }
        }
        ADD_FAILURE() << "the console ended before its main window appeared\n" << ComeStaLaConsole();
        return false;
    }

    QProcessEnvironment Ambiente() const { return m_x.Ambiente(); }

    // Runs an X tool on the test's display; its output (ServerX::X: a tool
    // that fails is the test's failure, never an empty answer).
    QString X(const QStringList& comando) const { return m_x.X(comando); }

    // An X tool's look at a window that may go while the test looks
    // (ServerX::XSu): empty once the window has gone.
    QString XSu(quint32 id, const QStringList& comando, bool* andata = nullptr) const
    {
        return m_x.XSu(id, comando, andata);
    }

    // The demo folder with a recorder (its live window opens at start-up) and
    // the receiver line on a pseudo-terminal that stays silent; the console
    // started on the test's display. `prepara` adds to the folder first.
    void AvviaConsoleSuX(const std::function<void()>& prepara = {})
    {
        PreparaCartella(m_pty.PercorsoSlave(), false, {QStringLiteral("--vrx=") + IndirizzoRegistratoreACaso()});
        if (prepara)
            prepara();
        // No event raises the reception window over the windows under test
        // (the silent line makes the unit not answer after a while).
        Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        cfg.Execute(QStringLiteral("UPDATE config SET AttivaEv = ?"), {QString(122, QLatin1Char('0'))});
        cfg.Chiudi();
        AvviaConsoleSulDisplay();
        ASSERT_TRUE(AttendiPrincipale());
        // Start-up ends with the live window shown, after the links opened: a
        // window that comes up later is taken for the one a key opened.
        ASSERT_TRUE(Attendi([&] { return !Telecamere().isEmpty(); }, kScadenza)) << "the live window did not appear";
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
        bool visibile = false;
        return Geometria(id, visibile);
    }

    // The place, the frame and whether the window is shown, from one answer
    // of the X server: a window that goes meanwhile is read as not shown,
    // never as one at 0,0.
    FinestraX Geometria(quint32 id, bool& visibile) const
    {
        const QString info = XSu(id, {"xwininfo", "-id", QString::number(id)});
        visibile = info.contains(QLatin1String("IsViewable"));
        auto valore = [&](const char* nome) {
            const QRegularExpression re(QString::fromLatin1(nome) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        FinestraX f{id, QRect(valore("Absolute upper-left X"), valore("Absolute upper-left Y"), valore("Width"),
                              valore("Height"))};
        // The window manager's frame: the title bar above the window.
        const QStringList estensioni = EstensioniCornice(id);
        if (estensioni.size() == 4)
            f.cornice.adjust(-estensioni[0].trimmed().toInt(), -estensioni[2].trimmed().toInt(),
                             estensioni[1].trimmed().toInt(), estensioni[3].trimmed().toInt());
        return f;
    }

    // The frame's left, right, top and bottom widths that the window manager
    // wrote on a window it took (none on a window it has not taken yet).
    QStringList EstensioniCornice(quint32 id) const
    {
        return XSu(id, {"xprop", "-id", QString::number(id), "_NET_FRAME_EXTENTS"})
            .section(QLatin1Char('='), 1)
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    // The console has handled every key and click sent to it so far
    // (ServerX::Risponde): a check that a key did nothing comes after it,
    // and so does a watch over what the window manager does after the
    // console (a restacking it settles first).
    // The ping goes to the main window, which the test has found and which
    // stays as long as the console runs.
    bool Risposto() const
    {
        QString motivo = QStringLiteral("the test has not found the console's main window to ping");
        const bool risposto = m_principale.id != 0 && m_x.Risponde(m_principale.id, ServerX::kAttesaAvvio, &motivo);
        EXPECT_TRUE(risposto) << "the console did not answer the window manager's ping: " << motivo.toStdString();
        return risposto;
    }

    // The window `id`, come in front by itself, as the operator has seen it
    // before he presses it: the console's own mark of its painting and a
    // second after it (ServerX::VistaDaUnSecondo), whenever the console
    // painted it, so that a press now counts there, or is refused by another
    // rule than the second that guards a window's coming. False, the test's
    // failure with the reason, when no mark comes.
    bool VistaDaUnSecondo(quint32 id) const
    {
        QString motivo;
        const bool vista = m_x.VistaDaUnSecondo(id, kAvvioConsole, &motivo);
        EXPECT_TRUE(vista) << "the window 0x" << std::hex << id << std::dec
                           << " was not seen a second after the console painted it: " << motivo.toStdString();
        return vista;
    }

    // A window's caption; empty for a window that has gone.
    QString Nome(quint32 id) const { return XSu(id, {"xdotool", "getwindowname", QString::number(id)}).trimmed(); }

    // Everything sent so far has been handled by the window manager and by
    // the console, and what each then asked of the other: the window
    // manager's mark (it may have taken the keys, Alt+F4 among them), the
    // console's ping, the window manager's mark again (the windows the
    // console mapped, raised or closed). A check that nothing more happened
    // on the desktop comes after it.
    bool Assestato() const
    {
        const auto gestore = [&] {
            QString motivo;
            const bool letto = m_x.GestoreHaLetto(ServerX::kAttesaAvvio, &motivo);
            EXPECT_TRUE(letto) << "the window manager did not answer: " << motivo.toStdString();
            return letto;
        };
        return gestore() && Risposto() && gestore();
    }

    bool Visibile(quint32 id) const
    {
        return XSu(id, {"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("IsViewable"));
    }

    // Whether the X server still knows the window: one that has gone (a
    // pop-up that closed on its own) answers nothing, its name reads empty
    // and its title bar none.
    bool Esiste(quint32 id) const
    {
        return id != 0 && XSu(id, {"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("Window id:"));
    }

    // A tool window the console shows by itself beside the operator's work,
    // on top and without taking the focus, which goes on its own: the pop-up
    // message of an event (its countdown closes it). None of the windows the
    // operator opens from the menus is of this type.
    bool DiServizio(quint32 id) const
    {
        return XSu(id, {"xprop", "-id", QString::number(id), "_NET_WM_WINDOW_TYPE"})
            .contains(QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY"));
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
        for (quint32 id : ordine) {
            bool visibile = false;
            if (!nostre.contains(id))
                continue;
            const FinestraX f = Geometria(id, visibile);
            if (visibile)
                finestre << f;
        }
        return finestre;
    }

    quint32 Attiva() const
    {
        if (m_conGestore)
            return Id(X({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).section(QLatin1Char('#'), 1)).value(0);
        return X({"xdotool", "getwindowfocus", "-f"}).trimmed().toUInt();
    }

    // Types the keys one after the other. After an Alt key that more keys
    // follow (a menu's title and then its entries), the menu's popup is waited
    // for: on a busy machine it opens late, and a key typed before would go
    // to the window under it.
    void Tasti(const QString& tasti) const
    {
        const QStringList elenco = tasti.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            X({"xdotool", "key", "--clearmodifiers", elenco[i]});
            QTest::qWait(150);
            if (elenco[i].startsWith(QLatin1String("alt+")) && i + 1 < elenco.size())
                Attendi([&] { return MenuAperto(); }, kScadenza);
        }
    }

    // Whether a popup of the console (an open menu) is on screen.
    bool MenuAperto() const
    {
        const QStringList righe =
            X({"xdotool", "search", "--onlyvisible", "--pid", QString::number(m_console.processId())})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& r : righe)
            if (XSu(r.trimmed().toUInt(), {"xwininfo", "-id", r.trimmed()}).contains(QLatin1String("Override Redirect State: yes")))
                return true;
        return false;
    }

    // A console window that was not there, one the keys opened; 0 for none.
    // Neither a menu's popup, which the keys may open and close on a busy
    // machine while this looks (the window manager never sees it: it is
    // override-redirect), nor a live camera window, which the recorder
    // component shows again at its own pace, nor a pop-up message that an
    // event shows meanwhile, is such a window.
    quint32 Nuova(const QSet<quint32>& prima) const
    {
        const QList<FinestraX> finestre = FinestreConsole();
        // The highest such window with a caption: one that passes on the way
        // (a window shown for a moment, still without its caption, while the
        // asked one is made) is not it. A window opened without a caption is
        // then not found at all, which fails its check as surely.
        for (qsizetype i = finestre.size() - 1; i >= 0; --i) {
            const quint32 id = finestre[i].id;
            if (!prima.contains(id) && !Telecamera(id) && !DiServizio(id)
                && !XSu(id, {"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("Override Redirect State: yes"))
                && !XSu(id, {"xdotool", "getwindowname", QString::number(id)}).trimmed().isEmpty())
                return id;
        }
        return 0;
    }
    // Waits until such a window comes up at the top of the console's windows
    // and is still the one there at the next look, so that a window passing
    // on the way (on a busy machine it may be seen at the top, captioned,
    // just before it goes) is not mistaken for the one opened; when none
    // comes to the top in time, the last one seen (0 for none).
    quint32 AttendiNuova(const QSet<quint32>& prima, int ms) const
    {
        QDeadlineTimer scadenza(ms);
        quint32 trovata = 0;
        quint32 inCima = 0;
        while (!scadenza.hasExpired()) {
            QTest::qWait(200);
            const quint32 id = Nuova(prima);
            if (id != 0)
                trovata = id;
            if (id != 0 && InCima(id)) {
                if (id == inCima && Esiste(id))
                    return id;
                inCima = id;
            } else {
                inCima = 0;
            }
        }
        return Esiste(trovata) ? trovata : 0;
    }

    // The window the keys opened, once it has settled: the window manager
    // has framed it and given it the focus (the checks that follow tell
    // what is wrong when it never does). A window found on the way that goes
    // meanwhile is not it: the opened one is looked for again, within the
    // same deadline. 0 when none opened.
    quint32 Aperta(QSet<quint32> prima) const
    {
        QDeadlineTimer scadenza(kScadenza);
        for (;;) {
            const quint32 id = AttendiNuova(prima, static_cast<int>(std::max<qint64>(scadenza.remainingTime(), 1000)));
            if (id == 0)
                return 0;
            Attendi(
                [&] {
                    return !Esiste(id)
                        || (Attiva() == id && (!m_conGestore || !EstensioniCornice(id).isEmpty()));
                },
                static_cast<int>(std::max<qint64>(scadenza.remainingTime(), 1000)));
            if (Esiste(id) || scadenza.hasExpired())
                return Esiste(id) ? id : 0;
            prima.insert(id);
        }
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
        return telecamera.match(XSu(id, {"xdotool", "getwindowname", QString::number(id)})).hasMatch();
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
    // may be above it for a moment, and a pop-up message, which stays on top
    // until its countdown ends.
    bool InCima(quint32 id) const
    {
        const QList<FinestraX> finestre = FinestreConsole();
        for (qsizetype i = finestre.size() - 1; i >= 0; --i) {
            if (finestre[i].id == id)
                return true;
            if (!Telecamera(finestre[i].id) && !DiServizio(finestre[i].id))
                return false;
        }
        return false;
    }

    // The console's windows by caption, from the top down.
    QString Pila() const
    {
        QStringList nomi;
        for (const FinestraX& f : FinestreConsole())
            nomi.prepend(Nome(f.id));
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
        ASSERT_TRUE(Attendi([&] { return Attiva() == m_principale.id; }, kScadenza))
            << "the main window did not take the focus before " << nome;
        Tasti(tasti);
        const quint32 nuova = Aperta(prima);
        ASSERT_NE(nuova, 0u) << nome << " did not open from the main window";
        const std::string didascalia = Nome(nuova).toStdString();
        EXPECT_TRUE(Attendi([&] { return InCima(nuova); }, kScadenza))
            << nome << " (window 0x" << std::hex << nuova << std::dec << " \"" << didascalia
            << "\") is not the console's top window; from the top: " << Pila().toStdString();
        EXPECT_TRUE(Attendi([&] { return Attiva() == nuova; }, kScadenza))
            << nome << " has not the focus; it is on "
            << Nome(Attiva()).toStdString();
        NessunaSulMenu(nome);
        if (chiusura.isEmpty())
            ClicSulChiudi(nuova);
        else
            Tasti(chiusura);
        EXPECT_TRUE(Attendi([&] { return !Presenti().contains(nuova); }, kScadenza)) << nome << " did not close";
        EXPECT_TRUE(Attendi([&] { return Attiva() == m_principale.id; }, kScadenza))
            << "after " << nome << " the main window has not the focus";
    }

    // A window that Escape leaves open (the reception) closed by its Chiudi
    // button, at its bottom right corner.
    void ClicSulChiudi(quint32 id) const { Clic(id, 0.96, 0.975); }

    // Clicks at a point of a window, given as fractions of its size (the
    // window itself, inside the window manager's frame).
    void Clic(quint32 id, double x, double y) const
    {
        const QString info = XSu(id, {"xwininfo", "-id", QString::number(id)});
        auto valore = [&](const char* nome) {
            return QRegularExpression(QString::fromLatin1(nome) + QStringLiteral(":\\s+(-?\\d+)")).match(info).captured(1).toInt();
        };
        const QPoint punto(valore("Absolute upper-left X") + static_cast<int>(x * valore("Width")),
                           valore("Absolute upper-left Y") + static_cast<int>(y * valore("Height")));
        X({"xdotool", "mousemove", QString::number(punto.x()), QString::number(punto.y()), "click", "1"});
    }

    // The main menu's windows, by their accelerators (the demo's language:
    // Italian), each with the way it is closed here.
    static constexpr Apertura kVoci[] = {
        {"FrmLPeriferiche", "alt+i Return"},
        {"FrmLOperatori", "alt+i o"},
        {"FrmEventi", "alt+i e"},
        {"FrmRicezione", "alt+r"},
        {"FrmArchivio", "alt+a Return"},
        {"FrmVerbale", "alt+a Down Return"},
    };

    ServerX m_x;
    bool m_conGestore = false;
    FinestraX m_principale;
    Pty m_pty;
};

// The console under openbox as above, with helpers for the windows' titles,
// their frames on the screen and Escape.
class DesktopFinestreOperatoreTest : public DesktopFinestreTest {
protected:
    void SetUp() override
    {
        DesktopFinestreTest::SetUp();
        QString motivo;
        if (!AvviaServerX(motivo) || !AvviaGestore(motivo)) {
            // Installed and not started: the failure said why; the test stops.
            ASSERT_FALSE(HasFailure()) << "the desktop did not start";
            GTEST_SKIP() << "no X server with a window manager: " << motivo.toStdString();
        }
        m_conGestore = true;
    }

    void TearDown() override
    {
        TerminaProcesso(m_simulatore);
        DesktopFinestreTest::TearDown();
    }

    // The screen of the test's X server.
    QRect Schermo() const
    {
        const QString info = X({"xwininfo", "-root"});
        auto valore = [&](const char* nome) {
            return QRegularExpression(QString::fromLatin1(nome) + QStringLiteral(":\\s+(\\d+)")).match(info).captured(1).toInt();
        };
        return QRect(0, 0, valore("Width"), valore("Height"));
    }

    // Opens a window from the main window by `tasti`; 0 when none comes.
    quint32 Apri(const QString& tasti)
    {
        const QSet<quint32> prima = Presenti();
        X({"xdotool", "windowactivate", QString::number(m_principale.id)});
        EXPECT_TRUE(Attendi([&] { return Attiva() == m_principale.id; }, kScadenza))
            << "the main window did not take the focus";
        Tasti(tasti);
        // Framed by the window manager and focused: its frame is written on it.
        return Aperta(prima);
    }

    // A window's title names it: not empty, not the program's bare name
    // (what the window manager shows for a window without a title), no "&"
    // of a menu text; and it has a title bar.
    void TitoloCheLaNomina(quint32 id, const char* dove) const
    {
        ASSERT_TRUE(Esiste(id)) << dove << ": the window went away before it could be read";
        const QString nome = Nome(id);
        EXPECT_FALSE(nome.isEmpty()) << dove;
        EXPECT_NE(nome.toStdString(), "velkor063") << dove;
        EXPECT_FALSE(nome.contains(QLatin1Char('&'))) << dove << ": " << nome.toStdString();
        // The window manager writes the frame when it takes the window, and
        // a busy X server may answer late: a window without a title bar
        // never gets one.
        EXPECT_TRUE(Attendi([&] { return Titolo(id) > 0; }, kScadenza))
            << dove << ": " << nome.toStdString() << " has no title bar";
    }

    // The height of the title bar the window manager draws above a window.
    int Titolo(quint32 id) const
    {
        const QStringList estensioni = EstensioniCornice(id);
        return estensioni.size() == 4 ? estensioni[2].trimmed().toInt() : 0;
    }

    // The console's windows that the window manager does not frame: open
    // drop-down lists and menus.
    int Liste() const
    {
        int n = 0;
        for (const QString& riga : X({"xdotool", "search", "--onlyvisible", "--pid",
                                      QString::number(m_console.processId())})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            n += XSu(riga.trimmed().toUInt(), {"xwininfo", "-id", riga.trimmed()}).contains(QLatin1String("Override Redirect State: yes"));
        return n;
    }

    // The frame lies in the screen below the main window's menu bar and
    // toolbar. A window that fills the free area is fitted again once the
    // window manager has framed it: its place is read when it is there.
    void NelloSchermo(quint32 id, const char* dove) const
    {
        const QRect schermo = Schermo();
        Attendi(
            [&] {
                const QRect c = Geometria(id).cornice;
                return schermo.contains(c) && c.top() >= m_principale.cornice.top() + kBandaMenu;
            },
            kScadenza);
        const QRect cornice = Geometria(id).cornice;
        EXPECT_TRUE(schermo.contains(cornice)) << dove << ": frame " << cornice.x() << "," << cornice.y() << " "
                                               << cornice.width() << "x" << cornice.height() << " on a screen of "
                                               << schermo.width() << "x" << schermo.height();
        EXPECT_GE(cornice.top(), m_principale.cornice.top() + kBandaMenu) << dove << " covers the menus";
    }

    // The console on the demo folder with the simulated receiver playing the
    // demo: the acknowledgement window its first zone alarm opens; 0 when
    // none opens within a minute.
    quint32 AttendiRiconoscimento()
    {
        QByteArray uscita;
        const QString pty = AvviaSimulatoreRicevitore(m_simulatore, {"--ritmo", "5"}, uscita);
        EXPECT_TRUE(pty.startsWith("/dev/")) << uscita.toStdString();
        if (!pty.startsWith("/dev/"))
            return 0;
        PreparaCartella(pty, false);
        AvviaConsoleSulDisplay();
        if (!AttendiPrincipale())
            return 0;
        quint32 ack = 0;
        Attendi(
            [&] {
                for (const FinestraX& f : FinestreConsole())
                    if (Nome(f.id) == QStringLiteral("Riconoscimento evento"))
                        ack = f.id;
                return ack != 0;
            },
            60000);
        return ack;
    }

    QProcess m_simulatore;
};

// Windows opened from the menus and the toolbar, each with the keys that
// open it (the demo's language: Italian).
inline constexpr Apertura kAperture[] = {
    {"FrmLPeriferiche", "alt+i Return"},
    {"FrmLOperatori", "alt+i o"},
    {"FrmEventi", "alt+i e"},
    {"FrmArchivio", "alt+a Return"},
    {"FrmVerbale", "alt+a Down Return"},
    {"ArchAuto", "alt+a Down Down Return"},
    {"FrmLMappe", "alt+i Down Down Down Down Down Return"},
    {"frmterminali", "alt+c Return"},
    {"frmcollega", "alt+c Down Return"},
    {"FrmPannello", "alt+i Right Right Right Return"},
    {"FrmInfo", "alt+i Left Return"},
    {"FrmConferma (exit)", "alt+u"},
};

// The console under openbox, as the operator works in it: the reception,
// the login, the windows by their titles, clicks at points of the screen.
class DesktopLavoroTest : public DesktopFinestreTest {
protected:
    // The folder's operators: one, 0001 with password "pass": the console
    // starts with the login.
    void UnOperatore()
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("operator.mdb"));
        Database operatori = Database::Apri(m_dir.path(), QStringLiteral("operator.mdb"));
        operatori.Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Cognome, Nome, Password, Accessi, "
                                         "Nessuna) VALUES ('0001', 'Rossi', 'Anna', ?, ?, '111111111')"),
                          {HashPasswordOperatore(QStringLiteral("pass"), kIterazioniMinimePasswordOperatore),
                           QString(26, QLatin1Char('1'))});
        operatori.Chiudi();
    }

    // The console under openbox; false (the test skipped) without one.
    bool AvviaSottoOpenbox(const std::function<void()>& prepara = {})
    {
        if (!SottoOpenbox())
            return false;
        AvviaConsoleSuX(prepara);
        return !HasFatalFailure();
    }

    // Skipped where the desktop tools are not installed; a test whose start
    // failed (the server, openbox or the console) has already said why.
    void SaltaSenzaDesktop()
    {
        if (!HasFailure())
            GTEST_SKIP() << "no X server with a window manager: " << m_motivo;
    }

    // The X server with openbox; false (the reason in m_motivo) without one.
    bool SottoOpenbox()
    {
        QString motivo;
        if (!AvviaServerX(motivo) || !AvviaGestore(motivo)) {
            m_motivo = motivo.toStdString();
            return false;
        }
        m_conGestore = true;
        return true;
    }

    QString Titolo(quint32 id) const { return Nome(id); }

    // The console's shown window whose title matches `titolo`; none: id 0.
    FinestraX PerTitolo(const QString& titolo) const
    {
        const QRegularExpression re(titolo);
        for (const FinestraX& f : FinestreConsole())
            if (re.match(Titolo(f.id)).hasMatch())
                return f;
        return {};
    }

    FinestraX Ricezione() const { return PerTitolo(QStringLiteral("^Ricezione eventi$")); }

    // The console's windows on screen, menus included.
    int TutteLeFinestre() const
    {
        return X({"xdotool", "search", "--onlyvisible", "--pid", QString::number(m_console.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size();
    }

    // The reception window opened from the main menu (no event raises it here).
    FinestraX ApriRicezione()
    {
        X({"xdotool", "windowactivate", QString::number(m_principale.id)});
        Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
        Tasti(QStringLiteral("alt+r"));
        FinestraX ricezione;
        Attendi([&] { return (ricezione = Ricezione()).id != 0; }, kScadenza);
        return ricezione;
    }

    // The reception's event list: the left three fifths of the window (the
    // peripheral and camera lists take the rest).
    static QRect ListaEventi(const FinestraX& ricezione)
    {
        const QRect c = ricezione.cornice;
        return QRect(c.left(), c.top(), c.width() * 3 / 5, c.height());
    }

    // The console's windows bottom to top, by title, for the messages.
    std::string Pila() const
    {
        QStringList titoli;
        for (const FinestraX& f : FinestreConsole())
            titoli << Titolo(f.id);
        return titoli.join(QStringLiteral(" < ")).toStdString();
    }

    // The window is the console's top window, with no camera excepted; only
    // a pop-up message, on top until its countdown ends, may be above it.
    bool Sopra(quint32 id) const
    {
        const QList<FinestraX> finestre = FinestreConsole();
        for (qsizetype i = finestre.size() - 1; i >= 0; --i) {
            if (finestre[i].id == id)
                return true;
            if (!DiServizio(finestre[i].id))
                return false;
        }
        return false;
    }

    // `volte` clicks in a row: 2, a double click.
    void Clic(const QPoint& p, int volte = 1) const
    {
        X({"xdotool", "mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat",
           QString::number(volte), "--delay", "80", "1"});
        QTest::qWait(700);
    }

    // A point of the reception's event list that `coperta` does not cover.
    static std::optional<QPoint> PuntoLibero(const FinestraX& ricezione, const QRect& coperta)
    {
        const QRect lista = ListaEventi(ricezione).adjusted(30, 60, -30, -60);
        for (int y = lista.top(); y <= lista.bottom(); y += 40)
            for (int x = lista.left(); x <= lista.right(); x += 40)
                if (!coperta.adjusted(-5, -5, 5, 5).contains(QPoint(x, y)))
                    return QPoint(x, y);
        return std::nullopt;
    }

    // Closes the window by Alt+F4; the focus goes to `poi`: the window on top
    // of the window stack (the reception when it is open: the main window,
    // activated, hands the focus on to it), else the main window.
    void Chiudi(quint32 id, quint32 poi = 0)
    {
        if (poi == 0)
            poi = m_principale.id;
        X({"xdotool", "windowactivate", QString::number(id)});
        Attendi([&] { return Attiva() == id; }, kScadenza);
        Tasti(QStringLiteral("alt+F4"));
        EXPECT_TRUE(Attendi([&] { return !Presenti().contains(id); }, kScadenza)) << "the window did not close";
        EXPECT_TRUE(Attendi([&] { return Attiva() == poi; }, kScadenza))
            << "after the close the focus is on " << Titolo(Attiva()).toStdString() << ", not on " << Titolo(poi).toStdString();
    }

    std::string m_motivo;
};

// The demo played by the simulated receiver, with the window action of the
// zone alarm (event type 12: character 12 of `AttivaEv` in cfg.MDB's table
// config) set to `azione`: "2" opens the site card and shows the reception,
// "3" shows the map. `ritmo` is the simulator's pace (2: twice as fast as the
// demo); with `conRegistratore` the folder has the recorder whose live window
// opens at start-up.
class DesktopAllarmeTest : public DesktopLavoroTest {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_simulatore);
        DesktopLavoroTest::TearDown();
    }

    // `prepara` adds to the folder before the console starts.
    bool AvviaConAllarmi(const QString& azione, const char* ritmo = "2", bool conRegistratore = false,
                         const std::function<void()>& prepara = {})
    {
        if (!SottoOpenbox())
            return false;
        QByteArray uscita;
        QStringList argomenti{"--ritmo", ritmo};
        if (m_trattenuti)
            argomenti << QStringLiteral("--al-segnale");
        const QString pty = AvviaSimulatoreRicevitore(m_simulatore, argomenti, uscita);
        EXPECT_TRUE(pty.startsWith("/dev/")) << uscita.toStdString();
        if (!pty.startsWith("/dev/"))
            return false;
        return AvviaSullaLinea(pty, azione, conRegistratore, prepara);
    }

    // The same with the demo held until the test lets it go (ViaAgliAllarmi):
    // the test opens the windows the alarms must come over first.
    bool AvviaConAllarmiTrattenuti(const QString& azione, const char* ritmo)
    {
        m_trattenuti = true;
        return AvviaConAllarmi(azione, ritmo);
    }

    // The held demo plays from here, at its pace.
    void ViaAgliAllarmi()
    {
        ASSERT_TRUE(m_trattenuti);
        ASSERT_EQ(::kill(static_cast<pid_t>(m_simulatore.processId()), SIGUSR1), 0);
    }

    // The same console on the demo's receiver line served by the test, the
    // units at rest: the test raises each alarm (Allarme) at the step of its
    // sequence where the demo's would come, without waiting for its hour.
    bool AvviaConAllarmiDelTest(const QString& azione, bool conRegistratore = false,
                                const std::function<void()>& prepara = {})
    {
        if (!SottoOpenbox())
            return false;
        m_ricevitore = std::make_unique<RicevitoreComandato>();
        EXPECT_TRUE(m_ricevitore->Valido()) << "no pseudo-terminal for the receiver line";
        if (!m_ricevitore->Valido())
            return false;
        m_ricevitore->ImpostaStato(1, 1, simulatore::kRiposo);
        m_ricevitore->ImpostaStato(1, 2, simulatore::kRiposo);
        return AvviaSullaLinea(m_ricevitore->Percorso(), azione, conRegistratore, prepara);
    }

    // The demo's zone alarms on the test's line: zone 1 (Porta ingresso) in
    // sector 1, zone 3 (Sismico caveau) in sector 2.
    void Allarme(int settore, quint8 zona) { m_ricevitore->ImpostaStato(1, settore, simulatore::AllarmeZona(zona)); }

    // The demo folder with its receiver line on the device `pty`, the console
    // started on it; true once its main window is shown.
    bool AvviaSullaLinea(const QString& pty, const QString& azione, bool conRegistratore,
                         const std::function<void()>& prepara)
    {
        PreparaCartella(pty, false,
                        conRegistratore ? QStringList{QStringLiteral("--vrx=") + IndirizzoRegistratoreACaso()}
                                        : QStringList{});
        Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        cfg.Execute(QStringLiteral("UPDATE config SET AttivaEv = substr(AttivaEv, 1, 11) || ? || substr(AttivaEv, 13)"),
                    {azione});
        cfg.Chiudi();
        if (prepara)
            prepara();
        AvviaConsoleSulDisplay();
        return AttendiPrincipale() && !HasFailure();
    }

    // The folder's zone alarms (event type 12) show the event's pop-up
    // "Messaggio": a `prepara` for the start.
    void ConMessaggioDegliAllarmi()
    {
        Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        cfg.Execute(QStringLiteral("UPDATE config SET MessEv = substr(MessEv, 1, 11) || '1' || substr(MessEv, 13)"));
        cfg.Chiudi();
    }

    // `sopra` over `sotto` on the desktop, both shown.
    bool SopraA(quint32 sopra, quint32 sotto) const
    {
        const QList<FinestraX> finestre = FinestreConsole();
        qsizetype a = -1, b = -1;
        for (qsizetype i = 0; i < finestre.size(); ++i) {
            if (finestre[i].id == sopra)
                a = i;
            if (finestre[i].id == sotto)
                b = i;
        }
        return a >= 0 && b >= 0 && a > b;
    }

    // The live camera window the demo's recorder opens at start-up; id 0: none.
    FinestraX TelecameraDalVivo() const
    {
        FinestraX camera;
        Attendi([&] { return (camera = PerTitolo(QStringLiteral("^\\d\\d-"))).id != 0; }, kScadenza);
        return camera;
    }

    QProcess m_simulatore;
    bool m_trattenuti = false;
    std::unique_ptr<RicevitoreComandato> m_ricevitore;
};

// The demo's alarms under openbox, with the steps the operator takes in the
// windows they open: acknowledging, pressing a window's buttons.
class DesktopSequenzeTest : public DesktopAllarmeTest {
protected:
    // The console's shown window whose title matches `titolo`, waited for.
    FinestraX AttendiPerTitolo(const QString& titolo, int ms) const
    {
        FinestraX f;
        Attendi([&] { return (f = PerTitolo(titolo)).id != 0; }, ms);
        return f;
    }

    // The vault's alarm shows the reception, which asks no acknowledgement,
    // and he clicks on the alarm's row of its list (`riga`, where his
    // pointer stays): the reception with his keyboard; id 0 (the test's
    // failure) when it did not come or take it.
    FinestraX RicezioneCliccata(QPoint& riga)
    {
        Allarme(2, 0x03);
        const FinestraX ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), 90000);
        EXPECT_NE(ricezione.id, 0u) << "the alarm showed no reception";
        if (ricezione.id == 0)
            return {};
        riga = Cliente(ricezione.id).topLeft() + QPoint(60, 132);
        X({"xdotool", "mousemove", QString::number(riga.x()), QString::number(riga.y())});
        // Clicked again until it counts: a press in the second of its coming
        // is refused.
        const bool presa = Attendi(
            [&] {
                X({"xdotool", "click", "1"});
                return Attendi([&] { return Attiva() == ricezione.id; }, 1000);
            },
            kScadenza);
        EXPECT_TRUE(presa) << "the reception has not the keyboard";
        return presa ? ricezione : FinestraX{};
    }

    // The acknowledgement window, once the alarm has opened it.
    FinestraX AttendiRiconoscimento() const
    {
        return AttendiPerTitolo(QStringLiteral("^Riconoscimento evento$"), 90000);
    }

    // The acknowledgement window, once the alarm has opened it and the
    // window manager has framed it; id 0 when none opened.
    FinestraX RiconoscimentoIncorniciato() const
    {
        const FinestraX ack = AttendiRiconoscimento();
        EXPECT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
        if (ack.id != 0) {
            EXPECT_TRUE(Attendi([&] { return !EstensioniCornice(ack.id).isEmpty(); }, kScadenza))
                << "the window manager did not frame the acknowledgement window";
        }
        return ack;
    }

    // Acknowledged from the keyboard: the window that came by itself takes
    // no key for its buttons until the operator turns to it; he clicks it
    // (beside its buttons), and the chord of Riconosci (Alt+N) acknowledges
    // at once.
    void Riconosci(quint32 ack)
    {
        ClicA(ack, 8, -8);
        ASSERT_TRUE(Attendi([&] { return Attiva() == ack; }, kScadenza)) << "the acknowledgement window has not the focus";
        Tasti(QStringLiteral("alt+n"));
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(ack); }, kScadenza)) << "the alarm was not acknowledged";
    }

    // Periferiche opened from the menu, its first peripheral in its editor
    // (Apri), and a click in the note, which fills the editor's lower part.
    void ScriviNelleNote(quint32& editor)
    {
        ASSERT_NE(ApriDalMenu(QStringLiteral("alt+i Return")), 0u) << "Periferiche did not open";
        Tasti(QStringLiteral("Down Tab Tab space"));
        editor = AttendiPerTitolo(QStringLiteral("^Impostazione periferica"), kScadenza).id;
        ASSERT_NE(editor, 0u) << "Apri opened no peripheral editor";
        ClicA(editor, 200, -40);
        ASSERT_TRUE(Attendi([&] { return Attiva() == editor; }, kScadenza)) << "the editor has not the focus";
    }

    // The demo's vault sensor (zone 3) asks for acknowledgement too.
    void CaveauConRiconoscimento()
    {
        Database periferiche = Database::Apri(m_dir.path(), QStringLiteral("DBKord01.mdb"));
        periferiche.Execute(
            QStringLiteral("UPDATE Sensori SET RichiestoAck = -1 WHERE CodPeriferica = 1 AND NumSensore = 3"));
        periferiche.Chiudi();
    }

    // Keys typed one by one, `pausaMs` between two (the operator's pace).
    void AlRitmo(const QStringList& tasti, int pausaMs) const
    {
        for (const QString& t : tasti) {
            X({"xdotool", "key", t});
            QTest::qWait(pausaMs);
        }
    }

    // Clicks (`volte` times in a row) at a point `dx` pixels from the
    // window's left and `dy` from its top (a negative `dy`: from its bottom),
    // inside the window manager's frame.
    void ClicA(quint32 id, int dx, int dy, int volte = 1) const
    {
        const QRect cliente = Cliente(id);
        Clic(QPoint(cliente.x() + dx, cliente.y() + (dy >= 0 ? dy : cliente.height() + dy)), volte);
    }

    // The window itself on the screen, inside the window manager's frame.
    QRect Cliente(quint32 id) const
    {
        const QString info = XSu(id, {"xwininfo", "-id", QString::number(id)});
        auto valore = [&](const char* nome) {
            return QRegularExpression(QString::fromLatin1(nome) + QStringLiteral(":\\s+(-?\\d+)")).match(info).captured(1).toInt();
        };
        return QRect(valore("Absolute upper-left X"), valore("Absolute upper-left Y"), valore("Width"), valore("Height"));
    }

    // Clicks the middle of the title bar the window manager draws over the
    // window (the press goes to the window manager, not to the console).
    void ClicSulTitolo(quint32 id) const
    {
        const QRect cliente = Cliente(id);
        Clic(QPoint(cliente.center().x(), cliente.top() - 8));
    }

    // On the test's 1280x1024 screen: the toolbar's Mappa, from the main
    // window's left (its icons' row); in the maximised map window, the
    // demo's unit in the offices of the main map, and the tour's start
    // button at the top right.
    static constexpr int kBottoneMappa = 285;
    // The toolbar's Pannello telecamere, from the main window's left; in the
    // full-screen camera panel, the icon of the demo's camera 01-01, first at
    // the top left below the title strip.
    static constexpr int kBottoneTelecamere = 620;
    static constexpr QPoint kIconaTelecamera{23, 73};
    static constexpr QPoint kItemMappa{535, 358};
    static constexpr QPoint kAvvioGiro{1147, 48};

    // The window that `tasti` open from the main window; 0 when none opens.
    quint32 ApriDalMenu(const QString& tasti)
    {
        const QSet<quint32> prima = Presenti();
        X({"xdotool", "windowactivate", QString::number(m_principale.id)});
        Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
        Tasti(tasti);
        return Aperta(prima);
    }

    // The toolbar's Pannello telecamere, opened from the main window; 0 when
    // nothing opens.
    quint32 ApriPannelloTelecamere()
    {
        const QSet<quint32> prima = Presenti();
        X({"xdotool", "windowactivate", QString::number(m_principale.id)});
        Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
        Clic(m_principale.cornice.topLeft() + QPoint(kBottoneTelecamere, 47));
        return Aperta(prima);
    }

    // The demo's first alarm acknowledged: the reception it showed and the
    // live camera beside it.
    void RiconosciIlPrimoAllarme(FinestraX& ricezione, FinestraX& camera)
    {
        const FinestraX ack = AttendiRiconoscimento();
        ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
        ASSERT_NO_FATAL_FAILURE(Riconosci(ack.id));
        ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), kScadenza);
        ASSERT_NE(ricezione.id, 0u) << "the alarm did not show the reception";
        camera = TelecameraDalVivo();
        ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    }

    // The window that holds the focus and is the console's top one.
    bool DavantiColFuoco(quint32 id) const { return Attiva() == id && Sopra(id); }

    // The window has asked the desktop for the operator's attention (its
    // urgent mark), waited for.
    bool ChiedeAttenzione(quint32 id) const
    {
        return Attendi(
            [&] {
                return X({"xprop", "-id", QString::number(id), "_NET_WM_STATE"})
                    .contains(QLatin1String("_NET_WM_STATE_DEMANDS_ATTENTION"));
            },
            kScadenza);
    }

    // Watches the keyboard stay in `dove` while `ancora` holds (a time
    // across a window's ticks): 0, or the window it went to.
    quint32 TastieraTolta(quint32 dove, const std::function<bool()>& ancora) const
    {
        while (ancora()) {
            if (const quint32 attiva = Attiva(); attiva != dove)
                return attiva;
            QTest::qWait(250);
        }
        return 0;
    }

    // Another program beside the console (a message window of its own at
    // the bottom right), started as `altro`, where he works: its window,
    // framed by the window manager and given the keyboard; 0 when none
    // appears.
    quint32 AltroProgramma(QProcess& altro) const
    {
        altro.setProcessEnvironment(Ambiente());
        LegaAlTest(altro);
        altro.start(QStringLiteral("xmessage"), {"-geometry", "+1000+600", "-buttons", "", "altro programma"});
        quint32 id = 0;
        Attendi(
            [&] {
                id = X({"xdotool", "search", "--onlyvisible", "--classname", "^xmessage$"})
                         .section(QLatin1Char('\n'), 0, 0)
                         .trimmed()
                         .toUInt();
                return id != 0 && !EstensioniCornice(id).isEmpty();
            },
            kScadenza);
        // He works in it: its window has the keyboard.
        if (id != 0) {
            X({"xdotool", "windowactivate", QString::number(id)});
            Attendi([&] { return Attiva() == id; }, kScadenza);
        }
        return id;
    }

    // The alarm's row, at the top of the reception's event list, clicked,
    // then the button of the reception's bottom row `dx` from its left: the
    // window titled `titolo` it opens; 0 when none opens.
    quint32 ApriDallaRicezione(const FinestraX& ricezione, int dx, const QString& titolo)
    {
        ClicA(ricezione.id, 60, 132);
        ClicA(ricezione.id, dx, -20);
        return AttendiPerTitolo(titolo, kScadenza).id;
    }
};

} // namespace velkor::prova
