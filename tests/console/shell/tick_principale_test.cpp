/*
 * Runs the main tick by hand and checks what it asks of the recording fakes, and in which order.
 * Tests set global flags, queues and event counts, call Ticks, then compare the recorded calls
 * with the tick counters. Event records come first, the side queues get their turn when no event
 * is waiting, and archive jobs start from request flags. Thresholds are tested on both sides, so
 * the exact number of ticks in a test matters.
 */
#include "common/registro_errori.h"
#include "tests/console/shell/shell_prova.h"

#include "common/errore.h"
#include "console/base/stato_console.h"
#include "console/network/inoltro_terminali.h"

namespace velkor::prova {
namespace {

class TickPrincipaleTest : public ShellProva {};

TEST_F(TickPrincipaleTest, CicloDiTrecentoConBeepOgniDieciEPannelloOgniVenti)
{
    gBeepContinuo = -1;
    Ticks(300);
    // The counter runs from 1 to 300 and then restarts at 1. In one cycle 300 / 10 gives 30 beeps
    // and 300 / 20 gives 15 panel updates.
    EXPECT_EQ(Contatori().ciclo, 300);
    EXPECT_EQ(Conta("Beep"), 30);
    EXPECT_EQ(Conta("AggiornaPanelOra"), 15);
    Tick();
    EXPECT_EQ(Contatori().ciclo, 1);

    // Without the continuous beep nothing sounds.
    gBeepContinuo = 0;
    m_chiamate.clear();
    Ticks(20);
    EXPECT_EQ(Conta("Beep"), 0);
}

TEST_F(TickPrincipaleTest, ControlloArchivioRichiestoAlTick60001EdEseguitoSubito)
{
    Ticks(60000);
    EXPECT_EQ(Conta("ControllaArchiviazione"), 0);
    // The request is raised and served within this same tick, so the flag already reads 0
    // afterwards.
    Tick();
    EXPECT_EQ(Conta("ControllaArchiviazione"), 1);
    EXPECT_EQ(gArchiviazioneRichiesta, 0);
    EXPECT_EQ(Contatori().tickArchivio, 0);
}

TEST_F(TickPrincipaleTest, UnLavoroDiArchivioPerTickNellOrdine)
{
    gArchiviazioneRichiesta = -1;
    gCreaStoricoRichiesto = -1;
    gTravasaRichiesto = -1;
    // One tick more than there are jobs, to show that a served request is not repeated.
    Ticks(4);
    EXPECT_EQ(m_chiamate, (QStringList{"ControllaArchiviazione", "CreaStoricoOra", "TravasaOra"}));
    EXPECT_EQ(gArchiviazioneRichiesta | gCreaStoricoRichiesto | gTravasaRichiesto, 0);
}

TEST_F(TickPrincipaleTest, UnLavoroDiArchivioCheFallisceNonSiRipete)
{
    // The call is recorded before the throw, so a retry on the second or third tick would raise
    // the count above 1.
    Servizi().CreaStoricoOra = [this] {
        Chiamata("CreaStoricoOra");
        throw Errore(NumErrore::ErroreDatabase, QStringLiteral("storico"));
    };
    gCreaStoricoRichiesto = -1;
    Ticks(3);
    EXPECT_EQ(Conta("CreaStoricoOra"), 1);
    EXPECT_TRUE(LogContiene({"3146", "frmbase:Tick"}));
}

TEST_F(TickPrincipaleTest, UnRecordDiEventoPerTickEIntantoLeCodeLateraliAspettano)
{
    m_eventi = 3;
    Accoda(gCodaTerminali, 1);
    Accoda(gCodaStampa, 60);
    // The 60 lines are already enough to print at once, yet three ticks go to the events. The
    // fourth serves the terminals, which come before the print.
    Ticks(3);
    EXPECT_EQ(m_chiamate, (QStringList{"PescaEvento", "PescaEvento", "PescaEvento"}));
    EXPECT_EQ(Contatori().tickInattivi, 0);
    Tick();
    EXPECT_EQ(m_chiamate.last(), "InviaEventiAiTerminali");
}

TEST_F(TickPrincipaleTest, VentiRecordPerITerminaliEsconoInTreTickOttoOttoEQuattro)
{
    // Puts the real sender in place of the recorder, because the size of its batches is under
    // test: 20 - 8 = 12, 12 - 8 = 4, then the last 4.
    Servizi().InviaEventiAiTerminali = [] { InviaEventiAiTerminali(); };
    Accoda(gCodaTerminali, 20);
    QList<int> rimasti;
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        rimasti << gCodaTerminali.Conta();
    }
    EXPECT_EQ(rimasti, (QList<int>{12, 4, 0}));
}

TEST_F(TickPrincipaleTest, CinquantunoRigheSiStampanoSubitoCinquantaAspettanoUndiciTickSenzaEventi)
{
    // 51 lines print on the first tick with an empty event queue, even right
    // after an event record.
    m_eventi = 1;
    Tick();
    Accoda(gCodaStampa, 51);
    Tick();
    EXPECT_EQ(Conta("StampaEventiInCoda"), 1);

    // 50 lines wait until more than 10 ticks passed without an event record.
    m_eventi = 1;
    Tick();
    Accoda(gCodaStampa, 50);
    // The event tick left the idle count at 0. After 9 ticks it is 9, the next makes it 10, which
    // is not yet more than 10, and the eleventh prints.
    Ticks(9);
    EXPECT_EQ(Contatori().tickInattivi, 9);
    Tick();
    EXPECT_EQ(Conta("StampaEventiInCoda"), 1);
    Tick();
    EXPECT_EQ(Conta("StampaEventiInCoda"), 2);
}

TEST_F(TickPrincipaleTest, SoloLaPrimaCodaLateraleCheHaQualcosaPerTick)
{
    // These idle ticks carry the count past 10, so a single print line is due at once. With the 8
    // ticks below the total is 19, one short of the panel update that would add a call to the
    // list.
    Ticks(11);
    m_chiamate.clear();
    Accoda(gCodaTerminali, 1);
    Accoda(gCodaStampa, 1);
    Accoda(gCodaAck, 1);
    Accoda(gCodaValoriAnalogici, 1);
    Accoda(gCodaMsgTerminali, 1);
    m_passwordServer = 1;
    // Each fake window takes its item and marks itself open, as the windows do.
    Servizi().InviaEventiAiTerminali = [this] { Chiamata("InviaEventiAiTerminali"); gCodaTerminali.Preleva(); };
    Servizi().MostraFrmAck = [this] { Chiamata("MostraFrmAck"); gAckAperto = -1; };
    Servizi().MostraFrmVA = [this] { Chiamata("MostraFrmVA"); gVAAperto = -1; };
    Servizi().MostraFrmMsgTerminali = [this] { Chiamata("MostraFrmMsgTerminali"); gMsgTerminaliAperto = -1; };
    Servizi().MostraPasswordServer = [this] { Chiamata("MostraPasswordServer"); gPasswordServerAperto = -1; };
    // Two ticks more than the six calls expected: the open flags must hold back the windows whose
    // items are still queued.
    Ticks(8);
    EXPECT_EQ(m_chiamate, (QStringList{"InviaEventiAiTerminali", "StampaEventiInCoda", "MostraFrmAck", "MostraFrmVA",
                                       "MostraFrmMsgTerminali", "MostraPasswordServer"}));
}

TEST_F(TickPrincipaleTest, LaFinestraDiRiconoscimentoNonSiRiapreMentreEAperta)
{
    Servizi().MostraFrmAck = [this] { Chiamata("MostraFrmAck"); gAckAperto = -1; };
    Accoda(gCodaAck, 5);
    // The fake takes nothing from the queue, so the open flag alone prevents a second call.
    Ticks(30);
    EXPECT_EQ(Conta("MostraFrmAck"), 1);
    // Closed by an acknowledgement: the next tick opens it for the next record.
    gAckAperto = 0;
    Tick();
    EXPECT_EQ(Conta("MostraFrmAck"), 2);
}

TEST_F(TickPrincipaleTest, UnPassoCheFallisceNonFermaGliAltriEIlTickRegistraUnaVolta)
{
    // This fake never lowers m_eventi, so the event step fails on each of the 20 ticks. The beep
    // fails too on ticks 10 and 20, which must still give one entry each.
    Servizi().PescaEvento = [] { throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("coda")); };
    Interfaccia().Beep = [] { throw std::runtime_error("beep"); };
    gBeepContinuo = -1;
    m_eventi = 1;
    Ticks(20);
    EXPECT_EQ(Conta("AggiornaPanelOra"), 1);
    // One entry per tick, never more: the error log writes the first and
    // counts the others within the minute.
    RegistroErrori::Istanza().Scarica();
    const QStringList righe = RigheLog().filter(QStringLiteral("frmbase:Tick"));
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[1].endsWith(QStringLiteral("frmbase:Tick (repeated 19 times since the last line)")));
}

} // namespace
} // namespace velkor::prova
