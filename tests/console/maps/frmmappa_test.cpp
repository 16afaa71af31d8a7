// The map windows offscreen: the bitmap window with its picture and icons, a
// map shown after another, the drawing window on one group of its SVG, and a
// picture name that is not a bare file name.
#include "tests/console/maps/prova_mappe.h"
#include "tests/support/attesa_finestre.h"

#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"

#include "console/events/windows/frmricezione.h"
#include "console/maps/windows/finestre_mappe.h"
#include "console/maps/windows/frmmappabmp.h"
#include "console/maps/windows/frmmappadwg.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <tuple>

namespace velkor::prova {
namespace {

class FrmMappaTest : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        InitGiroMappe();
        FinestreMappe() = PorteFinestreMappe();
        m_key = Unita(1);
        ASSERT_GT(m_key, 0);
        QDir(m_dir.path()).mkpath(QStringLiteral("map"));
    }

    void TearDown() override
    {
        ChiudiMappaAttiva();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MappeProva::TearDown();
    }

    void Picture(const QString& nome, QSize dimensione)
    {
        QImage img(dimensione, QImage::Format_RGB32);
        img.fill(QColor(230, 230, 210));
        ASSERT_TRUE(img.save(Percorso("map/" + nome)));
    }

    // Saves the window's picture when VELKOR_FOTO_FINESTRE names a folder.
    static void Foto(QWidget* w, const QString& nome)
    {
        const QString cartella = qEnvironmentVariable("VELKOR_FOTO_FINESTRE");
        if (!cartella.isEmpty())
            w->grab().save(cartella + "/" + nome + ".png");
    }

    static int Icone(QWidget* area)
    {
        int n = 0;
        for (QLabel* l : area->findChildren<QLabel*>()) {
            if (l->objectName().startsWith("ImgSensMappa(") && l->objectName() != "ImgSensMappa(0)")
                ++n;
        }
        return n;
    }

    // Two maps on the same picture, the unit on each.
    std::pair<qint16, qint16> DueMappe()
    {
        Picture("piano.png", {600, 400});
        const qint16 a = Mappa(1);
        const qint16 b = Mappa(1);
        for (qint16 m : {a, b}) {
            gMappe[m].NomeFile = "piano.png";
            Item(m, 10, m_key);
        }
        return {a, b};
    }

    qint16 m_key = -1;
};

TEST_F(FrmMappaTest, LaFinestraBitmapMostraImmagineIconeEStati)
{
    Picture("piano.png", {600, 400});
    const qint16 m = Mappa(2);
    gMappe[m].NomeFile = "piano.png";
    gMappe[m].Descrizione = "Piano terra";
    const QString zona = ChiaveZona(7);
    Item(m, 9, m_key, zona, 1500, 1200);
    Item(m, 10, m_key, kChiaveNessunaZona, 4500, 3000);
    Item(m, 10, -1, kChiaveNessunaZona, 300, 300); // not linked: hidden
    gCodiciEvento[11].IconaEvento = 0;
    gCodiciEvento[11].IconaRicezione = 0;
    Evento(m_key, 11, zona);
    gDimIcone = 2;
    LoadIcone();
    VisualizzaMappa(m);

    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Piano terra");
    EXPECT_EQ(f->Immagine()->pixmap().size(), QSize(600, 400));
    ASSERT_EQ(f->ImgSensMappa.size(), 4u);
    EXPECT_EQ(f->ImgSensMappa[1]->geometry(), QRect(100, 80, 21, 21)); // 320 twips square
    EXPECT_TRUE(f->ImgSensMappa[1]->isVisibleTo(f));
    EXPECT_FALSE(f->ImgSensMappa[3]->isVisibleTo(f));
    EXPECT_EQ(f->ListaEventi->count(), 1);
    EXPECT_TRUE(f->Img[0]->isVisibleTo(f));
    EXPECT_FALSE(f->Img[1]->isVisibleTo(f));
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraMappaBmp);
    TickLampeggio();
    EXPECT_EQ(f->ImgSensMappa[1]->pixmap().toImage(), IconaGenerale(0).toImage());
    Foto(f, "frmMappaBmp");

    // Another map: no icon of the first one stays.
    const qint16 altra = Mappa(1);
    Item(altra, 10, m_key, kChiaveNessunaZona, 200, 200);
    VisualizzaMappa(altra);
    EXPECT_EQ(frmMappaBmp::Aperta(), f);
    EXPECT_EQ(Icone(f->PictMappa), 1);
    EXPECT_EQ(f->ImgSensMappa.size(), 2u);

    // Closed by the operator: the logic forgets the window, the map stays the one shown.
    f->mnuChiudi->trigger();
    EXPECT_FALSE(MappaFinestraAperta());
    EXPECT_EQ(frmMappaBmp::Aperta(), nullptr);
    EXPECT_EQ(gMappaVisualizzata, altra);
}

