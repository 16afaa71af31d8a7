#include "common/windows/area_libera.h"
#include "common/windows/finestre_di_lavoro.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace velkor::prova {
namespace {

// Counts the raises a window receives.
class ContaRialzi : public QObject {
public:
    explicit ContaRialzi(QWidget* w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    int rialzi = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ++rialzi;
        return false;
    }
};

// A main window, a set-up window opened over it (the main window disabled)
// and the reception, opened from the main window and usable beside it.
class FinestreDiLavoroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustodisciFinestreDiLavoro();
        principale = Finestra(nullptr);
        ricezione = Finestra(principale.get());
        SegnaFinestraLibera(ricezione.get());
        ricezione->show();
        impostazione = Finestra(principale.get());
        principale->setEnabled(false);
        impostazione->show();
        Attiva(impostazione.get());
    }
    void TearDown() override { ImpostaZonaDiLavoro(nullptr, {}); }

    std::unique_ptr<QWidget> Finestra(QWidget* da)
    {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Window);
        w->resize(200, 100);
        w->show();
        if (da)
            w->windowHandle()->setTransientParent(da->windowHandle());
        return w;
    }

    static void Attiva(QWidget* w)
    {
        w->activateWindow();
        QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> principale;
    std::unique_ptr<QWidget> ricezione;
    std::unique_ptr<QWidget> impostazione;
};

TEST_F(FinestreDiLavoroTest, LaFinestraCheTieneLaPrincipaleELeRisposteInOrdine)
{
    // The reception, usable beside, never holds the main window.
    EXPECT_EQ(FinestreDiLavoro(), QList<QWidget*>{impostazione.get()});
    // A window opened over the set-up window holds it: above it in the order.
    auto sopra = Finestra(impostazione.get());
    impostazione->setEnabled(false);
    auto login = Finestra(principale.get());
    SegnaFinestraDiRisposta(login.get(), kLivelloLogin);
    auto ack = Finestra(principale.get());
    SegnaFinestraDiRisposta(ack.get(), kLivelloRiconoscimento);
    EXPECT_EQ(FinestreDiLavoro(), (QList<QWidget*>{impostazione.get(), sopra.get(), ack.get(), login.get()}));
    EXPECT_TRUE(CopertaDaRisposta(ack.get()));
    EXPECT_FALSE(CopertaDaRisposta(login.get()));
    login->hide();
    EXPECT_FALSE(CopertaDaRisposta(ack.get()));
    // Closed, it holds nothing any more.
    sopra->hide();
    impostazione->setEnabled(true);
    impostazione->hide();
    principale->setEnabled(true);
    EXPECT_EQ(FinestreDiLavoro(), QList<QWidget*>{ack.get()});
}

TEST_F(FinestreDiLavoroTest, UnClicFuoriLaRialzaUnEventoNoFinoAlRitornoDellOperatore)
{
    ContaRialzi conta(impostazione.get());
    // The operator clicks the reception: the set-up window comes back over it.
    Attiva(ricezione.get());
    EXPECT_GE(conta.rialzi, 1);
    // An event raises the reception: it stays over the set-up window...
    Attiva(impostazione.get());
    conta.rialzi = 0;
    MostraPerEvento([this] { ricezione->raise(); });
    Attiva(ricezione.get());
    EXPECT_EQ(conta.rialzi, 0);
    // ...until the operator goes back to the set-up window; then a click on
    // the reception is a click again.
    Attiva(impostazione.get());
    Attiva(ricezione.get());
    EXPECT_GE(conta.rialzi, 1);
    // A window opened from the set-up window is part of its work.
    auto dialogo = Finestra(impostazione.get());
    conta.rialzi = 0;
    Attiva(dialogo.get());
    EXPECT_EQ(conta.rialzi, 0);
}

TEST_F(FinestreDiLavoroTest, IlLoginTieneIlFuocoEUnEventoChiusoRiportaLaFinestraInAttesa)
{
    auto login = Finestra(principale.get());
    SegnaFinestraDiRisposta(login.get(), kLivelloLogin);
    Attiva(login.get());
    // Whatever else is activated (a window at start-up, the acknowledgement),
    // the login has the focus back.
    auto ack = Finestra(principale.get());
    SegnaFinestraDiRisposta(ack.get(), kLivelloRiconoscimento);
    Attiva(ack.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == login.get(); }, 1000));
    Attiva(ricezione.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == login.get(); }, 1000));
    login->hide();
    ack->hide();
    // A site card raised for an event closes: the waiting window is in front
    // again, with the focus.
    auto scheda = Finestra(ricezione.get());
    SegnaFinestraLibera(scheda.get());
    MostraPerEvento([&] { scheda->raise(); });
    Attiva(scheda.get());
    ContaRialzi conta(impostazione.get());
    scheda->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return conta.rialzi >= 1; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == impostazione.get(); }, 1000));
}

TEST(PosizioneAccantoTest, LeFinestreSiAffiancanoAllaZonaDiLavoroSenzaCoprirla)
{
    const QRect area = AreaLibera();
    ASSERT_TRUE(area.isValid());
    // Two rows and two columns of them fit beside the zone below.
    const QSize cornice(area.width() / 5, area.height() / 2);
    // No zone: from the top right corner of the free area, down.
    ImpostaZonaDiLavoro(nullptr, {});
    EXPECT_EQ(PosizioneAccanto(cornice, 1), QPoint(area.right() + 1 - cornice.width(), area.top()));
    EXPECT_EQ(PosizioneAccanto(cornice, 2), QPoint(area.right() + 1 - cornice.width(), area.top() + cornice.height()));
    // The event list on the left three fifths: the windows in the strip to its
    // right, none of them on it, the later ones offset over the earlier.
    QWidget finestra;
    const QRect zona(area.left(), area.top(), area.width() * 3 / 5, area.height());
    ImpostaZonaDiLavoro(&finestra, [zona] { return zona; });
    QList<QRect> posti;
    for (int n = 1; n <= 6; ++n) {
        const QRect posto(PosizioneAccanto(cornice, n), cornice);
        EXPECT_FALSE(posto.intersects(zona)) << n;
        EXPECT_TRUE(area.contains(posto)) << n;
        EXPECT_FALSE(posti.contains(posto)) << n;
        posti << posto;
    }
    EXPECT_EQ(posti[0].topLeft(), QPoint(area.right() + 1 - cornice.width(), area.top()));
    EXPECT_EQ(posti[1].topLeft(), QPoint(area.right() + 1 - cornice.width(), area.top() + cornice.height()));
    EXPECT_EQ(posti[2].topLeft(), QPoint(area.right() + 1 - 2 * cornice.width(), area.top()));
    EXPECT_EQ(posti[4].topLeft(), posti[0].topLeft() + QPoint(-30, 30));
    // A zone on the right: the strip on its left.
    const QRect destra(area.left() + area.width() * 2 / 5, area.top(), area.width() - area.width() * 2 / 5, area.height());
    ImpostaZonaDiLavoro(&finestra, [destra] { return destra; });
    EXPECT_FALSE(QRect(PosizioneAccanto(cornice, 1), cornice).intersects(destra));
    ImpostaZonaDiLavoro(nullptr, {});
}

} // namespace
} // namespace velkor::prova
