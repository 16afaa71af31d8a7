#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/messaggio_finestra.h"
#include "common/windows/tasto_esc.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/finestre_modali.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// The operator's click on a window: the press, and the window activated.
bool Clic(QWidget* w)
{
    QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &premuto);
    w->activateWindow();
    const bool ok = QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, kAttesaAssestamento);
    Assesta();
    return ok;
}

// A main window, a set-up window holding it, and the reception, opened from
// the main window and usable beside it.
class CustodeFinestreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustodisciFinestre();
        principale = Finestra(nullptr);
        DichiaraPrincipale(principale.get());
        ricezione = Finestra(principale.get());
        SegnaFinestraLibera(ricezione.get());
        impostazione = Finestra(principale.get());
        TieniFinoAllaChiusura(impostazione.get(), principale.get());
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

    static void Attiva(QWidget* w) { Clic(w); }

    // `sopra` over `sotto` in the keeper's order.
    static bool Sopra(const QWidget* sopra, const QWidget* sotto)
    {
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        return ordine.indexOf(const_cast<QWidget*>(sopra)) > ordine.indexOf(const_cast<QWidget*>(sotto))
            && ordine.contains(const_cast<QWidget*>(sotto));
    }

    static bool HaIlFuoco(const QWidget* w, int ms = kAttesaAssestamento)
    {
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, ms);
    }

    std::unique_ptr<QWidget> principale;
    std::unique_ptr<QWidget> ricezione;
    std::unique_ptr<QWidget> impostazione;
};

TEST_F(CustodeFinestreTest, LaFinestraCheTieneLaPrincipaleELeRisposteInOrdine)
{
    EXPECT_FALSE(principale->isEnabled());
    EXPECT_TRUE(CeLavoroInCorso());
    // The reception, usable beside, is below the holding window; the main window lowest.
    EXPECT_EQ(OrdineDelleFinestre().value(0), principale.get());
    EXPECT_TRUE(Sopra(impostazione.get(), ricezione.get()));
    // A window opened over the set-up window, holding it: above it in the order.
    auto sopra = Finestra(impostazione.get());
    TieniFinoAllaChiusura(sopra.get(), impostazione.get());
    auto login = Finestra(principale.get());
    SegnaFinestraDiRisposta(login.get(), kLivelloLogin);
    auto ack = Finestra(principale.get());
    SegnaFinestraDiRisposta(ack.get(), kLivelloRiconoscimento);
    EXPECT_EQ(OrdineDelleFinestre().mid(2),
              (QList<QWidget*>{impostazione.get(), sopra.get(), ack.get(), login.get()}));
    EXPECT_TRUE(CopertaDaRisposta(ack.get()));
    EXPECT_FALSE(CopertaDaRisposta(login.get()));
    login->hide();
    EXPECT_FALSE(CopertaDaRisposta(ack.get()));
    // Closed, it holds nothing any more; closed, the set-up window gives the main window back.
    sopra->close();
    EXPECT_TRUE(impostazione->isEnabled());
    impostazione->close();
    EXPECT_TRUE(principale->isEnabled());
    ack->hide();
    EXPECT_FALSE(CeLavoroInCorso());
}

// A terminal's links window holds the main window when the server's login
// (an answer window that holds it too) comes: the login closed, the main
// window stays disabled, held by the links window, which stays in front of
// the reception shown after the login; the links window closed gives it back.
TEST_F(CustodeFinestreTest, IlLoginDelServerLasciaLaPrincipaleAllaFinestraCheLaTeneva)
{
    auto login = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    SegnaFinestraDiRisposta(login.get(), kLivelloPasswordServer);
    TieniFinoAllaChiusura(login.get(), principale.get());
    login->show();
    EXPECT_FALSE(principale->isEnabled());
    login->close();
    ricezione->hide();
    ricezione->show();
    EXPECT_FALSE(principale->isEnabled()) << "the login gave back the main window the links window holds";
    EXPECT_TRUE(TenutaDaUnaFinestra(principale.get()));
    EXPECT_TRUE(Sopra(impostazione.get(), ricezione.get()));
    impostazione->close();
    EXPECT_TRUE(principale->isEnabled());
}

// A window closes and the keeper gives the focus to the window below it;
// the window manager, by itself, gives it to the window focused before. No
// click or key came: that focus is not the operator's, and the window the
// keeper chose keeps it. The operator's own click afterwards counts.
TEST_F(CustodeFinestreTest, IlFuocoDatoDalGestoreAllaChiusuraNonEQuelloDellOperatore)
{
    impostazione->close();
    auto scheda = Finestra(principale.get());
    SegnaFinestraLibera(scheda.get());
    Attiva(scheda.get());
    auto comandi = Finestra(scheda.get());
    TieniFinoAllaChiusura(comandi.get(), scheda.get());
    Attiva(comandi.get());
    comandi->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == scheda.get(); }, kAttesaAssestamento));
    ricezione->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == scheda.get(); }, kAttesaAssestamento));
    EXPECT_TRUE(Sopra(scheda.get(), ricezione.get()));
    Attiva(ricezione.get());
    EXPECT_EQ(QApplication::activeWindow(), ricezione.get());
    EXPECT_TRUE(Sopra(ricezione.get(), scheda.get()));
}

// He presses a button of the window he works in just as a window he asked
// for comes with the keyboard (the server login after his Password, a
// moment late on a busy machine): the keyboard waits for his release. Taken
// between the press and the release, it would leave the button up, and the
// click would act nowhere. The login has the keyboard after the release.
TEST_F(CustodeFinestreTest, UnaFinestraCheVieneTraPressioneERilascioNonToglieIlClic)
{
    impostazione->close();
    auto login = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    SegnaFinestraDiRisposta(login.get(), kLivelloPasswordServer);
    login->setGeometry(600, 0, 200, 100);
    login->show();
    auto comandi = Finestra(principale.get());
    auto* bottone = new QPushButton(QStringLiteral("Disinserisci"), comandi.get());
    bottone->setGeometry(10, 10, 120, 30);
    bottone->show();
    Attiva(comandi.get());
    ASSERT_TRUE(HaIlFuoco(comandi.get()));
    int clic = 0;
    QObject::connect(bottone, &QPushButton::clicked, [&clic] { ++clic; });
    QWindow* finestra = comandi->windowHandle();
    const QPoint centro = bottone->geometry().center();
    QTest::mousePress(finestra, Qt::LeftButton, {}, centro);
    ASSERT_TRUE(bottone->isDown());
    PortaDavanti(login.get(), CausaFinestra::Operatore);
    Assesta();
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, centro);
    EXPECT_EQ(clic, 1) << "his press as the login came acted nowhere";
    EXPECT_TRUE(HaIlFuoco(login.get())) << "the login has not the keyboard after his release";
}

// Eats the activations of one window before the console reads them: as
// far as the keeper can tell, the window manager never activates it.
class AttivazioneRifiutata : public QObject {
public:
    explicit AttivazioneRifiutata(QWidget* w)
        : m_finestra(w)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return o == m_finestra && e->type() == QEvent::WindowActivate;
    }

private:
    QWidget* m_finestra;
};

// While the window the keeper asked for has not been activated, an
// activation of another window with nothing of the operator's read is
// answered with it only when the desktop too had no key or click of his
// since the request. The panel the operator opened from the toolbar is
// never activated; a while later he turns to Comandi with the window
// manager's keys (Alt+Tab: no key reaches the console): his turning, the
// keyboard stays in Comandi. The activations the opening click brought
// about (the main window clicked, Comandi it hands the keyboard on to), read
// late on a busy machine after the keeper asked for the panel, are still the
// desktop's, also where the desktop tells no idle time: the panel keeps the
// keyboard in front of Comandi.
TEST_F(CustodeFinestreTest, LaSvoltaDellOperatoreColGestoreContaMentreLaFinestraChiestaNonEAttivata)
{
    struct Caso {
        const char* nome;
        // The panel never activated, his Alt+Tab; else the console stopped.
        bool rifiutata;
        // The desktop tells how long he has left the keyboard and the mouse.
        bool inattivitaNota;
    };
    const Caso casi[] = {
        {"Alt+Tab after the refused request", true, true},
        {"the click's activations read late", false, true},
        {"the click's activations read late, no idle time from the desktop", false, false},
    };
    impostazione->close();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The desktop's last key or click of his: the click that opened the
        // panel, or his Alt+Tab.
        QElapsedTimer dalClic;
        dalClic.start();
        bool altTab = false;
        LeggiInattivitaDa([&]() -> std::optional<qint64> {
            if (!caso.inattivitaNota)
                return std::nullopt;
            return altTab ? 0 : dalClic.elapsed();
        });
        struct Ripristina {
            ~Ripristina() { LeggiInattivitaDa(nullptr); }
        } ripristina;
        auto comandi = Finestra(ricezione.get());
        TieniFinoAllaChiusura(comandi.get(), ricezione.get());
        Attiva(comandi.get());
        ASSERT_TRUE(HaIlFuoco(comandi.get()));
        auto pannello = std::make_unique<QWidget>(nullptr, Qt::Window);
        pannello->resize(200, 100);
        dalClic.start();
        std::optional<AttivazioneRifiutata> rifiuto;
        if (caso.rifiutata)
            rifiuto.emplace(pannello.get());
        pannello->show();
        QCoreApplication::sendPostedEvents();
        if (caso.rifiutata)
            QTest::qWait(600);
        else
            QThread::msleep(600);
        altTab = caso.rifiutata;
        // The window manager activates Comandi for his keys.
        if (caso.rifiutata)
            comandi->windowHandle()->requestActivate();
        else
            for (QWidget* w : {comandi.get(), principale.get()})
                QApplication::setActiveWindow(w);
        Assesta();
        if (caso.rifiutata) {
            EXPECT_TRUE(HaIlFuoco(comandi.get())) << "the focus on " << QApplication::activeWindow();
            Assesta();
            EXPECT_EQ(QApplication::activeWindow(), comandi.get());
        } else {
            EXPECT_TRUE(HaIlFuoco(pannello.get())) << "the focus on " << QApplication::activeWindow();
            Assesta();
            EXPECT_EQ(QApplication::activeWindow(), pannello.get());
            EXPECT_TRUE(Sopra(pannello.get(), comandi.get()));
        }
        rifiuto.reset();
        pannello->close();
        comandi->close();
        Assesta();
    }
}

TEST_F(CustodeFinestreTest, UnClicFuoriLasciaDavantiLaFinestraCheTieneUnEventoNoFinoAlRitornoDellOperatore)
{
    // The operator clicks the reception: the set-up window stays over it, with the focus.
    Attiva(ricezione.get());
    EXPECT_TRUE(HaIlFuoco(impostazione.get()));
    EXPECT_TRUE(Sopra(impostazione.get(), ricezione.get()));
    // An event raises the reception: it stays over the set-up window...
    MostraPerEvento([this] { ricezione->raise(); });
    Attiva(ricezione.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Sopra(ricezione.get(), impostazione.get()));
    EXPECT_EQ(QApplication::activeWindow(), ricezione.get());
    // ...until the operator goes back to the set-up window; then a click on
    // the reception leaves it in front again.
    Attiva(impostazione.get());
    Attiva(ricezione.get());
    EXPECT_TRUE(HaIlFuoco(impostazione.get()));
    EXPECT_TRUE(Sopra(impostazione.get(), ricezione.get()));
    // A click on the greyed main window: the focus to the set-up window, the
    // main window still lowest.
    Attiva(principale.get());
    EXPECT_TRUE(HaIlFuoco(impostazione.get()));
    EXPECT_EQ(OrdineDelleFinestre().value(0), principale.get());
}

TEST_F(CustodeFinestreTest, IlLoginTieneIlFuocoEChiusoIlDialogoIlFuocoVaSottoSenzaAlzareLaPrincipale)
{
    auto login = Finestra(principale.get());
    SegnaFinestraDiRisposta(login.get(), kLivelloLogin);
    Attiva(login.get());
    // Whatever else is activated (a window at start-up, the acknowledgement),
    // the login has the focus back.
    auto ack = Finestra(principale.get());
    SegnaFinestraDiRisposta(ack.get(), kLivelloRiconoscimento);
    Attiva(ack.get());
    EXPECT_TRUE(HaIlFuoco(login.get()));
    Attiva(ricezione.get());
    EXPECT_TRUE(HaIlFuoco(login.get()));
    login->hide();
    ack->hide();
    // A site card raised for an event closes: the waiting window is in front
    // again, with the focus.
    auto scheda = Finestra(ricezione.get());
    SegnaFinestraLibera(scheda.get());
    MostraPerEvento([&] { scheda->raise(); });
    Attiva(scheda.get());
    EXPECT_TRUE(Sopra(scheda.get(), impostazione.get()));
    scheda->close();
    EXPECT_TRUE(HaIlFuoco(impostazione.get()));
    EXPECT_TRUE(Sopra(impostazione.get(), ricezione.get()));
    // The set-up window closes: the main window enabled, not raised over the
    // reception, which the window stack focuses.
    ContaRialzi rialziPrincipale(principale.get());
    Attiva(impostazione.get());
    Attiva(principale.get());
    impostazione->close();
    EXPECT_TRUE(principale->isEnabled());
    PortaDavanti(ricezione.get(), CausaFinestra::Chiusura);
    EXPECT_TRUE(HaIlFuoco(ricezione.get()));
    EXPECT_TRUE(Sopra(ricezione.get(), principale.get()));
    EXPECT_EQ(OrdineDelleFinestre().value(0), principale.get());
    EXPECT_EQ(rialziPrincipale.rialzi, 0) << "the main window was raised over the windows beside the work";
}

TEST_F(CustodeFinestreTest, UnMessaggioSiApreSopraLaFinestraCheLoMostraColFuocoEColSuoTitolo)
{
    impostazione->setWindowTitle(QStringLiteral("Collegamento 1"));
    auto senzaTitolo = Finestra(principale.get());
    SegnaFinestraLibera(senzaTitolo.get());
    struct Caso {
        QWidget* finestra;        // the window that shows it (null: none given)
        QWidget* atteso;          // the window it must sit above
        QString titolo;
        bool inCima;              // in front of every window
    };
    const Caso casi[] = {
        {impostazione.get(), impostazione.get(), QStringLiteral("Collegamento 1"), true},
        // An error reported by code that knows no window: above the one in front.
        {nullptr, impostazione.get(), QStringLiteral("Collegamento 1"), true},
        // From a window beside the work: modal, it keeps his clicks from
        // every window, so it lies in front of them all, over the set-up
        // window that holds the console too.
        {senzaTitolo.get(), impostazione.get(), QCoreApplication::applicationName(), true},
    };
    for (const Caso& caso : casi) {
        Attiva(impostazione.get());
        bool visto = false;
        QString titolo;
        bool sopra = false;
        bool fuoco = false;
        // The box is modal: it is read from inside its own loop, then answered.
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) && box->isVisible(); }, kAttesaAssestamento);
            if (!box)
                return;
            visto = true;
            titolo = box->windowTitle();
            // Raised over its window by anything else (a set-up window that
            // holds the main window), it stays directly above it.
            impostazione->raise();
            QCoreApplication::processEvents();
            const QList<QWidget*> ordine = OrdineDelleFinestre();
            sopra = ordine.indexOf(box) == ordine.indexOf(caso.atteso) + 1 && (!caso.inCima || ordine.last() == box);
            fuoco = HaIlFuoco(box);
            static_cast<QDialog*>(box)->accept();
        });
        MostraMessaggio(caso.finestra, QMessageBox::Critical, QStringLiteral("Porta non disponibile"));
        SCOPED_TRACE(caso.titolo.toStdString());
        EXPECT_TRUE(visto);
        EXPECT_EQ(titolo.toStdString(), caso.titolo.toStdString());
        EXPECT_TRUE(sopra) << "the box is not directly above the window that shows it, in front";
        EXPECT_TRUE(fuoco) << "the box has not the focus";
    }
}

// A window manager played offscreen: it keeps its own stacking of the
// windows, puts a window on top when it is shown or raised and, as openbox
// does, when it activates it, and may raise one by rules of its own (a
// window opened from another lifts that one with it). The keeper reads this
// stacking instead of the X server's.
class GestoreFinto : public QObject {
public:
    GestoreFinto()
    {
        qApp->installEventFilter(this);
        LeggiPilaDa([this] { return std::optional<PilaDelDesktop>(PilaDelDesktop{Mostrate(), true}); });
    }
    ~GestoreFinto() override { LeggiPilaDa({}); }

