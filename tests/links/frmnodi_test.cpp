#include "common/cripta.h"
#include "common/db_server.h"
#include "common/video_db.h"
#include "links/albero_nodi.h"
#include "common/descrizioni_collegamenti.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "links/windows/frmidmon.h"
#include "links/windows/frmidtcp.h"
#include "links/windows/frmidter.h"
#include "links/windows/frmidwks.h"
#include "tests/links/prova_links.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/finestre_utilita.h"

#include <QFile>
#include <QPointer>

namespace velkor::links {
namespace {

using FrmNodiTest = ProvaLinks;

// The link-level Add buttons shown at the root.
QStringList PulsantiRadice(const FrmNodi& f)
{
    QStringList mostrati;
    for (const QString nome : {"AddTCPServer", "AddTCPCentrale", "AddTCPTavelo", "AddTCPOrbex", "AddTCPTerminale",
                               "AddRL7148", "AddTLC", "AddCMD", "AddTVL", "AddBRK", "AddOBX", "AddLirra"}) {
        if (!f.Pulsante(nome)->isHidden())
            mostrati << nome;
    }
    return mostrati;
}

TEST_F(FrmNodiTest, UnaPostazioneSenzaNumeroApreDaSolaIlSuoEditore)
{
    Postazione(5, 1);
    FrmNodi& f = Avvia();
    EXPECT_EQ(Editore<FrmIDWKS>(), nullptr);
    f.Timer1Tick();
    FrmIDWKS* editore = Editore<FrmIDWKS>();
    ASSERT_NE(editore, nullptr);
    EXPECT_FALSE(f.isEnabled());
    // Cancel changes nothing and gives the main window back.
    editore->AnnullaIDButton->click();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gPostazione.IdWKS, 5);
    EXPECT_FALSE(f.Timer1.isActive());
}

// The editors stay above the main window, which they may hold disabled, and
// Escape presses their Cancel: "Terminal ID" opened by itself at start and a
// server link's editor opened by its Add button.
TEST_F(FrmNodiTest, GliEditoriStannoSopraEdEscPremeCancel)
{
    ApplicaTastoEsc();
    Postazione(5, 1);
    FrmNodi& f = Avvia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, prova::kAttesaAssestamento));
    f.Timer1Tick();
    FrmIDWKS* wks = Editore<FrmIDWKS>();
    ASSERT_NE(wks, nullptr);
    EXPECT_EQ(wks->windowTitle(), QStringLiteral("Terminal ID"));
    EXPECT_TRUE(prova::TenutaSopra(wks, &f));
    EXPECT_FALSE(f.isEnabled());
    ASSERT_TRUE(prova::EscSu(wks));
    EXPECT_EQ(Editore<FrmIDWKS>(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gPostazione.IdWKS, 5);

    f.Premi("AddTCPServer");
    FrmIDMON* mon = Editore<FrmIDMON>();
    ASSERT_NE(mon, nullptr);
    EXPECT_TRUE(prova::TenutaSopra(mon, &f));
    ASSERT_TRUE(prova::EscSu(mon));
    EXPECT_EQ(Editore<FrmIDMON>(), nullptr);
    EXPECT_TRUE(f.isEnabled());
}

