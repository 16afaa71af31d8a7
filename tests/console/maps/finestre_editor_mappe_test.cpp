// The map editing windows, opened through the main window's menu: the map
// list and the editor, the item dialog, the placing windows of pictures and
// drawings, the file chooser and the conversion button.
#include "tests/console/maps/prova_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/scelta_item.h"
#include "console/maps/windows/frmfiles.h"
#include "console/maps/windows/frmimpitem.h"
#include "console/maps/windows/frmimpmappa.h"
#include "console/maps/windows/frmlmappe.h"
#include "console/maps/windows/frmmappadwgedititem.h"
#include "console/maps/windows/frmmappaedititem.h"
#include "console/events/windows/frmmsg.h"
#include "console/shell/windows/frmbase.h"
#include "tests/support/finestre_tenute.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <memory>

namespace velkor::prova {
namespace {

// Works the map windows as a user would, by clicks on their widgets, then compares the widgets and
// the map records with what is expected. The path through the windows runs from the main window's
// menu to the list, from there to the editor, and from the editor to the item dialog, the file
// chooser or a placing window. Edits gather in gMappaInModifica and reach gMappe when the editor's
// register button is pressed; tests that must prove storage call LoadDatiMappe() before looking at
// gMappe. Items count from 1, in the records as in the icon arrays.
class FinestreEditorMappeTest : public EditorMappeProva {
protected:
    void SetUp() override
    {
        // The base class goes first: the lines below use its m_dir, and the main window is built
        // on the state it prepares.
        EditorMappeProva::SetUp();
        // The hook captures this fixture, so it must not be called after the fixture is gone.
        // Counting beeps lets a test tell a refused click from one that did nothing.
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
        // Neither QImage::save() nor QFile::open() creates a missing folder, so Figura() and
        // Disegno() would fail without this one.
        QDir(m_dir.path()).mkpath(QStringLiteral("map"));
    }
    void TearDown() override
    {
        // Innermost windows come first, the list last, so a window closes before the one it was
        // opened from. The six pointers are read before the first close(), which means that no
        // close may delete another of these windows on the spot. Windows that are not open give
        // null and are skipped.
        for (QWidget* f : std::initializer_list<QWidget*>{frmFiles::Aperta(), FrmImpItem::Aperta(),
                                                          frmMappaEditItem::Aperta(), frmMappaDwgEditItem::Aperta(),
                                                          FrmImpMappa::Aperta(), FrmLMappe::Aperta()})
            if (f)
                f->close();
        // No event loop runs here, so deferred deletions are carried out by hand, while the main
        // window still exists. Left pending, they would fall after its destruction.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_principale.reset();
        ResetInterfaccia();
        EditorMappeProva::TearDown();
    }

    // Writes a picture of the given pixel size into the map folder. A failed ASSERT leaves just
    // this helper, not the calling test, which would go on without the file.
    void Figura(const QString& nome, int larghezza, int altezza)
    {
        QImage img(larghezza, altezza, QImage::Format_RGB32);
        // A new QImage has undefined pixels; filling it makes the file the same on each run.
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(m_dir.path() + "/map/" + nome, "PNG"));
    }
    void Disegno(const QString& nome)
    {
        QFile file(m_dir.path() + "/map/" + nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two named groups, each 400 x 150, stacked to make 400 x 300. The ids are the layout
        // names that the tests expect, and the half height tells a single group from the whole
        // drawing.
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                   "<g id=\"Terra\"><rect width=\"400\" height=\"150\" fill=\"#eee\"/></g>"
                   "<g id=\"Primo\"><rect y=\"150\" width=\"400\" height=\"150\" fill=\"#ddd\"/></g></svg>");
    }

    // Goes through the menu action, so the wiring of the main window is tested too. The result is
    // null if no list opened.
    FrmLMappe* ApriLista()
    {
        m_principale->mnuMappe->trigger();
        return FrmLMappe::Aperta();
    }

