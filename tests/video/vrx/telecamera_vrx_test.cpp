#include "common/registro_errori.h"
#include "common/windows/custode_finestre.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/rete_prova.h"
#include "tests/support/simulatore_vrx.h"
#include "video/vrx/telecamera_vrx.h"
#include "video/vrx/windows/comandi_vrx.h"
#include "video/vrx/windows/frm_debug_vrx.h"
#include "video/vrx/windows/frm_preset.h"
#include "video/vrx/windows/frm_save_img.h"
#include "video/vrx/windows/tape_vrx.h"
#include "video/vrx/windows/img_frm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QWindow>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace velkor::vrx {
namespace {

using prova::SimulatoreVRX;

// Recorders at loopback addresses where nothing listens: the windows logic
// without a recorder.
class FinestreVRX : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.Init(QString(), 0, 1);
        for (qint16 id = 1; id <= 7; ++id)
            t.AddVRX(id, 1, QStringLiteral("R%1").arg(id), QStringLiteral("127.0.0.%1").arg(200 + id),
                     QStringLiteral("u"), QStringLiteral("p"), 0, 3735);
    }
    TelecameraVRX t;
};

TEST_F(FinestreVRX, PrioritaSuperioreChiudeLaPrimaFinestraNonSelezionata)
{
    for (bool conSelezione : {true, false}) {
        t.Chiudi();
        for (qint16 id = 1; id <= 6; ++id)
            t.ShowTelecam(id, 1, 1);
        ASSERT_EQ(t.FinestreInUso(), 6);
        if (!conSelezione)
            t.Seleziona(0, 0);
        t.ShowTelecam(7, 1, 2);
        const int chiusa = conSelezione ? 2 : 1;
        EXPECT_EQ(t.Finestra(chiusa).registratore, 7) << conSelezione;
        EXPECT_EQ(t.Finestra(chiusa).priorita, 2);
        EXPECT_FALSE(t.Registratore(chiusa).camere[1].mostrata);
        EXPECT_EQ(t.FinestreInUso(), 6);
    }
}

TEST_F(FinestreVRX, TuttePrioritaDueLaRichiestaAttende)
{
    for (qint16 id = 1; id <= 6; ++id)
        t.ShowTelecam(id, 1, 2);
    t.ShowTelecam(7, 3, 2);
    EXPECT_TRUE(t.Registratore(7).camere[3].richiesta);
    EXPECT_FALSE(t.Registratore(7).camere[3].mostrata);
    // A camera already shown keeps its window and priority.
    t.ShowTelecam(3, 1, 3);
    EXPECT_EQ(t.Finestra(3).priorita, 2);
    t.HideTelecam(4, 1);
    EXPECT_TRUE(t.TimerRichieste()->isActive());
    EXPECT_FALSE(t.Registratore(7).camere[3].mostrata);
    t.TickRichieste();
    EXPECT_TRUE(t.Registratore(7).camere[3].mostrata);
    EXPECT_EQ(t.Registratore(7).camere[3].finestra, 4);
    EXPECT_EQ(t.FormFinestra(4)->windowTitle(), QStringLiteral("07-Cam 3"));
}

TEST_F(FinestreVRX, CamereFuoriIntervalloEIdSconosciutiIgnorati)
{
    t.ShowTelecam(1, 10, 1);
    t.ShowTelecam(1, 0, 1);
    t.ShowTelecam(99, 1, 1);
    EXPECT_EQ(t.FinestreInUso(), 0);
    t.AddVRX(8, 2, "R8", "127.0.0.208", "u", "p", 0, 3735);
    t.ShowTelecam(8, 16, 1);
    EXPECT_EQ(t.FinestreInUso(), 1);
}

TEST_F(FinestreVRX, HideNonChiudeLaSelezionataEChiudiLiberaTutto)
{
    t.ShowTelecam(1, 1, 1);
    t.ShowTelecam(1, 2, 1);
    EXPECT_EQ(t.Selezione(), qMakePair(1, 1));
    t.HideTelecam(1, 1);
    EXPECT_TRUE(t.Registratore(1).camere[1].mostrata);
    t.HideTelecam(1, 2);
    EXPECT_FALSE(t.Registratore(1).camere[2].mostrata);
    t.Chiudi();
    EXPECT_EQ(t.FinestreInUso(), 0);
    EXPECT_EQ(t.Registratore(1).maschera, 0u);
    EXPECT_EQ(t.Registratore(1).modo, kModoRilasciato);
}

TEST_F(FinestreVRX, DirittiDelOperatore)
{
    EXPECT_TRUE(t.Diritto(1, 1, 7));
    for (const char* s : {"3057" "2", "307001", "308001" "3", "309001" "4", "317001" "1", "301Mario"})
        t.DatiOperatore(QString::fromLatin1(s));
    EXPECT_TRUE(t.Diritto(3, 4, 7));
    EXPECT_FALSE(t.Diritto(3, 5, 7));
    EXPECT_EQ(t.Diritti().operatore, QStringLiteral("Mario"));
    t.DatiOperatore(QStringLiteral("302"));
    EXPECT_TRUE(t.Diritto(3, 5, 7));
    EXPECT_TRUE(t.Diritti().operatore.isEmpty());
}

TEST_F(FinestreVRX, SalvataggioEPresetAutomaticiNelleListe)
{
    t.SetSalvaFile(1, 2, true, QStringLiteral("a.jpg"), -30);
    t.SetChiudiPreset(1, 2, true, -2);
    ASSERT_EQ(t.ListaSalva().size(), 1u);
    EXPECT_TRUE(t.TimerSalva()->isActive());
    EXPECT_EQ(t.ListaPreset().front().periodo, 120);
    t.SetSalvaFile(1, 2, false, QStringLiteral("a.jpg"), -30);
    t.SetChiudiPreset(1, 2, false, -2);
    EXPECT_TRUE(t.ListaSalva().empty());
    EXPECT_FALSE(t.TimerSalva()->isActive());
    EXPECT_FALSE(t.TimerPreset()->isActive());
}

// Notes each window brought to the front, in order.
class Alzate : public QObject {
public:
    void Osserva(QWidget* finestra) { finestra->installEventFilter(this); }
    std::vector<QObject*> ordine;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ordine.push_back(o);
        return false;
    }
};