// OK, Cancel, Delete and Property keep one place each, one above the other,
// whatever node is selected: Delete appearing for a link does not take the
// place where Property stood at the root, and no button moves when another
// is shown or hidden.
TEST_F(FrmNodiTest, IPulsantiDiDestraRestanoAlLoroPostoPerOgniNodo)
{
    FrmNodi& f = AvviaConOgniTipoDiNodo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, prova::kAttesaAssestamento));

    struct Caso {
        const char* nodo;
        bool elimina;
        bool proprieta;
    };
    const Caso casi[] = {
        {"r", false, true},         {"LIR1", true, true},     {"r", false, true},        {"PAD2", true, true},
        {"PAD2CEN1", true, true},   {"TCP3", true, false},    {"TER4", true, false},     {"TER4TER1", true, true},
        {"REL5", true, false},      {"REL5RLA1", true, true}, {"TLC6TLA1", true, true},  {"CMD7VTP1", true, true},
        {"CMD7", true, false},      {"MON8", true, true},     {"TVL9CEN1", true, true},  {"OBX10", true, true},
        {"r", false, true},
    };
    const QList<QPushButton*> colonna{f.OkButton, f.CancelButton, f.DelButton, f.ProperButton};
    QMap<QPushButton*, QRect> posto;
    for (const Caso& caso : casi) {
        QTreeWidgetItem* nodo = f.Nodo(caso.nodo);
        ASSERT_NE(nodo, nullptr) << caso.nodo;
        Seleziona(f, nodo);
        f.layout()->activate();
        EXPECT_EQ(f.DelButton->isVisible(), caso.elimina) << caso.nodo;
        EXPECT_EQ(f.ProperButton->isVisible(), caso.proprieta) << caso.nodo;
        for (QPushButton* p : colonna) {
            if (!p->isVisible())
                continue;
            if (!posto.contains(p))
                posto.insert(p, p->geometry());
            const QRect dove = p->geometry();
            EXPECT_EQ(dove, posto.value(p)) << caso.nodo << ": " << p->text().toStdString() << " at y " << dove.y()
                                            << ", first at y " << posto.value(p).y();
        }
    }
    // Four places, one above the other in that order.
    ASSERT_EQ(posto.size(), 4);
    for (int i = 1; i < colonna.size(); ++i) {
        EXPECT_EQ(posto.value(colonna[i]).x(), posto.value(colonna[0]).x());
        EXPECT_GE(posto.value(colonna[i]).top(), posto.value(colonna[i - 1]).bottom());
    }
}

// Property opens the editor of the selected node holding the main window,
// greyed, until it closes: a click on the main window gives the keyboard
// back to the editor, for every kind of node. An editor opened by an Add
// button holds nothing: the main window stays usable and keeps the keyboard
// it is clicked for, and that editor closing does not enable the main window
// while a Property editor holds it.
TEST_F(FrmNodiTest, UnClicSullaPrincipaleTenutaRidaLaTastieraAllEditore)
{
    CustodisciFinestre();
    FrmNodi& f = AvviaConOgniTipoDiNodo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, prova::kAttesaAssestamento));
    const auto editoreAperto = [] {
        EditoreLinks* aperto = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<EditoreLinks*>(w); e && e->isVisible())
                aperto = e;
        return aperto;
    };
    const std::pair<const char*, const char*> casi[] = {
        {"r", "FrmIDWKS"},         {"LIR1", "frmcomm"},       {"PAD2", "frmcomm"},       {"PAD2CEN1", "FrmIDPAD"},
        {"TCP3CEN1", "FrmIDTCP"},  {"TER4TER1", "FrmIDTER"},  {"REL5RLA1", "FrmIDFNL"},  {"TLC6TLA1", "FrmIDTLC"},
        {"CMD7VTP1", "FrmIDVTP"},  {"MON8", "FrmIDMON"},      {"TVL9", "FrmCommTvl"},    {"TVL9CEN1", "FrmIDTVL"},
        {"OBX10CEN1", "FrmIDOBX"},
    };
    for (const auto& [chiave, nome] : casi) {
        SCOPED_TRACE(chiave);
        ASSERT_NE(f.Nodo(chiave), nullptr);
        Seleziona(f, f.Nodo(chiave));
        f.ProperButton->click();
        QPointer<EditoreLinks> editore = editoreAperto();
        ASSERT_FALSE(editore.isNull());
        EXPECT_EQ(editore->objectName(), nome);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editore, prova::kAttesaAssestamento));
        EXPECT_EQ(prova::FuocoDopoIlClic(&f, editore), editore.data());
        EXPECT_TRUE(editore->isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(f.isEnabled());
        editore->AnnullaIDButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editore.isNull());
        EXPECT_TRUE(f.isEnabled());
    }

    // A panel added to PAD2: the main window stays usable beside its editor.
    Seleziona(f, f.Nodo("PAD2"));
    f.Premi("AddCentr");
    QPointer<EditoreLinks> aggiunta = editoreAperto();
    ASSERT_FALSE(aggiunta.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(aggiunta, prova::kAttesaAssestamento));
    EXPECT_EQ(prova::FuocoDopoIlClic(&f, &f), &f);
    EXPECT_TRUE(f.isEnabled());
    // Property of the root meanwhile: its editor holds the main window, also
    // when the panel's editor is cancelled.
    Seleziona(f, f.Nodo("r"));
    f.ProperButton->click();
    QPointer<EditoreLinks> postazione = Editore<FrmIDWKS>();
    ASSERT_FALSE(postazione.isNull());
    aggiunta->AnnullaIDButton->click();
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(prova::FuocoDopoIlClic(&f, postazione), postazione.data());
    postazione->AnnullaIDButton->click();
    EXPECT_TRUE(f.isEnabled());
}

