/*
 * Exercises the print layout window against a temporary configuration table, from loading through
 * editing to saving, and checks the preview drawn from the same layout. The table holds three
 * records told apart by their position: the packed layout, the font name and the font size. Tests
 * put records in before the window is built, act on its controls, press RegistraButton and read
 * the table back. Time comes from a fixed clock, so preview lines can be compared as literal text.
 * One test then loads the saved table through the console's own routine to show that both sides
 * agree.
 */
#include "utilities/printcfg/windows/cfgprint.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/finestre_utilita.h"
#include "utilities/printcfg/windows/setfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace velkor::printcfg {
namespace {

// Hour, minute, second, day and month are all below ten, so a lost leading zero shows up in the
// preview. Day and month differ, so exchanging them would show too.
const QDateTime kAdesso(QDate(2026, 3, 7), QTime(9, 5, 4));

class CfgPrintTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.mdb"));
    }

    // Must run before Finestra() when a test wants stored values, because the tests expect the
    // window to show them as soon as it is built. The order of the arguments becomes the record
    // order.
    void Record(std::initializer_list<QVariant> opzioni)
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        for (const QVariant& o : opzioni)
            db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES (?)"), {o});
    }

    QStringList Opzioni() const
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        QStringList opzioni;
        for (Recordset rs = db.SnapshotTabella(QStringLiteral("config")); !rs.Eof(); rs.MoveNext())
            opzioni << rs.Testo(QStringLiteral("Options"));
        return opzioni;
    }

    std::unique_ptr<CfgPrint> Finestra()
    {
        // The callbacks capture the fixture, so a window must not outlive its test. Warnings and
        // exit requests end up in m_avvisi and m_uscite, where they can be counted.
        auto finestra = std::make_unique<CfgPrint>(m_dir.path(), [] { return kAdesso; });
        finestra->avvisa = [this](const QString& testo) { m_avvisi << testo; };
        finestra->esci = [this] { ++m_uscite; };
        return finestra;
    }

    QStringList m_avvisi;
    int m_uscite = 0;
};

// Record 1 of a layout: codes, separator, the four columns and the second line.
QString Opzione(const char* inizio, std::array<int, 4> larghezze, const char* flag = "1111", char seconda = '0')
{
    QString testo = QString::fromLatin1(inizio);
    // A width is stored as one character whose code is the number itself, not as digits: 80
    // becomes 'P' and 9 a tab. With four leading characters, four pairs of flag and width, and the
    // final flag, the record is 4 + 8 + 1 = 13 characters long.
    for (int i = 0; i < 4; ++i)
        testo += QLatin1Char(flag[i]) + QChar(static_cast<char16_t>(larghezze[i]));
    return testo + QLatin1Char(seconda);
}

TEST_F(CfgPrintTest, TabellaVuotaMostraIPredefinitiESalvaTreRecord)
{
    auto finestra = Finestra();
    EXPECT_TRUE(finestra->OpzioneOra(0)->isChecked());
    EXPECT_TRUE(finestra->OpzioneData(0)->isChecked());
    EXPECT_FALSE(finestra->SiCarattere()->isChecked());
    EXPECT_EQ(finestra->NumCaratteri(0)->text(), QStringLiteral("20"));
    EXPECT_EQ(finestra->NumCaratteri(3)->text(), QStringLiteral("11"));
    EXPECT_FALSE(finestra->SiCampo(4)->isChecked());
    EXPECT_EQ(finestra->PrintFontName()->text(), QStringLiteral("Courier"));
    EXPECT_EQ(finestra->PrintFontSize()->text(), QStringLiteral("12"));
    EXPECT_TRUE(finestra->Riga2()->isHidden());
    // Saving on an empty table has to create the three records, with the shown defaults in them.
    finestra->RegistraButton()->click();
    EXPECT_EQ(Opzioni(), (QStringList{Opzione("000 ", {20, 11, 14, 11}), QStringLiteral("Courier"),
                                      QStringLiteral("12")}));
    EXPECT_TRUE(m_avvisi.isEmpty());
}

