// A device's own map placements, as the editors' map tabs and the file
// chooser change them.
#include "console/devices/mappe_dispositivo.h"

#include "console/base/stato_console.h"
#include "console/installation/sensore.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// The placements of a panel relay or a camera: the chooser's add and change,
// and the removal, each a step on the same list.
TEST(MappeDispositivo, AggiuntaCambioERimozione)
{
    Tabella1<TMappaDevice> mappe;
    qint16 num = 0;
    struct Passo {
        const char* azione; // "+" add, "=" change, "-" remove
        qint16 posizione;
        const char* nome;
        QStringList nomi;
    };
    const Passo passi[] = {
        {"+", 2, "x.png", {}},                  // not the next position: nothing
        {"+", 1, "a.png", {"a.png"}},
        {"+", 2, "b.png", {"a.png", "b.png"}},
        {"+", 3, "c.png", {"a.png", "b.png", "c.png"}},
        {"=", 2, "d.png", {"a.png", "d.png", "c.png"}},
        {"=", 4, "e.png", {"a.png", "d.png", "c.png"}}, // beyond the placements: nothing
        {"-", 1, "", {"d.png", "c.png"}},
        {"-", 3, "", {"d.png", "c.png"}},
        {"+", 3, "f.png", {"d.png", "c.png", "f.png"}},
        {"+", 4, "g.png", {"d.png", "c.png", "f.png", "g.png"}},
        {"+", 5, "h.png", {"d.png", "c.png", "f.png", "g.png"}}, // four at most
    };
    for (const Passo& p : passi) {
        const QString azione = QString::fromLatin1(p.azione);
        if (azione == "-")
            TogliMappaDispositivo(mappe, num, p.posizione);
        else
            PosaMappaDispositivo(mappe, num, p.posizione, azione == "+", QString::fromLatin1(p.nome));
        EXPECT_EQ(NomiMappeDispositivo(mappe, num), p.nomi) << p.azione << p.posizione;
        EXPECT_EQ(num, p.nomi.size()) << p.azione << p.posizione;
    }
    // A picture just taken sits at 100, 100; one moved keeps its place when another moves up.
    mappe[1].left = 7;
    TogliMappaDispositivo(mappe, num, 2);
    EXPECT_EQ(mappe[1], (TMappaDevice{QStringLiteral("d.png"), 7, 100}));
    EXPECT_EQ(mappe[2], (TMappaDevice{QStringLiteral("f.png"), 100, 100}));
    EXPECT_EQ(StatoBottoniMappe(0).Aggiungi, true);
    EXPECT_EQ(StatoBottoniMappe(0).Altri, false);
    EXPECT_EQ(StatoBottoniMappe(3).Altri, true);
    EXPECT_EQ(StatoBottoniMappe(4).Aggiungi, false);
}

// The sensor-like records keep placements 1..4 of their own: the chooser's
// take writes the picture at 100, 100; the list stops at the first empty one.
TEST(MappeDispositivo, UnSensorePrendeLaFiguraAlPostoChiesto)
{
    TSensore s;
    for (const qint16 p : {qint16{1}, qint16{2}, qint16{4}, qint16{0}, qint16{5}})
        PosaMappaSensore(s, p, QStringLiteral("m%1.png").arg(p));
    EXPECT_EQ(NomiMappeSensore(s), (QStringList{"m1.png", "m2.png"}));
    EXPECT_EQ(s.Mappa[4], QStringLiteral("m4.png"));
    EXPECT_EQ(s.MappaLeft[2], 100);
    EXPECT_EQ(s.MappaTop[4], 100);
    EXPECT_EQ(s.MappaLeft[3], 0);
}

TEST(MappeDispositivo, OfferteSoloSenzaDatabaseDelleMappe)
{
    gMappeSuDatabase = -1;
    EXPECT_FALSE(MappeDispositivoOfferte());
    gMappeSuDatabase = 0;
    EXPECT_TRUE(MappeDispositivoOfferte());
    gMappeSuDatabase = -1;
}

} // namespace
} // namespace velkor