// The program started on a new folder gives it the default master key: the
// key of a local MON link, whose key box is hidden, is written with it.
TEST_F(FrmNodiTest, UnaCartellaNuovaRiceveLaChiavePredefinita)
{
    QFile::remove(Percorso(kFileImpostazioni));
    AvvioLinks(Cartella());
    EXPECT_EQ(ChiaveMasterPredefinita(Cartella()), QStringLiteral("90690593"));
    EXPECT_FALSE(LogContiene({"ChiaveMasterPredefinita"})) << RigheLog().join('\n').toStdString();
}

TEST_F(FrmNodiTest, UnaTabellaCfgWKSVuotaNonApreLEditore)
{
    FrmNodi& f = Avvia();
    EXPECT_EQ(gPostazione.IdWKS, 10);
    f.Timer1Tick();
    EXPECT_EQ(Editore<FrmIDWKS>(), nullptr);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(FrmNodiTest, LaRadiceOffreILinkDelRuolo)
{
    struct Caso {
        int ruolo;
        const char* tipoEsistente;
        QStringList attesi;
    };
    const QStringList seriali{"AddTVL", "AddBRK", "AddOBX", "AddLirra"};
    const Caso casi[] = {
        {3, nullptr, {"AddTCPServer"}},
        {3, "MON", {}},
        {4, "MON", {"AddTCPServer"}},
        {1, "MON", QStringList{"AddTCPServer", "AddTCPCentrale", "AddTCPTavelo", "AddTCPOrbex", "AddTCPTerminale",
                               "AddRL7148", "AddTLC", "AddCMD"} + seriali},
        {1, "TER", QStringList{"AddTCPServer", "AddTCPCentrale", "AddTCPTavelo", "AddTCPOrbex", "AddRL7148", "AddTLC",
                               "AddCMD"} + seriali},
        {0, "REL", QStringList{"AddTLC", "AddCMD"} + seriali},
    };
    for (const Caso& caso : casi) {
        ResetGestioneLink();
        Database::Apri(Cartella(), kFileLinks).Execute("DELETE FROM CfgWKS");
        Database::Apri(Cartella(), kFileLinks).Execute("DELETE FROM Config");
        Postazione(402, caso.ruolo);
        if (caso.tipoEsistente)
            Riga("Config", {{"Tipo", caso.tipoEsistente}, {"IDSeriale", 1}, {"Porta", 100}});
        FrmNodi& f = Avvia();
        EXPECT_EQ(PulsantiRadice(f), caso.attesi) << caso.ruolo << " " << (caso.tipoEsistente ? caso.tipoEsistente : "");
        EXPECT_FALSE(f.ProperButton->isHidden());
        EXPECT_TRUE(f.DelButton->isHidden());
    }
}

// Server 5 adds a TER link with local terminal 5-01 and a remote terminal of
// server 7, a TCP link with panel 30 and a remote MON link to server 8; OK
// writes the rows the console reads at its next start.
TEST_F(FrmNodiTest, UnServerAggiungeTerminaliPannelliEServerEConferma)
{
    Postazione(500, 1);
    QFile::remove(Percorso("DBKord05.mdb"));
    FrmNodi& f = Avvia();

    f.Premi("AddTCPTerminale");
    FrmIDTER* ter = Editore<FrmIDTER>();
    ASSERT_NE(ter, nullptr);
    EXPECT_EQ(ter->Campi.SerID->text(), "05");
    EXPECT_FALSE(ter->Campi.SerID->isEnabled());
    Scrivi(ter->Campi.TerID, "01");
    Scrivi(ter->Campi.Descrizione, "Sala");
    ter->Campi.RA[0]->setText("10");
    ter->Campi.RA[1]->setText("0");
    ter->Campi.RA[2]->setText("0");
    ter->Campi.RA[3]->setText("1");
    ter->ContinuaIDButton->click();
    EXPECT_EQ(Editore<FrmIDTER>(), nullptr);

    f.UpdateNode("TER1");
    f.Premi("AddTerminale");
    ter = Editore<FrmIDTER>();
    ASSERT_NE(ter, nullptr);
    ter->Campi.Remoto[1]->click();
    EXPECT_TRUE(ter->Campi.SerID->isEnabled());
    EXPECT_FALSE(ter->Campi.Protezione.ProtectionFrame->isHidden());
    Scrivi(ter->Campi.SerID, "07");
    ter->Campi.RA[0]->setText("10");
    ter->Campi.RA[1]->setText("0");
    ter->Campi.RA[2]->setText("0");
    ter->Campi.RA[3]->setText("7");
    ter->ContinuaIDButton->click();
    EXPECT_EQ(Editore<FrmIDTER>(), nullptr) << m_messaggi.join('\n').toStdString();

    f.UpdateNode("r");
    f.Premi("AddTCPCentrale");
    FrmIDTCP* tcp = Editore<FrmIDTCP>();
    ASSERT_NE(tcp, nullptr);
    EXPECT_EQ(tcp->IdN->text(), "001");
    Scrivi(tcp->IdN, "30");
    Scrivi(tcp->Descrizione, "Banca");
    tcp->RA[0]->setText("192");
    tcp->RA[1]->setText("168");
    tcp->RA[2]->setText("1");
    tcp->RA[3]->setText("30");
    tcp->ContinuaIDButton->click();
    EXPECT_EQ(Editore<FrmIDTCP>(), nullptr) << m_messaggi.join('\n').toStdString();

    f.UpdateNode("r");
    f.Premi("AddTCPServer");
    FrmIDMON* mon = Editore<FrmIDMON>();
    ASSERT_NE(mon, nullptr);
    EXPECT_TRUE(mon->Campi.Remoto[1]->isChecked());
    EXPECT_EQ(mon->Campi.Protezione.MK->text(), prova::kChiaveProva);
    EXPECT_EQ(mon->Campi.Protezione.MK->echoMode(), QLineEdit::Password);
    Scrivi(mon->Campi.SerID, "08");
    mon->Campi.RA[0]->setText("10");
    mon->Campi.RA[1]->setText("8");
    mon->Campi.RA[2]->setText("0");
    mon->Campi.RA[3]->setText("1");
    mon->ContinuaIDButton->click();
    EXPECT_EQ(Editore<FrmIDMON>(), nullptr) << m_messaggi.join('\n').toStdString();
    EXPECT_TRUE(m_messaggi.isEmpty());

    f.OkButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_TRUE(m_messaggi.isEmpty()) << m_messaggi.join('\n').toStdString();

    EXPECT_EQ(Righe(kFileLinks, "SELECT Tipo, Descrizione, IDSeriale, Porta, MA0, MA1, MA2, MA3, Remoto, TimeOut "
                                "FROM Config"),
              QStringList({"TER|TCP/IP TERMINALS|1|1|0|0|0|0|0|0", "TCP|TCP/IP CONTROLS|2|1|0|0|0|0|0|0",
                           "MON| |3|800|10|8|0|1|-1|1"}));
    EXPECT_EQ(Righe(kFileLinks, "SELECT IDseriale, IDscheda, IndPAD, Remoto, TimeOut, FiltroEventi, Descrizione "
                                "FROM Schedini"),
              QStringList({"1|501|1111111111|0|1||Sala", "1|700|1111111111|-1|1|| ", "2|30|1111111111|0|1||Banca"}));
    EXPECT_EQ(Righe(kFileLinks, "SELECT IdWKS, TipoWKS FROM CfgWKS"), QStringList{"500|1"});
    const QString criptata = CriptaTesto(prova::kChiaveProva);
    for (const QString tabella : {"Config", "Schedini", "CfgWKS"}) {
        for (const QString& mk : Righe(kFileLinks, "SELECT MK FROM " + tabella)) {
            EXPECT_EQ(mk.size(), 9);
            EXPECT_EQ(mk, criptata) << tabella.toStdString();
        }
    }
    EXPECT_TRUE(QFile::exists(Percorso("DBKord05.mdb")));
    EXPECT_TRUE(QFile::exists(Percorso("DBKord08.mdb")));

    // The console's start-up readers load exactly these links and slots.
    Tabella1<Collegamento> letti;
    velkor::Postazione postazione;
    LoadCfgSeriali(Cartella(), letti, postazione);
    LoadCfgSchedini(Cartella(), letti, postazione);
    ASSERT_EQ(letti.Conta(), 3);
    EXPECT_EQ(letti[1].NumSchedini(), 2);
    EXPECT_EQ(letti[1].Schedini[1].ServId, 5);
    EXPECT_EQ(letti[1].Schedini[1].NumTerminale, 1);
    EXPECT_EQ(letti[1].Schedini[2].ServId, 7);
    EXPECT_EQ(letti[1].Schedini[2].IndirizzoIP, "10.0.0.7");
    EXPECT_EQ(letti[2].Schedini[1].IdScheda, 30);
    EXPECT_EQ(letti[2].Schedini[1].IndirizzoIP, "192.168.1.30");
    EXPECT_EQ(letti[3].ServIdPeer, 8);
    EXPECT_EQ(letti[3].MK, prova::kChiaveProva);
    EXPECT_EQ(postazione.IdWKS, 500);
}

TEST_F(FrmNodiTest, UnDatabaseDiServerEsistenteNonCambia)
{
    Postazione(500, 1);
    CreaDatabaseServer(Cartella(), 5);
    Database::Apri(Cartella(), "DBKord05.mdb").Execute("INSERT INTO Periferiche (codPeriferica) VALUES (9)");
    Database::Apri(Cartella(), "DBKord05.mdb").Chiudi();
    const QByteArray prima = Impronte().value("DBKord05.mdb");
    FrmNodi& f = Avvia();
    f.OkButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_EQ(Impronte().value("DBKord05.mdb"), prima);
}

TEST_F(FrmNodiTest, EliminareUnLinkTogliePureISuoiPannelliNelDatabase)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "PAD"}, {"IDSeriale", 1}, {"Porta", 1}});
    Riga("Config", {{"Tipo", "PAD"}, {"IDSeriale", 2}, {"Porta", 2}});
    Riga("Controls", {{"ServId", 1}, {"codperiferica", 5}, {"idseriale", 2}, {"idscheda", 1}});
    Riga("Controls", {{"ServId", 1}, {"codperiferica", 6}, {"idseriale", 1}, {"idscheda", 1}});
    FrmNodi& f = Avvia();
    f.UpdateNode("PAD2");
    EXPECT_FALSE(f.Pulsante("AddCentr")->isHidden());
    f.DelButton->click();
    EXPECT_EQ(f.Nodo("PAD2"), nullptr);
    EXPECT_EQ(f.NodoSelezionato(), "r");
    f.OkButton->click();
    EXPECT_EQ(Righe(kFileLinks, "SELECT IDSeriale FROM Config"), QStringList{"1"});
    EXPECT_EQ(Righe(kFileLinks, "SELECT idseriale FROM Controls"), QStringList{"1"});
}

