#include "common/windows/custode_finestre.h"
#include "console/events/windows/frmmsg.h"

#include "console/events/chiamate_dispatcher.h"
#include "console/events/messaggio_evento.h"
#include "tests/console/events/prova_eventi.h"
#include "tests/support/attesa_finestre.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace velkor {
namespace {

class FinestraMessaggio : public prova::ProvaEventi {
protected:
    void TearDown() override
    {
        if (frmMsg::Aperto())
            delete frmMsg::Istanza();
        ProvaEventi::TearDown();
    }

    // The desktop's time, played by the test; as before once it ends.
    struct OraDelDesktop {
        OraDelDesktop() { LeggiOraDa([this] { return ora; }); }
        ~OraDelDesktop() { LeggiOraDa(prova::UnSecondoAOgniLettura); }
        qint64 ora = 0;
    };

    // The first alarm's pop-up, then the acknowledgement of that alarm,
    // `altezza` high, opened over it by itself; his pointer away in a corner.
    static frmMsg* AvvisoSottoIlRiconoscimento(QWidget& riconoscimento, int altezza)
    {
        QCursor::setPos(QPoint(0, 0));
        MostraMessaggioEvento("Banca", "12:00:00 Allarme", 5);
        EXPECT_TRUE(prova::Assesta());
        riconoscimento.setWindowTitle(QStringLiteral("Allarme"));
        riconoscimento.setFixedSize(420, altezza);
        SegnaFinestraDiRisposta(&riconoscimento, kLivelloRiconoscimento);
        ConCausa(CausaFinestra::Timer, [&] { riconoscimento.show(); });
        EXPECT_TRUE(prova::Assesta());
        return frmMsg::Istanza();
    }

    // The same, the acknowledgement 141 high, its Riconosci (its presses
    // counted in `riconosciuti`) under the middle of the pop-up.
    static QPushButton& RiconosciSottoLAvviso(QWidget& riconoscimento, int& riconosciuti)
    {
        auto* riconosci = new QPushButton(QStringLiteral("Riconosci"), &riconoscimento);
        QObject::connect(riconosci, &QPushButton::clicked, [&riconosciuti] { ++riconosciuti; });
        const QPoint centro = AvvisoSottoIlRiconoscimento(riconoscimento, 141)->frameGeometry().center();
        EXPECT_TRUE(riconoscimento.geometry().contains(centro));
        riconosci->setGeometry(QRect(riconoscimento.mapFromGlobal(centro) - QPoint(40, 12), QSize(80, 24)));
        return *riconosci;
    }
};

TEST_F(FinestraMessaggio, ChiusaDopoDueScatti)
{
    ChiamateDispatcher().MostraMessaggio("Banca", "12:00:00 Allarme", 5);
    frmMsg* finestra = frmMsg::Istanza();
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->Label1->text(), "Banca");
    EXPECT_EQ(finestra->Label2->text(), "12:00:00 Allarme");
    EXPECT_EQ(finestra->Timer1.Interval(), 1500);
    // Without a close box it goes only by its countdown.
    EXPECT_FALSE(finestra->close());
    finestra->Timer1.Tick();
    EXPECT_TRUE(frmMsg::Aperto());
    finestra->Timer1.Tick();
    EXPECT_FALSE(frmMsg::Aperto());
}

TEST_F(FinestraMessaggio, StessoSitoNonRiavviaIlConteggio)
{
    MostraMessaggioEvento("Banca", "primo", 5);
    frmMsg* finestra = frmMsg::Istanza();
    finestra->Timer1.Tick();
    MostraMessaggioEvento("Banca", "secondo", 6);
    EXPECT_EQ(finestra->Label2->text(), "secondo");
    finestra->Timer1.Tick();
    EXPECT_FALSE(frmMsg::Aperto());
}

TEST_F(FinestraMessaggio, AltroSitoTieneAperto)
{
    MostraMessaggioEvento("Banca", "primo", 5);
    frmMsg* finestra = frmMsg::Istanza();
    finestra->Timer1.Tick();
    MostraMessaggio("Posta");
    finestra->Timer1.Tick();
    EXPECT_TRUE(frmMsg::Aperto());
    EXPECT_EQ(finestra->Label1->text(), "Posta");
    finestra->Timer1.Tick();
    EXPECT_FALSE(frmMsg::Aperto());
}

