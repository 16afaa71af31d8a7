#include "tests/support/simulatore_vrx.h"
#include "video/vrx/protocollo_vrx.h"

#include <gtest/gtest.h>

namespace velkor::vrx {
namespace {

using prova::SimulatoreVRX;

struct Esito {
    std::vector<quint32> tipi;
    QStringList errori;
};

Esito Elabora(Framing& f, const QByteArray& dati)
{
    Esito e;
    f.Aggiungi(dati);
    f.Elabora([&](const QByteArray& m) { e.tipi.push_back(LeggiParola(m, 24)); },
              [&](const QString& t) { e.errori << t; });
    return e;
}

TEST(FramingVRX, DueMessaggiInUnaLetturaInOrdine)
{
    Framing f;
    const Esito e = Elabora(f, SimulatoreVRX::MessaggioRicevuto(7, {}) + SimulatoreVRX::MessaggioRicevuto(8, {}));
    EXPECT_EQ(e.tipi, (std::vector<quint32>{7, 8}));
    EXPECT_TRUE(f.Buffer().isEmpty());
}

TEST(FramingVRX, ImmagineDivisaAttendeIlResto)
{
    Framing f;
    const QByteArray m = SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::red));
    EXPECT_TRUE(Elabora(f, m.left(100)).tipi.empty());
    EXPECT_EQ(f.Buffer().size(), 100);
    EXPECT_EQ(Elabora(f, m.mid(100)).tipi, (std::vector<quint32>{6}));
}

TEST(FramingVRX, ScartiPrimaDellaSyncEFineDentroLaSync)
{
    Framing f;
    EXPECT_EQ(Elabora(f, QByteArray("garbage") + SimulatoreVRX::MessaggioRicevuto(7, {})).tipi,
              (std::vector<quint32>{7}));
    EXPECT_TRUE(f.Buffer().isEmpty());
    // A read ending inside the sync word, or just after it, keeps the
    // message's first bytes (and only them: garbage before goes) for the
    // next read, which completes it.
    const QByteArray nudge = SimulatoreVRX::MessaggioRicevuto(7, {});
    for (int n : {1, 2, 3, 4, 5, 6}) {
        Framing g;
        EXPECT_TRUE(Elabora(g, QByteArray("\xFA\xCE\xFFgarbage\xFA", 11) + nudge.left(n)).tipi.empty()) << n;
        EXPECT_EQ(g.Buffer(), nudge.left(n)) << n;
        EXPECT_EQ(Elabora(g, nudge.mid(n)).tipi, (std::vector<quint32>{7})) << n;
        EXPECT_TRUE(g.Buffer().isEmpty()) << n;
    }
    // Garbage that cannot begin a sync word is not kept.
    Framing g;
    Elabora(g, QByteArray("\xFA\xCE\xD0garbage", 10));
    EXPECT_TRUE(g.Buffer().isEmpty());
}

