/*
 * Drives the editors of relay cards, recorders and tape controllers as a user would, from the node
 * window through to the saved tables. A test puts rows in the Config table, starts the window,
 * selects a link node and presses its Add button; it then types in the editor and confirms.
 * Refused entries show as a message or a beep and leave the editor open, so one editor serves
 * several attempts. The last test begins with no rows, confirms the whole window and reads the
 * folder back with the start-up loaders.
 */
#include "common/impostazioni_riservate.h"
#include "common/links_db.h"
#include "common/password_registratori.h"
#include "common/video_db.h"
#include "links/albero_nodi.h"
#include "links/windows/frmcomm.h"
#include "links/windows/frmidfnl.h"
#include "links/windows/frmidtlc.h"
#include "links/windows/frmidvtp.h"
#include "tests/links/prova_links.h"

namespace velkor::links {
namespace {

class EditoriDispositiviTest : public ProvaLinks {
protected:
    void SetUp() override
    {
        ProvaLinks::SetUp();
        // Written before any window starts: the recorder editor proposes this one value as both
        // user name and password.
        ScriviImpostazioneRiservata(Cartella(), "Video/CredenzialeRegistratoreProposta", "korpa");
        Postazione(100, 0);
    }
    // The editor that an Add button of the link node opens.
    template <typename T>
    T* Aggiungi(FrmNodi& f, const QString& chiaveLink, const QString& pulsante)
    {
        // The node has to be selected first, since the Add button works on the current link. The
        // result can be null when no such editor opened, so callers check it before use.
        f.UpdateNode(chiaveLink);
        f.Premi(pulsante);
        return Editore<T>();
    }
};

TEST_F(EditoriDispositiviTest, LeSchedeReleHannoIndirizziEsadecimaliUnici)
{
    Riga("Config", {{"Tipo", "REL"}, {"IDSeriale", 1}, {"Descrizione", "Relay Cards"}});
    FrmNodi& f = Avvia();
    FrmIDFNL* e = Aggiungi<FrmIDFNL>(f, "REL1", "AddFnl7124");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "RELAY CARD ID");
    EXPECT_EQ(QStringList({e->IdN->text(), e->AddrLed->text(), e->Card_Index->text(), e->Irq->text()}),
              QStringList({"001", "020", "0", "01"}));
    // Typed with two digits but stored as "&H020": the address is padded to three hex digits and
    // given its prefix.
    Scrivi(e->AddrLed, "20");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gSchedeRelay.Conta(), 1);
    EXPECT_EQ(gSchedeRelay[1].AddrLed, "&H020");
    EXPECT_EQ(f.Nodo("REL1RLA1")->text(0), "RL-7124 001 &H020,0,01");

    e = Aggiungi<FrmIDFNL>(f, "REL1", "AddFnl4148");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IdN->text(), "002");
    Scrivi(e->Card_Index, "8");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : Card address invalid!"});
    EXPECT_EQ(e->focusWidget(), e->Card_Index);
    m_messaggi.clear();
    Scrivi(e->Card_Index, "1");
    // The same address as the first card, which is stored as "&H020", so the comparison has to
    // work on the padded form.
    Scrivi(e->AddrLed, "020");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : Led address already used!"});
    EXPECT_EQ(e->focusWidget(), e->AddrLed);
    m_messaggi.clear();
    m_beep = 0;
    // Text that is not hexadecimal gets a beep and no message, unlike the errors above.
    Scrivi(e->AddrLed, "G");
    e->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty());
    EXPECT_EQ(m_beep, 1);
    Scrivi(e->AddrLed, "fff");
    Scrivi(e->Irq, "99");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gSchedeRelay.Conta(), 2);
    EXPECT_EQ(gSchedeRelay[2].AddrLed, "&HFFF");
    EXPECT_EQ(gSchedeRelay[2].Irq, 99);
    EXPECT_EQ(gSchedeRelay[2].Tipo, 2);

    // Edited again: the address without "&H"; the model stays.
    f.UpdateNode("REL1RLB2");
    // Opens the editor on the existing card. Confirming it then rewrites that entry, so the count
    // stays at 2.
    f.ProperButton->click();
    e = Editore<FrmIDFNL>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AddrLed->text(), "FFF");
    // An empty address is no error: it is saved as 000.
    e->AddrLed->clear();
    e->ContinuaIDButton->click();
    EXPECT_EQ(gSchedeRelay.Conta(), 2);
    EXPECT_EQ(gSchedeRelay[2].AddrLed, "&H000");
    EXPECT_EQ(gSchedeRelay[2].Tipo, 2);
    EXPECT_EQ(f.Nodo("REL1RLB2")->text(0), "RL-4148 002 &H000,1,99");
}

