/*
 * Checks how the link timers drive the console: which step a tick runs for each link type, how
 * many waiting commands one pass sends, how texts held by a driver reach the received ring, and
 * which interval each timer gets. SetUp swaps the functions in the table that PassiLink returns
 * for recorders, so a tick leaves its trace in m_chiamate and a command pass in m_inviati. The
 * recorded dispatch takes nothing off the received ring, so a test that needs room there empties
 * the ring itself. Links are numbered from 1 in order of creation, and the expected strings rest
 * on that.
 */
#include "common/registro_errori.h"
#include "tests/console/links/collegamenti_prova.h"
#include "console/base/stato_console.h"

#include <QTest>
#include <iterator>

namespace velkor::prova {
namespace {

class TickTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        // The recorders stay in this table when a test resets the links and their states: the step
        // test does so for each case and still finds its notes. They capture the fixture, so they
        // must not be called after it is gone.
        PassiCollegamenti& a = PassiLink();
        a.TickOSP = [this](qint16 i) { Nota("TickOSP", i); };
        a.TickSchede = [this](qint16 i) { Nota("TickSchede", i); };
        a.TickPAD = [this](qint16 i) { Nota("TickPAD", i); };
        a.LeggiMsgRete = [this](qint16 i) { Nota("LeggiMsgRete", i); };
        a.ElaboraRicevuti = [this](qint16 i) { Nota("ElaboraRicevuti", i); };
        // This step takes no link number, so its note carries a fixed 0 whichever link ticked.
        a.SimulaEvento = [this] { Nota("SimulaEvento", 0); };
        // The sender takes one command a call, as the real one does.
        a.PescaComando = [this](qint16 i) { m_inviati << QStringLiteral("%1:%2").arg(i).arg(PrelevaBuffer(gStatoCollegamenti[i].comandiAttesa)); };
    }

