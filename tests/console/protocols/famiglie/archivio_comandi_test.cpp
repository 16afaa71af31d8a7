#include "console/events/db_eventi.h"
#include "console/protocols/famiglie/comandi_famiglie.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor {
namespace {

// What the senders leave in the live event table of a server.
class ArchivioComandiTest : public prova::ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        Ruolo(1);
        InitDBEventi();
        Chiave(1, 1, 23, 0, 5, TipoLink::TVL);
        Chiave(2, 1, 24, 1, 2, TipoLink::LIR);
        InitStatoLink();
    }

    QList<prova::RigaEventoLetta> Righe() const { return prova::RigheEventi(m_dir.path()); }
};

TEST_F(ArchivioComandiTest, UnaRigaPerInvioConCodiceMaiPerLaLetturaNePerLIngressoZona)
{
    InviaComandoTavelo(1, 13, 0, true, QStringLiteral("0042"), 101);
    InviaComandoTavelo(1, 18, 11105, true, QStringLiteral("0042"), 101); // reading the values: never
    InviaComandoTavelo(1, 13, 0, false, QString(), 0);                  // without code: none
    InviaComandoZona(2, 1, 0, true, QStringLiteral("0042"), 101);
    InviaComandoZona(2, 6, 0, true, QStringLiteral("0042"), 101);       // zone entry: never by the sender
    const auto righe = Righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].tipoEvento, 39);
    EXPECT_EQ(righe[0].operatore, "0042");
    EXPECT_EQ(righe[0].jolly.toInt(), 101);
    EXPECT_EQ(righe[1].tipoEvento, 20);
}

} // namespace
} // namespace velkor
