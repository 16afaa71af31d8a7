// The link-slot dialog frmcollega on a small installation: a receiver link
// (LIR) with three slots, a TCP panel link with two, a terminal link (TER);
// this server's panels 10..14 and two panels of server 02; Links.mdb and the
// live event table in the test's folder. Panel 10 is on the receiver's
// slot 1, panel 11 on the TCP link's slot 1.
#include "console/network/windows/frmcollega.h"

#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/installation/archivio_periferiche.h"
#include "console/shell/avvio.h"
#include "console/shell/servizi_esterni.h"
#include "console/devices/operatori.h"
#include "console/links/abbinamenti_links.h"
#include "console/network/collega_periferiche.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/links/ricevuti_prova.h"
#include "tests/console/links/cartella_un_link.h"
#include "tests/support/links_prova.h"
#include "tests/support/righe_eventi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QDeadlineTimer>
#include <memory>
#include <ostream>
#include <string>

namespace velkor::prova {
namespace {

class FrmCollegaTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        PreparaLinks(gPathApp);
        m_principale = std::make_unique<frmbase>();
    }

    void TearDown() override
    {
        delete frmcollega::Aperta();
        m_principale.reset();
        gOperatoreCorrente = TOperatore();
        RicevutiProva::TearDown();
    }

    static void InLista(qint16 ServId, qint16 cod, qint16 tipo, const QString& descrizione)
    {
        auto rec = Periferica(cod, tipo, TipoConSettori(tipo) ? std::initializer_list<int>{1} : std::initializer_list<int>{});
        rec->ServId = ServId;
        rec->Descrizione = descrizione;
        UpdateListaTotalePeriferiche(*rec, -1);
    }

    // Puts panel `cod` of this server on slot `slot` of link `link`, with its
    // keys and its row of Controls.
    static void Sullo(qint16 cod, qint16 link, qint16 slot)
    {
        TPeriferica rec;
        ASSERT_TRUE(GetPeriferica(1, cod, rec));
        Lega(rec, link, slot);
        SaveControlsLinks(1, cod, link, slot);
    }

    // Panel 10 on slot `slot10` of the receiver link.
    void Impianto(qint16 slot10 = 1)
    {
        m_lir = NuovoLink(TipoLink::LIR, 3);
        gCollegamenti[m_lir].Descrizione = QStringLiteral("Ricevitore nord");
        m_tcp = NuovoLink(TipoLink::TCP, 2);
        for (int i = 1; i <= 2; ++i)
            gCollegamenti[m_tcp].Schedini[i].IndirizzoIP = QStringLiteral("127.0.0.%1").arg(20 + i);
        m_ter = NuovoLink(TipoLink::TER, 1);
        gCollegamenti[m_ter].Schedini[1].IdScheda = 103;
        InLista(1, 10, 1, QStringLiteral("Banca centro"));
        InLista(1, 11, 2, QStringLiteral("Magazzino"));
        InLista(2, 12, 1, QStringLiteral("Remota bis"));
        InLista(1, 12, 1, QStringLiteral("Posta"));
        InLista(1, 13, 3, QStringLiteral("Ospedale"));
        InLista(1, 14, 7, QStringLiteral("Museo"));
        InLista(2, 15, 1, QStringLiteral("Remota"));
        InitStatoLink();
        Sullo(10, m_lir, slot10);
        Sullo(11, m_tcp, 1);
        SenzaDispositivi();
    }

    // The receiver link's device list emptied, so that a rebuild shows.
    void SenzaDispositivi() const
    {
        gStatoCollegamenti[m_lir].NumDispositivi = 0;
        gStatoCollegamenti[m_lir].Dispositivi.Svuota();
    }

