// The whole road of a receiver status: a simulated unit on a pseudo-terminal,
// the link's ticks, the answer split into records, the status decoding, the
// event state and the live event table.
#include "tests/console/links/ricevuti_prova.h"

#include "console/links/trama_seriale.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace velkor::prova {
namespace {

// A LIR link on a pseudo-terminal with the receiver simulator at its far end.
class LineaRicevitoreProva : public RicevutiProva {
protected:
    void TearDown() override
    {
        ResetProtocolloOSP();
        RicevutiProva::TearDown();
    }

    // The LIR link, opened, whose unit at address 1 (peripheral 7, sectors 1
    // and 2, event 11 archived) the simulator plays: sector 1 quiet (B1.4 set:
    // nothing to raise), sector 2 in `settore2`.
    qint16 ApriLinea(bool esadecimale, const StatoSettore& settore2)
    {
        ImpostaCodiciTrama(esadecimale);
        gCodiciEvento[11].EventoinArchivio = -1;
        EXPECT_TRUE(m_pty.Valido());
        ScriviFile("porte.ini", ("1=" + m_pty.PercorsoSlave() + "\n").toLocal8Bit());
        m_sim = std::make_unique<SimulatoreRicevitore>(m_pty, esadecimale);
        m_sim->ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
        m_sim->ImpostaStato(1, 2, settore2);
        const qint16 lir = NuovoLink(TipoLink::LIR, 1, 1);
        Lega(*Periferica(7, 1, {1, 2}), lir, 1);
        InitStatoLink();
        OpenMultiCom();
        LoadEnquireListe();
        EXPECT_TRUE(gStatoCollegamenti[lir].Attivo);
        return lir;
    }

    Pty m_pty;
    std::unique_ptr<SimulatoreRicevitore> m_sim;
};

class CatenaRicevitoreTest : public LineaRicevitoreProva, public ::testing::WithParamInterface<bool> {};

TEST_P(CatenaRicevitoreTest, UnBitDiStatoSimulatoDaUnEventoEUnaSolaRigaInArchivio)
{
    // Sector 2 of the unit at address 1 reports zone 7 in state 4 with B2.2:
    // event 11 on zone 7.
    const qint16 lir = ApriLinea(GetParam(), {0x08, 0x02, 0x04, 0x07});
    const qint16 key = GetKeyPAD(lir, 1, 2);
    ASSERT_GT(key, 0);
    SimulatoreRicevitore& sim = *m_sim;

    // Ticks with the unit answering, until the event is up, then for a dozen
    // polls more: the unchanged status keeps coming.
    int servite = 0;
    auto gira = [&](const std::function<bool()>& fatto) {
        for (int t = 0; t < 1000; ++t) {
            FrmComm::Istanza().Tick(lir);
            servite += static_cast<int>(sim.Servi(3).size());
            QTest::qWait(1);
            if (fatto())
                return true;
        }
        return false;
    };
    ASSERT_TRUE(gira([&] { return EventoAttivo(key, 11); }));
    servite = 0;
    ASSERT_TRUE(gira([&] { return servite >= 12; }));
    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 7);
    EXPECT_EQ(righe[0].settore, 2);
    EXPECT_EQ(righe[0].tipoEvento, 11);
    EXPECT_EQ(righe[0].zona, 7);
    EXPECT_EQ(righe[0].stato, 1);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Inquadrature, CatenaRicevitoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Esadecimale" : "Binaria"; });

// A spell of noise on the line, then the unit's real alarm.
struct CasoRumore {
    bool esadecimale;
    SimulatoreRicevitore::Rumore rumore;
    int indirizzo; // of the noise's answers
    const char* nome;
};

void PrintTo(const CasoRumore& caso, std::ostream* os)
{
    *os << caso.nome;
}

class RumoreRicevitoreTest : public LineaRicevitoreProva, public ::testing::WithParamInterface<CasoRumore> {
protected:
    // One tick of the link as the line sees it: the unit answers the frame
    // that the previous tick sent (m_servite: the frames it read), every byte
    // written on the line has reached the console's end, then the link ticks.
    void Tick(qint16 link)
    {
        m_servite = m_inviata ? static_cast<int>(m_sim->Servi(2000).size()) : 0;
        ASSERT_TRUE(m_pty.AttendiAlloSlave(static_cast<int>(m_pty.Scritti() - m_consegnati)));
        m_consegnati = m_pty.Scritti();
        FrmComm::Istanza().Tick(link);
        const StatoCollegamento& stato = gStatoCollegamenti[link];
        m_inviata = stato.Stato == 2 && stato.ContaErrori == 0;
    }