TEST_F(FrmNodiTest, EliminareTerminaliSvuotaOSfoltisceTerminals)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "TER"}, {"IDSeriale", 1}});
    for (int t : {101, 102, 103}) {
        Riga("Schedini", {{"IDseriale", 1}, {"IDscheda", t}});
        Riga("Terminals", {{"ServId", 1}, {"codperiferica", 5}, {"idscheda", t}});
    }
    // One terminal under a link that stays: only its rows go.
    FrmNodi& f = Avvia();
    f.UpdateNode("TER1TER2");
    f.DelButton->click();
    f.OkButton->click();
    EXPECT_EQ(Righe(kFileLinks, "SELECT idscheda FROM Terminals"), QStringList({"101", "103"}));

    // The TER link with its terminals: Terminals is emptied.
    m_finito = false;
    FrmNodi& g = Avvia();
    g.UpdateNode("TER1");
    g.DelButton->click();
    g.OkButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_TRUE(Righe(kFileLinks, "SELECT idscheda FROM Terminals").isEmpty());
    EXPECT_TRUE(Righe(kFileLinks, "SELECT * FROM Schedini").isEmpty());
}

TEST_F(FrmNodiTest, CancelDopoLeModificheNonCambiaNessunFile)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "TER"}, {"IDSeriale", 1}});
    Riga("Schedini", {{"IDseriale", 1}, {"IDscheda", 101}});
    const auto prima = Impronte();
    FrmNodi& f = Avvia();
    f.UpdateNode("TER1");
    f.DelButton->click();
    f.UpdateNode("r");
    f.Premi("AddRL7148");
    f.CancelButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_EQ(Impronte(), prima);
}

