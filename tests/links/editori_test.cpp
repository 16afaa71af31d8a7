/*
 * Drives the workstation, MON and TCP panel editors from the main window and checks gPostazione,
 * gCollegamenti and the tree after Continue. A refused entry leaves the editor open and the stored
 * data untouched; an accepted one closes it. Changing the workstation's role also prunes the links
 * that the new role does not keep. Numbers join a server and a terminal as server * 100 +
 * terminal, so 500 is server 5 alone and 402 is terminal 2 of server 4.
 */
#include "links/windows/frmidmon.h"
#include "links/windows/frmidtcp.h"
#include "links/windows/frmidter.h"
#include "links/windows/frmidwks.h"
#include "tests/links/prova_links.h"

namespace velkor::links {
namespace {

using EditoriTest = ProvaLinks;

// The workstation editor, opened by Property on the root.
FrmIDWKS* ApriWKS(FrmNodi& f)
{
    f.UpdateNode("r");
    f.ProperButton->click();
    // Only a visible editor counts, as one closed earlier may still be among the top-level
    // widgets. Null means that Property opened none.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<FrmIDWKS*>(w); e && e->isVisible())
            return e;
    }
    return nullptr;
}

TEST_F(EditoriTest, LaPostazioneRifiutaNumeriEChiaviSbagliati)
{
    Postazione(500, 1);
    FrmNodi& f = Avvia();
    FrmIDWKS* e = ApriWKS(f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Protezione.MK->text(), prova::kChiaveProva);
    EXPECT_EQ(e->Protezione.MK->echoMode(), QLineEdit::Password);

    e->SerID->setText("00");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : Id range 1 to 99"});
    EXPECT_EQ(m_beep, 1);
    ASSERT_EQ(Editore<FrmIDWKS>(), e);

    m_messaggi.clear();
    e->SerID->setText("05");
    e->TipoWKS[2]->click();
    e->TerID->setText("01");
    // Both key boxes get the same seven characters, so the refusal is about the key itself and not
    // about a difference between them.
    e->Protezione.MK->setText("1234567");
    e->Protezione.CMK->setText("1234567");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : Master Key !"});
    // The number and the role had been changed in the editor too, but a refusal stores none of it.
    EXPECT_EQ(gPostazione.tipoWKS, 1);
    EXPECT_EQ(gPostazione.IdWKS, 500);

    // Stand Alone takes any key and stores no folder.
    m_messaggi.clear();
    e->TipoWKS[0]->click();
    EXPECT_TRUE(e->Protezione.ProtectionFrame->isHidden());
    e->DBPath->setText("/dati");
    e->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(Editore<FrmIDWKS>(), nullptr);
    // The terminal box still holds 01, yet the result is 5 * 100 + 0: a Stand Alone workstation
    // has no terminal number.
    EXPECT_EQ(gPostazione.IdWKS, 500);
    EXPECT_EQ(gPostazione.MK, "1234567");
    EXPECT_TRUE(gPostazione.DBPath.isEmpty());
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(EditoriTest, DaServerAStandAloneRestanoILinkLocali)
{
    Postazione(500, 1);
    const char* tipi[] = {"LIR", "TCP", "TTV", "TOB", "TER", "MON", "REL", "TVL"};
    int id = 0;
    for (const char* tipo : tipi)
        Riga("Config", {{"Tipo", tipo}, {"IDSeriale", ++id}, {"Porta", 300}});
    FrmNodi& f = Avvia();
    FrmIDWKS* e = ApriWKS(f);
    ASSERT_NE(e, nullptr);
    e->TipoWKS[0]->click();
    e->ContinuaIDButton->click();
    QStringList vivi;
    for (const Collegamento& c : gCollegamenti) {
        // A deleted link keeps its place in gCollegamenti with IDseriale -1, so the positions of
        // the others, and their node keys, do not move. Loops over the links have to skip it.
        if (c.IDseriale != -1)
            vivi << c.tipo;
    }
    EXPECT_EQ(vivi, QStringList({"LIR", "REL", "TVL"}));
    EXPECT_NE(f.Nodo("LIR1"), nullptr);
    EXPECT_EQ(f.Nodo("TCP2"), nullptr);
    EXPECT_EQ(f.windowTitle(), "Stand Alone 05 Centro");
}

TEST_F(EditoriTest, UnTerminaleLocaleTieneSoloIlSuoServer)
{
    Postazione(500, 1);
    // A MON link's port is its server number times 100: this one leads to server 4, the next to
    // server 3. Choosing terminal 02 of server 4 therefore keeps this link, turns it from remote
    // (-1) to local (0) and deletes the other two.
    Riga("Config", {{"Tipo", "MON"}, {"IDSeriale", 1}, {"Porta", 400}, {"Remoto", -1}});
    Riga("Config", {{"Tipo", "MON"}, {"IDSeriale", 2}, {"Porta", 300}, {"Remoto", -1}});
    Riga("Config", {{"Tipo", "REL"}, {"IDSeriale", 3}});
    FrmNodi& f = Avvia();
    FrmIDWKS* e = ApriWKS(f);
    ASSERT_NE(e, nullptr);
    e->SerID->setText("04");
    e->TipoWKS[3]->click();
    e->TerID->setText("02");
    e->ContinuaIDButton->click();
    EXPECT_EQ(gPostazione.IdWKS, 402);
    EXPECT_EQ(gCollegamenti[1].IDseriale, 1);
    EXPECT_EQ(gCollegamenti[1].Remoto, 0);
    EXPECT_EQ(gCollegamenti[2].IDseriale, -1);
    EXPECT_EQ(gCollegamenti[3].IDseriale, -1);
    EXPECT_EQ(Editore<FrmIDMON>(), nullptr);

    // Without its server's link the MON editor opens at once.
    FrmIDWKS* ancora = ApriWKS(f);
    ASSERT_NE(ancora, nullptr);
    // No link has port 700, so the workstation lacks the link to its new server 7. The MON editor
    // opens with that number filled in and locked.
    ancora->SerID->setText("07");
    ancora->ContinuaIDButton->click();
    FrmIDMON* mon = Editore<FrmIDMON>();
    ASSERT_NE(mon, nullptr);
    EXPECT_TRUE(mon->Campi.Remoto[0]->isChecked());
    EXPECT_EQ(mon->Campi.Remoto[0]->text(), "Local Server");
    EXPECT_EQ(mon->Campi.SerID->text(), "07");
    EXPECT_FALSE(mon->Campi.SerID->isEnabled());
}

TEST_F(EditoriTest, IlServerSalvaIlTempoMinimoERifiutaGliOttettiFuoriIntervallo)
{
    Postazione(500, 1);
    FrmNodi& f = Avvia();
    f.Premi("AddTCPServer");
    FrmIDMON* mon = Editore<FrmIDMON>();
    ASSERT_NE(mon, nullptr);
    mon->Campi.SerID->setText("08");
    mon->Campi.RA[1]->setText("256");
    mon->TimeOut->setText("000");
    mon->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : TCP/IP address range 1 to 255 !"});
    // A new MON link enters gCollegamenti only when its editor is accepted.
    EXPECT_EQ(gCollegamenti.Conta(), 0);

    m_messaggi.clear();
    // Zero passes for this octet, while 256 was refused above.
    mon->Campi.RA[1]->setText("0");
    mon->ContinuaIDButton->click();
    ASSERT_TRUE(m_messaggi.isEmpty()) << m_messaggi.join('\n').toStdString();
    ASSERT_EQ(gCollegamenti.Conta(), 1);
    // The "000" typed before is stored as 1, the lowest time-out.
    EXPECT_EQ(gCollegamenti[1].TimeOut, 1);
    EXPECT_EQ(gCollegamenti[1].Porta, 800);
    EXPECT_NE(f.Nodo("MON1"), nullptr);
}

TEST_F(EditoriTest, IlNumeroDiUnPannelloTCPEUnicoFraILinkTCP)
{
    Postazione(500, 1);
    Riga("Config", {{"Tipo", "TCP"}, {"IDSeriale", 1}});
    Riga("Config", {{"Tipo", "TTV"}, {"IDSeriale", 2}});
    Riga("Schedini", {{"IDseriale", 2}, {"IDscheda", 12}, {"SA0", 10}, {"SA1", 0}, {"SA2", 0}, {"SA3", 12}});
    FrmNodi& f = Avvia();
    const auto apri = [&] {
        f.UpdateNode("TCP1");
        f.Premi("AddCentr");
        return Editore<FrmIDTCP>();
    };
    FrmIDTCP* tcp = apri();
    ASSERT_NE(tcp, nullptr);
    tcp->IdN->setText("500");
    tcp->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : id range 1 to 499 !"});

    m_messaggi.clear();
    // Number 12 is used by a panel of the TTV link, not of this one: the check runs across the
    // TCP-type links.
    tcp->IdN->setText("12");
    tcp->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : Id already used !"});
    EXPECT_EQ(gCollegamenti[1].NumSchedini(), 0);

    // An octet out of range is refused with a beep alone.
    m_messaggi.clear();
    // The beeps of the earlier refusals are still counted, so the check compares with the count at
    // this point.
    const int beep = m_beep;
    // The id box still holds the taken number 12, but no message appears: the octets are checked
    // before the id.
    tcp->RA[2]->setText("300");
    tcp->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(m_beep, beep + 1);
    tcp->AnnullaIDButton->click();

    // Once the TTV link is deleted the number is free.
    f.UpdateNode("TTV2");
    f.DelButton->click();
    tcp = apri();
    ASSERT_NE(tcp, nullptr);
    tcp->IdN->setText("12");
    // An empty time-out is stored as 1, just like a zero.
    tcp->TimeOut->setText("");
    tcp->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty()) << m_messaggi.join('\n').toStdString();
    ASSERT_EQ(gCollegamenti[1].NumSchedini(), 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].IdScheda, 12);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].timeout, 1);
    EXPECT_NE(f.Nodo("TCP1CEN1"), nullptr);
}