    static QStringList Righe(const QListWidget* lista)
    {
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }
    static int Scelta(const QListWidget* lista)
    {
        const QList<QListWidgetItem*> scelte = lista->selectedItems();
        return scelte.isEmpty() ? -1 : lista->row(scelte.first());
    }
    static void Clicca(QListWidget* lista, int riga)
    {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(riga)).center());
    }
    // The buttons shown: "A" AggiungiButton, "T" TogliButton.
    static QString Bottoni(const frmcollega& f)
    {
        return QString(f.AggiungiButton->isHidden() ? "" : "A") + (f.TogliButton->isHidden() ? "" : "T");
    }

    // The rows of table Controls as "ServId,cod,idseriale,idscheda", by panel.
    QStringList Controlli() const
    {
        Database db = Database::Apri(m_dir.path(), kFileLinks);
        Recordset rs = db.Snapshot(QStringLiteral(
            "SELECT ServId, codperiferica, idseriale, idscheda FROM Controls ORDER BY ServId, codperiferica"));
        QStringList righe;
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringLiteral("%1,%2,%3,%4")
                         .arg(rs.Intero("ServId"))
                         .arg(rs.Intero("codperiferica"))
                         .arg(rs.Intero("idseriale"))
                         .arg(rs.Intero("idscheda"));
        return righe;
    }
    // The live event rows as "code ServId-cod operator".
    QStringList Eventi() const
    {
        QStringList righe;
        for (const RigaArchiviata& r : RicevutiProva::Righe())
            righe << QStringLiteral("%1 %2-%3").arg(r.tipoEvento).arg(r.servId).arg(r.codPeriferica);
        return righe;
    }

    std::unique_ptr<frmbase> m_principale;
    qint16 m_lir = 0;
    qint16 m_tcp = 0;
    qint16 m_ter = 0;
};

TEST(CollegaPeriferiche, LinkElencatiEFamiglieOfferte)
{
    struct Caso {
        const char* tipo;
        bool elencato;
        bool generale, tavelo, orbex, brisko; // panel types 1, 3, 7, 11
    };
    const Caso casi[] = {
        {"LIR", true, true, false, true, true},   {"DIR", true, true, false, true, true},
        {"PAD", true, true, false, true, true},   {"SCH", true, true, false, true, true},
        {"TCP", true, true, false, true, true},   {"TBS", true, true, false, true, true},
        {"TVL", true, false, true, false, false}, {"TTV", true, false, true, false, false},
        {"OBX", true, false, false, true, false}, {"TOB", true, false, false, true, false},
        {"BRK", true, false, false, false, true}, {"TBK", true, false, false, false, true},
        {"TER", false, false, false, false, false}, {"MON", false, false, false, false, false},
        {"REL", false, false, false, false, false}, {"TLC", false, false, false, false, false},
        {"CMD", false, false, false, false, false},
    };
    for (const Caso& c : casi) {
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(LinkCollegabile(tipo), c.elencato) << c.tipo;
        EXPECT_EQ(PerifericaPerLink(tipo, 1), c.generale) << c.tipo;
        EXPECT_EQ(PerifericaPerLink(tipo, 3), c.tavelo) << c.tipo;
        EXPECT_EQ(PerifericaPerLink(tipo, 7), c.orbex) << c.tipo;
        EXPECT_EQ(PerifericaPerLink(tipo, 11), c.brisko) << c.tipo;
    }
}

TEST(CollegaPeriferiche, PrefissoDelloSlotPerTipo)
{
    Schedino s;
    s.IdScheda = 7;
    s.IndPAD = QStringLiteral("aab");
    s.IndirizzoIP = QStringLiteral("127.0.0.9");
    const std::pair<const char*, const char*> casi[] = {
        {"PAD", "007 aab : "}, {"TVL", "007 aab : "}, {"OBX", "007 aab : "}, {"BRK", "007 : "},
        {"TCP", "007 127.0.0.9 : "}, {"TTV", "007 127.0.0.9 : "}, {"TOB", "007 127.0.0.9 : "},
        {"TBK", "007 127.0.0.9 : "}, {"LIR", "07 : "}, {"DIR", "07 : "}, {"SCH", "07 : "}, {"TBS", "07 : "},
    };
    for (const auto& [tipo, prefisso] : casi) {
        Collegamento c;
        c.tipo = QString::fromLatin1(tipo);
        EXPECT_EQ(PrefissoSlot(c, s), QString::fromLatin1(prefisso)) << tipo;
    }
}

