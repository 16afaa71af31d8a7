// The terminal panels dialog on a fixture "TER" link: what each terminal is
// offered, the lists as edited, and what Registra leaves in the live lists,
// in table Terminals and on the terminals' side of the connection.
#include "tests/console/network/windows/prova_terminali.h"

namespace velkor::prova {
namespace {

class FrmTerminaliTest : public ProvaTerminali {};

TEST_F(FrmTerminaliTest, LocalTerminalIsOfferedEveryServerRemoteOnlyThisOne)
{
    PreparaTerminali();
    FrmTerminali* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    EXPECT_EQ(f->LinkTerminali(), m_ter);
    ASSERT_EQ(f->ListaTerminali->count(), 2);
    EXPECT_EQ(f->ListaTerminali->itemText(0), "01-03 Sala 3");
    EXPECT_EQ(f->ListaTerminali->itemText(1), "01 Sala 4");

    // The first terminal, local: its panels in list order, the panels of
    // every server not on its list, the first of them selected.
    EXPECT_EQ(f->SlotTerminale(), 1);
    EXPECT_FALSE(f->FiltroEventiButton->isEnabled());
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-005 Banca", "02-005 Filiale"}));
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"01-007 Posta", "01-009 Museo"}));
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[0]), 0);
    EXPECT_FALSE(f->AggiungiButton->isHidden());
    EXPECT_TRUE(f->TogliButton->isHidden());

    // The remote terminal: only this server's panels.
    f->ListaTerminali->setCurrentIndex(1);
    EXPECT_EQ(f->SlotTerminale(), 2);
    EXPECT_TRUE(f->FiltroEventiButton->isEnabled());
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-007 Posta"}));
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"01-005 Banca", "01-009 Museo"}));

    // Annulla: nothing is written or sent, the main window comes back.
    Clic(f->ListaAlcune[1], 0);
    Clic(f->TogliButton);
    Clic(f->AnnullaButton);
    EXPECT_EQ(FrmTerminali::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(Terminale(2).NumCentrali(), 1);
    EXPECT_EQ(Terminals(), QStringList({"103,1,5", "103,2,5", "104,1,7"}));
    EXPECT_TRUE(Ricevuti(2).isEmpty());
}

TEST_F(FrmTerminaliTest, RemovingOtherServersPanelFromRemoteTerminalDoesNotOfferIt)
{
    PreparaTerminali();
    Voce(2, 4); // a remote terminal's list that holds server 02's panel
    FrmTerminali* f = Apri();
    f->ListaTerminali->setCurrentIndex(1);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-007 Posta", "02-005 Filiale"}));
    Clic(f->ListaAlcune[1], 1);
    Clic(f->TogliButton);
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"01-005 Banca", "01-009 Museo"}));
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-007 Posta"}));
}

TEST_F(FrmTerminaliTest, EmptiedListGivesCountZeroNoRowsAndAnEmptyPanelList)
{
    PreparaTerminali();
    FrmTerminali* f = Apri();
    f->ListaTerminali->setCurrentIndex(1);
    Clic(f->ListaAlcune[1], 0);
    ASSERT_FALSE(f->TogliButton->isHidden());
    Clic(f->TogliButton);
    // The panel is back among those offered and selected there.
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"01-005 Banca", "01-007 Posta", "01-009 Museo"}));
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[0]), 1);
    EXPECT_TRUE(f->TogliButton->isHidden());
    // Until Registra the live list is untouched.
    EXPECT_EQ(Terminale(2).NumCentrali(), 1);

    Clic(f->RegistraButton);
    EXPECT_EQ(FrmTerminali::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(Terminale(2).NumCentrali(), 0);
    EXPECT_EQ(Terminals(), QStringList({"103,1,5", "103,2,5"}));
    EXPECT_EQ(Ricevuti(2), QStringList({"L091", "L093"}));
    // The local terminal's list did not change: nothing for it.
    EXPECT_TRUE(Ricevuti(1).isEmpty());
}

TEST_F(FrmTerminaliTest, PanelRemovedAndAddedAgainCountsAsAChange)
{
    PreparaTerminali();
    AggiungiRiga(gPathApp, "Terminals", {{"ServId", 1}, {"codperiferica", 9}, {"idscheda", 199}});
    FrmTerminali* f = Apri();
    f->ListaTerminali->setCurrentIndex(1);
    Clic(f->ListaAlcune[1], 0);
    Clic(f->TogliButton);
    Clic(f->ListaAlcune[0], 1); // Posta
    Clic(f->AggiungiButton);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-007 Posta"}));
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[1]), 0);
    // The line that followed the added one is selected in its place.
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[0]), 1);
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"01-005 Banca", "01-009 Museo"}));
    // The terminal subscribes to the panel while the dialog is open.
    Terminale(2).ListaCentrali[1].Sottoscritta = true;

    Clic(f->RegistraButton);
    ASSERT_EQ(Terminale(2).NumCentrali(), 1);
    EXPECT_EQ(Terminale(2).ListaCentrali[1].IndicePeriferica, 2);
    // Sent again (the subscriptions start afresh) and table Terminals rewritten
    // from the live lists: the stray row is gone.
    EXPECT_EQ(Ricevuti(2), QStringList({"L091", "L09201007", "L093"}));
    EXPECT_FALSE(Terminale(2).ListaCentrali[1].Sottoscritta);
    EXPECT_EQ(Terminals(), QStringList({"103,1,5", "103,2,5", "104,1,7"}));
}