// Another program holds Links.mdb: the commit tells the user, leaves the
// file as it was and keeps the program open with its edits.
TEST_F(FrmNodiTest, UnLinksMdbCheNonSiPuoScrivereRestaComEra)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "REL"}, {"IDSeriale", 1}, {"Descrizione", "Relay Cards"}});
    FrmNodi& f = Avvia();
    f.UpdateNode("REL1");
    f.DelButton->click();

    const int attesa = Database::AttesaBloccoMs();
    Database::SetAttesaBloccoMs(50);
    Database altro = Database::Apri(Cartella(), kFileLinks);
    altro.BeginTrans();
    const QByteArray prima = Impronte().value(kFileLinks);
    f.OkButton->click();
    altro.Rollback();
    altro.Chiudi();
    Database::SetAttesaBloccoMs(attesa);

    EXPECT_FALSE(m_finito);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(m_messaggi.size(), 1);
    EXPECT_TRUE(m_messaggi[0].contains(kFileLinks));
    EXPECT_TRUE(LogContiene({"3186", "Error Saving CfgSeriale "}));
    EXPECT_EQ(Impronte().value(kFileLinks), prima);
    EXPECT_EQ(Righe(kFileLinks, "SELECT IDSeriale FROM Config"), QStringList{"1"});

    // The edits are still there: a second OK stores them.
    m_messaggi.clear();
    f.OkButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_TRUE(Righe(kFileLinks, "SELECT IDSeriale FROM Config").isEmpty());
}