TEST_F(EditoriDispositiviTest, UnNuovoRegistratoreProponeIValoriDellImpostazione)
{
    Riga("Config", {{"Tipo", "TLC"}, {"IDSeriale", 1}, {"Descrizione", "Video cameras"}});
    FrmNodi& f = Avvia();
    FrmIDTLC* e = Aggiungi<FrmIDTLC>(f, "TLC1", "AddTLCv9");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QStringList({e->IdN->text(), e->Descrizione->text(), e->Indirizzo->text(), e->UserId->text(),
                           e->Password->text(), e->Twip->text()}),
              QStringList({"001", "Video Cameras 001", "", "korpa", "korpa", "3735"}));
    EXPECT_EQ(e->Password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(e->Resolution[0]->isChecked());

    // The checks in their order: each entry put right lets the next speak.
    struct Passo {
        QLineEdit* casella;
        const char* testo;
        const char* messaggio;
    };
    // Four entries are spoiled at once and the address is already empty, so the message that
    // appears shows which check comes first.
    Scrivi(e->Descrizione, "");
    Scrivi(e->UserId, "");
    Scrivi(e->Password, "");
    Scrivi(e->Twip, "0");
    // A single blank is enough for the description, which is refused when empty. The last step has
    // no text to type, because the editor itself puts the default 3735 back after refusing 0.
    const Passo passi[] = {{e->Descrizione, " ", "Error : description invalid!"},
                           {e->Indirizzo, "cam", "Error : address invalid!"},
                           {e->UserId, "admin", "Error : user name invalid!"},
                           {e->Password, "segreta", "Error : password invalid!"},
                           {e->Twip, "", "Error : twip invalid!"}};
    for (const Passo& p : passi) {
        m_messaggi.clear();
        e->ContinuaIDButton->click();
        EXPECT_EQ(m_messaggi, QStringList{p.messaggio});
        EXPECT_EQ(e->focusWidget(), p.casella) << p.messaggio;
        if (*p.testo)
            Scrivi(p.casella, p.testo);
    }
    EXPECT_EQ(e->Twip->text(), "3735");
    m_messaggi.clear();
    // One more than 32767, the largest value of a signed 16-bit number.
    Scrivi(e->Twip, "32768");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : twip invalid!"});
    e->Twip->setText("4000");
    e->Resolution[2]->click();
    e->ContinuaIDButton->click();
    ASSERT_EQ(gRegistratori.Conta(), 1);
    const TRegistratore& r = gRegistratori[1];
    EXPECT_EQ(QStringList({r.Descrizione, r.Indirizzo, r.UserId, r.Password}), QStringList({" ", "cam", "admin", "segreta"}));
    EXPECT_EQ(r.Twip, 4000);
    EXPECT_EQ(r.Resolution, 2);
    EXPECT_EQ(r.Tipo, 1);
    // The second blank at the end is the description itself, saved as typed.
    EXPECT_EQ(f.Nodo("TLC1TLA1")->text(0), "V9 001  ");

    // Addresses are compared exactly.
    m_messaggi.clear();
    e = Aggiungi<FrmIDTLC>(f, "TLC1", "AddTLCv16");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IdN->text(), "002");
    Scrivi(e->Indirizzo, "cam");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : address already used!"});
    // Differs from "cam" in its capitals alone and is accepted, so the next message is about the
    // number.
    Scrivi(e->Indirizzo, "CAM");
    Scrivi(e->IdN, "1");
    e->ContinuaIDButton->click();
    // The messages were not cleared in between, so the list holds the earlier one too.
    EXPECT_EQ(m_messaggi, QStringList({"Error : address already used!", "Error : Id already used !"}));
    m_beep = 0;
    // The number has room for three digits; 1000 gets a beep and adds no message, so the count
    // below stays at 2.
    Scrivi(e->IdN, "1000");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(m_messaggi.size(), 2);
    Scrivi(e->IdN, "2");
    e->ContinuaIDButton->click();
    ASSERT_EQ(gRegistratori.Conta(), 2);
    EXPECT_EQ(gRegistratori[2].Tipo, 2);
    EXPECT_EQ(f.Nodo("TLC1TLB2")->text(0), "V16 002 Video Cameras 002");
}

