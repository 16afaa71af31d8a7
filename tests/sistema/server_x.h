// An X server of the test's own, as the desktop tests use it: an Xvfb that
// picks a free display itself, openbox on it where the test wants a window
// manager, and the X tools (xdotool, xprop) run on that display. Everything
// it started ends with it.
#pragma once

#include "tests/support/programma_console.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace velkor::prova {

class ServerX {
public:
    // How long the server or the window manager may take to start: a busy
    // machine may leave them without a core for seconds. Only one that does
    // not start waits it out.
    static constexpr int kAttesaAvvio = 60000;

    ServerX() = default;
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;
    ~ServerX() { Ferma(); }

    // The X server, then openbox on it; false (with the reason) when either
    // is missing or does not start. Missing, the test is skipped (a machine
    // without the desktop tools); installed (scripts/setup, as in CI) and
    // not started, the test has failed with the reason.
    bool Avvia(QString& motivo) { return AvviaServer(motivo) && AvviaGestore(motivo); }

    // The X server alone (a bare server, as a kiosk session runs it).
    bool AvviaServer(QString& motivo)
    {
        for (const char* strumento : {"Xvfb", "xprop", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(strumento)).isEmpty()) {
                motivo = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(strumento);
                return false;
            }
        return NonPartito(AvviaServerInstallato(motivo), motivo);
    }

    // openbox on the server, once it has taken the display.
    bool AvviaGestore(QString& motivo)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            motivo = QStringLiteral("openbox is not installed (scripts/setup installs it)");
            return false;
        }
        return NonPartito(AvviaGestoreInstallato(motivo), motivo);
    }

private:
    // Installed and not started: the test's failure, with its cause.
    static bool NonPartito(bool partito, const QString& motivo)
    {
        if (!partito)
            ADD_FAILURE() << "the desktop tools are installed but did not start: " << motivo.toStdString();
        return partito;
    }

    bool AvviaServerInstallato(QString& motivo)
    {
        LegaAlTest(m_server);
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(kAttesaAvvio)) {
            motivo = QStringLiteral("Xvfb does not start");
            return false;
        }
        QByteArray uscita;
        QDeadlineTimer scadenza(kAttesaAvvio);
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

    bool AvviaGestoreInstallato(QString& motivo)
    {
        m_gestore.setProcessEnvironment(Ambiente());
        LegaAlTest(m_gestore);
        // An openbox that ends before it has taken the display (seldom, on a
        // busy machine) is started once more; its own words say why.
        for (int volta = 0; volta < 2; ++volta) {
            m_gestore.start(QStringLiteral("openbox"), {"--sm-disable"});
            if (!m_gestore.waitForStarted(kAttesaAvvio)) {
                motivo = QStringLiteral("openbox does not start");
                return false;
            }
            for (QDeadlineTimer attesa(kAttesaAvvio);
                 !attesa.hasExpired() && m_gestore.state() == QProcess::Running; QTest::qWait(100))
                if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")))
                    return true;
            if (m_gestore.state() == QProcess::Running)
                break;
            motivo = QStringLiteral("openbox ended (status %1): %2")
                         .arg(m_gestore.exitCode())
                         .arg(QString::fromLocal8Bit(m_gestore.readAllStandardError()).trimmed());
        }
        if (m_gestore.state() == QProcess::Running)
            motivo = QStringLiteral("openbox did not take the display: ")
                + QString::fromLocal8Bit(m_gestore.readAllStandardError()).trimmed();
        return false;
    }

