#include "tests/console/shell/shell_prova.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/parametri.h"
#include "console/base/stato_console.h"
#include "console/devices/avvio_video.h"
#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"
#include "console/events/stack_finestre.h"
#include "console/maps/windows/frmpannellotelecamere.h"
#include "console/shell/windows/frmbase.h"
#include "tests/support/links_prova.h"
#include "tests/support/vrx_finto.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

namespace velkor::prova {
namespace {

// The console started on a folder whose link table holds a recorder link
// (TLC) and a tape link (CMD), with a recording stand-in of the video
// recorder component.
class FrmbaseVideoTest : public ShellProva {
protected:
    void SetUp() override
    {
        ShellProva::SetUp();
        Azzera();
        VrxFinto::Registra(m_vrx);
        PreparaLinks(Cartella());
        // The recorder link is added first and so owns indicator 1, which the download test reads.
        for (const char* tipo : {"TLC", "CMD"})
            AggiungiRiga(Cartella(), "Config",
                         {{"Tipo", tipo}, {"IDSeriale", tipo[0] == 'T' ? 1 : 2}, {"Porta", 0}, {"Baude", "9600"},
                          {"Parita", "N"}, {"DataBit", "8"}, {"StopBit", "1"}, {"Descrizione", tipo}});
        CreaDatabaseDaSchema(Cartella(), kFileVideoCamera);
    }
    void TearDown() override
    {
        // The component is released before its factory is removed, while m_vrx, which it writes
        // to, still exists.
        Azzera();
        RegistroComponenti::Rimuovi(kClasseVRX);
        ShellProva::TearDown();
    }
    static void Azzera()
    {
        ResetVideoCamere();
        ResetVideoTape();
        ResetComponenteVideo();
    }
    QString Cartella() const { return m_dir.path(); }
    void Riga(const QString& file, const QString& tabella, const Colonne& colonne) const
    {
        // Creation is requested for every row and must leave an existing file's rows alone: the
        // panel test adds a recorder and two cameras to one file this way.
        CreaDatabaseDaSchema(Cartella(), file);
        AggiungiRigaIn(Cartella(), file, tabella, colonne);
    }

