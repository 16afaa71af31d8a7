// A recorder on the network that sends without pause cannot hold up the
// console: each pass of the event loop handles no more than one pass's share
// of its messages, the tick of another link beside it runs between the
// passes, what waits stays within the read caps, the error log gets a few
// lines and not one a message, and a recorder that keeps flooding is cut,
// logged and connected again at the reconnect pace.
#include "common/registro_errori.h"
#include "tests/support/inondatore_vrx.h"
#include "tests/support/rete_prova.h"
#include "video/vrx/telecamera_vrx.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velkor::vrx {
namespace {

using prova::InondatoreVRX;
using prova::SimulatoreVRX;

class InondazioneVRXTest : public ::testing::TestWithParam<prova::InondazioneVRX> {};

TEST_P(InondazioneVRXTest, OgniPassataLimitataIlTickAccantoGiraEChiContinuaVieneTagliato)
{
    const prova::FlussoVRX flusso = prova::Flusso(GetParam());
    SCOPED_TRACE(flusso.nome);
    InondatoreVRX inondatore(flusso, 256LL * 1024 * 1024);
    ASSERT_TRUE(inondatore.InAscolto());
    TelecameraVRX t;
    t.Init(QString(), 0, 1);
    t.AddVRX(5, 1, QStringLiteral("Inonda"), inondatore.Indirizzo(), QStringLiteral("admin"), QStringLiteral("pw"), 1,
             3735);
    QDateTime ora = QDateTime::currentDateTime();
    t.ImpostaOrologio([&ora] { return ora; });
    RegistroErrori::Istanza().Reset();
    const RegistratoreVRX& reg = t.Registratore(1);

    // The tick of another link (the receiver line's) beside the recorder:
    // a zero timer, due on every pass of the event loop. What the recorder's
    // messages took between two of its ticks is one pass's work.
    QTimer tick;
    tick.setInterval(0);
    int ticks = 0;
    quint64 prima = 0;
    quint64 massimoTraDueTick = 0;
    qint64 massimoInSospeso = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        massimoTraDueTick = std::max(massimoTraDueTick, reg.messaggiGestiti - prima);
        prima = reg.messaggiGestiti;
        massimoInSospeso = std::max(massimoInSospeso, reg.tcp->bytesAvailable() + reg.framing.Buffer().size());
    });
    tick.start();
    t.ShowTelecam(5, 1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti >= 2000; }, 30000)) << reg.messaggiGestiti;
    tick.stop();
    EXPECT_LE(massimoTraDueTick, static_cast<quint64>(kMaxMessaggiPassata));
    EXPECT_GE(ticks, 2000 / kMaxMessaggiPassata);
    // What waits in the socket and in the receive buffer: the caps, and at
    // most one message being completed.
    EXPECT_LE(massimoInSospeso, 2 * kMaxByteLettura);
    EXPECT_EQ(inondatore.Connessioni(), 1);
    EXPECT_EQ(reg.tcp->state(), QAbstractSocket::ConnectedState);

    // Still flooding after the time allowed: the connection is cut, logged by
    // address, and made again at the reconnect pace.
    ora = ora.addMSecs(kMsInondazione);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg.tcp->state() != QAbstractSocket::ConnectedState; }, prova::kAttesaRete));
    EXPECT_TRUE(reg.riconnessione->isActive());
    EXPECT_EQ(reg.riconnessione->interval(), kMsRiconnessione);
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe().join('|').contains(
        QStringLiteral("VRX-CheckNetMessage : recorder %1 sends more than the console can take, connecting again")
            .arg(inondatore.Indirizzo())))
        << RegistroErrori::Istanza().UltimeRighe().join('\n').toStdString();
    // Thousands of messages dropped or refused: a handful of lines in the
    // error log, not one a message.
    EXPECT_LE(RegistroErrori::Istanza().UltimeRighe().size(), 6)
        << RegistroErrori::Istanza().UltimeRighe().join('\n').toStdString();
    t.TickRiconnessione(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inondatore.Connessioni() >= 2; }, prova::kAttesaRete));
    inondatore.Ferma();
}