// The focus timer brings the other pictures forward, then the selected one,
// then the telemetry window or the playback window, whichever is open.
TEST_F(FinestreVRX, IlTimerDelFuocoAlzaAncheComandiEPlayback)
{
    t.ShowTelecam(1, 1, 1);
    t.ShowTelecam(1, 2, 1);
    ASSERT_EQ(t.Selezione(), qMakePair(1, 1));
    t.ApriComandi();
    ASSERT_NE(t.Comandi(), nullptr);
    t.PassaAPlayback();
    ASSERT_NE(t.Tape(), nullptr);
    for (bool playback : {false, true}) {
        t.Comandi()->setVisible(!playback);
        t.Tape()->setVisible(playback);
        Alzate alzate;
        for (QWidget* w : std::initializer_list<QWidget*>{t.FormFinestra(1), t.FormFinestra(2), t.Comandi(), t.Tape()})
            alzate.Osserva(w);
        t.TickFuoco();
        // Raised only where out of order, the selected picture ends above the
        // other, the control window above both.
        QWidget* controllo = playback ? static_cast<QWidget*>(t.Tape()) : t.Comandi();
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        EXPECT_LT(ordine.indexOf(t.FormFinestra(2)), ordine.indexOf(t.FormFinestra(1))) << playback;
        EXPECT_LT(ordine.indexOf(t.FormFinestra(1)), ordine.indexOf(controllo)) << playback;
        EXPECT_GE(ordine.indexOf(t.FormFinestra(2)), 0) << playback;
        if (!alzate.ordine.empty())
            EXPECT_EQ(alzate.ordine.back(), controllo) << playback;
    }
    t.Tape()->hide();
}

// The window the operator works in (here a set-up window holding the main
// window disabled) stays above the pictures: the focus timer never leaves a
// picture over it, and a picture that opens does not take its focus.
// The operator at work in a set-up window that holds the main window
// disabled, as the console declares it.
class FinestreVRXAlLavoro : public FinestreVRX {
protected:
    void SetUp() override
    {
        FinestreVRX::SetUp();
        CustodisciFinestre();
        principale.show();
        TieniFinoAllaChiusura(&impostazione, &principale);
        impostazione.show();
        impostazione.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &impostazione; }, prova::kAttesaAssestamento));
    }
    void TearDown() override { t.Chiudi(); }
    QWidget principale;
    QWidget impostazione{nullptr, Qt::Dialog};
};

TEST_F(FinestreVRXAlLavoro, IlTimerDelFuocoNonCopreLaFinestraDiLavoro)
{
    t.ShowTelecam(1, 1, 1);
    prova::Assesta();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &impostazione; }, prova::kAttesaAssestamento));
    Alzate alzate;
    alzate.Osserva(t.FormFinestra(1));
    alzate.Osserva(&impostazione);
    t.TickFuoco();
    prova::Assesta();
    // Whatever was raised, the set-up window was raised after it.
    if (!alzate.ordine.empty())
        EXPECT_EQ(alzate.ordine.back(), &impostazione);
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_GT(ordine.indexOf(&impostazione), ordine.indexOf(t.FormFinestra(1)));
    EXPECT_GE(ordine.indexOf(t.FormFinestra(1)), 0);
    EXPECT_EQ(QApplication::activeWindow(), &impostazione);
}

// A camera the console shows by itself (priority 2: an activation, a
// terminal's command) becomes the selected camera, the one the telemetry
// window and the joystick command, shown for the first time or shown again;
// the keyboard stays in the window the operator works in.
TEST_F(FinestreVRXAlLavoro, LaCameraMostrataDallaConsoleESelezionataSenzaPrendereLaTastiera)
{
    t.ShowTelecam(1, 1, 2);
    t.ShowTelecam(2, 1, 2);
    prova::Assesta();
    // The operator chooses camera 1 of recorder 1 (a click on its window).
    t.Seleziona(1, 1);
    for (const auto& [registratore, nuova] : {std::pair{3, true}, std::pair{2, false}}) {
        SCOPED_TRACE(registratore);
        t.ShowTelecam(static_cast<qint16>(registratore), 1, 2);
        ASSERT_TRUE(t.Registratore(registratore).camere[1].mostrata);
        prova::Assesta();
        EXPECT_EQ(t.Selezione(), qMakePair(registratore, 1)) << (nuova ? "opened" : "shown again");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &impostazione; }, prova::kAttesaAssestamento));
        t.Seleziona(1, 1);
    }
}

// The telemetry window, the preset prompt, the save dialog and the playback
// window open in the middle of the screen, clear of the main window's menu
// bar and toolbar at its top; the telemetry window is centred again each time
// it opens, not where an update of its buttons left it.
TEST_F(FinestreVRX, LeFinestreDiComandoSiApronoAlCentroDelloSchermo)
{
    t.ShowTelecam(1, 1, 1);
    t.ApriComandi();
    t.ApriPreset();
    t.ApriSalvaImmagine();
    const auto alCentro = [](QWidget* w) {
        SCOPED_TRACE(w ? w->objectName().toStdString() : "none");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        const QRect schermo = w->screen()->geometry();
        const QRect f = w->frameGeometry();
        EXPECT_LE((f.center() - schermo.center()).manhattanLength(), 4)
            << "at " << f.x() << "," << f.y() << " (" << f.width() << "x" << f.height() << ") on a screen of "
            << schermo.width() << "x" << schermo.height();
        EXPECT_GE(f.top(), schermo.top() + 40) << "over the menu bar and the toolbar";
    };
    alCentro(t.Comandi());
    alCentro(t.Preset());
    alCentro(t.SalvaImmagine());
    t.Comandi()->move(0, 0);
    t.Comandi()->hide();
    t.ApriComandi();
    alCentro(t.Comandi());
    // Tape: the playback window, opened from the commands.
    t.PassaAPlayback();
    alCentro(t.Tape());
    for (QWidget* w : std::initializer_list<QWidget*>{t.Preset(), t.SalvaImmagine(), t.Comandi(), t.Tape()})
        if (w)
            w->close();
    t.Chiudi();
}

