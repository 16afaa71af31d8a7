// The whole road of an operator's command: the reception window's command
// button, the arm button of a panel whose operator must confirm arming with
// his password, the password confirmation, the command timer, and the frame
// that the receiver simulator reads on the far end of a pseudo-terminal; on a
// server the command is archived as well.
#include "console/events/finestra_ricezione.h"
#include "console/events/windows/fpassword.h"
#include "console/events/windows/frmcomandi.h"
#include "console/events/windows/frmricezione.h"
#include "console/devices/accesso_operatori.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "console/links/trama_seriale.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "tests/console/links/ricevuti_prova.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QDeadlineTimer>
#include <memory>

namespace velkor::prova {
namespace {

class ComandoSuLineaTest : public RicevutiProva {
protected:
    void TearDown() override
    {
        FrmRicezione::Distruggi();
        if (frmComandi* c = frmComandi::Aperta())
            c->ChiudiComandiAttiva();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetProtocolloOSP();
        ResetComandiFinestre();
        ResetStackFinestre();
        ResetOperatori();
        ResetAccessoOperatori();
        gNessunDialogoAperto = -1;
        RicevutiProva::TearDown();
    }

    Pty m_pty;
    std::unique_ptr<SimulatoreRicevitore> m_sim;
};

TEST_F(ComandoSuLineaTest, LInserimentoConfermatoEsceComeTramaSullaLinea)
{
    ImpostaCodiciTrama(false);
    ASSERT_TRUE(m_pty.Valido());
    ScriviFile("porte.ini", ("1=" + m_pty.PercorsoSlave() + "\n").toLocal8Bit());
    m_sim = std::make_unique<SimulatoreRicevitore>(m_pty, false);
    m_sim->ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    const qint16 lir = NuovoLink(TipoLink::LIR, 1, 1);
    Lega(*Periferica(7, 0, {}, QStringLiteral("0123")), lir, 1);
    InitStatoLink();
    OpenMultiCom();
    LoadEnquireListe();
    ASSERT_TRUE(gStatoCollegamenti[lir].Attivo);
    const qint16 key = GetKeyPAD(lir, 1, 0);
    ASSERT_GT(key, 0);
    gPostazione.tipoWKS = RuoloWKS::Server;
    gPostazione.ServId = 1;
    gPostazione.NumTerminale = 2;

    // The operator must confirm arming (category 1) with his password.
    gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
    gOperatoreCorrente.Livello.fill(1);
    gOperatoreCorrente.SoloConPassword[1] = -1;
    gOperatoreCorrente.Password = QStringLiteral("Chiave");

    MostraRicezione();
    FrmRicezione* ricezione = FrmRicezione::Istanza();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ricezione, prova::kAttesaAssestamento));
    gKeyRicezione = key;
    ricezione->ComandiButton->click();
    frmComandi* comandi = frmComandi::Aperta();
    ASSERT_NE(comandi, nullptr);
    EXPECT_FALSE(ricezione->isEnabled());
    QTest::mouseClick(comandi->ComandoButton[0], Qt::LeftButton);
    FPassword* password = FPassword::Aperta();
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(gComandoInAttesa, 0);
    EXPECT_EQ(gStatoCollegamenti[lir].comandiAttesa.Conta, 0);
    password->Password->setText(QStringLiteral("chiave"));
    QTest::keyClick(password->Password, Qt::Key_Return);
    EXPECT_EQ(FPassword::Aperta(), nullptr);
    EXPECT_TRUE(ricezione->isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    ASSERT_EQ(gStatoCollegamenti[lir].comandiAttesa.Conta, 1);

    // The command timer hands it to the link; the link's ticks write it on the line.
    QList<QByteArray> lette;
    bool arrivata = false;
    for (QDeadlineTimer fine(30000); !fine.hasExpired() && !arrivata;) {
        FrmComm::Istanza().AttivaComandi();
        FrmComm::Istanza().Tick(lir);
        for (const QByteArray& trama : m_sim->Servi(3)) {
            lette << trama;
            // S A 0 C1..C4 c E: unit 1, access code 0123, command 1.
            if (trama == QByteArray::fromHex("fe010000010203" "01ff"))
                arrivata = true;
        }
        QTest::qWait(1);
    }
    EXPECT_TRUE(arrivata) << QByteArray(lette.isEmpty() ? QByteArray() : lette.last().toHex(' ')).toStdString();
    EXPECT_EQ(gKeys[key].Ritenta1, 5);

    // On a server the command has its row in the live event table.
    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 7);
    EXPECT_EQ(righe[0].stato, 2);
}

} // namespace
} // namespace velkor::prova
