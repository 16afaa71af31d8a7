/*
 * Opens the real camera panel, presses its icons with simulated mouse clicks and compares the
 * labels, pictures and calls that result. Data starts in the recorder and operator globals the
 * fixture fills, passes through the panel when Mostra builds it, and comes out as ShowTelecam
 * lines in the video fixture's call list or as entries in m_password. Rights and enabled cameras
 * therefore have to be set before Mostra, unless a test wants them to change under an open panel.
 * The window stack is shared state as well, so the tests also look at the id and depth the panel
 * leaves there.
 */
#include "console/base/windows/finestre_comuni.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "console/maps/icone.h"
#include "console/maps/pannello_telecamere.h"
#include "common/windows/area_libera.h"
#include "console/maps/windows/frmpannellotelecamere.h"
#include "tests/console/devices/prova_video.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// The camera panel on recorder 2 with cameras 1 and 4 enabled; operator
// "0042" may use every camera (category 6 at level 1) without a password.
// The password window is a recorder of the pending command.
class PannelloTelecamereTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the resets and values below are laid over the state
        // it prepares.
        ProvaVideo::SetUp();
        ResetStackFinestre();
        ResetIcone();
        LoadControlliIcone();
        gMainWidth = 9600;
        gMainHeight = 7320;
        gOperatoreCorrente.Livello[6] = 1;
        PorteComandi porte;
        // Stands in for opening the window: it notes command, recorder and camera separated by
        // spaces, as in "72 2 4", and returns true. An empty m_password thus proves that no
        // password was asked for.
        porte.MostraPassword = [this] {
            m_password << QStringLiteral("%1 %2 %3").arg(gComandoInAttesa).arg(gRegistratoreComando).arg(gTelecameraComando);
            return true;
        };
        CablaPorteComandi(porte);
        // r is the position in gRegistratori, not the recorder's number: the labels and calls
        // expected below carry 2, while the last test reaches the same recorder as
        // gRegistratori[1].
        const qint16 r = Registratore(2, 1);
        gRegistratori[r].Camere[1].abilitato = -1;
        gRegistratori[r].Camere[4].abilitato = -1;
        // The trailing space is deliberate: the first test expects "Cancello" without it, both in
        // the panel's caption and in the icon label.
        gRegistratori[r].Camere[4].Descrizione = QStringLiteral("Cancello ");
    }
    void TearDown() override
    {
        // The window is closed and its deferred deletion delivered before the stack and the icon
        // store are reset, so it does not outlive the state it works on.
        if (FrmPannelloTelecamere* f = FrmPannelloTelecamere::Aperto())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetComandiFinestre();
        ResetStackFinestre();
        ResetIcone();
        ProvaVideo::TearDown();
    }

    // Only camera 4 of recorder 2 granted (category 6 at level 2).
    static void SoloTelecamera4()
    {
        // At level 2 the category's right depends on the rows in Alcune. The row added here names
        // recorder 2 in ServId and camera 4 in CodPeriferica, and NumAlcune, kept apart from the
        // vector's size, has to be set with it.
        gOperatoreCorrente.Livello[6] = 2;
        TDirittiPeriferica voce;
        voce.ServId = 2;
        voce.CodPeriferica = 4;
        voce.Tide[7] = -1;
        gOperatoreCorrente.Alcune.push_back(voce);
        gOperatoreCorrente.NumAlcune = 1;
    }

    // Keeps the ShowTelecam lines alone, so that other calls made to the video fixture do not
    // upset the exact comparisons.
    static QStringList Mostrate(const QStringList& chiamate) { return chiamate.filter(QStringLiteral("ShowTelecam")); }

    QStringList m_password;
};

TEST_F(PannelloTelecamereTest, LeTelecamereAbilitateHannoRegistratoreENumero)
{
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    ASSERT_EQ(gNumPannelloTelecamere, 2);
    // Two cameras give three elements because the icons count from 1 and element 0 is not a
    // camera.
    ASSERT_EQ(f->Etichette.size(), 3u);
    EXPECT_EQ(f->Etichette[1]->text(), "02-01");
    EXPECT_EQ(f->Etichette[2]->text(), "02-04");
    EXPECT_EQ(f->Icone[1]->x(), PixelDaTwip(100));
    // One step of 540 twips after the first icon: 100 + 540 = 640. Camera 4 takes the second
    // place, since cameras 2 and 3 are not enabled and leave no gap.
    EXPECT_EQ(f->Icone[2]->x(), PixelDaTwip(640));
    EXPECT_EQ(f->Icone[1]->property("icona").toInt(), kImmagineTelecamera);
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), kImmagineTelecamera);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraPannelloTelecamere);

    QTest::mouseClick(f->Icone[2], Qt::LeftButton);
    EXPECT_EQ(f->CurrentTelecamere->text(), "Cancello");
    EXPECT_EQ(TestoEtichettaIcona(8, 2), "Cancello");

    QTest::mouseDClick(f->Icone[2], Qt::LeftButton);
    EXPECT_EQ(Mostrate(Chiamate()), QStringList{"ShowTelecam 2 4 1"});
    EXPECT_TRUE(m_password.isEmpty());
}

