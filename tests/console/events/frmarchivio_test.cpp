// The search windows: the search button follows the criteria, a search lists
// or prints its result, the chooser refuses a name not ending in "mdb" and
// lists only the data folder and below; the automatic archiving window only
// raises the request flags and saves its settings.
#include "console/events/windows/frmarchivio.h"

#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/events/archivio_storico.h"
#include "console/events/calendario_archivio.h"
#include "console/events/windows/archauto.h"
#include "console/events/windows/frmelenco.h"
#include "console/events/windows/selarchivio.h"
#include "tests/console/events/prova_ricerca_archivio.h"
#include "tests/support/stampa_finta.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velkor {
namespace {

class FinestreRicerca : public prova::ProvaRicercaArchivio {
protected:
    void SetUp() override
    {
        ProvaRicercaArchivio::SetUp();
        SetStampa(&m_stampa);
        Database::Apri(gPathDati, QStringLiteral("evtres.mdb"))
            .Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, TipoEvento, "
                                    "NumZona, stato, OperatoreEvento) VALUES ('2026-12-05', '12:00:00', 1, 7, 5, 1, 1, '0000')"));
    }
    void TearDown() override
    {
        for (QWidget* w : std::initializer_list<QWidget*>{SelArchivio::Esistente(), FrmElenco::Esistente(),
                                                          FrmArchivio::Esistente(), ArchAuto::Esistente()})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetStampa(nullptr);
        ResetDatiStorico();
        ProvaRicercaArchivio::TearDown();
    }
    prova::StampaFinta m_stampa;
};

TEST_F(FinestreRicerca, IlBottoneSegueICriteri)
{
    FrmArchivio* f = FrmArchivio::Mostra();
    EXPECT_EQ(gArchivioRicerca, gPathDati + "evtres.mdb");
    EXPECT_TRUE(f->FrmRicArchivio->title().endsWith(gArchivioRicerca));
    EXPECT_TRUE(f->RicercaArchivio->isEnabled());
    f->OraTutte->setChecked(false);
    f->Dalle->setText("22:00");
    f->Alle->setText("06:00");
    f->ControllaCriteri();
    EXPECT_FALSE(f->RicercaArchivio->isEnabled()); // over all days
    f->DataTutte->setChecked(false);
    f->Dal->setText("5/12/2026");
    f->Al->setText("6/12/2026");
    f->ControllaCriteri();
    EXPECT_TRUE(f->RicercaArchivio->isEnabled()); // over two days
    f->EvTutti->setChecked(false);
    EXPECT_FALSE(f->RicercaArchivio->isEnabled()); // no code chosen
    f->EvTutti->setChecked(true);
    gCreaStoricoRichiesto = -1;
    f->ControllaCriteri();
    EXPECT_FALSE(f->RicercaArchivio->isEnabled());
}

// On a main window that is not of the design width the search window is
// placed at the centre of the main window.
TEST_F(FinestreRicerca, AlCentroDellaFinestraPrincipaleQuandoNonEDiProgetto)
{
    gMainLeft = 100 * kTwipsPerPixel;
    gMainTop = 50 * kTwipsPerPixel;
    gMainWidth = 1200 * kTwipsPerPixel;
    gMainHeight = 900 * kTwipsPerPixel;
    FrmArchivio* f = FrmArchivio::Mostra();
    const QRect g = f->frameGeometry();
    // Within the few pixels a window frame may add once shown.
    EXPECT_NEAR(g.x() + g.width() / 2, 100 + 600, 4);
    EXPECT_NEAR(g.y() + g.height() / 2, 50 + 450, 4);
    EXPECT_EQ(f->FrmArchClienti->title(), TestiLingua::Istanza().Testo(81));
}

