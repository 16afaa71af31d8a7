// An X server of the test's own, as the desktop tests use it: an Xvfb that
// picks a free display itself (a screen of 1280x1024, or the one a test asks
// for), openbox on it where the test wants a window manager, and the X tools
// (xdotool, xprop) run on that display. Everything it started ends with it.
#pragma once

#include "tests/support/programma_console.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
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

    // The screen the X server starts with (1280x1024 unless a test asks for
    // another before it starts).
    void ImpostaSchermo(QSize schermo) { m_schermo = schermo; }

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
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0",
                                                QStringLiteral("%1x%2x24").arg(m_schermo.width()).arg(m_schermo.height()),
                                                "-nolisten", "tcp"});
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
                if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id"))) {
                    if (m_dopoLaProprieta)
                        m_dopoLaProprieta();
                    // openbox writes the property early in its start-up and
                    // loses the map requests of the windows made before its
                    // start-up ends: it has started once its event loop
                    // answers.
                    QString perche;
                    if (GestoreHaLetto(kAttesaAvvio, &perche))
                        return true;
                    motivo = QStringLiteral("openbox wrote its check property but its event loop did not answer (%1); "
                                            "openbox %2")
                                 .arg(perche,
                                      m_gestore.state() == QProcess::Running
                                          ? QStringLiteral("still runs")
                                          : QStringLiteral("ended: ")
                                              + QString::fromLocal8Bit(m_gestore.readAllStandardError()).trimmed());
                    return false;
                }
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
    // Called once openbox has written its check property, before the start
    // goes on: a test of the start itself holds openbox up there, as a busy
    // machine may leave it without a core in the middle of its start-up.
    void DopoLaProprieta(std::function<void()> azione) { m_dopoLaProprieta = std::move(azione); }
    qint64 PidGestore() const { return m_gestore.processId(); }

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
        Connessione c(m_display, motivo);
        if (!c.ok())
            return false;
        const xcb_atom_t protocolli = c.Atomo("WM_PROTOCOLS");
        const xcb_atom_t ping = c.Atomo("_NET_WM_PING");
        // Qt sends the answer to the root window, to whoever follows it.
        c.Segui(c.radice, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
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
            xcb_send_event(c.c, 0, finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marca));
            xcb_flush(c.c);
            const bool tornata = c.Attendi(scadenza, QStringLiteral("answer to ping %1 of 4").arg(volta),
                                           [&](const xcb_generic_event_t* e) {
                                               if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                                                   return false;
                                               const auto* r = reinterpret_cast<const xcb_client_message_event_t*>(e);
                                               return r->type == protocolli && r->data.data32[0] == ping
                                                   && r->data.data32[1] == marca.data.data32[1];
                                           });
            if (!tornata)
                return false;
        }
        return true;
    }

    // The window manager has read every event the X server gave it before
    // this call (a key it takes, a window mapped, raised or closed, a
    // request of the console) and done what they asked: asked to tell the
    // frame of a window of the test's own, never shown, it answers after
    // them (_NET_REQUEST_FRAME_EXTENTS, answered by _NET_FRAME_EXTENTS on
    // that window). A check that the window manager did nothing more comes
    // after it. False when no answer comes within `ms`; `motivo` says why.
    bool GestoreHaLetto(int ms = kAttesaAvvio, QString* motivo = nullptr) const
    {
        Connessione c(m_display, motivo);
        if (!c.ok())
            return false;
        const xcb_atom_t richiesta = c.Atomo("_NET_REQUEST_FRAME_EXTENTS");
        const xcb_atom_t estensioni = c.Atomo("_NET_FRAME_EXTENTS");
        const xcb_window_t finestra = c.Propria();
        xcb_client_message_event_t domanda{};
        domanda.response_type = XCB_CLIENT_MESSAGE;
        domanda.format = 32;
        domanda.window = finestra;
        domanda.type = richiesta;
        // Asked again every 2 s: openbox loses what it was sent while it
        // was still starting (the first answer it gives comes after all).
        const QDeadlineTimer scadenza(ms);
        for (;;) {
            xcb_send_event(c.c, 0, c.radice,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&domanda));
            xcb_flush(c.c);
            const QDeadlineTimer passo(std::min<qint64>(scadenza.remainingTime(), 2000));
            if (c.Attendi(passo, QStringLiteral("the window manager's answer to a frame request"),
                          [&](const xcb_generic_event_t* e) {
                              if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                                  return false;
                              const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                              return p->window == finestra && p->atom == estensioni;
                          }))
                return true;
            if (!c.scaduta || scadenza.hasExpired())
                return false;
        }
    }

    // The window `finestra`, come in front by itself, as the operator has
    // seen it before he presses it: the console has marked it shown and
    // painted (the property _VELKOR_ORA it changes on such a window; a press
    // there counts from a second after the mark's time) and a second has
    // passed since on the X server's clock. A mark already on the window
    // counts from now (its time is not known); one that comes meanwhile
    // counts from its own time; and once the second is over the console has
    // handled what the server gave it, and its painting settled, without a
    // newer mark (a late paint of the coming the test saw). False when no
    // mark comes within `ms` or the console does not answer; `motivo` says
    // why.
    bool VistaDaUnSecondo(quint32 finestra, int ms = kAttesaAvvio, QString* motivo = nullptr) const
    {
        Connessione c(m_display, motivo);
        if (!c.ok())
            return false;
        const xcb_atom_t segno = c.Atomo("_VELKOR_ORA");
        // Its property changed, the test's own window tells the server's
        // time, after every event before.
        const xcb_window_t orologio = c.Propria();
        c.Segui(finestra, XCB_EVENT_MASK_PROPERTY_CHANGE);
        const std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> gia(
            xcb_get_property_reply(c.c, xcb_get_property(c.c, 0, finestra, segno, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
                                   nullptr),
            std::free);
        QDeadlineTimer scadenza(ms);
        std::optional<quint32> ultimo; // the latest mark's time
        int segni = 0;
        quint32 adesso = 0;
        const auto leggi = [&](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window == finestra && p->atom == segno && p->state == XCB_PROPERTY_NEW_VALUE) {
                ultimo = p->time;
                ++segni;
            }
            if (p->window != orologio)
                return false;
            adesso = p->time;
            return true;
        };
        const auto ora = [&] {
            xcb_change_property(c.c, XCB_PROP_MODE_REPLACE, orologio, segno, XCB_ATOM_CARDINAL, 32, 0, nullptr);
            xcb_flush(c.c);
            return c.Attendi(scadenza, QStringLiteral("the X server's time"), leggi);
        };
        if (!ora())
            return false;
        if (!gia || gia->type == XCB_NONE) {
            if (!ultimo
                && !c.Attendi(scadenza,
                              QStringLiteral("mark of the console's painting on window 0x%1").arg(finestra, 0, 16),
                              [&](const xcb_generic_event_t* e) { return leggi(e) || ultimo.has_value(); }))
                return false;
        } else if (!ultimo) {
            ultimo = adesso;
        }
        for (;;) {
            if (!ora())
                return false;
            if (const qint32 passati = static_cast<qint32>(adesso - *ultimo); passati < 1000) {
                QTest::qWait(1000 - passati);
                continue;
            }
            // The console has read what the server gave it (the painting of
            // a coming it had not marked yet among it), and its painting
            // has settled (a few tens of ms) and been read again.
            const int prima = segni;
            if (!Risponde(finestra, static_cast<int>(std::max<qint64>(scadenza.remainingTime(), 1000)), motivo))
                return false;
            QTest::qWait(100);
            if (!Risponde(finestra, static_cast<int>(std::max<qint64>(scadenza.remainingTime(), 1000)), motivo)
                || !ora())
                return false;
            if (segni == prima)
                return true;
        }
    }

    // The display the server took, as ":n".
    const QString& Display() const { return m_display; }

    // What the X server shows of the window `finestra` in `area` (the
    // window's own coordinates), as a picture; null when it cannot be read
    // (the window gone, not shown, or a screen of another depth than 24).
    QImage Immagine(quint32 finestra, const QRect& area) const
    {
        Connessione c(m_display, nullptr);
        if (!c.ok())
            return {};
        const std::unique_ptr<xcb_get_image_reply_t, void (*)(void*)> r(
            xcb_get_image_reply(c.c,
                                xcb_get_image(c.c, XCB_IMAGE_FORMAT_Z_PIXMAP, finestra, static_cast<int16_t>(area.x()),
                                              static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                                              static_cast<uint16_t>(area.height()), ~0u),
                                nullptr),
            std::free);
        const qsizetype byte = r ? xcb_get_image_data_length(r.get()) : 0;
        if (!r || r->depth != 24 || byte < qsizetype(area.width()) * area.height() * 4)
            return {};
        // 32 bits a pixel, rows without padding: the layout of RGB32.
        return QImage(xcb_get_image_data(r.get()), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32)
            .copy();
    }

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

    // The key `simbolo` (an X keysym) with the modifiers `stato` (X's
    // state bits: 0x8 Alt) pressed and released on the window `finestra`,
    // stamped with the X server's time `ora`: a key he typed then, that
    // the program reads only now (as on a busy machine). False, with the
    // reason in `motivo`, when the server has no key for it.
    bool TastoDellOra(quint32 finestra, quint32 simbolo, quint16 stato, quint32 ora, QString* motivo = nullptr) const
    {
        Connessione c(m_display, motivo);
        if (!c.ok())
            return false;
        const xcb_setup_t* setup = xcb_get_setup(c.c);
        const int quanti = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void*)> mappa(
            xcb_get_keyboard_mapping_reply(c.c, xcb_get_keyboard_mapping(c.c, setup->min_keycode, quanti), nullptr),
            std::free);
        if (!mappa)
            return c.No(QStringLiteral("no keyboard mapping from the X server"));
        const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(mappa.get());
        const int perTasto = mappa->keysyms_per_keycode;
        xcb_keycode_t codice = 0;
        for (int i = 0; i < quanti * perTasto && !codice; ++i)
            if (simboli[i] == simbolo)
                codice = static_cast<xcb_keycode_t>(setup->min_keycode + i / perTasto);
        if (!codice)
            return c.No(QStringLiteral("no key for the keysym 0x%1").arg(simbolo, 0, 16));
        for (const uint8_t tipo : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t e{};
            e.response_type = tipo;
            e.detail = codice;
            e.time = tipo == XCB_KEY_PRESS ? ora : ora + 40;
            e.root = c.radice;
            e.event = finestra;
            e.child = XCB_WINDOW_NONE;
            e.state = stato;
            e.same_screen = 1;
            xcb_send_event(c.c, 0, finestra,
                           tipo == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&e));
        }
        const std::unique_ptr<xcb_get_input_focus_reply_t, void (*)(void*)> fatto(
            xcb_get_input_focus_reply(c.c, xcb_get_input_focus(c.c), nullptr), std::free);
        return fatto ? true : c.No(QStringLiteral("the X server did not take the key"));
    }

