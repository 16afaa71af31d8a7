// The icon store: defaults, the operator's pictures from cfgico.mdb, their
// saving, the icon size code and the placement of icon labels.
#include "tests/console/maps/prova_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/impostazioni_config.h"

#include <QDir>
#include <QImage>

namespace velkor::prova {
namespace {

// The null test on the first picture matters because two null pixmaps turn into two null images,
// which compare equal; without it a store that returned no picture at all could pass. The
// comparison goes through QImage because QPixmap has no comparison of its own.
bool Uguali(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

class IconeTest : public MappeProva {
protected:
    // Each call runs the schema step and then opens the file, so it can be called before every
    // statement. The tests insert several rows through separate calls and expect the earlier ones
    // to be still there.
    Database Db()
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfgico.mdb"));
        return Database::Apri(m_dir.path(), QStringLiteral("cfgico.mdb"));
    }

    // The values are variants so that a test can leave a column NULL by passing an empty
    // QVariant().
    void Riga(const QVariant& tipo, const QVariant& id, const QVariant& file, const QVariant& descrizione)
    {
        Db().Execute(QStringLiteral("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (?, ?, ?, ?)"),
                     {tipo, id, file, descrizione});
    }

    // A small picture file under the data folder.
    void Immagine(const QString& cartella, const QString& nome, Qt::GlobalColor colore)
    {
        // QImage::save does not create folders, so the folder has to exist before the picture is
        // written.
        QDir(m_dir.path()).mkpath(cartella);
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colore);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on and
        // is reported as failed.
        ASSERT_TRUE(img.save(m_dir.path() + "/" + cartella + "/" + nome, "PNG"));
    }
};

TEST_F(IconeTest, SenzaRigheOgniIconaHaLaSuaImmaginePredefinita)
{
    Db();
    LoadControlliIcone();
    LoadIcone();
    ASSERT_EQ(gIconeGenerali.size(), 14u);
    ASSERT_EQ(gIconeSensori.size(), 21u);
    ASSERT_EQ(gIconePannello.size(), 14u);
    ASSERT_EQ(gIconeRelay.size(), 2u);
    struct Caso {
        qint16 tipo, indice;
        int fissa; // -1: Default
    };
    // The fixed picture's number is not always the index of the entry. Type 3 uses picture 14 for
    // index 11 and picture 11 for index 13, while type 1 uses 14 for index 11 but 13 for index 13.
    // The two type 6 entries take pictures 15 and 16, and index 7 of type 2 falls to the general
    // default.
    for (const Caso& c : {Caso{3, 0, 0}, Caso{3, 5, 5}, Caso{3, 11, 14}, Caso{3, 13, 11}, Caso{1, 11, 14}, Caso{1, 13, 13},
                          Caso{6, 0, 15}, Caso{6, 1, 16}, Caso{2, 7, -1}}) {
        const QPixmap atteso = c.fissa < 0 ? ImmagineDefault() : ImmagineFissa(c.fissa);
        EXPECT_TRUE(Uguali(IconaStore(c.tipo, c.indice), atteso)) << c.tipo << "/" << c.indice;
    }
    EXPECT_TRUE(gIconeGenerali[4].Descrizione.isEmpty());
    EXPECT_TRUE(Uguali(IconaGenerale(4), ImmagineFissa(4)));
    // The 14 entries are numbered from 0 to 13, so 14 is the first index past the end and must
    // give a null picture, not a read outside the store.
    EXPECT_TRUE(IconaGenerale(14).isNull());
}

// Each fixed picture is drawn from its SVG once, when first asked for, and
// the same picture serves every later request; an operator's picture that
// cannot be read leaves the entry at its default, its file name forgotten.
TEST_F(IconeTest, LeImmaginiFisseSiDisegnanoUnaVoltaELeIlleggibiliTornanoAlPredefinito)
{
    for (int n = 0; n < kNumImmaginiFisse; ++n) {
        const QPixmap prima = ImmagineFissa(n);
        EXPECT_EQ(prima.size(), QSize(64, 64)) << n;
        // Copies of a QPixmap share their data and cache key until one is changed, so equal keys
        // show that the second request did not draw the picture again. Equal pixels alone would
        // not show that.
        EXPECT_EQ(ImmagineFissa(n).cacheKey(), prima.cacheKey()) << n;
    }
    EXPECT_EQ(ImmagineDefault().cacheKey(), ImmagineDefault().cacheKey());
    EXPECT_TRUE(ImmagineFissa(kNumImmaginiFisse).isNull());
    EXPECT_TRUE(ImmagineFissa(-1).isNull());

    Db();
    LoadControlliIcone();
    QDir(m_dir.path()).mkpath(QStringLiteral("icons"));
    // The file exists but holds plain text, so the failure tested here is in decoding the picture,
    // not in finding it.
    ScriviFile(QStringLiteral("icons/rotta.ico"), "not a picture");
    gIconeGenerali[5].FileIcone = QStringLiteral("rotta.ico");
    CaricaIcona(TipoIcona::Generale, 5);
    EXPECT_TRUE(gIconeGenerali[5].FileIcone.isEmpty());
    EXPECT_EQ(IconaGenerale(5).cacheKey(), ImmagineFissa(5).cacheKey());
}

TEST_F(IconeTest, LeRigheDelloStoreSostituisconoLImmagineELeFuoriIntervalloSonoIgnorate)
{
    Immagine("map", "rosso.png", Qt::red);
    // The sensor store has 21 entries, 0 to 20, so index 25 has nowhere to go and the load has to
    // pass over the row.
    Riga(2, 25, "rosso.png", "fuori");
    Riga(2, QVariant(), "rosso.png", "Volumetrico"); // no index: index 0
    // The spaces around the text are there to be trimmed: the entry is expected to read just
    // "Esclusa".
    Riga(3, 2, "rosso.png", "  Esclusa  ");
    Riga(3, 3, "manca.png", "Aperta");
    Riga(3, 4, "../rosso.png", "Incendio");
    Riga(6, 1, QVariant(), "Spento");
    LoadIcone();
    EXPECT_EQ(gIconeSensori[0].Descrizione, "Volumetrico");
    EXPECT_EQ(gIconeSensori[0].FileIcone, "rosso.png");
    // Any point inside the 8 x 8 picture would do, as it has one colour, and PNG keeps that colour
    // exactly.
    EXPECT_EQ(IconaStore(2, 0).toImage().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(gIconeGenerali[2].Descrizione, "Esclusa");
    EXPECT_EQ(IconaGenerale(2).toImage().pixelColor(2, 2), QColor(Qt::red));
    // A file that cannot be read, or a name that is not a bare file name:
    // the default picture, the name forgotten.
    EXPECT_TRUE(Uguali(IconaGenerale(3), ImmagineFissa(3)));
    EXPECT_TRUE(gIconeGenerali[3].FileIcone.isEmpty());
    EXPECT_TRUE(Uguali(IconaGenerale(4), ImmagineFissa(4)));
    EXPECT_TRUE(LogContiene({"../rosso.png"}));
    // The NULL file name in this row does not make the load drop the row: the description is taken
    // and the picture stays the default one, number 16.
    EXPECT_EQ(gIconeRelay[1].Descrizione, "Spento");
    EXPECT_TRUE(Uguali(IconaStore(6, 1), ImmagineFissa(16)));
}

TEST_F(IconeTest, UnaVoceSenzaFileSiSalvaConTreSpaziESiRileggeVuota)
{
    LoadIcone();
    gIconeGenerali[5].Descrizione = QStringLiteral("Pronto");
    SaveIcone(3);
    Recordset rs = Db().Snapshot(QStringLiteral("SELECT * FROM icone WHERE tipo = 3 AND idIcone = 5"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Testo("FileIcone"), "   ");
    EXPECT_EQ(rs.Testo("Descrizione"), "Pronto");
    // Saving a type writes a row for each of its 14 entries, though only entry 5 was given a
    // description.
    EXPECT_EQ(Db().Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM icone")).Intero("n"), 14);
    SaveIcone(3); // edited in place, not added again
    EXPECT_EQ(Db().Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM icone")).Intero("n"), 14);
    LoadIcone();
    EXPECT_TRUE(gIconeGenerali[5].FileIcone.isEmpty());
    EXPECT_TRUE(gIconeGenerali[4].Descrizione.isEmpty());
    EXPECT_EQ(gIconeGenerali[5].Descrizione, "Pronto");
}

TEST_F(IconeTest, DimensioneDelleIconeDaCfg)
{
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).Execute(QStringLiteral("INSERT INTO config (Options) VALUES ('0101')"));
    gDimIcone = 2;
    SaveCfgDimIcone();
    // The variable is cleared between the save and the load, so the 2 expected below can only come
    // from the database.
    gDimIcone = 0;
    LoadCfgDimIcone();
    EXPECT_EQ(gDimIcone, 2);
    EXPECT_EQ(LeggiDimIcone(), 2);
    EXPECT_EQ(LatoIconaMappa(2), 320);
    // Code 4 has no icon size, and the answer for it is -1.
    EXPECT_EQ(LatoIconaMappa(4), -1);
}

TEST_F(IconeTest, LEtichettaStaSottoLIconaEDentroILimiti)
{
    // A fixed label size of 1000 x 300 replaces real font metrics, so the expected places do not
    // depend on the fonts of the machine.
    const auto misura = [](const QString&) { return QSizeF(1000, 300); };
    const QSizeF limiti(9000, 6000);
    struct Caso {
        double top, left;
        double attesoTop, attesoLeft;
    };
    // The label is centred under the icon: for top 1000 and left 2000 that gives 1000 + 480 = 1480
    // and 2000 + 240 - 500 = 1740. At top 5500 its lower edge would be 6280, past 6000, so it goes
    // above the icon, at 5500 - 300 = 5200. At left 100 centring would give -160, and 100 is used
    // instead. At left 8500 its right edge would be 9240, past 9000, so it is moved back to 7850,
    // ending 150 short of the limit.
    for (const Caso& c : {Caso{1000, 2000, 1480, 1740}, Caso{5500, 2000, 5200, 1740}, Caso{1000, 100, 1480, 100},
                          Caso{1000, 8500, 1480, 7850}}) {
        EtichettaIcona e;
        // All the cases use icon 3. Without clearing the remembered icon, the second case would
        // count as the same icon again and its label would not be placed.
        gUltimaEtichetta = -1;
        MostraEtichettaIcona(e, 3, c.top, c.left, 480, 3, misura, limiti);
        EXPECT_TRUE(e.Visibile);
        EXPECT_EQ(e.Top, c.attesoTop) << c.top << "," << c.left;
        EXPECT_EQ(e.Left, c.attesoLeft) << c.top << "," << c.left;
    }
    // The same icon again leaves the label where it is; another moves it.
    EtichettaIcona e;
    MostraEtichettaIcona(e, 3, 1000, 2000, 480, 3, misura, limiti);
    const double left = e.Left;
    MostraEtichettaIcona(e, 3, 1000, 4000, 480, 3, misura, limiti);
    EXPECT_EQ(e.Left, left);
    MostraEtichettaIcona(e, 4, 1000, 4000, 480, 3, misura, limiti);
    // Icon 4 is a new icon, so the label is worked out afresh: 4000 + 240 - 500 = 3740.
    EXPECT_EQ(e.Left, 3740);
    EXPECT_EQ(TestoEtichettaIcona(3, 99), "???");
    EXPECT_FALSE(TestoEtichettaIcona(3, 0).isEmpty());
}

} // namespace
} // namespace velkor::prova
