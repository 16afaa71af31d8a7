// The icon set-up windows and the sensor types window, opened from the main
// window's icon menu: pictures chosen in the file chooser or left at their
// default, names of the sensor types, and the icon size.
#include "tests/console/maps/prova_mappe.h"
#include "tests/support/didascalie.h"

#include "common/testi_lingua.h"
#include "common/opzioni_stampa.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/senza_chiusura.h"
#include "console/base/impostazioni_config.h"
#include "console/maps/windows/frmfiles.h"
#include "console/maps/windows/frmtipisensori.h"
#include "console/maps/windows/iconedimensione.h"
#include "console/maps/windows/iconemappa.h"
#include "console/shell/windows/frmbase.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace velkor::prova {
namespace {

// Opens the icon windows from the main window's menu, changes pictures, names and size through
// their widgets, and compares the result with the global icon tables and the stored data. Pictures
// are chosen through the file chooser, which holds the icon window until it is answered.
// Confirming writes to storage, cancelling leaves it alone; LoadIcone() then refills the globals,
// so that a test sees what was really saved. These windows refuse an ordinary close(), which
// shapes both the cleanup and the test of cancelling.
class FinestreIconeTest : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        // The icon tables are globals that outlive a test, so they are loaded again, after the
        // base class has set up and before a window shows them.
        LoadIcone();
        m_principale = std::make_unique<frmbase>();
        // Shown, as in the console: the icon windows hold it.
        m_principale->show();
    }
    void TearDown() override
    {
        // The icon windows have no close box: they close themselves.
        for (QWidget* f : std::initializer_list<QWidget*>{frmFiles::Aperta(), IconeMappa::Aperta(),
                                                          FrmTipiSensori::Aperta(), IconeDimensione::Aperta()})
            if (f)
                ChiudiDaSe(f);
        // Completes the pending deletions while the main window is still there, since no event
        // loop runs to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_principale.reset();
        MappeProva::TearDown();
    }

    // Creates the database first, so that counting works even when nothing was ever saved and
    // gives 0. A database already there keeps its rows: the test that saves still finds its 14
    // after this call.
    int RigheIcone()
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfgico.mdb"));
        return Database::Apri(m_dir.path(), QStringLiteral("cfgico.mdb"))
            .Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM icone"))
            .Intero("n");
    }

    // Picture i of an icon window asks the chooser.
    static frmFiles* Scegli(FinestraIcone* finestra, int i)
    {
        // The pictures are labels and have no click() of their own, so a real mouse click is sent.
        // The result is null if the chooser did not open.
        QTest::mouseClick(finestra->Img[static_cast<size_t>(i)], Qt::LeftButton);
        return frmFiles::Aperta();
    }

    std::unique_ptr<frmbase> m_principale;
};

TEST_F(FinestreIconeTest, IconeMappaDalMenuConFileEPredefinita)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("icons"));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(m_dir.path() + "/icons/rosso.ico", "ICO"));
    // A PNG in the icon folder, which the chooser must leave out: the single row expected below is
    // the ICO file.
    ASSERT_TRUE(img.save(m_dir.path() + "/icons/foto.png", "PNG"));

    m_principale->mnuMappaIcone->trigger();
    IconeMappa* finestra = IconeMappa::Aperta();
    ASSERT_TRUE(finestra);
    EXPECT_FALSE(m_principale->isEnabled());
    EXPECT_TRUE(finestra->Img[13]->isVisibleTo(finestra));
    EXPECT_FALSE(finestra->Img[10]->isVisibleTo(finestra));

    // A file for state 13: only the icons are offered.
    frmFiles* scelta = Scegli(finestra, 13);
    ASSERT_TRUE(scelta);
    EXPECT_FALSE(finestra->isEnabled());
    EXPECT_TRUE(scelta->DefaultButton->isVisibleTo(scelta));
    ASSERT_EQ(scelta->ListaFiles->count(), 1);
    scelta->ListaFiles->setCurrentRow(0);
    scelta->ImpImageButton->click();
    EXPECT_TRUE(finestra->isEnabled());
    EXPECT_EQ(finestra->FileImgSensore[13]->text(), "rosso.ico");
    // The default picture for state 12.
    finestra->FileImgSensore[12]->setText(QStringLiteral("vecchio.ico"));
    // The field was given an old file name just before, so finding it empty proves that the button
    // cleared it.
    Scegli(finestra, 12)->DefaultButton->click();
    EXPECT_EQ(finestra->FileImgSensore[12]->text(), "");
    // Compared as images, because QPixmap offers no comparison of its pixels.
    EXPECT_EQ(finestra->Img[12]->pixmap().toImage(), IconaPredefinita(TipoIcona::Generale, 12).toImage());

    finestra->ImpIconeButton->click();
    EXPECT_FALSE(IconeMappa::Aperta());
    EXPECT_TRUE(m_principale->isEnabled());
    Recordset rs = Database::Apri(m_dir.path(), QStringLiteral("cfgico.mdb"))
                       .Snapshot(QStringLiteral("SELECT FileIcone FROM icone WHERE tipo = 3 AND idIcone = 12"));
    EXPECT_EQ(rs.Testo("FileIcone"), "   "); // no file: three blanks
    EXPECT_EQ(RigheIcone(), 14);               // hidden states written too
    LoadIcone();
    // The three blanks in storage come back as an empty name, so the default picture survives a
    // reload.
    EXPECT_EQ(gIconeGenerali[12].FileIcone, "");
    EXPECT_EQ(gIconeGenerali[13].FileIcone, "rosso.ico");
}

