// The desktop tests read the desktop as it is: an X tool that ends with an
// error has given no answer, and is never read as "no window"; a window that
// went is told apart from a tool that failed; a ping to a window the X server
// no longer knows ends at once with that reason, not after a minute blamed
// on the console. The desktop has started once the window manager's event
// loop answers, and a press on a window that came by itself waits for the
// console's own mark of its painting.
#include "tests/sistema/desktop_prova.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest-spi.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace velkor::prova {
namespace {

class ServerXTest : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        QString motivo;
        if (!m_x.AvviaServer(motivo)) {
            ASSERT_FALSE(HasFailure()) << "the X server did not start";
            GTEST_SKIP() << "no X server: " << motivo.toStdString();
        }
    }

    // A stand-in for xdotool that ends as xdotool does when a window is
    // destroyed while it walks the tree (BadWindow, status 1, no output) its
    // first `fallimenti` runs, then answers "4242"; it counts its runs.
    QString XdotoolCheFallisce(int fallimenti) const
    {
        const QString percorso = Percorso(QStringLiteral("xdotool"));
        ScriviFile(QStringLiteral("xdotool"),
                   QStringLiteral("#!/bin/sh\n"
                                  "n=$(($(cat \"$0.volte\" 2>/dev/null || echo 0) + 1)); echo $n > \"$0.volte\"\n"
                                  "if [ $n -le %1 ]; then\n"
                                  "  echo 'X Error of failed request:  BadWindow (invalid Window parameter)' >&2\n"
                                  "  exit 1\n"
                                  "fi\n"
                                  "echo 4242\n")
                       .arg(fallimenti)
                       .toLatin1());
        QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return percorso;
    }
    int Volte() const
    {
        QFile file(Percorso(QStringLiteral("xdotool.volte")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    ServerX m_x;
};

// A look that fails is run again and its later answer taken; one that keeps
// failing, and an act that fails (run once: a key is not pressed twice), are
// the test's failure with the tool's words, never an empty answer.
TEST_F(ServerXTest, UnoStrumentoCheFinisceConUnErroreNonDaUnaRispostaVuota)
{
    struct Caso {
        const char* nome;
        const char* azione;
        int fallimenti;
        bool fallisce;
        int volte;
    };
    const Caso casi[] = {
        {"a search that meets a window going, once", "search", 1, false, 2},
        {"a search that always fails", "search", 1000, true, 5},
        {"a look at the focus that fails, once", "getwindowfocus", 1, false, 2},
        {"a key that fails", "key", 1000, true, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(Percorso(QStringLiteral("xdotool.volte")));
        const QString xdotool = XdotoolCheFallisce(c.fallimenti);
        QString risposta;
        if (c.fallisce) {
            EXPECT_NONFATAL_FAILURE(risposta = m_x.X({xdotool, c.azione, "x"}), "BadWindow");
            EXPECT_TRUE(risposta.isEmpty());
        } else {
            risposta = m_x.X({xdotool, c.azione, "x"});
            EXPECT_EQ(risposta.trimmed().toStdString(), "4242");
        }
        EXPECT_EQ(Volte(), c.volte);
    }
}

// A search that finds nothing says so (status 1, no words): its answer is
// none, and no failure. A look at a window the server does not know tells
// that the window is gone; the same error through X() is a failure.
TEST_F(ServerXTest, NessunaFinestraTrovataEUnaFinestraAndataSonoRisposte)
{
    EXPECT_TRUE(m_x.X({"xdotool", "search", "--name", "^nessuna finestra si chiama cosi$"}).isEmpty());
    constexpr quint32 kIgnota = 0x1ffffe;
    bool andata = false;
    EXPECT_TRUE(m_x.XSu(kIgnota, {"xwininfo", "-id", QString::number(kIgnota)}, &andata).isEmpty());
    EXPECT_TRUE(andata);
    andata = false;
    m_x.XSu(kIgnota, {"xdotool", "getwindowname", QString::number(kIgnota)}, &andata);
    EXPECT_TRUE(andata);
    EXPECT_NONFATAL_FAILURE(m_x.X({"xprop", "-id", QString::number(kIgnota), "WM_NAME"}), "BadWindow");
}

// A ping to a window the server does not know ends at once, with the reason.
TEST_F(ServerXTest, UnPingAUnaFinestraAndataFinisceSubitoColMotivo)
{
    QString motivo;
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_FALSE(m_x.Risponde(0x1ffffe, ServerX::kAttesaAvvio, &motivo));
    EXPECT_LT(tempo.elapsed(), ServerX::kAttesaAvvio / 2);
    EXPECT_TRUE(motivo.contains(QLatin1String("refused"))) << motivo.toStdString();
}

// A stand-in for the console on the test's X server, from a thread of its
// own: one window, which answers the window manager's ping as Qt does and
// carries the console's mark of its painting (_VELKOR_ORA) when the test
// sets it; it tells the X server's time of each mark.
class ConsoleFinta {
public:
    explicit ConsoleFinta(const QString& display)
        : m_c(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_radice = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_segno = Atomo("_VELKOR_ORA");
        m_ping = Atomo("_NET_WM_PING");
        m_orologio = Atomo("_VELKOR_PROVA_OROLOGIO");
        m_finestra = xcb_generate_id(m_c);
        const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_finestra, m_radice, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maschera);
        xcb_map_window(m_c, m_finestra);
        Sincronizza();
        m_ciclo = std::thread([this] { Ciclo(); });
    }
    ~ConsoleFinta()
    {
        m_fine = true;
        if (m_ciclo.joinable())
            m_ciclo.join();
        xcb_disconnect(m_c);
    }
    ConsoleFinta(const ConsoleFinta&) = delete;
    ConsoleFinta& operator=(const ConsoleFinta&) = delete;

    quint32 Finestra() const { return m_finestra; }
    // Marks the window, as the console does once it has painted it.
    void Segna()
    {
        const std::lock_guard<std::mutex> chiuso(m_invio);
        const uint32_t valore = 1;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_finestra, m_segno, XCB_ATOM_CARDINAL, 32, 1, &valore);
        Sincronizza();
    }
    // The X server's time now: a property of the stand-in's own changed.
    std::optional<quint32> Ora()
    {
        m_ora.reset();
        {
            const std::lock_guard<std::mutex> chiuso(m_invio);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_finestra, m_orologio, XCB_ATOM_CARDINAL, 32, 0, nullptr);
            xcb_flush(m_c);
        }
        for (QDeadlineTimer attesa(ServerX::kAttesaAvvio); !attesa.hasExpired(); QTest::qWait(5)) {
            const std::lock_guard<std::mutex> chiuso(m_letti);
            if (m_ora)
                return m_ora;
        }
        return std::nullopt;
    }
    // The X server's times of the marks so far.
    std::vector<quint32> Segni() const
    {
        const std::lock_guard<std::mutex> chiuso(m_letti);
        return m_segni;
    }

private:
    // The server has handled every request sent before.
    void Sincronizza() const { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }
    xcb_atom_t Atomo(const char* nome) const
    {
        std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr),
            std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    void Ciclo()
    {
        while (!m_fine) {
            std::unique_ptr<xcb_generic_event_t, void (*)(void*)> e(xcb_poll_for_event(m_c), std::free);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
                const std::lock_guard<std::mutex> chiuso(m_letti);
                if (p->atom == m_segno)
                    m_segni.push_back(p->time);
                else if (p->atom == m_orologio)
                    m_ora = p->time;
            } else if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto risposta = *reinterpret_cast<const xcb_client_message_event_t*>(e.get());
                if (risposta.data.data32[0] != m_ping)
                    continue;
                risposta.response_type = XCB_CLIENT_MESSAGE;
                risposta.window = m_radice;
                const std::lock_guard<std::mutex> chiuso(m_invio);
                xcb_send_event(m_c, 0, m_radice, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char*>(&risposta));
                xcb_flush(m_c);
            }
        }
    }

    xcb_connection_t* m_c;
    xcb_window_t m_radice = 0;
    xcb_window_t m_finestra = 0;
    xcb_atom_t m_segno = 0;
    xcb_atom_t m_ping = 0;
    xcb_atom_t m_orologio = 0;
    std::atomic<bool> m_fine = false;
    std::mutex m_invio;
    mutable std::mutex m_letti;
    std::vector<quint32> m_segni;
    std::optional<quint32> m_ora;
    std::thread m_ciclo;
};