TEST_F(EditoriDispositiviTest, SenzaImpostazioneNessunaCredenzialeProposta)
{
    // Takes away the credential that SetUp stored. The master key is set afterwards, so the editor
    // opens with a key but with nothing to propose.
    QFile::remove(Percorso(kFileImpostazioni));
    ImpostaChiaveMasterPredefinita(Cartella(), prova::kChiaveProva);
    Riga("Config", {{"Tipo", "TLC"}, {"IDSeriale", 1}, {"Descrizione", "Video cameras"}});
    FrmNodi& f = Avvia();
    FrmIDTLC* e = Aggiungi<FrmIDTLC>(f, "TLC1", "AddTLCv9");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->UserId->text().isEmpty());
    EXPECT_TRUE(e->Password->text().isEmpty());
}

// A tape controller may not take the port of a serial link, but frmcomm
// does not look at tape controllers.
TEST_F(EditoriDispositiviTest, UnControlloTapeNonPrendeLaPortaDiUnLink)
{
    Riga("Config", {{"Tipo", "CMD"}, {"IDSeriale", 1}, {"Descrizione", "Commands"}, {"Porta", 1}});
    Riga("Config", {{"Tipo", "LIR"}, {"IDSeriale", 2}, {"Porta", 3}, {"Baude", "9600"}});
    FrmNodi& f = Avvia();
    FrmIDVTP* e = Aggiungi<FrmIDVTP>(f, "CMD1", "AddVTP");
    ASSERT_NE(e, nullptr);
    // The CMD link's own port 1 does not count as taken, so the editor can propose it.
    EXPECT_EQ(e->NumPorta->text(), "1");
    EXPECT_TRUE(e->Seriali.opzioni[GruppoBaude][5]->isChecked());
    Scrivi(e->NumPorta, "3");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : porta already used!"});
    EXPECT_EQ(e->focusWidget(), e->NumPorta);
    Scrivi(e->NumPorta, "4");
    // In these groups baud option 6 is 9600 and parity option 0 is E, as the settings text below
    // shows; option 5, the one proposed, is 4800.
    e->Seriali.opzioni[GruppoBaude][6]->click();
    e->Seriali.opzioni[GruppoParita][0]->click();
    e->ContinuaIDButton->click();
    ASSERT_EQ(gControlliTape.Conta(), 1);
    EXPECT_EQ(f.Nodo("CMD1VTP1")->text(0), GetDescrTape(gControlliTape[1]));
    EXPECT_EQ(ImpostazioniPortaTape(gControlliTape[1]), "9600,E,8,1");

    m_messaggi.clear();
    e = Aggiungi<FrmIDVTP>(f, "CMD1", "AddVTP");
    ASSERT_NE(e, nullptr);
    // Port 4 now belongs to the first tape controller, so controllers are checked against each
    // other as well as against the links.
    Scrivi(e->NumPorta, "4");
    e->ContinuaIDButton->click();
    EXPECT_EQ(m_messaggi, QStringList{"Error : porta already used!"});
    e->AnnullaIDButton->click();

    f.UpdateNode("LIR2");
    f.ProperButton->click();
    frmcomm* c = Editore<frmcomm>();
    ASSERT_NE(c, nullptr);
    Scrivi(c->NumPorta, "4");
    c->ImpCommButton->click();
    // Position 2 is the LIR link, the second row written to Config.
    EXPECT_EQ(gCollegamenti[2].Porta, 4);
}