TEST_F(FrmCollegaTest, SenzaLinkElencabiliNienteDaSceglieENienteScritto)
{
    NuovoLink(TipoLink::TER, 1);
    NuovoLink(TipoLink::MON);
    NuovoLink(TipoLink::REL);
    InLista(1, 10, 1, QStringLiteral("Banca centro"));

    m_principale->MnuCollegamento->trigger();
    frmcollega* f = frmcollega::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, 0);
    EXPECT_TRUE(f->ListaSeriali->isHidden());
    EXPECT_TRUE(f->ListaAlcune[1]->isHidden());
    EXPECT_EQ(f->ListaAlcune[0]->count(), 0);
    EXPECT_EQ(Bottoni(*f), "");
    EXPECT_EQ(f->FrmElenchi[0]->title(), TestiLingua::Istanza().Testo(291));
    EXPECT_EQ(f->RegistraButton->text(), TestiLingua::Istanza().Testo(167));

    f->RegistraButton->click();
    EXPECT_EQ(frmcollega::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_TRUE(Eventi().isEmpty());
    EXPECT_TRUE(Controlli().isEmpty());
}

TEST_F(FrmCollegaTest, ILinkLeRigheDegliSlotELePerifericheDisponibili)
{
    Impianto();
    frmcollega* f = frmcollega::Mostra();
    ASSERT_EQ(f->ListaSeriali->count(), 2);
    EXPECT_EQ(f->ListaSeriali->itemText(0), "01  Ricevitore nord");
    EXPECT_EQ(f->ListaSeriali->itemText(1), "02 ");
    EXPECT_EQ(f->LinkSelezionato(), m_lir);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01 : 010 Banca centro", "02 : ", "03 : "}));
    EXPECT_EQ(Scelta(f->ListaAlcune[1]), -1);
    // This server's panels that no slot holds, without the fire panel (13);
    // server 02's panels are never offered, though one shares a code.
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"012 Posta", "014 Museo"}));
    EXPECT_EQ(Scelta(f->ListaAlcune[0]), 0);
    EXPECT_EQ(Bottoni(*f), "");

    f->ListaSeriali->setCurrentIndex(1);
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"001 127.0.0.21 : 011 Magazzino", "002 127.0.0.22 : "}));
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"012 Posta", "014 Museo"}));
    Clicca(f->ListaAlcune[1], 0);
    EXPECT_EQ(Bottoni(*f), "T");
    Clicca(f->ListaAlcune[1], 1);
    EXPECT_EQ(Bottoni(*f), "A");
}

TEST_F(FrmCollegaTest, LegareLUltimaRigaDisponibileNonLasciaNullaScelto)
{
    Impianto();
    frmcollega* f = frmcollega::Mostra();
    Clicca(f->ListaAlcune[0], 1);
    Clicca(f->ListaAlcune[1], 2);
    ASSERT_EQ(Bottoni(*f), "A");
    f->AggiungiButton->click();
    EXPECT_EQ(Righe(f->ListaAlcune[1])[2], "03 : 014 Museo");
    EXPECT_EQ(Scelta(f->ListaAlcune[1]), 2);
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList{"012 Posta"});
    EXPECT_EQ(Scelta(f->ListaAlcune[0]), -1);
    EXPECT_EQ(Bottoni(*f), "T");
    // Nothing is live until Registra.
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[3].CodPeriferica, 0);
    EXPECT_EQ(gCollegamentiTmp[m_lir].Schedini[3].CodPeriferica, 14);

    // Binding the first of two lines chooses the one that followed.
    Clicca(f->ListaAlcune[1], 0);
    f->TogliButton->click();
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"010 Banca centro", "012 Posta"}));
    Clicca(f->ListaAlcune[0], 0);
    Clicca(f->ListaAlcune[1], 1);
    f->AggiungiButton->click();
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList{"012 Posta"});
    EXPECT_EQ(Scelta(f->ListaAlcune[0]), 0);

    // Annulla drops everything.
    f->AnnullaButton->click();
    EXPECT_EQ(frmcollega::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[1].CodPeriferica, 10);
    EXPECT_TRUE(Eventi().isEmpty());
    EXPECT_EQ(Controlli(), QStringList({"1,10,1,1", "1,11,2,1"}));
}

