// A terminal's side of what its server lists for it: the panel list ("L"
// texts) becoming the terminal's panels, keys and bindings, and the camera
// configuration (500 .. 501) becoming its recorder table, with the server's
// own senders at the other end of a loopback connection.
#include "tests/console/installation/prova_installazione.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/record_video.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/telecomandi.h"
#include "console/devices/video_camere.h"
#include "console/events/allarmi_ripresi.h"
#include "console/events/coda_eventi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/events/pesca_evento.h"
#include "console/events/riconoscimento.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/destro_sensore.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/pannello.h"
#include "console/network/liste_dal_server.h"
#include "console/network/liste_terminali.h"
#include "console/network/messaggi_console.h"
#include "console/network/servizio_rete.h"
#include "console/network/trasferimento_periferiche.h"
#include "console/protocols/tcp/record_server.h"
#include "tests/console/network/status_prova.h"
#include "tests/support/codici_evento_prova.h"
#include "tests/support/rete_prova.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

const QString kStampListaA = QStringLiteral("10:00:0001032025");
const QString kStampListaB = QStringLiteral("11:00:0001032025");

// A recorder as the camera configuration carries it: every camera with the
// values a terminal gives the fields that do not travel.
TRegistratore RegistratoreServer(qint16 id, qint16 tipo, const QString& descrizione)
{
    TRegistratore r;
    r.idCamera = id;
    r.Tipo = tipo;
    r.NumCamere = CamereDelTipo(tipo);
    r.Descrizione = descrizione;
    r.Indirizzo = QStringLiteral("10.0.0.%1").arg(id);
    r.UserId = QStringLiteral("admin");
    r.Password = QStringLiteral("s3greta");
    r.Resolution = 2;
    r.Twip = 1440;
    InitVideoCamere(r);
    for (int c = 1; c <= r.Camere.Conta(); ++c) {
        TVideoCamera& cam = r.Camere[c];
        cam.Secondi = 1;
        cam.Minuti = 1;
        cam.ChiudiPreset = 1;
        cam.abilitato = c % 2 == 0 ? -1 : 0;
    }
    return r;
}

// Link 1: the server's TER link, slot 1 this terminal over loopback. Link 2:
// the terminal's MON link to server 3. Server 3's installation database holds
// panels 45 (stamp A) and 46 (stamp B).
class ListeDalServerTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetChiavi();
        ResetTrasferimentoPeriferiche();
        ResetListeDalServer();
        ResetVideoCamere();
        gPostazione.ServId = 1;
        gPostazione.NumTerminale = 1;
        gPostazione.tipoWKS = RuoloWKS::TerminaleLocale;

        for (const auto& [cod, descrizione, stamp] :
             {std::tuple{45, "Banca centro", kStampListaA}, std::tuple{46, "Deposito", kStampListaB}}) {
            auto p = std::make_unique<TPeriferica>();
            clearperiferica(3, static_cast<qint16>(cod), *p);
            p->Descrizione = QString::fromLatin1(descrizione);
            p->UltimaModifica = stamp;
            SpecchiaSettore0(*p, p->Settori[0]);
            SavePeriferica(*p);
        }

        Collegamento ter;
        ter.IDseriale = 1;
        ter.tipo = TipoLink::TER;
        Schedino terminale;
        terminale.ServId = 1;
        terminale.NumTerminale = 1;
        ter.Schedini.Aggiungi(terminale);
        gCollegamenti.Aggiungi(ter);
        Collegamento mon;
        mon.IDseriale = 2;
        mon.tipo = TipoLink::MON;
        mon.ServIdPeer = 3;
        gCollegamenti.Aggiungi(mon);
        InitStatoLink();

        const int portaServer = PortaLibera();
        const int portaTerminale = PortaLibera();
        m_ter = std::make_shared<CollegamentoRete>();
        m_ter->Init(QStringLiteral("TER"), portaTerminale, portaServer, QStringLiteral("127.0.0.1"), 1, 1, 1, 1, 0, 0,
                    QStringLiteral("L1st3!rete"));
        m_mon = std::make_shared<CollegamentoRete>();
        m_mon->Init(QStringLiteral("MON"), portaServer, portaTerminale, QStringLiteral("127.0.0.1"), 2, 3, 0, 1, 0, 0,
                    QStringLiteral("L1st3!rete"));
        gCollegamenti[1].Schedini[1].OggettoRete = m_ter;
        gCollegamenti[2].OggettoRete = m_mon;
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ter->Connesso() && m_mon->Connesso(); }, kAttesaRete));
    }
    void TearDown() override
    {
        gCollegamenti[1].Schedini[1].OggettoRete.reset();
        gCollegamenti[2].OggettoRete.reset();
        m_ter.reset();
        m_mon.reset();
        ResetListeDalServer();
        ResetTrasferimentoPeriferiche();
        ResetVideoCamere();
        ResetChiavi();
        ResetStatoCollegamenti();
        ResetInterfaccia();
        ResetComandiFinestre();
        ResetPorteTelecomandi();
        ResetFinestraDestroSensore();
        ResetRete();
        CartellaInstallazione::TearDown();
    }

    Collegamento& Mon() { return gCollegamenti[2]; }

    // The list of panels 3-45 and 3-46 with the server's stamps.
    void ListaDueCentrali(const QString& stamp46 = kStampListaB)
    {
        for (const QString& t : {QStringLiteral("L091"), QStringLiteral("L09203045") + kStampListaA,
                                 QStringLiteral("L09203046") + stamp46, QStringLiteral("L093")})
            ComunicazioneListaCentrali(2, t);
    }

    // What reached the server's slot, as service codes with xx and yyy
    // ("121 03045").
    QStringList AlServer()
    {
        QStringList r;
        for (const QString& t : Arrivati(*m_mon, *m_ter))
            r << Mid(t, 6, 3) + QLatin1Char(' ') + Mid(t, 9, 5);
        return r;
    }

    // One camera configuration message of server 3 for recorder `id`.
    static void Camera(qint16 codice, qint16 id, const QString& payload = QString())
    {
        RiceviListaVideoCamere(2, ComponiMsgServizio(codice, 3, 0, codice == 500 || codice == 501 ? 0 : 3, id, payload));
    }

    QString Servizio(qint16 codice, qint16 xx, qint16 yyy, const QString& payload = QString()) const
    {
        return ComponiMsgServizio(codice, 3, 0, xx, yyy, payload);
    }

    std::shared_ptr<CollegamentoRete> m_ter;
    std::shared_ptr<CollegamentoRete> m_mon;
};