// The preset prompt and the save dialog come back in front of the work at
// their timer's tick, through the keeper: in front of a window clicked over
// them, never over an answer window (here the login), not even for a moment.
TEST(FinestreDavantiVRX, IlTimerRialzaDavantiAlLavoroMaSottoLeRisposte)
{
    CustodisciFinestre();
    QWidget ricezione(nullptr, Qt::Window);
    SegnaFinestraLibera(&ricezione);
    ricezione.show();
    FrmPreset preset([](int) {});
    FrmSaveImg salva(QImage(), [](const QImage&, QSize, const QString&) {});
    QWidget login(nullptr, Qt::Dialog);
    SegnaFinestraDiRisposta(&login, kLivelloLogin);
    for (QWidget* w : std::initializer_list<QWidget*>{&preset, &salva}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        login.show();
        login.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &login; }, prova::kAttesaAssestamento));
        // The operator clicks the window of the work over it.
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(1, 1), ricezione.mapToGlobal(QPointF(1, 1)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&ricezione, &premuto);
        ricezione.activateWindow();
        prova::Assesta();
        ASSERT_LT(OrdineDelleFinestre().indexOf(w), OrdineDelleFinestre().indexOf(&ricezione));

        QTimer* davanti = w->findChild<QTimer*>();
        ASSERT_NE(davanti, nullptr);
        Alzate alzate;
        alzate.Osserva(w);
        alzate.Osserva(&login);
        bool scattato = false;
        // Read as the tick ends, before anything queued by it runs.
        QObject::connect(davanti, &QTimer::timeout, &alzate, [&] {
            scattato = true;
            EXPECT_FALSE(alzate.ordine.empty());
            if (!alzate.ordine.empty())
                EXPECT_EQ(alzate.ordine.back(), &login) << "the window was raised over the login";
        });
        davanti->start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scattato; }, prova::kAttesaAssestamento));
        davanti->stop();
        QCoreApplication::processEvents();
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        EXPECT_GT(ordine.indexOf(w), ordine.indexOf(&ricezione));
        EXPECT_EQ(ordine.value(ordine.size() - 1), &login);
        EXPECT_EQ(QApplication::activeWindow(), &login);
        w->hide();
        login.hide();
    }
}

TEST(DebugVRX, TrentaRigheLaPiuRecenteInCima)
{
    FrmDebugVRX d;
    for (int i = 1; i <= 35; ++i)
        d.AddVoce(QString::number(i));
    ASSERT_EQ(d.Voci().size(), 30);
    EXPECT_EQ(d.Voci().front(), QStringLiteral("35"));
    EXPECT_EQ(d.Voci().back(), QStringLiteral("6"));
}

// Against the simulated recorder.
class ScambioVRX : public ::testing::Test {
protected:
    // The recorder at an address of its own, and recorder 5 of the console at it.
    void Avvia(qint16 nf = 1)
    {
        sim = std::make_unique<SimulatoreVRX>();
        ASSERT_TRUE(sim->InAscolto());
        t.Init(QString(), 0, nf);
        t.AddVRX(5, 1, QStringLiteral("Ingresso"), sim->Indirizzo(), QStringLiteral("admin"), QStringLiteral("pw"), 1, 3735);
    }
    // Recorder 5 connected with `camera` shown, and a datagram of the
    // console sent: the recorder knows its port from then on.
    void ConnettiConDatagramma(int camera)
    {
        ASSERT_NO_FATAL_FAILURE(Avvia());
        t.ShowTelecam(5, static_cast<qint16>(camera), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
        t.Telemetria(1, camera, 4, 3);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::any_of(sim->Messaggi().begin(), sim->Messaggi().end(), [](const auto& m) { return !m.tcp; }); },
            prova::kAttesaRete));
    }
    // A hello, logged as "Unita nord versione 7".
    static QByteArray Hello()
    {
        QByteArray testo;
        testo.append(CampoTesto("Unita nord", 24));
        testo.append(CampoTesto("versione 7", 32));
        return SimulatoreVRX::MessaggioRicevuto(19, testo + QByteArray(100, ' '));
    }
    bool AttendiMessaggi(std::size_t n)
    {
        return QTest::qWaitFor([&] { return sim->Messaggi().size() >= n; }, prova::kAttesaRete);
    }
    // Camera 1 of recorder 5 shown, the recorder connected, and the
    // telemetry window open.
    void ConnessaConComandi()
    {
        ASSERT_NO_FATAL_FAILURE(Avvia());
        t.ShowTelecam(5, 1, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
        t.ApriComandi();
        ASSERT_NE(t.Comandi(), nullptr);
    }
    // The last message of type `tipo` the recorder received.
    SimulatoreVRX::Ricevuto Ultimo(quint32 tipo) const
    {
        for (auto it = sim->Messaggi().rbegin(); it != sim->Messaggi().rend(); ++it)
            if (it->tipo() == tipo)
                return *it;
        return SimulatoreVRX::Ricevuto{};
    }
    // The types of the messages the recorder received on TCP, in order: the
    // stream cut at each sync word, since one read may hold several.
    std::vector<quint32> TipiTcp() const
    {
        QByteArray flusso;
        for (const auto& m : sim->Messaggi())
            if (m.tcp)
                flusso += m.dati;
        const QByteArray sync = vrx::ParolaSync();
        std::vector<quint32> tipi;
        for (qsizetype i = flusso.indexOf(sync); i >= 0; i = flusso.indexOf(sync, i + sync.size()))
            tipi.push_back(vrx::LeggiParola(flusso, static_cast<int>(i + 24)));
        return tipi;
    }
    // The connect messages the recorder received.
    int Connessioni() const
    {
        const std::vector<quint32> tipi = TipiTcp();
        return static_cast<int>(std::count(tipi.begin(), tipi.end(), 1u));
    }
    // The recorder's reply to a connect, sent after what the test sent
    // before it, and the console's answer to it (its type 4 on TCP) come:
    // whatever the console sent for what came before is on the wire first.
    bool RispostaDopo()
    {
        const auto quattro = [&] {
            const std::vector<quint32> tipi = TipiTcp();
            return std::count(tipi.begin(), tipi.end(), 4u);
        };
        const auto prima = quattro();
        sim->InviaTcp(sim->Risposta());
        return QTest::qWaitFor([&] { return quattro() > prima; }, prova::kAttesaAssestamento);
    }
    TelecameraVRX t;
    std::unique_ptr<SimulatoreVRX> sim;
};