    void Nota(const char* nome, qint16 i) { m_chiamate << QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

    // A link with `dispositivi` devices and its runtime record.
    qint16 Link(const QString& tipo, int dispositivi = 1)
    {
        const qint16 i = NuovoLink(tipo);
        // Growing the table must keep the records of the earlier links: one test queues commands
        // on a link before it creates the next. The reference below is taken only after the
        // resize.
        gStatoCollegamenti.Ridimensiona(i);
        StatoCollegamento& stato = gStatoCollegamenti[i];
        InitBuffer(stato.ricevuti, kCapacitaRicevuti);
        InitBuffer(stato.comandiAttesa, kCapacitaComandiAttesa);
        // The count and the array are sized together. With 0 devices the link exists and has its
        // rings, but a tick runs no step for it.
        stato.NumDispositivi = static_cast<qint16>(dispositivi);
        stato.Dispositivi.Ridimensiona(dispositivi);
        return i;
    }

    QStringList m_chiamate;
    QStringList m_inviati;
};

// Both links start with five commands. One pass takes only L1 from the LIR link, which leaves 4,
// and drains the TCP link in order before it ends.
TEST_F(TickTest, UnPassaggioDelTimerDeiComandiUnoDaLIRTuttiDaTCP)
{
    const qint16 lir = Link(TipoLink::LIR);
    const qint16 tcp = Link(TipoLink::TCP);
    for (int n = 1; n <= 5; ++n) {
        AccodaBuffer(gStatoCollegamenti[lir].comandiAttesa, QStringLiteral("L%1").arg(n));
        AccodaBuffer(gStatoCollegamenti[tcp].comandiAttesa, QStringLiteral("T%1").arg(n));
    }
    FrmComm::Istanza().AttivaComandi();
    EXPECT_EQ(m_inviati, (QStringList{"1:L1", "2:T1", "2:T2", "2:T3", "2:T4", "2:T5"}));
    EXPECT_EQ(gStatoCollegamenti[lir].comandiAttesa.Conta, 4);
    EXPECT_EQ(gStatoCollegamenti[tcp].comandiAttesa.Conta, 0);
}

TEST_F(TickTest, ComandiPerTipoDiLinkEUnMittenteCheNonTogliePassaOltre)
{
    const QStringList tutti = {"DIR", "TVL", "OBX", "BRK", "TTV", "TBK", "TOB", "TBS", "TER", "MON", "PAD", "SCH", "REL", "TLC", "CMD"};
    for (const QString& tipo : tutti) {
        const qint16 i = Link(tipo);
        AccodaBuffer(gStatoCollegamenti[i].comandiAttesa, "a");
        AccodaBuffer(gStatoCollegamenti[i].comandiAttesa, "b");
    }
    // A sender that leaves the command where it is cannot hold the pass.
    int chiamate = 0;
    // The replacement only counts and takes nothing, so both commands stay on every link. A pass
    // that ran until the ring was empty would never return here; it has to be bounded by the
    // number waiting when it reaches the link.
    PassiLink().PescaComando = [&chiamate](qint16) { ++chiamate; };
    FrmComm::Istanza().AttivaComandi();
    // That makes 19 calls for 30 waiting commands. The nine types are TVL, OBX, BRK, TTV, TBK,
    // TOB, TBS, TER and MON; the other five, PAD, SCH, REL, TLC and CMD, get no call in this pass.
    EXPECT_EQ(chiamate, 1 + 9 * 2); // DIR one, the driver and network links two each
}

TEST_F(TickTest, IlTickFaIlPassoDelTipoDiLink)
{
    struct Caso { const char* tipo; QString atteso; };
    // An empty expectation means that the tick runs no step at all, as for REL. The lower-case
    // entry shows that the type is matched without regard to case.
    const Caso casi[] = {
        {"LIR", "TickOSP(1)"}, {"SCH", "TickSchede(1)"}, {"TCP", "LeggiMsgRete(1)"}, {"TER", "LeggiMsgRete(1)"},
        {"MON", "LeggiMsgRete(1)"}, {"TTV", "LeggiMsgRete(1)"}, {"TOB", "LeggiMsgRete(1)"}, {"TBK", "LeggiMsgRete(1)"},
        {"TBS", "LeggiMsgRete(1)"}, {"PAD", "TickPAD(1)"}, {"REL", ""}, {"lir", "TickOSP(1)"},
    };
    for (const Caso& c : casi) {
        // Both tables are emptied so that each case creates link 1 again, the number written in
        // the expected strings.
        ResetCollegamenti();
        ResetStatoCollegamenti();
        m_chiamate.clear();
        Link(QString::fromLatin1(c.tipo));
        FrmComm::Istanza().Tick(1);
        EXPECT_EQ(m_chiamate.join(','), c.atteso) << c.tipo;
    }
}

TEST_F(TickTest, SenzaDispositiviNienteInSimulazioneSimulaEInUscitaLiberaIlLink)
{
    const qint16 senza = Link(TipoLink::LIR, 0);
    const qint16 con = Link(TipoLink::LIR);
    FrmComm& frm = FrmComm::Istanza();
    // Neither a link without devices nor number 0, which is no link, may reach a step.
    frm.Tick(senza);
    frm.Tick(0);
    EXPECT_TRUE(m_chiamate.isEmpty());

    // Flags of this kind are set with -1 and cleared with 0. While simulation is on, the tick
    // calls SimulaEvento in place of the step of the link's type, hence no TickOSP among the
    // notes.
    gSimulazioneAttiva = -1;
    frm.Tick(con);
    frm.Tick(con);
    EXPECT_EQ(m_chiamate, (QStringList{"SimulaEvento(0)", "SimulaEvento(0)"}));
    gSimulazioneAttiva = 0;

    gStatoCollegamenti[senza].Attivo = true;
    gStatoCollegamenti[con].Attivo = true;
    // On exit the tick clears Attivo even for the link without devices, so that check comes before
    // the one on the device count. Only link 2 goes on to its step.
    gUscitaRichiesta = -1;
    m_chiamate.clear();
    frm.Tick(con);
    frm.Tick(senza);
    EXPECT_FALSE(gStatoCollegamenti[con].Attivo);
    EXPECT_FALSE(gStatoCollegamenti[senza].Attivo);
    EXPECT_EQ(m_chiamate, QStringList{"TickOSP(2)"}); // the step still runs
}

TEST_F(TickTest, UnErroreNelPassoVieneRegistratoDalTick)
{
    // The exception must not leave Tick, which would carry it into the timer's caller; it becomes
    // a log line naming FrmComm:Tick and the error number.
    const qint16 lir = Link(TipoLink::LIR);
    PassiLink().TickOSP = [](qint16) { throw Errore(NumErrore::IndiceFuoriIntervallo, "x"); };
    FrmComm::Istanza().Tick(lir);
    EXPECT_TRUE(LogContiene({"\t0\t0\t9\terror FrmComm:Tick"}));
    FrmComm::Istanza().Tick(7); // no such link
    RegistroErrori::Istanza().Scarica();
    // Two lines in all for the two ticks: the missing link 7 is logged as an error too, and does
    // not stop the caller.
    EXPECT_EQ(RigheLog().size(), 2);
}

TEST_F(TickTest, IlGestoreDelDriverPortaITestiNeiRicevutiEUnaSolaElaborazione)
{
    RegistraDriverFinti();
    CreaDriverTavelo();
    const qint16 tvl = Link(TipoLink::TVL);
    Driver().testi = {"t1", "t2", "t3"};
    FrmComm::Istanza().Tick(tvl);
    // A copy of the ring, so taking the texts out to check their order leaves the link's own ring
    // with its three records.
    BufferCircolare ricevuti = gStatoCollegamenti[tvl].ricevuti;
    ASSERT_EQ(ricevuti.Conta, 3);
    EXPECT_EQ(PrelevaBuffer(ricevuti), "t1");
    EXPECT_EQ(PrelevaBuffer(ricevuti), "t2");
    EXPECT_EQ(PrelevaBuffer(ricevuti), "t3");
    // Three texts arrived in one tick, yet the dispatch is asked for once, after they are all on
    // the ring.
    EXPECT_EQ(m_chiamate, QStringList{"ElaboraRicevuti(1)"});

    m_chiamate.clear();
    // With the ring emptied and no text left in the driver, the next tick has nothing to hand over
    // and asks for no dispatch.
    InitBuffer(gStatoCollegamenti[tvl].ricevuti, kCapacitaRicevuti);
    FrmComm::Istanza().Tick(tvl);
    EXPECT_TRUE(m_chiamate.isEmpty());

    // Without the component's global object the tick does nothing.
    const qint16 brk = Link(TipoLink::BRK);
    Driver().testi = {"b1"};
    FrmComm::Istanza().Tick(brk);
    EXPECT_EQ(gStatoCollegamenti[brk].ricevuti.Conta, 0);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(TickTest, ConIRicevutiPieniITestiAspettanoNelDriver)
{
    RegistraDriverFinti();
    CreaDriverDiretto();
    const qint16 dir = Link(TipoLink::DIR);
    for (int n = 1; n <= 250; ++n)
        Driver().testi.push_back(QStringLiteral("d%1").arg(n));
    FrmComm::Istanza().Tick(dir);
    // A reference this time: every take or add below changes the link's real ring.
    BufferCircolare& ricevuti = gStatoCollegamenti[dir].ricevuti;
    EXPECT_EQ(ricevuti.Conta, kCapacitaRicevuti);
    // The ring holds 200 of the 250 texts, so d201 to d250 stay in the driver. Texts are fetched
    // only while there is room, which is why none is lost or overwritten.
    EXPECT_EQ(Driver().testi.size(), 50u);
    EXPECT_EQ(PrelevaBuffer(ricevuti), "d1"); // the oldest text is kept
    EXPECT_EQ(m_chiamate, QStringList{"ElaboraRicevuti(1)"});
    EXPECT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(LogContiene({"received ring of link 1 full"}));

    // Still full on the next tick: the dispatch runs again, no new log line.
    AccodaBuffer(ricevuti, "d0");
    // Taking d1 had freed one place and d0 fills it again, so this tick finds the ring full once
    // more. The line about the full ring is written once for the whole spell, not at each tick.
    FrmComm::Istanza().Tick(dir);
    EXPECT_EQ(RigheLog().size(), 1);
    // Once the dispatch took the records the rest comes.
    InitBuffer(ricevuti, kCapacitaRicevuti);
    FrmComm::Istanza().Tick(dir);
    EXPECT_EQ(ricevuti.Conta, 50);
    EXPECT_TRUE(Driver().testi.empty());
    // The first text after the wait is d201, so the order holds across the full spell.
    EXPECT_EQ(PrelevaBuffer(ricevuti), "d201");
}

TEST_F(TickTest, IntervalliDeiTimerDeiLink)
{
    gParametri[1] = 250;
    struct Caso { const char* tipo; int dispositivi; int intervallo; };
    // Parameter 1 gives the interval for LIR and for a type not known, here XYZ; SCH has 50 and
    // the other listed types 100, whatever the parameter says. A LIR link without devices gets no
    // running timer, counted as 0.
    const Caso casi[] = {
        {"LIR", 1, 250}, {"SCH", 1, 50}, {"PAD", 1, 100}, {"TVL", 1, 100}, {"OBX", 1, 100}, {"BRK", 1, 100},
        {"TCP", 1, 100}, {"TTV", 1, 100}, {"TOB", 1, 100}, {"TBK", 1, 100}, {"TBS", 1, 100}, {"TER", 1, 100},
        {"MON", 1, 100}, {"DIR", 1, 100}, {"LIR", 0, 0}, {"XYZ", 1, 250},
    };
    for (const Caso& c : casi)
        Link(QString::fromLatin1(c.tipo), c.dispositivi);
    const qint16 rel = Link(TipoLink::REL);
    // The timer of the REL link is loaded with its own interval before the general setting, which
    // has to leave it at 77.
    FrmComm::Istanza().CaricaTick(rel).SetInterval(77);
    ImpostaIntervalliTick();
    for (int i = 1; i <= static_cast<int>(std::size(casi)); ++i) {
        Timer* timer = FrmComm::Istanza().TimerTick(static_cast<qint16>(i));
        const int intervallo = timer ? timer->Interval() : 0;
        EXPECT_EQ(intervallo, casi[i - 1].intervallo) << casi[i - 1].tipo << " " << casi[i - 1].dispositivi;
    }
    EXPECT_EQ(FrmComm::Istanza().TimerTick(rel)->Interval(), 77);

    // A zero parameter switches the timer off instead of making it fire without pause. The calls
    // with 0 and 99 name no link and only have to return.
    gParametri[1] = 0;
    ImpostaIntervalloTick(1);
    EXPECT_FALSE(FrmComm::Istanza().TimerTick(1)->Attivo());
    ImpostaIntervalloTick(0);
    ImpostaIntervalloTick(99);

    ImpostaIntervalloComandi(1100);
    EXPECT_EQ(FrmComm::Istanza().TimerComandi().Interval(), 1100);
    ImpostaIntervalloComandi(0);
    EXPECT_FALSE(FrmComm::Istanza().TimerComandi().Attivo());
}

// At the start each link ticks at the first pass of the event loop, then at
// its interval; a link whose interval is set later (a panel bound while the
// console runs) waits its first period as before.
TEST_F(TickTest, AllAvvioIlPrimoTickDeiLinkNonAttendeIlPeriodo)
{
    // A period of one minute cannot elapse during the short waits, so a tick seen within 30 ms can
    // only be the early first one.
    gParametri[1] = 60000;
    const qint16 lir = Link(TipoLink::LIR);
    const qint16 vuoto = Link(TipoLink::LIR, 0);
    const qint16 rel = Link(TipoLink::REL);
    ImpostaIntervalliTick();
    // The early tick does not show in Interval, which already reads the full period.
    EXPECT_EQ(FrmComm::Istanza().TimerTick(lir)->Interval(), 60000);
    EXPECT_EQ(FrmComm::Istanza().TimerTick(vuoto), nullptr);
    EXPECT_EQ(FrmComm::Istanza().TimerTick(rel), nullptr);
    QTest::qWait(30);
    EXPECT_EQ(m_chiamate, (QStringList{"TickOSP(1)"}));
    // Then the period: no second tick within it.
    QTest::qWait(30);
    EXPECT_EQ(m_chiamate.size(), 1);
    EXPECT_TRUE(FrmComm::Istanza().TimerTick(lir)->Attivo());

    m_chiamate.clear();
    // Setting a single link's interval starts a full period, unlike the setting of all links at
    // the start, so nothing is noted within the wait.
    ImpostaIntervalloTick(lir);
    QTest::qWait(30);
    EXPECT_TRUE(m_chiamate.isEmpty());
    EXPECT_EQ(FrmComm::Istanza().TimerTick(lir)->Interval(), 60000);
    FrmComm::Istanza().TimerTick(lir)->SetInterval(0);
}

} // namespace
} // namespace velkor::prova
