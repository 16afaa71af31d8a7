/*
 * Checks the parts of the console's start one at a time: the list of start steps, InitBase, and
 * the smaller functions that turn settings and parameters into global values. The tests put files,
 * registered components or globals into a known state, call one function and then read the globals
 * and the log. Those on InitBase prepare the folder first and create the main window before the
 * call, since InitBase reads the folder and hands the window its image. Failures inside the start
 * do not reach the caller as exceptions, so the log lines are the evidence for them.
 */
#include "tests/console/shell/shell_prova.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/registro_componenti.h"
#include "console/shell/windows/frmbase.h"
#include "tests/support/links_prova.h"
#include "tests/support/stampa_finta.h"
#include "console/base/stato_console.h"
#include "console/devices/telecomandi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/riconoscimento.h"
#include "console/events/scheda_sito.h"
#include "console/installation/destro_sensore.h"
#include "console/links/chiavi.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/pannello.h"
#include "console/maps/vista_mappa.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"

#include <QAction>
#include <QDir>
#include <QImage>

namespace velkor::prova {
namespace {

class AvvioTest : public ShellProva {
protected:
    void TearDown() override
    {
        // The registry outlives a test: a print component left in it would make the test that
        // expects error 429 depend on the order of the run.
        RegistroComponenti::Rimuovi(kClasseStampa);
        ShellProva::TearDown();
    }
};

TEST_F(AvvioTest, UnPassoCheFallisceVieneRegistratoEIlSuccessivoParte)
{
    // The real list is used and four of its steps get new bodies, found by name: two throw, two
    // note that they ran. The other steps keep their own bodies. Renaming one of the four in the
    // list makes the checks below fail.
    std::vector<PassoAvvio> passi = PassiAvvio();
    QStringList eseguiti;
    for (PassoAvvio& passo : passi) {
        if (passo.nome == QLatin1String("LoadCodEventi"))
            passo.esegui = [] { throw Errore(NumErrore::TabellaMancante, QStringLiteral("eventi")); };
        else if (passo.nome == QLatin1String("SpegniSuono"))
            passo.esegui = [&eseguiti] { eseguiti << "SpegniSuono"; };
        else if (passo.nome == QLatin1String("LoadSuoni"))
            passo.esegui = [] { throw std::runtime_error("suoni"); };
        else if (passo.nome == QLatin1String("OpenMultiCom"))
            passo.esegui = [&eseguiti] { eseguiti << "OpenMultiCom"; };
    }
    EseguiPassi(passi);
    EXPECT_EQ(eseguiti, (QStringList{"SpegniSuono", "OpenMultiCom"}));
    EXPECT_TRUE(LogContiene({"3078", "error LoadCodEventi"}));
    // A standard exception carries no error number, so it is logged under the generic one; the
    // Errore above keeps its own, 3078.
    EXPECT_TRUE(LogContiene({QString::number(NumErrore::Generico), "error LoadSuoni"}));
}

TEST_F(AvvioTest, InitBaseSenzaComponenteDiStampaSiFermaLiEDiceIlPerche)
{
    // The window exists before InitBase, so its empty image path below is a result of the call and
    // not of a missing window.
    frmbase finestra;
    InitBase();
    EXPECT_EQ(gPathApp, QDir::currentPath() + "/");
    EXPECT_EQ(gPathDati, gPathApp);
    EXPECT_EQ(gStampa(), nullptr);
    EXPECT_TRUE(LogContiene({"429", "error InitBase"}));
    EXPECT_TRUE(finestra.PercorsoImmagine().isEmpty());
}


TEST_F(AvvioTest, InitBaseCreaLaStampaECaricaLImmagineDellaFinestra)
{
    RegistroComponenti::Registra(kClasseStampa, [] { return std::make_unique<StampaFinta>(); });
    QDir().mkdir(Percorso("map"));
    QImage immagine(4, 3, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    ASSERT_TRUE(immagine.save(Percorso("map/Base.PNG"), "PNG"));

    PreparaLinks(Percorso(QString()));
    QDir().mkdir(Percorso("dati"));
    // DBPath is written without a final slash; InitBase has to add it, because file names are
    // appended straight to gPathDati, as in the DBServer check below.
    AggiungiRiga(Percorso(QString()), "CfgWKS", {{"DBPath", Percorso("dati")}, {"IdWKS", 203}, {"TipoWKS", 1}});

    frmbase finestra;
    InitBase();
    EXPECT_EQ(gPathDati, Percorso("dati") + "/");
    EXPECT_EQ(gPostazione.DBServer, gPathDati + "DBKord02.mdb");
    auto* stampa = dynamic_cast<StampaFinta*>(gStampa());
    ASSERT_NE(stampa, nullptr);
    EXPECT_EQ(stampa->cartelle, QStringList{gPathApp});
    EXPECT_EQ(finestra.PercorsoImmagine(), Percorso("map/Base.PNG"));
    // An empty log is the real proof that the whole of InitBase went through, since a failed step
    // would only leave a line there.
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// The console reads its 750 texts from its folder: a row numbered 750 or
// above belongs to another program and is passed over.
TEST_F(AvvioTest, InitBaseLeggeISettecentocinquantaTestiDellaConsole)
{
    // The two rows sit on either side of the limit: 749 is the last number taken, 750 the first
    // one passed over, which then reads as an empty text.
    ScriviFile("testi.tsv", "749\tultimo della console\tthe console's last\n"
                            "750\toltre\tbeyond\n");
    frmbase finestra;
    InitBase();
    EXPECT_EQ(TestiLingua::Istanza().Testo(749), "ultimo della console");
    EXPECT_EQ(TestiLingua::Istanza().Testo(750), "");
    // The file has no row 724, so this text comes from elsewhere and must survive the reading of
    // the file.
    EXPECT_EQ(TestiLingua::Istanza().Testo(724), "Connessione chiusa dal terminale");
}

// A folder without settings gets the default master key before the
// workstation is read: no start logs a missing key.
TEST_F(AvvioTest, InitBaseDaAllaCartellaLaChiavePredefinita)
{
    PreparaLinks(Percorso(QString()));
    AggiungiRiga(Percorso(QString()), "CfgWKS", {{"IdWKS", 100}, {"TipoWKS", 0}});
    // Removed after the other preparations, so that InitBase surely meets a folder without
    // settings.
    QFile::remove(Percorso("impostazioni.ini"));
    frmbase finestra;
    InitBase();
    EXPECT_EQ(ChiaveMasterPredefinita(gPathApp), "90690593");
    EXPECT_EQ(gPostazione.MK, "90690593");
    // Only lines about the key are looked for: no print component is registered here, so InitBase
    // logs its 429 in this test too and the log is not empty.
    EXPECT_FALSE(LogContiene({"ChiaveMasterPredefinita"})) << RigheLog().join('\n').toStdString();
}

TEST_F(AvvioTest, InitBaseRichiudeIlDatabaseDeiLinkApertoAdAltri)
{
    PreparaLinks(Percorso(QString()));
    // This gives the file mode 644, which InitBase has to narrow to 600 and report.
    ASSERT_TRUE(QFile::setPermissions(Percorso("Links.mdb"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                 | QFile::ReadOther));
    frmbase finestra;
    InitBase();
    // Owner, group and others (the "user" bits repeat the owner's).
    const auto modo = QFile::permissions(Percorso("Links.mdb")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(modo, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(LogContiene({"Links.mdb holds secrets", "set back to 600"}));
}

TEST_F(AvvioTest, CodiciDiTramaBinariSalvoImpostazioneEsadecimale)
{
    struct Caso {
        const char* file; // nullptr: no settings file
        qint16 modoHex, inizio, fine;
    };
    // The setting counts only under [Seriale]; "hex" and "esadecimale" both work, in capitals too
    // and with spaces around the sign. Anything else means binary. The codes are 254 and 255 in
    // binary mode, 123 and 125 ('{' and '}') in hexadecimal mode. Binary cases after hexadecimal
    // ones show that the globals are set back, not just left alone.
    for (const Caso& c : {Caso{nullptr, 0, 254, 255}, Caso{"[Seriale]\nTrame=esadecimale\n", -1, 123, 125},
                          Caso{"[Seriale]\nTrame = HEX\n", -1, 123, 125}, Caso{"[Seriale]\nTrame=binario\n", 0, 254, 255},
                          Caso{"[Rete]\nChiaveMasterPredefinita=x\n[Seriale]\nTrame=hex\n", -1, 123, 125},
                          Caso{"Trame=esadecimale\n", 0, 254, 255}, Caso{"[Seriale]\nAltro=hex\n", 0, 254, 255}}) {
        QFile::remove(Percorso("impostazioni.ini"));
        if (c.file)
            ScriviFile("impostazioni.ini", c.file);
        ScegliCodiciTrama();
        EXPECT_EQ(gModoHex, c.modoHex) << (c.file ? c.file : "(none)");
        EXPECT_EQ(gCodInizio, c.inizio);
        EXPECT_EQ(gCodFine, c.fine);
    }
}

TEST_F(AvvioTest, ConsoleRistrettaPerITerminali)
{
    for (qint16 tipo = 0; tipo <= 5; ++tipo) {
        // Both globals start at the opposite of what a terminal gets, so types 3 and 4 must change
        // both, while for the other types both must still hold these values.
        gConsoleRistretta = 0;
        gFiltriSospesi = -1;
        ImpostaConsoleRistretta(tipo);
        const bool terminale = tipo == 3 || tipo == 4;
        EXPECT_EQ(gConsoleRistretta, terminale ? -1 : 0) << tipo;
        EXPECT_EQ(gFiltriSospesi, terminale ? 0 : -1) << tipo;
    }
}

TEST_F(AvvioTest, IntervalliDeiTimerDaiParametri)
{
    struct Caso { int valore, comandi, tick; };
    // Zero and negative values count as not set: the commands then fall back to 1100 and the main
    // tick to 0. 60000 must pass unchanged, which a signed 16-bit variable could not hold.
    for (const Caso& c : {Caso{0, 1100, 0}, Caso{100, 100, 100}, Caso{-5, 1100, 0}, Caso{60000, 60000, 60000}}) {
        ImpostaParametro(5, c.valore);
        ImpostaParametro(8, c.valore);
        EXPECT_EQ(IntervalloComandi(), c.comandi) << c.valore;
        EXPECT_EQ(IntervalloTickPrincipale(), c.tick) << c.valore;
    }
}

// Building the key table at start-up finds every window that records
// whether it is open closed, whatever a run before left in its flag.
TEST_F(AvvioTest, LaTabellaDelleChiaviChiudeIFlagDelleFinestre)
{
    // The lists hold pointers, so the loops set and check the globals themselves. A new window
    // flag that InitKeys closes is covered only once it is added here; a failure prints its
    // position in the list, from 0.
    std::vector<qint16*> numeri{&gSchedaAperta, &gMappaPerifericheAperta, &gDestroSensoreAperto, &gAckAperto,
                                &gVAAperto, &gMsgTerminaliAperto, &gComandiAperto, &gTelecomandiAperta,
                                &gRelecomandiAperto, &gMultipliAperto};
    std::vector<bool*> flag{&gFrmMappaBmpAperta, &gFrmMappaDwgAperta, &gFrmPannelloAperto, &gClickSensoreAperta,
                            &gClickPerifericaAperta, &gClickReleAperta};
    for (qint16* n : numeri)
        *n = -1;
    for (bool* f : flag)
        *f = true;
    gEsclusioneAperto = -1; // not one of them: left as it is
    InitKeys();
    for (size_t i = 0; i < numeri.size(); ++i)
        EXPECT_EQ(*numeri[i], 0) << i;
    for (size_t i = 0; i < flag.size(); ++i)
        EXPECT_FALSE(*flag[i]) << i;
    EXPECT_EQ(gEsclusioneAperto, -1);
    // InitKeys leaves this flag alone, so the test puts it back by hand for those that follow.
    gEsclusioneAperto = 0;
}

} // namespace
} // namespace velkor::prova