TEST_F(ScambioVRX, ConnessioneRifiuto2RispostaETipo4)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->rifiuti = {2};
    for (int n = 1; n <= 16; ++n)
        sim->nomiCamere << QStringLiteral("Nome %1").arg(n);
    sim->maschera = 0x5;
    t.ShowTelecam(5, 1, 1);
    // connect, connect with credentials, type 4 (the live request on UDP
    // may come before it).
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto& m : sim->Messaggi())
            if (m.tcp && m.tipo() == 4)
                return true;
        return false;
    }, prova::kAttesaRete));
    std::vector<SimulatoreVRX::Ricevuto> tcp;
    for (const auto& m : sim->Messaggi())
        if (m.tcp)
            tcp.push_back(m);
    ASSERT_GE(tcp.size(), 3u);
    EXPECT_EQ(tcp[0].tipo(), 1u);
    EXPECT_EQ(tcp[0].parola(2), 0xFFFFFFFEu);
    EXPECT_EQ(tcp[0].parola(4), 3u);
    EXPECT_EQ(tcp[0].parola(7), 8234u);
    EXPECT_EQ(tcp[0].dati.mid(36, 1), QByteArray(1, '\0'));
    EXPECT_EQ(tcp[1].tipo(), 1u);
    EXPECT_EQ(tcp[1].dati.mid(36, 6), QByteArray("admin\0", 6));
    const QByteArray credenziale = LibreriaVRXSostituto().Credenziale("admin", "pw", 77, "00:11:22:33:44", 88);
    EXPECT_EQ(credenziale.size(), 36);
    EXPECT_EQ(tcp[1].dati.mid(66, 36), credenziale);
    EXPECT_EQ(tcp[2].tipo(), 4u);
    EXPECT_EQ(tcp[2].parola(2), 0x1234u);
    EXPECT_EQ(tcp[2].parola(7), 1u); // camera mask
    EXPECT_EQ(tcp[2].parola(8), 1u); // resolution
    const RegistratoreVRX& r = t.Registratore(1);
    EXPECT_TRUE(r.connesso);
    EXPECT_EQ(r.descrizione, QStringLiteral("Unita 1"));
    EXPECT_EQ(r.camere[9].nome, QStringLiteral("Nome 9"));
    EXPECT_TRUE(r.camere[3].presente);
    EXPECT_FALSE(r.camere[2].presente);
    EXPECT_EQ(t.FormFinestra(1)->windowTitle(), QStringLiteral("01-Nome 1"));
    // No secret in the diagnostic window.
    for (const QString& v : t.Debug()->Voci())
        EXPECT_FALSE(v.contains(QString::fromLatin1(credenziale.toHex(' ').left(12)))) << v.toStdString();
}

TEST_F(ScambioVRX, ImmagineTelemetriaEDisconnessione)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    t.ShowTelecam(5, 2, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    sim->InviaTcp(SimulatoreVRX::Immagine(2, SimulatoreVRX::Jpeg(Qt::blue)));
    ImgFrm* w = t.FormFinestra(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Immagine().isNull(); }, prova::kAttesaRete));
    const QColor c = w->Immagine().pixelColor(10, 10);
    EXPECT_GT(c.blue(), 200);
    EXPECT_LT(c.red(), 60);
    EXPECT_TRUE(w->TestoOra().startsWith(QStringLiteral("10:01:01 ")));

    const std::size_t prima = sim->Messaggi().size();
    t.Telemetria(1, 2, 4, -32768);
    ASSERT_TRUE(AttendiMessaggi(prima + 1));
    const auto& tel = sim->Messaggi().back();
    EXPECT_FALSE(tel.tcp);
    EXPECT_EQ(tel.tipo(), 14u);
    EXPECT_EQ(tel.parola(7), 2u);
    EXPECT_EQ(tel.parola(8), 4u);
    EXPECT_EQ(tel.parola(9), 0xFFFF8000u);
    EXPECT_EQ(tel.parola(10), 0xFFFFFFFEu);

    sim->InviaTcp(SimulatoreVRX::MessaggioRicevuto(8, {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_TRUE(t.Registratore(1).riconnessione->isActive());
    const std::size_t connessioni = sim->Messaggi().size();
    t.TickRiconnessione(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_GT(sim->Messaggi().size(), connessioni);
}

// A recorder that goes away without its disconnect message (restarted,
// unplugged) is tried again every 2 s while its window is open, refused
// attempts included, until it answers again.
TEST_F(ScambioVRX, RegistratoreScompersoRiprovatoFinoAllaRisposta)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    const QString indirizzo = sim->Indirizzo();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    sim.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_TRUE(t.Registratore(1).riconnessione->isActive());
    t.TickRiconnessione(1);
    // Nothing listens: refused, and the timer runs again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).riconnessione->isActive(); }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).connesso);

    sim = std::make_unique<SimulatoreVRX>(indirizzo);
    ASSERT_TRUE(sim->InAscolto());
    t.TickRiconnessione(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).riconnessione->isActive());
    sim->InviaTcp(SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::blue)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.FormFinestra(1)->Immagine().isNull(); }, prova::kAttesaRete));

    // A recorder no longer in use is not called again.
    t.Chiudi();
    sim.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).riconnessione->isActive());
}

// A recorder that refused the connect and closed the connection is left
// alone until the next window for it.
TEST_F(ScambioVRX, RifiutoPoiChiusuraNessunNuovoTentativo)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->rifiuti = {1};
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return t.Debug()->Voci().contains(QStringLiteral("Connect : REJECT_INVALID_USER_ID"));
    }, prova::kAttesaRete));
    sim.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return t.Registratore(1).tcp->state() == QAbstractSocket::UnconnectedState;
    }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).riconnessione->isActive());
    EXPECT_FALSE(t.Registratore(1).connesso);
}

// A reject cut in two by TCP is read whole: refused for its own reason, not
// as busy, with one line in the error log naming the recorder.
TEST_F(ScambioVRX, RifiutoDivisoDaTcpLettoIntero)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    RegistroErrori::Istanza().Reset();
    const QByteArray rifiuto = SimulatoreVRX::Rifiuto(1);
    t.Ricevuti(1, rifiuto.left(30));
    t.Ricevuti(1, rifiuto.mid(30));
    EXPECT_TRUE(t.Debug()->Voci().contains(QStringLiteral("Connect : REJECT_INVALID_USER_ID")));
    EXPECT_FALSE(t.Debug()->Voci().contains(QStringLiteral("Connect : REJECT_BUSY")));
    const QStringList righe = RegistroErrori::Istanza().UltimeRighe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].endsWith(QStringLiteral("VRX-HandleConnect : %1 refused the connection: REJECT_INVALID_USER_ID")
                                      .arg(sim->Indirizzo())))
        << righe[0].toStdString();
    // Further rejects on the same connection, whatever their reason, add no line.
    for (quint32 motivo = 100; motivo < 200; ++motivo)
        t.Ricevuti(1, SimulatoreVRX::Rifiuto(motivo));
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
}

