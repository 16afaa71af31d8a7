// The map editor sees every camera of every recorder, with its placements.
#include "console/devices/video_camere.h"
#include "console/maps/telecamere_mappe.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// The list returned is zero-based while Camere counts from 1, so camera 2 is t[1], and camera 1,
// which has no placement, is t[0].
TEST(TelecamereMappeTest, OgniTelecameraDiOgniRegistratoreConLeSueCollocazioni)
{
    ResetVideoCamere();
    TRegistratore r;
    r.idCamera = 12;
    r.Descrizione = "Nord";
    r.Tipo = 3;
    r.NumCamere = 2;
    InitVideoCamere(r);
    r.Camere[2].NumMappe = 1;
    r.Camere[2].Mappe.Aggiungi(TMappaDevice{"piano.bmp", 10, 20});
    gNumRegistratori = static_cast<qint16>(gRegistratori.Aggiungi(r));

    const QList<TelecameraMappa> t = TelecamereMappe();
    // The global list is emptied before the first ASSERT, which on failure would leave the test
    // and skip a later reset.
    ResetVideoCamere();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1].IdRegistratore, 12);
    EXPECT_EQ(t[1].DescrRegistratore, "Nord");
    EXPECT_EQ(t[1].Numero, 2);
    ASSERT_EQ(t[1].Mappe.size(), 1);
    EXPECT_EQ(t[1].Mappe[0].nomefile, "piano.bmp");
    EXPECT_TRUE(t[0].Mappe.isEmpty());
}

} // namespace
} // namespace velkor