    void Alza(QWidget* w)
    {
        m_pila.removeAll(w);
        m_pila.append(w);
        ultimo.start();
    }
    // Raised by the manager's own rules, the keeper not asked.
    void AlzaDaSe(QWidget* w)
    {
        Alza(w);
        PilaDelDesktopCambiata();
    }
    QList<QWidget*> Mostrate() const
    {
        QList<QWidget*> finestre;
        for (const QPointer<QWidget>& w : m_pila)
            if (w && w->isVisible())
                finestre << w.data();
        return finestre;
    }
    QString Nomi() const
    {
        QStringList nomi;
        for (QWidget* w : Mostrate())
            nomi << w->objectName();
        return nomi.join(QStringLiteral(" < "));
    }

    // A rule of the manager's own, applied to each window it raises.
    std::function<void(QWidget*)> regola;
    // Since the last restacking.
    QElapsedTimer ultimo;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow())
            return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::ZOrderChange:
            Alza(w);
            if (regola)
                regola(w);
            break;
        case QEvent::WindowActivate:
            AlzaDaSe(w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_pila;
};

// The played window manager, and the live camera directly above the
// reception's list: the windows named, in its stacking in the keeper's order.
class CustodeConGestoreTest : public CustodeFinestreTest {
protected:
    void SetUp() override
    {
        CustodeFinestreTest::SetUp();
        camera = Finestra(nullptr);
        DichiaraTelecamera(camera.get());
        DichiaraZonaDiLavoro(ricezione.get());
        principale->setObjectName(QStringLiteral("principale"));
        ricezione->setObjectName(QStringLiteral("ricezione"));
        camera->setObjectName(QStringLiteral("camera"));
        impostazione->setObjectName(QStringLiteral("impostazione"));
        for (QWidget* w : {principale.get(), ricezione.get(), camera.get(), impostazione.get()})
            gestore.Alza(w);
    }
    void TearDown() override
    {
        DichiaraZonaDiLavoro(nullptr);
        CustodeFinestreTest::TearDown();
    }
    GestoreFinto gestore;
    std::unique_ptr<QWidget> camera;
};

// What the window manager moves by itself (the window it activates, the
// windows its rules lift with another) is put back in the keeper's order:
// the live camera over the reception, the set-up window in front, the main
// window lowest, also when the focus goes back to it as a dialog closes.
TEST_F(CustodeConGestoreTest, CioCheIlGestoreAlzaDaSeTornaNellOrdine)
{
    Attiva(impostazione.get());
    const QList<QWidget*> ordine{principale.get(), ricezione.get(), camera.get(), impostazione.get()};
    const auto InOrdine = [&](const QList<QWidget*>& atteso) {
        return QTest::qWaitFor([&] { return gestore.Mostrate() == atteso; }, kAttesaAssestamento);
    };
    ASSERT_TRUE(InOrdine(ordine)) << gestore.Nomi().toStdString();
    struct Caso {
        const char* cosa;
        std::function<void()> passo;
    };
    const Caso casi[] = {
        {"the manager lifts the reception", [&] { gestore.AlzaDaSe(ricezione.get()); }},
        {"the manager lifts the main window", [&] { gestore.AlzaDaSe(principale.get()); }},
        {"a click on the greyed main window", [&] { Attiva(principale.get()); }},
        {"the keeper gives the focus to the reception",
         [&] { PortaDavanti(ricezione.get(), CausaFinestra::Chiusura); }},
    };
    for (const Caso& caso : casi) {
        Attiva(impostazione.get());
        caso.passo();
        EXPECT_TRUE(InOrdine(ordine)) << caso.cosa << ": " << gestore.Nomi().toStdString();
    }
    // The set-up window closes: the focus goes back to the main window, which
    // the manager raises as it activates it; it goes back under the others.
    impostazione->close();
    EXPECT_TRUE(principale->isEnabled());
    EXPECT_TRUE(InOrdine({principale.get(), ricezione.get(), camera.get()})) << gestore.Nomi().toStdString();
}

// Clicks in the reception's list, the reception already active: at each
// one the window manager lifts the reception over the live camera (openbox
// raises the window clicked), before or after the click reaches the
// program. Each time the camera goes back over the reception, however many
// clicks in a row.
TEST_F(CustodeConGestoreTest, OgniClicNellaRicezioneLasciaLaTelecameraSopra)
{
    impostazione->close();
    // The camera's own showing settled before the operator clicks.
    Assesta();
    Attiva(ricezione.get());
    const QList<QWidget*> ordine{principale.get(), ricezione.get(), camera.get()};
    ASSERT_TRUE(QTest::qWaitFor([&] { return gestore.Mostrate() == ordine; }, kAttesaAssestamento)) << gestore.Nomi().toStdString();
    ASSERT_TRUE(HaIlFuoco(ricezione.get()))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    for (int clic = 1; clic <= 12; ++clic) {
        SCOPED_TRACE(clic);
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(5, 5), ricezione->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        if (clic % 2)
            gestore.AlzaDaSe(ricezione.get());
        QCoreApplication::sendEvent(ricezione.get(), &premuto);
        if (clic % 2 == 0)
            gestore.AlzaDaSe(ricezione.get());
        EXPECT_TRUE(QTest::qWaitFor([&] { return gestore.Mostrate() == ordine; }, kAttesaAssestamento))
            << "the camera left under the reception: " << gestore.Nomi().toStdString();
    }
}

// Comandi multipli, asked for while the acknowledgement waits over where it
// opens: the window manager keeps the acknowledgement above every window
// that does not stay on top, so it goes beside the window he asked for, which
// takes his keys.
class RispostaInCimaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustodisciFinestre();
        QCursor::setPos(QPoint(1000, 1000));
        riconoscimento.setGeometry(300, 200, 300, 150);
        SegnaFinestraDiRisposta(&riconoscimento, kLivelloRiconoscimento);
        ConCausa(CausaFinestra::Timer, [&] { riconoscimento.show(); });
        Assesta();
        casella = new QLineEdit(&comandi);
        comandi.setGeometry(250, 150, 400, 300);
        comandi.show();
        PortaDavanti(&comandi, CausaFinestra::Operatore);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &comandi; }, kAttesaAssestamento));
        EXPECT_EQ(OrdineDelleFinestre().last(), &comandi);
        EXPECT_FALSE(riconoscimento.frameGeometry().intersects(comandi.frameGeometry())) << "it hides his window";
    }

    GestoreFinto gestore;
    QWidget riconoscimento{nullptr, Qt::Dialog};
    QWidget comandi;
    QLineEdit* casella = nullptr;
};

TEST_F(RispostaInCimaTest, UnaFinestraChiestaSottoLaRispostaCheStaInCimaLaHaAccanto)
{
    // A message box of its own stays over it, where it is.
    const QPoint dove = riconoscimento.pos();
    QWidget avviso(&riconoscimento, Qt::Dialog);
    avviso.setWindowModality(Qt::WindowModal);
    avviso.setGeometry(riconoscimento.geometry());
    avviso.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &avviso; }, kAttesaAssestamento));
    Assesta();
    EXPECT_EQ(riconoscimento.pos(), dove);
}

// He drags his window back over the acknowledgement, which went beside it
// when he opened his window, and types on: at its ticks it is never moved,
// his pointer on it or elsewhere, and it stays below his window, which he
// opened after it and works in, on the desktop too; so it does when he
// stops, the keyboard left in his window, and after his click there.
TEST_F(RispostaInCimaTest, LaRispostaCopertaDallaSuaFinestraNonSiSpostaAiSuoiTick)
{
    Assesta();
    // Dragged, the desktop not restacking.
    comandi.move(riconoscimento.pos() - QPoint(50, 50));
    ASSERT_TRUE(riconoscimento.frameGeometry().intersects(comandi.frameGeometry()));
    casella->setFocus();
    const QPoint dove = riconoscimento.pos();
    const auto sotto = [&](const QList<QWidget*>& ordine) {
        return ordine.indexOf(&riconoscimento) < ordine.indexOf(&comandi);
    };
    for (const QPoint puntatore : {riconoscimento.frameGeometry().center(), QPoint(1000, 1000)}) {
        SCOPED_TRACE(puntatore == QPoint(1000, 1000) ? "his pointer away" : "his pointer on it");
        QTest::keyClicks(casella, QStringLiteral("abc"));
        QCursor::setPos(puntatore);
        PortaDavanti(&riconoscimento, CausaFinestra::Timer);
        Assesta();
        EXPECT_EQ(riconoscimento.pos(), dove) << "the acknowledgement moved at its tick";
        EXPECT_EQ(QApplication::activeWindow(), &comandi);
        EXPECT_TRUE(sotto(OrdineDelleFinestre())) << "it covers the window he types in";
        EXPECT_TRUE(sotto(gestore.Mostrate())) << "on the desktop: " << gestore.Nomi().toStdString();
    }
    PortaDavanti(&riconoscimento, CausaFinestra::Timer);
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &comandi) << "the idle tick took the keyboard from the window he typed in";
    EXPECT_EQ(riconoscimento.pos(), dove);
    EXPECT_TRUE(sotto(OrdineDelleFinestre())) << "he stopped, and its tick brought it over the window he opened";
    EXPECT_TRUE(sotto(gestore.Mostrate())) << "on the desktop: " << gestore.Nomi().toStdString();
    ASSERT_TRUE(Clic(&comandi));
    EXPECT_TRUE(sotto(OrdineDelleFinestre())) << "his click on his window left it below the acknowledgement";
    EXPECT_TRUE(sotto(gestore.Mostrate())) << "on the desktop: " << gestore.Nomi().toStdString();
    EXPECT_EQ(riconoscimento.pos(), dove);
}

// A manager whose rules refuse the order (as openbox lifts a modal dialog's
// owner with it): the keeper does not fight it for ever, the desktop comes to
// rest; the next thing the operator does is ordered again.
TEST_F(CustodeFinestreTest, UnGestoreCheRifiutaLOrdineNonVieneCombattutoPerSempre)
{
    GestoreFinto gestore;
    for (QWidget* w : {principale.get(), ricezione.get(), impostazione.get()})
        gestore.Alza(w);
    QWidget* sopra = impostazione.get();
    gestore.regola = [&](QWidget* w) {
        if (w == sopra) {
            gestore.Alza(principale.get());
            gestore.Alza(sopra);
            PilaDelDesktopCambiata();
        }
    };
    gestore.AlzaDaSe(principale.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gestore.ultimo.elapsed() > 500; }, kAttesaAssestamento))
        << "the keeper keeps restacking against the manager";
    // The rule gone, the operator's click is ordered as ever.
    gestore.regola = {};
    Attiva(ricezione.get());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return gestore.Mostrate()
                == QList<QWidget*>{principale.get(), ricezione.get(), impostazione.get()};
        },
        kAttesaAssestamento))
        << gestore.Nomi().toStdString();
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

// A full-screen panel keeps its title bar and its title strip's buttons
// (Chiudi, the close box) at the top right of the free area: the windows
// placed beside the work open below that strip, with or without a zone.
TEST(PosizioneAccantoTest, LeFinestreAccantoLascianoLibereLaStrisciaInCimaDeiPannelli)
{
    const QRect area = AreaLibera();
    ASSERT_TRUE(area.isValid());
    const QSize cornice(area.width() / 5, area.height() / 3);
    constexpr int kStriscia = 80;
    const QRect striscia(area.topLeft(), QSize(area.width(), kStriscia));
    RiservaStrisciaInCima(kStriscia);
    QWidget finestra;
    const QRect zona(area.left(), area.top(), area.width() * 3 / 5, area.height());
    for (const bool conZona : {false, true}) {
        if (conZona)
            ImpostaZonaDiLavoro(&finestra, [zona] { return zona; });
        for (int n = 1; n <= 6; ++n) {
            const QRect posto(PosizioneAccanto(cornice, n), cornice);
            EXPECT_FALSE(posto.intersects(striscia)) << "window " << n << (conZona ? " beside the zone" : "");
            EXPECT_TRUE(area.contains(posto)) << n;
        }
        EXPECT_EQ(PosizioneAccanto(cornice, 1).y(), area.top() + kStriscia);
    }
    // A window taller than what is left under the strip still fits the area.
    const QSize alta(area.width() / 5, area.height() - kStriscia / 2);
    EXPECT_TRUE(area.contains(QRect(PosizioneAccanto(alta, 1), alta)));
    RiservaStrisciaInCima(0);
    ImpostaZonaDiLavoro(nullptr, {});
}

