/*
 * Runs a unit command through two queues: NuovoComandoInCoda puts it among the link's waiting
 * commands, and AttivaComandi turns it into the receiver's frame in CodaComandi, where the tests
 * read it. The fixture binds one sectorless unit at address 5 and builds the link's state and
 * device list before it asks for the unit's key.
 */
#include "tests/console/links/collegamenti_prova.h"

#include "console/events/coda_comandi.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/protocols/osp/stato_osp.h"

namespace velkor::prova {
namespace {

// A command queued for a unit of a receiver link leaves through the command
// timer's pass as the receiver's frame, by the senders the console wires at
// start-up.
class ComandiOspTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ResetProtocolloOSP();
        ResetSpeditori();
        m_lir = NuovoLink(TipoLink::LIR, 8);
        Lega(*Periferica(21, 0, {}, "0123"), m_lir, 5);
        InitStatoLink();
        LoadEnquireLista(m_lir);
        gStatoCollegamenti[m_lir].Attivo = true;
        m_key = GetKeyPAD(m_lir, 5, 0);
    }

    void TearDown() override
    {
        ResetProtocolloOSP();
        CollegamentiProva::TearDown();
    }

    QStringList Frame()
    {
        QStringList voci;
        BufferCircolare& ring = gStatoCollegamenti[m_lir].CodaComandi;
        // Reading empties the ring, so a call shows just the frames of the passes made since the
        // previous call.
        while (ring.Conta > 0)
            voci << Esa(PrelevaBuffer(ring));
        return voci;
    }

    qint16 m_lir = 0;
    qint16 m_key = 0;
};

TEST_F(ComandiOspTest, UnComandoPerPassataEsceComeTramaDelRicevitore)
{
    ASSERT_GT(m_key, 0);
    NuovoComandoInCoda(m_key, 1, 0, false, QString(), 0);
    NuovoComandoInCoda(m_key, 2, 0, true, QStringLiteral("0042"), 101);
    EXPECT_EQ(gStatoCollegamenti[m_lir].comandiAttesa.Conta, 2);

    FrmComm::Istanza().AttivaComandi();
    EXPECT_EQ(Frame(), QStringList{QStringLiteral("fe 05 00 00 01 02 03 01 ff")});
    EXPECT_EQ(gStatoCollegamenti[m_lir].comandiAttesa.Conta, 1);

    FrmComm::Istanza().AttivaComandi();
    EXPECT_EQ(Frame(), QStringList{QStringLiteral("fe 05 00 00 01 02 03 02 ff")});
    EXPECT_EQ(gStatoCollegamenti[m_lir].comandiAttesa.Conta, 0);
}

TEST_F(ComandiOspTest, LaRichiestaDiTelecomandoEsceComeTramaDiTesto)
{
    // The arguments follow the code in the frame: 66 goes out as 42, 5 as 05 and 2 as the digit
    // 32. The 3, the text and the 101 do not appear in it.
    NuovoTelecomandoInCoda(m_key, 66, 5, 2, 3, QStringLiteral("0042"), 101);
    FrmComm::Istanza().AttivaComandi();
    // S A 0 C1..C4 c a b+48 E
    EXPECT_EQ(Frame(), QStringList{QStringLiteral("fe 05 00 00 01 02 03 42 05 32 ff")});
}

} // namespace
} // namespace velkor::prova