TEST_F(CfgPrintTest, IlTestoDopoLaTredicesimaPosizioneResta)
{
    // The leading characters read as time option 1, date option 3, separator in use, and '#'. The
    // flags "1011" switch off the second column, and the final '1' asks for the second line. Seven
    // further characters follow the 13 that the window interprets.
    const QString letto = Opzione("131#", {30, 5, 40, 9}, "1011", '1') + QStringLiteral("abcdefg");
    Record({letto, QStringLiteral("Arial"), QStringLiteral("10")});
    auto finestra = Finestra();
    EXPECT_TRUE(finestra->OpzioneOra(1)->isChecked());
    EXPECT_TRUE(finestra->OpzioneData(3)->isChecked());
    EXPECT_TRUE(finestra->SiCarattere()->isChecked());
    EXPECT_EQ(finestra->CarattereSeparatore()->text(), QStringLiteral("#"));
    EXPECT_FALSE(finestra->SiCampo(1)->isChecked());
    EXPECT_TRUE(finestra->SiCampo(4)->isChecked());
    EXPECT_FALSE(finestra->Riga2()->isHidden()); // a stored second line shows Riga2
    EXPECT_EQ(finestra->NumCaratteri(2)->text(), QStringLiteral("40"));
    finestra->OpzioneOra(2)->click();
    finestra->CarattereSeparatore()->clear(); // an empty separator is stored as a blank
    finestra->RegistraButton()->click();
    const QStringList opzioni = Opzioni();
    ASSERT_EQ(opzioni.size(), 3);
    // The time code and the separator change, the other fields keep their values, and the tail is
    // written back as read: 13 + 7 = 20 characters.
    EXPECT_EQ(opzioni.at(0), Opzione("231 ", {30, 5, 40, 9}, "1011", '1') + QStringLiteral("abcdefg"));
    EXPECT_EQ(opzioni.at(0).size(), 20);
}

TEST_F(CfgPrintTest, UnRecordCortoNonSiApplicaENonSopravvive)
{
    // Three characters are fewer than the 13 of a layout, so none is applied: the leading '1'
    // would otherwise have selected time option 1. Saving replaces the short text and adds the two
    // missing font records.
    Record({QStringLiteral("123")});
    auto finestra = Finestra();
    EXPECT_TRUE(finestra->OpzioneOra(0)->isChecked());
    EXPECT_EQ(finestra->NumCaratteri(2)->text(), QStringLiteral("14"));
    finestra->RegistraButton()->click();
    EXPECT_EQ(Opzioni(), (QStringList{Opzione("000 ", {20, 11, 14, 11}), QStringLiteral("Courier"),
                                      QStringLiteral("12")}));
}

TEST_F(CfgPrintTest, NomeVuotoODimensioneZeroTengonoIlFontLetto)
{
    Record({Opzione("00  ", {20, 11, 14, 11}), QStringLiteral("Arial"), QStringLiteral("10")});
    auto finestra = Finestra();
    // An empty name and a size of 0 count as no entry, so the values read from the table are
    // written again. The second save, from the same window, shows that proper entries do replace
    // them.
    finestra->PrintFontName()->clear();
    finestra->PrintFontSize()->setText(QStringLiteral("0"));
    finestra->RegistraButton()->click();
    EXPECT_EQ(Opzioni().mid(1), (QStringList{QStringLiteral("Arial"), QStringLiteral("10")}));
    finestra->PrintFontName()->setText(QStringLiteral("Courier New"));
    finestra->PrintFontSize()->setText(QStringLiteral("9"));
    finestra->RegistraButton()->click();
    EXPECT_EQ(Opzioni().mid(1), (QStringList{QStringLiteral("Courier New"), QStringLiteral("9")}));
}

