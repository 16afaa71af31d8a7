/*
 * Checks the overview map of a server's peripherals, first through the MappaPeriferiche model
 * alone and then through its window. The model loads one icon for each active sector, spreads
 * icons that would coincide, and keeps moves in memory until RegistraPosizioni writes them or
 * Annulla drops them. A save is followed through the installation database, the peripheral's
 * stamp, the on-line list and the lines collected in m_righe. The window tests open the map from
 * the main window's menu, drag icons with simulated mouse events and check the global flags that
 * are set while it is open. Places are in twips, 15 to a pixel, and icons are numbered from 1.
 */
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/stack_finestre.h"
#include "console/installation/modifica_periferica.h"
#include "console/maps/icone.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/windows/mappaperifericheedit.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/installation/prova_registrazione.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace velkor::prova {
namespace {

// A fixed old value in the normal stamp format: a stamp still equal to it shows that the
// peripheral was not written.
constexpr auto kStampVecchio = "00:00:0001012000";

// Server 1 with peripheral 1 of type 1 on slot 1 of the receiver link, its
// sectors 1 and 2 active at the default place (100, 100), saved in the
// server's installation database with an old stamp; the overview picture
// map/Main01.bmp is 600 x 480 pixels (9000 x 7200 twips).
class MappaPerifericheTest : public ProvaRegistrazione {
protected:
    // The peripheral goes through the normal registration, so that its keys and database rows
    // exist as they would in use. Only then can the stamp be replaced and the keys be read.
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        ResetMappaPeriferiche();
        ResetStackFinestre();
        ResetIcone();
        LoadControlliIcone();
        NuovaPerifericaEdit(1);
        gPerifericaEdit.Descrizione = QStringLiteral("Banca");
        gPerifericaEdit.Tipo = 1;
        gPerifericaEdit.Settori[0].Attivo = 0;
        gPerifericaEdit.Settori[1].Attivo = -1;
        gPerifericaEdit.Settori[2].Attivo = -1;
        ASSERT_TRUE(RegistraPerifericaEdit());
        // The old stamp is put both in the database and in the on-line list, so the two copies
        // agree before a test starts.
        Apri(kFileModifica).Execute(QStringLiteral("UPDATE Periferiche SET UltimaModifica = ?"), {kStampVecchio});
        for (TPeriferica& p : gListaPerOnLine)
            p.UltimaModifica = QString::fromLatin1(kStampVecchio);
        // The tests find the icons by these keys. A value of 0 or less would mean that the sector
        // got no key, and nothing after that would make sense.
        m_key1 = gCollegamenti[m_lir].Schedini[1].KeySettore[1];
        m_key2 = gCollegamenti[m_lir].Schedini[1].KeySettore[2];
        ASSERT_GT(m_key1, 0);
        ASSERT_GT(m_key2, 0);
        // Registering the peripheral may already have added lines; they are dropped so that a test
        // sees only those its own actions cause.
        m_righe.clear();
        QDir(m_dir.path()).mkpath(QStringLiteral("map"));
        QImage figura(600, 480, QImage::Format_RGB32);
        figura.fill(Qt::white);
        ASSERT_TRUE(figura.save(Percorso(QStringLiteral("map/Main01.bmp")), "BMP"));
    }
    void TearDown() override
    {
        if (MappaPerifericheEdit* f = MappaPerifericheEdit::Aperta())
            f->close();
        // The closed window is destroyed by a deferred delete, which needs its event delivered. No
        // event loop runs here, so it is sent by hand, before the state behind the window is
        // reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetMappaPeriferiche();
        ResetIcone();
        ResetStackFinestre();
        ProvaRegistrazione::TearDown();
    }