private:
    // A connection of the test's own to the server, for a mark; a failure
    // is said in `motivo`.
    struct Connessione {
        Connessione(const QString& display, QString* motivo) : motivo(motivo)
        {
            int schermo = 0;
            c = xcb_connect(display.toLatin1().constData(), &schermo);
            if (xcb_connection_has_error(c)) {
                No(QStringLiteral("no connection to the X server"));
                return;
            }
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
            for (int i = 0; i < schermo && it.rem > 0; ++i)
                xcb_screen_next(&it);
            radice = it.data->root;
        }
        ~Connessione() { xcb_disconnect(c); }
        Connessione(const Connessione&) = delete;
        Connessione& operator=(const Connessione&) = delete;

        bool ok() const { return radice != XCB_WINDOW_NONE; }
        bool No(const QString& perche) const
        {
            if (motivo)
                *motivo = perche;
            return false;
        }
        xcb_atom_t Atomo(const char* nome) const
        {
            const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr),
                std::free);
            return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        // A window of the test's own, never shown, whose property changes
        // the server tells this connection.
        xcb_window_t Propria() const
        {
            const xcb_window_t finestra = xcb_generate_id(c);
            const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_create_window(c, XCB_COPY_FROM_PARENT, finestra, radice, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maschera);
            return finestra;
        }
        void Segui(xcb_window_t finestra, uint32_t maschera) const
        {
            xcb_change_window_attributes(c, finestra, XCB_CW_EVENT_MASK, &maschera);
        }
        // Waits for the event that `atteso` recognises; false when the time
        // is up, the connection breaks or the server refuses a request.
        bool Attendi(const QDeadlineTimer& scadenza, const QString& cosa,
                     const std::function<bool(const xcb_generic_event_t*)>& atteso) const
        {
            scaduta = false;
            for (;;) {
                const std::unique_ptr<xcb_generic_event_t, void (*)(void*)> e(xcb_poll_for_event(c), std::free);
                if (!e) {
                    if (xcb_connection_has_error(c))
                        return No(QStringLiteral("the connection to the X server broke"));
                    if (scadenza.hasExpired()) {
                        scaduta = true;
                        return No(QStringLiteral("no %1 within the time").arg(cosa));
                    }
                    QTest::qSleep(2);
                    continue;
                }
                if (e->response_type == 0)
                    return No(QStringLiteral("the X server refused the request (X error %1 on 0x%2)")
                                  .arg(reinterpret_cast<const xcb_generic_error_t*>(e.get())->error_code)
                                  .arg(reinterpret_cast<const xcb_generic_error_t*>(e.get())->resource_id, 0, 16));
                if (atteso(e.get()))
                    return true;
            }
        }

        xcb_connection_t* c = nullptr;
        xcb_window_t radice = XCB_WINDOW_NONE;
        QString* motivo = nullptr;
        // The last wait ended with its time up (not an error).
        mutable bool scaduta = false;
    };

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
    QSize m_schermo{1280, 1024};
    std::function<void()> m_dopoLaProprieta;
};