// A datagram that comes while a TCP message waits for its rest (cut by TCP
// or by the reader's share of a pass) is handled as the message it is, and
// the TCP message once its rest has come: neither is taken for the other.
TEST_F(ScambioVRX, DatagrammaTraLePartiDiUnMessaggioTcp)
{
    ASSERT_NO_FATAL_FAILURE(ConnettiConDatagramma(2));
    const RegistratoreVRX& reg = t.Registratore(1);
    const quint64 prima = reg.messaggiGestiti;
    const QByteArray hello = Hello();
    for (int taglio : {2, 40}) {
        SCOPED_TRACE(taglio);
        const quint64 gestiti = reg.messaggiGestiti;
        sim->InviaTcp(hello.left(taglio));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg.framing.Buffer().size() == taglio; }, prova::kAttesaRete));
        sim->InviaUdp(SimulatoreVRX::MessaggioRicevuto(7, {}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti == gestiti + 1; }, prova::kAttesaRete));
        EXPECT_EQ(t.Debug()->Voci().front(), QStringLiteral("Type : TCP_SRV_NUDGE"));
        sim->InviaTcp(hello.mid(taglio));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti == gestiti + 2; }, prova::kAttesaRete));
        EXPECT_EQ(t.Debug()->Voci().front(), QStringLiteral("Unita nord versione 7"));
        EXPECT_TRUE(reg.framing.Buffer().isEmpty());
    }
    EXPECT_EQ(reg.messaggiGestiti, prima + 4);
    EXPECT_TRUE(reg.connesso);
}

// A recorder that sends a message longer than one datagram goes on with it in
// the next ones, whatever the time between them: the console holds the part
// that came and handles the message once its rest has come, and the window
// shows the picture. A datagram lost on the way costs the message it belonged
// to and nothing after it: the next message begins a datagram of its own, and
// the part held is dropped with an error. A TCP message cut between the
// pieces of a datagram message is not mixed with it.
TEST_F(ScambioVRX, MessaggioDivisoSuPiuDatagrammi)
{
    ASSERT_NO_FATAL_FAILURE(ConnettiConDatagramma(1));
    const RegistratoreVRX& reg = t.Registratore(1);
    const auto immagine = [](QColor colore) { return SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(colore, {320, 240})); };
    const QByteArray rossa = immagine(Qt::red);
    const QByteArray verde = immagine(Qt::green);
    const int meta = static_cast<int>(rossa.size()) / 2;
    const QByteArray nudge = SimulatoreVRX::MessaggioRicevuto(7, {});
    const QByteArray hello = Hello();
    const QString perso = QStringLiteral("UDP : rest of a message never came, message dropped");

    struct Pezzo {
        bool tcp;
        QByteArray dati;
        // The time before the next piece.
        int pausa = 0;
    };
    struct Caso {
        const char* nome;
        std::vector<Pezzo> pezzi;
        // The messages handled, lines of the diagnostic window, the picture
        // shown at the end, the messages dropped.
        int gestiti;
        QStringList voci;
        QColor colore;
        int persi = 0;
    };
    const std::vector<Caso> casi = {
        {"picture in 2 datagrams 300 ms apart",
         {{false, rossa.left(meta), 300}, {false, rossa.mid(meta)}},
         1, {}, Qt::red},
        {"picture in 3 datagrams, the first ending inside the header",
         {{false, rossa.left(10), 100}, {false, rossa.mid(10, meta), 200}, {false, rossa.mid(10 + meta)}},
         1, {}, Qt::red},
        {"rest and a whole message in one datagram",
         {{false, rossa.left(meta), 50}, {false, rossa.mid(meta) + nudge}},
         2, {QStringLiteral("Type : TCP_SRV_NUDGE")}, Qt::red},
        {"rest lost, then whole messages",
         {{false, rossa.left(meta), 50}, {false, nudge, 50}, {false, verde}},
         2, {QStringLiteral("Type : TCP_SRV_NUDGE")}, Qt::green, 1},
        {"rest lost, then a picture in 2 datagrams",
         {{false, rossa.left(40), 50}, {false, verde.left(meta), 50}, {false, verde.mid(meta)}},
         1, {}, Qt::green, 1},
        {"a TCP message cut between the pieces of a picture",
         {{true, hello.left(40), 50}, {false, rossa.left(meta), 50}, {true, hello.mid(40), 50}, {false, rossa.mid(meta)}},
         2, {QStringLiteral("Unita nord versione 7")}, Qt::red},
    };
    const auto colore = [&] {
        const QImage& img = t.FormFinestra(1)->Immagine();
        return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
    };
    const auto simile = [](QColor a, QColor b) {
        return a.isValid() && std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40
            && std::abs(a.blue() - b.blue()) <= 40;
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A blue picture whole first: what the case shows is its own.
        sim->InviaUdp(immagine(Qt::blue));
        ASSERT_TRUE(QTest::qWaitFor([&] { return simile(colore(), Qt::blue); }, prova::kAttesaRete));
        const quint64 prima = reg.messaggiGestiti;
        t.Debug()->Scarica();
        for (const Pezzo& p : caso.pezzi) {
            if (p.tcp)
                sim->InviaTcp(p.dati);
            else
                sim->InviaUdp(p.dati);
            QTest::qWait(p.pausa);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti >= prima + caso.gestiti; }, prova::kAttesaRete));
        EXPECT_EQ(reg.messaggiGestiti, prima + caso.gestiti);
        const QStringList voci = t.Debug()->Voci();
        for (const QString& voce : caso.voci)
            EXPECT_TRUE(voci.contains(voce)) << voci.join('\n').toStdString();
        EXPECT_TRUE(simile(colore(), caso.colore)) << colore().name().toStdString();
        EXPECT_EQ(voci.count(perso), caso.persi) << voci.join('\n').toStdString();
        EXPECT_TRUE(reg.framing.Buffer().isEmpty());
        EXPECT_TRUE(reg.framingUdp.Buffer().isEmpty());
    }
    EXPECT_TRUE(reg.connesso);
}

// A busy recorder is logged and tried again at the reconnect pace until it
// takes the connect.
TEST_F(ScambioVRX, OccupatoRiprovatoAlPassoDiRiconnessione)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->rifiuti = {0, 0};
    RegistroErrori::Istanza().Reset();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).riconnessione->isActive(); }, prova::kAttesaRete));
    EXPECT_EQ(t.Registratore(1).riconnessione->interval(), 2000);
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe().join('|').contains(
        QStringLiteral("VRX-HandleConnect : %1 refused the connection: REJECT_BUSY, trying again").arg(sim->Indirizzo())));
    t.TickRiconnessione(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).riconnessione->isActive(); }, prova::kAttesaRete));
    t.TickRiconnessione(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).attesaRisposta->isActive());
}