TEST_F(ListeDalServerTest, EachListedPanelIsASlotAddressedByServIdAndCode)
{
    struct Caso {
        QString testo;
        qint16 ServId;
        qint16 CodPeriferica;
        qint32 IdScheda;
    };
    const Caso casi[] = {
        {QStringLiteral("L09203045") + kStampListaA, 3, 45, 3045},
        // Past what 16 bits hold.
        {QStringLiteral("L09233001") + kStampListaA, 33, 1, 33001},
        {QStringLiteral("L09299999") + kStampListaA, 99, 999, 99999},
    };
    ComunicazioneListaCentrali(2, QStringLiteral("L091"));
    for (const Caso& c : casi)
        ComunicazioneListaCentrali(2, c.testo);
    ASSERT_EQ(Mon().NumSchedini(), 3);
    for (int i = 1; i <= 3; ++i) {
        const Caso& c = casi[i - 1];
        const Schedino& s = Mon().Schedini[i];
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(s.ServId, c.ServId);
        EXPECT_EQ(s.CodPeriferica, c.CodPeriferica);
        EXPECT_EQ(s.IdScheda, c.IdScheda);
        EXPECT_EQ(s.IDseriale, 2);
        EXPECT_EQ(s.UltimaModifica, kStampListaA);
    }
    // A list text on a link that is not MON changes nothing.
    ComunicazioneListaCentrali(1, QStringLiteral("L091"));
    ComunicazioneListaCentrali(1, QStringLiteral("L09203045") + kStampListaA);
    EXPECT_EQ(gCollegamenti[1].NumSchedini(), 1);
}

TEST_F(ListeDalServerTest, LocalTerminalReadsThePanelsFromTheirServersDatabaseAndSubscribes)
{
    ListaDueCentrali(QStringLiteral("12:00:0001032025"));

    ASSERT_EQ(gNumTotalePeriferiche, 2);
    const int i45 = IndicePeriferica(3, 45);
    ASSERT_GT(i45, 0);
    EXPECT_EQ(gListaTotalePeriferiche[i45].Descrizione, QStringLiteral("Banca centro"));
    EXPECT_EQ(gListaTotalePeriferiche[i45].IndiceLink, 2);
    EXPECT_EQ(gListaTotalePeriferiche[i45].IndiceDevice, 1);
    EXPECT_TRUE(Mon().Schedini[1].Allineata);
    EXPECT_FALSE(Mon().Schedini[2].Allineata);
    const qint16 key = FindKeyServCod(3, 46, 99);
    ASSERT_GT(key, 0);
    EXPECT_EQ(gKeys[key].Link, 2);
    EXPECT_EQ(gKeys[key].NomePeriferica, QStringLiteral("Deposito"));
    // A local terminal checks no configuration: it subscribes at once.
    EXPECT_EQ(AlServer(), QStringList({"121 03045", "121 03046"}));

    // The same list again overwrites the entries instead of adding new ones.
    ListaDueCentrali();
    EXPECT_EQ(gNumTotalePeriferiche, 2);
}

TEST_F(ListeDalServerTest, RemoteTerminalAsksOnlyForThePanelNotAligned)
{
    Mon().Remoto = -1;
    ListaDueCentrali(QStringLiteral("12:00:0001032025"));
    EXPECT_EQ(AlServer(), QStringList({"201 03046"}));
}

