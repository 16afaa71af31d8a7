#include "console/events/pesca_evento.h"
#include "tests/console/devices/prova_video.h"

namespace velkor::prova {
namespace {

// Panel 7 (sectors 1 and 2); recorder 12 of 9 cameras whose camera 3 is
// enabled with an entry for code 10 of panel 7, sector 1, preset 4.
class AlberoVideoTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        ProvaVideo::SetUp();
        gCodiciEvento[10].EventoinAttivazione = -1;
        Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
        m_s1 = KeySettore(7, 1);
        m_s2 = KeySettore(7, 2);
        Registratore(12, 1);
        TVideoCamera& c = Camera();
        c.abilitato = -1;
        Aggiungi(c, 10, 1, 4);
        CreaTreeVideoCamera();
    }

    static TVideoCamera& Camera() { return gRegistratori[1].Camere[3]; }
    static void Aggiungi(TVideoCamera& c, qint16 codice, qint16 settore, qint16 preset)
    {
        TAutoAttivazione a = Entrata(codice, 7, settore, 0);
        a.NumPreset = preset;
        c.NumAuto = static_cast<qint16>(c.Auto.Aggiungi(a));
    }
    void Evento(qint16 key, const QString& tipo)
    {
        gKeys[key].StatoEventi[10] = tipo == "N" ? -1 : 0;
        AttivaSuEvento(key, 10, tipo, 0);
    }

    qint16 m_s1 = 0;
    qint16 m_s2 = 0;
};

TEST_F(AlberoVideoTest, UnEventoMostraLaCameraLaPortaAlPresetEAvvisaITerminali)
{
    EXPECT_EQ(NumNodiTreeVideoCamera(), 1);
    Evento(m_s1, "N");
    EXPECT_EQ(Chiamate(), QStringList({"ShowTelecam 12 3 2", "ActivatePreset 12 3 4", "terminali S 12 3"}));

    // Without DisAuto a restore leaves the camera shown.
    Evento(m_s1, "R");
    EXPECT_TRUE(Chiamate().isEmpty());

    Camera().DisAuto = -1;
    Evento(m_s1, "N");
    Chiamate();
    Evento(m_s1, "R");
    EXPECT_EQ(Chiamate(), QStringList({"HideTelecam 12 3", "terminali H 12 3"}));
}

TEST_F(AlberoVideoTest, NessunaChiusuraMentreUnAltraEntrataDellaCameraEAttiva)
{
    Camera().DisAuto = -1;
    Aggiungi(Camera(), 10, 2, 6);
    CreaTreeVideoCamera();
    Evento(m_s1, "N");
    Evento(m_s2, "N");
    Chiamate();

    Evento(m_s1, "R"); // sector 2 still active
    EXPECT_TRUE(Chiamate().isEmpty());
    Evento(m_s2, "R");
    EXPECT_EQ(Chiamate(), QStringList({"HideTelecam 12 3", "terminali H 12 3"}));
}

TEST_F(AlberoVideoTest, DueEntrateDelloStessoEventoLascianoIlPresetDellUltima)
{
    Aggiungi(Camera(), 10, 1, 9);
    CreaTreeVideoCamera();
    Evento(m_s1, "N");
    EXPECT_EQ(Chiamate(), QStringList({"ShowTelecam 12 3 2", "ActivatePreset 12 3 4", "terminali S 12 3",
                                       "ShowTelecam 12 3 2", "ActivatePreset 12 3 9", "terminali S 12 3"}));
}

TEST_F(AlberoVideoTest, SoloLeCamereAbilitateEntranoNellAlbero)
{
    Camera().abilitato = 0;
    CreaTreeVideoCamera();
    EXPECT_EQ(NumNodiTreeVideoCamera(), 0);
    Evento(m_s1, "N");
    EXPECT_TRUE(Chiamate().isEmpty());
}

// A table replaced by a smaller one (a camera download) never lets an old
// node reach beyond it, and the tree rebuilt from it is empty.
TEST_F(AlberoVideoTest, UnNodoOltreLaTabellaNonAgisce)
{
    gRegistratori.Svuota();
    gNumRegistratori = 0;
    Evento(m_s1, "N");
    EXPECT_TRUE(Chiamate().isEmpty());
    ReinitVideoCamere();
    EXPECT_EQ(NumNodiTreeVideoCamera(), 0);
}

// Without the component the camera action still tells the terminals; the
// failed creation is logged once.
TEST_F(AlberoVideoTest, SenzaComponenteLeChiamateSiSaltano)
{
    RegistroComponenti::Rimuovi(kClasseVRX);
    Evento(m_s1, "N");
    Evento(m_s1, "N");
    EXPECT_EQ(Chiamate(), QStringList({"terminali S 12 3", "terminali S 12 3"}));
    EXPECT_EQ(RigheLog().filter("VRX.Telecamera").size(), 1);
    EXPECT_TRUE(LogContiene({"429"}));
}

} // namespace
} // namespace velkor::prova
