// The whole road of an automatic remote control: a simulated receiver unit on
// a pseudo-terminal reports an event; the link ticks raise it; the main ticks
// dispatch it, and the remote-control tree queues the command for the panel;
// the command timer and the link ticks send it to the unit, and the live event
// table records it. The unit's restore switches the output off again.
#include "tests/console/links/ricevuti_prova.h"

#include "console/devices/alberi_uscite.h"
#include "console/devices/operatori.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/frmricezione.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/shell/tick_principale.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QTest>
#include <QDeadlineTimer>

namespace velkor::prova {
namespace {

struct RigaComando {
    int tipoEvento, zona, stato, jolly;
};

class TelecomandiSuLineaTest : public RicevutiProva {
protected:
    void TearDown() override
    {
        FrmRicezione::Distruggi();
        ResetAlberiUscite();
        ResetStackFinestre();
        ResetTickPrincipale();
        ResetProtocolloOSP();
        ResetOperatori();
        RicevutiProva::TearDown();
    }

    // The rows of the live event table written for remote controls.
    QList<RigaComando> RigheComandi() const
    {
        QList<RigaComando> righe;
        Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
        while (!rs.Eof()) {
            const int tipo = rs.Intero("TipoEvento");
            if (tipo >= 24 && tipo <= 26)
                righe.append({tipo, rs.Intero("NumZona"), rs.Intero("stato"), rs.Intero("Jolly")});
            rs.MoveNext();
        }
        return righe;
    }

    // Link ticks, main ticks and the command timer, with the unit answering,
    // until the unit has read a remote-control frame ending in `coda`.
    bool GiraFinoATrama(qint16 lir, const QByteArray& coda)
    {
        for (QDeadlineTimer fine(30000); !fine.hasExpired();) {
            FrmComm::Istanza().Tick(lir);
            for (const QByteArray& trama : m_sim->Servi(3)) {
                if (trama.endsWith(coda))
                    return true;
            }
            Tick();
            FrmComm::Istanza().AttivaComandi();
            QTest::qWait(1);
        }
        return false;
    }

    Pty m_pty;
    std::unique_ptr<SimulatoreRicevitore> m_sim;
};

TEST_F(TelecomandiSuLineaTest, LAllarmeAccendeIlTelecomandoEIlRipristinoLoSpegne)
{
    // Event 9, which the unit raises with bit B2.7 and restores when the bit
    // clears, triggers activations.
    gCodiciEvento[9].EventoinArchivio = -1;
    gCodiciEvento[9].EventoinAttivazione = -1;
    gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
    ASSERT_TRUE(m_pty.Valido());
    ScriviFile("porte.ini", ("1=" + m_pty.PercorsoSlave() + "\n").toLocal8Bit());
    m_sim = std::make_unique<SimulatoreRicevitore>(m_pty);
    m_sim->ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    m_sim->ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00});

    // Panel 7 at address 1: remote control 3 switched on by event 9 of sector
    // 2, and off again on its restore.
    const qint16 lir = NuovoLink(TipoLink::LIR, 1, 1);
    auto rec = Periferica(7, 1, {1, 2});
    rec->Telecomandi = -1;
    TTelecomando& uscita = rec->ListaTelecomandi[3];
    uscita.abilitato = -1;
    uscita.DisAuto = -1;
    TAutoAttivazione entrata;
    entrata.TipoEvento = 9;
    entrata.CodPeriferica = 7;
    entrata.Settore = 2;
    uscita.NumAuto = static_cast<qint16>(uscita.Auto.Aggiungi(entrata));
    Lega(*rec, lir, 1);
    InitStatoLink();
    OpenMultiCom();
    LoadEnquireListe();
    CreaTreeTelecomandi();
    ASSERT_GT(gTreeTelecomandi.NumNodi(), 0);
    const qint16 key = GetKeyPAD(lir, 1, 2);
    ASSERT_GT(key, 0);

    // B2.7 on sector 2: event 9; the unit then reads command 65, value 88,
    // output 3.
    m_sim->ImpostaStato(1, 2, {0x08, 0x40, 0x00, 0x00});
    ASSERT_TRUE(GiraFinoATrama(lir, QByteArray("\x41\x58\x33\xff", 4)));
    EXPECT_TRUE(EventoAttivo(key, 9));
    QList<RigaComando> righe = RigheComandi();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].tipoEvento, 25);
    EXPECT_EQ(righe[0].zona, 3);
    EXPECT_EQ(righe[0].stato, 4);
    EXPECT_EQ(righe[0].jolly, 100);

    // The bit clears: the restore switches the output off (68).
    m_sim->ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00});
    ASSERT_TRUE(GiraFinoATrama(lir, QByteArray("\x44\x58\x33\xff", 4)));
    EXPECT_FALSE(EventoAttivo(key, 9));
    righe = RigheComandi();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].tipoEvento, 26);
    EXPECT_EQ(righe[1].zona, 3);
    EXPECT_EQ(righe[1].stato, 4);
    EXPECT_EQ(righe[1].jolly, 100);
}

} // namespace
} // namespace velkor::prova