TEST_F(CfgPrintTest, UnaTabellaConIlSoloRecordUnoAggiungeNomeEDimensione)
{
    Record({Opzione("00  ", {20, 11, 14, 11})});
    auto finestra = Finestra();
    // Of the two records that have to be added, the name comes from the default and the size from
    // the box.
    finestra->PrintFontSize()->setText(QStringLiteral("8"));
    finestra->RegistraButton()->click();
    EXPECT_EQ(Opzioni().mid(1), (QStringList{QStringLiteral("Courier"), QStringLiteral("8")}));
}

TEST(PassoLarghezza, FraIlMinimoDellaColonnaE80)
{
    struct Caso {
        int colonna;
        qint16 larghezza;
        bool su;
        qint16 attesa;
    };
    // The ceiling is 80. Going down, columns 0 and 1 reach 1, column 2 stops at 4 and column 3 at
    // 5, which are the lengths of " NNN" and " XXXX", the codes printed inside those two columns.
    const Caso casi[] = {
        {0, 80, true, 80}, {0, 79, true, 80}, {0, 1, false, 1}, {1, 2, false, 1},
        {2, 4, false, 4},  {2, 5, false, 4},  {3, 5, false, 5}, {3, 6, false, 5},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PassoLarghezza(c.colonna, c.larghezza, c.su), c.attesa) << c.colonna << " " << c.larghezza;
}

TEST_F(CfgPrintTest, LeLarghezzeCambianoSoloColloSpin)
{
    // Three widths start at a limit, so the first three steps change nothing. The next two move
    // away from the limit and do take effect.
    Record({Opzione("00  ", {80, 11, 4, 5})});
    auto finestra = Finestra();
    finestra->SpinSu(0);
    finestra->SpinGiu(2);
    finestra->SpinGiu(3);
    EXPECT_EQ(finestra->NumCaratteri(0)->text(), QStringLiteral("80"));
    EXPECT_EQ(finestra->NumCaratteri(2)->text(), QStringLiteral("4"));
    EXPECT_EQ(finestra->NumCaratteri(3)->text(), QStringLiteral("5"));
    finestra->SpinGiu(0);
    finestra->SpinSu(2);
    EXPECT_EQ(finestra->NumCaratteri(0)->text(), QStringLiteral("79"));
    EXPECT_EQ(finestra->NumCaratteri(2)->text(), QStringLiteral("5"));
    // A width box hands the cursor to the separator box.
    finestra->show();
    // hasFocus() is true only in the active window, so the window is activated before focus is
    // moved.
    QApplication::setActiveWindow(finestra.get());
    finestra->NumCaratteri(1)->setFocus();
    EXPECT_TRUE(finestra->CarattereSeparatore()->hasFocus());
}