// A panel moved between two slots of one save: 37 for the old slot and 36
// for the new one in link and slot order, its keys moved, its row of Controls
// ending on the new slot, and the link's device list rebuilt.
struct Spostamento {
    qint16 da, a;
    QStringList eventi;
    // Taken off its old slot before it is bound to the new one, the panel
    // takes its own key back; bound first, it gets a new key and the old one
    // is removed.
    bool stessaChiave;
};

void PrintTo(const Spostamento& s, std::ostream* os)
{
    *os << "slot " << s.da << " -> " << s.a;
}

class FrmCollegaSpostamentoTest : public FrmCollegaTest, public ::testing::WithParamInterface<Spostamento> {};

TEST_P(FrmCollegaSpostamentoTest, UnaPerifericaSpostataDaUnoSlotAllAltro)
{
    const Spostamento& c = GetParam();
    Impianto(c.da);
    const qint16 chiaveVecchia = gCollegamenti[m_lir].Schedini[c.da].KeySettore[1];
    ASSERT_GT(chiaveVecchia, 0);
    gOperatoreCorrente.CodOperatore = QStringLiteral("0042");

    frmcollega* f = frmcollega::Mostra();
    Clicca(f->ListaAlcune[1], c.da - 1);
    f->TogliButton->click();
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"010 Banca centro", "012 Posta", "014 Museo"}));
    Clicca(f->ListaAlcune[0], 0);
    Clicca(f->ListaAlcune[1], c.a - 1);
    f->AggiungiButton->click();
    f->RegistraButton->click();

    EXPECT_EQ(Eventi(), c.eventi);
    for (const RigaEventoLetta& r : RigheEventi(m_dir.path())) {
        EXPECT_EQ(r.settore, 0);
        EXPECT_EQ(r.zona, 0);
        EXPECT_EQ(r.stato, 1);
        EXPECT_EQ(r.evAck, 0);
        EXPECT_EQ(r.operatore, "0042");
        EXPECT_TRUE(r.ora.endsWith(":00")) << r.ora.toStdString(); // hours and minutes
    }
    EXPECT_EQ(Controlli(), QStringList({"1,10,1," + QString::number(c.a), "1,11,2,1", "1,12,0,0", "1,14,0,0"}));
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[c.da].CodPeriferica, 0);
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[c.da].KeySettore[1], 0);
    const qint16 chiaveNuova = gCollegamenti[m_lir].Schedini[c.a].KeySettore[1];
    ASSERT_GT(chiaveNuova, 0);
    EXPECT_EQ(chiaveNuova == chiaveVecchia, c.stessaChiave);
    EXPECT_EQ(gKeys[chiaveVecchia].CodPeriferica, c.stessaChiave ? 10 : -1);
    EXPECT_EQ(gKeys[chiaveNuova].CodPeriferica, 10);
    EXPECT_EQ(gListaPerOnLine[gKeys[chiaveNuova].Periferica].IndiceDevice, c.a);
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(1, 10)].IndiceDevice, c.a);
    // The receiver polls the panel at its new address.
    const StatoCollegamento& stato = gStatoCollegamenti[m_lir];
    ASSERT_EQ(stato.NumDispositivi, 1);
    EXPECT_EQ(stato.Dispositivi[1].Indirizzo, c.a);
    EXPECT_TRUE(gCollegamenti[m_lir].Modificato);
    EXPECT_FALSE(gCollegamenti[m_tcp].Modificato);
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(OrdineDegliSlot, FrmCollegaSpostamentoTest,
                         ::testing::Values(Spostamento{1, 3, {"37 1-10", "36 1-10"}, true},
                                           Spostamento{3, 2, {"36 1-10", "37 1-10"}, false}),
                         [](const ::testing::TestParamInfo<Spostamento>& info) {
                             return "Da" + std::to_string(info.param.da) + "A" + std::to_string(info.param.a);
                         });

