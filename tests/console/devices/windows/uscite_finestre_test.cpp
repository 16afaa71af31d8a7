/*
 * Drives the relay, device, element and remote-control windows through their real buttons and
 * reads the result from the peripheral's work copy, gPerifericaEdit. The path under test runs from
 * the peripheral editor to a list window, then to an item editor, and back again on registering or
 * closing. An item editor works on its own copy and hands it to gPerifericaEdit when its register
 * button is clicked; the relay test goes on to save the peripheral, count database rows and read
 * the command queue. Opening a window disables the one it came from, so tests close windows from
 * the innermost outwards.
 */
#include "tests/console/devices/windows/prova_finestre_uscite.h"
#include "tests/support/testo_gtest.h"
#include "tests/console/devices/windows/prova_mappe_dispositivo.h"
#include "tests/support/finestre_tenute.h"

#include "common/testi_lingua.h"
#include "console/base/buffer_circolare.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/database_uscite.h"
#include "console/devices/windows/frmimprele.h"
#include "console/devices/windows/scheda_mappe.h"
#include "console/maps/windows/frmsensorimappa.h"
#include "console/devices/windows/frmimptelecom.h"
#include "console/devices/windows/frmlrele.h"
#include "console/devices/windows/frmltelecom.h"
#include "console/events/pesca_evento.h"
#include "console/installation/windows/frmnmattuazione.h"
#include "console/links/chiavi.h"

#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

// Adds to the peripheral editor's fixture the way down to one relay. The windows are looked up
// again at every use instead of being kept in members, because a closed window must read as null
// and a reopened one is a new object.
class UsciteFinestreTest : public ProvaFinestreUscite {
protected:
    static FrmLRele* ListaRele() { return FrmLRele::Esistente(); }
    static FrmImpRele* EditorRele() { return FrmImpRele::Esistente(); }

    // The relay list from the relay button (or the device button), on the row `inizio`, and its editor.
    void ApriRele(const QString& inizio, bool dispositivi = false)
    {
        Editor()->AbilitaReleCentrale->setChecked(true);
        (dispositivi ? Editor()->TrasmButton : Editor()->ReleButton)->click();
        // A fatal assertion returns from this helper alone, which is why the helper returns void;
        // the calling test carries on with its next statement.
        ASSERT_NE(ListaRele(), nullptr);
        Seleziona(ListaRele()->ListaReles, inizio);
        ListaRele()->ApriReleButton->click();
        ASSERT_NE(EditorRele(), nullptr);
    }

    // The pick-list row of peripheral 1, sector s.
    static QString RigaSettore(qint16 s)
    {
        // The sector's description is read from the total list instead of being written out, so
        // the text follows whatever name the fixture gave it. The blank after Banca is part of the
        // row text.
        return QStringLiteral("001 Banca ") + gListaTotalePeriferiche[IndicePeriferica(1, 1)].Settori[s].Descrizione;
    }
};

