// The field-card protocol against simulated cards on a pseudo-terminal: the
// frames the console sends, the exchanges, and how a card that is busy,
// garbled or silent ends up.
#include "tests/console/links/ricevuti_prova.h"

#include "console/links/instrada_frame.h"
#include "console/protocols/lettore_trama.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/protocols/schede/protocollo_schede.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <functional>
#include <memory>

namespace velkor::prova {
namespace {

using Risposta = SimulatoreSchede::Risposta;

QString Latin1(const QByteArray& b)
{
    return QString::fromLatin1(b);
}

TEST(ChecksumSchedeTest, MaiUnCodiceDiTramaODiLinea)
{
    ImpostaCodiciTrama(false);
    for (int indirizzo = 0; indirizzo <= 255; ++indirizzo) {
        for (char c : {'?', '#', '!', '.'}) {
            const QString trama = TramaControlloSCH(static_cast<qint16>(indirizzo), c);
            ASSERT_EQ(trama.size(), 5);
            const int x = LettoreTrama(trama).Byte(4);
            EXPECT_NE(x, 254);
            EXPECT_NE(x, 255);
            EXPECT_NE(x, 16);
            EXPECT_NE(x, 13);
            EXPECT_TRUE(VerificaChecksumSCH(trama)) << indirizzo << c;
            // The simulated cards compute the same checksum.
            EXPECT_EQ(trama, Latin1(SimulatoreSchede::Controllo(indirizzo, c)));
        }
    }
    // 254 ^ A ^ "?" is 16 for A = 0xD1, 13 for 0xCC, 254 for 0x3F, 255 for
    // 0x3E: each is sent as 1.
    for (int indirizzo : {0xD1, 0xCC, 0x3F, 0x3E})
        EXPECT_EQ(LettoreTrama(TramaControlloSCH(static_cast<qint16>(indirizzo), '?')).Byte(4), 1) << indirizzo;
    EXPECT_EQ(LettoreTrama(TramaControlloSCH(0x3D, '?')).Byte(4), 0xFE ^ 0x3D ^ '?');
    EXPECT_FALSE(VerificaChecksumSCH(QStringLiteral("x")));
    EXPECT_FALSE(VerificaChecksumSCH(QString()));
}

TEST(ChecksumSchedeTest, UnaTramaDiNoveByteEsceInUndici)
{
    ImpostaCodiciTrama(false);
    const QString comando = QString::fromLatin1("\xFE\x01\x00\x01\x02\x03\x04\x0C\xFF", 9);
    const QString inviata = TramaComandoSCH(comando + QStringLiteral("00"), 7);
    ASSERT_EQ(inviata.size(), 11);
    EXPECT_EQ(inviata.left(8), comando.left(8));
    EXPECT_EQ(LettoreTrama(inviata).Byte(9), 7);
    EXPECT_EQ(LettoreTrama(inviata).Byte(11), 255);
    EXPECT_TRUE(VerificaChecksumSCH(inviata));
}

// An SCH link on a pseudo-terminal whose slot 1 (address 1) carries
// peripheral 7 with sector 1, played by a simulated card.
class SchedeTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        ImpostaCodiciTrama(false);
        ASSERT_TRUE(m_pty.Valido());
        ScriviFile("porte.ini", ("1=" + m_pty.PercorsoSlave() + "\n").toLocal8Bit());
        m_sim = std::make_unique<SimulatoreSchede>(m_pty);
        m_sim->ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
        m_link = NuovoLink(TipoLink::SCH, 1, 1);
        Lega(*Periferica(7, 1, {1}), m_link, 1);
        InitStatoLink();
        OpenMultiCom();
        LoadEnquireListe();
        ASSERT_TRUE(gStatoCollegamenti[m_link].Attivo);
        ASSERT_EQ(gStatoCollegamenti[m_link].NumDispositivi, 1);
        // The records the exchange dispatches are kept for the test.
        PassiLink().ElaboraRicevuti = [this](qint16 link) {
            BufferCircolare& ricevuti = gStatoCollegamenti[link].ricevuti;
            while (ricevuti.Conta > 0)
                m_record << PrelevaBuffer(ricevuti);
        };
    }

    StatoCollegamento& Stato() { return gStatoCollegamenti[m_link]; }
    DispositivoSeriale& Scheda() { return Stato().Dispositivi[1]; }

    // One tick; when it sent a frame, the card answers it and the answer
    // reaches the console's end before the next tick.
    void Passo()
    {
        TickSchede(m_link);
        const StatoCollegamento& stato = Stato();
        const bool attesa = stato.Stato == 13 || stato.Stato == 15 || stato.Stato == 23 || stato.Stato == 33 || stato.Stato == 44;
        if (attesa && stato.ContaErrori == 0) {
            m_sim->Servi(2000);
            ASSERT_TRUE(m_pty.AttendiAlloSlave(static_cast<int>(m_pty.Scritti() - m_consegnati)));
            m_consegnati = m_pty.Scritti();
        }
    }

    bool Fino(const std::function<bool()>& fatto, int tickMax = 200)
    {
        for (int t = 0; t < tickMax; ++t) {
            Passo();
            if (fatto())
                return true;
        }
        return false;
    }

