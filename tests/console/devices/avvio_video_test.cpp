/*
 * Checks which calls the video component receives when the recorders are loaded from the database
 * or replaced by a download. Rows or in-memory recorders are prepared first, then
 * CaricaVideoCamere or ReinitVideoCamere runs, and Chiamate returns the recorded calls in order
 * and clears them.
 */
#include "console/base/stato_console.h"
#include "console/devices/trasferimento_operatori.h"
#include "tests/console/devices/prova_video.h"

namespace velkor::prova {
namespace {

class AvvioVideoTest : public ProvaVideo {
protected:
    void RigaCamera(qint16 id, qint16 tipo)
    {
        RigaVideo("Camera", {{"idCamera", id}, {"Tipo", tipo}, {"Indirizzo", "10.0.0.1"}, {"Descrizione", "Nord"},
                             {"UserId", "op"}, {"Password", "pw"}, {"Resolution", 1}, {"Twip", 3735}});
    }
};

TEST_F(AvvioVideoTest, UnRegistratoreDiTipo3SiDichiaraSenzaTelecamere)
{
    RigaCamera(4, 3);
    CaricaVideoCamere();
    const QStringList chiamate = Chiamate();
    // Init and one AddVRX make up the whole start: this type gets no per-camera settings.
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_TRUE(chiamate[0].startsWith("Init "));
    EXPECT_EQ(chiamate[1], "AddVRX 4 3     0 0");
}

TEST_F(AvvioVideoTest, SenzaComponenteIRegistratoriSiCaricanoComunque)
{
    RegistroComponenti::Rimuovi(kClasseVRX);
    RigaCamera(4, 1);
    CaricaVideoCamere();
    EXPECT_EQ(NumRegistratori(), 1);
    EXPECT_EQ(ElencoTelecamere().size(), 0); // no camera enabled
    // The nine cameras of a type 1 recorder exist in the table even though none is enabled.
    EXPECT_EQ(TutteLeTelecamere().size(), 9);
    ShowTelecam(4, 1, 1);
    EXPECT_TRUE(Chiamate().isEmpty());
    // Both the load and ShowTelecam ran without the component, yet the failure is logged once.
    EXPECT_EQ(RigheLog().filter("VRX.Telecamera").size(), 1);
}

// After a camera download: the component starts afresh from the received
// table with every camera's settings off, and gets the operator's rights.
TEST_F(AvvioVideoTest, DopoUnoScaricamentoIlComponenteRiparteDallaTabellaRicevuta)
{
    gOperatoreCorrente.Accessi[0] = -1;
    Registratore(7, 1);
    gRegistratori[1].Camere[5].abilitato = -1;
    ReinitVideoCamere();

    const QStringList chiamate = Chiamate();
    EXPECT_EQ(gVideoAttivo, -1);
    // Init and AddVRX come first, then four settings calls for each of nine cameras: 2 + 36 = 38
    // calls before the operator's rights.
    ASSERT_GE(chiamate.size(), 2 + 9 * 4);
    EXPECT_TRUE(chiamate[0].startsWith("Init "));
    EXPECT_TRUE(chiamate[1].startsWith("AddVRX 7 1 "));
    EXPECT_EQ(chiamate.mid(2, 4), QStringList({"SetSalvaFile 7 1 False  1", "SetSalvaFile 7 1 False  -1",
                                               "SetChiudiPreset 7 1 False 1", "SetChiudiPreset 7 1 False -1"}));
    QStringList diritti;
    for (const QString& testo : TestiOperatoreVideo(gOperatoreCorrente))
        diritti << "DatiOperatore " + testo;
    // Comparing the whole remainder also proves that nothing follows the rights.
    EXPECT_EQ(chiamate.mid(2 + 9 * 4), diritti);
    EXPECT_EQ(ElencoTelecamere().size(), 1);

    // A table received empty closes the component.
    gRegistratori.Svuota();
    // The count is kept apart from the table, so both are cleared before the component is told to
    // start again.
    gNumRegistratori = 0;
    ReinitVideoCamere();
    EXPECT_EQ(Chiamate(), QStringList{"Chiudi"});
    EXPECT_EQ(gVideoAttivo, 0);
}

// The connected-links window lists a TLC link's recorders by address.
TEST_F(AvvioVideoTest, IRegistratoriSiElencanoPerIndirizzo)
{
    RigaCamera(4, 1);
    RigaVideo("Camera", {{"idCamera", 9}, {"Tipo", 1}, {"Indirizzo", "10.0.0.2"}});
    CaricaVideoCamere();
    EXPECT_EQ(IndirizziRegistratori(), QStringList({"10.0.0.1", "10.0.0.2"}));
    EXPECT_TRUE(DescrizioniControlliTape().isEmpty());
}

} // namespace
} // namespace velkor::prova
