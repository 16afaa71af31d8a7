/*
 * Checks the driver's diagnostic window against the list behind it: lines enter through
 * AddVoceOrbex and are read back from both the window and the DebugOrbex singleton. Both outlive a
 * single test body, so the fixture releases the driver before each test and unloads the window
 * after it.
 */
#include "common/windows/lista_diagnostica.h"
#include "drivers/orbex/debug_orbex.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/orbex.h"
#include "drivers/orbex/windows/frmdebugobx.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velkor {
namespace {

class FrmDebugObxProva : public ::testing::Test {
protected:
    void SetUp() override { RilasciaOrbex(); }
    void TearDown() override { ScaricaFrmDebugObx(); }
};

TEST_F(FrmDebugObxProva, TrecentoRigheAlPiuNuovaPerPrima)
{
    MostraFrmDebugObx();
    FRMDEBUGOBX* f = FrmDebugObxCaricata();
    ASSERT_NE(f, nullptr);
    // One line more than the 300 kept: "1" is pushed out, so with the newest at row 0, row 299
    // holds "2".
    for (int i = 1; i <= 301; ++i)
        AddVoceOrbex(QString::number(i));
    EXPECT_EQ(f->ListaDebug->count(), 300);
    EXPECT_EQ(f->ListaDebug->item(0)->text(), "301");
    EXPECT_EQ(f->ListaDebug->item(299)->text(), "2");
    EXPECT_EQ(DebugOrbex::Istanza().Conta(), 300);
}

TEST_F(FrmDebugObxProva, InPausaLeRigheSiPerdono)
{
    MostraFrmDebugObx();
    FRMDEBUGOBX* f = FrmDebugObxCaricata();
    AddVoceOrbex("prima");
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    AddVoceOrbex("persa");
    // The second click resumes; the line added while paused was dropped, not held back for later.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    AddVoceOrbex("dopo");
    EXPECT_EQ(f->Command1->text(), "Pausa");
    EXPECT_EQ(DebugOrbex::Istanza().Righe(), (QStringList {"dopo", "prima"}));
    EXPECT_EQ(f->ListaDebug->count(), 2);

    // Closing only hides the window, so showing it again finds the same two lines.
    QTest::mouseClick(f->CloseDebug, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    MostraFrmDebugObx();
    EXPECT_EQ(FrmDebugObxCaricata()->ListaDebug->count(), 2);
}

// ShowDebug shows the window; the exit unloads it with its lines.
TEST_F(FrmDebugObxProva, ShowDebugEUscita)
{
    Orbex driver;
    driver.ShowDebug();
    ASSERT_NE(FrmDebugObxCaricata(), nullptr);
    EXPECT_TRUE(FrmDebugObxCaricata()->isVisible());
    EXPECT_EQ(FrmDebugObxCaricata()->windowTitle(), "Form1");
    AddVoceOrbex("riga");
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
    EXPECT_EQ(FrmDebugObxCaricata(), nullptr);
    EXPECT_EQ(DebugOrbex::Istanza().Conta(), 0);
}

} // namespace
} // namespace velkor