// The tour shows the next map in the map window by its timer: the set-up
// window that holds the main window stays in front of the map with the focus.
TEST_F(FrmMappaTest, IlGiroMostraLaMappaSeguenteSenzaTogliereIlFuocoAllaFinestraDiImpostazione)
{
    CustodisciFinestre();
    const auto [a, b] = DueMappe();
    gMappe[b].Descrizione = "Caveau";
    VisualizzaMappa(a);
    frmMappaBmp* mappa = frmMappaBmp::Aperta();
    ASSERT_NE(mappa, nullptr);
    AccodaMappa(a);
    AccodaMappa(b);
    AvviaGiroMappe();
    QWidget principale;
    DichiaraPrincipale(&principale);
    principale.show();
    QWidget impostazione;
    TieniFinoAllaChiusura(&impostazione, &principale);
    impostazione.show();
    impostazione.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&impostazione, prova::kAttesaAssestamento));

    TickGiroMappe();
    EXPECT_EQ(mappa->windowTitle(), "Caveau");
    EXPECT_EQ(FinestraColFuoco(), &impostazione);
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_GT(ordine.indexOf(&impostazione), ordine.indexOf(mappa));
    InterrompiGiroMappe();
}

// The operator turned to the map an alarm showed (a click in it); the next
// alarm, or the tour's timer, shows another map in the same window: that one
// he has not looked at yet, so his Escape closes nothing until he turns to
// it again.
TEST_F(FrmMappaTest, LaMappaCheUnEventoMetteAlPostoDiQuellaVistaAspettaIlClic)
{
    ApplicaTastoEsc();
    CustodisciFinestre();
    // Named, not bound: the lambdas below capture them.
    qint16 a = 0;
    qint16 b = 0;
    std::tie(a, b) = DueMappe();
    for (const CausaFinestra causa : {CausaFinestra::Evento, CausaFinestra::Timer}) {
        SCOPED_TRACE(causa == CausaFinestra::Evento ? "an event's map" : "the tour's map");
        ConCausa(CausaFinestra::Evento, [&] { VisualizzaMappa(a); });
        frmMappaBmp* mappa = frmMappaBmp::Aperta();
        ASSERT_NE(mappa, nullptr);
        EXPECT_FALSE(RivoltaDallOperatore(mappa));
        mappa->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mappa, prova::kAttesaAssestamento));
        QTest::mouseClick(mappa, Qt::LeftButton, Qt::NoModifier, QPoint(5, mappa->height() - 5));
        ASSERT_TRUE(RivoltaDallOperatore(mappa));
        ConCausa(causa, [&] { VisualizzaMappa(b); });
        ASSERT_EQ(frmMappaBmp::Aperta(), mappa);
        EXPECT_FALSE(RivoltaDallOperatore(mappa)) << "the new map inherited the operator's turn to the old one";
        QTest::keyClick(mappa, Qt::Key_Escape);
        ASSERT_EQ(frmMappaBmp::Aperta(), mappa) << "an Escape closed a map the operator had not turned to";
        mappa->mnuChiudi->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The map an alarm showed has the keyboard, the operator not turned to it:
// Alt alone puts its menu bar under the keys, and the Return or space he
// types on silences nothing until he turns to the map (a click, or the
// entry's own chord).
TEST_F(FrmMappaTest, AltDaSoloEInvioNonPremonoLeVociDellaMappaVenutaDaSe)
{
    CustodisciFinestre();
    const qint16 a = DueMappe().first;
    ConCausa(CausaFinestra::Evento, [&] { VisualizzaMappa(a); });
    frmMappaBmp* mappa = frmMappaBmp::Aperta();
    ASSERT_NE(mappa, nullptr);
    ASSERT_FALSE(RivoltaDallOperatore(mappa));
    mappa->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mappa, prova::kAttesaAssestamento));
    int spento = 0;
    QObject::connect(mappa->SpegniMnu, &QAction::triggered, [&] { ++spento; });
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(mappa->Menu)) << "Alt alone did not reach the menu bar";
        QTest::keyClick(QApplication::focusWidget(), tasto);
        EXPECT_EQ(spento, 0) << "Alt alone then a key pressed a menu entry of a map the operator had not turned to";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    ASSERT_EQ(frmMappaBmp::Aperta(), mappa);
}