// The recorder's stream as the component reads it: in reads of one pass's
// share of bytes, each worked off in passes of one pass's share of messages.
// Whatever the message and wherever a read ends in it (inside its sync word,
// just after it, in its header or its payload), every message is handled
// once, whole and in order.
TEST(FramingVRX, NessunMessaggioPersoAlLimiteDiLettura)
{
    struct Caso {
        const char* nome;
        QByteArray messaggio;
    };
    const std::vector<Caso> casi = {
        {"header only, 28 bytes", SimulatoreVRX::MessaggioRicevuto(7, {})},
        {"36 bytes", SimulatoreVRX::MessaggioRicevuto(10, QByteArray(8, '\x01'))},
        {"178 bytes", SimulatoreVRX::MessaggioRicevuto(19, QByteArray(150, 'h'))},
        {"reject", SimulatoreVRX::Rifiuto(4)},
        {"picture", SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::green))},
    };
    for (const Caso& caso : casi) {
        const int dimensione = static_cast<int>(caso.messaggio.size());
        for (int dentro : {1, 2, 3, 4, 5, 6, 7, 27, 28, 29, dimensione - 1}) {
            if (dentro >= dimensione)
                continue;
            SCOPED_TRACE(testing::Message() << caso.nome << ", first read ending " << dentro << " bytes into a message");
            // A first message of the size that makes the first read end
            // `dentro` bytes into one of the burst; the later reads end
            // where they fall.
            const int fino = static_cast<int>(kMaxByteLettura) - dentro;
            const int apertura = kLunghezzaIntestazione + (fino - kLunghezzaIntestazione) % dimensione;
            std::vector<QByteArray> attesi = {SimulatoreVRX::MessaggioRicevuto(7, QByteArray(apertura - 28, 'a'))};
            QByteArray flusso = attesi.front();
            while (flusso.size() < 4 * kMaxByteLettura + dimensione) {
                attesi.push_back(caso.messaggio);
                flusso += caso.messaggio;
            }
            ASSERT_EQ((kMaxByteLettura - apertura) % dimensione, dentro);

            Framing f;
            std::vector<QByteArray> gestiti;
            QStringList errori;
            const auto gestore = [&](const QByteArray& m) { gestiti.push_back(m); };
            const auto errore = [&](const QString& t) { errori << t; };
            for (qsizetype da = 0; da < flusso.size(); da += kMaxByteLettura) {
                f.Aggiungi(flusso.mid(da, kMaxByteLettura));
                while (f.Elabora(gestore, errore, kMaxMessaggiPassata).limite) {
                }
            }
            EXPECT_EQ(gestiti.size(), attesi.size());
            EXPECT_TRUE(gestiti == attesi);
            EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString();
            EXPECT_TRUE(f.Buffer().isEmpty());
        }
    }
}

TEST(FramingVRX, LunghezzeNonValide)
{
    // Length words 0 and 3: logged and dropped; 4: at least the sync word
    // goes. In every case the next message is handled.
    for (quint32 lunghezza : {0u, 3u, 4u}) {
        QByteArray corto = SimulatoreVRX::MessaggioRicevuto(10, {});
        QByteArray w;
        AggiungiParola(w, lunghezza);
        corto.replace(4, 4, w);
        Framing f;
        const Esito e = Elabora(f, corto + SimulatoreVRX::MessaggioRicevuto(7, {}));
        EXPECT_EQ(e.tipi.back(), 7u) << lunghezza;
        EXPECT_EQ(e.errori.size(), lunghezza < 4 ? 1 : 0) << lunghezza;
    }
    // Above the cap the buffer is dropped and logged.
    QByteArray lungo = SimulatoreVRX::MessaggioRicevuto(6, {});
    QByteArray w;
    AggiungiParola(w, kLunghezzaMassima + 1);
    lungo.replace(4, 4, w);
    Framing f;
    const Esito e = Elabora(f, lungo);
    EXPECT_EQ(e.errori.size(), 1);
    EXPECT_TRUE(f.Buffer().isEmpty());
}

// One call hands on at most the number of messages asked for, those dropped
// for their length word included, and says when one more is ready; the rest
// comes out in order on the next calls.
TEST(FramingVRX, AlPiuIlNumeroDiMessaggiChiestoPerChiamata)
{
    QByteArray corto = SimulatoreVRX::MessaggioRicevuto(10, {});
    corto.replace(4, 4, QByteArray(4, '\0'));
    Framing f;
    f.Aggiungi(SimulatoreVRX::MessaggioRicevuto(7, {}) + corto + SimulatoreVRX::MessaggioRicevuto(8, {})
               + SimulatoreVRX::MessaggioRicevuto(19, {}) + SimulatoreVRX::MessaggioRicevuto(22, {}).left(20));
    std::vector<quint32> tipi;
    int errori = 0;
    const auto gestore = [&](const QByteArray& m) { tipi.push_back(LeggiParola(m, 24)); };
    const auto errore = [&](const QString&) { ++errori; };
    struct Passo {
        int gestiti;
        bool limite;
    };
    for (const Passo atteso : {Passo{2, true}, Passo{2, false}, Passo{0, false}}) {
        const Framing::Esito e = f.Elabora(gestore, errore, 2);
        EXPECT_EQ(e.gestiti, atteso.gestiti);
        EXPECT_EQ(e.limite, atteso.limite);
    }
    EXPECT_EQ(tipi, (std::vector<quint32>{7, 8, 19}));
    EXPECT_EQ(errori, 1);
    // The cut message waits whole.
    EXPECT_EQ(f.Buffer().size(), 20);
    EXPECT_FALSE(f.Elabora(gestore, errore, 0).limite);
}

