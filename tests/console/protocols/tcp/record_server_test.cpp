#include "console/protocols/tcp/record_server.h"

#include "common/messaggi_rete.h"
#include "console/network/servizio_rete.h"
#include "tests/console/links/ricevuti_prova.h"

namespace velkor::prova {
namespace {

class RecordServerTest : public RicevutiProva {
protected:
    // A MON link whose slot 1 carries panel 7 of server 1, of that type.
    qint16 Server(qint16 tipo, std::initializer_list<int> settori = {})
    {
        m_mon = LinkConUnita("MON", tipo, settori);
        return m_mon;
    }

    qint16 Key(int settore) const { return gCollegamenti[m_mon].Schedini[1].KeySettore[settore]; }

    bool Ricevi(const QString& record)
    {
        Metti(m_mon, record);
        return ArrivatoMON(m_mon);
    }

    static QList<RecordEvento> Eventi()
    {
        QList<RecordEvento> eventi;
        while (gCodaEventi.Conta() > 0)
            eventi << LeggiRecordEvento(gCodaEventi.Preleva());
        return eventi;
    }

    qint16 m_mon = 0;
};

TEST_F(RecordServerTest, UnRecordHCompongeLaZonaDaiDueDigitiDiTesta)
{
    Server(1, {1, 2});
    EXPECT_TRUE(Ricevi("H0100712E012034"));
    const QString k = QString::number(Key(1));
    EXPECT_EQ(Coda(), QStringList({"N12@12034#" + k}));
}

TEST_F(RecordServerTest, UnRecordZDiTrentacinqueCaratteriPrendeGliUltimiSedici)
{
    Server(1, {1, 2});
    EXPECT_TRUE(Ricevi("Z0100702E0120900005" "10:20:3001022026"));
    const QList<RecordEvento> eventi = Eventi();
    ASSERT_FALSE(eventi.isEmpty());
    const RecordEvento& e = eventi.last();
    EXPECT_EQ(e.Key, Key(2));
    EXPECT_EQ(e.CodEvento, 12);
    EXPECT_EQ(Val(e.ChiaveZona.right(5)), 5);
    EXPECT_EQ(e.DataOra, "10:20:3001022026");
}

TEST_F(RecordServerTest, UnSettoreOltreTrentaduePortaAllaPrimaChiave)
{
    Server(1, {2, 3});
    EXPECT_TRUE(Ricevi("Z0100745E0120900005"));
    EXPECT_TRUE(EventoAttivo(Key(2), 12));
    EXPECT_FALSE(EventoAttivo(Key(3), 12));
}

TEST_F(RecordServerTest, UnRecordPDiVentottoCaratteriLeggeZonaEOra)
{
    Server(0);
    EXPECT_TRUE(Ricevi("P0100700E012007" "07:45" "01022026"));
    const QList<RecordEvento> eventi = Eventi();
    ASSERT_FALSE(eventi.isEmpty());
    EXPECT_EQ(Val(eventi.last().ChiaveZona.right(5)), 7);
    EXPECT_EQ(eventi.last().Ora.toString("hh:mm"), "07:45");
}

TEST_F(RecordServerTest, QEUNonCambianoNulla)
{
    Server(0);
    EXPECT_FALSE(Ricevi("Q01007000000"));
    EXPECT_FALSE(Ricevi("U01007"));
    EXPECT_EQ(gStatoCollegamenti[m_mon].ricevuti.Conta, 0);
    EXPECT_EQ(gCodaEventi.Conta(), 0);
    // A panel this console does not follow.
    EXPECT_FALSE(Ricevi("P0100800E012"));
    EXPECT_EQ(gCodaEventi.Conta(), 0);
}

TEST_F(RecordServerTest, UnRecordSConSettore7CAlzaSubitoLaTrasmissione)
{
    Server(0);
    // The panel answered last time.
    EXPECT_TRUE(Ricevi("S0100700" "01000800" "0000" "10:00:0001022026"));
    EXPECT_FALSE(EventoAttivo(Key(0), 21));
    EXPECT_TRUE(Ricevi("S0100700" "7C000000" "0000" "10:00:0501022026"));
    EXPECT_TRUE(EventoAttivo(Key(0), 21));
}

// The records of the network part for a server lost and back: zone digits
// "09" with the code of a panel event, which carries no zone.
TEST_F(RecordServerTest, PerditaERipristinoDelServerSenzaZonaMostrata)
{
    Server(0);
    const QString k = QString::number(Key(0));
    EXPECT_TRUE(Ricevi("H0100709E021000"));
    EXPECT_TRUE(EventoAttivo(Key(0), 21));
    EXPECT_EQ(Coda(), QStringList({"N21@0#" + k}));
    EXPECT_TRUE(Ricevi("H0100709R021000"));
    EXPECT_FALSE(EventoAttivo(Key(0), 21));
    // A server's panels are not archived by the terminal.
    EXPECT_TRUE(Righe().isEmpty());
}

TEST_F(RecordServerTest, UnaZonaOltreIlLimiteVieneScartata)
{
    Server(0);
    EXPECT_FALSE(Ricevi("H0100799E012999"));
    EXPECT_EQ(gCodaEventi.Conta(), 0);
    EXPECT_TRUE(LogContiene({"ArrivatoMON", "out of range"}));
}

// A terminal whose server is lost: the network part puts one connection
// record per listed panel of the MON link and this decoder applies each at
// once, so event 21 rises on every panel, in list order; when the session
// comes back it falls on every one.
TEST_F(RecordServerTest, IlServerPersoAlzaIl21SuOgniCentraleDellaLista)
{
    const qint16 mon = NuovoLink(TipoLink::MON, 4);
    gCollegamenti[mon].Porta = 100;
    const qint16 codici[] = {9, 5, 12, 7};
    for (qint16 slot = 1; slot <= 4; ++slot)
        Lega(*Periferica(codici[slot - 1], 0), mon, slot);
    InitStatoLink();
    Decodificatori().ArrivatoMON = ArrivatoMON;
    QStringList attese;
    for (const qint16 cod : codici)
        attese << QStringLiteral("N21@0#%1").arg(FindKeyServCod(1, cod, kTuttiSettori));
    gCollegamenti[mon].Aperto = true;
    gCollegamenti[mon].LoginAccettato = true;

    ComunicazioneDiServizio(mon, ComponiMsgServizio(CodiceServizio::PersoServer, 1, 0, 0, 0, QString()));
    EXPECT_EQ(Coda(), attese);
    for (const qint16 cod : codici)
        EXPECT_TRUE(EventoAttivo(FindKeyServCod(1, cod, kTuttiSettori), 21)) << cod;

    ComunicazioneDiServizio(mon, ComponiMsgServizio(116, 1, 0, 0, 0, QString()));
    for (const qint16 cod : codici)
        EXPECT_FALSE(EventoAttivo(FindKeyServCod(1, cod, kTuttiSettori), 21)) << cod;
}

} // namespace
} // namespace velkor::prova