    // The stored place of a sector and the peripheral's stamp.
    QPointF Settore(int n) const
    {
        // Reads the installation database on each call, so it shows what was really saved and not
        // what the model holds. A missing row gives (-1, -1), which cannot be mistaken for the
        // default place (100, 100).
        Recordset rs = Apri(QStringLiteral("DBKord01.mdb"))
                           .Snapshot(QStringLiteral("SELECT MappaLeft, MappaTop FROM Settori WHERE CodPeriferica = 1 "
                                                    "AND NumSettore = ?"),
                                     {n});
        return rs.Eof() ? QPointF(-1, -1) : QPointF(rs.Reale(QStringLiteral("MappaLeft")), rs.Reale(QStringLiteral("MappaTop")));
    }
    QString Stamp() const
    {
        return Apri(kFileModifica).Snapshot(QStringLiteral("SELECT UltimaModifica FROM Periferiche")).Testo(QStringLiteral("UltimaModifica"));
    }

    // Loads server 1 with icons of side 480 on a picture of 9000 x 7200, the size of the bitmap
    // made in SetUp.
    static MappaPeriferiche Caricata()
    {
        MappaPeriferiche m;
        m.LoadPerifericheOnMappa(1, 480, QSizeF(9000, 7200));
        return m;
    }

    qint16 m_key1 = 0;
    qint16 m_key2 = 0;
};

TEST_F(MappaPerifericheTest, DueSettoriAlPostoPredefinitoStannoUnoAccantoAllAltro)
{
    const MappaPeriferiche m = Caricata();
    ASSERT_EQ(m.N(), 2);
    EXPECT_EQ(m.Icona(1).Key, m_key1);
    EXPECT_EQ(m.Icona(2).Key, m_key2);
    EXPECT_EQ(m.Icona(1).Left, 100);
    // Both sectors are stored at (100, 100). The second icon would cover the first, so it is shown
    // two sides further right: 100 + 2 * 480 = 1060.
    EXPECT_EQ(m.Icona(2).Left, 1060);
    EXPECT_EQ(m.Icona(2).Top, 100);
    // Another server's overview has none of them.
    MappaPeriferiche altro;
    altro.LoadPerifericheOnMappa(2, 480, QSizeF(9000, 7200));
    EXPECT_EQ(altro.N(), 0);
}

TEST_F(MappaPerifericheTest, LaSecondaIconaVaAccantoSottoOResta)
{
    // Two sides apart to the right while Left < width - 3 sides; else two
    // sides lower while Top < height - 3 sides; else on top of the first.
    struct Caso {
        QSizeF figura;
        QPointF seconda;
    };
    // Three sides are 1440. On the 1500 x 2500 picture the limit to the right is 60, so 100 does
    // not fit, but the limit downwards is 1060, so the icon goes to top 100 + 960 = 1060. On 1500
    // x 1500 both limits are 60 and the icon stays where it is.
    for (const Caso& c : {Caso{{9000, 7200}, {1060, 100}}, Caso{{1500, 2500}, {100, 1060}}, Caso{{1500, 1500}, {100, 100}}}) {
        MappaPeriferiche m;
        m.LoadPerifericheOnMappa(1, 480, c.figura);
        ASSERT_EQ(m.N(), 2);
        EXPECT_EQ(QPointF(m.Icona(2).Left, m.Icona(2).Top), c.seconda) << c.figura.width() << "x" << c.figura.height();
    }
}

TEST_F(MappaPerifericheTest, SenzaSpostamentiNonSiScriveNulla)
{
    MappaPeriferiche m = Caricata();
    EXPECT_EQ(m.RegistraPosizioni(), 0);
    EXPECT_EQ(Stamp(), kStampVecchio);
    EXPECT_EQ(Settore(1), QPointF(100, 100));
    // The second icon is shown at left 1060 but stored at 100. The shift made by the load does not
    // count as a move, so saving must not write it to the database.
    EXPECT_EQ(Settore(2), QPointF(100, 100));
    EXPECT_TRUE(m_righe.isEmpty());
}

