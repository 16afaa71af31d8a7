/*
 * Checks how one coded text value from a panel transfer is put into a field of a sensor record. A
 * code picks the field, an accepted value is converted and stored, and a refused one returns false
 * and leaves the record as it was. Descriptions also move the progress gauge through the interface
 * hooks.
 */
#include "console/installation/sensore.h"

#include "console/base/interfaccia.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(SetCampoZonaRemotaTest, OgniCodiceImpostaIlSuoCampo)
{
    TSensore s;
    // Fields can be reached through two codes 20 apart, as 240 and 260 for the description; the
    // calls mix both ranges.
    SetCampoZonaRemota(239, QStringLiteral("17"), s);
    SetCampoZonaRemota(260, QStringLiteral("Porta ingresso"), s);
    SetCampoZonaRemota(241, QStringLiteral("4"), s);
    SetCampoZonaRemota(262, QStringLiteral("2"), s);
    SetCampoZonaRemota(243, QStringLiteral("9"), s);
    SetCampoZonaRemota(244, QStringLiteral("1"), s);
    SetCampoZonaRemota(265, QStringLiteral("-1"), s);
    SetCampoZonaRemota(246, QStringLiteral("chiama"), s);
    // For the array fields the first character is the index and the rest the value: "2piano1.bmp"
    // goes to Mappa[2], "2120.5" sets MappaLeft[2] to 120.5, and "3101" sets TIDE[3] to "101".
    SetCampoZonaRemota(268, QStringLiteral("2piano1.bmp"), s);
    SetCampoZonaRemota(249, QStringLiteral("2120.5"), s);
    SetCampoZonaRemota(270, QStringLiteral("280"), s);
    SetCampoZonaRemota(251, QStringLiteral("3101"), s);
    SetCampoZonaRemota(252, QStringLiteral("99"), s); // no field
    EXPECT_EQ(s.NumSensore, 17);
    EXPECT_EQ(s.Descrizione, "Porta ingresso");
    EXPECT_EQ(s.NTipo, 4);
    EXPECT_EQ(s.Settore, 2);
    EXPECT_EQ(s.Zona, 9);
    EXPECT_EQ(s.Livello, 1);
    EXPECT_EQ(s.RichiestoAck, -1);
    EXPECT_EQ(s.Azione1, "chiama");
    EXPECT_EQ(s.Mappa[2], "piano1.bmp");
    EXPECT_FLOAT_EQ(s.MappaLeft[2], 120.5f);
    EXPECT_FLOAT_EQ(s.MappaTop[2], 80.f);
    EXPECT_EQ(s.TIDE[3], "101");
}

// Each sensor's description of a panel transfer moves the progress gauge on
// by one, whichever of the two code ranges carries it; no other field does.
TEST(SetCampoZonaRemotaTest, LaDescrizioneFaAvanzareLaBarraDiAvanzamento)
{
    int valore = 98;
    Interfaccia().ValoreStatus = [&] { return valore; };
    Interfaccia().ImpostaStatus = [&](int v) { valore = v; };
    TSensore s;
    SetCampoZonaRemota(240, QStringLiteral("Porta"), s);
    EXPECT_EQ(valore, 99);
    SetCampoZonaRemota(241, QStringLiteral("4"), s);
    SetCampoZonaRemota(246, QStringLiteral("chiama"), s);
    EXPECT_EQ(valore, 99);
    SetCampoZonaRemota(260, QStringLiteral("Finestra"), s);
    SetCampoZonaRemota(260, QStringLiteral("Finestra"), s);
    EXPECT_EQ(valore, 100) << "the gauge stops at its end";
    // The hooks refer to the local valore, so they must be gone before it is.
    ResetInterfaccia();
}

TEST(SetCampoZonaRemotaTest, ValoriFuoriCampoENomiDiMappaConPercorsoVengonoRifiutati)
{
    // The refusals cover numbers out of range, a number too big for 16 bits (70000), map names
    // with a path or drive, array indexes 9 and 7, and text that is no number.
    const QStringList rifiutati[] = {
        {"242", "33"}, {"241", "-3"}, {"243", "100"}, {"244", "70000"}, {"248", "1../../etc/passwd"},
        {"248", "1C:mappa.bmp"}, {"248", "1sotto/mappa.bmp"}, {"248", "9mappa.bmp"}, {"249", "1abc"}, {"251", "7101"},
    };
    for (const QStringList& r : rifiutati) {
        TSensore s;
        // Preset values, so that a refused call that still wrote or cleared something would show
        // in the comparison.
        s.Settore = 1;
        s.Mappa[1] = QStringLiteral("prima.bmp");
        const TSensore prima = s;
        EXPECT_FALSE(SetCampoZonaRemota(static_cast<qint16>(r[0].toInt()), r[1], s)) << qPrintable(r.join(' '));
        EXPECT_EQ(s, prima) << qPrintable(r.join(' '));
    }
}

} // namespace
} // namespace velkor