INSTANTIATE_TEST_SUITE_P(TreInondazioni, InondazioneVRXTest,
                         ::testing::Values(prova::InondazioneVRX::ImmaginiCamera0, prova::InondazioneVRX::LunghezzeCorte,
                                           prova::InondazioneVRX::RifiutiSenzaLeggere),
                         [](const auto& info) {
                             QString nome = QString::fromLatin1(prova::Flusso(info.param).nome);
                             nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return nome.toStdString();
                         });

// A burst far above one pass's share, in messages and in bytes, then
// silence: the passes go on by themselves until every message is handled,
// though nothing more arrives.
TEST(InondazioneVRXFine, UnaRafficaPoiSilenzioGestitaFinoInFondo)
{
    QByteArray raffica = prova::RispostaSenzaCamere();
    const int quanti = 50 * kMaxMessaggiPassata;
    for (int i = 0; i < quanti; ++i)
        raffica += SimulatoreVRX::MessaggioRicevuto(7, QByteArray(1000, 'x'));
    ASSERT_GT(raffica.size(), 10 * kMaxByteLettura);
    InondatoreVRX registratore(raffica, {}, false, raffica.size());
    ASSERT_TRUE(registratore.InAscolto());
    TelecameraVRX t;
    t.Init(QString(), 0, 1);
    t.AddVRX(5, 1, QStringLiteral("Raffica"), registratore.Indirizzo(), QStringLiteral("admin"), QStringLiteral("pw"),
             1, 3735);
    t.ShowTelecam(5, 1, 1);
    const RegistratoreVRX& reg = t.Registratore(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti == static_cast<quint64>(quanti) + 1; }, prova::kAttesaRete))
        << reg.messaggiGestiti;
    EXPECT_TRUE(reg.connesso);
    EXPECT_TRUE(reg.framing.Buffer().isEmpty());
}

// Bursts of several times what the socket holds unread, sent at loopback
// speed: the component reads them in shares of one pass, so its reads end
// wherever the multiples of the share fall in a message, a few bytes into
// its sync word included. Not one message is lost. (The component's clock
// stands still: a burst that takes long on a busy machine is not cut as a
// flood.)
TEST(InondazioneVRXFine, RafficheOltreIlLimiteDiLetturaSenzaPerdite)
{
    const QByteArray immagine = SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::green));
    for (const QByteArray& messaggio :
         {SimulatoreVRX::MessaggioRicevuto(7, {}), SimulatoreVRX::MessaggioRicevuto(10, QByteArray(8, '\x01')),
          SimulatoreVRX::MessaggioRicevuto(19, QByteArray(150, 'h')), SimulatoreVRX::Rifiuto(4), immagine}) {
        SCOPED_TRACE(testing::Message() << "messages of " << messaggio.size() << " bytes");
        const int quanti = static_cast<int>(6 * kMaxByteLettura / messaggio.size());
        QByteArray raffica = prova::RispostaSenzaCamere();
        for (int i = 0; i < quanti; ++i)
            raffica += messaggio;
        InondatoreVRX registratore(raffica, {}, false, raffica.size());
        ASSERT_TRUE(registratore.InAscolto());
        TelecameraVRX t;
        t.Init(QString(), 0, 1);
        t.AddVRX(5, 1, QStringLiteral("Raffica"), registratore.Indirizzo(), QStringLiteral("admin"),
                 QStringLiteral("pw"), 1, 3735);
        const QDateTime ora = QDateTime::currentDateTime();
        t.ImpostaOrologio([ora] { return ora; });
        t.ShowTelecam(5, 1, 1);
        const RegistratoreVRX& reg = t.Registratore(1);
        const auto attesi = static_cast<quint64>(quanti) + 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return reg.messaggiGestiti >= attesi; }, 30000));
        EXPECT_EQ(reg.messaggiGestiti, attesi);
        EXPECT_TRUE(reg.framing.Buffer().isEmpty());
        EXPECT_EQ(registratore.Connessioni(), 1);
        registratore.Ferma();
    }
}

} // namespace
} // namespace velkor::vrx