TEST_F(FrmTerminaliTest, UnchangedListKeepsItsSubscriptionsAndIsNotSent)
{
    PreparaTerminali();
    AggiungiRiga(gPathApp, "Terminals", {{"ServId", 1}, {"codperiferica", 9}, {"idscheda", 199}});
    FrmTerminali* f = Apri();
    Terminale(2).ListaCentrali[1].Sottoscritta = true;
    Clic(f->RegistraButton);
    EXPECT_TRUE(Terminale(2).ListaCentrali[1].Sottoscritta);
    EXPECT_TRUE(Ricevuti(1).isEmpty());
    EXPECT_TRUE(Ricevuti(2).isEmpty());
    EXPECT_EQ(Terminals().size(), 4);
}

TEST_F(FrmTerminaliTest, AddingToLocalTerminalNotLoggedInAsksForLoginAgain)
{
    PreparaTerminali();
    FrmTerminali* f = Apri();
    Clic(f->ListaAlcune[0], 1); // Museo, the last line
    Clic(f->AggiungiButton);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-005 Banca", "02-005 Filiale", "01-009 Museo"}));
    // Binding the last line leaves none selected, so AggiungiButton hides.
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[0]), -1);
    EXPECT_TRUE(f->AggiungiButton->isHidden());
    Clic(f->RegistraButton);
    EXPECT_EQ(Terminale(1).NumCentrali(), 3);
    EXPECT_EQ(Ricevuti(1), QStringList({"116"}));
    EXPECT_TRUE(Terminale(1).AttesaLogin);
    EXPECT_EQ(Terminals(), QStringList({"103,1,5", "103,2,5", "103,1,9", "104,1,7"}));
}

TEST_F(FrmTerminaliTest, HoleLeftAtStartUpIsDroppedAndTheListCountsAsChanged)
{
    PreparaTerminali();
    // Start-up found no panel for a row of Terminals: a hole before Posta.
    Terminale(2).ListaCentrali = Tabella1<VoceListaTerminale>();
    Terminale(2).ListaCentrali.Aggiungi({0, 0, 0, false});
    Terminale(2).ListaCentrali.Aggiungi({7, 1, 2, false});
    FrmTerminali* f = Apri();
    f->ListaTerminali->setCurrentIndex(1);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01-007 Posta"}));
    Clic(f->ListaAlcune[0], 1); // Museo
    Clic(f->AggiungiButton);
    Clic(f->RegistraButton);
    ASSERT_EQ(Terminale(2).NumCentrali(), 2);
    EXPECT_EQ(Terminale(2).ListaCentrali[1].IndicePeriferica, 2);
    EXPECT_EQ(Terminale(2).ListaCentrali[2].IndicePeriferica, 3);
    EXPECT_EQ(Ricevuti(2), QStringList({"L091", "L09201007", "L09201009", "L093"}));
    EXPECT_EQ(Terminals(), QStringList({"103,1,5", "103,2,5", "104,1,7", "104,1,9"}));
}

TEST_F(FrmTerminaliTest, WithoutTerminalsNothingIsShownNorWritten)
{
    NuovoLink(TipoLink::LIR, 1);
    NuovoLink(TipoLink::TER, 0); // a "TER" link without slots
    AggiungiRiga(gPathApp, "Terminals", {{"ServId", 1}, {"codperiferica", 5}, {"idscheda", 103}});
    FrmTerminali* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ListaTerminali->isHidden());
    EXPECT_TRUE(f->ListaAlcune[1]->isHidden());
    EXPECT_EQ(f->ListaAlcune[0]->count(), 0);
    EXPECT_TRUE(f->AggiungiButton->isHidden());
    EXPECT_TRUE(f->TogliButton->isHidden());
    EXPECT_FALSE(f->FiltroEventiButton->isEnabled());
    EXPECT_EQ(f->LinkTerminali(), -1);
    EXPECT_EQ(f->SlotTerminale(), -1);
    Clic(f->RegistraButton);
    EXPECT_EQ(FrmTerminali::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(Terminals(), QStringList({"103,1,5"}));
}

} // namespace
} // namespace velkor::prova