TEST_F(FinestraMessaggio, IconaDelCodiceODelGruppo)
{
    Codici(10);
    gCodiciEvento[1].IconaEvento = 4;
    gCodiciEvento[2].IconaEvento = -1;
    gCodiciEvento[2].EventodiGruppo = 1;
    gCodiciEvento[3].IconaEvento = -1;
    gCodiciEvento[3].EventodiGruppo = 30; // outside the table
    gCodiciEvento[4].IconaEvento = -1;
    gCodiciEvento[4].EventodiGruppo = 3; // a group without an icon
    const struct {
        qint16 codice;
        qint16 icona;
    } casi[] = {{1, 4}, {2, 4}, {3, -1}, {4, -1}, {0, -1}, {11, -1}};
    for (const auto& c : casi)
        EXPECT_EQ(IconaMessaggio(c.codice), c.icona) << c.codice;
}

// The event's icon is shown whole: the picture fits the place it has, and
// that place lies inside the window.
TEST_F(FinestraMessaggio, LIconaSiVedeIntera)
{
    Codici(10);
    gCodiciEvento[1].IconaEvento = 4;
    MostraMessaggioEvento("Banca", "12:00:00 Allarme", 1);
    frmMsg* finestra = frmMsg::Istanza();
    const QLabel* icona = finestra->Image1;
    ASSERT_FALSE(icona->pixmap().isNull());
    const QSize figura = icona->pixmap().deviceIndependentSize().toSize();
    EXPECT_LE(figura.width(), icona->contentsRect().width());
    EXPECT_LE(figura.height(), icona->contentsRect().height());
    EXPECT_TRUE(finestra->rect().contains(icona->geometry()));
}

// The pop-up comes while the operator types in a window in the middle of the
// screen, his pointer resting where the pop-up would be centred: it opens
// beside his window, leaving it and his pointer clear; with his window
// filling the screen (the reception), at least away from his pointer.
TEST_F(FinestraMessaggio, NonSiApreSullaFinestraDiLavoroNeSottoIlPuntatore)
{
    // The window keeper places the windows that come by themselves, as in the console.
    CustodisciFinestre();
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool grande : {false, true}) {
        SCOPED_TRACE(grande ? "his window fills the screen" : "his window in the middle");
        QWidget lavoro;
        lavoro.setWindowTitle(QStringLiteral("Periferica"));
        QRect dove(0, 0, grande ? schermo.width() - 20 : 300, grande ? schermo.height() - 60 : 200);
        dove.moveCenter(schermo.center());
        lavoro.setGeometry(dove);
        lavoro.show();
        lavoro.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lavoro, prova::kAttesaAssestamento));
        QCursor::setPos(schermo.center());
        MostraMessaggioEvento("Banca", "12:00:00 Allarme", 5);
        frmMsg* finestra = frmMsg::Istanza();
        ASSERT_TRUE(finestra->isVisible());
        const QRect cornice = finestra->frameGeometry();
        EXPECT_FALSE(cornice.contains(QCursor::pos())) << "under his resting pointer";
        if (!grande)
            EXPECT_FALSE(cornice.intersects(lavoro.frameGeometry())) << "over the window he types in";
        EXPECT_TRUE(schermo.contains(cornice)) << "off the screen";
        delete finestra;
    }
}