    // The control characters of the frames the card read, in order ("C" for
    // a command frame).
    QString Sequenza() const
    {
        QString s;
        for (const QByteArray& t : m_sim->Ricevute())
            s += t.size() == 5 ? QChar(QLatin1Char(t.at(2))) : QChar(QLatin1Char('C'));
        return s;
    }

    // A command frame of the receiver protocol to the card at address 1.
    static QString Comando(char c)
    {
        return QString::fromLatin1("\xFE\x01\x00\x01\x01\x01\x01", 7) + QLatin1Char(c) + QChar(0xFF);
    }

    Pty m_pty;
    std::unique_ptr<SimulatoreSchede> m_sim;
    qint16 m_link = 0;
    qint64 m_consegnati = 0;
    QStringList m_record;
};

TEST_F(SchedeTest, UnaSchedaInterrogataDaLoStatoCheDiventaRecord)
{
    ASSERT_TRUE(Fino([&] { return !m_record.isEmpty(); }));
    EXPECT_EQ(Sequenza(), "?");
    // The status answer split like a receiver's: one record of sector 1.
    ASSERT_EQ(m_record.size(), 1);
    EXPECT_EQ(Esa(m_record[0]), "fe 01 00 01 08 00 00 00 ff");
    EXPECT_EQ(Stato().Stato, 1);
}

TEST_F(SchedeTest, UnaSchedaOccupataAlPollVieneInterrogataDiNuovoSubito)
{
    m_sim->Accoda(1, Risposta::Occupata);
    ASSERT_TRUE(Fino([&] { return !m_record.isEmpty(); }));
    EXPECT_EQ(Sequenza(), "??");
}

TEST_F(SchedeTest, UnaRispostaCheNonEStatoFaChiedereLoStato)
{
    m_sim->Accoda(1, Risposta::ChecksumErrato);
    ASSERT_TRUE(Fino([&] { return !m_record.isEmpty(); }));
    EXPECT_EQ(Sequenza(), "?#");
}

TEST_F(SchedeTest, CinqueRisposteErrateDannoIlRecordDiMancataRisposta)
{
    // The poll's garbled answer asks for the status; five garbled answers to
    // that end the exchange.
    m_sim->Accoda(1, Risposta::ChecksumErrato, 6);
    ASSERT_TRUE(Fino([&] { return !m_record.isEmpty(); }));
    EXPECT_EQ(Sequenza(), "?#####");
    ASSERT_EQ(m_record.size(), 1);
    EXPECT_EQ(LettoreTrama(m_record[0]).Byte(4), kCodiceNonRisponde);
    EXPECT_EQ(Stato().Stato, 1);
}

TEST_F(SchedeTest, UnaSchedaMutaDopoDieciTickDaIlRecordDiMancataRisposta)
{
    m_sim->Accoda(1, Risposta::Silenzio);
    ASSERT_TRUE(Fino([&] { return !m_record.isEmpty(); }));
    EXPECT_EQ(Sequenza(), "?");
    ASSERT_EQ(m_record.size(), 1);
    EXPECT_EQ(LettoreTrama(m_record[0]).Byte(4), kCodiceNonRisponde);
}

TEST_F(SchedeTest, LoScambioDiComandiApreInviaEChiude)
{
    InstradaFrame(m_link, Comando('\x0C'));
    InstradaFrame(m_link, Comando('\x0D'));
    ASSERT_EQ(Scheda().CodaDispositivo.Conta, 2);
    ASSERT_TRUE(Fino([&] { return Sequenza().endsWith('.') && Stato().Stato == 1; }));
    EXPECT_EQ(Sequenza(), "!CC.");
    EXPECT_EQ(Scheda().CodaDispositivo.Conta, 0);
    // Each 9-byte frame left as 11: its first 8 bytes, the sequence digit,
    // the checksum, the end code.
    const QList<QByteArray> ricevute = m_sim->Ricevute();
    for (int n : {1, 2}) {
        const QString inviata = Latin1(ricevute[n]);
        ASSERT_EQ(inviata.size(), 11);
        EXPECT_EQ(inviata.left(8), Comando(n == 1 ? '\x0C' : '\x0D').left(8));
        EXPECT_TRUE(VerificaChecksumSCH(inviata));
    }
    EXPECT_EQ(LettoreTrama(Latin1(ricevute[1])).Byte(9), 2); // the ring's oldest after taking it: place 2
    EXPECT_EQ(LettoreTrama(Latin1(ricevute[2])).Byte(9), 3);
    // Accepted: the card is polled its turns before another exchange.
    InstradaFrame(m_link, Comando('\x0E'));
    ASSERT_TRUE(Fino([&] { return Sequenza().size() >= 8; }));
    EXPECT_EQ(Sequenza().mid(4), "????");
}