// Where a window that comes by itself goes, given its frame, his pointer
// with its margin, the frame of the window the operator types in and the
// other answer windows, on a free area of 1000x800: where it is when it
// covers none; else clear of his pointer first, then of his window, then of
// the others, as near as there is to where it was.
TEST(PosizioneFuoriDaTest, LaFinestraLasciaLiberiIlPuntatoreLaFinestraDiLavoroELeAltre)
{
    const QRect area(0, 40, 1000, 800);
    const QRect centrata(350, 390, 300, 100); // centred on the area
    // A drag's distance and a border; with a frame not yet known, a title bar
    // more above it.
    const QMargins margine(15, 15, 15, 15);
    const QMargins senzaCornice(20, 39, 20, 20);
    const QRect messaggio(300, 360, 400, 160); // another answer window, centred
    struct Caso {
        const char* nome;
        QRect cornice;
        std::optional<QPoint> puntatore;
        QMargins margine;
        QRect lavoro;
        QList<QRect> altre;
        QPoint attesa;
        QRect campo;
    };
    const Caso casi[] = {
        {"covers nothing", centrata, QPoint(900, 800), margine, QRect(20, 60, 200, 100), {}, centrata.topLeft()},
        {"no pointer, covers nothing", centrata, std::nullopt, margine, QRect(), {}, centrata.topLeft()},
        {"pointer in its lower part: the least move, above it", centrata, QPoint(500, 470), margine, QRect(), {},
         QPoint(350, 355)},
        {"pointer near its top: below it", centrata, QPoint(500, 400), margine, QRect(), {}, QPoint(350, 416)},
        {"pointer a hand's drift below its frame", centrata, QPoint(500, 495), margine, QRect(), {},
         QPoint(350, 380)},
        {"pointer 25 px above its frame, the frame known", centrata, QPoint(500, 365), margine, QRect(), {},
         centrata.topLeft()},
        {"the same pointer, the frame not known yet", centrata, QPoint(500, 365), senzaCornice, QRect(), {},
         QPoint(350, 405)},
        {"over his window: beside it, on the nearest side", QRect(100, 100, 300, 100), std::nullopt, margine,
         QRect(100, 100, 200, 150), {}, QPoint(100, 250)},
        {"right of his window under the pointer: below his window", QRect(400, 100, 300, 100), QPoint(600, 150),
         margine, QRect(300, 100, 200, 150), {}, QPoint(400, 250)},
        {"below his window as wide as the area", QRect(100, 230, 300, 120), std::nullopt, margine,
         QRect(0, 60, 1000, 200), {}, QPoint(100, 260)},
        {"his window fills the area: clear of the pointer", centrata, QPoint(500, 440), margine, area, {},
         QPoint(350, 325)},
        {"his window fills the area, no pointer: stays", centrata, std::nullopt, margine, area, {},
         centrata.topLeft()},
        {"larger than the area: stays", QRect(-10, 30, 1020, 820), QPoint(500, 400), margine, QRect(), {},
         QPoint(-10, 30)},
        {"another answer window in the middle: beside it", centrata, QPoint(900, 800), margine, QRect(), {messaggio},
         QPoint(350, 520)},
        {"his window on the left and the other answer window: clear of both", centrata, std::nullopt, margine,
         QRect(0, 40, 340, 800), {messaggio}, QPoint(350, 520)},
        {"no room clear of both: his window before the other", centrata, std::nullopt, margine,
         QRect(0, 440, 1000, 400), {QRect(0, 40, 1000, 400)}, QPoint(350, 340)},
        {"his window fills the area: clear of the box he types in and its label", centrata, std::nullopt, margine,
         area, {}, QPoint(350, 430), QRect(300, 400, 400, 30)},
        {"the same, his pointer below the box: above the box", centrata, QPoint(500, 470), margine, area, {},
         QPoint(350, 300), QRect(300, 400, 400, 30)},
        {"the other answer window before the box", centrata, std::nullopt, margine, area,
         {QRect(300, 431, 400, 409)}, QPoint(350, 280), QRect(300, 380, 400, 50)},
        {"no room beside his window: never over all of it", QRect(200, 90, 600, 700), std::nullopt, margine,
         QRect(300, 100, 400, 600), {}, QPoint(200, 140)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QPoint dove = PosizioneFuoriDa(c.cornice, {c.puntatore, c.margine, c.lavoro, c.altre, c.campo}, area);
        EXPECT_EQ(dove, c.attesa);
        const QRect posto(dove, c.cornice.size());
        if (c.puntatore && area.contains(posto))
            EXPECT_FALSE(posto.marginsAdded(c.margine).contains(*c.puntatore));
    }
}

// The operator types in a window of his work while a window that comes by
// itself (an answer window, as the acknowledgement) waits: its tick brings it
// in front. It takes the keyboard only at a tick that finds him idle since
// its previous one; its buttons and its cancel take no key until he turns
// to it (a click, or a button's chord), and then at once. No clock: ticks
// and acts.
struct OraDelDesktop;

// The operator's idle time on the desktop as the test plays it (`ms`,
// nullopt: not known), while this lives.
struct InattivitaDelTest {
    InattivitaDelTest() { LeggiInattivitaDa([this] { return ms; }); }
    ~InattivitaDelTest() { LeggiInattivitaDa(nullptr); }
    InattivitaDelTest(const InattivitaDelTest&) = delete;
    InattivitaDelTest& operator=(const InattivitaDelTest&) = delete;
    std::optional<qint64> ms;
};

class VenutaDaSeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustodisciFinestre();
        // The pointer away from every window: where a test left it, in the
        // same process, it would be on the windows of the next one.
        QCursor::setPos(QPoint(1000, 1000));
        lavoro.setObjectName(QStringLiteral("lavoro"));
        lavoro.setWindowTitle(QStringLiteral("Periferica"));
        lavoro.setGeometry(40, 40, 300, 100);
        SegnaFinestraLibera(&lavoro);
        nota = new QLineEdit(&lavoro);
        venuta.setObjectName(QStringLiteral("venuta"));
        venuta.setWindowTitle(QStringLiteral("Allarme"));
        venuta.setGeometry(40, 40, 300, 100);
        SegnaFinestraDiRisposta(&venuta, kLivelloRiconoscimento);
        bottone = new QPushButton(QStringLiteral("&Riconosci"), &venuta);
        bottone->setDefault(true);
        QObject::connect(bottone, &QPushButton::clicked, [this] { ++premuto; });
        lavoro.show();
        ASSERT_TRUE(Attiva(&lavoro));
        Viene();
        nota->setFocus();
    }

    static bool Attiva(QWidget* w) { return Clic(w); }

    // His work, in a window he opened himself (`suo`: a set-up window, where
    // his keys keep the keyboard at the ticks of the windows that come by
    // themselves) or in one that came by itself (the reception's list, a
    // site card, where a tick that finds him idle takes the keyboard); he
    // clicks in it.
    void Lavoro(bool suo)
    {
        {
            // The offscreen desktop activates a window shown again only if
            // another had the keyboard in between.
            QWidget altra;
            altra.show();
            ASSERT_TRUE(Attiva(&altra));
            lavoro.hide();
        }
        ConCausa(suo ? CausaFinestra::Operatore : CausaFinestra::Evento, [this] { lavoro.show(); });
        Assesta();
        ASSERT_TRUE(Attiva(&lavoro));
        nota->setFocus();
    }

    // The window comes by itself (a new record), and the operator goes back
    // to his work with a click.
    void Viene()
    {
        venuta.hide();
        ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
        Assesta();
        ASSERT_TRUE(Attiva(&lavoro));
    }

    // The operator's key, where the keyboard is.
    void Batti(Qt::Key tasto, Qt::KeyboardModifiers modi = Qt::NoModifier)
    {
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClick(fuoco, tasto, modi);
    }
    void Batti(const QString& testo)
    {
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClicks(fuoco, testo);
    }

    // The window's tick: in front, and the keyboard given where the keeper
    // puts it; the button with the keyboard, as a Tab would leave it.
    void Tick()
    {
        PortaDavanti(&venuta, CausaFinestra::Timer);
        Assesta();
        if (QApplication::activeWindow() == &venuta)
            bottone->setFocus();
    }

    // The next record's window (a new window of the same kind), its
    // Riconosci counted in `premuto`.
    static QPushButton* Prossima(QWidget& w, int& premuto)
    {
        w.setWindowTitle(QStringLiteral("Allarme"));
        w.setGeometry(60, 200, 300, 100);
        SegnaFinestraDiRisposta(&w, kLivelloRiconoscimento);
        auto* riconosci = new QPushButton(QStringLiteral("&Riconosci"), &w);
        QObject::connect(riconosci, &QPushButton::clicked, [&premuto] { ++premuto; });
        return riconosci;
    }

    // The reception's list over all the free area, shown by an event, and
    // the acknowledgement come after it, over it in the keeper's order.
    void RicezioneSotto(QWidget& ricezione, OraDelDesktop& desktop);

    // His window low and wide under the screen's middle, where a box modal
    // to the whole console opens over it, and an event's pop-up `avviso`
    // ready to come by itself.
    void ConMessaggioModale(QWidget& avviso)
    {
        lavoro.setGeometry(250, 280, 300, 40);
        avviso.setObjectName(QStringLiteral("avviso"));
        avviso.resize(200, 80);
        avviso.setAttribute(Qt::WA_ShowWithoutActivating);
        SegnaAvviso(&avviso);
    }

    QWidget lavoro;
    QLineEdit* nota = nullptr;
    QWidget venuta;
    QPushButton* bottone = nullptr;
    int premuto = 0;
};

TEST_F(VenutaDaSeTest, ITastiRestanoDoveSiBatteEIBottoniAspettanoCheLOperatoreSiRivolgaAllaFinestra)
{
    enum class Dopo { Spazio, Invio, Esc, SpazioTenuto, Clic, Accordo };
    struct Caso {
        const char* nome;
        bool suo;          // he types in a window he opened himself
        bool fermo;        // no key or click of his between the last two ticks
        Dopo poi;
        bool prendeTastiera; // the window takes the keyboard at the tick
        int premuto;       // times its button was pressed
        const char* nota;  // the text in the work's box at the end
    };
    const Caso casi[] = {
        {"typing, the tick: the keys go on into his box", true, false, Dopo::Spazio, false, 0, "abc "},
        {"typing, the tick, then Return into his box", true, false, Dopo::Invio, false, 0, "abc"},
        {"typing in a window that came by itself, the tick: the keys go on into his box", false, false,
         Dopo::Spazio, false, 0, "abc "},
        {"a tick with no key since the last, in the window he opened and typed in: the keyboard stays there", true,
         true, Dopo::Spazio, false, 0, "abc "},
        {"a tick with no key since the last: the window takes the keyboard, Return presses nothing", false, true,
         Dopo::Invio, true, 0, "abc"},
        {"a space presses nothing", false, true, Dopo::Spazio, true, 0, "abc"},
        {"a space held down presses nothing", false, true, Dopo::SpazioTenuto, true, 0, "abc"},
        {"Escape presses nothing", false, true, Dopo::Esc, true, 0, "abc"},
        {"a click acts at once", false, true, Dopo::Clic, true, 1, "abc"},
        {"the chord acts at once", false, true, Dopo::Accordo, true, 1, "abc"},
        {"a click acts at once, the keyboard still in his work", true, false, Dopo::Clic, false, 1, "abc"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(Lavoro(caso.suo));
        Viene();
        nota->clear();
        nota->setFocus();
        Tick();
        Batti(QStringLiteral("abc"));
        premuto = 0;
        if (caso.fermo)
            Tick();
        Tick();
        EXPECT_EQ(OrdineDelleFinestre().last(), &venuta) << "the window did not come in front";
        EXPECT_EQ(QApplication::activeWindow(), caso.prendeTastiera ? &venuta : &lavoro);
        EXPECT_FALSE(RivoltaDallOperatore(&venuta));
        switch (caso.poi) {
        case Dopo::Spazio: Batti(Qt::Key_Space); break;
        case Dopo::Invio:
            for (int i = 0; i < 4; ++i)
                Batti(Qt::Key_Return);
            break;
        case Dopo::Esc: Batti(Qt::Key_Escape); break;
        case Dopo::SpazioTenuto:
            for (int i = 0; i < 6; ++i)
                QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_Space, ' ', Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_Space, ' ', Qt::NoModifier);
            break;
        case Dopo::Clic: QTest::mouseClick(bottone, Qt::LeftButton); break;
        case Dopo::Accordo: Batti(Qt::Key_R, Qt::AltModifier); break;
        }
        // A chord's press shows for a moment before it clicks.
        QTest::qWaitFor([&] { return premuto >= caso.premuto; }, kAttesaAssestamento);
        Assesta(kDopoLaPressioneAnimata);
        EXPECT_EQ(premuto, caso.premuto);
        EXPECT_EQ(nota->text().toStdString(), caso.nota);
        EXPECT_EQ(RivoltaDallOperatore(&venuta), caso.premuto > 0);
        if (caso.premuto == 0 && caso.prendeTastiera) {
            // It shows it waits for a click or the chord.
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), TestiLingua::Istanza().Testo(728));
        }
        // Turned to, its keys act at once.
        if (caso.premuto > 0 && caso.prendeTastiera) {
            bottone->setFocus();
            Batti(Qt::Key_Space);
            EXPECT_EQ(premuto, 2);
        }
    }
}

// A window shown by itself (a terminal's message arriving) while the operator
// types: in front, beside his window, the keys still in his box. The window
// he types in is one he opened himself: when he stops to think, the ticks
// that find him idle leave it his keyboard, and his next keys go on into his
// box; in a window that came by itself, such a tick takes the keyboard.
TEST_F(VenutaDaSeTest, UnaFinestraMostrataDaSeMentreSiBatteNonPrendeITastiENonCopreLaSua)
{
    venuta.hide();
    venuta.setGeometry(lavoro.geometry());
    ASSERT_TRUE(Attiva(&lavoro));
    nota->setFocus();
    Batti(QStringLiteral("Nota "));
    ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
    Assesta();
    EXPECT_EQ(OrdineDelleFinestre().last(), &venuta);
    Batti(QStringLiteral("vista"));
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    EXPECT_EQ(nota->text(), QStringLiteral("Nota vista"));
    EXPECT_FALSE(venuta.frameGeometry().intersects(lavoro.frameGeometry())) << "it covers the window he types in";
    // Still typing at its next tick: still beside it.
    Tick();
    Batti(QStringLiteral("!"));
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    EXPECT_FALSE(venuta.frameGeometry().intersects(lavoro.frameGeometry()));
    // He stops to think across two ticks, then types on.
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(QApplication::activeWindow(), &lavoro) << "a tick took the keyboard from the window he opened and typed in";
    EXPECT_EQ(OrdineDelleFinestre().last(), &venuta);
    EXPECT_FALSE(venuta.frameGeometry().intersects(lavoro.frameGeometry()));
    Batti(QStringLiteral(" ok"));
    EXPECT_EQ(nota->text(), QStringLiteral("Nota vista! ok"));
    // In a window that came by itself, the tick after the next takes the
    // keyboard, its button still waiting for him.
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    Batti(QStringLiteral("!"));
    Tick();
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    Batti(Qt::Key_Space);
    EXPECT_EQ(premuto, 0);
}

// An alarm's window lies over the window he types in (he dragged his window
// under it): at its ticks it is never moved, wherever his pointer lies, and
// it stays in front of his window, whether he types or stops, and after his
// click on his window too: an alarm is always in sight. The keyboard stays
// in the window he typed in.
TEST_F(VenutaDaSeTest, AiSuoiTickNonSiSpostaERestaDavantiAllaFinestraDoveSiScrive)
{
    venuta.move(lavoro.pos() + QPoint(60, 30));
    Assesta();
    const QPoint dove = venuta.pos();
    const QPoint suDiLei = venuta.frameGeometry().center();
    ASSERT_TRUE(lavoro.frameGeometry().contains(suDiLei));
    nota->setFocus();
    struct Passo {
        const char* nome;
        bool batte;
        QPoint puntatore;
        bool sotto;        // below his window
        QWidget* tastiera; // the window with the keyboard after the tick
    };
    const Passo passi[] = {
        {"typing, his pointer on it", true, suDiLei, false, &lavoro},
        {"typing, his pointer away", true, QPoint(1000, 1000), false, &lavoro},
        {"typing, his pointer back on the spot", true, suDiLei, false, &lavoro},
        {"stopped: the keyboard where he typed", false, QPoint(1000, 1000), false, &lavoro},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        if (p.batte)
            Batti(QStringLiteral("abc"));
        QCursor::setPos(p.puntatore);
        Tick();
        EXPECT_EQ(venuta.pos(), dove) << "the window moved at its tick";
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        EXPECT_EQ(ordine.indexOf(&venuta) < ordine.indexOf(&lavoro), p.sotto);
        EXPECT_EQ(QApplication::activeWindow(), p.tastiera);
    }
    // His click on his window: the alarm stays in front of it.
    ASSERT_TRUE(Clic(&lavoro));
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_GT(ordine.indexOf(&venuta), ordine.indexOf(&lavoro)) << "his click sent the alarm below his window";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    EXPECT_EQ(venuta.pos(), dove);
}

// An event shows the reception while the operator types in a window he
// opened himself: the window stack gives the reception back
// (RestituisciFinestra) inside the event's steps; it comes up, his keys stay
// in his box. Filling the screen, with no room beside his window, it comes in
// front of the others but below his window, which it would hide, and waits
// there across his pauses until he turns to it.
TEST_F(VenutaDaSeTest, UnaFinestraRestituitaPerUnEventoMentreSiBatteNonPrendeITasti)
{
    QWidget ricezione;
    ricezione.setWindowTitle(QStringLiteral("Ricezione eventi"));
    SegnaFinestraLibera(&ricezione);
    ricezione.setGeometry(400, 300, 200, 100);
    ricezione.show();
    QWidget mappa;
    SegnaFinestraLibera(&mappa);
    mappa.setGeometry(400, 40, 200, 100);
    mappa.show();
    Assesta();
    ASSERT_NO_FATAL_FAILURE(Lavoro(true));
    nota->clear();
    const auto posto = [](QWidget* w) { return OrdineDelleFinestre().indexOf(w); };
    for (const bool schermoIntero : {false, true}) {
        SCOPED_TRACE(schermoIntero ? "the full-screen reception" : "a reception with room beside his window");
        if (schermoIntero) {
            ricezione.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
            // His pointer moved aside of his window since the reception was
            // last placed: it lies on the reception, which fills the screen.
            QCursor::setPos(lavoro.frameGeometry().bottomRight() + QPoint(150, 150));
        }
        ASSERT_TRUE(Attiva(&mappa));
        ASSERT_TRUE(Attiva(&lavoro));
        nota->setFocus();
        ASSERT_LT(posto(&ricezione), posto(&mappa));
        Batti(QStringLiteral("abc"));
        MostraPerEvento([&] { RestituisciFinestra(&ricezione); });
        Assesta();
        EXPECT_GT(posto(&ricezione), posto(&mappa)) << "the reception did not come up";
        EXPECT_EQ(posto(&ricezione) > posto(&lavoro), !schermoIntero) << "the reception hides his window";
        if (!schermoIntero) {
            EXPECT_FALSE(ricezione.frameGeometry().intersects(lavoro.frameGeometry()));
        }
        EXPECT_EQ(QApplication::activeWindow(), &lavoro);
        Batti(QStringLiteral("d"));
        EXPECT_TRUE(nota->text().endsWith(QStringLiteral("abcd")));
    }
    // He pauses, then types on: it still waits below his window, his keys
    // in his box.
    venuta.hide();
    Batti(QStringLiteral("e"));
    QTest::qWait(50);
    Assesta();
    EXPECT_LT(posto(&ricezione), posto(&lavoro)) << "it came over his window while it had his keyboard";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    Batti(QStringLiteral("f"));
    EXPECT_TRUE(nota->text().endsWith(QStringLiteral("abcdef")));
    // He turns to it: in front.
    ASSERT_TRUE(Attiva(&ricezione));
    EXPECT_GT(posto(&ricezione), posto(&lavoro));
}

// The operator types in a window that came by itself (the site card an
// alarm showed): the reception an event shows, with no room beside it, comes
// in front of it, a window of the console's that he did not open himself;
// his keys stay in his box. In front of a window he opened himself it would
// wait below (the test above).
TEST_F(VenutaDaSeTest, LaRicezioneVieneDavantiAllaFinestraVenutaDaSe)
{
    venuta.hide();
    QWidget ricezione;
    ricezione.setWindowTitle(QStringLiteral("Ricezione eventi"));
    SegnaFinestraLibera(&ricezione);
    ricezione.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    nota->clear();
    Batti(QStringLiteral("ab"));
    MostraPerEvento([&] { ricezione.show(); });
    Assesta();
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_GT(ordine.indexOf(&ricezione), ordine.indexOf(&lavoro)) << "the reception waits below a window that came by itself";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    Batti(QStringLiteral("c"));
    EXPECT_EQ(nota->text(), QStringLiteral("abc"));
}