    // The editor on the list's row of that title.
    FrmImpMappa* ApriMappa(FrmLMappe* lista, const QString& titolo)
    {
        // An exact match on the whole title. With two maps of the same title the first row would
        // be taken, so a test that uses this needs distinct titles.
        const QList<QListWidgetItem*> righe = lista->ListaMappe->findItems(titolo, Qt::MatchExactly);
        if (righe.isEmpty())
            return nullptr;
        lista->ListaMappe->setCurrentItem(righe[0]);
        lista->ApriMappaButton->click();
        return FrmImpMappa::Aperta();
    }

    // Through the item dialog: a map link to every map.
    static void AggiungiCollegamenti(FrmImpMappa* editor)
    {
        editor->AggiungiItemButton->click();
        FrmImpItem* dialogo = FrmImpItem::Aperta();
        ASSERT_TRUE(dialogo);
        // Item types count from 1 and combo rows from 0: type 1 is row 0, type 7 is row 6.
        dialogo->ListaCombo->setCurrentIndex(TipoItem::Collegamento - 1);
        dialogo->OkCombo->click();
        // For a link, the first OK leads straight to the multiple choice. isVisibleTo() asks about
        // the frame's own state within the dialog, so the answer does not depend on the dialog
        // being on screen.
        ASSERT_TRUE(dialogo->FrmMulti->isVisibleTo(dialogo));
        dialogo->ListaMulti->selectAll();
        // With no map to offer, selectAll() selects nothing and this click adds no row; the helper
        // can be called in that case too.
        dialogo->OkMultiButton->click();
    }