// A recorder that rejects without end on one connection gets one answer to
// its rejects, not a connect for each.
TEST_F(ScambioVRX, RifiutoRispostoUnaVoltaPerConnessione)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->rifiuti = {2};
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    QByteArray raffica;
    for (int i = 0; i < 200; ++i)
        raffica += SimulatoreVRX::Rifiuto(i % 2 ? 2 : 3);
    sim->InviaTcp(raffica);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return t.Debug()->Voci().join('|').contains(QStringLiteral("refused the credentials again"));
    }, prova::kAttesaRete));
    // Every reject of the burst handled before the reply that follows it.
    ASSERT_TRUE(RispostaDopo());
    EXPECT_EQ(Connessioni(), 2);
}

// A recorder that never reads what the console sends: the unsent bytes stay
// under the cap, the connection is cut, logged, and made again 2 s later.
TEST_F(ScambioVRX, RegistratoreCheNonLeggeTagliatoERiprovato)
{
    QTcpServer muto;
    const QString indirizzo = prova::AscoltaComeRegistratore(muto);
    ASSERT_FALSE(indirizzo.isEmpty());
    QPointer<QTcpSocket> lato;
    int connessioni = 0;
    QObject::connect(&muto, &QTcpServer::newConnection, [&] {
        lato = muto.nextPendingConnection();
        // It takes nothing off the wire: neither Qt nor the kernel buffers
        // more than a little for it.
        lato->setReadBufferSize(1);
        lato->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 2048);
        ++connessioni;
    });
    t.Init(QString(), 0, 1);
    t.AddVRX(5, 1, QStringLiteral("Muto"), indirizzo, QStringLiteral("admin"), QStringLiteral("pw"), 1, 3735);
    t.ImpostaMaxDaInviare(4096);
    RegistroErrori::Istanza().Reset();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lato.isNull(); }, prova::kAttesaRete));
    t.Registratore(1).tcp->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    // Each connection reply is answered by a message on TCP that it never takes.
    const QByteArray risposta = SimulatoreVRX::MessaggioRicevuto(3, QByteArray(572, '\0'));
    qint64 massimo = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        massimo = std::max(massimo, t.Registratore(1).tcp->bytesToWrite());
        if (lato && lato->state() == QAbstractSocket::ConnectedState && lato->bytesToWrite() < 64 * 1024)
            for (int i = 0; i < 50; ++i)
                lato->write(risposta);
        return t.Registratore(1).riconnessione->isActive();
    }, 30000));
    EXPECT_LE(massimo, 4096);
    EXPECT_NE(t.Registratore(1).tcp->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe().join('|').contains(
        QStringLiteral("VRX-Send : recorder %1 takes nothing of what is sent, connecting again").arg(indirizzo)));
    t.TickRiconnessione(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return connessioni == 2; }, prova::kAttesaRete));
}

// A recorder that accepts the connection and answers nothing: after the
// time-out it is logged, by address, and connected again.
TEST_F(ScambioVRX, RegistratoreMutoRiconnessoDopoIlTempo)
{
    QTcpServer muto;
    const QString indirizzo = prova::AscoltaComeRegistratore(muto);
    ASSERT_FALSE(indirizzo.isEmpty());
    int connessioni = 0;
    QObject::connect(&muto, &QTcpServer::newConnection, [&] {
        muto.nextPendingConnection();
        ++connessioni;
    });
    t.Init(QString(), 0, 1);
    t.AddVRX(5, 1, QStringLiteral("Muto"), indirizzo, QStringLiteral("admin"), QStringLiteral("pw"), 1, 3735);
    RegistroErrori::Istanza().Reset();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connessioni == 1; }, prova::kAttesaRete));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return t.Registratore(1).tcp->state() == QAbstractSocket::ConnectedState;
    }, prova::kAttesaRete));
    ASSERT_TRUE(t.Registratore(1).attesaRisposta->isActive());
    EXPECT_EQ(t.Registratore(1).attesaRisposta->interval(), 10000);
    t.TickAttesaRisposta(1);
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe().join('|').contains(
        QStringLiteral("VRX-ConnectTCPSock : recorder %1 answered nothing within 10 s, connecting again").arg(indirizzo)));
    EXPECT_NE(t.Registratore(1).tcp->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(t.Registratore(1).riconnessione->isActive());
    t.TickRiconnessione(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return connessioni == 2; }, prova::kAttesaRete));
    EXPECT_TRUE(t.Registratore(1).attesaRisposta->isActive());
}

TEST_F(ScambioVRX, ImmagineDiCameraFuoriIntervalloScartata)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    t.ShowTelecam(5, 1, 1);
    RegistroErrori::Istanza().Reset();
    t.Ricevuti(1, SimulatoreVRX::Immagine(12, SimulatoreVRX::Jpeg(Qt::red)));
    t.Ricevuti(1, SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red)));
    ASSERT_FALSE(RegistroErrori::Istanza().UltimeRighe().isEmpty());
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe().front().contains(QStringLiteral("VRX-HandleMessage")));
    EXPECT_FALSE(t.FormFinestra(1)->Immagine().isNull());
}

TEST_F(ScambioVRX, DivisoreZeroNessunaImmagine)
{
    ASSERT_NO_FATAL_FAILURE(Avvia(0));
    t.ShowTelecam(5, 1, 1);
    RegistroErrori::Istanza().Reset();
    for (int i = 0; i < 3; ++i)
        t.Ricevuti(1, SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red)));
    EXPECT_TRUE(t.FormFinestra(1)->Immagine().isNull());
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
    EXPECT_TRUE(t.Debug()->Voci().front().startsWith(QStringLiteral("VRX-HandleMessage")));
}

TEST_F(ScambioVRX, Rifiuto3RispostoUnaSolaVolta)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->rifiuti = {3, 3};
    RegistroErrori::Istanza().Reset();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return RegistroErrori::Istanza().UltimeRighe().join('|').contains(QStringLiteral("VRX-HandleConnect"));
    }, prova::kAttesaRete));
    EXPECT_FALSE(t.Registratore(1).connesso);
    // The second reject handled before the reply that follows it.
    ASSERT_TRUE(RispostaDopo());
    EXPECT_EQ(Connessioni(), 2);
}