TEST_F(FrmCollegaTest, RegistraSenzaModificheRiscriveSoloLeDisponibiliComeLibere)
{
    Impianto();
    const int chiavi = gNumKeys;
    frmcollega* f = frmcollega::Mostra();
    f->RegistraButton->click();
    EXPECT_TRUE(Eventi().isEmpty());
    EXPECT_EQ(gNumKeys, chiavi);
    // No link was rebuilt.
    EXPECT_EQ(gStatoCollegamenti[m_lir].NumDispositivi, 0);
    for (const Collegamento& c : gCollegamenti)
        EXPECT_FALSE(c.Modificato);
    EXPECT_EQ(Controlli(), QStringList({"1,10,1,1", "1,11,2,1", "1,12,0,0", "1,14,0,0"}));
}

// A panel replaced on its slot: 37 and the old keys gone, then 36 and the
// keys of the new one; the panel taken off, shown in the list, is written
// as bound to nothing.
TEST_F(FrmCollegaTest, UnaPerifericaSostituitaSulloStessoSlot)
{
    Impianto();
    const qint16 vecchia = gCollegamenti[m_lir].Schedini[1].KeySettore[1];
    frmcollega* f = frmcollega::Mostra();
    Clicca(f->ListaAlcune[1], 0);
    f->TogliButton->click();
    Clicca(f->ListaAlcune[0], 1);
    ASSERT_EQ(f->ListaAlcune[0]->item(1)->text(), "012 Posta");
    Clicca(f->ListaAlcune[1], 0);
    f->AggiungiButton->click();
    f->RegistraButton->click();

    EXPECT_EQ(Eventi(), QStringList({"37 1-10", "36 1-12"}));
    EXPECT_EQ(gKeys[vecchia].CodPeriferica, -1);
    const qint16 nuova = gCollegamenti[m_lir].Schedini[1].KeySettore[1];
    EXPECT_EQ(gKeys[nuova].CodPeriferica, 12);
    EXPECT_EQ(gKeys[nuova].ServId, 1);
    EXPECT_EQ(Controlli(), QStringList({"1,10,0,0", "1,11,2,1", "1,12,1,1", "1,14,0,0"}));
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(1, 10)].IndiceLink, 0);
}

// A panel taken off while a link of another family is chosen (so the list
// does not show it) is still written as bound to nothing.
TEST_F(FrmCollegaTest, UnaPerifericaToltaENonMostrataVieneScrittaLibera)
{
    Impianto();
    CopiaLinks(gCollegamenti, gCollegamentiTmp);
    ImpostaSlotCollega(m_lir, 1, 0);
    RegistraCollegamenti({});
    EXPECT_EQ(Eventi(), QStringList{"37 1-10"});
    EXPECT_EQ(Controlli(), QStringList({"1,10,0,0", "1,11,2,1"}));
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(1, 10)].IndiceLink, 0);
    EXPECT_EQ(gStatoCollegamenti[m_lir].NumDispositivi, 0);
}