// A press waits for the console's own mark of the window's painting and a
// second after it on the X server's clock, however late the console paints:
// a mark that comes two seconds after the test saw the window, one already
// there, one that comes again while the test waits. Without a mark, the
// wait fails and says why.
TEST_F(ServerXTest, UnaPressioneAttendeIlSegnoDellaConsoleEUnSecondo)
{
    struct Caso {
        const char* nome;
        int primaMs;   // the mark this long after the wait began; < 0: before it
        int ancoraMs;  // a second mark this long after the first; 0: none
    };
    const Caso casi[] = {
        {"a paint 2 s late", 2000, 0},
        {"a window painted already", -1, 0},
        {"painted again 600 ms after its first mark", 300, 600},
    };
    // Made first and kept: an X server left without clients between two
    // cases would start afresh, refusing connections meanwhile.
    ConsoleFinta senzaSegno(m_x.Display());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ConsoleFinta console(m_x.Display());
        ASSERT_NE(console.Finestra(), 0u) << "the stand-in has no connection to the X server";
        if (caso.primaMs < 0)
            console.Segna();
        std::thread segna([&] {
            if (caso.primaMs < 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(caso.primaMs));
            console.Segna();
            if (caso.ancoraMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(caso.ancoraMs));
                console.Segna();
            }
        });
        QString motivo;
        const bool vista = m_x.VistaDaUnSecondo(console.Finestra(), ServerX::kAttesaAvvio, &motivo);
        const std::optional<quint32> fine = console.Ora();
        segna.join();
        ASSERT_TRUE(vista) << motivo.toStdString();
        ASSERT_TRUE(fine) << "the X server told the stand-in no time";
        const std::size_t quanti = caso.ancoraMs > 0 ? 2 : 1;
        for (QDeadlineTimer attesa(ServerX::kAttesaAvvio); console.Segni().size() < quanti && !attesa.hasExpired();)
            QTest::qWait(5);
        const std::vector<quint32> segni = console.Segni();
        ASSERT_EQ(segni.size(), quanti) << "the console's marks were not all read";
        EXPECT_GE(static_cast<qint32>(*fine - segni.back()), 1000)
            << "the wait ended " << static_cast<qint32>(*fine - segni.back()) << " ms after the console's last mark";
    }
    QString motivo;
    EXPECT_FALSE(m_x.VistaDaUnSecondo(senzaSegno.Finestra(), 3000, &motivo));
    EXPECT_TRUE(motivo.contains(QLatin1String("mark"))) << motivo.toStdString();
}