TEST_F(FinestreIconeTest, AnnullareNonScriveNulla)
{
    m_principale->mnuMappaIcone->trigger();
    IconeMappa* finestra = IconeMappa::Aperta();
    Scegli(finestra, 0)->AnnullaSelectFile->click();
    EXPECT_TRUE(finestra->isEnabled());
    finestra->FileImgSensore[0]->setText(QStringLiteral("x.ico"));
    // No close box: the window manager's close is refused and the edit stays.
    EXPECT_FALSE(finestra->close());
    EXPECT_EQ(IconeMappa::Aperta(), finestra);
    EXPECT_EQ(finestra->FileImgSensore[0]->text(), QStringLiteral("x.ico"));
    // The window's own button is the way out, and it drops the edited name: no row is written and
    // the global stays empty.
    finestra->AnnullaIconeButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(RigheIcone(), 0);
    EXPECT_EQ(gIconeGenerali[0].FileIcone, "");
}

// The sensor types window and the picture chooser it opens name their frames
// and buttons in the language in use.
TEST_F(FinestreIconeTest, TipiSensoriEScelteHannoUnaDidascaliaSuOgniControllo)
{
    // Puts the texts back to their starting language, on which the Italian captions expected below
    // depend.
    TestiLingua::Istanza().Reset();
    m_principale->mnuImpostaSensori->trigger();
    FrmTipiSensori* finestra = FrmTipiSensori::Aperta();
    ASSERT_TRUE(finestra);
    EXPECT_EQ(ControlliSenzaDidascalia(*finestra), QStringList());
    frmFiles* scelta = Scegli(finestra, 0);
    ASSERT_TRUE(scelta);
    EXPECT_EQ(scelta->DefaultButton->text(), "Predefinita");
    EXPECT_EQ(ControlliSenzaDidascalia(*scelta), QStringList());
    // The chooser accepts a plain close(); the sensor window, having no close box, needs
    // ChiudiDaSe().
    scelta->close();
    ChiudiDaSe(finestra);

    // The map icon frame says once that it holds icons.
    m_principale->mnuMappaIcone->trigger();
    ASSERT_TRUE(IconeMappa::Aperta());
    EXPECT_EQ(IconeMappa::Aperta()->frmlistaIcone->title(), "Icone Mappa");
    // Asked last, when the windows of this test have been built and any text they lacked has had
    // its chance to be logged.
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

TEST_F(FinestreIconeTest, TipiSensoriUnNomeCancellatoResteVuotoAlSuoPosto)
{
    // Types 0 to 20, so 21 names, each different, to show up any shift between neighbours.
    for (int i = 0; i <= 20; ++i)
        gIconeSensori[static_cast<size_t>(i)].Descrizione = QStringLiteral("Tipo %1").arg(i);
    SaveIcone(TipoIcona::Sensori);

    // Cancel after changing names keeps them.
    m_principale->mnuImpostaSensori->trigger();
    FrmTipiSensori* finestra = FrmTipiSensori::Aperta();
    ASSERT_TRUE(finestra);
    ASSERT_EQ(finestra->DescrTipiSensori.size(), 21u);
    EXPECT_EQ(finestra->DescrTipiSensori[5]->maxLength(), 20);
    finestra->DescrTipiSensori[5]->clear();
    finestra->DescrTipiSensori[6]->setText(QStringLiteral("Altro"));
    finestra->AnnullaTipiButton->click();
    // The field held "Altro" when the window was cancelled; the table still has the old name.
    EXPECT_EQ(DescrizioneTipoSensore(6), "Tipo 6");

    m_principale->mnuImpostaSensori->trigger();
    finestra = FrmTipiSensori::Aperta();
    EXPECT_EQ(finestra->DescrTipiSensori[5]->text(), "Tipo 5");
    finestra->DescrTipiSensori[5]->clear();
    finestra->ImpTipiSensButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
    LoadIcone();
    ASSERT_EQ(gIconeSensori.size(), 21u);
    // The neighbours matter as much as type 5 itself: if the empty name were dropped on saving or
    // loading, "Tipo 6" would slide into its place.
    EXPECT_EQ(DescrizioneTipoSensore(4), "Tipo 4");
    EXPECT_EQ(DescrizioneTipoSensore(5), "");
    EXPECT_EQ(DescrizioneTipoSensore(6), "Tipo 6");
}

TEST_F(FinestreIconeTest, LaDimensioneSiSalvaELasciaIlLayoutDiStampa)
{
    CreaDatabaseDaSchema(gPathApp, QStringLiteral("cfg.MDB"));
    // Longer than its row of digits, so that a layout cut short or rebuilt when the size is saved
    // would be noticed at the end.
    const QString layout = QStringLiteral("0101010101010extra");
    SalvaOpzioniConfig(gPathApp, layout);
    m_principale->MnuDimensione->trigger();
    IconeDimensione* finestra = IconeDimensione::Aperta();
    ASSERT_TRUE(finestra);
    // No size has been saved yet, and the first choice is the one marked.
    EXPECT_TRUE(finestra->DimensioneIco[0]->isChecked());
    EXPECT_EQ(finestra->DimensioneIco[3]->text(), "16 X 16");
    finestra->DimensioneIco[2]->click();
    // At 15 twips a pixel, 320 / 15 is 21.33, of which the whole pixels remain.
    EXPECT_EQ(finestra->Img->width(), 21); // 320 twips
    finestra->ImpIconeButton->click();
    EXPECT_EQ(gDimIcone, 2);
    // The stored size is the index of the chosen button, 2, and it is read back from storage as
    // well as from the global.
    EXPECT_EQ(LeggiDimIcone(), 2);
    EXPECT_EQ(LeggiOpzioniConfig(gPathApp), layout);
    EXPECT_TRUE(m_principale->isEnabled());
}

} // namespace
} // namespace velkor::prova