// A message cut by TCP, a reject for one, is handled only once whole: its
// reason is never read from the bytes that have not arrived yet.
TEST(FramingVRX, OgniMessaggioAttendeLaSuaLunghezzaIntera)
{
    const QByteArray rifiuto = SimulatoreVRX::Rifiuto(1);
    for (int taglio : {28, 30, 40, static_cast<int>(rifiuto.size()) - 1}) {
        Framing f;
        std::vector<QByteArray> messaggi;
        const auto gestore = [&](const QByteArray& m) { messaggi.push_back(m); };
        f.Aggiungi(rifiuto.left(taglio));
        f.Elabora(gestore, [](const QString&) {});
        EXPECT_TRUE(messaggi.empty()) << taglio;
        f.Aggiungi(rifiuto.mid(taglio) + SimulatoreVRX::MessaggioRicevuto(7, {}));
        f.Elabora(gestore, [](const QString&) {});
        ASSERT_EQ(messaggi.size(), 2u) << taglio;
        EXPECT_EQ(messaggi[0], rifiuto);
        EXPECT_EQ(LeggiParola(messaggi[0], 28), 1u);
        EXPECT_EQ(LeggiParola(messaggi[1], 24), 7u);
    }
}

// Datagrams that go on and on without a new message, from a broken or
// hostile recorder: what is held is never more than the one message its
// header announced, within the length cap, and the next message is handled.
TEST(FramingVRX, DatagrammiTrattenutiEntroIlLimite)
{
    const QByteArray pezzo(60 * 1024, 'x');
    const QByteArray nudge = SimulatoreVRX::MessaggioRicevuto(7, {});
    for (const quint32 lunghezza : {kLunghezzaMassima, kLunghezzaMassima + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(lunghezza);
        QByteArray intestazione = SimulatoreVRX::MessaggioRicevuto(6, {});
        QByteArray w;
        AggiungiParola(w, lunghezza);
        intestazione.replace(4, 4, w);
        Framing f;
        std::vector<QByteArray> messaggi;
        QStringList errori;
        const auto gestore = [&](const QByteArray& m) { messaggi.push_back(m); };
        const auto errore = [&](const QString& t) { errori << t; };
        f.AggiungiDatagramma(intestazione, errore);
        f.Elabora(gestore, errore);
        // The bytes held between two datagrams.
        qsizetype massimo = 0;
        for (int i = 0; i < 100; ++i) {
            f.AggiungiDatagramma(pezzo, errore);
            f.Elabora(gestore, errore);
            massimo = std::max(massimo, f.Buffer().size());
        }
        EXPECT_LE(massimo, static_cast<qsizetype>(kLunghezzaMassima));
        f.AggiungiDatagramma(nudge, errore);
        f.Elabora(gestore, errore);
        ASSERT_FALSE(messaggi.empty());
        EXPECT_EQ(messaggi.back(), nudge);
        if (lunghezza > kLunghezzaMassima) {
            // Logged and dropped at once: nothing of what follows is held.
            EXPECT_EQ(massimo, 0);
            EXPECT_EQ(messaggi.size(), 1u);
            EXPECT_EQ(errori, QStringList{QStringLiteral("Len  : above %1, buffer dropped").arg(kLunghezzaMassima)});
        } else {
            // Held up to its length, then handed on whole.
            ASSERT_EQ(messaggi.size(), 2u);
            EXPECT_EQ(messaggi.front().size(), static_cast<qsizetype>(kLunghezzaMassima - 4));
            EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString();
        }
    }
}

// The held bytes that a datagram beginning with a sync word drops: a message
// cut short is reported, the first bytes of a sync word are not.
TEST(FramingVRX, DatagrammaCheIniziaUnMessaggioLasciaIlTrattenuto)
{
    const QByteArray nudge = SimulatoreVRX::MessaggioRicevuto(7, {});
    struct Caso {
        const char* nome;
        QByteArray prima;
        int errori;
    };
    for (const Caso& caso : {Caso{"header cut short", nudge.left(20), 1},
                             Caso{"message cut short", SimulatoreVRX::Rifiuto(1).left(40), 1},
                             Caso{"first bytes of a sync word", QByteArray("ab\xFA\xCE", 4), 0}}) {
        SCOPED_TRACE(caso.nome);
        Framing f;
        std::vector<QByteArray> messaggi;
        QStringList errori;
        const auto gestore = [&](const QByteArray& m) { messaggi.push_back(m); };
        const auto errore = [&](const QString& t) { errori << t; };
        f.AggiungiDatagramma(caso.prima, errore);
        f.Elabora(gestore, errore);
        EXPECT_FALSE(f.Buffer().isEmpty());
        f.AggiungiDatagramma(nudge, errore);
        f.Elabora(gestore, errore);
        EXPECT_EQ(messaggi, std::vector<QByteArray>{nudge});
        EXPECT_EQ(errori.size(), caso.errori) << errori.join('\n').toStdString();
        EXPECT_TRUE(f.Buffer().isEmpty());
    }
    // The rest of a sync word, in the next datagram, makes the message.
    Framing f;
    std::vector<QByteArray> messaggi;
    const auto gestore = [&](const QByteArray& m) { messaggi.push_back(m); };
    const auto errore = [](const QString&) {};
    f.AggiungiDatagramma(QByteArray("ab") + nudge.left(2), errore);
    f.Elabora(gestore, errore);
    f.AggiungiDatagramma(nudge.mid(2), errore);
    f.Elabora(gestore, errore);
    EXPECT_EQ(messaggi, std::vector<QByteArray>{nudge});
}

TEST(ProtocolloVRX, MessaggioDiConnessione)
{
    const QByteArray m = MessaggioConnessione(kConnessioneIniziale, false, {}, {});
    ASSERT_EQ(m.size(), 102);
    EXPECT_EQ(m.left(4), ParolaSync());
    EXPECT_EQ(LeggiParola(m, 4), 98u);
    EXPECT_EQ(LeggiParola(m, 8), 0xFFFFFFFEu);
    EXPECT_EQ(LeggiParola(m, 16), 3u);
    EXPECT_EQ(LeggiParola(m, 24), 1u);
    EXPECT_EQ(LeggiParola(m, 28), 8234u);
    EXPECT_EQ(m.mid(36, 30), QByteArray(1, '\0') + QByteArray(29, ' '));
    EXPECT_EQ(m.mid(66, 36), QByteArray(1, '\0') + QByteArray(35, ' '));
}

TEST(ProtocolloVRX, TestoOra)
{
    // 01/01/1970 23:00:05; one hour more past midnight with the high word set.
    EXPECT_TRUE(TestoOra(0, 23 * 3600 + 5).startsWith(QStringLiteral("23:00:05 ")));
    EXPECT_EQ(TestoOra(1, 23 * 3600 + 5), QStringLiteral("00:00:05 ") + QLocale().toString(QDate(1970, 1, 2), QLocale::ShortFormat));
}

} // namespace
} // namespace velkor::vrx