// On a main window of 1280 x 1024 pixels the panel lies in the free area of
// the screen, and its title strip is tall enough for its Chiudi button and
// the camera's caption.
TEST_F(PannelloTelecamereTest, IlPannelloStaNellAreaLiberaEIlChiudiNellaStriscia)
{
    // Sizes are in twips, 15 to a pixel, so this gives 19200 x 15360 in place of the fixture's
    // 9600 x 7320.
    gMainWidth = 1280 * 15;
    gMainHeight = 1024 * 15;
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(AreaLibera().contains(f->frameGeometry()))
        << f->frameGeometry().width() << "x" << f->frameGeometry().height();
    for (const QWidget* w : {static_cast<QWidget*>(f->ChiudiPannelloButton), static_cast<QWidget*>(f->CurrentTelecamere)}) {
        EXPECT_GE(w->geometry().top(), 0) << w->objectName().toStdString();
        // QRect::bottom() is top + height - 1, so the last row inside a strip of height h is h -
        // 1.
        EXPECT_LE(w->geometry().bottom(), f->SSPanel1->height() - 1) << w->objectName().toStdString();
    }
}

TEST_F(PannelloTelecamereTest, UnaTelecameraSenzaDirittoHaLAltraFiguraEIgnoraIlDoppioClick)
{
    SoloTelecamera4();
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    EXPECT_EQ(f->Icone[1]->property("icona").toInt(), kImmagineTelecameraVietata);
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), kImmagineTelecamera);
    QTest::mouseDClick(f->Icone[1], Qt::LeftButton);
    // A missing right stops the double click outright: nothing is shown and the password is not
    // offered as a way round.
    EXPECT_TRUE(Mostrate(Chiamate()).isEmpty());
    EXPECT_TRUE(m_password.isEmpty());
    QTest::mouseDClick(f->Icone[2], Qt::LeftButton);
    EXPECT_EQ(Mostrate(Chiamate()), QStringList{"ShowTelecam 2 4 1"});
}

// A new operator saved without touching the camera categories has them at
// "some" with no camera chosen: every camera shows the picture without
// rights, and a double click neither shows it nor asks for a password.
TEST_F(PannelloTelecamereTest, IlNuovoOperatoreSenzaTelecameraSceltaNonNeVedeNessuna)
{
    for (int k = 6; k <= 8; ++k)
        gOperatoreCorrente.Livello[k] = 2;
    // One default row with a count of 0: the vector is not empty, yet the count says that no
    // camera has been chosen.
    gOperatoreCorrente.Alcune.assign(1, TDirittiPeriferica());
    gOperatoreCorrente.NumAlcune = 0;
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    ASSERT_EQ(gNumPannelloTelecamere, 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(f->Icone[static_cast<size_t>(n)]->property("icona").toInt(), kImmagineTelecameraVietata) << n;
        QTest::mouseDClick(f->Icone[static_cast<size_t>(n)], Qt::LeftButton);
    }
    EXPECT_TRUE(Mostrate(Chiamate()).isEmpty());
    EXPECT_TRUE(m_password.isEmpty());
}

TEST_F(PannelloTelecamereTest, ConLaPasswordRichiestaIlDoppioClickApreLaFinestraPassword)
{
    gOperatoreCorrente.SoloConPassword[6] = -1;
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    QTest::mouseDClick(f->Icone[2], Qt::LeftButton);
    EXPECT_EQ(m_password, QStringList{"72 2 4"});
    EXPECT_TRUE(Mostrate(Chiamate()).isEmpty());
    // The password confirmed, the pending command shows the camera.
    EXPECT_FALSE(EseguiComandoInAttesa());
    // The false returned above does not mean that the command was dropped: the camera is shown by
    // that same call.
    EXPECT_EQ(Mostrate(Chiamate()), QStringList{"ShowTelecam 2 4 1"});
}

TEST_F(PannelloTelecamereTest, LeFigureSeguonoChiEraCollegatoIDoppiClickChiECollegatoOra)
{
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    // The right is withdrawn with the panel already open. The picture stays as it was built, while
    // the double click reads the level at that moment and does nothing.
    gOperatoreCorrente.Livello[6] = 0;
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), kImmagineTelecamera);
    QTest::mouseDClick(f->Icone[2], Qt::LeftButton);
    EXPECT_TRUE(Mostrate(Chiamate()).isEmpty());
    EXPECT_TRUE(m_password.isEmpty());
}

TEST_F(PannelloTelecamereTest, SenzaTelecamereAbilitateIlPannelloEVuotoELaPilaTornaComEra)
{
    gRegistratori[1].Camere[1].abilitato = 0;
    gRegistratori[1].Camere[4].abilitato = 0;
    const qint16 profondita = gProfonditaStack;
    FrmPannelloTelecamere* f = FrmPannelloTelecamere::Mostra();
    EXPECT_EQ(gNumPannelloTelecamere, 0);
    // The one element left is the unused element 0.
    EXPECT_EQ(f->Icone.size(), 1u);
    f->ChiudiPannelloButton->click();
    // No event loop runs inside the test, so the deletion requested by closing is delivered by
    // hand before the open instance and the stack are examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmPannelloTelecamere::Aperto(), nullptr);
    EXPECT_EQ(gProfonditaStack, profondita);
}

} // namespace
} // namespace velkor::prova
