// The component "Diretto.Comunica": its members before and after Init, the
// opening of its port, and the status messages of a panel on a
// pseudo-terminal becoming the interpreter's texts.
#include "drivers/diretto/diretto.h"

#include "common/errore.h"
#include "drivers/diretto/gestione_diretto.h"
#include "drivers/diretto/windows/frmdebugdir.h"
#include "drivers/eventi/interpreta.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_diretto.h"
#include "tests/support/tasto_esc.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace velkor::prova {
namespace {

class DirettoProva : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        RilasciaDiretto();
        RilasciaEventi();
        RegistraComponenteEventi();
        m_vecchiaCartella = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        ASSERT_TRUE(pty.Valido());
        ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("7=%1\n").arg(pty.PercorsoSlave()).toUtf8());
    }
    void TearDown() override
    {
        RilasciaDiretto();
        RilasciaEventi();
        RegistroComponenti::Rimuovi(kClasseEventi);
        QDir::setCurrent(m_vecchiaCartella);
        CartellaProva::TearDown();
    }
    QStringList Testi()
    {
        QStringList t;
        for (QString s = driver.GetCePc(); !s.isEmpty(); s = driver.GetCePc())
            t << s.left(15);
        return t;
    }

    QString m_vecchiaCartella;
    Pty pty;
    DirettoComunica driver;
};

TEST_F(DirettoProva, PrimaDiInitNienteEApriRispondeFalso)
{
    QString comando = QStringLiteral("\x02\x01") + QChar(0) + QChar(1) + QChar(3);
    driver.InviaComando(comando);
    driver.Chiudi();
    EXPECT_EQ(driver.GetCePc(), QString());
    qint16 tick = 0;
    EXPECT_FALSE(driver.Apri(tick));
    EXPECT_EQ(tick, 1);
    EXPECT_TRUE(LogContiene({QStringLiteral("Apri without a panel")}));
    EXPECT_EQ(driver.IdxDiretto(), 0);
}

TEST_F(DirettoProva, ApriUnaVoltaSolaEInitTieneLaPorta)
{
    driver.Init(7, 2, 7, 0, 3, 3);
    ASSERT_EQ(driver.IdxDiretto(), 1);
    qint16 tick = 50;
    ASSERT_TRUE(driver.Apri(tick));
    EXPECT_EQ(tick, 1);
    ElementoPorta* e = Diretto().Elementi.Elemento(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tick.Interval(), kTickIntervalloDiretto);
    EXPECT_TRUE(e->Comunicazione.PortOpen());
    EXPECT_EQ(e->Comunicazione.Dispositivo(), pty.PercorsoSlave());
    EXPECT_TRUE(driver.Apri(tick));
    driver.Init(9, 2, 7, 0, 3, 3);
    EXPECT_EQ(driver.IdxDiretto(), 1);
    EXPECT_EQ(e->Comunicazione.CommPort(), 7);
    driver.Chiudi();
    EXPECT_EQ(e->Tick.Interval(), 0);
    EXPECT_FALSE(e->Comunicazione.PortOpen());
    EXPECT_EQ(driver.ProntoPerUscire(), QVariant(true));
}

TEST_F(DirettoProva, PortaIntrovabile)
{
    ScriviFile(QStringLiteral("porte.ini"), "9=/nonexistent/ttyDIRETTO\n");
    driver.Init(9, 2, 7, 0, 3, 3);
    qint16 tick = 0;
    EXPECT_FALSE(driver.Apri(tick));
    EXPECT_EQ(Diretto().Elementi.Elemento(1)->Tick.Interval(), 0);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200700E021000")});
    EXPECT_TRUE(LogContiene({QStringLiteral(" COM 9")}));
}

// Status messages on the line become the interpreter's texts, read through
// the serial layer tick by tick.
TEST_F(DirettoProva, MessaggiDiStatoDallaLinea)
{
    driver.Init(7, 2, 7, 0, 3, 3);
    qint16 tick = 0;
    ASSERT_TRUE(driver.Apri(tick));
    Diretto().Elementi.Elemento(1)->Tick.SetInterval(0); // the test ticks
    ASSERT_TRUE(pty.Scrivi(SimulatoreDiretto::MessaggioStato(2, 0, 0x08) + QByteArray("\x01\x02", 2)
                           + SimulatoreDiretto::MessaggioStato(2, 0, 0x08)));
    QStringList testi;
    QDeadlineTimer scadenza(5000);
    while (Diretto().Porta(1)->StatoIC != 41 && !scadenza.hasExpired()) {
        TickPortaDiretto(1);
        QThread::msleep(1);
    }
    ASSERT_EQ(Diretto().Porta(1)->StatoIC, 41);
    // The message of partition 2 is read: the panel is ready (condition 2).
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200702E002000")});
    EXPECT_EQ(Diretto().Porta(1)->CodaTastiera.size(), 1u);
}