// An editor keeps the link it was opened for: a click elsewhere in the main
// window before Continue does not move its record.
TEST_F(EditoriTest, UnEditoreRestaLegatoAlSuoLink)
{
    Postazione(500, 1);
    Riga("Config", {{"Tipo", "TCP"}, {"IDSeriale", 1}});
    Riga("Config", {{"Tipo", "TOB"}, {"IDSeriale", 2}});
    FrmNodi& f = Avvia();
    f.UpdateNode("TCP1");
    f.Premi("AddCentr");
    // The pointer is taken before a second panel is started under TOB2, so Continue is pressed on
    // the first editor for certain.
    FrmIDTCP* primo = Editore<FrmIDTCP>();
    ASSERT_NE(primo, nullptr);
    f.UpdateNode("TOB2");
    // An editor opened by an Add button does not disable the main window, which is why a second
    // one can be opened beside it.
    f.Premi("AddCentr");
    primo->ContinuaIDButton->click();
    EXPECT_EQ(gCollegamenti[1].NumSchedini(), 1);
    EXPECT_EQ(gCollegamenti[2].NumSchedini(), 0);
    EXPECT_NE(f.Nodo("TCP1CEN1"), nullptr);
}

// Property on a panel: the editor shows it, its own number and address pass
// the checks, and the node gets the new text.
TEST_F(EditoriTest, UnPannelloModificatoTieneNumeroEIndirizzo)
{
    Postazione(500, 1);
    Riga("Config", {{"Tipo", "TCP"}, {"IDSeriale", 1}});
    Riga("Schedini", {{"IDseriale", 1}, {"IDscheda", 12}, {"SA0", 10}, {"SA1", 0}, {"SA2", 0}, {"SA3", 12},
                      {"TimeOut", 5}, {"Descrizione", "Banca"}});
    FrmNodi& f = Avvia();
    f.UpdateNode("TCP1CEN1");
    f.ProperButton->click();
    FrmIDTCP* tcp = Editore<FrmIDTCP>();
    ASSERT_NE(tcp, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(tcp->IdN->text(), "012");
    EXPECT_EQ(tcp->RA[3]->text(), "012");
    EXPECT_EQ(tcp->TimeOut->text(), "005");
    tcp->Descrizione->setText("Posta");
    tcp->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty()) << m_messaggi.join('\n').toStdString();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gModificaNodo, 0);
    ASSERT_EQ(gCollegamenti[1].NumSchedini(), 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].Descrizione, "Posta");
    // The node shows the number with three digits and the address without padding, although the
    // editor's octet box shows "012".
    EXPECT_EQ(f.Nodo("TCP1CEN1")->text(0), "Control 012 TCP/IP 10.0.0.12  Posta ");
}

} // namespace
} // namespace velkor::links
