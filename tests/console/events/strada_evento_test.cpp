// The whole road of an alarm inside the console: a simulated receiver unit on
// a pseudo-terminal reports a zone alarm; the link ticks raise and archive it;
// the following main ticks show it in the reception window, print its line on
// a file-backed printer and open the acknowledgement window for the sensor
// that asks for one; the operator's acknowledgement writes its row.
#include "tests/console/links/ricevuti_prova.h"

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/code_testi_console.h"
#include "console/shell/conferma.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/shell/tick_principale.h"
#include "console/events/filtri.h"
#include "console/events/riconoscimento.h"
#include "console/events/riga_stampa.h"
#include "console/events/scheda_sito.h"
#include "console/events/stack_finestre.h"
#include "console/events/stampa_eventi.h"
#include "console/events/windows/frmack.h"
#include "console/events/windows/frmricezione.h"
#include "tests/support/stampante_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"
#include "console/base/stato_console.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

class StradaEventoTest : public RicevutiProva {
protected:
    void TearDown() override
    {
        if (FrmAck* f = FrmAck::Aperta())
            delete f;
        FrmRicezione::Distruggi();
        m_stampa.reset();
        ResetRiconoscimento();
        ResetScheda();
        ResetStampaEventi();
        ResetStackFinestre();
        ResetTickPrincipale();
        ResetProtocolloOSP();
        gFiltri = Filtri();
        gFiltriSospesi = 0;
        gNessunDialogoAperto = 0;
        RicevutiProva::TearDown();
    }

    void Stampante() { m_stampa = std::make_unique<StampanteProva>(m_dir.path()); }
    QString Stampato() const { return m_stampa ? m_stampa->Testo() : QString(); }

    std::unique_ptr<StampanteProva> m_stampa;
};

TEST_F(StradaEventoTest, DalRicevitoreAlRiconoscimentoDellOperatore)
{
    // Event 11 (a zone alarm of the panels on this link) is archived, shown,
    // printed and, as a member of group 111, acknowledged when its sensor asks.
    CodiceEvento& e = gCodiciEvento[11];
    e.EventoinArchivio = e.EventoinRicezione = e.EventoinFiltro = -1;
    e.EventodiGruppo = 111;
    gFiltri.AttivaEv[11] = 1; // raise the reception window
    gFiltri.StampaEv[11] = -1;
    gFiltriSospesi = 0;
    gNessunDialogoAperto = -1;
    Stampante();

    Pty pty;
    ASSERT_TRUE(pty.Valido());
    SimulatoreRicevitore sim(pty);
    const qint16 lir = UnitaSulRicevitore(pty, sim, [](TPeriferica& rec) { rec.Sensori[7].RichiestoAck = -1; });
    const qint16 key = GetKeyPAD(lir, 1, 2);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(AttendiEvento(lir, sim, key, 11));
    ASSERT_EQ(Righe().size(), 1);

    // The main ticks: the record reaches the reception window, then, with the
    // queue empty, the print queue and the acknowledgement window take turns.
    for (int t = 0; t < 40 && (FrmAck::Aperta() == nullptr || gCodaStampa.Conta() > 0); ++t)
        Tick();
    FrmRicezione* ricezione = FrmRicezione::Esistente();
    ASSERT_NE(ricezione, nullptr);
    EXPECT_TRUE(ricezione->isVisible());
    ASSERT_EQ(ricezione->ListaEventi->count(), 1);
    EXPECT_TRUE(ricezione->ListaEventi->item(0)->text().contains("Porta caveau"))
        << ricezione->ListaEventi->item(0)->text().toStdString();
    ASSERT_GE(gProfonditaStack, 1);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraRicezione);

    QString riga1, riga2;
    IndirizzoZona a;
    CreaChiaveZona(a, 1, 11, 7);
    ASSERT_EQ(Ricezione().Conta(), 1);
    const QString record = ComponiRecordEvento(kRecordNuovo, 11, key, a.Chiave, 0, QTime::fromString(
                                                   Ricezione().Voce(0).DataOra.left(8), "hh:mm:ss"),
                                               QDate::fromString(Ricezione().Voce(0).DataOra.mid(8), "ddMMyyyy"));
    GetPrintEvento(record, riga1, riga2);
    EXPECT_TRUE(Stampato().contains(riga1.trimmed())) << Stampato().toStdString();

    FrmAck* ack = FrmAck::Aperta();
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(LeggiRecordEvento(ack->RecordMostrato()).CodEvento, 11);
    QTest::mouseClick(ack->AckCommand, Qt::LeftButton);
    QTest::qWaitFor([] { return FrmAck::Aperta() == nullptr; }, 30000);

    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].tipoEvento, 38);
    EXPECT_EQ(righe[1].codPeriferica, 7);
    EXPECT_EQ(righe[1].settore, 2);
    EXPECT_EQ(righe[1].zona, 7);
}

} // namespace
} // namespace velkor::prova