TEST_F(ScambioVRX, DatagrammiDiAltriMittentiScartati)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    t.ShowTelecam(5, 2, 1); // a live request on UDP: the console's port
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto& m : sim->Messaggi())
            if (!m.tcp && m.tipo() == 9)
                return true;
        return false;
    }, prova::kAttesaRete));
    const quint16 porta = t.Registratore(1).udp->localPort();
    QUdpSocket estraneo;
    ASSERT_TRUE(estraneo.bind(QHostAddress(QStringLiteral("127.0.0.67")), 0));
    estraneo.writeDatagram(SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red)), QHostAddress::LocalHost, porta);
    sim->InviaUdp(SimulatoreVRX::Immagine(2, SimulatoreVRX::Jpeg(Qt::green)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.FormFinestra(2)->Immagine().isNull(); }, prova::kAttesaRete));
    EXPECT_TRUE(t.FormFinestra(1)->Immagine().isNull());
}

TEST_F(ScambioVRX, TelemetriaEPlaybackDaiComandi)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    sim->nomiCamere = {QStringLiteral("Ingresso"), QStringLiteral("Cortile")};
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    t.ApriComandi();
    ComandiVRX* c = t.Comandi();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->CameraButton(9)->isVisibleTo(c));
    EXPECT_FALSE(c->CameraButton(10)->isVisibleTo(c));
    const auto ultimo = [&](quint32 tipo) { return Ultimo(tipo); };
    std::size_t n = sim->Messaggi().size();
    QTest::mousePress(c->TelemCommandButton(2), Qt::LeftButton);
    ASSERT_TRUE(AttendiMessaggi(n + 1));
    EXPECT_EQ(ultimo(14).parola(8), 4u);
    EXPECT_EQ(ultimo(14).parola(9), 0xFFFF8000u);
    n = sim->Messaggi().size();
    QTest::mouseRelease(c->TelemCommandButton(2), Qt::LeftButton);
    ASSERT_TRUE(AttendiMessaggi(n + 1));
    EXPECT_EQ(ultimo(14).parola(9), 8u);

    // Without right 7 nothing is sent: with the right back, the next
    // command is the first to arrive after them (the commands go in order,
    // by datagram).
    t.DatiOperatore(QStringLiteral("30570"));
    n = sim->Messaggi().size();
    QTest::mousePress(c->TelemCommandButton(1), Qt::LeftButton);
    QTest::mouseRelease(c->TelemCommandButton(1), Qt::LeftButton);
    t.DatiOperatore(QStringLiteral("302"));
    QTest::mousePress(c->TelemCommandButton(2), Qt::LeftButton);
    ASSERT_TRUE(AttendiMessaggi(n + 1));
    EXPECT_EQ(sim->Messaggi()[n].tipo(), 14u);
    EXPECT_EQ(sim->Messaggi()[n].parola(8), 4u) << "a command went without right 7";
    QTest::mouseRelease(c->TelemCommandButton(2), Qt::LeftButton);
    ASSERT_TRUE(AttendiMessaggi(n + 2));

    c->TapeButton()->click();
    ASSERT_NE(t.Tape(), nullptr);
    EXPECT_EQ(t.Registratore(1).modo, kModoPlayback);
    n = sim->Messaggi().size();
    t.Tape()->PlayButton(0)->click();
    ASSERT_TRUE(AttendiMessaggi(n + 1));
    const auto play = ultimo(9);
    EXPECT_EQ(play.parola(7), 1u);
    EXPECT_EQ(play.parola(9), 3u);
    EXPECT_EQ(play.parola(10), 0u);
    sim->InviaTcp(SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.FormFinestra(1)->Immagine().isNull(); }, prova::kAttesaRete));
    EXPECT_TRUE(t.FormFinestra(1)->TestoOra().startsWith(QStringLiteral("Stop  10:01:01 ")));

    t.Tape()->HMS()->clear();
    QTest::keyClicks(t.Tape()->HMS(), QStringLiteral("250000"));
    EXPECT_FALSE(t.Tape()->PlayButton(4)->isEnabled());
    t.Tape()->HMS()->clear();
    QTest::keyClicks(t.Tape()->HMS(), QStringLiteral("230000"));
    EXPECT_TRUE(t.Tape()->PlayButton(4)->isEnabled());
}

// A camera the console shows by itself becomes the selected one while the
// operator holds a zoom button of the telemetry window or the joystick off
// centre on another: the stop of what he holds goes to the camera that
// moves, which would move on without end; what he does next goes to the
// camera now selected.
TEST_F(ScambioVRX, LoStopVaAllaCameraCheSiMuoveAncheDopoUnaNuovaSelezione)
{
    ASSERT_NO_FATAL_FAILURE(ConnessaConComandi());
    ComandiVRX* c = t.Comandi();
    // The camera and the parameter of the last telemetry command.
    const auto ultimaTelemetria = [&] {
        const SimulatoreVRX::Ricevuto m = Ultimo(14);
        return m.tipo() == 14 ? std::pair{m.parola(7), m.parola(9)} : std::pair{0u, 0u};
    };
    struct Tenuto {
        const char* nome;
        std::function<void()> premi;
        std::function<void()> rilascia;
        quint32 stop;
    };
    const Tenuto casi[] = {
        {"zoom button", [&] { QTest::mousePress(c->TelemCommandButton(1), Qt::LeftButton); },
         [&] { QTest::mouseRelease(c->TelemCommandButton(1), Qt::LeftButton); }, 8u},
        {"joystick", [&] { t.PosizioneJoystick(0, 50, 0, 100); }, [&] { t.PosizioneJoystick(50, 50, 0, 100); }, 3u},
    };
    for (const Tenuto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        t.Seleziona(1, 1);
        std::size_t n = sim->Messaggi().size();
        caso.premi();
        ASSERT_TRUE(AttendiMessaggi(n + 1));
        ASSERT_EQ(ultimaTelemetria().first, 1u);
        t.ShowTelecam(5, 2, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Selezione() == qMakePair(1, 2); }, prova::kAttesaAssestamento));
        n = sim->Messaggi().size();
        caso.rilascia();
        ASSERT_TRUE(AttendiMessaggi(n + 1));
        EXPECT_EQ(ultimaTelemetria(), std::pair(1u, caso.stop)) << "the stop went to another camera than the one moving";
        // The next command goes to the camera now selected.
        n = sim->Messaggi().size();
        caso.premi();
        ASSERT_TRUE(AttendiMessaggi(n + 1));
        EXPECT_EQ(ultimaTelemetria().first, 2u);
        caso.rilascia();
        QTest::qWait(50);
    }
}