// An event's site card that the console closes for the next event's own
// gives back the reception below it as it closes (the window stack). The
// reception, uncovered, stays where it is; the keyboard stays where it is
// when the card had it not, and goes back to the window he last worked in
// when it had (he had clicked and typed in it), not to the reception; never
// to that window where he has iconified it since, which stays an icon.
TEST_F(VenutaDaSeTest, UnaFinestraChiusaDallaConsoleLasciaLaTastieraDoveLavora)
{
    ASSERT_NO_FATAL_FAILURE(Lavoro(true));
    QWidget ricezione;
    SegnaFinestraLibera(&ricezione);
    ricezione.setGeometry(400, 300, 200, 100);
    MostraPerEvento([&] { ricezione.show(); });
    Assesta();
    ASSERT_TRUE(Attiva(&lavoro));
    nota->setFocus();
    Batti(QStringLiteral("a"));
    // A card whose close gives the reception back, as the window stack does.
    class Scheda : public QWidget {
    public:
        explicit Scheda(QWidget* restituita) : m_restituita(restituita) { new QLineEdit(this); }

    protected:
        void closeEvent(QCloseEvent* evento) override
        {
            RestituisciFinestra(m_restituita);
            evento->accept();
        }

    private:
        QWidget* m_restituita;
    };
    const struct {
        const char* nome;
        bool colTastiera;
        bool suaIconificata;
    } casi[] = {
        {"the card had not the keyboard", false, false},
        {"the card had the keyboard", true, false},
        {"the card had the keyboard, his window iconified before he clicked in the card", true, true},
    };
    for (const auto& [nome, colTastiera, suaIconificata] : casi) {
        SCOPED_TRACE(nome);
        Scheda scheda(&ricezione);
        SegnaFinestraLibera(&scheda);
        scheda.setGeometry(400, 40, 200, 100);
        MostraPerEvento([&] { scheda.show(); });
        Assesta();
        ASSERT_EQ(QApplication::activeWindow(), &lavoro);
        if (suaIconificata) {
            lavoro.showMinimized();
            Assesta();
            ASSERT_TRUE(lavoro.isMinimized());
        }
        if (colTastiera) {
            ASSERT_TRUE(Attiva(&scheda));
            Batti(QStringLiteral("x"));
        }
        // The windows above the reception, the card left aside.
        const auto sopra = [&] {
            const QList<QWidget*> ordine = OrdineDelleFinestre();
            QList<QWidget*> sopra = ordine.mid(ordine.indexOf(&ricezione) + 1);
            sopra.removeAll(&scheda);
            std::sort(sopra.begin(), sopra.end());
            return sopra;
        };
        const QList<QWidget*> sopraPrima = sopra();
        MostraPerEvento([&] { scheda.close(); });
        Assesta();
        if (suaIconificata) {
            EXPECT_NE(QApplication::activeWindow(), &lavoro) << "the keyboard went to the window he iconified";
            EXPECT_TRUE(lavoro.isMinimized());
            lavoro.showNormal();
            ASSERT_TRUE(Attiva(&lavoro));
            nota->setFocus();
            continue;
        }
        EXPECT_EQ(QApplication::activeWindow(), &lavoro);
        const QList<QWidget*> sopraDopo = sopra();
        EXPECT_TRUE(std::includes(sopraDopo.begin(), sopraDopo.end(), sopraPrima.begin(), sopraPrima.end()))
            << "the reception uncovered was brought forward";
        Batti(QStringLiteral("b"));
        EXPECT_TRUE(nota->text().endsWith(QStringLiteral("ab"))) << nota->text().toStdString();
        nota->setText(QStringLiteral("a"));
    }
}

// Escape reaches the window that took the keyboard by itself: the button
// its window presses on Escape (the writing window's Chiudi, which drops the
// draft) waits for the operator to turn to it, as its other buttons do.
TEST_F(VenutaDaSeTest, EscNonPremeIlBottoneDellaFinestraFinoAlClic)
{
    // Escape's filter, then the keeper's, as the programs install them.
    ApplicaTastoEsc();
    CustodisciFinestre();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &venuta);
    int chiusa = 0;
    QObject::connect(chiudi, &QPushButton::clicked, [&] { ++chiusa; });
    chiudi->show();
    PulsanteEsc(&venuta, chiudi);
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    Batti(QStringLiteral("abc"));
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    for (int i = 0; i < 3; ++i)
        Batti(Qt::Key_Escape);
    EXPECT_EQ(chiusa, 0) << "an Escape typed for another window pressed the window's close button";
    Attiva(&venuta);
    Batti(Qt::Key_Escape);
    EXPECT_EQ(chiusa, 1) << "the operator's own Escape, once he clicked the window, did nothing";
    PulsanteEsc(&venuta, nullptr);
    delete chiudi;
}

// A text box of the window that came by itself (the server login's code)
// takes its Return as its own, before the operator has turned to the window:
// nothing is held back, so no sign says the window waits for a click. A
// Return the text box passes on to a window that is no dialog presses
// nothing there.
TEST_F(VenutaDaSeTest, InvioNellaCasellaDiTestoNonMostraCheLaFinestraAspetta)
{
    auto* codice = new QLineEdit(&venuta);
    int confermato = 0;
    QObject::connect(codice, &QLineEdit::returnPressed, [&] { ++confermato; });
    codice->show();
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    Batti(QStringLiteral("abc"));
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    ASSERT_FALSE(RivoltaDallOperatore(&venuta));
    codice->setFocus();
    premuto = 0;
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter}) {
        QToolTip::hideText();
        Batti(tasto);
        EXPECT_FALSE(QToolTip::isVisible()) << "a Return taken by the text box showed the window waiting";
    }
    EXPECT_EQ(confermato, 2);
    EXPECT_EQ(premuto, 0);
    delete codice;
}

// The operator clicks in his work and types at once; the window's tick falls
// between his click and his first key: it comes in front, and his keys go
// where he clicked, as they do while he types.
TEST_F(VenutaDaSeTest, UnClicNelLavoroContaComeLaBattitura)
{
    Tick();
    ASSERT_TRUE(Attiva(&lavoro));
    nota->clear();
    nota->setFocus();
    Tick();
    EXPECT_EQ(OrdineDelleFinestre().last(), &venuta) << "the window did not come in front";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro) << "the window took the keyboard just after his click";
    Batti(QStringLiteral("abc"));
    EXPECT_EQ(nota->text(), QStringLiteral("abc"));
}