// One list to open: the peripheral's type, the button to use (devices or relays), the number of
// the title text, the start of the first and last rows and the row count.
struct ListaPerTipo {
    qint16 tipo;
    bool dispositivi;
    qint16 didascalia;
    // The prefix ends in a blank so that it checks the width of the number too: "01 " matches
    // neither "001 " nor "010 ".
    const char* prima;
    const char* ultima;
    int righe;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ListaPerTipo; without it a failing case would be printed as raw bytes.
void PrintTo(const ListaPerTipo& p, std::ostream* os)
{
    *os << "type " << p.tipo << (p.dispositivi ? " devices" : " relays");
}

class ListaReleTest : public UsciteFinestreTest, public ::testing::WithParamInterface<ListaPerTipo> {};

TEST_P(ListaReleTest, LeRigheEIlTitoloSeguonoIlTipo)
{
    const ListaPerTipo& p = GetParam();
    ApriPeriferica(1, p.tipo);
    Editor()->AbilitaReleCentrale->setChecked(true);
    (p.dispositivi ? Editor()->TrasmButton : Editor()->ReleButton)->click();
    ASSERT_NE(ListaRele(), nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    const QStringList righe = Righe(ListaRele()->ListaReles);
    // Fatal because first() and last() below need a list that is not empty.
    ASSERT_EQ(righe.size(), p.righe);
    EXPECT_TRUE(righe.first().startsWith(QString::fromLatin1(p.prima))) << righe.first().toStdString();
    EXPECT_TRUE(righe.last().startsWith(QString::fromLatin1(p.ultima))) << righe.last().toStdString();
    EXPECT_EQ(ListaRele()->frmlistaReles->title(), TestiLingua::Istanza().Testo(p.didascalia));

    // Open with no row chosen beeps; Close gives the peripheral editor back.
    ListaRele()->ListaReles->clearSelection();
    ListaRele()->ApriReleButton->click();
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(EditorRele(), nullptr);
    ListaRele()->ChiudiButton->click();
    EXPECT_EQ(ListaRele(), nullptr);
    EXPECT_TRUE(Editor()->isEnabled());
}

// Type 8 lists 256 relays with three-digit numbers, type 0 lists 99 with two digits. Type 11 comes
// twice, since its devices and its relays are separate lists with titles 633 and 634.
INSTANTIATE_TEST_SUITE_P(Tipi, ListaReleTest,
                         ::testing::Values(ListaPerTipo{8, false, 575, "001 ", "256 ", 256},
                                           ListaPerTipo{0, false, 575, "01 ", "99 ", 99},
                                           ListaPerTipo{11, true, 633, "01 ", "99 ", 99},
                                           ListaPerTipo{11, false, 634, "01 ", "99 ", 99}),
                         [](const ::testing::TestParamInfo<ListaPerTipo>& info) {
                             // The suffix keeps the names unique, as GoogleTest requires: type 11
                             // gives Tipo11Dispositivi and Tipo11Rele. Names may hold letters and
                             // digits, so no blank or dash can be added.
                             return "Tipo" + std::to_string(info.param.tipo) + (info.param.dispositivi ? "Dispositivi" : "Rele");
                         });

// Relay 5 of a type-8 panel given an entry in its editor and saved with the
// panel switches with the next matching event; an editor closed without
// registering leaves its relay as it was.
TEST_F(UsciteFinestreTest, UnReleConUnEntrataScattaDopoIlSalvataggioDellaPeriferica)
{
    ApriPeriferica(1, 8, {2, 3});
    // A copy, not a reference: it has to keep the state from before the editor opens to be worth
    // comparing after the close.
    const TRele prima = gPerifericaEdit.Rele[6];
    ApriRele(QStringLiteral("006 "));
    AggiungiEntrata(EditorRele()->Entrate, 12, RigaSettore(2), QStringLiteral("Tutte"));
    EditorRele()->ChiudiReleButton->click();
    EXPECT_EQ(gPerifericaEdit.Rele[6], prima);
    EXPECT_TRUE(ListaRele()->isEnabled());

    Seleziona(ListaRele()->ListaReles, QStringLiteral("005 "));
    ListaRele()->ApriReleButton->click();
    ASSERT_NE(EditorRele(), nullptr);
    EXPECT_FALSE(ListaRele()->isEnabled());
    // The panel title starts with a blank and takes the description as stored, while the window
    // title drops the blank and trims the description.
    EXPECT_EQ(EditorRele()->PanelReles->title(), QStringLiteral(" 001-5 ") + gPerifericaEdit.Rele[5].Descrizione);
    EXPECT_EQ(EditorRele()->windowTitle(), QStringLiteral("001-5 ") + gPerifericaEdit.Rele[5].Descrizione.trimmed());
    // isVisibleTo asks whether the frame would show if the editor did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(EditorRele()->FrmPolarita->isVisibleTo(EditorRele()));
    EditorRele()->Descrizione->setText(QStringLiteral("Sirena"));
    EditorRele()->Abilitato->setChecked(true);
    AggiungiEntrata(EditorRele()->Entrate, 12, RigaSettore(2), QStringLiteral("Tutte"));
    EditorRele()->RegistraReleButton->click();
    Elimina();

    // The list shows the registered description at once.
    EXPECT_EQ(EditorRele(), nullptr);
    EXPECT_TRUE(ListaRele()->isEnabled());
    EXPECT_TRUE(Righe(ListaRele()->ListaReles).contains(QStringLiteral("005 Sirena")));
    ListaRele()->ChiudiButton->click();
    Editor()->RegistraPerButton->click();
    Elimina();
    ASSERT_EQ(Editor(), nullptr);
    // Reles holds the relay with its description and Rele its entries, so a relay with one entry
    // gives one row in each.
    EXPECT_EQ(Conta(kFileRele, QStringLiteral("SELECT COUNT(*) FROM Reles WHERE NumRele = 5 AND Descrizione = 'Sirena'")), 1);
    EXPECT_EQ(Conta(kFileRele, QStringLiteral("SELECT COUNT(*) FROM Rele WHERE NumRele = 5 AND Settore = 2")), 1);

    const qint16 settore2 = FindKeyServCod(1, 1, 2);
    ASSERT_GT(settore2, 0);
    // Event 12 is the type given to relay 5's entry and sector 2 is its sector, so the event
    // raised next matches that entry on both.
    gKeys[settore2].StatoEventi[12] = -1;
    AttivaSuEvento(settore2, 12, QStringLiteral("N"), 0);
    QStringList coda;
    // Empties the queue one command at a time, relying on PrelevaBuffer to lower Conta; without
    // that the loop would not end.
    while (gStatoCollegamenti[m_lir].comandiAttesa.Conta > 0)
        coda << PrelevaBuffer(gStatoCollegamenti[m_lir].comandiAttesa);
    const QString unita = Format(FindKeyServCod(1, 1, kTuttiSettori), QStringLiteral("000"));
    // Exactly one command is expected. Its unit is the key of the whole peripheral, not that of
    // sector 2 which raised the event. The pieces are joined by the compiler into 10005100420100,
    // with relay 5 written as 005.
    EXPECT_EQ(coda, QStringList{QStringLiteral("G") + unita + QStringLiteral("10" "005" "1" "0042" "0100")});
}

// The map tab of a panel relay: hidden while the maps live in the maps
// database; offered otherwise, where the chooser's picture goes into the list
// and the work copy at 100, 100, and a placement opens in the placing window.
TEST_F(UsciteFinestreTest, LeMappeProprieDiUnReleSoloSenzaDatabaseDelleMappe)
{
    FigureMappa({"a.png", "b.png"});
    ApriPeriferica(1, 8, {2, 3});
    ApriRele(QStringLiteral("005 "));
    EXPECT_FALSE(EditorRele()->SSTab1->isTabVisible(2));
    EditorRele()->ChiudiReleButton->click();

    // Changed while no relay editor is open, so that the reopening below is what makes the tab
    // appear.
    gMappeSuDatabase = 0;
    Seleziona(ListaRele()->ListaReles, QStringLiteral("005 "));
    ListaRele()->ApriReleButton->click();
    FrmImpRele* editor = EditorRele();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SSTab1->isTabVisible(2));
    SchedaMappe* mappe = editor->FrmMappe;
    EXPECT_EQ(editor->SSTab1->tabText(2), TestiLingua::Istanza().Testo(122));
    EXPECT_EQ(mappe->ListaMappe->count(), 0);
    EXPECT_TRUE(mappe->AggiungiMappaButton->isEnabled());
    EXPECT_FALSE(mappe->CambiaMappaButton->isEnabled());

    mappe->AggiungiMappaButton->click();
    EXPECT_FALSE(editor->isEnabled());
    ASSERT_TRUE(ScegliNelChooser(QStringLiteral("b.png")));
    EXPECT_TRUE(editor->isEnabled());
    mappe->AggiungiMappaButton->click();
    ASSERT_TRUE(ScegliNelChooser(QStringLiteral("a.png")));
    // The rows keep the order in which the pictures were added, not the alphabetical one.
    EXPECT_EQ(Righe(mappe->ListaMappe), (QStringList{"b.png", "a.png"}));
    ASSERT_EQ(editor->Lavoro().NumMappe, 2);
    // Placements count from 1 and list rows from 0, so a.png in row 1 is Mappe[2].
    EXPECT_EQ(editor->Lavoro().Mappe[2], (TMappaDevice{QStringLiteral("a.png"), 100, 100}));
    EXPECT_TRUE(mappe->TogliMappaButton->isEnabled());

    // Changed in place: the first placement takes a.png at 100, 100.
    mappe->ListaMappe->setCurrentRow(0);
    // Changing replaces the placement in the selected row and adds none: row 0 goes from b.png to
    // a.png, and the same picture may then stand in the list twice.
    mappe->CambiaMappaButton->click();
    ASSERT_TRUE(ScegliNelChooser(QStringLiteral("a.png")));
    EXPECT_EQ(Righe(mappe->ListaMappe), (QStringList{"a.png", "a.png"}));
    EXPECT_EQ(editor->Lavoro().Mappe[1], (TMappaDevice{QStringLiteral("a.png"), 100, 100}));

    // Opened: the placing window shows this relay on the selected picture.
    mappe->ListaMappe->setCurrentRow(1);
    mappe->ApriMappaButton->click();
    ASSERT_NE(frmSensoriMappa::Aperta(), nullptr);
    // The request carries the placement number, row 1 plus 1, which tells the two a.png placements
    // apart where the file name could not.
    EXPECT_EQ(gRichiestaSensoriMappa.Posizione, 2);
    EXPECT_EQ(gRichiestaSensoriMappa.Numero, 5);
    frmSensoriMappa::Aperta()->close();

    // Removed: the later placement moves up; nothing selected, a beep.
    mappe->ListaMappe->setCurrentRow(0);
    mappe->TogliMappaButton->click();
    EXPECT_EQ(Righe(mappe->ListaMappe), QStringList{"a.png"});
    EXPECT_EQ(editor->Lavoro().NumMappe, 1);
    mappe->ListaMappe->clearSelection();
    // Counted from here, so that a beep from the steps above does not matter; each of the two
    // refused clicks must add one.
    const int beep = m_beep;
    mappe->TogliMappaButton->click();
    mappe->CambiaMappaButton->click();
    EXPECT_EQ(m_beep, beep + 2);
    EXPECT_EQ(frmFiles::Aperta(), nullptr);

    editor->RegistraReleButton->click();
    EXPECT_EQ(gPerifericaEdit.Rele[5].NumMappe, 1);
    EXPECT_EQ(gPerifericaEdit.Rele[5].Mappe[1].nomefile, QStringLiteral("a.png"));
    gMappeSuDatabase = -1;
}

TEST_F(UsciteFinestreTest, ITelecomandiDellaPeriferica)
{
    ApriPeriferica(1, 0);
    Editor()->Telec->setChecked(true);
    Editor()->TelecomandiButton->click();
    FrmLTelecom* lista = FrmLTelecom::Esistente();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    const QStringList righe = Righe(lista->ListaTelecoms);
    ASSERT_EQ(righe.size(), 5);
    // Remote controls count from 1, like relays, so the first row is ListaTelecomandi[1] and the
    // edited "02 " is ListaTelecomandi[2].
    EXPECT_EQ(righe.first(), QStringLiteral("01 ") + gPerifericaEdit.ListaTelecomandi[1].Descrizione);
    EXPECT_TRUE(righe.last().startsWith(QStringLiteral("05 ")));

    Seleziona(lista->ListaTelecoms, QStringLiteral("02 "));
    lista->ApriTelecomButton->click();
    FrmImpTelecom* editor = FrmImpTelecom::Esistente();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    editor->Descrizione->setText(QStringLiteral("Cancello"));
    editor->Entrate->DisAuto->setChecked(true);
    AggiungiEntrata(editor->Entrate, 53, QStringLiteral("001 Banca"));
    editor->RegistraTelecomButton->click();
    Elimina();

    const TTelecomando& t = gPerifericaEdit.ListaTelecomandi[2];
    EXPECT_EQ(t.Descrizione, QStringLiteral("Cancello"));
    EXPECT_EQ(t.DisAuto, -1);
    ASSERT_EQ(t.NumAuto, 1);
    EXPECT_EQ(t.Auto[1].CodPeriferica, 1);
    // The entry was added with a peripheral and no further choice, which is stored as sensor -1. A
    // ticked box is likewise stored as -1, as DisAuto shows.
    EXPECT_EQ(t.Auto[1].NumSensore, -1);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(Righe(lista->ListaTelecoms)[1], QStringLiteral("02 Cancello"));
    lista->close();
    EXPECT_TRUE(Editor()->isEnabled());
}

// Devices, type-11 relays and elements show the description alone and keep their entries.
TEST_F(UsciteFinestreTest, UnDispositivoMostraSoloLaDescrizioneETieneLeSueEntrate)
{
    ApriPeriferica(1, 11);
    TRele& dispositivo = gPerifericaEdit.TrasmDevice[3];
    // The entry goes straight into the work copy because the device's editor hides the entries
    // tab. Aggiungi's result serves as the count: 1 for the first entry, found at Auto[1].
    dispositivo.NumAuto = static_cast<qint16>(dispositivo.Auto.Aggiungi({12, 0, 0, 0, 0}));
    ApriRele(QStringLiteral("03 "), true);
    EXPECT_FALSE(EditorRele()->SSTab1->isTabVisible(1));
    EXPECT_FALSE(EditorRele()->FrmPolarita->isVisibleTo(EditorRele()));
    EditorRele()->Descrizione->setText(QStringLiteral("Combinatore"));
    EditorRele()->RegistraReleButton->click();
    Elimina();
    EXPECT_EQ(gPerifericaEdit.TrasmDevice[3].Descrizione, QStringLiteral("Combinatore"));
    // Registering replaces the whole description but has to carry over the entries the window
    // never showed.
    EXPECT_EQ(gPerifericaEdit.TrasmDevice[3].NumAuto, 1);
    EXPECT_EQ(gPerifericaEdit.TrasmDevice[3].Auto[1].TipoEvento, 12);
}

TEST_F(UsciteFinestreTest, UnElementoNuovoSiRegistraNellaListaDelleAttuazioni)
{
    ApriPeriferica(1, 11);
    // An element edited earlier does not turn the relay list into elements.
    Editor()->AggiungiAttuazioni->click();
    FrmNmAttuazione* prompt = FrmNmAttuazione::Esistente();
    ASSERT_NE(prompt, nullptr);
    prompt->NmZona->setText(QStringLiteral("12"));
    prompt->NmSens->setText(QStringLiteral("5"));
    prompt->ContinuaButton->click();
    Elimina();
    ASSERT_NE(EditorRele(), nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    // Ten characters cover the blank, the peripheral 001 and the element 12-5; the description
    // that may follow is left out. The title writes the numbers plain, whereas the list pads them
    // to 0012 and 05.
    EXPECT_EQ(EditorRele()->PanelReles->title().left(10), QStringLiteral(" 001: 12-5"));
    EXPECT_FALSE(EditorRele()->SSTab1->isTabVisible(1));
    EditorRele()->Descrizione->setText(QStringLiteral("Sirena"));
    EditorRele()->RegistraReleButton->click();
    Elimina();
    EXPECT_TRUE(Editor()->isEnabled());
    EXPECT_EQ(Righe(Editor()->ListaAttuazioni), QStringList{QStringLiteral("0012 - 05 Sirena")});

    Editor()->ReleButton->click();
    ASSERT_NE(ListaRele(), nullptr);
    // Relay 5 is picked on purpose to share its number with element 5. If the editor still pointed
    // at the element, the last check would find its description changed from Sirena.
    Seleziona(ListaRele()->ListaReles, QStringLiteral("05 "));
    ListaRele()->ApriReleButton->click();
    ASSERT_NE(EditorRele(), nullptr);
    EditorRele()->Descrizione->setText(QStringLiteral("Relè"));
    EditorRele()->RegistraReleButton->click();
    Elimina();
    EXPECT_EQ(gPerifericaEdit.Rele[5].Descrizione, QStringLiteral("Relè"));
    EXPECT_EQ(gPerifericaEdit.Attuazioni[1].Elementi[5].Descrizione, QStringLiteral("Sirena"));
}

// Each device window holds the window it is opened from until it closes,
// however it closes: the relay list the peripheral editor, the relay editor
// the list, the file chooser of its map tab the relay editor.
TEST_F(UsciteFinestreTest, OgniFinestraTieneQuellaDaCuiSiApreFinoAllaChiusura)
{
    RegoleFinestreDellaConsole();
    CustodisciFinestre();
    m_principale->show();
    FigureMappa({"a.png"});
    gMappeSuDatabase = 0;
    ApriPeriferica(1, 8, {2, 3});
    Editor()->AbilitaReleCentrale->setChecked(true);
    // These two helpers open a window only if it is not there yet, so a step can start from
    // whatever the previous check left open. editore goes through lista, which brings the list up
    // first.
    const auto lista = [this] {
        if (!ListaRele())
            Editor()->ReleButton->click();
        return ListaRele();
    };
    const auto editore = [lista] {
        if (!EditorRele()) {
            Seleziona(lista()->ListaReles, QStringLiteral("005 "));
            ListaRele()->ApriReleButton->click();
        }
        return EditorRele();
    };
    // Each entry gives a name, how to open the window, how to find it, how to find the window it
    // holds and how to find its close button. Functions stand in place of pointers because the
    // windows do not exist yet when the table is built.
    const FinestraCheTiene finestre[] = {
        {"the relay list", [this] { Editor()->ReleButton->click(); }, ListaRele, Editor,
         [] { return ListaRele()->ChiudiButton; }},
        {"the relay editor", [editore] { editore(); }, EditorRele, ListaRele,
         [] { return EditorRele()->ChiudiReleButton; }},
        {"the file chooser of the map tab", [editore] { editore()->FrmMappe->AggiungiMappaButton->click(); },
         [] { return frmFiles::Aperta(); }, EditorRele, [] { return frmFiles::Aperta()->AnnullaSelectFile; }},
    };
    for (const FinestraCheTiene& finestra : finestre)
        ControllaFinestraCheTiene(finestra, m_principale.get());
}

} // namespace
} // namespace velkor::prova