    QStringList m_vrx;
};

TEST_F(FrmbaseVideoTest, AllAvvioIlComponenteConosceRegistratoriETelecamereInOrdine)
{
    Riga(kFileVideoCamera, "Camera",
         {{"idCamera", 12}, {"Tipo", 1}, {"Indirizzo", "10.0.0.9"}, {"Descrizione", "Ingresso"}, {"UserId", "op"},
          {"Password", "pw"}, {"Resolution", 2}, {"Twip", 3735}});
    Riga(kFileVideoCamera, "VideoCameras",
         {{"idCamera", 12}, {"NumVideoCamera", 2}, {"SalvaFile", 0}, {"AutoSalvaFile", -1}, {"Secondi", 30},
          {"AbilitaAutoPreset", -1}, {"Minuti", 0}, {"Avvio", -1}, {"FileName", "due.jpg"}});
    Riga(kFileVideoTape, "Tape", {{"idTape", 1}, {"Tipo", 1}, {"Porta", 4}});

    frmbase f;
    f.Carica();

    // Init comes first, then the recorder with its columns, then four calls for each of nine
    // cameras. Camera 2 alone has a row, so the others get the default file name and zeros. Its 30
    // seconds appear as 30 in the first save call and -30 in the second, and its Avvio of -1 adds
    // ShowTelecam right after its own four calls. That makes 2 + 36 + 1 = 39 lines.
    QStringList attese{QStringLiteral("Init %1 %2 %3").arg(gPathDati).arg(Parametro(17)).arg(Parametro(18)),
                       "AddVRX 12 1 Ingresso 10.0.0.9 op pw 2 3735"};
    for (int n = 1; n <= 9; ++n) {
        const QString file = n == 2 ? "due.jpg" : "Filename.jpg";
        const QString secondi = n == 2 ? "30" : "0";
        attese << QStringLiteral("SetSalvaFile 12 %1 False %2 %3").arg(n).arg(file, secondi)
               << QStringLiteral("SetSalvaFile 12 %1 False %2 %3").arg(n).arg(file, n == 2 ? "-30" : "0")
               << QStringLiteral("SetChiudiPreset 12 %1 False 0").arg(n)
               << QStringLiteral("SetChiudiPreset 12 %1 %2 0").arg(n).arg(n == 2 ? "True" : "False");
        if (n == 2)
            attese << "ShowTelecam 12 2 2";
    }
    EXPECT_EQ(m_vrx, attese);
    EXPECT_EQ(gVideoAttivo, -1);
    EXPECT_TRUE(f.VideoCameramnu->isVisible());
    EXPECT_TRUE(f.Buttons[15]->isVisible());
    EXPECT_TRUE(f.Buttons[16]->isVisible());
    EXPECT_TRUE(f.VideoTapeMnu->isVisible());

    m_vrx.clear();
    f.mnuDebugVRX->trigger();
    EXPECT_EQ(m_vrx, QStringList{"ShowDebug"});
}

// A camera download: an empty table hides the buttons and the recorder
// link's indicator and closes the component; a table with recorders shows
// them again, the indicator with the recorder link's picture.
TEST_F(FrmbaseVideoTest, DopoUnoScaricamentoBottoniEIndicatoreSeguonoLaTabella)
{
    Riga(kFileVideoCamera, "Camera", {{"idCamera", 12}, {"Tipo", 1}});
    frmbase f;
    f.Carica();
    // Puts the console in the state an empty download leaves. List and count are separate globals
    // and have to be changed together.
    gRegistratori.Svuota();
    gNumRegistratori = 0;
    m_vrx.clear();

    ReinitVideoCamere();
    EXPECT_EQ(m_vrx, QStringList{"Chiudi"});
    EXPECT_EQ(gVideoAttivo, 0);
    EXPECT_FALSE(f.Buttons[15]->isVisible());
    EXPECT_FALSE(f.Buttons[16]->isVisible());
    // isHidden is used because the window is not shown here: isVisible would be false for these
    // labels in any case, while actions report their own visibility.
    EXPECT_TRUE(f.ImgRicevitore[1]->isHidden());
    EXPECT_TRUE(f.LblRicevitore[1]->isHidden());
    EXPECT_EQ(f.ImgRicevitore[1]->property("immagine").toInt(), ImmagineLink::Base);

    TRegistratore ricevuto;
    ricevuto.idCamera = 3;
    ricevuto.Tipo = 2;
    ricevuto.NumCamere = 16;
    // Called once the type and the number of cameras are set, and before the recorder is added to
    // the list.
    InitVideoCamere(ricevuto);
    gNumRegistratori = static_cast<qint16>(gRegistratori.Aggiungi(ricevuto));
    ReinitVideoCamere();
    EXPECT_EQ(gVideoAttivo, -1);
    EXPECT_TRUE(f.Buttons[15]->isVisible());
    EXPECT_FALSE(f.ImgRicevitore[1]->isHidden());
    EXPECT_EQ(f.ImgRicevitore[1]->property("immagine").toInt(), ImmagineLink::TLC);
    // Two save calls for camera 16 show that the loop reaches the last camera of the downloaded
    // recorder.
    EXPECT_EQ(m_vrx.filter("SetSalvaFile 3 16 ").size(), 2);
}

TEST_F(FrmbaseVideoTest, IlBottone15ApreIlPannelloDelleTelecamereAbilitate)
{
    Riga(kFileVideoCamera, "Camera", {{"idCamera", 2}, {"Tipo", 1}});
    // Numbers 1 and 4 are not adjacent: labels fill slots 1 and 2, but their texts keep the
    // recorder and camera numbers, 02-01 and 02-04.
    for (int camera : {1, 4})
        Riga(kFileVideoCamera, "VideoCameras", {{"idCamera", 2}, {"NumVideoCamera", camera}, {"Abilitato", -1}});
    frmbase f;
    f.Carica();
    // On the screen, so that the stack gives it back the focus when the panel closes.
    f.show();
    // The depth is taken after show and before the panel opens, so that closing the panel must
    // bring the stack back to exactly this level.
    const qint16 profondita = gProfonditaStack;
    f.Buttons[15]->trigger();
    FrmPannelloTelecamere* pannello = FrmPannelloTelecamere::Aperto();
    ASSERT_NE(pannello, nullptr);
    ASSERT_EQ(pannello->Etichette.size(), 3u);
    EXPECT_EQ(pannello->Etichette[1]->text(), "02-01");
    EXPECT_EQ(pannello->Etichette[2]->text(), "02-04");
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraPannelloTelecamere);
    pannello->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gProfonditaStack, profondita);
}

TEST_F(FrmbaseVideoTest, SenzaRegistratoriNienteInitEVociNascoste)
{
    frmbase f;
    f.Carica();
    // Both links are configured, but the tables have no rows: a link alone neither starts the
    // component nor shows an entry.
    EXPECT_TRUE(m_vrx.isEmpty());
    EXPECT_FALSE(f.VideoCameramnu->isVisible());
    EXPECT_FALSE(f.Buttons[15]->isVisible());
    EXPECT_FALSE(f.VideoTapeMnu->isVisible());
}

} // namespace
} // namespace velkor::prova