// A window that comes by itself opens centred (an idle operator), or beside
// the window that has his keys (the login at start, the reception that fills
// the screen): never under his resting pointer, and never over the window
// that has his keys where there is room beside it. His next click lands
// where he aimed it.
TEST_F(VenutaDaSeTest, UnaFinestraVenutaDaSeLasciaLiberiIlPuntatoreELaFinestraCheHaITasti)
{
    const QRect schermo = AreaLibera();
    QWidget login;
    login.setWindowTitle(QStringLiteral("Inserire codice operatore"));
    SegnaFinestraDiRisposta(&login, kLivelloLogin);
    struct Caso {
        const char* nome;
        QWidget* tasti; // the window that has his keys
        QRect dove;     // where that window is
        bool senzaAttivarsi; // shown without taking the keyboard (below the login)
        QRect da;            // where its own code puts the window that comes
        QPoint puntatore;    // where his pointer rests
    };
    const QRect centrata = [&] {
        QRect r(0, 0, 300, 100);
        r.moveCenter(schermo.center());
        return r;
    }();
    const QRect suo(40, 40, 300, 100);
    const Caso casi[] = {
        {"his window away from the middle", &lavoro, suo, false, centrata, schermo.center()},
        {"his window fills the screen", &lavoro, schermo.adjusted(10, 30, -10, -10), false, centrata,
         schermo.center()},
        {"over his window, his pointer resting right of it, where it would go beside it", &lavoro, suo, false, suo,
         QPoint(suo.right() + 20, suo.center().y())},
        // Last: the login stays.
        {"the login at start, in the middle", &login, centrata, true, centrata, schermo.center()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        venuta.hide();
        c.tasti->setGeometry(c.dove);
        c.tasti->show();
        ASSERT_TRUE(Attiva(c.tasti));
        venuta.setGeometry(c.da);
        QCursor::setPos(c.puntatore);
        venuta.setAttribute(Qt::WA_ShowWithoutActivating, c.senzaAttivarsi);
        ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
        Assesta();
        EXPECT_FALSE(venuta.frameGeometry().contains(QCursor::pos())) << "placed under his resting pointer";
        if (c.dove.width() < schermo.width() / 2)
            EXPECT_FALSE(venuta.frameGeometry().intersects(c.tasti->frameGeometry()))
                << "over the window that has his keys";
        EXPECT_TRUE(schermo.contains(venuta.frameGeometry())) << "off the free area";
        venuta.setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    login.hide();
    lavoro.setGeometry(40, 40, 300, 100);
}

// A window that comes by itself larger than the free area cannot leave his
// pointer clear: a press where his pointer rested when it came, or a pixel or
// two beside it (the drift of a hand resting on the mouse, the click meant
// for the line under it), is not aimed at it and turns him to nothing; once
// he has moved the pointer onto it, a press turns him to it.
TEST_F(VenutaDaSeTest, UnaFinestraTroppoGrandeSiRaggiungeSoloMuovendoIlPuntatore)
{
    const QRect schermo = AreaLibera();
    venuta.hide();
    venuta.setGeometry(schermo.adjusted(-20, -20, 20, 20));
    const QPoint fermo = schermo.center();
    QCursor::setPos(fermo);
    ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
    Assesta();
    ASSERT_TRUE(venuta.frameGeometry().contains(fermo));
    // The presses of a hand trembling on the mouse, a tenth of a second apart.
    ulong ora = 100000;
    const auto premi = [this, &ora](QPoint dove) {
        QCursor::setPos(dove);
        QMouseEvent premuto(QEvent::MouseButtonPress, venuta.mapFromGlobal(QPointF(dove)), QPointF(dove),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        premuto.setTimestamp(ora += 100);
        QCoreApplication::sendEvent(&venuta, &premuto);
    };
    for (const QPoint tremore : {QPoint(0, 0), QPoint(1, 0), QPoint(0, -2), QPoint(2, 1)}) {
        premi(fermo + tremore);
        EXPECT_FALSE(RivoltaDallOperatore(&venuta))
            << "a press " << tremore.x() << "," << tremore.y() << " px from where his pointer rested turned him";
    }
    premi(fermo + QPoint(30, 10));
    EXPECT_TRUE(RivoltaDallOperatore(&venuta)) << "a press after he brought the pointer onto it did not turn him";
}

// The desktop's time played by the test (the keeper's LeggiOraDa) while it
// lives, in ms; the tests' own clock back at its end.
struct OraDelDesktop {
    OraDelDesktop()
    {
        LeggiOraDa([this] { return ora; });
    }
    ~OraDelDesktop() { LeggiOraDa(UnSecondoAOgniLettura); }
    qint64 ora = 0;
};

// He drags his window over the acknowledgement, which stays below it at its
// ticks: a tick raises it among the other windows only, and what his window
// covers of it does not come in sight then. He closes his window and
// presses at once where it lay: the press counts, however soon after the
// tick (his window's going is his own act, seen as he made it).
TEST_F(RispostaInCimaTest, CioCheLaSuaFinestraCopreNonVieneInVistaAlTick)
{
    auto* bottone = new QPushButton(QStringLiteral("Riconosci"), &riconoscimento);
    bottone->setGeometry(20, 100, 80, 24);
    bottone->show();
    int premuto = 0;
    QObject::connect(bottone, &QPushButton::clicked, [&premuto] { ++premuto; });
    Assesta();
    OraDelDesktop desktop;
    // Long after its coming, whenever the clock of the tests read it.
    desktop.ora = 1'000'000'000'000;
    comandi.move(bottone->mapToGlobal(QPoint()) - QPoint(50, 50));
    ASSERT_TRUE(QRect(bottone->mapToGlobal(QPoint()), bottone->size()).intersects(comandi.frameGeometry()));
    casella->setFocus();
    QTest::keyClicks(casella, QStringLiteral("abc"));
    PortaDavanti(&riconoscimento, CausaFinestra::Timer);
    Assesta();
    ASSERT_LT(OrdineDelleFinestre().indexOf(&riconoscimento), OrdineDelleFinestre().indexOf(&comandi));
    comandi.close();
    Assesta();
    desktop.ora += 100;
    QTest::mouseClick(bottone, Qt::LeftButton);
    Assesta();
    EXPECT_EQ(premuto, 1) << "a press where his window had lain, as he closed it, was refused after its tick";
}

// A window that comes in front by itself takes no press until the operator
// has had a second to see it there, as browsers guard their dialogs'
// buttons: a press less than a second after it was shown, or raised at its
// tick from behind the window he had opened over it, reaches nothing in it
// (its button is not pressed) and turns him to nothing; a second after, it
// acts. A tick that finds it in sight already changes nothing: his press
// acts at once; so does one on a part of it that was in sight before his
// window, which covered only the rest of it, went below it at the tick
// (the camera's item on an alarm's map the camera overlapped).
TEST_F(VenutaDaSeTest, UnaPressioneContaSoloSullaFinestraInVistaDaUnSecondo)
{
    OraDelDesktop desktop;
    enum class Come { Mostrata, DaDietro, DaDietroInParte, InVista };
    struct Caso {
        const char* nome;
        Come come;
        qint64 dopoMs; // from its coming in front to the press
        bool conta;
    };
    const Caso casi[] = {
        {"shown, pressed 300 ms after", Come::Mostrata, 300, false},
        {"shown, pressed 900 ms after", Come::Mostrata, 900, false},
        {"shown, pressed a second after", Come::Mostrata, 1000, true},
        {"raised from behind his window at its tick, pressed 500 ms after", Come::DaDietro, 500, false},
        {"raised from behind his window at its tick, pressed 1.2 s after", Come::DaDietro, 1200, true},
        {"in sight already at its tick, pressed at once", Come::InVista, 0, true},
        {"raised from behind his window over its far end, pressed at once where it was in sight",
         Come::DaDietroInParte, 0, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        desktop.ora += 60000;
        Viene();
        // A window he opens over it (Comandi multipli) and leaves idle, too
        // large to leave room for it beside.
        QWidget sua;
        if (caso.come != Come::Mostrata) {
            desktop.ora += 5000;
            if (caso.come == Come::DaDietro || caso.come == Come::DaDietroInParte) {
                // Over all of it, or only over its far end, away from its button.
                const QRect lontano(venuta.geometry().right() - 60, venuta.geometry().top(), 400, 300);
                sua.setGeometry(caso.come == Come::DaDietro ? AreaLibera() : lontano);
                ASSERT_EQ(sua.geometry().intersects(QRect(bottone->mapToGlobal(QPoint()), bottone->size())),
                          caso.come == Come::DaDietro);
                sua.show();
                ASSERT_TRUE(Attiva(&sua));
                ASSERT_GT(OrdineDelleFinestre().indexOf(&sua), OrdineDelleFinestre().indexOf(&venuta));
            }
            Tick();
            Tick();
            ASSERT_EQ(OrdineDelleFinestre().last(), &venuta);
        }
        premuto = 0;
        desktop.ora += caso.dopoMs;
        QTest::mouseClick(bottone, Qt::LeftButton);
        Assesta();
        EXPECT_EQ(premuto, caso.conta ? 1 : 0);
        EXPECT_EQ(RivoltaDallOperatore(&venuta), caso.conta);
    }
}

void VenutaDaSeTest::RicezioneSotto(QWidget& ricezione, OraDelDesktop& desktop)
{
    ricezione.setObjectName(QStringLiteral("ricezione"));
    SegnaFinestraLibera(&ricezione);
    ricezione.setGeometry(AreaLibera());
    ConCausa(CausaFinestra::Evento, [&] { ricezione.show(); });
    Assesta();
    desktop.ora += 60000;
    ASSERT_NO_FATAL_FAILURE(Viene());
    ASSERT_GT(OrdineDelleFinestre().indexOf(&venuta), OrdineDelleFinestre().indexOf(&ricezione));
    ASSERT_TRUE(venuta.frameGeometry().intersects(ricezione.frameGeometry()));
}

// The keeper raises its windows one after the other, and the window manager
// carries the raises out a moment later: a tick read in between finds a
// window the keeper has just put below the acknowledgement still over it
// (the reception raised at the keeper's own tick, the acknowledgement not
// yet raised back over it). The acknowledgement was in front all along: his
// click on it right then counts at once. Before, the tick took it for come
// from behind the reception, and the click was refused.
TEST_F(VenutaDaSeTest, UnaFinestraCheIlCustodeHaMessoSottoNonLaCopreMentreIlDesktopLaAbbassa)
{
    OraDelDesktop desktop;
    GestoreFinto gestore;
    QWidget ricezione;
    ASSERT_NO_FATAL_FAILURE(RicezioneSotto(ricezione, desktop));
    desktop.ora += 5000;
    // The window manager has raised the reception, not yet the acknowledgement.
    gestore.Alza(&ricezione);
    Tick();
    desktop.ora += 100;
    premuto = 0;
    QTest::mouseClick(bottone, Qt::LeftButton);
    Assesta();
    EXPECT_EQ(premuto, 1) << "a click on the acknowledgement in front all along was refused: " << gestore.Nomi().toStdString();
}

// The keeper's order out of date against the desktop for long: the window
// manager lifts the reception over the acknowledgement by rules of its own
// and keeps it there until the keeper stops restacking against it. The
// acknowledgement's next tick raises it from behind the reception: what the
// reception covered comes in sight then, and a click there at once is
// refused, whatever order the keeper last applied.
TEST_F(VenutaDaSeTest, UnaFinestraCheIlGestoreTieneSopraLaCopreAncheSeIlCustodeLaVoleSotto)
{
    OraDelDesktop desktop;
    GestoreFinto gestore;
    QWidget ricezione;
    ASSERT_NO_FATAL_FAILURE(RicezioneSotto(ricezione, desktop));
    gestore.regola = [&](QWidget* w) {
        if (w != &ricezione) {
            gestore.Alza(&ricezione);
            PilaDelDesktopCambiata();
        }
    };
    gestore.AlzaDaSe(&ricezione);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gestore.ultimo.elapsed() > 500; }, kAttesaAssestamento))
        << "the keeper keeps restacking against the manager";
    const QList<QWidget*> mostrate = gestore.Mostrate();
    ASSERT_GT(mostrate.indexOf(&ricezione), mostrate.indexOf(&venuta)) << gestore.Nomi().toStdString();
    gestore.regola = {};
    desktop.ora += 5000;
    Tick();
    ASSERT_EQ(gestore.Mostrate().last(), &venuta) << gestore.Nomi().toStdString();
    desktop.ora += 100;
    premuto = 0;
    QTest::mouseClick(bottone, Qt::LeftButton);
    Assesta();
    EXPECT_EQ(premuto, 0) << "a click on the acknowledgement just come from behind the reception counted";
}

// A window the keeper keeps out of its order (a tool window) raised at its
// tick from behind the acknowledgement: the order says nothing of what lies
// below a window it does not hold, so the acknowledgement covered it, and a
// click at once where it lay is refused.
TEST_F(VenutaDaSeTest, UnaFinestraFuoriDallOrdineRialzataDaDietroNonPrendeSubitoLaPressione)
{
    OraDelDesktop desktop;
    GestoreFinto gestore;
    QWidget strumento(nullptr, Qt::Tool);
    strumento.setObjectName(QStringLiteral("strumento"));
    auto* comando = new QPushButton(QStringLiteral("Comando"), &strumento);
    int premuti = 0;
    QObject::connect(comando, &QPushButton::clicked, [&premuti] { ++premuti; });
    strumento.setGeometry(venuta.geometry());
    strumento.show();
    Assesta();
    desktop.ora += 60000;
    gestore.Alza(&venuta);
    ASSERT_EQ(gestore.Mostrate().last(), &venuta) << gestore.Nomi().toStdString();
    PortaDavanti(&strumento, CausaFinestra::Timer);
    Assesta();
    desktop.ora += 100;
    QTest::mouseClick(comando, Qt::LeftButton);
    Assesta();
    EXPECT_EQ(premuti, 0) << "a click at once on the tool window just come from behind the acknowledgement counted";
}

// Another program's window that stays on top covers the near end of the
// acknowledgement (the window manager lifted it there). At its tick the
// acknowledgement is raised in front of it on the desktop, though the
// keeper's order has had it on top all along. A second after its showing,
// the part of it in sight all along takes his press at once, also where his
// pointer rests on it as it comes (he reaches for it there: nothing came over
// his pointer); the part the other window covered takes none for a second,
// and none where his pointer rested when it came over it. Raised within the
// second of its showing, the part in sight since then takes none either
// until that second is over.
TEST_F(VenutaDaSeTest, LAllarmeRialzatoDaDietroUnAltroProgrammaContaSoloDoveNonEraInVista)
{
    OraDelDesktop desktop;
    GestoreFinto gestore;
    venuta.hide();
    enum class Dove { InVista, Coperta };
    const struct {
        const char* nome;
        qint64 tickDopoMs; // from its showing to the tick that raises it
        Dove premuta;
        bool puntatoreFermo; // his pointer rests where he presses as it comes
        qint64 dopoMs;       // from the tick to the press
        bool conta;
    } casi[] = {
        {"in sight all along, pressed at once", 5000, Dove::InVista, false, 0, true},
        {"in sight all along, his pointer resting there, pressed at once", 5000, Dove::InVista, true, 0, true},
        {"come in sight, pressed 500 ms after", 5000, Dove::Coperta, false, 500, false},
        {"come in sight, pressed 1.2 s after", 5000, Dove::Coperta, false, 1200, true},
        {"come in sight over his resting pointer, pressed there 1.2 s after", 5000, Dove::Coperta, true, 1200, false},
        {"in sight since its showing 300 ms before the tick, pressed 300 ms after it", 300, Dove::InVista, false, 300,
         false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        desktop.ora += 60000;
        QCursor::setPos(QPoint(1000, 1000));
        ASSERT_NO_FATAL_FAILURE(Lavoro(true));
        // The acknowledgement, a button at each end.
        QWidget allarme;
        allarme.setObjectName(QStringLiteral("allarme"));
        SegnaFinestraDiRisposta(&allarme, kLivelloRiconoscimento);
        allarme.resize(400, 120);
        int premute = 0;
        QPushButton coperto(QStringLiteral("Verbale"), &allarme);
        coperto.setGeometry(20, 80, 60, 24);
        QPushButton inVista(QStringLiteral("Riconosci"), &allarme);
        inVista.setGeometry(320, 80, 60, 24);
        for (QPushButton* b : {&coperto, &inVista})
            QObject::connect(b, &QPushButton::clicked, [&premute] { ++premute; });
        Batti(QStringLiteral("a"));
        ConCausa(CausaFinestra::Timer, [&] { allarme.show(); });
        Assesta();
        // Another program's window, out of the console's order, over its near end.
        QWidget altro(nullptr, Qt::Tool);
        altro.setObjectName(QStringLiteral("altro programma"));
        const QRect vicino(coperto.mapToGlobal(QPoint()), coperto.size());
        altro.setGeometry(QRect(vicino.topLeft() - QPoint(10, 10), QSize(120, 60)));
        // The window manager keeps it above every window out of its layer of
        // the windows that stay on top.
        gestore.regola = [&gestore, sopra = QPointer<QWidget>(&altro)](QWidget* w) {
            if (sopra && w != sopra && !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                gestore.Alza(sopra);
        };
        altro.show();
        gestore.Alza(&altro);
        Assesta();
        ASSERT_EQ(gestore.Mostrate().last(), &altro) << gestore.Nomi().toStdString();
        QPushButton* premuto = caso.premuta == Dove::InVista ? &inVista : &coperto;
        const QRect bottone(premuto->mapToGlobal(QPoint()), premuto->size());
        ASSERT_EQ(bottone.intersects(altro.frameGeometry()), caso.premuta == Dove::Coperta);
        desktop.ora += caso.tickDopoMs;
        if (caso.puntatoreFermo)
            QCursor::setPos(bottone.center());
        // He types on in his window: the tick leaves his keyboard there.
        ASSERT_TRUE(Attiva(&lavoro));
        gestore.Alza(&altro);
        nota->setFocus();
        Batti(QStringLiteral("b"));
        ASSERT_EQ(gestore.Mostrate().last(), &altro) << gestore.Nomi().toStdString();
        PortaDavanti(&allarme, CausaFinestra::Timer);
        Assesta();
        ASSERT_EQ(gestore.Mostrate().last(), &allarme)
            << "the alarm's tick left it below the other program's window: " << gestore.Nomi().toStdString();
        ASSERT_EQ(QApplication::activeWindow(), &lavoro);
        desktop.ora += caso.dopoMs;
        QTest::mouseClick(premuto, Qt::LeftButton);
        Assesta();
        EXPECT_EQ(premute, caso.conta ? 1 : 0);
        EXPECT_EQ(RivoltaDallOperatore(&allarme), caso.conta);
        gestore.regola = {};
    }
}

// An event's pop-up, shown for an event and placed by the keeper.
void MostraAvviso(QWidget& avviso, int altezza)
{
    avviso.setWindowTitle(QStringLiteral("Messaggio"));
    avviso.resize(300, altezza);
    SegnaAvviso(&avviso);
    MostraPerEvento([&] { avviso.show(); });
    Assesta();
}

// An event's pop-up placed clear of the window the operator works in, which
// then grows where it stands over it (the acknowledgement he opens its report
// in): the pop-up stays in front, where it is, for its few seconds, and the
// keyboard stays in his window.
TEST_F(VenutaDaSeTest, LAvvisoSuCuiCresceLaSuaFinestraRestaDavanti)
{
    venuta.hide();
    ASSERT_NO_FATAL_FAILURE(Lavoro(true));
    QWidget avviso(nullptr, Qt::Tool);
    MostraAvviso(avviso, 100);
    const QRect dovEra = avviso.frameGeometry();
    ASSERT_FALSE(dovEra.intersects(lavoro.frameGeometry()));
    ASSERT_GT(OrdineDelleFinestre().indexOf(&avviso), OrdineDelleFinestre().indexOf(&lavoro));
    lavoro.resize(lavoro.size().expandedTo(QSize(dovEra.right() - lavoro.x() + 10, dovEra.bottom() - lavoro.y() + 10)));
    ASSERT_TRUE(dovEra.intersects(lavoro.frameGeometry()));
    Assesta();
    EXPECT_GT(OrdineDelleFinestre().indexOf(&avviso), OrdineDelleFinestre().indexOf(&lavoro))
        << "the pop-up went below the window he works in";
    EXPECT_EQ(avviso.frameGeometry(), dovEra);
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
}

// An alarm's window lies in the window manager's layer of the windows that
// stay on top, above another program's window kept there too; so does a
// window the operator opens over it, which stays in front of it; the windows
// below it stay out of that layer. The alarm gone, the windows it brought
// there leave it, and a window that stays on top by its own making keeps it.
TEST_F(VenutaDaSeTest, LAllarmeStaNelloStratoDelleFinestreInCima)
{
    const auto inCima = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle()
            && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    QWidget propria(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    propria.setGeometry(500, 40, 200, 100);
    propria.show();
    ASSERT_TRUE(Attiva(&propria));
    ASSERT_TRUE(Attiva(&lavoro));
    Assesta();
    EXPECT_TRUE(inCima(venuta)) << "the acknowledgement out of the layer of the windows that stay on top";
    EXPECT_FALSE(inCima(lavoro));
    QWidget scrittura;
    scrittura.setWindowTitle(QStringLiteral("Scrittura messaggio"));
    scrittura.setGeometry(venuta.geometry());
    scrittura.show();
    ASSERT_TRUE(Attiva(&scrittura));
    Assesta();
    EXPECT_GT(OrdineDelleFinestre().indexOf(&scrittura), OrdineDelleFinestre().indexOf(&venuta));
    EXPECT_TRUE(inCima(scrittura)) << "the window he opened over the alarm would go below it";
    venuta.hide();
    Assesta();
    EXPECT_FALSE(inCima(scrittura));
    EXPECT_TRUE(inCima(propria));
    EXPECT_FALSE(inCima(lavoro));
}

// The alarm's window is in the layer of the windows that stay on top; the
// operator opens a message box of his window (modal, a child of it) after it
// came, and the alarm's window ticks: the box he opened stays in front of
// it, in that layer too, and takes nothing from the other windows once the
// alarm is answered.
TEST_F(VenutaDaSeTest, IlDialogoCheApreSopraLAllarmeNonFinisceSottoDiEsso)
{
    const auto inCima = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle()
            && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    for (const Qt::WindowModality modalita : {Qt::WindowModal, Qt::ApplicationModal}) {
        SCOPED_TRACE(modalita == Qt::WindowModal ? "window modal" : "application modal");
        Viene();
        ASSERT_TRUE(Attiva(&lavoro));
        Assesta();
        ASSERT_TRUE(inCima(venuta));
        QDialog dialogo(&lavoro);
        dialogo.setWindowTitle(QStringLiteral("Conferma"));
        dialogo.setWindowModality(modalita);
        dialogo.setGeometry(venuta.geometry());
        auto* campo = new QLineEdit(&dialogo);
        ConCausa(CausaFinestra::Operatore, [&] { dialogo.show(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }, kAttesaAssestamento));
        campo->setFocus();
        Batti(QStringLiteral("x"));
        PortaDavanti(&venuta, CausaFinestra::Timer);
        Assesta();
        EXPECT_GT(OrdineDelleFinestre().indexOf(&dialogo), OrdineDelleFinestre().indexOf(&venuta))
            << "the box he opened went below the alarm's window";
        EXPECT_TRUE(inCima(dialogo)) << "the box he opened lies below the alarm's window's layer";
        EXPECT_EQ(QApplication::activeWindow(), &dialogo);
        dialogo.hide();
        Assesta();
        EXPECT_FALSE(inCima(dialogo));
        EXPECT_FALSE(inCima(lavoro));
    }
}

// The acknowledgement iconified with the window manager's button: no alarm
// in sight, the window he opens meanwhile is not put in the layer of the
// windows that stay on top (it would stay over every other program's window
// he turns to); given back at its tick, the acknowledgement is in it again.
TEST_F(VenutaDaSeTest, ConLAllarmeIconizzatoLaSuaFinestraNonRestaInCima)
{
    const auto inCima = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle()
            && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    venuta.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return venuta.isMinimized(); }, kAttesaAssestamento));
    Assesta();
    QWidget scrittura;
    scrittura.setWindowTitle(QStringLiteral("Scrittura messaggio"));
    scrittura.setGeometry(200, 200, 300, 120);
    ConCausa(CausaFinestra::Operatore, [&] { scrittura.show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &scrittura; }, kAttesaAssestamento));
    Assesta();
    EXPECT_FALSE(inCima(scrittura)) << "his window stays on top of every program with the alarm iconified";
    EXPECT_FALSE(inCima(lavoro));
    PortaDavanti(&venuta, CausaFinestra::Timer);
    Assesta();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !venuta.isMinimized(); }, kAttesaAssestamento));
    EXPECT_TRUE(inCima(venuta)) << "the acknowledgement given back out of the layer on top";
}

// A window that comes by itself before it has a size (its contents laid out
// later) is placed once it has its size: clear of the window he types in,
// never as a window of no size where it would then cover it.
TEST_F(VenutaDaSeTest, UnaFinestraSenzaDimensioneSiPiazzaQuandoLaHa)
{
    venuta.hide();
    // His window from the middle of the screen to its lower right corner.
    const QRect area = AreaLibera();
    lavoro.setGeometry(QRect(QGuiApplication::primaryScreen()->geometry().center(), area.bottomRight() - QPoint(20, 20)));
    ASSERT_TRUE(Attiva(&lavoro));
    nota->setFocus();
    Batti(QStringLiteral("a"));
    QWidget allarme;
    SegnaFinestraDiRisposta(&allarme, kLivelloMsgTerminali);
    allarme.setGeometry(QRect(area.topLeft() + QPoint(20, 20), QSize(0, 0)));
    ConCausa(CausaFinestra::Timer, [&] { allarme.show(); });
    Assesta();
    allarme.resize(260, 120);
    Assesta();
    EXPECT_FALSE(allarme.frameGeometry().intersects(lavoro.frameGeometry()))
        << "placed before its size was known, it covers his window";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
}

// An acknowledgement and a terminal's message come in the same second while
// the operator works in a window over the upper half of the screen, his
// pointer resting below it: whichever comes first, they never take the same
// place, and neither lies under his pointer.
TEST_F(VenutaDaSeTest, IlRiconoscimentoEUnMessaggioNelloStessoSecondoNonPrendonoLoStessoPosto)
{
    venuta.hide();
    const QRect area = AreaLibera();
    lavoro.setGeometry(area.left() + 10, area.top() + 30, area.width() - 20, area.height() / 2 - 40);
    ASSERT_TRUE(Attiva(&lavoro));
    nota->setFocus();
    for (const bool primoIlMessaggio : {false, true}) {
        SCOPED_TRACE(primoIlMessaggio ? "the message first" : "the acknowledgement first");
        QCursor::setPos(area.center() + QPoint(0, 40));
        QWidget riconoscimento;
        riconoscimento.setWindowTitle(QStringLiteral("Riconoscimento"));
        SegnaFinestraDiRisposta(&riconoscimento, kLivelloRiconoscimento);
        riconoscimento.resize(422, 140);
        QWidget messaggio;
        messaggio.setWindowTitle(QStringLiteral("Messaggio"));
        SegnaFinestraDiRisposta(&messaggio, kLivelloMsgTerminali);
        messaggio.resize(566, 150);
        Batti(QStringLiteral("a"));
        ConCausa(CausaFinestra::Timer, [&] {
            (primoIlMessaggio ? messaggio : riconoscimento).show();
            (primoIlMessaggio ? riconoscimento : messaggio).show();
        });
        Assesta();
        EXPECT_FALSE(riconoscimento.frameGeometry().intersects(messaggio.frameGeometry()))
            << "the acknowledgement at " << riconoscimento.frameGeometry().x() << "," << riconoscimento.frameGeometry().y()
            << ", the message at " << messaggio.frameGeometry().x() << "," << messaggio.frameGeometry().y();
        for (const QWidget* w : {&riconoscimento, &messaggio})
            EXPECT_FALSE(w->frameGeometry().contains(QCursor::pos())) << w->windowTitle().toStdString();
        EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    }
}

