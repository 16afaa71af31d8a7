/*
 * Opens the camera and tape lists from the main window's menu, edits one line and checks what
 * registering or closing leaves behind in memory, in the databases and in the calls to the video
 * component. The fixture builds the data first and then the main window; each test goes from menu
 * to list to editor. Saving a camera has to speak to the component before it writes its row, which
 * a component that counts rows at call time makes visible. The tests share the global recorder and
 * tape lists and the gMappeSuDatabase flag.
 */
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/devices/albero_video.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/devices/windows/frmimpvideocamera.h"
#include "console/devices/windows/scheda_mappe.h"
#include "console/maps/windows/frmsensorimappa.h"
#include "console/base/stato_console.h"
#include "console/devices/windows/frmimpvideotape.h"
#include "console/devices/windows/frmlvideocamera.h"
#include "console/devices/windows/frmlvideotape.h"
#include "console/installation/liste_periferiche.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/devices/prova_video.h"
#include "tests/support/testo_gtest.h"
#include "tests/console/devices/windows/prova_mappe_dispositivo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace velkor::prova {
namespace {

// A recording stand-in of the video component that also notes, at each
// saving call, how many camera rows the database holds then.
class VrxCheGuardaIlDatabase : public VrxFinto {
public:
    // Base class and notes are bound to the same list, so row counts and component calls end up
    // interleaved in the order they happen.
    VrxCheGuardaIlDatabase(QStringList& chiamate, QString cartella)
        : VrxFinto(chiamate)
        , m_note(chiamate)
        , m_cartella(std::move(cartella))
    {
    }
    void SetSalvaFile(qint16 id, qint16 n, bool salva, const QString& file, qint16 secondi) override
    {
        // The count is taken and noted before the base class records the call, so each "rows" note
        // stands just ahead of the call it belongs to.
        Recordset rs = Database::Apri(m_cartella, kFileVideoCamera).Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM VideoCameras"));
        m_note << QStringLiteral("rows %1").arg(rs.Campo(QStringLiteral("n")).toInt());
        VrxFinto::SetSalvaFile(id, n, salva, file, secondi);
    }

private:
    // A reference: the list belongs to the test and has to outlive the component.
    QStringList& m_note;
    QString m_cartella;
};

// The camera and tape windows from the main window's menu: recorders with
// ids 7 and 3 (in that order), a tape controller with id 4, a type-8 panel 8
// with sector 12 active among all peripherals.
class VideoFinestreTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        ProvaVideo::SetUp();
        CreaDatabaseDaSchema(Percorso({}), kFileVideoCamera);
        CreaDatabaseDaSchema(Percorso({}), kFileVideoTape);
        // The order of adding sets the index, not the id: recorder 7 is gRegistratori[1] and
        // recorder 3 is gRegistratori[2]. The camera list is sorted by id, so 03-01 comes first
        // there.
        Registratore(7, 1);
        Registratore(3, 1);
        TControlloTape c;
        c.idTape = 4;
        c.Tipo = 1;
        c.NumTape = TapeDelTipo(1);
        InitVideoTapes(c);
        gNumControlliTape = static_cast<qint16>(gControlliTape.Aggiungi(c));
        auto rec = Periferica(8, 8, {12});
        // The sector gets its name before the panel joins the total list, from which the tape
        // editor offers "008 Centrale 8 Uffici".
        rec->Settori[12].Descrizione = QStringLiteral("Uffici");
        NuovaVoceListaTotale() = *rec;
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
        MostraMenuVideoCamere();
        MostraMenuVideoTape();
    }
    void TearDown() override
    {
        // Editors are closed before the lists that opened them, and the main window goes last. A
        // test may end with some of these windows absent, hence the null check.
        for (QWidget* w : std::initializer_list<QWidget*>{FrmImpVideoCamera::Esistente(), FrmLVideoCamera::Esistente(),
                                                          FrmImpVideoTape::Esistente(), FrmLVideoTape::Esistente()})
            if (w)
                w->close();
        m_principale.reset();
        // No event loop runs here, so objects marked with deleteLater would stay alive unless
        // their deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The beep handler holds this fixture's address, so it is dropped once the windows are
        // gone and before the fixture is.
        ResetInterfaccia();
        ProvaVideo::TearDown();
    }

    // Opens the line `inizio` of a list window.
    static void ApriRiga(ListaDispositivi* lista, const QString& inizio)
    {
        // Matches by prefix, so "07-02" finds the camera whatever its description. If nothing
        // matches, the current row stays as it was and that one is opened.
        for (int i = 0; i < lista->Lista->count(); ++i)
            if (lista->Lista->item(i)->text().startsWith(inizio))
                lista->Lista->setCurrentRow(i);
        lista->ApriButton->click();
    }

    static void Salva(EditorDispositivo* f)
    {
        f->RegistraButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<frmbase> m_principale;
    int m_beep = 0;
};