    // Drags icon i of a placing window onto its picture at (x, y) pixels.
    static void Trascina(PiazzaIcone* finestra, int i, QPoint punto)
    {
        // The press goes to the icon and the release to the picture, so the drop point is in
        // picture coordinates. The (2, 2) where the icon is gripped does not enter the result: the
        // icon ends up centred on the drop point.
        QTest::mousePress(finestra->ImgSensMappa[static_cast<size_t>(i)], Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(finestra->PictMappa, Qt::LeftButton, {}, punto);
    }

    // Owned here and destroyed in TearDown(), after the windows opened from it.
    std::unique_ptr<frmbase> m_principale;
    int m_beep = 0;
};

// Follows one map through its life: created, linked, saved, reopened, emptied and saved again,
// with two older maps beside it.
TEST_F(FinestreEditorMappeTest, ElencoEditorNuovaMappaEMappaEsistente)
{
    Mappa(1, false);
    // Titles run against the map numbers, so a list left in number order would show Zeta first and
    // fail below.
    gMappe[1].Descrizione = QStringLiteral("Zeta");
    Mappa(2);
    gMappe[2].Descrizione = QStringLiteral("Alfa");
    SaveMappa(1);
    SaveMappa(2);
    FrmLMappe* lista = ApriLista();
    ASSERT_TRUE(lista);
    EXPECT_FALSE(m_principale->isEnabled());
    // Sorted, the disabled map too.
    ASSERT_EQ(lista->ListaMappe->count(), 2);
    EXPECT_EQ(lista->ListaMappe->item(0)->text(), "Alfa");
    // No row has been chosen yet: opening is refused with a beep and no editor appears.
    lista->ApriMappaButton->click();
    EXPECT_EQ(m_beep, 1);
    EXPECT_FALSE(FrmImpMappa::Aperta());

    // A new map at level 0 with two map links; the second pass adds none.
    lista->NuovaButton->click();
    FrmImpMappa* editor = FrmImpMappa::Aperta();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(lista->isEnabled());
    // A dialog over the list, titled as the list, with a title bar without close box.
    EXPECT_EQ(editor->windowType(), Qt::Dialog);
    ASSERT_TRUE(editor->windowHandle());
    EXPECT_EQ(editor->windowHandle()->transientParent(), lista->windowHandle());
    EXPECT_TRUE(editor->windowTitle().startsWith(TestiLingua::Istanza().Testo(122)));
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The proposed title is the window's text and the next free number in three digits: two maps
    // exist, so 003.
    EXPECT_EQ(editor->Descrizione->text(), TestiLingua::Istanza().Testo(122) + " 003");
    EXPECT_FALSE(editor->Livello->isEditable());
    editor->Descrizione->setText(QStringLiteral("Piano terra"));
    editor->Livello->setCurrentIndex(0);
    AggiungiCollegamenti(editor);
    AggiungiCollegamenti(editor);
    EXPECT_EQ(editor->GridItem->rowCount(), 2);
    // Row 0 links to map 1, Zeta, although the list window puts Alfa first: the links are not
    // sorted by title.
    EXPECT_EQ(editor->GridItem->item(0, 2)->text(), "Zeta");
    editor->RegistraMappaButton->click();
    EXPECT_FALSE(FrmImpMappa::Aperta());
    EXPECT_TRUE(lista->isEnabled());
    ASSERT_EQ(gNumMappe, 3);
    // Level 0 makes the map a main one; moving it to level 3 further down takes the mark away
    // again.
    EXPECT_TRUE(gMappe[3].Main);
    EXPECT_EQ(lista->ListaMappe->count(), 3);

    // Reopened: the two items; removing both hides the grid; saved without items.
    editor = ApriMappa(lista, QStringLiteral("Piano terra"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->GridItem->rowCount(), 2);
    editor->Livello->setCurrentIndex(3);
    for (int n = 0; n < 2; ++n) {
        // Row 0 both times, because removing a row moves the next one up into its place.
        editor->GridItem->selectRow(0);
        EXPECT_TRUE(editor->TogliItemButton->isEnabled());
        editor->TogliItemButton->click();
    }
    EXPECT_TRUE(editor->GridItem->isHidden());
    EXPECT_FALSE(editor->TogliItemButton->isEnabled());
    editor->RegistraMappaButton->click();
    // Reads the maps back from storage, so the checks below judge what was written and not what
    // the editor left in memory.
    LoadDatiMappe();
    ASSERT_EQ(gNumMappe, 3);
    EXPECT_EQ(gMappe[3].Descrizione, "Piano terra");
    EXPECT_EQ(gMappe[3].Livello, 3);
    EXPECT_FALSE(gMappe[3].Main);
    EXPECT_EQ(gMappe[3].NumItem, 0);

    lista->ChiudiButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
}

// Walks the item dialog step by step: type, unit, points. Two units are set up, and just one suits
// the first type, so the filter has something to leave out.
TEST_F(FinestreEditorMappeTest, IlDialogoScegliePerifericheEPunti)
{
    UpdateListaTotalePeriferiche(*Periferica(3, 11), -1);
    UpdateListaTotalePeriferiche(*Periferica(4, 0), -1);
    FrmLMappe* lista = ApriLista();
    lista->NuovaButton->click();
    FrmImpMappa* editor = FrmImpMappa::Aperta();
    editor->AggiungiItemButton->click();
    FrmImpItem* dialogo = FrmImpItem::Aperta();
    ASSERT_TRUE(dialogo);
    // Nothing chosen: a beep, the same step.
    dialogo->OkCombo->click();
    EXPECT_EQ(m_beep, 1);
    dialogo->ListaCombo->setCurrentIndex(0); // type 1: the type-11 unit only
    dialogo->OkCombo->click();
    EXPECT_EQ(dialogo->LblItem[0]->text(), gNomiTipiItem[1]);
    ASSERT_EQ(dialogo->ListaCombo->count(), 1);
    // A unit is shown as its number in three digits followed by its name.
    EXPECT_EQ(dialogo->ListaCombo->itemText(0), "003 Centrale 3");
    dialogo->ListaCombo->setCurrentIndex(0);
    dialogo->OkCombo->click();
    EXPECT_EQ(dialogo->LblItem[1]->text(), "003 Centrale 3");
    EXPECT_TRUE(dialogo->FrmMulti->isVisibleTo(dialogo));
    // Cancel: back to the item type, every label "...".
    dialogo->AnnullaMultiButton->click();
    EXPECT_EQ(gPercorsoItem, "002");
    EXPECT_EQ(dialogo->LblItem[0]->text(), "...");
    EXPECT_EQ(dialogo->LblItem[1]->text(), "...");
    // Twelve entries again: the combo is back to the item types, after holding the single unit one
    // step earlier.
    EXPECT_EQ(dialogo->ListaCombo->count(), 12);
    // Type 7 finds no slot panel.
    dialogo->ListaCombo->setCurrentIndex(6);
    dialogo->OkCombo->click();
    EXPECT_EQ(dialogo->ListaCombo->count(), 0);
    dialogo->ChiudiItemButton->click();
    EXPECT_FALSE(FrmImpItem::Aperta());
    EXPECT_EQ(editor->GridItem->rowCount(), 0);
}

TEST_F(FinestreEditorMappeTest, UnIconaPosataSullaFiguraRestaDoveECaduta)
{
    Figura(QStringLiteral("piano.png"), 400, 300);
    Mappa(1);
    gMappe[1].NomeFile = QStringLiteral("piano.png");
    gMappe[1].Descrizione = QStringLiteral("Piano");
    SaveMappa(1);
    FrmImpMappa* editor = ApriMappa(ApriLista(), QStringLiteral("Piano"));
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->ImageBmp->pixmap().isNull());
    // Map 1 is the only map, so the dialog offers the map being edited itself, and one link
    // results.
    AggiungiCollegamenti(editor);
    editor->ApriMappa->click();
    frmMappaEditItem* piazza = frmMappaEditItem::Aperta();
    ASSERT_TRUE(piazza);
    // One item gives two entries, because index 0 stands for no item; icon 1 belongs to Item[1].
    ASSERT_EQ(piazza->ImgSensMappa.size(), 2u);
    EXPECT_EQ(piazza->Immagine()->size(), QSize(400, 300));
    // Dropped at (100, 80) pixels, 1500 x 1200 twips: less half of a 480 icon.
    Trascina(piazza, 1, QPoint(100, 80));
    EXPECT_EQ(gMappaInModifica.Item[1].Left, 1260);
    EXPECT_EQ(gMappaInModifica.Item[1].Top, 960);
    // Back in pixels at 15 twips each: 1260 / 15 = 84 and 960 / 15 = 64, so the widget stands
    // where the record says.
    EXPECT_EQ(piazza->ImgSensMappa[1]->pos(), QPoint(84, 64));
    // Dropped on the close button: nothing moves.
    QTest::mousePress(piazza->ImgSensMappa[1], Qt::LeftButton, {}, QPoint(2, 2));
    // A release without a press on the same button is no click for Qt, so the window stays open
    // and is closed properly below.
    QTest::mouseRelease(piazza->ChiudiMappaButton, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(gMappaInModifica.Item[1].Left, 1260);
    piazza->ChiudiMappaButton->click();
    editor->RegistraMappaButton->click();
    LoadDatiMappe();
    ASSERT_EQ(gMappe[1].NumItem, 1);
    EXPECT_EQ(gMappe[1].Item[1].Left, 1260);
    EXPECT_EQ(gMappe[1].Item[1].Top, 960);
}

TEST_F(FinestreEditorMappeTest, UnDisegnoOffreISuoiLayoutEIlPuntoPosatoSiRilegge)
{
    // A picture beside the drawing, there to be left out of the chooser's list.
    Figura(QStringLiteral("foto.png"), 50, 50);
    Disegno(QStringLiteral("pianta.svg"));
    FrmLMappe* lista = ApriLista();
    lista->NuovaButton->click();
    FrmImpMappa* editor = FrmImpMappa::Aperta();
    // The drawing option asks the chooser, which lists only drawings.
    editor->Bmp[1]->click();
    frmFiles* scelta = frmFiles::Aperta();
    ASSERT_TRUE(scelta);
    EXPECT_FALSE(editor->isEnabled());
    ASSERT_EQ(scelta->ListaFiles->count(), 1);
    EXPECT_EQ(scelta->ListaFiles->item(0)->text(), "pianta.svg");
    EXPECT_FALSE(scelta->DefaultButton->isVisibleTo(scelta));
    scelta->ImpImageButton->click(); // no row: nothing
    EXPECT_TRUE(frmFiles::Aperta());
    scelta->ListaFiles->setCurrentRow(0);
    scelta->ImpImageButton->click();
    EXPECT_FALSE(frmFiles::Aperta());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(editor->NomeFile->text(), "pianta.svg");
    // MODEL, then one entry for each group of the drawing, in the order of the file.
    ASSERT_EQ(editor->Layout->count(), 3);
    EXPECT_EQ(editor->Layout->itemText(0), "MODEL");
    EXPECT_EQ(editor->Layout->itemText(2), "Primo");
    editor->Layout->setCurrentIndex(2);
    AggiungiCollegamenti(editor);
    AggiungiCollegamenti(editor); // no map yet: nothing to link
    EXPECT_EQ(editor->GridItem->rowCount(), 0);
    editor->RegistraMappaButton->click();

    // Reopened: the stored layout chosen again; one item placed on it.
    editor = ApriMappa(lista, gMappe[1].Descrizione);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->Bmp[1]->isChecked());
    EXPECT_EQ(editor->Layout->currentText(), "Primo");
    AggiungiCollegamenti(editor);
    editor->ApriMappa->click();
    frmMappaDwgEditItem* piazza = frmMappaDwgEditItem::Aperta();
    ASSERT_TRUE(piazza);
    EXPECT_EQ(piazza->Parte().Gruppo, "Primo");
    // The picture takes the size of the chosen group, 150 high, not the 300 of the whole drawing.
    EXPECT_EQ(piazza->PictMappa->size(), QSize(400, 150));
    Trascina(piazza, 1, QPoint(40, 30));
    piazza->ChiudiMappaButton->click();
    editor->RegistraMappaButton->click();
    LoadDatiMappe();
    ASSERT_EQ(gMappe[1].NumItem, 1);
    EXPECT_FALSE(gMappe[1].Bmp);
    EXPECT_EQ(gMappe[1].Layout, "Primo");
    // The drop at (40, 30) is 600 x 450 twips, less 240 each way: 360 and 210. It is measured from
    // the corner of the group; its offset of 150 pixels within the drawing is not added.
    EXPECT_EQ(gMappe[1].Item[1].Left, 600 - 240);
    EXPECT_EQ(gMappe[1].Item[1].Top, 450 - 240);
}

// Opening the placing window on a drawing whose layout is missing says so, as
// for a drawing that cannot be read; the icons are placed all the same.
TEST_F(FinestreEditorMappeTest, UnDisegnoSenzaIlLayoutChiestoLoDice)
{
    Disegno(QStringLiteral("pianta.svg"));
    // The last two fields are what is expected: whether the error message appears, and the group
    // shown, empty when none was found.
    struct Caso { const char* file; const char* layout; bool messaggio; QString gruppo; };
    for (const Caso& c : {Caso{"pianta.svg", "Terra", false, "Terra"}, Caso{"pianta.svg", "Secondo", true, ""},
                          Caso{"manca.svg", "Terra", true, ""}}) {
        // No editor is open here: the placing window works on gMappaInModifica, so a fresh record
        // is filled by hand for each case, its NumItem included.
        gMappaInModifica = RecMappa();
        gMappaInModifica.Bmp = false;
        gMappaInModifica.NomeFile = QString::fromLatin1(c.file);
        gMappaInModifica.Layout = QString::fromLatin1(c.layout);
        RecItemMappa item;
        item.TipoItem = TipoItem::Collegamento;
        gMappaInModifica.Item.Aggiungi(item);
        gMappaInModifica.NumItem = 1;
        frmMappaDwgEditItem* piazza = frmMappaDwgEditItem::Mostra();
        ASSERT_TRUE(piazza) << c.layout;
        EXPECT_EQ(frmMsg::Aperto(), c.messaggio) << c.file << " " << c.layout;
        if (frmMsg::Aperto()) {
            EXPECT_EQ(frmMsg::Istanza()->Label1->text(), "errore in caricamento mappa");
            // Deleted at once, so that Aperto() in the next case does not answer for this message.
            delete frmMsg::Istanza();
        }
        EXPECT_EQ(piazza->Parte().Gruppo, c.gruppo) << c.layout;
        EXPECT_EQ(piazza->ImgSensMappa.size(), 2u) << c.layout;
        piazza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FinestreEditorMappeTest, IlSelettoreRestituisceSoloNomiNudi)
{
    Figura(QStringLiteral("a.png"), 10, 10);
    Disegno(QStringLiteral("b.svg"));
    // A folder named like a picture: its ending alone must not get it listed or accepted.
    QDir(m_dir.path()).mkpath(QStringLiteral("map/sotto.png"));
    QString preso;
    bool finito = false;
    RichiestaFile r;
    r.Prendi = [&](const QString& nome) { preso = nome; };
    r.Fine = [&] { finito = true; };
    // A picture request lists the pictures, drawings used as pictures too, never a folder.
    EXPECT_EQ(ElencoFileRichiesta(r), QStringList({"a.png", "b.svg"}));
    // The first three carry a path or a drive and are refused although a.png exists; the last two
    // are bare names, one of a missing file and one of a folder.
    for (const QString& nome : {QStringLiteral("../a.png"), QStringLiteral("map/a.png"), QStringLiteral("c:a.png"),
                                QStringLiteral("manca.png"), QStringLiteral("sotto.png")})
        EXPECT_FALSE(PrendiFileRichiesta(r, nome)) << nome.toStdString();
    // A refusal calls neither Prendi nor Fine, so the request stays open for another choice.
    EXPECT_TRUE(preso.isEmpty());
    EXPECT_FALSE(finito);
    EXPECT_TRUE(LogContiene({"frmFiles: file refused", "../a.png"}));
    EXPECT_TRUE(PrendiFileRichiesta(r, QStringLiteral("a.png")));
    EXPECT_EQ(preso, "a.png");
    EXPECT_TRUE(finito);
}

TEST_F(FinestreEditorMappeTest, IlTravasoDallElencoNeRinfrescaLeRighe)
{
    gPostazione.ServId = 1;
    Mappa(1);
    SaveMappa(1);
    FrmLMappe* lista = ApriLista();
    lista->TravasaButton->click();
    ASSERT_EQ(gNumMappe, 1);
    EXPECT_EQ(gMappe[1].NomeFile, "Main01.bmp");
    ASSERT_EQ(lista->ListaMappe->count(), 1);
    // The row carries its map number as user data; in a sorted list the row's position could not
    // give it.
    EXPECT_EQ(lista->ListaMappe->item(0)->data(Qt::UserRole).toInt(), 1);
}

// The map editor holds the list it was opened from, and the file chooser the
// editor that asked it, each until it closes, however it closes.
TEST_F(FinestreEditorMappeTest, LEditorTieneLElencoELaSceltaDelFileLEditore)
{
    RegoleFinestreDellaConsole();
    CustodisciFinestre();
    m_principale->show();
    Figura(QStringLiteral("foto.png"), 50, 50);
    FrmLMappe* lista = ApriLista();
    ASSERT_TRUE(lista);
    // Opens an editor only when none is open, so the chooser's case works whether or not an
    // earlier step closed it.
    const auto editore = [lista] {
        if (!FrmImpMappa::Aperta())
            lista->NuovaButton->click();
        return FrmImpMappa::Aperta();
    };
    // Each entry gives a name, how to open the window, how to find it, the window it holds and its
    // closing button. They are functions because the windows do not exist yet when the table is
    // built.
    const FinestraCheTiene finestre[] = {
        {"the map editor", [lista] { lista->NuovaButton->click(); }, [] { return FrmImpMappa::Aperta(); },
         [lista] { return lista; }, [] { return FrmImpMappa::Aperta()->ChiudiMappaButton; }},
        {"the file chooser", [editore] { editore()->CercaFileButton->click(); }, [] { return frmFiles::Aperta(); },
         [] { return FrmImpMappa::Aperta(); }, [] { return frmFiles::Aperta()->AnnullaSelectFile; }},
    };
    for (const FinestraCheTiene& finestra : finestre)
        ControllaFinestraCheTiene(finestra, m_principale.get());
}

} // namespace
} // namespace velkor::prova
