/*
 * Opens the editors of serial links and of their panels, fills in their boxes, presses their
 * buttons and checks what ends up in gCollegamenti and in the node tree. The tests write their
 * Config rows before they call Avvia, since the links under test are loaded from those rows.
 * Editore finds an open editor by its type and gives null once it has closed, which tells an
 * accepted entry from a refused one. Refusals show in m_messaggi and m_beep, which keep adding up
 * through a test unless it clears them.
 */
#include "common/descrizioni_collegamenti.h"
#include "links/windows/frmcomm.h"
#include "links/windows/frmcommtvl.h"
#include "links/windows/frmidobx.h"
#include "links/windows/frmidpad.h"
#include "links/windows/frmidtvl.h"
#include "tests/links/prova_links.h"
#include "tests/support/attesa_finestre.h"

namespace velkor::links {
namespace {

class EditoriSerialiTest : public ProvaLinks {
protected:
    // Stores one serial link with parity N, 8 data bits and 1 stop bit. The description is written
    // with a blank on both sides, so a test that reads back "Linea 3" also shows that the editor
    // trims it.
    void Link(const char* tipo, int id, int porta, const char* baude = "9600")
    {
        Riga("Config", {{"Tipo", tipo}, {"IDSeriale", id}, {"Descrizione", QString(" Linea %1 ").arg(id)},
                        {"Porta", porta}, {"Baude", baude}, {"Parita", "N"}, {"DataBit", "8"}, {"StopBit", "1"}});
    }
    // The editor that Property opens on a node.
    template <typename T>
    T* Proprieta(FrmNodi& f, const QString& chiave)
    {
        // The Property button works on the selected node, so the selection has to come first.
        f.UpdateNode(chiave);
        f.ProperButton->click();
        return Editore<T>();
    }
    // Starts a new panel under a link and returns its editor. The panel is not in Schedini until
    // Continue accepts it, so a cancelled or refused editor leaves the count as it was.
    template <typename T>
    T* AggiungiPannello(FrmNodi& f, const QString& chiaveLink)
    {
        f.UpdateNode(chiaveLink);
        f.Premi("AddCentr");
        return Editore<T>();
    }
};

// 19200 matches none of the speed buttons, so the editor falls back to button 2, which stands for
// 600. Saving writes the checked button, and the stored speed changes although nobody touched it.
TEST_F(EditoriSerialiTest, UnaVelocitaSconosciutaSiMostraESiSalvaCome600)
{
    Postazione(100, 0);
    Link("LIR", 3, 2, "19200");
    FrmNodi& f = Avvia();
    frmcomm* e = Proprieta<frmcomm>(f, "LIR1");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(e->windowTitle(), "Serial Settings");
    EXPECT_EQ(e->frmCfgSeriale->title(), "Config ID :03");
    EXPECT_EQ(e->Descrizione->text(), "Linea 3");
    EXPECT_EQ(e->NumPorta->text(), "2");
    EXPECT_TRUE(e->Seriali.opzioni[GruppoBaude][2]->isChecked());
    e->Seriali.opzioni[GruppoParita][0]->click();
    e->ImpCommButton->click();
    EXPECT_EQ(Editore<frmcomm>(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    // gCollegamenti and the node keys go by position, not by IDSeriale: the link with id 3 is the
    // only one loaded, so it is number 1 and its node is LIR1.
    const Collegamento& c = gCollegamenti[1];
    // Only the parity was clicked, from N to E. The 600 comes from the fallback, and the data and
    // stop bits return as they were stored.
    EXPECT_EQ(QStringList({c.Baude, c.Parita, c.DataBit, c.StopBit}), QStringList({"600", "E", "8", "1"}));
    EXPECT_EQ(c.Descrizione, "Linea 3");
    EXPECT_EQ(f.Nodo("LIR1")->text(0), GetDescrLinkSeriale(c));
}

// A DIR link shows description and port only; its serial texts stay as
// stored, and an empty port box is port 0.
TEST_F(EditoriSerialiTest, UnLinkDIRCambiaSoloDescrizioneEPorta)
{
    Postazione(100, 0);
    Link("DIR", 1, 5, "19200");
    FrmNodi& f = Avvia();
    frmcomm* e = Proprieta<frmcomm>(f, "DIR1");
    ASSERT_NE(e, nullptr);
    for (QGroupBox* cornice : e->Seriali.cornici)
        EXPECT_TRUE(cornice->isHidden());
    e->NumPorta->clear();
    Scrivi(e->Descrizione, "Bus");
    e->ImpCommButton->click();
    EXPECT_EQ(gCollegamenti[1].Porta, 0);
    // The speed that a LIR link would have turned into 600 survives here, because the hidden
    // option groups are not written back.
    EXPECT_EQ(gCollegamenti[1].Baude, "19200");
    EXPECT_EQ(gCollegamenti[1].Descrizione, "Bus");
}

// frmcomm refuses the port of every other live serial link and of a CMD
// link; FrmCommTvl does not count the CMD link. Neither looks at a deleted
// link or at a tape controller.
TEST_F(EditoriSerialiTest, UnaPortaGiaUsataVieneRifiutata)
{
    for (const char* altro : {"LIR", "DIR", "PAD", "TVL", "BRK", "OBX", "SCH", "CMD"}) {
        // Each pass needs empty tables: rows left from the pass before would be loaded too and
        // would shift positions 1 to 4, which the checks below rely on.
        ResetGestioneLink();
        Database::Apri(Cartella(), kFileLinks).Execute("DELETE FROM CfgWKS");
        Database::Apri(Cartella(), kFileLinks).Execute("DELETE FROM Config");
        Postazione(100, 0);
        Link("PAD", 1, 2);
        Link("TVL", 2, 3);
        Link(altro, 3, 4);
        Link("SCH", 4, 6);
        FrmNodi& f = Avvia();
        // The link is deleted after loading, so it still has a place in gCollegamenti while its
        // port 6 counts as free.
        DelLink(4);
        TControlloTape tape;
        tape.idTape = 1;
        tape.Porta = 7;
        gControlliTape.Aggiungi(tape);
        m_messaggi.clear();
        m_beep = 0;

        frmcomm* e = Proprieta<frmcomm>(f, "PAD1");
        ASSERT_NE(e, nullptr);
        // Ports are compared as numbers: "04" clashes with the stored 4.
        e->NumPorta->setText("04");
        e->ImpCommButton->click();
        EXPECT_EQ(m_messaggi, QStringList{"Error : Com Port already used!"}) << altro;
        EXPECT_EQ(m_beep, 1);
        EXPECT_EQ(e->focusWidget(), e->NumPorta);
        EXPECT_EQ(gCollegamenti[1].Porta, 2);
        // A refusal leaves the same editor open, so the next port can be typed into it without
        // opening it again.
        ASSERT_EQ(Editore<frmcomm>(), e);
        // Port 6 belonged to the deleted link 4, so it is accepted.
        e->NumPorta->setText("6");
        e->ImpCommButton->click();
        EXPECT_EQ(Editore<frmcomm>(), nullptr);
        EXPECT_EQ(gCollegamenti[1].Porta, 6);

        m_messaggi.clear();
        FrmCommTvl* t = Proprieta<FrmCommTvl>(f, "TVL2");
        ASSERT_NE(t, nullptr);
        // Cancel is enabled because the link already exists; for a link just added the same button
        // is disabled.
        EXPECT_TRUE(t->AnnullaIDButton->isEnabled());
        t->NumPorta->setText("4");
        t->ContinuaIDButton->click();
        const bool comandi = QString(altro) == "CMD";
        EXPECT_EQ(m_messaggi.isEmpty(), comandi) << altro;
        // With a CMD link on port 4 the entry has been accepted and the editor has closed, so its
        // boxes must not be used again. In the other passes it is still open and takes 7, the port
        // of the tape controller.
        if (!comandi) {
            t->NumPorta->setText("7");
            t->ContinuaIDButton->click();
        }
        EXPECT_EQ(gCollegamenti[2].Porta, comandi ? 4 : 7);
        // Editors that are still open are removed before the next pass, where Editore could
        // otherwise find them. The QPointers matter because deleting one window may destroy
        // another in the list; its pointer then reads null and the cast skips it.
        for (const QPointer<QWidget>& w : prova::FinestreDiPrimoLivello()) {
            if (qobject_cast<EditoreLinks*>(w))
                delete w.data();
        }
        m_finestra.reset();
    }
}

// A new LIR link from the root opens frmcomm; closing it by the window box
// is a Cancel: the link keeps its defaults and the main window is usable.
TEST_F(EditoriSerialiTest, ChiudereFrmcommDallaCorniceEAnnullare)
{
    Postazione(100, 0);
    FrmNodi& f = Avvia();
    f.Premi("AddLirra");
    frmcomm* e = Editore<frmcomm>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->NumPorta->text(), "1");
    EXPECT_TRUE(e->Seriali.opzioni[GruppoBaude][5]->isChecked()); // 4800
    Scrivi(e->Descrizione, "Non salvata");
    e->close();
    EXPECT_EQ(Editore<frmcomm>(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gModificaNodo, 0);
    // AddLirra has already put the link at position 1 before the editor is confirmed, so closing
    // drops the typed text but not the link.
    EXPECT_EQ(gCollegamenti[1].Descrizione, "");
    EXPECT_EQ(gCollegamenti[1].Baude, "4800");
}

// A new TVL link: FrmCommTvl can only be closed by Set, and Set opens the
// editor of its first panel at once; an OBX link has its own caption; a BRK
// link has no panel editor.
TEST_F(EditoriSerialiTest, UnNuovoLinkDriverApreIlSuoPrimoPannello)
{
    // The CMD link takes position 1, which makes the new TVL link number 2. Both end up on port 1
    // without a message, since FrmCommTvl does not count CMD links.
    Postazione(100, 0);
    Riga("Config", {{"Tipo", "CMD"}, {"IDSeriale", 9}, {"Descrizione", "Commands"}, {"Porta", 1}});
    FrmNodi& f = Avvia();
    f.Premi("AddTVL");
    FrmCommTvl* e = Editore<FrmCommTvl>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Tavelo Comm Settings");
    EXPECT_FALSE(e->AnnullaIDButton->isEnabled());
    EXPECT_EQ(e->NumPorta->text(), "1");
    // Another node selected meanwhile does not move the editor.
    f.UpdateNode("CMD1");
    Scrivi(e->Descrizione, "Tavelo");
    e->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(gCollegamenti[2].Descrizione, "Tavelo");
    EXPECT_EQ(gCollegamenti[1].Descrizione, "Commands");
    FrmIDTVL* p = Editore<FrmIDTVL>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->IdN->text(), "001");
    EXPECT_EQ(p->IndPad->text(), "aaa");
    p->ContinuaIDButton->click();
    EXPECT_EQ(gCollegamenti[2].Schedini.Conta(), 1);
    EXPECT_NE(f.Nodo(ChiaveFiglio(2, "CEN", 1)), nullptr);

    f.UpdateNode("r");
    f.Premi("AddOBX");
    e = Editore<FrmCommTvl>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Orbex Comm Settings");
    // Port 1 now belongs to the TVL link, and a second driver link on it would be refused.
    e->NumPorta->setText("2");
    e->ContinuaIDButton->click();
    ASSERT_NE(Editore<FrmIDOBX>(), nullptr);
    Editore<FrmIDOBX>()->AnnullaIDButton->click();

    f.UpdateNode("r");
    f.Premi("AddBRK");
    e = Editore<FrmCommTvl>();
    ASSERT_NE(e, nullptr);
    e->NumPorta->setText("5");
    e->ContinuaIDButton->click();
    EXPECT_EQ(Editore<FrmCommTvl>(), nullptr);
    // The search goes over all editor types, because any panel editor here would be wrong.
    // Visibility is tested as well, since a closed editor may remain in the list until it is
    // destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<EditoreLinks*>(w) && w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(EditoriSerialiTest, IlCodiceEpromVaDaAaaAdAzzInMinuscolo)
{
    Postazione(100, 0);
    Link("TVL", 1, 3);
    FrmNodi& f = Avvia();
    // "b01" starts with b and has digits, "a1z" has a digit in the middle and "aa" is one letter
    // short. These refusals give a beep without a message, hence the count of 3 below.
    for (const char* rifiutato : {"b01", "a1z", "aa"}) {
        FrmIDTVL* e = AggiungiPannello<FrmIDTVL>(f, "TVL1");
        ASSERT_NE(e, nullptr);
        Scrivi(e->IndPad, rifiutato);
        e->ContinuaIDButton->click();
        EXPECT_EQ(Editore<FrmIDTVL>(), e) << rifiutato;
        e->AnnullaIDButton->click();
    }
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(m_beep, 3);
    FrmIDTVL* e = AggiungiPannello<FrmIDTVL>(f, "TVL1");
    ASSERT_NE(e, nullptr);
    // Capitals are accepted and stored in lower case, so the later "abz" clashes with this panel.
    Scrivi(e->IndPad, "ABZ");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gCollegamenti[1].Schedini.Conta(), 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].IndPAD, "abz");

    e = AggiungiPannello<FrmIDTVL>(f, "TVL1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IdN->text(), "002");
    Scrivi(e->IndPad, "abz");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : eprom code already used!"});
    EXPECT_EQ(e->focusWidget(), e->IndPad);
}

TEST_F(EditoriSerialiTest, IPannelliPADControllanoIdEIndirizzo)
{
    Postazione(100, 0);
    Link("PAD", 1, 3);
    FrmNodi& f = Avvia();
    FrmIDPAD* e = AggiungiPannello<FrmIDPAD>(f, "PAD1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Control ID PAD");
    EXPECT_EQ(e->IndPad->text(), "11111111");
    // Ids 1000 and 0 are refused with a valid address, then a valid id 5 with an empty address.
    // The editor stays open throughout, so one instance serves the three attempts.
    for (const auto& [id, indirizzo] : {std::pair{"1000", "abc"}, std::pair{"0", "abc"}, std::pair{"5", ""}}) {
        e->IdN->setText(id);
        e->IndPad->setText(indirizzo);
        e->ContinuaIDButton->click();
        EXPECT_EQ(Editore<FrmIDPAD>(), e) << id;
    }
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(m_beep, 3);
    e->IdN->setText("1");
    e->IndPad->setText("abc");
    e->ContinuaIDButton->click();
    e = AggiungiPannello<FrmIDPAD>(f, "PAD1");
    ASSERT_NE(e, nullptr);
    // Addresses are compared with regard to case: "ABC" is accepted beside "abc". The editor has
    // proposed id 2, which gives the description "Control 002 ABC".
    e->IndPad->setText("ABC");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gCollegamenti[1].Schedini.Conta(), 2);
    EXPECT_EQ(gCollegamenti[1].Schedini[2].Descrizione, "Control 002 ABC");

    e = AggiungiPannello<FrmIDPAD>(f, "PAD1");
    ASSERT_NE(e, nullptr);
    // The address clash is tried first with the proposed id, then the id clash with a free
    // address, so each attempt gives just one message. The focus ends in the box that caused the
    // last one.
    e->IndPad->setText("abc");
    e->ContinuaIDButton->click();
    e->IndPad->setText("xyz");
    e->IdN->setText("2");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList({"Error : PAD address already used!", "Error : Id already used !"}));
    EXPECT_EQ(e->focusWidget(), e->IdN);
    EXPECT_EQ(gCollegamenti[1].Schedini.Conta(), 2);
}

// Every new OBX panel proposes the fixed address 17: the second one clashes.
// Editing a panel rewrites its description.
TEST_F(EditoriSerialiTest, IPannelliOBXHannoLIndirizzoFisso)
{
    Postazione(100, 0);
    Link("OBX", 1, 3);
    FrmNodi& f = Avvia();
    FrmIDOBX* e = AggiungiPannello<FrmIDOBX>(f, "OBX1");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IndPad->isReadOnly());
    // An OBX panel may have id 0, which the PAD editor refuses.
    e->IdN->setText("0");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gCollegamenti[1].Schedini.Conta(), 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].IdScheda, 0);

    e = AggiungiPannello<FrmIDOBX>(f, "OBX1");
    ASSERT_NE(e, nullptr);
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : address already used!"});
    e->AnnullaIDButton->click();

    // A description set by hand shows that saving replaces it: id 12 and address 17 give "Control
    // 012 17".
    gCollegamenti[1].Schedini[1].Descrizione = "Ingresso";
    e = Proprieta<FrmIDOBX>(f, ChiaveFiglio(1, "CEN", 1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IdN->text(), "000");
    e->IdN->setText("12");
    // The panel keeps address 17 and is accepted, so the clash check leaves out the panel being
    // edited.
    e->ContinuaIDButton->click();
    EXPECT_EQ(gCollegamenti[1].Schedini.Conta(), 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].Descrizione, "Control 012 17");
    EXPECT_EQ(f.Nodo(ChiaveFiglio(1, "CEN", 1))->text(0), GetDescrSlot(gCollegamenti[1], gCollegamenti[1].Schedini[1]));
    EXPECT_TRUE(f.isEnabled());
}

} // namespace
} // namespace velkor::links