// The camera's map tab: hidden while the maps live in the maps database;
// otherwise a picture taken from the chooser is placed at 100, 100, and the
// placing window moves the camera there and hands the place back on closing.
TEST_F(VideoFinestreTest, LeMappeProprieDellaTelecameraSoloSenzaDatabaseDelleMappe)
{
    FigureMappa({"piano.png"});
    m_principale->VideoCameramnu->trigger();
    FrmLVideoCamera* lista = FrmLVideoCamera::Esistente();
    ASSERT_NE(lista, nullptr);
    ApriRiga(lista, QStringLiteral("07-02"));
    ASSERT_NE(FrmImpVideoCamera::Esistente(), nullptr);
    EXPECT_FALSE(FrmImpVideoCamera::Esistente()->SSTab1->isTabVisible(2));
    FrmImpVideoCamera::Esistente()->ChiudiVideoCameraButton->click();

    // The flag changes between two openings of the same camera, so the tab's appearance is down to
    // the flag and not to the camera.
    gMappeSuDatabase = 0;
    ApriRiga(lista, QStringLiteral("07-02"));
    FrmImpVideoCamera* f = FrmImpVideoCamera::Esistente();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->SSTab1->isTabVisible(2));
    f->FrmMappe->AggiungiMappaButton->click();
    EXPECT_FALSE(f->isEnabled());
    ASSERT_TRUE(ScegliNelChooser(QStringLiteral("piano.png")));
    EXPECT_TRUE(f->isEnabled());
    ASSERT_EQ(f->Lavoro().NumMappe, 1);
    EXPECT_EQ(f->Lavoro().Mappe[1], (TMappaDevice{QStringLiteral("piano.png"), 100, 100}));
    EXPECT_TRUE(f->FrmMappe->ApriMappaButton->isEnabled());

    f->FrmMappe->ApriMappaButton->click();
    frmSensoriMappa* piazza = frmSensoriMappa::Aperta();
    ASSERT_NE(piazza, nullptr);
    ASSERT_EQ(piazza->Oggetti().size(), 1);
    // The move is made by a call with the request the placing window was opened for, in place of a
    // mouse drag. It takes the only object from 100, 100 to 600, 300, and the editor's work copy
    // must show that after the close.
    RegistraOggettiMappa(gRichiestaSensoriMappa, {{1, 1, QPointF(600, 300)}});
    piazza->ChiudiMappaButton->click();
    EXPECT_EQ(f->Lavoro().Mappe[1], (TMappaDevice{QStringLiteral("piano.png"), 600, 300}));
    f->ChiudiVideoCameraButton->click();
    gMappeSuDatabase = -1;
}

TEST_F(VideoFinestreTest, LaTelecameraSalvataParlaPrimaAlComponenteEPoiAlDatabase)
{
    // Registered before the save, so that the component in use is the one that counts rows; it
    // writes to the list that Chiamate reads.
    RegistroComponenti::Registra(kClasseVRX, [this] { return std::make_unique<VrxCheGuardaIlDatabase>(m_vrx, Percorso({})); });
    gRegistratori[1].Camere[2].AutoSalvaFile = -1;
    // These 5 seconds come back in the expected calls, once as 5 and once as -5.
    gRegistratori[1].Camere[2].Secondi = 5;
    m_principale->VideoCameramnu->trigger();
    FrmLVideoCamera* lista = FrmLVideoCamera::Esistente();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    // Two recorders of nine cameras each: rows 0 to 8 belong to recorder 3 and rows 9 to 17 to
    // recorder 7, which puts camera 07-02 in row 10.
    ASSERT_EQ(lista->ListaVideoCameras->count(), 18);
    EXPECT_EQ(lista->ListaVideoCameras->item(0)->text(), QStringLiteral("03-01 VideoCamera 001"));
    EXPECT_EQ(lista->ListaVideoCameras->item(9)->text(), QStringLiteral("07-01 VideoCamera 001"));

    ApriRiga(lista, QStringLiteral("07-02"));
    FrmImpVideoCamera* f = FrmImpVideoCamera::Esistente();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PanelVideoCameras->title(), QStringLiteral(" 07-02 VideoCamera 002"));
    // The title bar reads the camera without the panel's leading blank.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("07-02 VideoCamera 002"));
    EXPECT_FALSE(f->AutoSalvaFile->isVisibleTo(f));
    f->Descrizione->setText(QStringLiteral("Ingresso"));
    f->AbilitaChiudiPreset->setChecked(true);
    EXPECT_TRUE(f->ChiudiPreset->isVisibleTo(f));
    EXPECT_FALSE(f->Minuti->isVisibleTo(f));
    f->ChiudiPreset->setText(QStringLiteral("3"));
    // Read once before saving, so that the comparison below concerns the calls made by the save
    // alone.
    Chiamate();
    Salva(f);

    // Both "rows 0" notes show the table still empty while the component is being told, and the
    // query further down finds the row written afterwards. The 3 typed in ChiudiPreset travels in
    // the first preset call.
    EXPECT_EQ(Chiamate(), (QStringList{"rows 0", "SetSalvaFile 7 2 False Filename.jpg 5", "rows 0",
                                       "SetSalvaFile 7 2 False Filename.jpg -5", "SetChiudiPreset 7 2 True 3",
                                       "SetChiudiPreset 7 2 False 0"}));
    EXPECT_EQ(gRegistratori[1].Camere[2].Descrizione, QStringLiteral("Ingresso"));
    Recordset rs = Database::Apri(Percorso({}), kFileVideoCamera)
                       .Snapshot(QStringLiteral("SELECT Descrizione FROM VideoCameras WHERE idCamera = 7 AND NumVideoCamera = 2"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Campo(QStringLiteral("Descrizione")).toString(), QStringLiteral("Ingresso"));
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->ListaVideoCameras->item(10)->text(), QStringLiteral("07-02 Ingresso"));
}