// Another mouse button than the left one on a camera button shows that
// camera in a window of priority 3 and selects it: in the telemetry window
// for the selected recorder, in the playback window for its own recorder.
// The left button gives the selected window the camera.
TEST_F(ScambioVRX, AltroTastoSuUnPulsanteCameraPriorita3)
{
    ASSERT_NO_FATAL_FAILURE(ConnessaConComandi());
    ComandiVRX* c = t.Comandi();
    QTest::mousePress(c->CameraButton(2), Qt::RightButton);
    EXPECT_EQ(t.Registratore(1).camere[2].finestra, 2);
    EXPECT_EQ(t.Finestra(2).priorita, 3);
    EXPECT_EQ(t.Finestra(1).camera, 1);
    EXPECT_EQ(t.Selezione(), qMakePair(1, 2));
    EXPECT_TRUE(c->CameraButton(2)->styleSheet().contains(QStringLiteral("255")));

    c->CameraButton(3)->click();
    EXPECT_EQ(t.Finestra(2).camera, 3);
    EXPECT_EQ(t.Finestra(2).priorita, 3);
    EXPECT_FALSE(t.Registratore(1).camere[2].mostrata);
    EXPECT_EQ(t.Selezione(), qMakePair(1, 3));

    c->TapeButton()->click();
    TapeVRX* tape = t.Tape();
    ASSERT_NE(tape, nullptr);
    EXPECT_FALSE(c->isVisible());
    QTest::mousePress(tape->CameraButton(4), Qt::MiddleButton);
    EXPECT_EQ(t.Registratore(1).camere[4].finestra, 3);
    EXPECT_EQ(t.Finestra(3).priorita, 3);
    EXPECT_EQ(t.Selezione(), qMakePair(1, 4));
    EXPECT_TRUE(tape->CameraButton(4)->styleSheet().contains(QStringLiteral("255")));
    // The telemetry window stays closed while the playback window is open.
    EXPECT_FALSE(c->isVisible());
}

// The connection reply refreshes the open telemetry window of its recorder;
// a recorder in playback is asked for playback (type 5 on TCP, speed code 5)
// and its playback window refreshed.
TEST_F(ScambioVRX, RispostaDiConnessioneAggiornaComandiEPlayback)
{
    ASSERT_NO_FATAL_FAILURE(Avvia());
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    t.ApriComandi();
    EXPECT_EQ(t.Comandi()->windowTitle(), QStringLiteral("Unita 1"));
    const auto riconnetti = [&](const QString& nome) {
        sim->nomeUnita = nome;
        sim->InviaTcp(SimulatoreVRX::MessaggioRicevuto(8, {}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Registratore(1).connesso; }, prova::kAttesaRete));
        t.TickRiconnessione(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    };
    riconnetti(QStringLiteral("Ingresso nord"));
    EXPECT_EQ(t.Comandi()->windowTitle(), QStringLiteral("Ingresso nord"));

    t.Comandi()->TapeButton()->click();
    ASSERT_NE(t.Tape(), nullptr);
    t.ModoPlay(1, 2, 9);
    riconnetti(QStringLiteral("Ingresso sud"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return sim->Messaggi().back().tcp && sim->Messaggi().back().tipo() == 5;
    }, prova::kAttesaRete));
    SimulatoreVRX::Ricevuto connessione;
    for (const auto& m : sim->Messaggi())
        if (m.tcp && m.tipo() == 1)
            connessione = m;
    EXPECT_EQ(connessione.parola(8), 1u); // mode flag: playback
    const auto& tipo5 = sim->Messaggi().back();
    const std::vector<quint32> attese = {1, 1, 0, 5, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu};
    for (std::size_t i = 0; i < attese.size(); ++i)
        EXPECT_EQ(tipo5.parola(7 + static_cast<int>(i)), attese[i]) << i;
    EXPECT_EQ(t.Registratore(1).velocita, 5);
    EXPECT_EQ(t.Tape()->windowTitle(), QStringLiteral("Ingresso sud"));
    EXPECT_FALSE(t.Comandi()->isVisible());
}

TEST_F(ScambioVRX, PresetSalvataggioInSfondoEDaFinestra)
{
    QTemporaryDir cartella;
    ASSERT_NO_FATAL_FAILURE(Avvia());
    t.Init(cartella.path(), 0, 1);
    sim->nomiCamere = {QStringLiteral("Ingresso"), QStringLiteral("Cortile")};
    QDateTime adesso = QDateTime::currentDateTime();
    t.ImpostaOrologio([&] { return adesso; });

    // Background saving of camera 2 every 60 s: due at the first tick after
    // a minute; the recorder connects for it, the picture is saved at
    // 257 x 201 and the service closes (stop: no camera left).
    t.SetSalvaFile(5, 2, true, QStringLiteral("cortile.jpg"), -60);
    t.TickSalva();
    EXPECT_EQ(t.ServiziInUso(), 0);
    adesso = adesso.addSecs(61);
    t.TickSalva();
    ASSERT_EQ(t.ServiziInUso(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    sim->InviaTcp(SimulatoreVRX::Immagine(2, SimulatoreVRX::Jpeg(Qt::green)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ServiziInUso() == 0; }, prova::kAttesaRete));
    const QImage salvata(cartella.filePath(QStringLiteral("cortile.jpg")));
    EXPECT_EQ(salvata.size(), QSize(257, 201));
    EXPECT_EQ(t.Registratore(1).modo, kModoRilasciato);

    // The preset prompt of the selected camera.
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Registratore(1).connesso; }, prova::kAttesaRete));
    t.ApriComandi();
    t.Comandi()->Muovi(4)->click();
    ASSERT_NE(t.Preset(), nullptr);
    t.Preset()->RapidButton(7)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto& m : sim->Messaggi())
            if (m.tipo() == 14 && m.parola(8) == 1 && m.parola(9) == 7)
                return true;
        return false;
    }, prova::kAttesaRete));

    // The save dialog of the picture shown.
    sim->InviaTcp(SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.FormFinestra(1)->Immagine().isNull(); }, prova::kAttesaRete));
    t.ApriSalvaImmagine();
    ASSERT_NE(t.SalvaImmagine(), nullptr);
    EXPECT_EQ(t.SalvaImmagine()->Nomefile()->text(), QStringLiteral("File.jpg"));
    t.SalvaImmagine()->Nomefile()->setText(cartella.filePath(QStringLiteral("scelta.jpg")));
    t.SalvaImmagine()->Salva()->click();
    EXPECT_EQ(QImage(cartella.filePath(QStringLiteral("scelta.jpg"))).size(), QSize(257, 201));
}

} // namespace
} // namespace velkor::vrx
