/*
 * Drives the information window and the progress window through the shell's real forms and checks
 * what an operator would see. The first test opens the window from the main form's menu and closes
 * it by two routes, checking that the main form is disabled meanwhile. The second calls the global
 * status functions and reads the gauge back. Both windows are reached through static accessors, so
 * the fixture closes or hides what a test leaves behind before the shared reset.
 */
#include "console/shell/windows/frminfo.h"
#include "console/shell/windows/frmstatus.h"
#include "tests/console/shell/shell_prova.h"

#include "console/shell/finestra_status.h"
#include "console/shell/windows/frmbase.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

class FrmInfoTest : public ShellProva {
protected:
    void TearDown() override
    {
        // A failed assertion leaves the test body early, so the window can still be open here.
        if (FrmInfo::Aperta())
            FrmInfo::Aperta()->close();
        NascondiStatus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellProva::TearDown();
    }
};

TEST_F(FrmInfoTest, IlMenuInfoDisabilitaLaPrincipaleEChiudereLaRiabilita)
{
    frmbase principale;
    // Closed by its button, then by its title bar.
    for (bool conBottone : {true, false}) {
        principale.mnuinfo->trigger();
        FrmInfo* info = FrmInfo::Aperta();
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(principale.isEnabled());
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->Titolo->text(), "VELKOR");
        EXPECT_EQ(info->Pannello[1]->text(), "Rel. 1.0.0");
        // The date of the test program's own file.
        EXPECT_FALSE(info->Pannello[0]->text().isEmpty());
        EXPECT_EQ(info->ChiudiButton->text(), TestiLingua::Istanza().Testo(119));

        QPointer<FrmInfo> chiusa = info;
        if (conBottone)
            info->ChiudiButton->click();
        else
            info->close();
        // No event loop runs in the test, so a deferred deletion waits until it is delivered by
        // hand; the null checks below depend on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(principale.isEnabled()) << conBottone;
        EXPECT_EQ(FrmInfo::Aperta(), nullptr);
        EXPECT_TRUE(chiusa.isNull()); // unloaded
    }
}

TEST_F(FrmInfoTest, LaFinestraDiAvanzamento)
{
    MostraStatus("Archiviazione");
    frmstatus* f = frmstatus::Esistente();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Archiviazione");
    EXPECT_EQ(ValoreStatus(), 0);
    // Values outside the range are clamped to its nearer end: 150 reads back as 100 and -3 as 0.
    for (auto [dato, atteso] : {std::pair{40, 40}, {150, 100}, {-3, 0}}) {
        ImpostaStatus(dato);
        EXPECT_EQ(ValoreStatus(), atteso) << dato;
    }
    // A value other than 0, so that the 0 read after the reopening proves a reset.
    ImpostaStatus(70);
    NascondiStatus();
    EXPECT_FALSE(f->isVisible());
    // Shown again for another operation: the same window, the gauge back at 0.
    MostraStatus("Trasferimento");
    EXPECT_EQ(frmstatus::Esistente(), f);
    EXPECT_EQ(ValoreStatus(), 0);
    EXPECT_EQ(f->windowTitle(), "Trasferimento");
}

} // namespace
} // namespace velkor::prova