// Relay.MDB holds another program's table and none of its own: it is never
// replaced; the commit tells the user it was not saved, the log names the
// file and the tables it lacks, and the program stays open with its edits.
TEST_F(FrmNodiTest, UnRelayMdbConTabelleDiUnAltroProgrammaNonVieneSostituito)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "REL"}, {"IDSeriale", 1}, {"Descrizione", "Relay Cards"}});
    ScriviFile(kFileRelay, {});
    {
        Database altro = Database::Apri(Cartella(), kFileRelay);
        altro.Execute("CREATE TABLE Ripristino (riga TEXT)");
        altro.Execute("INSERT INTO Ripristino VALUES ('di un altro programma')");
    }
    FrmNodi& f = Avvia();
    SalvaSchedaRele(2, "&H300", 0, 5, 0, "RLA");
    f.OkButton->click();

    EXPECT_FALSE(m_finito);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(m_messaggi.size(), 1);
    EXPECT_TRUE(m_messaggi[0].contains(kFileRelay));
    EXPECT_TRUE(LogContiene({"cannot use Relay.MDB", "Fenlo"}));
    EXPECT_EQ(Righe(kFileRelay, "SELECT riga FROM Ripristino"), QStringList{"di un altro programma"});
    EXPECT_FALSE(Database::Apri(Cartella(), kFileRelay).EsisteTabella("Fenlo"));
    EXPECT_FALSE(QFile::exists(Percorso(kFileRelay + ".precedente")));
}