TEST_F(ListeDalServerTest, ChangedPanelIsFetchedByARemoteTerminalAndRereadByALocalOne)
{
    ListaDueCentrali();
    AlServer();
    // The server's copy of 3-45 changes in the shared database.
    auto p = std::make_unique<TPeriferica>();
    LoadPeriferica(3, 45, *p);
    p->Descrizione = QStringLiteral("Banca centro nord");
    SpecchiaSettore0(*p, p->Settori[0]);
    SavePeriferica(*p);

    Mon().Remoto = -1;
    ComunicazioneListaCentrali(2, QStringLiteral("L09403045"));
    EXPECT_EQ(AlServer(), QStringList({"201 03045"}));
    EXPECT_EQ(gKeys[FindKeyServCod(3, 45, 99)].NomePeriferica, QStringLiteral("Banca centro"));

    Mon().Remoto = 0;
    ComunicazioneListaCentrali(2, QStringLiteral("L09403045"));
    EXPECT_TRUE(AlServer().isEmpty());
    EXPECT_EQ(gKeys[FindKeyServCod(3, 45, 99)].NomePeriferica, QStringLiteral("Banca centro nord"));
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(3, 45)].Descrizione, QStringLiteral("Banca centro nord"));

    // A panel the terminal does not supervise: nothing.
    Mon().Remoto = -1;
    ComunicazioneListaCentrali(2, QStringLiteral("L09403047"));
    EXPECT_TRUE(AlServer().isEmpty());
}

TEST_F(ListeDalServerTest, NewListTakesTheOldOneDownWithItsTransferAndWindows)
{
    Mon().Remoto = -1;
    ListaDueCentrali();
    AlServer();
    const qint16 key = FindKeyServCod(3, 45, 99);
    ASSERT_GT(key, 0);
    // A transfer of 3-46 is open when the new list begins.
    RiceviDatiPeriferica(2, Servizio(202, 3, 46));

    QStringList chiuse;
    // The command windows' ports are put back as they were at the end.
    struct PorteRimesse {
        const PorteComandi salvate = PorteFinestreComandi();
        ~PorteRimesse() { PorteFinestreComandi() = salvate; }
    } rimesse;
    PorteFinestraTelecomandi().ChiudiFinestra = [&] { chiuse << QStringLiteral("FrmTelecomandi"); };
    PorteFinestreComandi().ChiudiRelecomandi = [&] { chiuse << QStringLiteral("FrmRelecomandi"); };
    PorteFinestreComandi().ChiudiEsclusione = [&] { chiuse << QStringLiteral("FrmEsclusione"); };
    PorteFinestreComandi().ChiudiPEsclusione = [&] { chiuse << QStringLiteral("FrmPEsclusione"); };
    PorteFinestreComandi().ChiudiComandiAttiva = [&] { chiuse << QStringLiteral("frmComandi"); };
    CablaChiusuraDestroSensore([&] { chiuse << QStringLiteral("FrmDestroSensore"); });
    gDestroSensoreAperto = -1;
    PorteClickMappe click;
    click.ChiudiClickPeriferica = [&] { chiuse << QStringLiteral("FrmClickperiferica"); };
    click.PanClickVisibile = [] { return true; };
    click.ChiudiPanClick = [&] { chiuse << QStringLiteral("PanClickperiferica"); };
    CablaPorteClickMappe(click);
    gClickPerifericaAperta = true;
    gFrmPannelloAperto = true;

    ComunicazioneListaCentrali(2, QStringLiteral("L091"));
    gClickPerifericaAperta = false;
    gFrmPannelloAperto = false;
    ResetPorteClickMappe();

    EXPECT_EQ(Mon().NumSchedini(), 0);
    EXPECT_EQ(gKeys[key].CodPeriferica, -1);
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(3, 45)].IndiceLink, 0);
    EXPECT_EQ(chiuse, QStringList({"FrmTelecomandi", "FrmRelecomandi", "FrmEsclusione", "FrmPEsclusione",
                                   "frmComandi", "FrmClickperiferica", "PanClickperiferica", "FrmDestroSensore"}));
    // A record of the cut transfer that comes late lands nowhere.
    const QString prima = gListaTotalePeriferiche[IndicePeriferica(3, 46)].Descrizione;
    RiceviDatiPeriferica(2, Servizio(204, 3, 46, QStringLiteral("tardivo")));
    EXPECT_EQ(gListaTotalePeriferiche[IndicePeriferica(3, 46)].Descrizione, prima);
    ResetPorteTelecomandi();
    ResetFinestraDestroSensore();
}