// An acknowledgement waits, centred, where the pop-up lies (the pop-up of the
// alarm it asks about, come first; or no room beside it on the screen), and
// another site's event comes: the pop-up telling it is in sight, not hidden
// under the acknowledgement for its few seconds. The same site's next event
// leaves the acknowledgement of its alarm in front.
TEST_F(FinestraMessaggio, UnAltroEventoSiVedeSopraIlRiconoscimentoCheAttende)
{
    CustodisciFinestre();
    QCursor::setPos(QPoint(0, 0));
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* caso;
        bool avvisoPrima; // the first alarm's pop-up up when the acknowledgement opens
        int altezza;      // of the acknowledgement
        const char* sito; // of the next event
    } casi[] = {
        {"the first alarm's pop-up under its acknowledgement", true, 141, "Posta"},
        {"no room beside the acknowledgement", false, schermo.height() - 40, "Posta"},
        {"the same site's next event", true, 141, "Banca"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.avvisoPrima) {
            MostraMessaggioEvento("Banca", "12:00:00 Allarme", 5);
            ASSERT_TRUE(prova::Assesta());
        }
        QWidget riconoscimento;
        riconoscimento.setWindowTitle(QStringLiteral("Allarme"));
        riconoscimento.setFixedSize(420, c.altezza);
        SegnaFinestraDiRisposta(&riconoscimento, kLivelloRiconoscimento);
        ConCausa(CausaFinestra::Timer, [&] { riconoscimento.show(); });
        ASSERT_TRUE(prova::Assesta());
        MostraMessaggioEvento(c.sito, "12:00:01 Manomissione", 6);
        ASSERT_TRUE(prova::Assesta());
        frmMsg* finestra = frmMsg::Istanza();
        ASSERT_TRUE(finestra->isVisible());
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        const bool sopra = ordine.indexOf(finestra) > ordine.indexOf(&riconoscimento);
        if (QLatin1String(c.sito) == QLatin1String("Banca"))
            EXPECT_FALSE(sopra) << "the pop-up came over the acknowledgement of its site's alarm";
        else
            EXPECT_TRUE(!finestra->frameGeometry().intersects(riconoscimento.frameGeometry()) || sopra)
                << "the pop-up lies under the acknowledgement, at " << finestra->frameGeometry().y() << " and "
                << riconoscimento.frameGeometry().y();
        delete finestra;
    }
}

// The pop-up of the first alarm lies under the window the operator works in
// and has turned to: the acknowledgement of that alarm, where he clicked in
// its report box and types; or the window he asked for over it. His pointer
// rests in his window, on the spot where the pop-up lies beneath. Another
// site's event raises the pop-up: it comes in front of his window, an alarm
// always in sight, and his window keeps his keyboard.
TEST_F(FinestraMessaggio, RialzatoPerUnAltroSitoVieneDavantiELasciaLaTastieraDoveLavora)
{
    CustodisciFinestre();
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool chiesta : {false, true}) {
        SCOPED_TRACE(chiesta ? "the window he asked for over the acknowledgement"
                             : "the acknowledgement he types its report in");
        QWidget riconoscimento;
        frmMsg* finestra = AvvisoSottoIlRiconoscimento(riconoscimento, 400);
        ASSERT_FALSE(HasFailure());
        QWidget scrittura;
        scrittura.setWindowTitle(QStringLiteral("Scrivi"));
        QWidget* suo = &riconoscimento;
        if (chiesta) {
            QRect dove(0, 0, 500, 300);
            dove.moveCenter(schermo.center());
            scrittura.setGeometry(dove);
            scrittura.show();
            ASSERT_TRUE(prova::Assesta());
            suo = &scrittura;
        }
        auto* verbale = new QLineEdit(suo);
        verbale->setGeometry(QRect(QPoint(), suo->size()).adjusted(10, 10, -10, -10));
        verbale->show();
        const QPoint fermo = finestra->frameGeometry().center();
        ASSERT_TRUE(suo->frameGeometry().contains(fermo));
        QCursor::setPos(fermo);
        QTest::mouseClick(verbale, Qt::LeftButton, Qt::NoModifier, verbale->mapFromGlobal(fermo));
        suo->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([suo] { return QApplication::activeWindow() == suo; }, prova::kAttesaAssestamento));
        ASSERT_TRUE(prova::Assesta());
        ASSERT_TRUE(RivoltaDallOperatore(suo));
        ASSERT_LT(OrdineDelleFinestre().indexOf(finestra), OrdineDelleFinestre().indexOf(suo));
        MostraMessaggioEvento("Posta", "12:00:01 Manomissione", 6);
        ASSERT_TRUE(prova::Assesta());
        ASSERT_TRUE(finestra->isVisible());
        EXPECT_GT(OrdineDelleFinestre().indexOf(finestra), OrdineDelleFinestre().indexOf(suo))
            << "the pop-up stayed below the window he works in";
        EXPECT_EQ(QApplication::activeWindow(), suo);
        delete finestra;
    }
}