// The test's own connection to the X server, told of every window mapped on
// the screen (the frame the window manager maps for it): the moment a window
// comes, as the server has it, without the seconds a look through the X
// tools may take on a busy machine; a window that comes and goes by itself
// (the event's pop-up) is not missed between two looks.
class Comparse {
public:
    explicit Comparse(const QString& display)
        : m_c(xcb_connect(display.toLatin1().constData(), nullptr), xcb_disconnect)
    {
        if (xcb_connection_has_error(m_c.get()))
            return;
        m_radice = xcb_setup_roots_iterator(xcb_get_setup(m_c.get())).data->root;
        const uint32_t maschera = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c.get(), m_radice, XCB_CW_EVENT_MASK, &maschera);
        xcb_flush(m_c.get());
    }

    bool Valida() const { return !xcb_connection_has_error(m_c.get()); }

    // From now on the server tells this connection when `id` gets the
    // keyboard focus (FocusIn), or goes (the window manager unmaps its frame).
    void SeguiFuoco(quint32 id)
    {
        const uint32_t maschera = XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c.get(), id, XCB_CW_EVENT_MASK, &maschera);
        xcb_flush(m_c.get());
        m_seguita = id;
    }

    // Reads what the server told since SeguiFuoco, until the window has gone
    // (or `ms` have passed): whether it had the keyboard focus meanwhile.
    bool HaAvutoIlFuoco(int ms, bool& andata)
    {
        bool fuoco = false;
        andata = false;
        QDeadlineTimer scadenza(ms);
        for (EventoX e = Prossimo(scadenza); e && !andata; e = Prossimo(scadenza)) {
            switch (e->response_type & 0x7f) {
            case XCB_FOCUS_IN: {
                const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e.get());
                if (f->event == m_seguita && f->detail != XCB_NOTIFY_DETAIL_POINTER)
                    fuoco = true;
                break;
            }
            case XCB_UNMAP_NOTIFY:
                andata = reinterpret_cast<const xcb_unmap_notify_event_t*>(e.get())->window == m_seguita;
                break;
            case XCB_DESTROY_NOTIFY:
                andata = reinterpret_cast<const xcb_destroy_notify_event_t*>(e.get())->window == m_seguita;
                break;
            default:
                break;
            }
        }
        return fuoco;
    }

    // Reads what the server told since SeguiFuoco, waiting up to `ms`:
    // whether the window got the keyboard focus or lost it (so it had it).
    bool FuocoCambiato(int ms)
    {
        QDeadlineTimer scadenza(ms);
        for (EventoX e = Prossimo(scadenza); e; e = Prossimo(scadenza)) {
            const auto tipo = e->response_type & 0x7f;
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e.get());
            if ((tipo == XCB_FOCUS_IN || tipo == XCB_FOCUS_OUT) && f->event == m_seguita
                && f->detail != XCB_NOTIFY_DETAIL_POINTER)
                return true;
        }
        return false;
    }

    // Waits up to `ms` for the window titled `titolo` to be mapped (the
    // frame the window manager maps for it): its id, `quando` started at
    // the moment the server told of it, `cornice` its frame; 0 when none
    // comes.
    quint32 Attendi(const QString& titolo, int ms, QElapsedTimer& quando, QRect& cornice)
    {
        for (QDeadlineTimer scadenza(ms); EventoX e = Prossimo(scadenza);) {
            if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            quando.start();
            const xcb_window_t cornicePadre = reinterpret_cast<const xcb_map_notify_event_t*>(e.get())->window;
            if (const quint32 id = Cerca(cornicePadre, titolo, 0)) {
                cornice = Rettangolo(cornicePadre);
                return id;
            }
        }
        return 0;
    }

    // Waits up to `ms` for the window manager to make `id` its active
    // window: the X server's time it did (its change of the root's
    // _NET_ACTIVE_WINDOW); nullopt when it does not.
    std::optional<quint32> Attivata(quint32 id, int ms)
    {
        const xcb_atom_t attiva = Atomo("_NET_ACTIVE_WINDOW");
        for (QDeadlineTimer scadenza(ms); EventoX e = Prossimo(scadenza);) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || p->window != m_radice || p->atom != attiva)
                continue;
            std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> r(
                xcb_get_property_reply(m_c.get(), xcb_get_property(m_c.get(), 0, m_radice, attiva, XCB_ATOM_WINDOW, 0, 1),
                                       nullptr),
                std::free);
            if (r && xcb_get_property_value_length(r.get()) == 4
                && *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get())) == id)
                return p->time;
        }
        return std::nullopt;
    }

    // Waits up to `ms` for a program to ask the window manager to make `id`
    // its active window (the request it sends to the root window, which
    // this connection is told of too): true when one did.
    bool ChiestaAttiva(quint32 id, int ms)
    {
        const xcb_atom_t attiva = Atomo("_NET_ACTIVE_WINDOW");
        for (QDeadlineTimer scadenza(ms); EventoX e = Prossimo(scadenza);) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e.get());
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->type == attiva && m->window == id)
                return true;
        }
        return false;
    }

    // Writes `id` as the active window on the root, as the window manager
    // does when the keyboard moves: the server's time of that change;
    // nullopt when the server did not tell it.
    std::optional<quint32> ScriviAttiva(quint32 id)
    {
        xcb_change_property(m_c.get(), XCB_PROP_MODE_REPLACE, m_radice, Atomo("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                            1, &id);
        xcb_flush(m_c.get());
        return Attivata(id, 10000);
    }

    // Waits up to `ms` for a tooltip to be shown (a sign of the program's
    // under a widget): true when one was.
    bool Suggerimento(int ms)
    {
        const xcb_atom_t tipo = Atomo("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t suggerimento = Atomo("_NET_WM_WINDOW_TYPE_TOOLTIP");
        for (QDeadlineTimer scadenza(ms); EventoX e = Prossimo(scadenza);) {
            if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const xcb_window_t w = reinterpret_cast<const xcb_map_notify_event_t*>(e.get())->window;
            std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> r(
                xcb_get_property_reply(m_c.get(), xcb_get_property(m_c.get(), 0, w, tipo, XCB_ATOM_ATOM, 0, 8), nullptr),
                std::free);
            if (!r)
                continue;
            const auto* atomi = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
            if (std::find(atomi, atomi + xcb_get_property_value_length(r.get()) / 4, suggerimento)
                != atomi + xcb_get_property_value_length(r.get()) / 4)
                return true;
        }
        return false;
    }

private:
    using EventoX = std::unique_ptr<xcb_generic_event_t, void (*)(void*)>;

    // The server's next event for this connection, waited for until
    // `scadenza`; null when none came by then or the connection broke.
    EventoX Prossimo(const QDeadlineTimer& scadenza) const
    {
        while (Valida()) {
            if (EventoX e(xcb_poll_for_event(m_c.get()), std::free); e)
                return e;
            if (scadenza.hasExpired())
                break;
            QTest::qSleep(2);
        }
        return EventoX(nullptr, std::free);
    }

    xcb_atom_t Atomo(const char* nome) const
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
            xcb_intern_atom_reply(m_c.get(), xcb_intern_atom(m_c.get(), 0, static_cast<uint16_t>(std::strlen(nome)), nome),
                                  nullptr),
            std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The window named `titolo` among `w` and the windows inside it.
    quint32 Cerca(xcb_window_t w, const QString& titolo, int profondita)
    {
        if (Nome(w) == titolo)
            return w;
        std::unique_ptr<xcb_query_tree_reply_t, void (*)(void*)> albero(
            xcb_query_tree_reply(m_c.get(), xcb_query_tree(m_c.get(), w), nullptr), std::free);
        if (!albero || profondita >= 3)
            return 0;
        const xcb_window_t* figli = xcb_query_tree_children(albero.get());
        for (int i = 0; i < xcb_query_tree_children_length(albero.get()); ++i)
            if (const quint32 id = Cerca(figli[i], titolo, profondita + 1))
                return id;
        return 0;
    }

    QString Nome(xcb_window_t w)
    {
        std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> r(
            xcb_get_property_reply(m_c.get(),
                                   xcb_get_property(m_c.get(), 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            std::free);
        if (!r)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                 xcb_get_property_value_length(r.get()));
    }

    QRect Rettangolo(xcb_window_t w)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> g(
            xcb_get_geometry_reply(m_c.get(), xcb_get_geometry(m_c.get(), w), nullptr), std::free);
        // The frame's place is its border's outer corner; the border lies
        // around its size.
        return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_c;
    xcb_window_t m_radice = 0;
    xcb_window_t m_seguita = 0;
};

// A typist who does not stop: `tasti` (xdotool's key names) typed over and
// over on the server, one every `passoMs`, for `durataMs` at the most, from a
// process of its own, so that the pace does not hang on what the test does
// meanwhile (on a busy machine the test's own looks take seconds). It stops
// with the object, or with Ferma().
class Dattilografo {
public:
    Dattilografo(const ServerX& x, const QStringList& tasti, int passoMs, int durataMs) : m_x(x), m_tasti(tasti)
    {
        QStringList argomenti{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(passoMs)};
        for (qint64 battuti = 0; battuti * passoMs < durataMs; battuti += tasti.size())
            argomenti += tasti;
        m_processo.setProcessEnvironment(x.Ambiente());
        LegaAlTest(m_processo);
        m_processo.start(QStringLiteral("xdotool"), argomenti);
        EXPECT_TRUE(m_processo.waitForStarted(ServerX::kAttesaAvvio)) << "the typist did not start";
    }
    ~Dattilografo() { Ferma(); }
    Dattilografo(const Dattilografo&) = delete;
    Dattilografo& operator=(const Dattilografo&) = delete;

    // Still typing.
    bool Scrive() const { return m_processo.state() == QProcess::Running; }

    // Stops typing, no key left held down (stopped between a key's press and
    // its release, the server would repeat it); a typist that had ended by
    // itself with an error is the test's failure, with xdotool's words.
    void Ferma()
    {
        if (m_fermo)
            return;
        m_fermo = true;
        if (m_processo.state() == QProcess::NotRunning) {
            EXPECT_TRUE(m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0)
                << "the typist failed: " << m_processo.readAllStandardError().toStdString();
            return;
        }
        TerminaProcesso(m_processo);
        QStringList su{QStringLiteral("xdotool"), QStringLiteral("keyup")};
        for (const QString& t : m_tasti)
            if (!su.contains(t))
                su << t;
        m_x.X(su);
    }

private:
    const ServerX& m_x;
    const QStringList m_tasti;
    QProcess m_processo;
    bool m_fermo = false;
};

} // namespace velkor::prova