// A terminal gets its server's list again at every new session: a panel
// listed again keeps its keys, whatever its place in the list and however
// long the list left it out, so the key table does not grow with the cuts
// (events and commands name keys up to 999 only). A panel left out has no
// live key meanwhile.
TEST_F(ListeDalServerTest, APanelListedAgainKeepsItsKeys)
{
    {
        // 3-46 is divided into sectors, 2 and 5 in use: a key each.
        auto p = std::make_unique<TPeriferica>();
        LoadPeriferica(3, 46, *p);
        p->Tipo = 1;
        SpecchiaSettore0(*p, p->Settori[0]);
        p->Settori[0].Attivo = 0;
        for (qint16 n : {2, 5}) {
            p->Settori[n].Attivo = -1;
            p->Settori[n].Descrizione = QStringLiteral("settore %1").arg(n);
        }
        bool salvata = false;
        SavePeriferica(*p, salvata);
        ASSERT_TRUE(salvata);
    }
    ListaDueCentrali();
    const qint16 k45 = FindKeyServCod(3, 45, 99);
    const qint16 k46 = FindKeyServCod(3, 46, 2);
    const qint16 k46s5 = FindKeyServCod(3, 46, 5);
    ASSERT_GT(k45, 0);
    ASSERT_GT(k46, 0);
    ASSERT_GT(k46s5, 0);
    const qint16 chiavi = gNumKeys;
    for (int volta = 1; volta <= 30; ++volta)
        ListaDueCentrali();
    EXPECT_EQ(gNumKeys, chiavi);
    EXPECT_EQ(FindKeyServCod(3, 45, 99), k45);
    EXPECT_EQ(FindKeyServCod(3, 46, 2), k46);
    EXPECT_EQ(FindKeyServCod(3, 46, 5), k46s5);
    EXPECT_EQ(gKeys[k46s5].NomeKey, QStringLiteral("Deposito settore 5"));

    // A list without 3-46, then one with the two panels the other way round.
    for (const QString& t : {QStringLiteral("L091"), QStringLiteral("L09203045") + kStampListaA, QStringLiteral("L093")})
        ComunicazioneListaCentrali(2, t);
    EXPECT_TRUE(gKeys[k46].Rimossa());
    EXPECT_TRUE(gKeys[k46s5].Rimossa());
    EXPECT_EQ(FindKeyServCod(3, 46, 99), -1);
    for (const QString& t : {QStringLiteral("L091"), QStringLiteral("L09203046") + kStampListaB,
                             QStringLiteral("L09203045") + kStampListaA, QStringLiteral("L093")})
        ComunicazioneListaCentrali(2, t);
    EXPECT_EQ(gNumKeys, chiavi);
    EXPECT_EQ(Mon().Schedini[1].KeySettore[2], k46);
    EXPECT_EQ(Mon().Schedini[1].KeySettore[5], k46s5);
    EXPECT_EQ(Mon().Schedini[2].KeySettore[0], k45);
    EXPECT_EQ(gKeys[k46].NomePeriferica, QStringLiteral("Deposito"));
    EXPECT_EQ(gKeys[k45].NomePeriferica, QStringLiteral("Banca centro"));
    EXPECT_EQ(PerifericaKey(k46).IndiceDevice, 1);
    EXPECT_EQ(PerifericaKey(k45).IndiceDevice, 2);
}

TEST_F(ListeDalServerTest, NewListRebuildsTheOpenPanelAndServerOverview)
{
    QStringList chiamate;
    PorteClickMappe porte;
    porte.NascondiSettori = [&] { chiamate << QStringLiteral("NascondiSettori"); };
    porte.RefreshPannello = [&] { chiamate << QStringLiteral("RefreshPannello"); };
    porte.RicaricaMappaPeriferiche = [&] { chiamate << QStringLiteral("RicaricaMappaPeriferiche"); };
    CablaPorteClickMappe(porte);

    // Closed windows are left alone.
    ListaDueCentrali();
    EXPECT_TRUE(chiamate.isEmpty());

    gFrmPannelloAperto = true;
    gPannello.StrisciaVisibile = true;
    gMappaPerifericheAperta = -1;
    ListaDueCentrali();
    gFrmPannelloAperto = false;
    gPannello.StrisciaVisibile = false;
    gMappaPerifericheAperta = 0;
    ResetPorteClickMappe();
    EXPECT_EQ(chiamate, QStringList({"NascondiSettori", "RefreshPannello", "RicaricaMappaPeriferiche"}));
}

// ---- cameras ----------------------------------------------------------------------------