TEST_F(FinestreRicerca, LaRicercaElencaOStampa)
{
    FrmArchivio* f = FrmArchivio::Mostra();
    f->RicercaArchivio->click();
    ASSERT_NE(FrmElenco::Esistente(), nullptr);
    EXPECT_EQ(FrmElenco::Esistente()->Elenco->count(), 1);
    FrmElenco::Esistente()->ChiudiElencoArchivio->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the list closes the search window and its result.
    EXPECT_EQ(FrmArchivio::Esistente(), nullptr);
    EXPECT_EQ(RicercaAperta(), nullptr);

    f = FrmArchivio::Mostra();
    ASSERT_TRUE(f->Tipo0->isEnabled());
    f->Tipo0->setChecked(true);
    f->RicercaArchivio->click();
    EXPECT_EQ(FrmElenco::Esistente(), nullptr);
    ASSERT_EQ(m_stampa.righe.size(), 1);
    EXPECT_TRUE(m_stampa.righe[0].startsWith("2|0|12:00:00"));
}

TEST_F(FinestreRicerca, IlSelettoreRifiutaMDBMaiuscoloEStaNellaCartellaDati)
{
    CreaDatabaseEventi(gPathDati, QStringLiteral("storico.mdb"));
    // Names are matched without regard to case: the second file is a copy.
    QFile::copy(Percorso("storico.mdb"), Percorso("STORICO.MDB"));
    QDir(m_dir.path()).mkdir("vecchi");
    FrmArchivio* f = FrmArchivio::Mostra();
    f->SelectArchivio->click();
    SelArchivio* s = SelArchivio::Esistente();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(f->isEnabled());
    QStringList file;
    for (int i = 0; i < s->File1->count(); ++i)
        file << s->File1->item(i)->text();
    EXPECT_TRUE(file.contains("STORICO.MDB"));
    EXPECT_TRUE(file.contains("storico.mdb"));
    EXPECT_EQ(s->Dir1->count(), 1); // "vecchi", nothing above the data folder
    s->ApriCartella(m_dir.path() + "/..");
    EXPECT_EQ(s->Dir1->count(), 1);

    s->NomeFile->setText(Percorso("STORICO.MDB"));
    s->Conferma();
    EXPECT_EQ(SelArchivio::Esistente(), s); // refused: it stays
    s->NomeFile->setText(Percorso("storico.mdb"));
    s->Conferma();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SelArchivio::Esistente(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(gArchivioRicerca, Percorso("storico.mdb"));

    // A database without the event table is refused: the window keeps its own.
    EXPECT_FALSE(f->CambiaArchivio(CreaDatabaseDaSchema(m_dir.path(), "Reports.mdb")));
    EXPECT_EQ(gArchivioRicerca, Percorso("storico.mdb"));
    EXPECT_TRUE(LogContiene({"Invalid Database"}));
}

TEST_F(FinestreRicerca, ArchiviazioneAutomaticaAlzaSoloIFlagESalva)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    GetDatiStorico();
    ArchAuto* a = ArchAuto::Mostra();
    EXPECT_FALSE(a->Automatica->isChecked());
    EXPECT_FALSE(a->FrmCreazione->isVisibleTo(a));
    EXPECT_TRUE(a->CreaArchivio[1]->isChecked());
    EXPECT_TRUE(a->TrasfDati[1]->isChecked());
    a->TravasaOraButton->click();
    a->CreaStoricoOraButton->click();
    EXPECT_EQ(gTravasaRichiesto, -1);
    EXPECT_EQ(gCreaStoricoRichiesto, -1);
    EXPECT_FALSE(QFile::exists(Percorso(kFileStorico))); // no job ran from the window

    a->Automatica->setChecked(true);
    EXPECT_TRUE(a->FrmCreazione->isVisibleTo(a));
    a->CreaArchivio[3]->click();
    EXPECT_FALSE(a->ProssimaCreazione->text().isEmpty());
    a->TrasfDati[0]->click();
    a->Salva();
    ResetDatiStorico();
    GetDatiStorico();
    EXPECT_TRUE(gDatiStorico.Automatica);
    EXPECT_EQ(gDatiStorico.Creazione, 3);
    EXPECT_EQ(gDatiStorico.Travaso, 0);
}

} // namespace
} // namespace velkor
