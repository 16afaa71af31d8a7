// The whole road of a receiver status: a simulated unit on a pseudo-terminal,
// the link's ticks, the answer split into records, the status decoding, the
// event state and the live event table.
#include "tests/console/links/ricevuti_prova.h"

#include "console/protocols/osp/protocollo_osp.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QTest>
#include <functional>

namespace velkor::prova {
namespace {

class CatenaRicevitoreTest : public RicevutiProva, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        ResetProtocolloOSP();
        RicevutiProva::TearDown();
    }
};

TEST_P(CatenaRicevitoreTest, UnBitDiStatoSimulatoDaUnEventoEUnaSolaRigaInArchivio)
{
    const bool esadecimale = GetParam();
    ImpostaCodiciTrama(esadecimale);
    gCodiciEvento[11].EventoinArchivio = -1;
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
    SimulatoreRicevitore sim(pty, esadecimale);
    // Sector 2 of the unit at address 1 reports zone 7 in state 4 with B2.2:
    // event 11 on zone 7. B1.4 set on both sectors: nothing else to raise.
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});

    const qint16 lir = NuovoLink(TipoLink::LIR, 1, 1);
    Lega(*Periferica(7, 1, {1, 2}), lir, 1);
    InitStatoLink();
    OpenMultiCom();
    LoadEnquireListe();
    const qint16 key = GetKeyPAD(lir, 1, 2);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(gStatoCollegamenti[lir].Attivo);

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

} // namespace
} // namespace velkor::prova