TEST_F(ListeDalServerTest, TerminalEndsWithTheServersRecordersFieldForField)
{
    // The server: a recorder of 9 cameras whose second camera is placed on a
    // map, and one of 16.
    TRegistratore primo = RegistratoreServer(4, 1, QStringLiteral("NVR ingresso"));
    primo.Camere[1].Descrizione = QStringLiteral("cancello");
    primo.Camere[2].NumMappe = 1;
    primo.Camere[2].Mappe.Ridimensiona(1);
    primo.Camere[2].Mappe[1].nomefile = QStringLiteral("piano.bmp");
    primo.Camere[2].Mappe[1].top = 40;
    primo.Camere[2].Mappe[1].left = 12.5F;
    gRegistratori.Aggiungi(primo);
    gRegistratori.Aggiungi(RegistratoreServer(7, 2, QStringLiteral("NVR magazzino")));
    gNumRegistratori = 2;
    const Tabella1<TRegistratore> delServer = gRegistratori;
    TrasmettiListaVideoCamere(1, 1);
    const QStringList ricevuti = Arrivati(*m_ter, *m_mon);
    ASSERT_FALSE(ricevuti.isEmpty());

    // The terminal had a recorder of its own.
    gRegistratori.Svuota();
    gRegistratori.Aggiungi(RegistratoreServer(9, 1, QStringLiteral("locale")));
    gNumRegistratori = 1;
    for (const QString& t : ricevuti)
        ComunicazioneDiServizio(2, t);

    ASSERT_EQ(gNumRegistratori, 2);
    EXPECT_TRUE(gRegistratori == delServer);
    // The camera pseudo-link, with its runtime record.
    ASSERT_EQ(gNumCollegamenti(), 3);
    EXPECT_EQ(gCollegamenti[3].tipo, TipoLink::TLC);
    ASSERT_EQ(gStatoCollegamenti.Conta(), 3);
    EXPECT_GT(gStatoCollegamenti[3].ricevuti.Capacita, 0);
    // A second configuration adds no second one.
    ComunicazioneDiServizio(2, ComponiMsgServizio(500, 3, 0, 0, 0, QString()));
    EXPECT_EQ(gNumCollegamenti(), 3);
    EXPECT_EQ(gNumRegistratori, 0);

    // The session lost: the recorders received are dropped.
    for (const QString& t : ricevuti)
        ComunicazioneDiServizio(2, t);
    Mon().LoginAccettato = true;
    ComunicazioneDiServizio(2, ComponiMsgServizio(115, 3, 0, 0, 0, QString()));
    EXPECT_EQ(gNumRegistratori, 0);
}

TEST_F(ListeDalServerTest, CameraRecordsApplyOnlyToTheRecorderInTransfer)
{
    Camera(500, 0);
    Camera(502, 4);
    Camera(508, 4, QStringLiteral("01"));
    Camera(513, 4, QStringLiteral("002001"));
    Camera(511, 5, QStringLiteral("001altro registratore"));
    Camera(511, 4, QStringLiteral("010fuori"));
    Camera(521, 4, QStringLiteral("002001../../etc/passwd"));
    Camera(521, 4, QStringLiteral("002002piano.bmp"));
    const TRegistratore dopoRifiuti = gRegistratori[1];
    Camera(521, 4, QStringLiteral("002001piano.bmp"));
    Camera(503, 4);
    Camera(511, 4, QStringLiteral("001dopo la fine"));
    Camera(502, 4);
    Camera(508, 4, QStringLiteral("01"));
    ComunicazioneListaCentrali(2, QStringLiteral("L091"));
    Camera(504, 4, QStringLiteral("dopo una nuova lista"));
    Camera(502, 4);
    ComunicazioneDiServizio(2, ComponiMsgServizio(117, 3, 0, 0, 0, QString()));
    Camera(504, 4, QStringLiteral("dopo la fine della sessione"));

    ASSERT_EQ(gNumRegistratori, 1);
    EXPECT_EQ(dopoRifiuti.Camere[1].Descrizione, QStringLiteral("VideoCamera 001"));
    EXPECT_EQ(dopoRifiuti.Camere[2].Mappe[1].nomefile, QString());
    const TRegistratore& r = gRegistratori[1];
    EXPECT_EQ(r.Descrizione, QString());
    // The last 502 emptied the camera list; nothing came after it.
    EXPECT_EQ(r.NumCamere, 0);
}

TEST_F(ListeDalServerTest, RecorderSentTwiceIsReplacedWhole)
{
    Camera(500, 0);
    Camera(502, 4);
    Camera(504, 4, QStringLiteral("primo"));
    Camera(508, 4, QStringLiteral("01"));
    Camera(511, 4, QStringLiteral("001cancello"));
    Camera(503, 4);
    Camera(502, 4);
    Camera(504, 4, QStringLiteral("secondo"));
    Camera(508, 4, QStringLiteral("02"));
    Camera(503, 4);
    Camera(501, 0);
    ASSERT_EQ(gNumRegistratori, 1);
    EXPECT_EQ(gRegistratori[1].Descrizione, QStringLiteral("secondo"));
    EXPECT_EQ(gRegistratori[1].NumCamere, 16);
    EXPECT_EQ(gRegistratori[1].Camere[1].Descrizione, QStringLiteral("VideoCamera 001"));
}

