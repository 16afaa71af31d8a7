#include "common/protocollo_rete.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using namespace ProtocolloRete;

EsitoTrama Leggi(const QByteArray& flusso, quint32 massimo, QByteArray& corpo)
{
    QBuffer buffer;
    buffer.setData(flusso);
    buffer.open(QIODevice::ReadOnly);
    return LeggiTrama(buffer, massimo, corpo);
}

TEST(ProtocolloReteTest, LaLunghezzaDecideSeLaTramaEPronta)
{
    QByteArray corpo;
    const QByteArray trama = Inquadra("abc");
    EXPECT_EQ(Leggi(trama, 16, corpo), EsitoTrama::Pronta);
    EXPECT_EQ(corpo, QByteArray("abc"));
    EXPECT_EQ(Leggi(trama.left(5), 16, corpo), EsitoTrama::Incompleta);
    EXPECT_EQ(Leggi(trama.left(2), 16, corpo), EsitoTrama::Incompleta);
    // Over the cap or empty: refused from the length alone.
    EXPECT_EQ(Leggi(trama.left(4), 2, corpo), EsitoTrama::Invalida);
    EXPECT_EQ(Leggi(QByteArray(4, '\0'), 16, corpo), EsitoTrama::Invalida);
}

TEST(ProtocolloReteTest, UnaTramaAutenticataValeSoloUnaVoltaNelSuoVerso)
{
    const QByteArray chiave = ChiaveSessione("12345678", "saluto", "sfida");
    const QByteArray corpo = CorpoAutenticato(chiave, kDaConnettore, Tipo::Testo, 7, "Q0100104");
    char tipo = 0;
    QByteArray dati;
    ASSERT_TRUE(ApriCorpo(chiave, kDaConnettore, 7, corpo, tipo, dati));
    EXPECT_EQ(tipo, Tipo::Testo);
    EXPECT_EQ(dati, QByteArray("Q0100104"));

    QByteArray alterato = corpo;
    alterato[6] = 'X';
    const struct {
        const char* caso;
        QByteArray chiave;
        char direzione;
        quint32 sequenza;
        QByteArray corpo;
    } rifiutati[] = {
        {"replayed", chiave, kDaConnettore, 8, corpo},
        {"reflected", chiave, kDaAscoltatore, 7, corpo},
        {"altered", chiave, kDaConnettore, 7, alterato},
        {"other key", ChiaveSessione("87654321", "saluto", "sfida"), kDaConnettore, 7, corpo},
        {"too short", chiave, kDaConnettore, 7, corpo.left(10)},
    };
    for (const auto& r : rifiutati)
        EXPECT_FALSE(ApriCorpo(r.chiave, r.direzione, r.sequenza, r.corpo, tipo, dati)) << r.caso;
}

TEST(ProtocolloReteTest, LeProveDipendonoDaChiaveLatoENonce)
{
    Saluto s;
    s.stazione = 103;
    s.portaLocale = 1503;
    s.portaRemota = 1500;
    s.nonce = NuovoNonce();
    const QByteArray saluto = CorpoSaluto(s);
    Saluto letto;
    ASSERT_TRUE(LeggiSaluto(saluto, letto));
    EXPECT_EQ(letto.stazione, 103);
    EXPECT_EQ(letto.portaLocale, 1503);
    EXPECT_EQ(letto.portaRemota, 1500);
    EXPECT_NE(NuovoNonce(), s.nonce);

    const QByteArray sfida = CorpoSfida({100, NuovoNonce()});
    const QByteArray prova = CorpoProva("12345678", kDaConnettore, saluto, sfida);
    EXPECT_TRUE(VerificaProva("12345678", kDaConnettore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345679", kDaConnettore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345678", kDaAscoltatore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345678", kDaConnettore, saluto, CorpoSfida({100, NuovoNonce()}), prova));
}

} // namespace
} // namespace velkor