TEST_F(MappaPerifericheTest, UnoSpostamentoVerticaleScriveIlMappaTopDelSuoSettoreConUnoStampNuovo)
{
    MappaPeriferiche m = Caricata();
    m.Sposta(2, 1060, 2500);
    EXPECT_EQ(m.RegistraPosizioni(), 1);

    // Only the top differs from where the icon was shown, yet the stored left changes too, from
    // 100 to 1060: a moved icon is saved with its whole shown place.
    EXPECT_EQ(Settore(2), QPointF(1060, 2500));
    EXPECT_EQ(Settore(1), QPointF(100, 100));
    const QString stamp = Stamp();
    EXPECT_NE(stamp, kStampVecchio);
    // The format is checked as well as the change: two pairs of digits and then ten digits, each
    // part divided by a colon, as in the old stamp.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d{10}$")).match(stamp).hasMatch()) << stamp.toStdString();
    // The on-line peripheral and the keys carry the new place and stamp.
    const TPeriferica& p = gListaPerOnLine[gKeys[m_key2].Periferica];
    EXPECT_EQ(p.Settori[2].MappaTop, 2500);
    EXPECT_EQ(p.UltimaModifica, stamp);
    EXPECT_EQ(m_righe, (QStringList{QStringLiteral("-1"), QStringLiteral("+1 001 Banca")}));
    // The next load puts the icon where it was saved.
    const MappaPeriferiche dopo = Caricata();
    EXPECT_EQ(dopo.Icona(2).Top, 2500);
}

TEST_F(MappaPerifericheTest, AnnullaRimetteOgniIconaAlSuoPosto)
{
    MappaPeriferiche m = Caricata();
    m.Sposta(1, 3000, 3000);
    // This puts icon 2 exactly on its stored place, which is still not where it was loaded.
    // Undoing must bring it back to the shown left of 1060, not to the stored 100.
    m.Sposta(2, 100, 100);
    m.Annulla();
    EXPECT_EQ(m.Icona(1).Left, 100);
    EXPECT_EQ(m.Icona(1).Top, 100);
    EXPECT_EQ(m.Icona(2).Left, 1060);
    EXPECT_EQ(m.Icona(2).Top, 100);
    EXPECT_EQ(m.RegistraPosizioni(), 0);
}

TEST_F(MappaPerifericheTest, UnaChiaveRimossaNonSiRegistra)
{
    MappaPeriferiche m = Caricata();
    m.Sposta(2, 1060, 2500);
    // Stands for a peripheral removed while the map is open. The icon still holds the old key, so
    // the save has to look at the key again and skip the icon, though it was moved.
    gKeys[m_key2].CodPeriferica = -1;
    EXPECT_EQ(m.RegistraPosizioni(), 0);
    EXPECT_EQ(Stamp(), kStampVecchio);
}

// The window, opened through the main window's "Mappa" entry.
class MappaPerifericheEditTest : public MappaPerifericheTest {
protected:
    // Returns the window found after the menu entry is triggered, or null if none opened. The main
    // window is kept in the fixture because it has to live as long as the map opened from it.
    MappaPerifericheEdit* ApriDalMenu()
    {
        m_principale = std::make_unique<frmbase>();
        m_principale->Mappamnu->trigger();
        return MappaPerifericheEdit::Aperta();
    }
    // The base class closes the map window first; only then is the main window destroyed.
    void TearDown() override
    {
        MappaPerifericheTest::TearDown();
        m_principale.reset();
    }
    std::unique_ptr<frmbase> m_principale;
};

TEST_F(MappaPerifericheEditTest, DalMenuSiApreSullaFiguraDelServerEBloccaIlLampeggio)
{
    const qint16 profondita = gProfonditaStack;
    MappaPerifericheEdit* f = ApriDalMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gBloccaLampeggioPeriferiche, -1);
    EXPECT_EQ(gMappaPerifericheAperta, -1);
    EXPECT_TRUE(EditorServerAperto());
    EXPECT_EQ(f->Immagine()->size(), QSize(600, 480));
    // Two icons make three elements, because element 0 is not used for an icon and the positions
    // match the model's numbering from 1.
    ASSERT_EQ(f->ImgSensMappa.size(), 3u);
    EXPECT_EQ(f->ImgSensMappa[2]->x(), PixelDaTwip(1060));
    EXPECT_EQ(f->ImgSensMappa[2]->y(), PixelDaTwip(100));
    // The map does not add a level to the window stack, neither while open nor after it is closed.
    EXPECT_EQ(gProfonditaStack, profondita);

    f->ChiudiMappaButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MappaPerifericheEdit::Aperta(), nullptr);
    EXPECT_EQ(gBloccaLampeggioPeriferiche, 0);
    EXPECT_EQ(gMappaPerifericheAperta, 0);
    EXPECT_FALSE(EditorServerAperto());
    EXPECT_EQ(gProfonditaStack, profondita);
    // Leaving with the close button saves nothing.
    EXPECT_EQ(Stamp(), kStampVecchio);
}