TEST(DisegnaAnteprima, ColonneSeparatoriESecondaRiga)
{
    LayoutStampa layout; // hh:mm:ss, dd/mm/yy, no separator character
    // The codes take their room from the column width. The event's 14 are ten characters of text
    // plus " NNN", and the operator's 11 are six plus " XXXX". With time, date and the blanks
    // between columns that makes 77 characters, padded to 80.
    Anteprima a = DisegnaAnteprima(layout, kAdesso);
    // The event column is followed by " NNN " and the operator column by its code.
    EXPECT_EQ(a.riga1, QStringLiteral("09:05:04 07/03/26 Peripheric Descripti Partition   PC->event  NNN Operat XXXX   "));
    EXPECT_EQ(a.riga1.size(), 80);
    EXPECT_FALSE(a.riga2Visibile);

    layout.SiCarattere = 1;
    layout.CarattereSeparatore = QStringLiteral("|");
    // Flags 0 to 3 are the columns in printing order and flag 4 is the second line. With partition
    // and event off, the operator still brings a separator of its own, hence the two bars after
    // "Perip". Its width of 7 leaves two letters before " XXXX".
    layout.SiCampo = {1, 0, 0, 1, 0}; // no partition, no event: the operator gets a separator
    layout.NumCaratteri = {5, 11, 14, 7};
    a = DisegnaAnteprima(layout, kAdesso);
    EXPECT_EQ(a.riga1, (QStringLiteral("09:05:04|07/03/26|Perip||Op XXXX") + QString(80, QLatin1Char(' '))).left(80));

    layout.SiCampo = {1, 1, 1, 0, 1}; // the event on a second line
    layout.NumCaratteri = {4, 3, 14, 11};
    layout.OpzioneOra = 1;
    layout.OpzioneData = 1;
    a = DisegnaAnteprima(layout, kAdesso);
    EXPECT_TRUE(a.riga2Visibile);
    EXPECT_EQ(a.riga1, (QStringLiteral("09:05|07/03/2026|Peri|Par|") + QString(80, QLatin1Char(' '))).left(80));
    // The second line starts with blanks as wide as the time (5) and the date (10), with the
    // separators kept, so its text lines up under the first column.
    const QString inizio2 = QStringLiteral("     |          |");
    EXPECT_TRUE(a.riga2.startsWith(inizio2 + QStringLiteral("PC->event Zone ")));
    EXPECT_EQ(a.riga2.size(), 80);
    // On its own line the event ignores its width of 14 and fills the row. After the 17 leading
    // characters there is room for 59 of text and " NNN".
    EXPECT_TRUE(a.riga2.endsWith(QStringLiteral(" NNN"))); // the last blank falls past 80

    layout.OpzioneOra = -1; // no time option selected: no time
    a = DisegnaAnteprima(layout, kAdesso);
    // The time disappears but its separator stays, so the line begins with the bar.
    EXPECT_TRUE(a.riga1.startsWith(QStringLiteral("|07/03/2026|")));
}

TEST_F(CfgPrintTest, LAnteprimaSiRidisegnaELaConsoleStampaComeSalvato)
{
    auto finestra = Finestra();
    const QString prima = finestra->Riga1()->text();
    finestra->SiCarattere()->click();
    // setText alone has to redraw the preview; no click or change of focus follows before it is
    // compared.
    finestra->CarattereSeparatore()->setText(QStringLiteral("!"));
    EXPECT_NE(finestra->Riga1()->text(), prima);
    EXPECT_TRUE(finestra->Riga1()->text().startsWith(QStringLiteral("09:05:04!07/03/26!")));
    finestra->SiCampo(4)->click();
    EXPECT_FALSE(finestra->Riga2()->isHidden());
    finestra->SpinGiu(0);
    finestra->RegistraButton()->click();

    // The console routine reads from the folder in gPathApp, so this must be set before the load.
    // The load comes after RegistraButton, because it sees the table and not the open window.
    gPathApp = m_dir.path();
    velkor::LoadCfgPrint();
    EXPECT_EQ(gLayoutStampa, [&] {
        LayoutStampa l = finestra->LayoutMostrato();
        return l;
    }());
    QString riga1, riga2;
    // Gives the opening part of both printed lines for the same moment, which the preview must
    // share.
    IniziaRigheStampa(kAdesso.time(), kAdesso.date(), riga1, riga2);
    EXPECT_TRUE(finestra->Riga1()->text().startsWith(riga1));
    EXPECT_TRUE(finestra->Riga2()->text().startsWith(riga2));
    // The layout is a global of the console, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which let a failing test still get here.
    ResetLayoutStampa();
}