// The pop-up raised for another site's event lies over the acknowledgement
// that waits, over its button, and its countdown ends as the operator's hand
// goes for the pop-up or rests on it. What it uncovers came in sight only
// then: a press there at once or half a second after, or where his pointer
// rested on the pop-up, acknowledges nothing; a second after, his pointer
// brought onto the button, it does.
TEST_F(FinestraMessaggio, CioCheLAvvisoScopreAndandoNonPrendeLaPressioneDiUnAttimoDopo)
{
    CustodisciFinestre();
    OraDelDesktop desktop;
    qint64& ora = desktop.ora;
    const struct {
        const char* caso;
        bool fermo; // his pointer rests on the pop-up, over the button, as it goes
        qint64 dopoMs;
        bool conta;
    } casi[] = {
        {"pressed at once", false, 0, false},
        {"pressed 500 ms after", false, 500, false},
        {"his pointer resting there, pressed 1.2 s after", true, 1200, false},
        {"pressed 1.2 s after", false, 1200, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ora += 60000;
        QWidget riconoscimento;
        int riconosciuti = 0;
        QPushButton& riconosci = RiconosciSottoLAvviso(riconoscimento, riconosciuti);
        ASSERT_FALSE(HasFailure());
        frmMsg* finestra = frmMsg::Istanza();
        ora += 5000;
        MostraMessaggioEvento("Posta", "12:00:01 Manomissione", 6);
        ASSERT_TRUE(prova::Assesta());
        ASSERT_GT(OrdineDelleFinestre().indexOf(finestra), OrdineDelleFinestre().indexOf(&riconoscimento));
        const QRect bottone(riconosci.mapToGlobal(QPoint()), riconosci.size());
        ASSERT_TRUE(finestra->frameGeometry().contains(bottone));
        if (c.fermo)
            QCursor::setPos(bottone.center());
        ora += 5000;
        while (frmMsg::Aperto())
            finestra->Timer1.Tick();
        ASSERT_TRUE(prova::Assesta());
        ora += c.dopoMs;
        QCursor::setPos(bottone.center());
        QTest::mouseClick(&riconosci, Qt::LeftButton);
        ASSERT_TRUE(prova::Assesta());
        EXPECT_EQ(riconosciuti, c.conta ? 1 : 0);
    }
}

// The pop-up lies over the acknowledgement that waits, in front of the window
// the operator opened himself over the acknowledgement and works in, his
// pointer resting there. The pop-up goes: nothing of the acknowledgement came
// in sight, his window still covers that part. He closes his window from the
// keyboard and, a second and more later, presses where his pointer rests,
// on Riconosci, which he sees there: it acknowledges.
TEST_F(FinestraMessaggio, CioCheLAvvisoLasciaSottoUnaFinestraSuaNonRestaCopertoDalSuoPuntatore)
{
    CustodisciFinestre();
    OraDelDesktop desktop;
    qint64& ora = desktop.ora;
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget riconoscimento;
    int riconosciuti = 0;
    QPushButton& riconosci = RiconosciSottoLAvviso(riconoscimento, riconosciuti);
    ASSERT_FALSE(HasFailure());
    frmMsg* finestra = frmMsg::Istanza();
    const QPoint centro = finestra->frameGeometry().center();
    // His window over the middle of the screen, where he types, his pointer
    // resting on the spot where the acknowledgement lies beneath (so it
    // stays there, not moved beside his window).
    QCursor::setPos(centro);
    QWidget suo;
    suo.setWindowTitle(QStringLiteral("Scrivi"));
    QRect dove(0, 0, 600, 400);
    dove.moveCenter(schermo.center());
    suo.setGeometry(dove);
    auto* testo = new QLineEdit(&suo);
    testo->setGeometry(QRect(QPoint(), suo.size()).adjusted(10, 10, -10, -10));
    suo.show();
    ASSERT_TRUE(prova::Assesta());
    ASSERT_TRUE(suo.frameGeometry().contains(finestra->frameGeometry()));
    QTest::mouseClick(testo, Qt::LeftButton, Qt::NoModifier, testo->mapFromGlobal(centro));
    suo.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&suo] { return QApplication::activeWindow() == &suo; }, prova::kAttesaAssestamento));
    ASSERT_TRUE(prova::Assesta());
    ora += 5000;
    // Another site's event raises the pop-up: over the acknowledgement and
    // his window.
    MostraMessaggioEvento("Posta", "12:00:01 Manomissione", 6);
    ASSERT_TRUE(prova::Assesta());
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    ASSERT_GT(ordine.indexOf(finestra), ordine.indexOf(&riconoscimento));
    ASSERT_GT(ordine.indexOf(finestra), ordine.indexOf(&suo));
    ASSERT_LT(ordine.indexOf(&riconoscimento), ordine.indexOf(&suo));
    ASSERT_TRUE(QRect(riconosci.mapToGlobal(QPoint()), riconosci.size()).contains(centro));
    ora += 5000;
    while (frmMsg::Aperto())
        finestra->Timer1.Tick();
    ASSERT_TRUE(prova::Assesta());
    ora += 1000;
    suo.close();
    ASSERT_TRUE(prova::Assesta());
    ora += 1200;
    ASSERT_EQ(QCursor::pos(), centro);
    QTest::mouseClick(&riconosci, Qt::LeftButton);
    ASSERT_TRUE(prova::Assesta());
    EXPECT_EQ(riconosciuti, 1) << "a press on the part his window covered as the pop-up went was refused";
}