// A folder set up through the program alone is read back by the start-up
// readers with the values typed; the recorder's password is not in clear.
TEST_F(EditoriDispositiviTest, LaConfigurazioneFattaDalProgrammaSiRilegge)
{
    // No Config rows are written first, so the links get their numbers in the order they are
    // added: LIR 1, TLC 2, CMD 3.
    FrmNodi& f = Avvia();
    f.Premi("AddLirra");
    frmcomm* c = Editore<frmcomm>();
    ASSERT_NE(c, nullptr);
    Scrivi(c->Descrizione, "Ricevitore");
    c->Seriali.opzioni[GruppoBaude][6]->click();
    c->ImpCommButton->click();

    // The current node must be the root again before the next link is added, as the editors move
    // it to a link.
    f.UpdateNode("r");
    f.Premi("AddTLC");
    FrmIDTLC* t = Aggiungi<FrmIDTLC>(f, "TLC2", "AddTLCv9");
    ASSERT_NE(t, nullptr);
    Scrivi(t->Indirizzo, "127.0.0.5");
    // The user name is left as proposed, which is why "korpa" is expected when the folder is read
    // back.
    Scrivi(t->Password, "Segreta1");
    t->ContinuaIDButton->click();
    EXPECT_EQ(f.Nodo("TLC2TLA1")->text(0), "V9 001 Video Cameras 001");

    f.UpdateNode("r");
    f.Premi("AddCMD");
    FrmIDVTP* v = Aggiungi<FrmIDVTP>(f, "CMD3", "AddVTP");
    ASSERT_NE(v, nullptr);
    Scrivi(v->NumPorta, "2");
    v->ContinuaIDButton->click();
    EXPECT_TRUE(m_messaggi.isEmpty()) << m_messaggi.join('\n').toStdString();
    f.OkButton->click();
    ASSERT_TRUE(m_finito);

    // The loaders fill these new local tables from the folder, so the values checked come from
    // disk and not from the global tables the editors wrote to.
    Tabella1<Collegamento> collegamenti;
    // Needs the namespace: inside the fixture the plain name finds the method Postazione that
    // SetUp calls, not the type.
    velkor::Postazione postazione;
    LoadCfgSeriali(Cartella(), collegamenti, postazione);
    ASSERT_EQ(collegamenti.Conta(), 3);
    EXPECT_EQ(collegamenti[1].tipo, "LIR");
    EXPECT_EQ(collegamenti[1].Descrizione, "Ricevitore");
    EXPECT_EQ(collegamenti[1].Porta, 1);
    EXPECT_EQ(QStringList({collegamenti[1].Baude, collegamenti[1].Parita, collegamenti[1].DataBit, collegamenti[1].StopBit})
                  .join(','),
              "9600,N,8,1");
    Tabella1<TRegistratore> registratori;
    LoadCfgCamera(Cartella(), registratori);
    ASSERT_EQ(registratori.Conta(), 1);
    EXPECT_EQ(QStringList({registratori[1].Indirizzo, registratori[1].Descrizione, registratori[1].UserId,
                           registratori[1].Password}),
              QStringList({"127.0.0.5", "Video Cameras 001", "korpa", "Segreta1"}));
    EXPECT_EQ(registratori[1].Twip, 3735);
    // Typed nowhere: the 9 cameras follow from the V9 model chosen with the Add button.
    EXPECT_EQ(registratori[1].NumCamere, 9);
    // Read straight from the database, because LoadCfgCamera gives the password back in clear and
    // would not show how it is stored.
    const QStringList salvate = Righe(kFileVideoCamera, "SELECT Password FROM Camera");
    ASSERT_EQ(salvate.size(), 1);
    EXPECT_TRUE(PasswordCifrata(salvate[0]));
    EXPECT_FALSE(salvate[0].contains("Segreta1"));
    Tabella1<TControlloTape> controlli;
    LoadCfgTape(Cartella(), controlli);
    ASSERT_EQ(controlli.Conta(), 1);
    EXPECT_EQ(controlli[1].idTape, 1);
    EXPECT_EQ(GetDescrTape(controlli[1]), GetDescrTape(gControlliTape[1]));
    // No option was pressed in this editor, so these are its proposed settings, with 4800 in place
    // of the 9600 chosen for the serial link.
    EXPECT_EQ(ImpostazioniPortaTape(controlli[1]), "4800,N,8,1");
    EXPECT_EQ(controlli[1].Porta, 2);
}

} // namespace
} // namespace velkor::links