TEST_F(CfgPrintTest, SetFontRestituisceIlNomeScelto)
{
    auto finestra = Finestra();
    finestra->ApriSetFont();
    SetFont* font = finestra->FinestraFont();
    // Stops the test on an empty list, where item(-1) would be a null pointer for the next line to
    // dereference.
    ASSERT_GT(font->ListaFonts()->count(), 0);
    const QString ultimo = font->ListaFonts()->item(font->ListaFonts()->count() - 1)->text();
    font->ListaFonts()->setCurrentRow(font->ListaFonts()->count() - 1);
    EXPECT_EQ(font->Campione()->text(), ultimo);
    font->SaveButton()->click();
    EXPECT_FALSE(font->isVisible());
    EXPECT_EQ(finestra->PrintFontName()->text(), ultimo);
    // Reopening uses the same SetFont object, so the pointer taken earlier is still good and the
    // selected row can be compared.
    finestra->ApriSetFont(); // hidden, it keeps its selection
    EXPECT_EQ(font->ListaFonts()->currentItem()->text(), ultimo);
    font->CloseButton()->click();
    EXPECT_EQ(finestra->PrintFontName()->text(), ultimo);
    // Opening the font window twice must leave no override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Set Font" over the main window: Escape presses its Close, which hides it
// without changing the font.
TEST_F(CfgPrintTest, EscSuSetFontPremeClose)
{
    ApplicaTastoEsc();
    auto finestra = Finestra();
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get(), prova::kAttesaAssestamento));
    const QString prima = finestra->PrintFontName()->text();
    finestra->ApriSetFont();
    SetFont* font = finestra->FinestraFont();
    ASSERT_TRUE(font->isVisible());
    EXPECT_TRUE(prova::BarraDelTitolo(font, QStringLiteral("Set Font"), true));
    EXPECT_TRUE(prova::TenutaSopra(font, finestra.get()));
    // Selects another row before Escape, so that a wrong path through Save could change the name.
    font->ListaFonts()->setCurrentRow(font->ListaFonts()->count() - 1);
    ASSERT_TRUE(prova::EscSu(font));
    EXPECT_FALSE(font->isVisible());
    EXPECT_EQ(finestra->PrintFontName()->text(), prima);
}

// Every caption of the window is read whole: the time options ("hh:mm
// AM/PM"), the date options and the check boxes and buttons, each inside its
// frame.
TEST_F(CfgPrintTest, OgniDidascaliaSiLeggeIntera)
{
    auto finestra = Finestra();
    finestra->show();
    EXPECT_EQ(finestra->OpzioneOra(2)->text(), "hh:mm AM/PM");
    QStringList tagliate;
    // Covers push buttons, radio buttons and check boxes through their common base. Buttons
    // without a caption or not visible are skipped, which is why the window has to be shown first.
    for (const QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || !b->isVisible())
            continue;
        const QWidget* cornice = b->parentWidget();
        // Two ways to be cut: narrower than the size the caption asks for, or reaching past the
        // parent's contents. geometry() and contentsRect() are both in the parent's coordinates,
        // so they compare directly.
        if (b->width() < b->sizeHint().width() || !cornice->contentsRect().contains(b->geometry()))
            tagliate << QStringLiteral("\"%1\" %2 of %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width());
    }
    EXPECT_TRUE(tagliate.isEmpty()) << tagliate.join(QLatin1Char('\n')).toStdString();
    // The frames keep apart, inside the window.
    const QList<QGroupBox*> cornici = finestra->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    // Limiting the search to direct children gives geometries in one coordinate system, the
    // window's. Without that, frames nested in different parents could not be compared.
    for (const QGroupBox* a : cornici) {
        EXPECT_TRUE(finestra->rect().contains(a->geometry())) << a->title().toStdString();
        for (const QGroupBox* b : cornici)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                << a->title().toStdString() << " / " << b->title().toStdString();
    }
}

TEST_F(CfgPrintTest, EsciNonSalva)
{
    auto finestra = Finestra();
    // Makes a change first, so that the empty table at the end shows that leaving discards it.
    finestra->SpinGiu(0);
    finestra->Termina()->click();
    EXPECT_EQ(m_uscite, 1);
    EXPECT_TRUE(Opzioni().isEmpty());
}

} // namespace
} // namespace velkor::printcfg