    bool Archiviato(int codice) const
    {
        const QList<RigaArchiviata> righe = Righe();
        return std::any_of(righe.begin(), righe.end(), [codice](const RigaArchiviata& r) { return r.tipoEvento == codice; });
    }

    bool m_inviata = false;
    int m_servite = 0;
    qint64 m_consegnati = 0;
};

// 20 s of noise as a 9600-baud line carries it, spread over the link's ticks
// of 100 ms while the unit keeps answering its polls; then the unit reports
// an alarm at its next poll. The reader takes every byte of every tick, so
// the alarm is archived within five ticks of the unit's answer, and the spell
// makes one line in the log.
TEST_P(RumoreRicevitoreTest, DopoUnaRafficaLAllarmeArrivaEntroCinqueTick)
{
    const CasoRumore caso = GetParam();
    const qint16 lir = ApriLinea(caso.esadecimale, {0x08, 0x00, 0x00, 0x00});
    for (int t = 0; t < 30; ++t)
        ASSERT_NO_FATAL_FAILURE(Tick(lir));

    constexpr int kTickRaffica = 20 * 1000 / 100;
    const QList<QByteArray> rumore = SimulatoreRicevitore::Raffica(caso.rumore, caso.indirizzo, 20, caso.esadecimale);
    for (int t = 0; t < kTickRaffica; ++t) {
        const qsizetype da = rumore.size() * t / kTickRaffica;
        const qsizetype a = rumore.size() * (t + 1) / kTickRaffica;
        for (qsizetype i = da; i < a; ++i)
            ASSERT_TRUE(m_pty.Scrivi(rumore[i]));
        ASSERT_NO_FATAL_FAILURE(Tick(lir));
    }
    ASSERT_FALSE(Archiviato(11));

    // Sector 2 reports zone 7 in state 4 with B2.2: event 11 on zone 7.
    // With one unit on the link, a poll comes every dozen ticks or so.
    m_sim->ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    for (int t = 0; t < 30 && m_servite == 0; ++t)
        ASSERT_NO_FATAL_FAILURE(Tick(lir));
    ASSERT_GT(m_servite, 0) << "the unit was not polled";
    int tick = 1;
    while (tick < 5 && !Archiviato(11)) {
        ASSERT_NO_FATAL_FAILURE(Tick(lir));
        ++tick;
    }
    EXPECT_TRUE(Archiviato(11)) << "not archived within five ticks of the unit's answer";

    // Every noise frame came without a poll, or before the answer of its
    // poll: all of them are dropped, and counted in one line.
    for (int t = 0; t < kLettureFineRaffica; ++t)
        ASSERT_NO_FATAL_FAILURE(Tick(lir));
    EXPECT_EQ(RigheLog().size(), 1) << RigheLog().join('\n').toStdString();
    EXPECT_TRUE(LogContiene({QStringLiteral("frames without a poll on link %1: %2 dropped").arg(lir).arg(rumore.size())}))
        << RigheLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rumori, RumoreRicevitoreTest,
    ::testing::Values(CasoRumore{false, SimulatoreRicevitore::Rumore::ChecksumErrato, 1, "ChecksumErratoBinaria"},
                      CasoRumore{true, SimulatoreRicevitore::Rumore::ChecksumErrato, 1, "ChecksumErratoEsadecimale"},
                      CasoRumore{false, SimulatoreRicevitore::Rumore::IndirizzoNonInterrogato, 9, "AltroIndirizzoBinaria"},
                      CasoRumore{true, SimulatoreRicevitore::Rumore::IndirizzoNonInterrogato, 9, "AltroIndirizzoEsadecimale"}),
    [](const ::testing::TestParamInfo<CasoRumore>& info) { return info.param.nome; });

} // namespace
} // namespace velkor::prova