// The acknowledgement iconified with the window manager's button; a
// terminal's message comes meanwhile, then the acknowledgement's tick gives
// it back in its place: the two never lie on the same place.
TEST_F(VenutaDaSeTest, IlMessaggioNonPrendeIlPostoDelRiconoscimentoIconizzato)
{
    venuta.hide();
    lavoro.setGeometry(AreaLibera().left() + 10, AreaLibera().top() + 30, 200, 60);
    ASSERT_TRUE(Attiva(&lavoro));
    venuta.resize(422, 140);
    ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
    Assesta();
    ASSERT_TRUE(Attiva(&lavoro));
    venuta.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return venuta.isMinimized(); }, kAttesaAssestamento));
    Assesta();
    QWidget messaggio;
    messaggio.setWindowTitle(QStringLiteral("Messaggio"));
    SegnaFinestraDiRisposta(&messaggio, kLivelloMsgTerminali);
    messaggio.resize(422, 140);
    ConCausa(CausaFinestra::Timer, [&] { messaggio.show(); });
    Assesta();
    PortaDavanti(&venuta, CausaFinestra::Timer);
    Assesta();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !venuta.isMinimized(); }, kAttesaAssestamento));
    EXPECT_FALSE(venuta.frameGeometry().intersects(messaggio.frameGeometry()))
        << "the acknowledgement at " << venuta.frameGeometry().x() << "," << venuta.frameGeometry().y()
        << ", the message at " << messaggio.frameGeometry().x() << "," << messaggio.frameGeometry().y();
}

// The next record's acknowledgement, opening while the pop-up of the event
// just acknowledged is still up: both in sight, the acknowledgement's text
// and buttons not under the pop-up, whichever way the windows lie.
TEST_F(VenutaDaSeTest, IlRiconoscimentoCheVieneNonStaSottoLAvviso)
{
    venuta.hide();
    lavoro.hide();
    QWidget avviso(nullptr, Qt::Tool);
    MostraAvviso(avviso, 60);
    ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
    Assesta();
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_TRUE(!venuta.frameGeometry().intersects(avviso.frameGeometry())
                || ordine.indexOf(&venuta) > ordine.indexOf(&avviso))
        << "the acknowledgement lies under the pop-up, at " << venuta.frameGeometry().y() << " and "
        << avviso.frameGeometry().y();
    EXPECT_TRUE(avviso.isVisible());
}

// The pointer over a window, as the desktop tells it: it moved there.
void PuntatoreSu(QWidget& w, QPoint dove)
{
    QCursor::setPos(dove);
    QMouseEvent mosso(QEvent::MouseMove, w.windowHandle()->mapFromGlobal(QPointF(dove)), QPointF(dove), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.windowHandle(), &mosso);
}

// A window that came by itself too large to leave his resting pointer clear
// (the full-screen reception): once the pointer has left the spot where it
// rested, across the window or out of it, and come back, a press there turns
// him to it and acts at once. A window coming over the resting pointer (the
// hint itself) takes it out of the window without his hand moving it: a
// press there reaches nothing under it (the button lying there is not
// pressed) and turns him to nothing.
TEST_F(VenutaDaSeTest, DoveRiposavaIlPuntatoreLaPressioneContaDopoCheNeEUscito)
{
    enum class Via { Attraverso, Fuori, SottoUnAltra };
    const struct {
        const char* nome;
        Via via;
    } casi[] = {
        {"the pointer across the window and back", Via::Attraverso},
        {"the pointer out of the window and back", Via::Fuori},
        {"another window came under the resting pointer and went", Via::SottoUnAltra},
    };
    const QRect schermo = AreaLibera();
    const QPoint fermo = schermo.center();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        venuta.hide();
        venuta.setGeometry(schermo.adjusted(-20, -20, 20, 20));
        QCursor::setPos(fermo);
        ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
        Assesta();
        ASSERT_TRUE(venuta.frameGeometry().contains(fermo));
        bottone->move(venuta.mapFromGlobal(fermo) - bottone->rect().center());
        const auto premi = [&] { QTest::mouseClick(bottone, Qt::LeftButton, Qt::NoModifier, bottone->mapFromGlobal(fermo)); };
        premuto = 0;
        QEvent uscito(QEvent::Leave);
        switch (caso.via) {
        case Via::Attraverso:
            PuntatoreSu(venuta, fermo + QPoint(150, 40));
            break;
        case Via::Fuori:
            QCursor::setPos(schermo.bottomRight() + QPoint(100, 100));
            QCoreApplication::sendEvent(&venuta, &uscito);
            break;
        case Via::SottoUnAltra:
            QCoreApplication::sendEvent(&venuta, &uscito);
            break;
        }
        PuntatoreSu(venuta, fermo);
        premi();
        const bool mosso = caso.via != Via::SottoUnAltra;
        EXPECT_EQ(premuto, mosso ? 1 : 0) << (mosso ? "the press after the pointer came back did not act"
                                                    : "a press where his pointer still rested pressed the button lying there");
        EXPECT_EQ(RivoltaDallOperatore(&venuta), mosso);
    }
    bottone->move(0, 0);
}

// A click of the operator's on `w` at the screen's point `dove`, at the
// desktop's time `ora`: its press and release, or a double click's (the
// second press a tenth of a second after the first).
void ClicDelleOre(QWidget* w, QPoint dove, qint64 ora, bool doppio = false)
{
    const QPointF qui = w->mapFromGlobal(QPointF(dove));
    const auto manda = [&](QEvent::Type tipo, qint64 quando) {
        const bool giu = tipo != QEvent::MouseButtonRelease;
        QMouseEvent e(tipo, qui, QPointF(dove), Qt::LeftButton, giu ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        e.setTimestamp(static_cast<quint64>(quando));
        QCoreApplication::sendEvent(w, &e);
    };
    manda(QEvent::MouseButtonPress, ora);
    manda(QEvent::MouseButtonRelease, ora + 40);
    if (doppio) {
        manda(QEvent::MouseButtonPress, ora + 120);
        manda(QEvent::MouseButtonDblClick, ora + 120);
        manda(QEvent::MouseButtonRelease, ora + 160);
    }
}

// The sign a refused press shows, in sight.
bool SegnoDelRifiuto()
{
    const QString testo = TestiLingua::Istanza().Testo(729);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const auto* l = qobject_cast<const QLabel*>(w); l && l->isVisible() && l->text() == testo)
            return true;
    return false;
}

// A press refused on a window that came by itself (in its first second, or
// where his pointer rested as it came over it) shows at once that it came
// too early and asks for another click, and so does a key held back after
// it. His next click on the same spot, once the window has been in sight a
// second, is his answer: it acts, whether his hand moved the pointer or
// left it where it was. The second press of a double click is the same act
// as the first: refused too.
TEST_F(VenutaDaSeTest, DopoUnaPressioneRifiutataLaSuccessivaSulloStessoPuntoConta)
{
    OraDelDesktop desktop;
    enum class Prima { Presto, DoveRiposava, DoppioDoveRiposava };
    const struct {
        const char* nome;
        Prima prima;
        qint64 primaMs;   // from its coming to the refused press
        bool muove;       // the pointer moved to where it is before the next click
        qint64 secondaMs; // from its coming to the next click
    } casi[] = {
        {"in its first second, again a second after it came", Prima::Presto, 300, false, 1300},
        {"where his pointer rested, 2 s after it came; again 2 s later, the pointer moved to where it is",
         Prima::DoveRiposava, 2000, true, 4000},
        {"where his pointer rested, 2 s after it came; again 2 s later, the pointer left alone", Prima::DoveRiposava,
         2000, false, 4000},
        {"where his pointer rested, in its first second; again a second after it came", Prima::DoveRiposava, 300,
         false, 1300},
        {"a double click where his pointer rested; a click 2 s later", Prima::DoppioDoveRiposava, 2000, false, 4000},
    };
    const QRect schermo = AreaLibera();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const bool riposa = caso.prima != Prima::Presto;
        desktop.ora += 60000;
        venuta.hide();
        // Too large to leave his resting pointer clear, or where it lies
        // clear of the pointer.
        venuta.setGeometry(riposa ? schermo.adjusted(-20, -20, 20, 20) : QRect(40, 40, 300, 100));
        QCursor::setPos(riposa ? schermo.center() : QPoint(1000, 1000));
        const qint64 venutaAlle = desktop.ora;
        ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
        Assesta();
        const QPoint punto = riposa ? schermo.center() : venuta.geometry().center();
        ASSERT_TRUE(venuta.geometry().contains(punto));
        bottone->move(venuta.mapFromGlobal(punto) - bottone->rect().center());
        // His hand brings the pointer onto the window.
        if (!riposa)
            PuntatoreSu(venuta, punto);
        premuto = 0;
        desktop.ora = venutaAlle + caso.primaMs;
        ClicDelleOre(bottone, punto, desktop.ora, caso.prima == Prima::DoppioDoveRiposava);
        EXPECT_EQ(premuto, 0) << "the press refused pressed the button";
        EXPECT_FALSE(RivoltaDallOperatore(&venuta));
        EXPECT_TRUE(SegnoDelRifiuto()) << "the refused press showed no sign that it came too early";
        QTest::keyClick(bottone, Qt::Key_Return);
        EXPECT_EQ(premuto, 0);
        EXPECT_EQ(QToolTip::text().toStdString(), TestiLingua::Istanza().Testo(729).toStdString())
            << "the key held back after it asks for another sign";
        desktop.ora = venutaAlle + caso.secondaMs;
        if (caso.muove)
            PuntatoreSu(venuta, punto);
        ClicDelleOre(bottone, punto, desktop.ora);
        EXPECT_EQ(premuto, 1) << "his click after the refused one, on the same spot, did not act";
        EXPECT_TRUE(RivoltaDallOperatore(&venuta));
        EXPECT_FALSE(SegnoDelRifiuto()) << "the sign stayed after his next click";
    }
    bottone->move(0, 0);
    // The window goes by itself (answered elsewhere) with the sign up: the sign goes with it.
    desktop.ora += 60000;
    ASSERT_NO_FATAL_FAILURE(Viene());
    ClicDelleOre(bottone, bottone->mapToGlobal(bottone->rect().center()), desktop.ora + 300);
    ASSERT_TRUE(SegnoDelRifiuto());
    ConCausa(CausaFinestra::Evento, [this] { venuta.hide(); });
    EXPECT_FALSE(SegnoDelRifiuto()) << "the sign of a press refused stayed after its window went";
}

// An operator who finds the window deaf clicks on its button again and
// again, each click closer to the one before than a double click's
// interval: the presses within that interval of the refused one are the
// same act; the next, once the window has been in sight a second, counts.
// Before, each refused press started the interval again: he was never heard
// as long as he kept clicking.
TEST_F(VenutaDaSeTest, UnaRafficaDiClicNonVieneRifiutataPerSempre)
{
    OraDelDesktop desktop;
    const qint64 passo = QApplication::doubleClickInterval() * 3 / 4;
    desktop.ora += 60000;
    venuta.hide();
    venuta.setGeometry(QRect(40, 40, 300, 100));
    const qint64 venutaAlle = desktop.ora;
    ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
    Assesta();
    const QPoint punto = venuta.geometry().center();
    bottone->move(venuta.mapFromGlobal(punto) - bottone->rect().center());
    PuntatoreSu(venuta, punto);
    premuto = 0;
    // The first in the window's second, the second still within its double
    // click, the third past both.
    const qint64 prima = venutaAlle + 1000 - passo / 2;
    for (int n = 0; n < 3; ++n) {
        desktop.ora = prima + n * passo;
        ClicDelleOre(bottone, punto, desktop.ora);
        EXPECT_EQ(premuto, n < 2 ? 0 : 1) << "click " << n + 1;
    }
    EXPECT_TRUE(RivoltaDallOperatore(&venuta));
    bottone->move(0, 0);
}

// The desktop's time is the X server's, 32 bits of milliseconds that start
// again from 0 every 49.7 days (here played by the test, the window coming
// 200 ms before they do): a window's coming refuses presses for its second,
// and is forgotten after it. A press 24.8 days or more after it counts as
// one a second after it.
TEST_F(VenutaDaSeTest, LaVenutaSiDimenticaFinitoIlSuoSecondoQualunqueSiaLOraDelDesktop)
{
    OraDelDesktop desktop;
    constexpr qint64 kGiro = qint64(1) << 32;
    const struct {
        const char* nome;
        qint64 dopoMs;
        bool conta;
    } casi[] = {
        {"999 ms after", 999, false},
        {"1,000 ms after", 1000, true},
        {"2^31 - 1 ms after", (kGiro / 2) - 1, true},
        {"2^31 ms after", kGiro / 2, true},
        {"2^32 - 500 ms after", kGiro - 500, true},
    };
    qint64 giro = 0;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        giro += 2;
        desktop.ora = giro * kGiro - 200;
        ASSERT_NO_FATAL_FAILURE(Viene());
        premuto = 0;
        desktop.ora += caso.dopoMs;
        QTest::mouseClick(bottone, Qt::LeftButton);
        Assesta();
        EXPECT_EQ(premuto, caso.conta ? 1 : 0);
        EXPECT_EQ(RivoltaDallOperatore(&venuta), caso.conta);
    }
}

// The console reads the operator's keys late (a busy machine, the process
// stopped for a while): a tick with no key or click of his read since the
// one before asks the desktop how long he has left the keyboard and the
// mouse alone, and takes the keyboard only when that is longer than since
// that tick. The keys read after it go on into his box.
TEST_F(VenutaDaSeTest, UnaConsoleCheLeggeTardiNonPrendeLaTastieraAChiBatte)
{
    InattivitaDelTest inattivo;
    // His work in a window that came by itself, where a tick that finds him
    // idle takes the keyboard.
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    nota->clear();
    Tick();
    Batti(QStringLiteral("a"));
    Tick();
    // Nothing read since that tick, but the desktop had a key of his a moment ago.
    inattivo.ms = 0;
    Tick();
    EXPECT_EQ(QApplication::activeWindow(), &lavoro) << "a tick took the keyboard while keys waited to be read";
    Batti(QStringLiteral("bc"));
    EXPECT_EQ(nota->text(), QStringLiteral("abc"));
    // Nothing from him on the desktop for an hour: idle.
    Tick();
    inattivo.ms = 3600000;
    Tick();
    EXPECT_EQ(QApplication::activeWindow(), &venuta) << "a tick that found him idle did not take the keyboard";
}

// He holds a button of his window down, still (the list's arrow he keeps
// pressed as he reads the lines it scrolls), across the ticks of the window
// that came by itself: the desktop has no input of his while he holds it,
// but he is working. The ticks leave him the keyboard, and his release
// clicks.
TEST_F(VenutaDaSeTest, UnBottoneTenutoGiuNonCedeLaTastieraAiTick)
{
    InattivitaDelTest inattivo;
    ASSERT_NO_FATAL_FAILURE(Lavoro(false));
    auto* giu = new QPushButton(QStringLiteral("Giu"), &lavoro);
    giu->setGeometry(200, 10, 60, 30);
    giu->show();
    int clic = 0;
    QObject::connect(giu, &QPushButton::clicked, [&clic] { ++clic; });
    Tick();
    QTest::mousePress(lavoro.windowHandle(), Qt::LeftButton, {}, giu->geometry().center());
    ASSERT_TRUE(giu->isDown());
    Tick();
    // Nothing from him on the desktop since his press, long ago.
    inattivo.ms = 3600000;
    Tick();
    EXPECT_FALSE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &venuta; }, 3000))
        << "a tick took the keyboard while he held a button down";
    QTest::mouseRelease(lavoro.windowHandle(), Qt::LeftButton, {}, giu->geometry().center());
    EXPECT_EQ(clic, 1) << "his press, held across the ticks, clicked nothing";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
}