// The device tables go to their own databases, made from their schemas on a
// fresh folder; a deleted recorder is left out.
TEST_F(FrmNodiTest, IDispositiviVannoNeiLoroDatabase)
{
    Postazione(100, 1);
    Riga("Config", {{"Tipo", "REL"}, {"IDSeriale", 1}, {"Descrizione", "Relay Cards"}});
    Riga("Config", {{"Tipo", "TLC"}, {"IDSeriale", 2}, {"Descrizione", "Video cameras"}});
    FrmNodi& f = Avvia();
    SalvaSchedaRele(2, "&H300", 0, 5, 0, "RLA");
    SalvaTelecamera(1, "10.0.0.1", "Uscita", 0, "admin", "", 0, 0, "TLA");
    SalvaTelecamera(3, "10.0.0.3", "Ingresso", 0, "admin", "", 0, 0, "TLB");
    f.RicostruisciAlbero();
    EXPECT_EQ(f.Nodo("REL1RLA1")->text(0), "RL-7124 002 &H300,0,05");
    f.UpdateNode("TLC2TLA1");
    f.DelButton->click();
    f.OkButton->click();
    EXPECT_TRUE(m_finito);
    EXPECT_EQ(Righe(kFileRelay, "SELECT idfenlo, Tipo, AddrLed, Irq, Card_Index FROM Fenlo"), QStringList{"2|1|&H300|5|0"});
    EXPECT_EQ(Righe(kFileVideoCamera, "SELECT idCamera, Tipo, Descrizione FROM Camera"), QStringList{"3|2|Ingresso"});
    EXPECT_TRUE(QFile::exists(Percorso(kFileVideoTape)));
}

// A server database that cannot be made: the user reads why, and the program
// stays open with the edits.
TEST_F(FrmNodiTest, UnDatabaseDiServerCheNonSiPuoCreareVieneDetto)
{
    Riga("CfgWKS", {{"Descrizione", "Centro"}, {"IdWKS", 300}, {"TipoWKS", 1}, {"DBPath", Percorso("manca")}});
    FrmNodi& f = Avvia();
    f.OkButton->click();
    EXPECT_FALSE(m_finito);
    ASSERT_EQ(m_messaggi.size(), 2);
    EXPECT_EQ(m_messaggi[0], "Path not found !");
    EXPECT_TRUE(m_messaggi[1].contains("DBKord"));
    EXPECT_TRUE(LogContiene({"76", "DBKord03.mdb"}));
}

} // namespace
} // namespace velkor::links