// A server that sends camera records without end, a hundred a second for a
// minute, each with a map file name of its own that is not a bare name, or
// for a camera the recorder does not have: what the error log gets of them
// stays within a fixed number of bytes, with one line for each kind counting
// those held back when the minute is over, and the line logged before them
// stays. The names made up anew on every line are one kind of line: they do
// not use up the kinds of the server's link, so that a line of another kind
// from it (a panel of another server refused, in the middle of the flood) is
// written at its time.
TEST_F(ListeDalServerTest, ServerSendingNewBadCameraRecordsDoesNotFloodTheErrorLog)
{
    QDateTime adesso(QDate(2026, 3, 1), QTime(10, 0, 0));
    RegistroErrori::Istanza().ImpostaOrologio([&adesso] { return adesso; });
    LogErrore(0, 0, 3265, QStringLiteral("error LoadSuoni"));
    Camera(500, 0);
    Camera(502, 4);
    Camera(508, 4, QStringLiteral("01"));
    Camera(513, 4, QStringLiteral("002001"));
    const auto nome = [](int n) {
        QString lettere;
        for (int i = 0; i < 5; ++i, n /= 26)
            lettere += QChar(u'a' + n % 26);
        return lettere;
    };
    const qint64 prima = QFileInfo(Percorso(QStringLiteral("errori.log"))).size();
    for (int s = 0; s < 59; ++s) {
        adesso = adesso.addSecs(1);
        for (int i = 0; i < 50; ++i) {
            Camera(521, 4, QStringLiteral("002001") + nome(s * 50 + i) + QStringLiteral("/piano.bmp"));
            Camera(511, 4, QStringLiteral("099") + nome(s * 50 + i));
        }
        if (s == 30)
            LogContato(2, 0, 0, QStringLiteral("RiceviDatiPeriferica: panel 07-003 of another server refused"), {},
                       FonteCollegamento(2));
    }
    adesso = adesso.addSecs(2);
    RegistroErrori::Istanza().Tick();
    EXPECT_LT(QFileInfo(Percorso(QStringLiteral("errori.log"))).size() - prima, 24 * 1024);
    EXPECT_TRUE(RigheLog().value(0).endsWith(QStringLiteral("\t3265\terror LoadSuoni")));
    const QStringList conteggi = RigheLog().filter(QStringLiteral("lines from link 2 held back since the last line"));
    EXPECT_EQ(conteggi.size(), 2) << conteggi.join('\n').toStdString();
    EXPECT_EQ(conteggi.filter(QStringLiteral("of the kind \"RiceviListaVideoCamere: map file refused, not a bare file "
                                             "name\"")).size(),
              1);
    EXPECT_EQ(RigheLog().filter(QStringLiteral("\tRiceviDatiPeriferica: panel 07-003 of another server refused")).size(), 1);
    EXPECT_EQ(conteggi.filter(QStringLiteral("of the kind \"RiceviListaVideoCamere: record ignored\"")).size(), 1);
    EXPECT_TRUE(gRegistratori[1].Camere[2].Mappe[1].nomefile.isEmpty());
}

TEST_F(ListeDalServerTest, ProgressWindowFollowsARecorder)
{
    FinestraStatusProva status;
    const QString testo = TestiLingua::Istanza().Testo(547);
    ASSERT_FALSE(testo.isEmpty());

    Camera(500, 0);
    Camera(502, 4);
    EXPECT_EQ(status.titoli, QStringList({testo}));
    EXPECT_EQ(status.valore, 0);
    Camera(504, 4, QStringLiteral("NVR ingresso"));
    Camera(508, 4, QStringLiteral("01"));
    Camera(511, 4, QStringLiteral("001cancello"));
    EXPECT_EQ(status.titoli.last(), testo + QStringLiteral(" NVR ingresso"));
    EXPECT_EQ(status.valore, 5);
    EXPECT_FALSE(status.nascosta);
    Camera(503, 4);
    EXPECT_EQ(status.valore, 100);
    EXPECT_TRUE(status.nascosta);
    // A recorder cut by a new list takes the window away as well.
    Camera(502, 5);
    status.nascosta = false;
    ComunicazioneListaCentrali(2, QStringLiteral("L091"));
    EXPECT_TRUE(status.nascosta);
}

// ---- the panels' state replayed at a new session ----------------------------------------

// Panel 3-45 with sensors 7 and 8 whose alarms of code 11 want an
// acknowledgement; the terminal in session with its server.
class AllarmiDopoUnTaglio : public ListeDalServerTest {
protected:
    void SetUp() override
    {
        ListeDalServerTest::SetUp();
        {
            auto p = std::make_unique<TPeriferica>();
            LoadPeriferica(3, 45, *p);
            NewSensore(8, *p);
            for (qint16 n : {7, 8}) {
                p->Sensori[n].Descrizione = QStringLiteral("Porta caveau %1").arg(n);
                p->Sensori[n].NTipo = 1;
                p->Sensori[n].RichiestoAck = -1;
            }
            bool salvata = false;
            SavePeriferica(*p, salvata);
            ASSERT_TRUE(salvata);
        }
        gMaxCodEvento = 122;
        CodiciEventoDiCentrale();
        gCodiciEvento[11].EventoinRicezione = -1;
        gCodiciEvento[11].EventodiGruppo = 111;
        Decodificatori().ArrivatoMON = ArrivatoMON;
        InitCodaEventi();
        gCodaAck.Svuota();
    }
    void TearDown() override
    {
        gCodaAck.Svuota();
        InitCodaEventi();
        SvuotaListeEventiRicezione();
        ResetRiconoscimento();
        ResetDecodificatori();
        ResetCodiciEvento();
        ResetAllarmiRipresi();
        ListeDalServerTest::TearDown();
    }