TEST_F(MappaPerifericheEditTest, SenzaIlDiritto17LaVoceNonApre)
{
    // The main window is built here and not with ApriDalMenu because the rights have to be applied
    // before the entry is triggered. The new operator starts without right 17; once it is set, the
    // rights are applied again before the second try.
    m_principale = std::make_unique<frmbase>();
    TOperatore op;
    m_principale->ApplicaAccessi(op);
    m_principale->Mappamnu->trigger();
    EXPECT_EQ(MappaPerifericheEdit::Aperta(), nullptr);
    op.Accessi[17] = -1;
    m_principale->ApplicaAccessi(op);
    m_principale->Mappamnu->trigger();
    EXPECT_NE(MappaPerifericheEdit::Aperta(), nullptr);
}

TEST_F(MappaPerifericheEditTest, TrascinataInBassoERegistrataScriveSoloQuellIcona)
{
    MappaPerifericheEdit* f = ApriDalMenu();
    ASSERT_NE(f, nullptr);
    QTest::mousePress(f->ImgSensMappa[2], Qt::LeftButton, {}, QPoint(1, 1));
    // Pressing an icon also selects it, and its key's name is shown at once, before any movement.
    EXPECT_EQ(f->SensoreSelezionato->text(), gKeys[m_key2].NomeKey);
    // Released 100 pixels straight below the icon's centre.
    const QPoint centro = f->ImgSensMappa[2]->geometry().center();
    QTest::mouseRelease(f->PictMappa, Qt::LeftButton, {}, centro + QPoint(0, 100));
    const IconaMappaPeriferiche& spostata = f->Mappa().Icona(2);
    // The icon is centred on the release point, whatever point of it was pressed. The pixel is
    // turned into twips and half a side is taken off: a centre at y 22 would give (22 + 100) * 15
    // - 240 = 1590.
    EXPECT_EQ(spostata.Top, (centro.y() + 100) * 15 - 240);

    // Annulla puts it back and keeps the window open.
    f->AnnullaMappaButton->click();
    EXPECT_EQ(f->Mappa().Icona(2).Top, 100);
    EXPECT_EQ(f->ImgSensMappa[2]->y(), PixelDaTwip(100));
    EXPECT_TRUE(f->isVisible());

    QTest::mousePress(f->ImgSensMappa[2], Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(f->PictMappa, Qt::LeftButton, {}, centro + QPoint(0, 100));
    // The place is read before saving because the window and its model are gone afterwards. The
    // left is read too, not taken as 1060, since the drag passes through whole pixels and can
    // change it slightly.
    const double top = f->Mappa().Icona(2).Top;
    const double left = f->Mappa().Icona(2).Left;
    f->RegistraMappaButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MappaPerifericheEdit::Aperta(), nullptr);
    EXPECT_EQ(gBloccaLampeggioPeriferiche, 0);
    EXPECT_EQ(Settore(2), QPointF(left, top));
    EXPECT_EQ(Settore(1), QPointF(100, 100));
    EXPECT_NE(Stamp(), kStampVecchio);
}

TEST_F(MappaPerifericheEditTest, SenzaFiguraLeIconeStannoAlLoroPosto)
{
    // SetUp has already made the picture, so it is removed before the window opens. The window
    // must still open, with an empty picture and its icons placed and visible.
    QFile::remove(Percorso(QStringLiteral("map/Main01.bmp")));
    MappaPerifericheEdit* f = ApriDalMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Immagine()->pixmap().isNull());
    ASSERT_EQ(f->ImgSensMappa.size(), 3u);
    EXPECT_EQ(f->ImgSensMappa[1]->x(), PixelDaTwip(100));
    EXPECT_TRUE(f->ImgSensMappa[2]->isVisible());
}

} // namespace
} // namespace velkor::prova