// A press inside an answer window below one of a higher level (a message's
// text beside the waiting acknowledgement, the server login's code box)
// turns the operator to it and gives it his keyboard, in front of the higher
// one. The higher one's ticks leave it there while he works in it; the first
// that finds him idle takes it back.
TEST_F(VenutaDaSeTest, UnaPressioneDentroUnaRispostaSottoUnAltraLeDaLaTastiera)
{
    for (const int livello : {kLivelloMsgTerminali, kLivelloPasswordServer}) {
        SCOPED_TRACE(livello == kLivelloMsgTerminali ? "a message" : "the server login");
        QWidget bassa;
        bassa.setGeometry(400, 300, 300, 120);
        SegnaFinestraDiRisposta(&bassa, livello);
        QWidget* dentro = nullptr;
        QLineEdit* codice = nullptr;
        if (livello == kLivelloMsgTerminali) {
            auto* testo = new QPlainTextEdit(QStringLiteral("Chiamate il tecnico"), &bassa);
            testo->setReadOnly(true);
            dentro = testo->viewport();
        } else {
            dentro = codice = new QLineEdit(&bassa);
        }
        ConCausa(CausaFinestra::Timer, [&] { bassa.show(); });
        Assesta();
        Tick();
        Tick();
        ASSERT_EQ(QApplication::activeWindow(), &venuta);
        // The desktop activates the window he clicks, then gives it the press.
        bassa.activateWindow();
        QTest::mouseClick(dentro, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        Assesta();
        EXPECT_EQ(QApplication::activeWindow(), &bassa) << "the press inside did not give it the keyboard";
        EXPECT_EQ(OrdineDelleFinestre().last(), &bassa);
        EXPECT_TRUE(RivoltaDallOperatore(&bassa));
        if (codice) {
            codice->setFocus();
            Batti(QStringLiteral("0042"));
            EXPECT_EQ(codice->text(), QStringLiteral("0042"));
        }
        // He works in it across the higher one's tick.
        Tick();
        EXPECT_EQ(QApplication::activeWindow(), &bassa) << "the higher window's tick took the keyboard back";
        Tick();
        EXPECT_EQ(QApplication::activeWindow(), &venuta) << "its tick that found him idle did not take it back";
    }
}

// The operator clicks in a tool window (the remote commands), which floats
// above his work without being ordered, and the alarm's window ticks: it is
// placed where it leaves that window uncovered, and the tool window stays
// out of the keeper's order.
TEST_F(VenutaDaSeTest, UnaFinestraStrumentoColFuocoNonEntraNellOrdine)
{
    QWidget strumento(nullptr, Qt::Tool);
    strumento.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    strumento.show();
    venuta.move(lavoro.pos());
    ASSERT_TRUE(Attiva(&strumento));
    Tick();
    Tick();
    Assesta();
    EXPECT_FALSE(OrdineDelleFinestre().contains(&strumento)) << "the tool window was taken into the order";
}

// The operator closes a dialog of his work with Return while the alarm's
// window waits: the keyboard goes on to the alarm's window, and the Tab and
// space he types on, meant for his work, press none of its buttons.
TEST_F(VenutaDaSeTest, ITastiDopoUnDialogoChiusoNonPremonoIBottoniDellaFinestraInAttesa)
{
    QDialog dialogo(&lavoro);
    dialogo.setWindowTitle(QStringLiteral("Dialogo"));
    auto* campo = new QLineEdit(&dialogo);
    QObject::connect(campo, &QLineEdit::returnPressed, &dialogo, &QDialog::accept);
    ASSERT_TRUE(Attiva(&lavoro));
    dialogo.show();
    Assesta();
    ASSERT_EQ(QApplication::activeWindow(), &dialogo);
    campo->setFocus();
    Batti(QStringLiteral("xyz"));
    Batti(Qt::Key_Return);
    Assesta();
    Batti(Qt::Key_Tab);
    Batti(Qt::Key_Space);
    Batti(Qt::Key_Return);
    EXPECT_EQ(premuto, 0) << "keys typed on after closing his dialog pressed the waiting window's button";
}

// A key held back shows its hint on the button with the keyboard; the
// operator clicks there, on the hint: that is his click on the window, which
// then takes his Return at once.
TEST_F(VenutaDaSeTest, UnClicSulSuggerimentoEUnClicNellaFinestra)
{
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    Batti(Qt::Key_Return);
    ASSERT_EQ(premuto, 0);
    QWidget* suggerimento = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible())
            suggerimento = w;
    ASSERT_NE(suggerimento, nullptr) << "the held key showed no hint";
    QTest::mouseClick(suggerimento, Qt::LeftButton);
    EXPECT_TRUE(RivoltaDallOperatore(&venuta)) << "the click on the hint did not turn the operator to the window";
    bottone->setFocus();
    Batti(Qt::Key_Return);
    EXPECT_EQ(premuto, 1);
}

// The operator turned to the alarm's window, then logged out without
// answering it; the next operator logs in at the login window above it.
// The alarm's window has the keyboard back when the login closes, but the
// turn was the first operator's: the Return or space the second types on
// presses nothing until he turns to it himself.
TEST_F(VenutaDaSeTest, ChiUsciLasciaLaFinestraInAttesaDelClicDelProssimoOperatore)
{
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    QTest::mouseClick(&venuta, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_TRUE(RivoltaDallOperatore(&venuta));
    ASSERT_EQ(premuto, 0);
    QWidget login;
    login.setWindowTitle(QStringLiteral("Inserire codice operatore"));
    SegnaFinestraDiRisposta(&login, kLivelloLogin);
    auto* codice = new QLineEdit(&login);
    login.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &login; }, kAttesaAssestamento));
    codice->setFocus();
    Batti(QStringLiteral("0042"));
    login.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &venuta; }, kAttesaAssestamento))
        << "the alarm's window did not get the keyboard back";
    bottone->setFocus();
    Batti(Qt::Key_Return);
    Batti(Qt::Key_Space);
    EXPECT_EQ(premuto, 0) << "the second operator's keys answered the alarm the first had turned to";
    EXPECT_FALSE(RivoltaDallOperatore(&venuta));
    Batti(Qt::Key_R, Qt::AltModifier);
    QTest::qWaitFor([&] { return premuto == 1; }, kAttesaAssestamento);
    EXPECT_EQ(premuto, 1);
}

// The operator answers one record with a click; the next record's window
// (a new window of the same kind) continues his work: it comes with the
// keyboard, but it is another alarm: his next Return presses nothing until
// he turns to it.
TEST_F(VenutaDaSeTest, IlRecordSuccessivoVieneConLaTastieraMaAspettaIlClic)
{
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    QTest::mouseClick(bottone, Qt::LeftButton);
    ASSERT_EQ(premuto, 1);
    venuta.hide();
    QWidget prossima;
    int premutoProssima = 0;
    QPushButton* riconosci = Prossima(prossima, premutoProssima);
    ConCausa(CausaFinestra::Timer, [&] { prossima.show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &prossima; }, kAttesaAssestamento))
        << "the next record's window came without the keyboard";
    riconosci->setFocus();
    Batti(Qt::Key_Return);
    Batti(Qt::Key_Space);
    EXPECT_EQ(premutoProssima, 0);
    Batti(Qt::Key_R, Qt::AltModifier);
    QTest::qWaitFor([&] { return premutoProssima == 1; }, kAttesaAssestamento);
    EXPECT_EQ(premutoProssima, 1);
}

// The operator holds the chord of Riconosci down: its first press answers the
// record he meant; the next record's window comes with the keyboard and gets
// the chord's repeats, which press nothing there, nor does a key pressed
// before it came. A key held down in a window he turned to presses none of
// its buttons either; typed into its box, it repeats as text. A fresh chord
// then acts at once.
TEST_F(VenutaDaSeTest, UnTastoTenutoNonPremeIBottoniDellaFinestraCheViene)
{
    // The keyboard's repeat of a key held down, to the widget with the keyboard.
    const auto ripeti = [](Qt::Key tasto, Qt::KeyboardModifiers modi, const QString& testo) {
        for (int i = 0; i < 5; ++i)
            QTest::simulateEvent(QApplication::focusWidget(), true, tasto, modi, testo, true);
    };
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), &venuta);
    // Alt, then the letter, held down.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return premuto == 1; }, kAttesaAssestamento));
    venuta.hide();
    QWidget prossima;
    int riconosciuto = 0;
    int verbali = 0;
    QPushButton* riconosci = Prossima(prossima, riconosciuto);
    riconosci->setDefault(true);
    auto* verbale = new QPushButton(QStringLiteral("&Verbale"), &prossima);
    verbale->move(120, 0);
    auto* casella = new QLineEdit(&prossima);
    casella->move(0, 40);
    QObject::connect(verbale, &QPushButton::clicked, [&] { ++verbali; });
    ConCausa(CausaFinestra::Timer, [&] { prossima.show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &prossima; }, kAttesaAssestamento))
        << "the next record's window came without the keyboard";
    riconosci->setFocus();
    ripeti(Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
    QTest::simulateEvent(QApplication::focusWidget(), false, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), false);
    EXPECT_FALSE(RivoltaDallOperatore(&prossima)) << "a held chord turned him to the next record";
    // Turned to with a click: Return presses Riconosci once, held down no more.
    QTest::mouseClick(casella, Qt::LeftButton);
    ASSERT_TRUE(RivoltaDallOperatore(&prossima));
    riconosci->setFocus();
    QTest::simulateEvent(riconosci, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    ripeti(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QTest::simulateEvent(riconosci, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    // Keys held down since before it came, on its buttons.
    for (QPushButton* b : {riconosci, verbale}) {
        b->setFocus();
        ripeti(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ripeti(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
        ripeti(Qt::Key_V, Qt::AltModifier, QStringLiteral("v"));
    }
    // Held in its box, a letter repeats as text.
    casella->setFocus();
    QTest::simulateEvent(casella, true, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    ripeti(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(casella->text(), QStringLiteral("aaaaaa"));
    // A fresh chord acts: the last of his keys, awaited.
    Batti(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return riconosciuto >= 2; }, kAttesaAssestamento));
    EXPECT_EQ(riconosciuto, 2) << "a key held down pressed Riconosci";
    EXPECT_EQ(verbali, 0) << "a key held down pressed Verbale";
}

// ---- the windows waiting below the operator's window ----

// Comes by itself (an event's show) while the operator types, filling the
// screen: no room beside his window, it waits below it.
void VieneSenzaPosto(QWidget& w)
{
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    MostraPerEvento([&] { w.show(); });
    Assesta();
}

int Posto(QWidget* w)
{
    return static_cast<int>(OrdineDelleFinestre().indexOf(w));
}

// Three windows come by themselves while the operator types in a window he
// opened himself, each filling the screen (the reception, a site card, a
// map): they wait below his window in the order they came, across his
// pauses. When he closes his window they are in front in that order, the
// last come on top, with the keyboard on that one only, waiting for his
// click; whatever order the program made them in.
TEST_F(VenutaDaSeTest, PiuFinestreInAttesaVengonoDavantiNelLoroOrdineEUnaSolaPrendeITasti)
{
    venuta.hide();
    for (const bool rovescio : {false, true}) {
        SCOPED_TRACE(rovescio ? "come in the reverse of the order they were made in" : "come in the order they were made in");
        std::vector<std::unique_ptr<QWidget>> finestre;
        std::vector<QWidget*> venute;
        for (const char* titolo : {"Ricezione eventi", "Scheda impianto", "Mappa"}) {
            finestre.push_back(std::make_unique<QWidget>());
            finestre.back()->setWindowTitle(QString::fromLatin1(titolo));
            SegnaFinestraLibera(finestre.back().get());
            venute.push_back(finestre.back().get());
        }
        if (rovescio)
            std::reverse(venute.begin(), venute.end());
        ASSERT_NO_FATAL_FAILURE(Lavoro(true));
        for (QWidget* w : venute) {
            Batti(QStringLiteral("a"));
            VieneSenzaPosto(*w);
        }
        const auto inOrdine = [&](bool sottoAlLavoro) {
            for (size_t i = 0; i < venute.size(); ++i) {
                EXPECT_EQ(Posto(venute[i]) < Posto(&lavoro), sottoAlLavoro) << i;
                if (i > 0)
                    EXPECT_GT(Posto(venute[i]), Posto(venute[i - 1])) << "came " << i << ", below the one before it";
            }
        };
        inOrdine(true);
        Batti(QStringLiteral("b"));
        // He stops.
        QTest::qWait(50);
        Assesta();
        inOrdine(true);
        EXPECT_EQ(QApplication::activeWindow(), &lavoro);
        EXPECT_EQ(nota->text().right(4), QStringLiteral("aaab"));
        nota->clear();
        // He closes his window.
        lavoro.close();
        Assesta();
        for (size_t i = 1; i < venute.size(); ++i)
            EXPECT_GT(Posto(venute[i]), Posto(venute[i - 1])) << "came " << i << ", below the one before it";
        EXPECT_EQ(QApplication::activeWindow(), venute.back()) << "the keyboard not on the one on top";
        EXPECT_EQ(FinestraColFuoco(), venute.back());
        for (QWidget* w : venute)
            EXPECT_FALSE(RivoltaDallOperatore(w));
    }
}

// The acknowledgement comes with no room beside the window he types in (the
// full-screen reception's text box): in front of his window at once and at
// each of its ticks, while he types and after his click on his window; his
// keys stay in his box until a tick finds him stopped since the one before.
TEST_F(VenutaDaSeTest, LAllarmeSenzaPostoAccantoEInVistaSubitoEAOgniTick)
{
    lavoro.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    Viene();
    nota->clear();
    nota->setFocus();
    Batti(QStringLiteral("abc"));
    ASSERT_TRUE(venuta.frameGeometry().intersects(lavoro.frameGeometry()));
    EXPECT_GT(Posto(&venuta), Posto(&lavoro)) << "the alarm came below his window";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Clic(&lavoro));
        nota->setFocus();
        Batti(QStringLiteral("d"));
        Tick();
        EXPECT_GT(Posto(&venuta), Posto(&lavoro)) << "the alarm went below his window";
        EXPECT_EQ(QApplication::activeWindow(), &lavoro) << "it took the keyboard while he typed";
    }
    EXPECT_EQ(nota->text(), QStringLiteral("abcddd"));
    // He stops: in front still, his keyboard left in the window he opened
    // and typed in.
    Tick();
    EXPECT_GT(Posto(&venuta), Posto(&lavoro));
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
}

// He works in the full-screen camera panel (he types there) when an alarm
// comes: its reception and site card wait below the panel, its
// acknowledgement comes in front of it. He asks for a camera from the panel
// (its icon, double-clicked): it comes in front of the panel with the
// keyboard.
class PannelloTelecamereTest : public VenutaDaSeTest {
protected:
    void TearDown() override
    {
        DichiaraZonaDiLavoro(nullptr);
        VenutaDaSeTest::TearDown();
    }

    void AllarmeSottoIlPannelloPoiTelecamera()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        lavoro.setWindowTitle(QStringLiteral("Pannello telecamere"));
        lavoro.setGeometry(area);
        venuta.hide();
        ASSERT_NO_FATAL_FAILURE(Lavoro(true));
        ricezione.setWindowTitle(QStringLiteral("Ricezione eventi"));
        SegnaFinestraLibera(&ricezione);
        DichiaraZonaDiLavoro(&ricezione);
        scheda.setWindowTitle(QStringLiteral("Banca Popolare"));
        SegnaFinestraLibera(&scheda);
        camera.setWindowTitle(QStringLiteral("01-Cam 1"));
        DichiaraTelecamera(&camera);
        camera.setGeometry(area.right() - 220, area.top() + 30, 200, 150);
        Batti(QStringLiteral("a"));
        VieneSenzaPosto(ricezione);
        Batti(QStringLiteral("a"));
        scheda.setGeometry(area.left() + 20, area.bottom() - 220, 300, 200);
        MostraPerEvento([&] { scheda.show(); });
        Assesta();
        Batti(QStringLiteral("a"));
        ConCausa(CausaFinestra::Timer, [this] { venuta.show(); });
        Assesta();
        for (QWidget* w : {&ricezione, &scheda})
            ASSERT_LT(Posto(w), Posto(&lavoro)) << w->windowTitle().toStdString() << " not below the panel";
        ASSERT_GT(Posto(&venuta), Posto(&lavoro)) << "the acknowledgement below the panel";
        // The camera's icon on the panel, double-clicked.
        ConCausa(CausaFinestra::Operatore, [&] { camera.show(); });
        PortaDavanti(&camera, CausaFinestra::Operatore);
        Assesta();
        ASSERT_EQ(QApplication::activeWindow(), &camera);
    }

    QWidget ricezione;
    QWidget scheda;
    // In its tile at the top right, away from the centred acknowledgement.
    QWidget camera;
};

// He works in the full-screen camera panel (he types there) when an alarm
// comes: its reception and site card wait below the panel, the
// acknowledgement in front of it. He asks for a camera from the panel: it
// comes in front of the panel with the keyboard, and he works in the camera
// now. While he does, no tick of the acknowledgement's brings the reception
// or the card over the panel, which stays in sight under the camera; the
// acknowledgement, clear of the camera, stays in front of the panel at each
// of its ticks, the keyboard in the camera.
TEST_F(PannelloTelecamereTest, IlPannelloDaCuiChiedeLaTelecameraRestaDavantiAllAllarmeMentreViLavora)
{
    ASSERT_NO_FATAL_FAILURE(AllarmeSottoIlPannelloPoiTelecamera());
    for (QWidget* w : {&scheda, &venuta})
        ASSERT_FALSE(w->frameGeometry().intersects(camera.frameGeometry())) << w->windowTitle().toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(&camera, Qt::Key_Shift);
        PortaDavanti(&venuta, CausaFinestra::Timer);
        Assesta();
        EXPECT_EQ(QApplication::activeWindow(), &camera);
        EXPECT_GT(Posto(&camera), Posto(&lavoro)) << "the camera went under the panel";
        EXPECT_GT(Posto(&lavoro), Posto(&ricezione)) << "the reception came over the panel";
        EXPECT_GT(Posto(&lavoro), Posto(&scheda)) << "the site card came over the panel";
        EXPECT_GT(Posto(&venuta), Posto(&lavoro)) << "the acknowledgement went below the panel";
    }
}

