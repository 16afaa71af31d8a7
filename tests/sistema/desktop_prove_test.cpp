// The desktop tests read the desktop as it is: an X tool that ends with an
// error has given no answer, and is never read as "no window"; a window that
// went is told apart from a tool that failed; a ping to a window the X server
// no longer knows ends at once with that reason, not after a minute blamed
// on the console.
#include "tests/sistema/desktop_prova.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest-spi.h>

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

} // namespace
} // namespace velkor::prova