    // The server's line of an alarm of code 11 on zone z of panel 3-45.
    static QString Allarme(qint16 zona, const QString& stamp)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, TipoPerifericaKey(FindKeyServCod(3, 45, 99)), 11, zona);
        EXPECT_EQ(a.Tipo, TipoIndirizzo::Sensore);
        return QStringLiteral("Z0304500E011") + a.Chiave + stamp;
    }
    // The terminal's link ticks until `fatto`, then the main ticks take every
    // record raised.
    static void Leggi(const std::function<bool()>& fatto)
    {
        EXPECT_TRUE(AttendiConTick([&] {
            LeggiMsgRete(2);
            return fatto();
        }));
        Pesca();
    }
    static void Pesca()
    {
        while (gCodaEventi.Conta() > 0)
            PescaEvento();
    }
    bool Confermate() { return Mon().Schedini[1].StatoConfermato && Mon().Schedini[2].StatoConfermato; }
    static QList<qint16> ZoneInRicezione()
    {
        QList<qint16> zone;
        for (const VoceRicezione& v : Ricezione().Voci())
            if (v.CodEvento() == 11)
                zone << v.NumZona();
        std::sort(zone.begin(), zone.end());
        return zone;
    }
    // First session: the list sent and both panels confirmed, then the alarm
    // of zone `zona` comes. The acknowledgement it asks of the operator, taken
    // from its queue.
    QString PrimaSessione(qint16 zona, const QString& stamp)
    {
        ComunicazioneDiServizio(2, Servizio(116, 0, 0));
        ListaDueCentrali();
        m_ter->Invia(Servizio(122, 3, 45));
        m_ter->Invia(Servizio(122, 3, 46));
        m_ter->Invia(Allarme(zona, stamp));
        Leggi([&] { return Confermate() && gCodaEventi.Conta() > 0; });
        EXPECT_EQ(gCodaAck.Conta(), 1);
        return gCodaAck.Preleva();
    }
    // After a cut, the server replays `allarmi` and confirms both panels.
    void Ripresa(const QStringList& allarmi)
    {
        for (const QString& a : allarmi)
            m_ter->Invia(a);
        m_ter->Invia(Servizio(122, 3, 45));
        m_ter->Invia(Servizio(122, 3, 46));
        Leggi([&] { return Confermate(); });
    }
    // The session lost and opened again; the server sends the list again.
    void Taglio()
    {
        ComunicazioneDiServizio(2, Servizio(115, 0, 0));
        ComunicazioneDiServizio(2, Servizio(116, 0, 0));
        ListaDueCentrali();
        Pesca();
        AlServer();
    }
};

// The server replays a panel's alarms when a terminal subscribes to it again
// after a cut, so that the terminal shows the same picture: an alarm the
// terminal's operator acknowledged before the cut is shown again but not asked
// again; one the terminal never saw (it came during the cut) is asked; an
// alarm that comes live afterwards is asked, whatever it repeats.
TEST_F(AllarmiDopoUnTaglio, AnAlarmAcknowledgedBeforeACutIsShownAgainAfterItButNotAskedAgain)
{
    // First session: the subscriptions confirmed, then the alarm of sensor 7
    // comes and its operator acknowledges it.
    const QString stamp7 = QStringLiteral("10:15:3001032025");
    const QString chiesto = PrimaSessione(7, stamp7);
    EXPECT_EQ(LeggiRecordEvento(chiesto).Zona.Zona, 7);
    RegAcknoledge(chiesto, kCodiceAckOperatore);
    Pesca();

    Taglio();
    ASSERT_FALSE(Confermate());

    // The server replays panel 3-45's alarms before confirming it: the one
    // acknowledged and one of sensor 8 that came during the cut.
    Ripresa({Allarme(8, QStringLiteral("10:20:0001032025")), Allarme(7, stamp7)});
    EXPECT_EQ(ZoneInRicezione(), QList<qint16>({7, 8}));
    ASSERT_EQ(gCodaAck.Conta(), 1);
    EXPECT_EQ(LeggiRecordEvento(gCodaAck.Preleva()).Zona.Zona, 8);

    // Sensor 7 again, live: a new alarm, asked.
    m_ter->Invia(Allarme(7, QStringLiteral("10:40:0001032025")));
    Leggi([] { return gCodaEventi.Conta() > 0; });
    ASSERT_EQ(gCodaAck.Conta(), 1);
    EXPECT_EQ(LeggiRecordEvento(gCodaAck.Preleva()).DataOra, QStringLiteral("10:40:0001032025"));
}