// The operator clicks the event's pop-up (a second after it came: the click
// counts there) while a site card he turned to has his keyboard; then the
// next event closes that card. The keyboard goes back to the window he
// typed in before, never to the pop-up, which takes none.
TEST_F(FinestraMessaggio, IlMessaggioCliccatoNonPrendeMaiLaTastiera)
{
    CustodisciFinestre();
    OraDelDesktop desktop;
    qint64& ora = desktop.ora;
    QCursor::setPos(QPoint(0, 0));
    QWidget suo;
    suo.setWindowTitle(QStringLiteral("Periferica"));
    auto* nota = new QLineEdit(&suo);
    suo.setGeometry(40, 40, 300, 200);
    suo.show();
    suo.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&suo] { return QApplication::activeWindow() == &suo; }, prova::kAttesaAssestamento));
    QTest::mouseClick(nota, Qt::LeftButton);
    QTest::keyClicks(nota, "chiave");
    ASSERT_TRUE(prova::Assesta());
    QWidget scheda;
    scheda.setWindowTitle(QStringLiteral("Scheda"));
    scheda.setGeometry(400, 300, 300, 200);
    SegnaFinestraLibera(&scheda);
    MostraPerEvento([&scheda] { scheda.show(); });
    MostraMessaggioEvento("Banca", "12:00:00 Allarme", 5);
    ASSERT_TRUE(prova::Assesta());
    frmMsg* finestra = frmMsg::Istanza();
    ASSERT_TRUE(finestra->isVisible());
    ora += 2000;
    // He turns to the card, then clicks the pop-up.
    QTest::mouseClick(&scheda, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    scheda.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &scheda; }, prova::kAttesaAssestamento));
    ASSERT_TRUE(RivoltaDallOperatore(&scheda));
    QTest::mouseClick(finestra->Label2, Qt::LeftButton);
    ASSERT_TRUE(prova::Assesta());
    EXPECT_NE(QApplication::activeWindow(), finestra) << "the click gave the pop-up the keyboard";
    ConCausa(CausaFinestra::Evento, [&scheda] { scheda.close(); });
    ASSERT_TRUE(prova::Assesta());
    ASSERT_TRUE(finestra->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &suo)
        << "the keyboard went to " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
}

} // namespace
} // namespace velkor