TEST_F(VideoFinestreTest, LaTelecameraChiusaSenzaSalvareRestaComEra)
{
    TVideoCamera& c = gRegistratori[2].Camere[1];
    c.abilitato = -1;
    c.NumAuto = static_cast<qint16>(c.Auto.Aggiungi(Entrata(12, 8, 12, 0)));
    // The tree is rebuilt after the entry is added, so that the node count taken below already
    // reflects it.
    CreaTreeVideoCamera();
    // c refers to the live camera, so a separate copy is needed to tell whether the removed entry
    // or the ticked box leaked out of the editor.
    const TVideoCamera prima = c;
    const int nodi = NumNodiTreeVideoCamera();
    Chiamate();

    m_principale->VideoCameramnu->trigger();
    ApriRiga(FrmLVideoCamera::Esistente(), QStringLiteral("03-01"));
    FrmImpVideoCamera* f = FrmImpVideoCamera::Esistente();
    ASSERT_NE(f, nullptr);
    f->Entrate->GridAuto->setCurrentCell(0, 1);
    f->Entrate->TogliButton->click();
    f->SalvaFile->setChecked(true);
    f->ChiudiVideoCameraButton->click();

    EXPECT_EQ(gRegistratori[2].Camere[1], prima);
    EXPECT_EQ(NumNodiTreeVideoCamera(), nodi);
    EXPECT_TRUE(Chiamate().isEmpty());
    EXPECT_TRUE(FrmLVideoCamera::Esistente()->isEnabled());
}

TEST_F(VideoFinestreTest, UnComandoDiCentoCaratteriSiSalvaComeScritto)
{
    m_principale->VideoTapeMnu->trigger();
    FrmLVideoTape* lista = FrmLVideoTape::Esistente();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    ASSERT_EQ(lista->ListaVideoTapes->count(), 25);
    ApriRiga(lista, QStringLiteral("04-02"));
    FrmImpVideoTape* f = FrmImpVideoTape::Esistente();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("04-02 "))) << f->windowTitle().toStdString();
    // Five characters twenty times make exactly 100, the last one a blank. The X added below is
    // the 101st and must be cut, while the blank before it must survive.
    const QString comando = QStringLiteral("PLAY ").repeated(20);
    f->Comando->setText(comando + QStringLiteral("X"));
    f->Comando2->clear();
    EditorEntrate* e = f->Entrate;
    e->AggiungiButton->click();
    // The event is found by its number, held as item data, so its place in the list does not
    // matter. Event and peripheral are confirmed one after the other, as a user would do.
    e->ListaEventi->setCurrentIndex(e->ListaEventi->findData(53));
    e->OkEventiButton->click();
    e->ListaPeriferiche->setCurrentIndex(e->ListaPeriferiche->findText(QStringLiteral("008 Centrale 8 Uffici")));
    e->OkPerifericaButton->click();
    Chiamate();
    Salva(f);

    const TVideoTape& t = gControlliTape[1].Tapes[2];
    EXPECT_EQ(t.Comando, comando);
    EXPECT_EQ(t.Comando2, QString());
    ASSERT_EQ(t.NumAuto, 1);
    // The chosen text names the sector Uffici; the entry has to store its number, 12, in memory
    // and in the VideoTape row.
    EXPECT_EQ(t.Auto[1].Settore, 12);
    Recordset rs = Database::Apri(Percorso({}), kFileVideoTape)
                       .Snapshot(QStringLiteral("SELECT Settore FROM VideoTape WHERE idTape = 4 AND NumVideoTape = 2"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Campo(QStringLiteral("Settore")).toInt(), 12);
    EXPECT_TRUE(Chiamate().isEmpty());
    lista->ChiudiButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
}

} // namespace
} // namespace velkor::prova