// A slot whose panel the list of all peripherals does not hold shows only
// its prefix; taking it off gives back an empty line with its code, written
// as bound to nothing. A slot whose panel was deleted (-1) gives back nothing.
TEST_F(FrmCollegaTest, SlotDiPerifericheMancantiOCancellate)
{
    Impianto();
    gCollegamenti[m_lir].Schedini[2].CodPeriferica = 30;
    gCollegamenti[m_lir].Schedini[3].CodPeriferica = -1;
    gCollegamenti[m_lir].Schedini[3].ServId = -1;
    frmcollega* f = frmcollega::Mostra();
    EXPECT_EQ(Righe(f->ListaAlcune[1]), QStringList({"01 : 010 Banca centro", "02 : ", "03 : "}));
    Clicca(f->ListaAlcune[1], 1);
    EXPECT_EQ(Bottoni(*f), "T");
    f->TogliButton->click();
    EXPECT_EQ(Righe(f->ListaAlcune[0]), QStringList({"", "012 Posta", "014 Museo"}));
    EXPECT_EQ(f->ListaAlcune[0]->item(0)->data(Qt::UserRole).toInt(), 30);
    Clicca(f->ListaAlcune[1], 2);
    EXPECT_EQ(Bottoni(*f), "T");
    f->TogliButton->click();
    EXPECT_EQ(f->ListaAlcune[0]->count(), 3);
    f->RegistraButton->click();

    // Only a panel that was there is taken off with an event.
    EXPECT_EQ(Eventi(), QStringList{"37 1-30"});
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[3].CodPeriferica, 0);
    EXPECT_EQ(Controlli(), QStringList({"1,10,1,1", "1,11,2,1", "1,12,0,0", "1,14,0,0", "1,30,0,0"}));
}

// The live event table cannot be written: the bindings are made all the
// same, the rows 37 and 36 wait in the event writer and reach the table,
// in order, with the next row written.
TEST_F(FrmCollegaTest, SenzaTabellaEventiIRigheAspettanoELeLegatureValgono)
{
    Impianto();
    ResetDBEventi();
    gPostazione.tipoWKS = RuoloWKS::SlaveServer; // the table opened for each row
    ASSERT_TRUE(QFile::remove(Percorso("evtres.mdb")));
    frmcollega* f = frmcollega::Mostra();
    Clicca(f->ListaAlcune[1], 0);
    f->TogliButton->click();
    Clicca(f->ListaAlcune[0], 0);
    Clicca(f->ListaAlcune[1], 1);
    f->AggiungiButton->click();
    f->RegistraButton->click();

    EXPECT_EQ(frmcollega::Aperta(), nullptr);
    EXPECT_EQ(RigheEventiInAttesa(), 2);
    EXPECT_TRUE(LogContiene({"error frmcollega:RegFineCollegamento"}));
    EXPECT_TRUE(LogContiene({"error frmcollega:RegInizioCollegamento"}));
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[2].CodPeriferica, 10);
    EXPECT_GT(gCollegamenti[m_lir].Schedini[2].KeySettore[1], 0);
    EXPECT_EQ(Controlli(), QStringList({"1,10,1,2", "1,11,2,1", "1,12,0,0", "1,14,0,0"}));

    CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
    RegInizioCollegamento(m_tcp, 1);
    EXPECT_EQ(RigheEventiInAttesa(), 0);
    EXPECT_EQ(Eventi(), QStringList({"37 1-10", "36 1-10", "36 1-11"}));
}