TEST_F(SchedeTest, UnComandoRifiutatoCinqueVolteTornaInTestaAllaCoda)
{
    InstradaFrame(m_link, Comando('\x0C'));
    InstradaFrame(m_link, Comando('\x0D'));
    m_sim->Accoda(1, Risposta::Propria);          // "!" accepted
    m_sim->Accoda(1, Risposta::Occupata, 5);      // the first command: busy five times
    ASSERT_TRUE(Fino([&] { return Stato().Stato == 51; }));
    EXPECT_EQ(Sequenza(), "!CCCCC");
    // The card counts its turns after the opening it accepted: no record of
    // a missing answer.
    Passo();
    EXPECT_TRUE(m_record.isEmpty());
    ASSERT_EQ(Scheda().CodaDispositivo.Conta, 2);
    // The frame tried five times is the oldest again, the other behind it.
    const QString primo = Scheda().CodaDispositivo.Voci[Scheda().CodaDispositivo.Testa];
    EXPECT_EQ(primo.left(8), Comando('\x0C').left(8));
}

TEST_F(SchedeTest, UnComandoSenzaRispostaNonVaPerso)
{
    InstradaFrame(m_link, Comando('\x0C'));
    m_sim->Accoda(1, Risposta::Propria);
    m_sim->Accoda(1, Risposta::Silenzio);
    ASSERT_TRUE(Fino([&] { return Stato().Stato == 51; }));
    EXPECT_EQ(Sequenza(), "!C");
    ASSERT_EQ(Scheda().CodaDispositivo.Conta, 1);
    // Sent again in a later exchange, once the card's turns are done.
    ASSERT_TRUE(Fino([&] { return Scheda().CodaDispositivo.Conta == 0 && Stato().Stato == 1; }, 400));
    EXPECT_TRUE(Sequenza().endsWith("!C.")) << Sequenza().toStdString();
}

TEST_F(SchedeTest, UnaTramaDiAperturaNonTornaMaiInCoda)
{
    Stato().DispositivoCorrente = 1;
    Stato().UltimaTrama = TramaControlloSCH(1, '!');
    Stato().Stato = 41;
    PassoSchede(m_link);
    EXPECT_EQ(Scheda().CodaDispositivo.Conta, 0);
    EXPECT_EQ(Scheda().Tentativi, kTurniDopoErrore);
    EXPECT_EQ(Stato().Stato, 1);

    // A command frame goes back in front of those that wait.
    InstradaFrame(m_link, Comando('\x0D'));
    Stato().UltimaTrama = TramaComandoSCH(Comando('\x0C') + QStringLiteral("00"), 1);
    Stato().Stato = 41;
    PassoSchede(m_link);
    ASSERT_EQ(Scheda().CodaDispositivo.Conta, 2);
    EXPECT_EQ(PrelevaBuffer(Scheda().CodaDispositivo).left(8), Comando('\x0C').left(8));
}

TEST_F(SchedeTest, UnaSchedaCheRifiutaLAperturaChiudeLoScambio)
{
    InstradaFrame(m_link, Comando('\x0C'));
    m_sim->Accoda(1, Risposta::Rifiutata);
    ASSERT_TRUE(Fino([&] { return Sequenza().endsWith('.') && Stato().Stato == 1; }));
    EXPECT_EQ(Sequenza(), "!.");
    EXPECT_EQ(Scheda().CodaDispositivo.Conta, 1);
    EXPECT_EQ(Scheda().Tentativi, kTurniDopoErrore);
}

// The whole road: a command queued for the card's key leaves in an exchange,
// and the card's status raises its event in the archive.
TEST_F(SchedeTest, UnComandoInCodaArrivaAllaSchedaELoStatoAlzaLEvento)
{
    ResetPassiCollegamenti();
    gCodiciEvento[11].EventoinArchivio = -1;
    const qint16 key = GetKeyPAD(m_link, 1, 1);
    ASSERT_GT(key, 0);
    PassiLink().NuovoComandoInCoda(key, 12, 0, false, QString(), 0);
    ASSERT_EQ(Stato().comandiAttesa.Conta, 1);
    ASSERT_TRUE(Fino([&] { return Sequenza().endsWith('.') && Stato().Stato == 1; }));
    EXPECT_EQ(Sequenza(), "!C.");
    const QByteArray comando = m_sim->Ricevute()[1];
    ASSERT_EQ(comando.size(), 11);
    EXPECT_EQ(static_cast<quint8>(comando.at(7)), 12);

    // Zone 7 in state 4 with B2.2 on sector 1: event 11 on zone 7.
    m_sim->ImpostaStato(1, 1, {0x08, 0x02, 0x04, 0x07});
    ASSERT_TRUE(Fino([&] { return EventoAttivo(key, 11); }, 400));
    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 7);
    EXPECT_EQ(righe[0].tipoEvento, 11);
    EXPECT_EQ(righe[0].zona, 7);
}

TEST_F(SchedeTest, UnLinkSenzaSchedeRestaFermo)
{
    Stato().NumDispositivi = 0;
    for (int t = 0; t < 5; ++t)
        TickSchede(m_link);
    EXPECT_EQ(Stato().Stato, 1);
    EXPECT_EQ(Stato().DispositivoCorrente, 0);
    EXPECT_TRUE(m_sim->Servi(20).isEmpty());
}

} // namespace
} // namespace velkor::prova