// As above, the reception and the site card waiting below the panel he typed
// in, and the camera he asked from the panel in front: he closes the camera.
// He is back at work in the panel, with the keyboard; what waited below it
// stays below it while he types there and as he pauses, and comes in front
// when he closes the panel. Before, the keyboard went to the
// acknowledgement, and the reception and the site card came over the panel
// as the camera closed.
TEST_F(PannelloTelecamereTest, ChiusaLaTelecameraChiestaDalPannelloSiTornaAlPannello)
{
    ASSERT_NO_FATAL_FAILURE(AllarmeSottoIlPannelloPoiTelecamera());
    QTest::keyClick(&camera, Qt::Key_Shift);
    // The camera's close button.
    ConCausa(CausaFinestra::Operatore, [&] { camera.close(); });
    Assesta();
    const auto sottoAlPannello = [&](const char* quando) {
        for (QWidget* w : {&ricezione, &scheda})
            EXPECT_LT(Posto(w), Posto(&lavoro)) << w->windowTitle().toStdString() << " came over the panel " << quando;
    };
    EXPECT_EQ(QApplication::activeWindow(), &lavoro) << "the keyboard did not go back to the panel";
    sottoAlPannello("as the camera closed");
    // He types on in the panel across the acknowledgement's tick, then pauses.
    Batti(QStringLiteral("a"));
    PortaDavanti(&venuta, CausaFinestra::Timer);
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    EXPECT_GT(Posto(&venuta), Posto(&lavoro)) << "the acknowledgement went below the panel";
    sottoAlPannello("at the tick that found him at work");
    QTest::qWait(50);
    Assesta();
    sottoAlPannello("as he paused");
    // He closes the panel: they are in front.
    ConCausa(CausaFinestra::Operatore, [&] { lavoro.close(); });
    Assesta();
    EXPECT_GT(Posto(&scheda), Posto(&ricezione)) << "they lost their order";
    EXPECT_EQ(OrdineDelleFinestre().last(), &venuta) << "the acknowledgement went below them";
}

// A message box of his window is up (modal): the window waiting below does
// not come over it while he reads it. The dialog keeps the keyboard and
// stays in sight.
TEST_F(VenutaDaSeTest, UnaFinestraInAttesaNonCopreIlDialogoModaleCheTieneITasti)
{
    venuta.hide();
    QWidget ricezione;
    SegnaFinestraLibera(&ricezione);
    QDialog dialogo(&lavoro);
    dialogo.setWindowTitle(QStringLiteral("Conferma"));
    dialogo.setWindowModality(Qt::ApplicationModal);
    auto* campo = new QLineEdit(&dialogo);
    ASSERT_TRUE(Attiva(&lavoro));
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }, kAttesaAssestamento));
    campo->setFocus();
    Batti(QStringLiteral("x"));
    VieneSenzaPosto(ricezione);
    EXPECT_LT(Posto(&ricezione), Posto(&lavoro));
    Batti(QStringLiteral("y"));
    // He reads the dialog.
    QTest::qWait(50);
    Assesta();
    EXPECT_GT(Posto(&dialogo), Posto(&ricezione)) << "the reception hides the dialog that holds the keyboard";
    EXPECT_EQ(QApplication::activeWindow(), &dialogo);
    Batti(QStringLiteral("z"));
    EXPECT_EQ(campo->text(), QStringLiteral("xyz"));
    dialogo.hide();
}

// A menu of his window is open (he reads its entries): the window waiting
// below does not come over his window; the menu closed, his keys go on into
// his window, in sight.
TEST_F(VenutaDaSeTest, UnaFinestraInAttesaNonVieneSopraUnMenuAperto)
{
    venuta.hide();
    QWidget ricezione;
    SegnaFinestraLibera(&ricezione);
    ASSERT_TRUE(Attiva(&lavoro));
    nota->clear();
    nota->setFocus();
    Batti(QStringLiteral("x"));
    VieneSenzaPosto(ricezione);
    Batti(QStringLiteral("y"));
    QMenu menu(&lavoro);
    menu.addAction(QStringLiteral("Salva"));
    menu.popup(lavoro.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, kAttesaAssestamento));
    QTest::qWait(50);
    Assesta();
    menu.close();
    Assesta();
    EXPECT_LT(Posto(&ricezione), Posto(&lavoro)) << "the reception came over his window while his menu was open";
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    Batti(QStringLiteral("z"));
    EXPECT_EQ(nota->text(), QStringLiteral("xyz"));
}

// The reception held by the window the operator opened from it (a device's
// Comandi); he opened his editor since and types there. An event brings the
// reception up with no room beside his window: it waits below his editor
// with the window that holds it, and his keys after a pause (Return, space)
// stay in his editor: nothing is sent.
TEST_F(VenutaDaSeTest, LaFinestraCheTieneQuellaInAttesaVieneColTickEAspettaIlClic)
{
    venuta.hide();
    lavoro.hide();
    QWidget ricezione;
    ricezione.setWindowTitle(QStringLiteral("Ricezione eventi"));
    SegnaFinestraLibera(&ricezione);
    ricezione.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ricezione.show();
    ASSERT_TRUE(Attiva(&ricezione));
    QWidget comandi;
    comandi.setWindowTitle(QStringLiteral("Comandi"));
    comandi.setGeometry(500, 300, 200, 100);
    auto* invia = new QPushButton(QStringLiteral("&Invia"), &comandi);
    invia->setDefault(true);
    int inviato = 0;
    QObject::connect(invia, &QPushButton::clicked, [&] { ++inviato; });
    comandi.show();
    TieniFinoAllaChiusura(&comandi, &ricezione);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &comandi; }, kAttesaAssestamento));
    // His editor, opened from the toolbar.
    lavoro.show();
    ASSERT_TRUE(Attiva(&lavoro));
    nota->clear();
    nota->setFocus();
    Batti(QStringLiteral("abc"));
    MostraPerEvento([&] { PortaDavanti(&ricezione, CausaFinestra::Evento); });
    Assesta();
    ASSERT_EQ(QApplication::activeWindow(), &lavoro);
    Batti(QStringLiteral("d"));
    QTest::qWait(50);
    Assesta();
    EXPECT_LT(Posto(&comandi), Posto(&lavoro)) << "Comandi came over his editor";
    EXPECT_LT(Posto(&ricezione), Posto(&lavoro)) << "the reception came over his editor";
    QWidget* attiva = QApplication::activeWindow();
    ASSERT_NE(attiva, nullptr);
    if (attiva != &lavoro)
        EXPECT_FALSE(RivoltaDallOperatore(attiva)) << attiva->windowTitle().toStdString() << " came by the tick ready for his keys";
    if (attiva == &comandi)
        invia->setFocus();
    Batti(Qt::Key_Return);
    Batti(Qt::Key_Space);
    EXPECT_EQ(inviato, 0) << "the keys he typed on after the tick sent the command";
    comandi.hide();
}

// The operator turned to the acknowledgement once (a click on it), then went
// back to type in his window; the reception comes below his window. At the
// acknowledgement's tick that finds him stopped the keyboard goes to it: it
// came by that tick, so his Return acknowledges nothing until he turns to it
// again.
TEST_F(VenutaDaSeTest, LaRispostaCheRiceveITastiAlTickDiUnAltraAspettaIlClic)
{
    QTest::mouseClick(&venuta, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_TRUE(RivoltaDallOperatore(&venuta));
    ASSERT_TRUE(Attiva(&lavoro));
    nota->clear();
    nota->setFocus();
    Batti(QStringLiteral("abc"));
    QWidget ricezione;
    SegnaFinestraLibera(&ricezione);
    VieneSenzaPosto(ricezione);
    ASSERT_EQ(QApplication::activeWindow(), &lavoro);
    Tick();
    Batti(QStringLiteral("d"));
    Tick();
    Tick();
    if (QApplication::activeWindow() == &venuta) {
        EXPECT_FALSE(RivoltaDallOperatore(&venuta)) << "it took the keyboard at another window's tick, ready for his keys";
        bottone->setFocus();
    }
    premuto = 0;
    Batti(Qt::Key_Return);
    EXPECT_EQ(premuto, 0) << "his Return acknowledged the alarm";
}

// The operator types in another program (the console lost the keyboard to
// the desktop): a window that comes by itself does not take it at its ticks,
// and neither when another window of the console has just closed by itself
// (a message window answered from another console, the acknowledgement of an
// alarm acknowledged elsewhere): the desktop hands on no keyboard of the
// console's then, his keys stay in that program.
TEST_F(VenutaDaSeTest, UnaFinestraChiusaDaSeNonPortaViaLaTastieraAUnAltroProgramma)
{
    QWidget altra;
    altra.setWindowTitle(QStringLiteral("Messaggio"));
    altra.setGeometry(400, 300, 300, 100);
    SegnaFinestraDiRisposta(&altra, kLivelloRiconoscimento);
    ConCausa(CausaFinestra::Timer, [&] { altra.show(); });
    Assesta();
    // Another program takes the keyboard.
    QApplication::setActiveWindow(nullptr);
    QApplicationStateChangeEvent fuori(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &fuori);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, kAttesaAssestamento));
    Tick();
    Tick();
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "a tick took the keyboard from the other program";
    // The other window closes by itself; the acknowledgement's tick follows.
    altra.hide();
    Tick();
    EXPECT_EQ(QApplication::activeWindow(), nullptr)
        << "the tick after a window closed by itself took the keyboard from the other program";
    QApplicationStateChangeEvent dentro(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &dentro);
}

// An error box the console shows by itself (a link's, from code that knows
// no window) while the acknowledgement is in front: modal, it keeps the
// operator's clicks from the acknowledgement, so it lies in front of it, in
// the layer of the windows that stay on top.
TEST_F(VenutaDaSeTest, UnMessaggioModaleDellaConsoleNonRestaSottoLAllarme)
{
    const auto inCima = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle()
            && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    Assesta();
    ASSERT_TRUE(inCima(venuta));
    bool visto = false, sopra = false, inCimaAnchesso = false;
    QuandoSiApre(QStringLiteral("Messaggio"), [&](QWidget* box) {
        visto = true;
        PortaDavanti(&venuta, CausaFinestra::Timer);
        Assesta();
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        sopra = ordine.indexOf(box) > ordine.indexOf(&venuta);
        inCimaAnchesso = inCima(*box);
        static_cast<QDialog*>(box)->accept();
    });
    ConCausa(CausaFinestra::Timer, [] { MostraMessaggio(nullptr, QMessageBox::Critical, QStringLiteral("Porta non disponibile")); });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(sopra) << "the modal box lies below the acknowledgement it keeps from his clicks";
    EXPECT_TRUE(inCimaAnchesso) << "the modal box out of the layer the acknowledgement lies in";
}

// A box modal to the whole console (a link's error the console shows by
// itself, taller than his window) lies in front of every window: an answer
// window it blocks stays in sight beside it where the screen has room,
// whichever came first; so does the event's pop-up, come meanwhile or up
// already (centred, where the box opens too).
TEST_F(VenutaDaSeTest, LAllarmeRestaInVistaAccantoAlMessaggioModale)
{
    enum class Prima { Riconoscimento, Messaggio, Avviso };
    QWidget avviso;
    ConMessaggioModale(avviso);
    for (const Prima prima : {Prima::Riconoscimento, Prima::Messaggio, Prima::Avviso}) {
        SCOPED_TRACE(prima == Prima::Riconoscimento ? "the acknowledgement up, then the box"
                     : prima == Prima::Messaggio    ? "the box up, then the acknowledgement"
                                                    : "the pop-up up, then the box");
        Lavoro(true);
        avviso.hide();
        venuta.hide();
        if (prima == Prima::Riconoscimento)
            Viene();
        if (prima == Prima::Avviso)
            ConCausa(CausaFinestra::Evento, [&] { avviso.show(); });
        Assesta();
        bool visto = false;
        QRect box, ack, popup;
        QuandoSiApre(QStringLiteral("Messaggio"), [&](QWidget* b) {
            visto = true;
            if (prima != Prima::Avviso)
                ConCausa(CausaFinestra::Evento, [&] { avviso.show(); });
            if (prima != Prima::Riconoscimento)
                ConCausa(CausaFinestra::Timer, [&] { venuta.show(); });
            Assesta();
            // Its tick while he reads the box.
            Tick();
            box = b->frameGeometry();
            ack = venuta.frameGeometry();
            popup = avviso.frameGeometry();
            static_cast<QDialog*>(b)->accept();
        });
        ConCausa(CausaFinestra::Timer, [] {
            MostraMessaggio(nullptr, QMessageBox::Critical,
                            QStringLiteral("Porta non disponibile\n\nIl collegamento\nnon risponde\nda piu' di\nun minuto"));
        });
        ASSERT_TRUE(visto);
        EXPECT_FALSE(ack.intersects(box)) << "the acknowledgement under the modal box in front of it";
        EXPECT_FALSE(popup.intersects(box)) << "the pop-up under the modal box in front of it";
    }
}

// Two boxes modal to the whole console up at once (a second link's error
// shown over the first one's): both lie in front of every window, and the
// acknowledgement and the pop-up that come meanwhile stay in sight beside
// them, under neither box.
TEST_F(VenutaDaSeTest, LAllarmeRestaInVistaAccantoADueMessaggiModali)
{
    QWidget avviso;
    ConMessaggioModale(avviso);
    Lavoro(true);
    venuta.hide();
    Assesta();
    bool visto = false;
    QRect primo, secondo, ack, popup;
    QuandoSiApre(QStringLiteral("Messaggio"), [&](QWidget* a) {
        QuandoSiApre(QStringLiteral("Secondo"), [&](QWidget* b) {
            visto = true;
            ConCausa(CausaFinestra::Evento, [&] { avviso.show(); });
            ConCausa(CausaFinestra::Timer, [&] { venuta.show(); });
            Assesta();
            Tick();
            primo = a->frameGeometry();
            secondo = b->frameGeometry();
            ack = venuta.frameGeometry();
            popup = avviso.frameGeometry();
            static_cast<QDialog*>(b)->accept();
        });
        ConCausa(CausaFinestra::Timer, [] {
            QPointer<QMessageBox> b = NuovoMessaggio(nullptr, QMessageBox::Critical, QStringLiteral("Porta 2 non disponibile"));
            b->setObjectName(QStringLiteral("Secondo"));
            b->exec();
            delete b.data();
        });
        static_cast<QDialog*>(a)->accept();
    });
    ConCausa(CausaFinestra::Timer, [] {
        MostraMessaggio(nullptr, QMessageBox::Critical,
                        QStringLiteral("Porta 1 non disponibile, il collegamento non risponde da piu' di un minuto, "
                                       "controllare il cavo e l'alimentazione\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nFine"));
    });
    ASSERT_TRUE(visto);
    EXPECT_FALSE(ack.intersects(primo)) << "the acknowledgement under the first modal box";
    EXPECT_FALSE(ack.intersects(secondo)) << "the acknowledgement under the second modal box";
    EXPECT_FALSE(popup.intersects(primo)) << "the pop-up under the first modal box";
    EXPECT_FALSE(popup.intersects(secondo)) << "the pop-up under the second modal box";
}

} // namespace
} // namespace velkor::prova