// A line that refuses its settings at every step: it is tried again about
// once a second, not at each 1 ms tick, and the error log gets one line for
// the series (and one with its count when the line works again).
class LineaCheRifiuta : public LineaDiretto {
public:
    explicit LineaCheRifiuta(int& tentativi) : m_tentativi(tentativi) {}
    void Apri() override { Rifiuta(); }
    void Chiudi() override {}
    bool Aperta() const override { return false; }
    void SetImpostazioni(const QString&) override { Rifiuta(); }
    void SetDTR(bool) override {}
    bool DSR() override { return false; }
    bool Break() override { return false; }
    int InAttesa() override { return 0; }
    int LeggiByte() override { return -1; }
    void ScriviByte(quint8) override {}
    void NuovoPasso() override { Rifiuta(); }
    bool rifiuta = true;

private:
    void Rifiuta()
    {
        if (!rifiuta)
            return;
        ++m_tentativi;
        throw Errore(8002, QStringLiteral("settings refused"));
    }
    int& m_tentativi;
};

TEST_F(DirettoProva, UnaLineaCheRifiutaLeImpostazioniNonRiempieIlRegistro)
{
    driver.Init(7, 2, 7, 0, 3, 3);
    int tentativi = 0;
    auto linea = std::make_unique<LineaCheRifiuta>(tentativi);
    LineaCheRifiuta* rifiuta = linea.get();
    SetLineaDiretto(1, std::move(linea));
    for (int tick = 0; tick < 18000; ++tick)
        TickPortaDiretto(1);
    EXPECT_LE(tentativi, 20);
    EXPECT_GE(tentativi, 17);
    int righe = 0;
    for (const QString& riga : RigheLog())
        righe += riga.contains(QLatin1String("error Diretto:Tick"));
    EXPECT_EQ(righe, 1);
    // The line works again: the series ends with its count.
    rifiuta->rifiuta = false;
    for (int tick = 0; tick < 1001; ++tick)
        TickPortaDiretto(1);
    EXPECT_TRUE(LogContiene({QStringLiteral("error Diretto:Tick (%1 times)").arg(tentativi)}));
}

TEST_F(DirettoProva, FinestraDiDiagnostica)
{
    driver.Init(7, 2, 7, 0, 3, 3);
    driver.ShowDebug();
    FRMDEBUGDIR* f = FrmDebugDirCaricata();
    ASSERT_NE(f, nullptr);
    // "Cambia Min Tick" with "3".
    f->Text1->setText(QStringLiteral("3"));
    f->Command1->click();
    EXPECT_EQ(Diretto().MinTick, 3);
    // "?" twice: the counters start again.
    Diretto().Porta(1)->Tentativi = 5;
    f->Command2->click();
    EXPECT_TRUE(DiarioDiretto().Righe().contains(QStringLiteral("tentativi : 5")));
    f->Command2->click();
    const QStringList righe = DiarioDiretto().Righe();
    const auto tentativi = std::find_if(righe.begin(), righe.end(),
                                        [](const QString& r) { return r.startsWith(QStringLiteral("tentativi : ")); });
    ASSERT_NE(tentativi, righe.end());
    EXPECT_EQ(*tentativi, QStringLiteral("tentativi : 0"));
    EXPECT_TRUE(DiarioDiretto().Righe().contains(QStringLiteral("drs on min : 1000")));
    EXPECT_LE(DiarioDiretto().Conta(), kRigheDebugDiretto);
    // Without a user code in the settings the disarm button does nothing.
    f->Disinserisci->click();
    EXPECT_TRUE(Diretto().Porta(1)->ComandoDebug.isEmpty());
    EXPECT_TRUE(DiarioDiretto().Righe().first().startsWith(QStringLiteral("Disinserisci:")));
    ScriviFile(QStringLiteral("impostazioni.ini"), "[Diretto]\nCodiceDisinserimento=4321\n");
    f->NumSettore->setText(QStringLiteral("3"));
    f->Disinserisci->click();
    EXPECT_EQ(Diretto().Porta(1)->ComandoDebug, QStringLiteral("D"));
    EXPECT_EQ(Diretto().SettoreDebug, 3);
    // Close: the lines stop.
    f->CloseDebug->click();
    const int conta = DiarioDiretto().Conta();
    AddVoceDiretto(QStringLiteral("x"));
    EXPECT_EQ(DiarioDiretto().Conta(), conta);
}

// Escape does what Close does: the lines stop and the window goes. The
// window has no close box: a close asked from outside leaves it and its lines.
TEST_F(DirettoProva, EscComeClose)
{
    RegoleFinestreDellaConsole();
    driver.Init(7, 2, 7, 0, 3, 3);
    driver.ShowDebug();
    FRMDEBUGDIR* f = FrmDebugDirCaricata();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Diretto().DebugAttivo);
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Diretto().DebugAttivo);
    ASSERT_TRUE(PremiEsc(f));
    EXPECT_FALSE(Diretto().DebugAttivo);
    EXPECT_FALSE(f->isVisible());
}

} // namespace
} // namespace velkor::prova