// An alarm still waiting for its acknowledgement when the session is cut
// keeps naming its panel under the new list: the operator acknowledges it
// afterwards, and the server's replay of it is shown but not asked again.
TEST_F(AllarmiDopoUnTaglio, AnAlarmWaitingAcrossANewListStillNamesItsPanel)
{
    const QString stamp7 = QStringLiteral("10:15:3001032025");
    const QString inAttesa = PrimaSessione(7, stamp7);

    Taglio();
    const qint16 key = LeggiRecordEvento(inAttesa).Key;
    EXPECT_FALSE(gKeys[key].Rimossa());
    EXPECT_EQ(ServIdKey(key), 3);
    EXPECT_EQ(CodPerifericaKey(key), 45);
    EXPECT_EQ(key, FindKeyServCod(3, 45, 99));

    RegAcknoledge(inAttesa, kCodiceAckOperatore);
    Pesca();
    Ripresa({Allarme(7, stamp7)});
    EXPECT_EQ(ZoneInRicezione(), QList<qint16>({7}));
    EXPECT_EQ(gCodaAck.Conta(), 0);
}

// An alarm still waiting for its acknowledgement when the server replays it
// after a cut (the operator had not answered yet, or the cut came twice) is
// one alarm: asked once, acknowledged once, with one row 38.
TEST_F(AllarmiDopoUnTaglio, AnAlarmStillWaitingWhenTheServerReplaysItIsNotAskedTwice)
{
    const QString stamp7 = QStringLiteral("10:15:3001032025");
    const QString inAttesa = PrimaSessione(7, stamp7);

    for (int taglio = 1; taglio <= 2; ++taglio) {
        SCOPED_TRACE(taglio);
        Taglio();
        Ripresa({Allarme(7, stamp7)});
        EXPECT_EQ(ZoneInRicezione(), QList<qint16>({7}));
        EXPECT_EQ(gCodaAck.Conta(), 0) << "the alarm waiting in the window is asked a second time";
    }
    RegAcknoledge(inAttesa, kCodiceAckOperatore);
    Pesca();
    EXPECT_EQ(gCodaAck.Conta(), 0);
}

// Past the alarms it remembers, a terminal forgets the one it learnt first,
// whatever the panels' clocks say: an alarm just asked of a panel whose clock
// is years behind is still known when the server replays it, and so is its
// replay mark, while the first alarms asked (and the first marks made) are
// the ones forgotten. A forgotten alarm is asked again, never lost.
TEST_F(AllarmiDopoUnTaglio, PastTheAlarmsItRemembersATerminalForgetsTheOneLearntFirst)
{
    ComunicazioneDiServizio(2, Servizio(116, 0, 0));
    ListaDueCentrali();
    ASSERT_GT(CodPerifericaKey(FindKeyServCod(3, 45, 99)), 0);
    const auto allarme = [](qint16 zona, const QDateTime& quando) {
        RecordEvento r;
        r.Key = FindKeyServCod(3, 45, 99);
        r.CodEvento = 11;
        r.Zona.Zona = zona;
        r.Ora = quando.time();
        r.Data = quando.date();
        return r;
    };
    const auto segna = [](qint16 zona, const QDateTime& quando) {
        SegnaAllarmeRipreso(3, 45, 11, zona, quando.toString(QStringLiteral("hh:mm:ssddMMyyyy")));
    };
    const auto ripresoGiaChiesto = [&](qint16 zona, const QDateTime& quando) {
        segna(zona, quando);
        return RipresoGiaChiesto(allarme(zona, quando));
    };
    // 4096 alarms of sensors 7 and 8 from 22:00 on 1 March, one a second;
    // then one from a panel whose clock is back in 2001, then one after
    // midnight.
    const QDateTime sera(QDate(2025, 3, 1), QTime(22, 0, 0));
    const QDateTime orologioIndietro(QDate(2001, 1, 1), QTime(8, 0, 0));
    const QDateTime notte(QDate(2025, 3, 2), QTime(0, 30, 0));
    for (int n = 0; n < 4096; ++n)
        RicordaChiesto(allarme(static_cast<qint16>(7 + n % 2), sera.addSecs(n)));
    RicordaChiesto(allarme(7, orologioIndietro));
    RicordaChiesto(allarme(8, notte));

    EXPECT_TRUE(ripresoGiaChiesto(7, orologioIndietro)) << "the alarm just asked was forgotten for its panel's clock";
    EXPECT_TRUE(ripresoGiaChiesto(8, notte));
    EXPECT_TRUE(ripresoGiaChiesto(7, sera.addSecs(2)));
    EXPECT_FALSE(ripresoGiaChiesto(7, sera));
    EXPECT_FALSE(ripresoGiaChiesto(8, sera.addSecs(1)));

    // The replay marks likewise: 4095 marks of the evening's alarms still
    // known, the mark of the alarm of the panel whose clock is behind, one
    // more of the evening. The first mark made is the one forgotten: its
    // alarm, though asked already, is asked again.
    for (int n = 0; n < 4095; ++n)
        segna(static_cast<qint16>(7 + n % 2), sera.addSecs(2 + n));
    segna(7, orologioIndietro);
    segna(8, sera.addSecs(2 + 4095));
    EXPECT_TRUE(RipresoGiaChiesto(allarme(7, orologioIndietro))) << "the replay mark was forgotten for its panel's clock";
    EXPECT_FALSE(RipresoGiaChiesto(allarme(7, sera.addSecs(2)))) << "the first mark made is still known";
}

} // namespace
} // namespace velkor::prova