// openbox writes its check property early in its start-up, and the map
// requests of windows made before that start-up ends are lost: the desktop
// has started once openbox's event loop answers. Held up right after it
// wrote the property (a busy machine leaves it without a core there), it
// is waited for, and the window a program maps as soon as the desktop has
// started is framed and shown.
TEST_F(ServerXTest, UnaFinestraMappataAppenaAvviatoIlDesktopVieneMostrata)
{
    // Held up until a program has made its window and asked to map it, or
    // for 10 s (a start that waits for openbox's loop waits that long).
    std::atomic<bool> fatta = false;
    std::thread riprende;
    struct Attende {
        std::thread& t;
        ~Attende()
        {
            if (t.joinable())
                t.join();
        }
    } attende{riprende};
    m_x.DopoLaProprieta([&] {
        const pid_t gestore = static_cast<pid_t>(m_x.PidGestore());
        ASSERT_EQ(::kill(gestore, SIGSTOP), 0);
        riprende = std::thread([gestore, &fatta] {
            for (int volta = 0; volta < 500 && !fatta; ++volta)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::kill(gestore, SIGCONT);
        });
    });
    QString motivo;
    if (!m_x.AvviaGestore(motivo)) {
        ASSERT_FALSE(HasFailure()) << "openbox did not start";
        GTEST_SKIP() << "no window manager: " << motivo.toStdString();
    }
    QProcess programma;
    programma.setProcessEnvironment(m_x.Ambiente());
    LegaAlTest(programma);
    programma.start(QStringLiteral("xmessage"), {"-buttons", "", "una finestra"});
    ASSERT_TRUE(programma.waitForStarted(ServerX::kAttesaAvvio)) << "xmessage did not start";
    quint32 id = 0;
    QDeadlineTimer scadenza(ServerX::kAttesaAvvio);
    while ((id = m_x.X({"xdotool", "search", "--classname", "^xmessage$"}).section(QLatin1Char('\n'), 0, 0).toUInt()) == 0
           && !scadenza.hasExpired())
        QTest::qWait(100);
    ASSERT_NE(id, 0u) << "xmessage made no window";
    QTest::qWait(500);
    fatta = true;
    bool mostrata = false;
    for (QDeadlineTimer attesa(30000); !mostrata && !attesa.hasExpired(); QTest::qWait(200))
        mostrata = m_x.XSu(id, {"xwininfo", "-id", QString::number(id)}).contains(QLatin1String("IsViewable"));
    EXPECT_TRUE(mostrata) << "openbox lost the map request of a window made as soon as the desktop had started";
    TerminaProcesso(programma);
}

} // namespace
} // namespace velkor::prova