// The console started on a folder whose receiver link (COM3, a
// pseudo-terminal) carries panel 12 at address 1; the dialog moves it to
// address 5. After a restart, which reads the bindings back from table
// Controls, the console polls the panel at address 5: the simulated unit
// answering only there reports its alarm.
class FrmCollegaRiavvioTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ASSERT_TRUE(m_pty.Valido());
        Servizi().FineProgramma = [] {};
        const QString cartella = m_dir.path();
        PreparaCartellaUnLink(cartella, TipoLink::LIR, 3, m_pty.PercorsoSlave(), 12);
        // Every code a panel event, the alarm codes with their zone.
        CreaDatabaseDaSchema(cartella, "codevent.mdb");
        Database codici = Database::Apri(cartella, "codevent.mdb");
        codici.Execute("DELETE FROM eventi");
        for (int codice = 1; codice <= 124; ++codice)
            codici.Execute("INSERT INTO eventi (CodEvento, EventodiCentrale, EventoinArchivio, EventoinRicezione, "
                           "EventoinFiltro, Priorita, EventodiZona) VALUES (?, -1, -1, -1, -1, 1, ?)",
                           {codice, QList<int>({3, 10, 11, 12, 14, 24, 25, 27, 28}).contains(codice) ? -1 : 0});
        codici.Chiudi();
        auto rec = Periferica(12, 1, {1, 2});
        SavePeriferica(*rec);
        ResetCollegamenti();
    }

    void TearDown() override
    {
        delete frmcollega::Aperta();
        Spegni();
        ResetServiziEsterni();
        TestiLingua::Istanza().Reset();
        CollegamentiProva::TearDown();
    }

    static void Spegni()
    {
        AzzeraTutto();
        ResetAvvio();
        ResetDBEventi();
    }

    static const StatoCollegamento& Stato() { return gStatoCollegamenti[1]; }

    Pty m_pty;
};

TEST_F(FrmCollegaRiavvioTest, DopoIlRiavvioLaPerifericaSpostataEInterrogataNelNuovoSlot)
{
    AvviaConsole();
    ASSERT_EQ(Stato().NumDispositivi, 1);
    ASSERT_EQ(Stato().Dispositivi[1].Indirizzo, 1);

    frmcollega* f = frmcollega::Mostra();
    QListWidget* slot = f->ListaAlcune[1];
    ASSERT_EQ(slot->count(), 31);
    EXPECT_EQ(slot->item(0)->text(), "01 : 012 Centrale 12");
    slot->setCurrentRow(0);
    f->TogliButton->click();
    f->ListaAlcune[0]->setCurrentRow(0);
    slot->setCurrentRow(4);
    f->AggiungiButton->click();
    EXPECT_EQ(slot->item(4)->text(), "05 : 012 Centrale 12");
    f->RegistraButton->click();
    QStringList eventi;
    for (const RigaEventoLetta& r : RigheEventi(m_dir.path()))
        eventi << QStringLiteral("%1 %2-%3").arg(r.tipoEvento).arg(r.servId).arg(r.codPeriferica);
    EXPECT_EQ(eventi, QStringList({"37 1-12", "36 1-12"}));
    ASSERT_EQ(Stato().NumDispositivi, 1);
    EXPECT_EQ(Stato().Dispositivi[1].Indirizzo, 5);

    Spegni();
    AvviaConsole();
    ASSERT_EQ(Stato().NumDispositivi, 1);
    EXPECT_EQ(Stato().Dispositivi[1].Indirizzo, 5);
    const qint16 key = gCollegamenti[1].Schedini[5].KeySettore[2];
    ASSERT_GT(key, 0);
    EXPECT_EQ(gCollegamenti[1].Schedini[1].CodPeriferica, 0);

    SimulatoreRicevitore sim(m_pty);
    sim.ImpostaStato(5, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(5, 2, {0x08, 0x02, 0x04, 0x07});
    FrmComm::Istanza().TimerTick(1)->SetInterval(0);
    for (QDeadlineTimer fine(30000); !fine.hasExpired() && !EventoAttivo(key, 11);) {
        FrmComm::Istanza().Tick(1);
        sim.Servi(3);
        QTest::qWait(1);
    }
    EXPECT_TRUE(EventoAttivo(key, 11)) << RigheLog().join('\n').toStdString();
}

} // namespace
} // namespace velkor::prova