TEST_F(FrmMappaTest, UnNomeDiImmagineConUnPercorsoERifiutato)
{
    const qint16 m = Mappa(1);
    gMappe[m].NomeFile = "../x.bmp";
    Item(m, 10, m_key, kChiaveNessunaZona, 200, 200);
    VisualizzaMappa(m);
    EXPECT_TRUE(gVistaMappa.PercorsoImmagine.isEmpty());
    EXPECT_TRUE(LogContiene({"../x.bmp"}));
    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Immagine()->pixmap().isNull());
    EXPECT_TRUE(f->ImgSensMappa[1]->isVisibleTo(f));
}

TEST_F(FrmMappaTest, LaMappaDisegnoSiApreSulGruppoDelLayout)
{
    ScriviFile("map/pianta.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='600' viewBox='0 0 800 600'>"
               "<g id='piano1'><rect x='100' y='50' width='200' height='100' fill='#cde'/></g>"
               "<g id='piano2'><rect x='400' y='300' width='300' height='250' fill='#edc'/></g></svg>");
    const qint16 bmp = Mappa(1);
    Item(bmp, 10, m_key);
    VisualizzaMappa(bmp);
    ASSERT_NE(frmMappaBmp::Aperta(), nullptr);

    const qint16 m = Mappa(1, true, false, false);
    gMappe[m].NomeFile = "pianta.svg";
    gMappe[m].Layout = "piano1";
    Item(m, 10, m_key, kChiaveNessunaZona, 300, 150);
    VisualizzaMappa(m);
    EXPECT_EQ(frmMappaBmp::Aperta(), nullptr);
    EXPECT_FALSE(gFrmMappaBmpAperta);
    frmMappaDwg* f = frmMappaDwg::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(gFrmMappaDwgAperta);
    EXPECT_EQ(f->GruppoMostrato(), "piano1");
    EXPECT_EQ(f->LimitiMostrati(), QRectF(100, 50, 200, 100));
    EXPECT_EQ(f->PictMappa->size(), QSize(200, 100));
    ASSERT_EQ(f->ImgSensMappa.size(), 2u);
    EXPECT_EQ(f->ImgSensMappa[1]->pos(), QPoint(20, 10));
    EXPECT_TRUE(f->ImgSensMappa[1]->isVisibleTo(f));
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraMappaDwg);
    Foto(f, "frmMappaDwg");

    // Live states reach the drawing window too.
    gCodiciEvento[14].IconaEvento = 1;
    gCodiciEvento[14].EventodiZona = 0;
    gKeys[m_key].StatoEventi[14] = -1;
    MappaAggiorna(m_key);
    EXPECT_EQ(gMappe[m].Item[1].Stato[1], -1);

    // A layout the drawing does not have: the whole drawing, and a log line.
    gMappe[m].Layout = "piano9";
    VisualizzaMappa(m);
    EXPECT_TRUE(f->GruppoMostrato().isEmpty());
    EXPECT_EQ(f->PictMappa->size(), QSize(800, 600));
    EXPECT_TRUE(LogContiene({"piano9"}));
}

TEST_F(FrmMappaTest, LaFinestraDiRicezioneMostraLeIconeDelloStoreELElencoDelleMappe)
{
    LoadIcone();
    Mappa(1);
    Mappa(2, false);
    gMappe[1].Descrizione = "Piano terra";
    FrmRicezione* r = FrmRicezione::Istanza();
    for (int i : {0, 4, 11}) {
        ASSERT_NE(r->Img[static_cast<size_t>(i)], nullptr);
        EXPECT_EQ(r->Img[static_cast<size_t>(i)]->pixmap().toImage(), IconaGenerale(static_cast<qint16>(i)).toImage()) << i;
    }
    ASSERT_EQ(r->ListaMappe->count(), 1);
    EXPECT_EQ(r->ListaMappe->itemText(0), "Piano terra");
    EXPECT_EQ(r->ListaMappe->itemData(0).toInt(), 1);
    FrmRicezione::Distruggi();
}

} // namespace
} // namespace velkor::prova