public:
    // The window manager and the server stopped (the programs shown there
    // first, by their owner).
    void Ferma()
    {
        TerminaProcesso(m_gestore);
        TerminaProcesso(m_server);
    }

    // The environment of a program shown on this server.
    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), m_display);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return ambiente;
    }

    // The program that owns the window `finestra` has handled every key and
    // click the X server gave it before this call, and what they queued in
    // turn: a check that something did not happen comes after it. The mark
    // is the window manager's ping (_NET_WM_PING), which Qt answers from its
    // event loop in the order the server gave it the events, sent four
    // times, each once the one before came back (the keys read in one pass
    // of the loop reach the windows in the next, what they queued in the one
    // after). False when no answer comes within `ms`, or at once when the
    // X server refuses the ping (the window is gone); `motivo` says which.
    bool Risponde(quint32 finestra, int ms = kAttesaAvvio, QString* motivo = nullptr) const
    {
        const auto no = [&](const QString& perche) {
            if (motivo)
                *motivo = perche;
            return false;
        };
        int schermo = 0;
        const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(
            xcb_connect(m_display.toLatin1().constData(), &schermo), xcb_disconnect);
        if (xcb_connection_has_error(c.get()))
            return no(QStringLiteral("no connection to the X server"));
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
        for (int i = 0; i < schermo && it.rem > 0; ++i)
            xcb_screen_next(&it);
        const xcb_window_t radice = it.data->root;
        const auto atomo = [&](const char* nome) {
            const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
                xcb_intern_atom_reply(c.get(), xcb_intern_atom(c.get(), 0, static_cast<uint16_t>(strlen(nome)), nome),
                                      nullptr),
                std::free);
            return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        };
        const xcb_atom_t protocolli = atomo("WM_PROTOCOLS");
        const xcb_atom_t ping = atomo("_NET_WM_PING");
        // Qt sends the answer to the root window, to whoever follows it.
        const uint32_t maschera = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c.get(), radice, XCB_CW_EVENT_MASK, &maschera);
        QDeadlineTimer scadenza(ms);
        for (uint32_t volta = 1; volta <= 4; ++volta) {
            xcb_client_message_event_t marca{};
            marca.response_type = XCB_CLIENT_MESSAGE;
            marca.format = 32;
            marca.window = finestra;
            marca.type = protocolli;
            marca.data.data32[0] = ping;
            marca.data.data32[1] = 0x7e000000u + volta; // a time no event of the server has
            marca.data.data32[2] = finestra;
            xcb_send_event(c.get(), 0, finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marca));
            xcb_flush(c.get());
            for (bool tornata = false; !tornata;) {
                std::unique_ptr<xcb_generic_event_t, void (*)(void*)> e(xcb_poll_for_event(c.get()), std::free);
                if (!e) {
                    if (xcb_connection_has_error(c.get()))
                        return no(QStringLiteral("the connection to the X server broke"));
                    if (scadenza.hasExpired())
                        return no(QStringLiteral("no answer to ping %1 of 4 within %2 ms").arg(volta).arg(ms));
                    QTest::qSleep(2);
                    continue;
                }
                if (e->response_type == 0)
                    return no(QStringLiteral("the X server refused the ping to window 0x%1 (X error %2)")
                                  .arg(finestra, 0, 16)
                                  .arg(reinterpret_cast<const xcb_generic_error_t*>(e.get())->error_code));
                if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                    continue;
                const auto* risposta = reinterpret_cast<const xcb_client_message_event_t*>(e.get());
                tornata = risposta->type == protocolli && risposta->data.data32[0] == ping
                    && risposta->data.data32[1] == marca.data.data32[1];
            }
        }
        return true;
    }

    // The display the server took, as ":n".
    const QString& Display() const { return m_display; }

    // What an X tool did: how it ended, what it wrote and its error text.
    struct EsitoX {
        bool finito = false; // ended by itself, within the time
        int stato = -1;      // its exit status; -1: it crashed or did not end
        QString uscita;
        QString errori;
    };

    // Runs an X tool on this server, as it is; the caller reads its end.
    EsitoX Esegui(const QStringList& comando) const
    {
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(comando.first(), comando.mid(1));
        EsitoX esito;
        esito.finito = p.waitForFinished(30000);
        if (!esito.finito)
            p.kill();
        p.waitForFinished(5000);
        if (esito.finito && p.exitStatus() == QProcess::NormalExit)
            esito.stato = p.exitCode();
        esito.uscita = QString::fromLocal8Bit(p.readAllStandardOutput());
        esito.errori = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return esito;
    }

    // Runs an X tool on this server; its output. A tool that ends with an
    // error has given no answer: an xdotool search that meets a window
    // destroyed while it walks the tree ends with BadWindow and no output,
    // which is not "no window". A look is run again a few times; a look that
    // keeps failing, and an act (a key, a click, a window activated) that
    // fails, are the test's failure with the tool's own words, and the
    // answer is then empty. A search that finds nothing ends with status 1
    // and says nothing: that is its answer, none.
    QString X(const QStringList& comando) const
    {
        return Guarda(comando, std::nullopt).value_or(QString());
    }

    // An X tool's look at the window `finestra` (named in `comando`), which
    // may go while the test looks: its output; empty once the X server
    // answers that it no longer knows that very window (`andata` then true).
    // Any other error is as for X().
    QString XSu(quint32 finestra, const QStringList& comando, bool* andata = nullptr) const
    {
        const std::optional<QString> uscita = Guarda(comando, finestra);
        if (andata)
            *andata = !uscita;
        return uscita.value_or(QString());
    }

private:
    static bool Xdotool(const QStringList& comando)
    {
        return QFileInfo(comando.first()).fileName() == QLatin1String("xdotool");
    }
    // A look (xwininfo, xprop read, xdotool search and get...), which may be
    // run again; the rest are acts.
    static bool Sguardo(const QStringList& comando)
    {
        if (!Xdotool(comando))
            return !comando.contains(QLatin1String("-set")) && !comando.contains(QLatin1String("-remove"));
        const QString azione = comando.value(1);
        return azione == QLatin1String("search") || azione.startsWith(QLatin1String("get"));
    }

    // Whether an X error names the window `finestra` (the tools write the
    // ids in hexadecimal).
    static bool ErroreSu(const QString& errori, quint32 finestra)
    {
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = id.globalMatch(errori); it.hasNext();)
            if (it.next().captured().toUInt(nullptr, 16) == finestra)
                return true;
        return false;
    }

    // The tool's answer; nullopt when it says that the window `finestra`
    // is gone.
    std::optional<QString> Guarda(const QStringList& comando, std::optional<quint32> finestra) const
    {
        const bool nessunaTrovata = Xdotool(comando) && comando.value(1) == QLatin1String("search");
        EsitoX esito;
        for (int volta = 1; volta <= 5; ++volta) {
            esito = Esegui(comando);
            if (esito.stato == 0)
                return esito.uscita;
            if (esito.stato == 1 && esito.errori.isEmpty() && nessunaTrovata)
                return QString();
            if (finestra && esito.finito && ErroreSu(esito.errori, *finestra))
                return std::nullopt;
            if (!Sguardo(comando) || !esito.finito)
                break;
            QTest::qWait(100 * volta);
        }
        ADD_FAILURE() << comando.join(QLatin1Char(' ')).toStdString()
                      << (esito.finito ? " failed (status " + std::to_string(esito.stato) + ")"
                                       : std::string(" did not finish"))
                      << ": " << esito.errori.toStdString();
        return QString();
    }

    QProcess m_server;
    QProcess m_gestore;
    QString m_display;
};

} // namespace velkor::prova
