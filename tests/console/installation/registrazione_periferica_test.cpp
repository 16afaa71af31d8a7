/*
 * Follows one save of the peripheral editor through everything it touches: the stamp, the database
 * rows, the window, the lists, the link keys, the event log and the terminals. The fixture records
 * window changes as strings, "+code row" for an added row and "-code" for a removed one, so their
 * order can be checked. The first suite covers a new save, a repeated one and two failures. The
 * second joins two real network links on the local machine and reads what a terminal would
 * receive.
 */
#include "tests/console/installation/prova_registrazione.h"

#include "common/collegamento_rete.h"
#include "console/base/db_server.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/modifica_periferica.h"
#include "console/network/rete.h"
#include "tests/support/rete_prova.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace velkor::prova {
namespace {

class RegistrazionePerifericaTest : public ProvaRegistrazione {};

TEST_F(RegistrazionePerifericaTest, UnaNuovaPerifericaLasciaStampRigaVoceChiaveEdEvento)
{
    ASSERT_TRUE(Registra(1, 0, QStringLiteral("Banca")));

    const QString stamp = gPerifericaEdit.UltimaModifica;
    // The stamp is two digits, a colon, two digits, a colon and ten digits, as in
    // 10:20:3001022026. The announcement to terminals carries this same text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d{10}$")).match(stamp).hasMatch()) << stamp.toStdString();
    Recordset modifica = Apri(kFileModifica).Snapshot(QStringLiteral("SELECT * FROM Periferiche"));
    ASSERT_FALSE(modifica.Eof());
    EXPECT_EQ(modifica.Testo(QStringLiteral("UltimaModifica")), stamp);
    EXPECT_EQ(modifica.Intero(QStringLiteral("ServId")), 1);

    // The leading "+1" comes from the fixture's callback; the row text itself is the code padded
    // to three digits and then the description.
    EXPECT_EQ(m_righe, QStringList{QStringLiteral("+1 001 Banca")});
    ASSERT_EQ(gNumTotalePeriferiche, 1);
    EXPECT_EQ(gListaTotalePeriferiche[1].Descrizione, QStringLiteral("Banca"));

    // The key that the slot held for the number now carries the peripheral.
    const qint16 k = gCollegamenti[m_lir].Schedini[1].KeySettore[0];
    // SetUp made this key before the peripheral existed. A key of 0 would mean that the slot has
    // none, so the test stops here before using it as an index.
    ASSERT_GT(k, 0);
    EXPECT_EQ(gKeys[k].NomePeriferica, QStringLiteral("Banca"));
    // The key leads to the link in two steps: it holds an index into the on-line list, and that
    // entry names the link.
    EXPECT_EQ(gListaPerOnLine[gKeys[k].Periferica].IndiceLink, m_lir);

    Recordset eventi = Apri(QStringLiteral("evtres.mdb")).Snapshot(QStringLiteral("SELECT * FROM eventi"));
    ASSERT_FALSE(eventi.Eof());
    EXPECT_EQ(eventi.Intero(QStringLiteral("TipoEvento")), 31);
    EXPECT_EQ(eventi.Intero(QStringLiteral("NumSettore")), 0);
    EXPECT_EQ(eventi.Intero(QStringLiteral("NumZona")), 0);
    EXPECT_EQ(eventi.Intero(QStringLiteral("CodPeriferica")), 1);
    EXPECT_EQ(eventi.Intero(QStringLiteral("ServId")), 1);
    EXPECT_EQ(eventi.Intero(QStringLiteral("stato")), 1);
    EXPECT_EQ(eventi.Intero(QStringLiteral("EvAck")), 0);
    EXPECT_EQ(eventi.Testo(QStringLiteral("OperatoreEvento")), QStringLiteral("0042"));
    // The event time ends in zero seconds, whatever the second of the save.
    EXPECT_TRUE(eventi.Testo(QStringLiteral("oraEvento")).endsWith(QStringLiteral(":00")));
    // Moving on must reach the end, because a save leaves exactly one event.
    eventi.MoveNext();
    EXPECT_TRUE(eventi.Eof());
}

// A second save removes the window row before adding the new one, and replaces the list entry and
// the stamp row, which both stay at one. Events are not replaced: two saves leave two.
TEST_F(RegistrazionePerifericaTest, UnaSecondaRegistrazioneSostituisceRigaEVoce)
{
    ASSERT_TRUE(Registra(1, 0, QStringLiteral("Banca")));
    gPerifericaEdit.Descrizione = QStringLiteral("Banca centrale");
    ASSERT_TRUE(RegistraPerifericaEdit());

    EXPECT_EQ(m_righe, (QStringList{QStringLiteral("+1 001 Banca"), QStringLiteral("-1"),
                                    QStringLiteral("+1 001 Banca centrale")}));
    ASSERT_EQ(gNumTotalePeriferiche, 1);
    EXPECT_EQ(gListaTotalePeriferiche[1].Descrizione, QStringLiteral("Banca centrale"));
    EXPECT_EQ(Conta(kFileModifica, QStringLiteral("SELECT COUNT(*) FROM Periferiche")), 1);
    EXPECT_EQ(Conta(QStringLiteral("evtres.mdb"), QStringLiteral("SELECT COUNT(*) FROM eventi")), 2);
}

// A refused save must leave no trace outside the log and the working copy. A stamp, event or row
// would report a change that the server database does not hold.
TEST_F(RegistrazionePerifericaTest, UnSalvataggioRifiutatoNonLasciaEventoNeStampNeRiga)
{
    // The server database refuses every new peripheral.
    PreparaDBServer(1);
    // The trigger aborts each insert into Periferiche. It can be created only after
    // PreparaDBServer, because the table has to exist.
    Apri(QStringLiteral("DBKord01.mdb"))
        .Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Periferiche BEGIN SELECT RAISE(ABORT, 'full'); END"));

    EXPECT_FALSE(Registra(1, 0, QStringLiteral("Banca")));

    EXPECT_TRUE(m_righe.isEmpty());
    EXPECT_EQ(gNumTotalePeriferiche, 0);
    EXPECT_EQ(Conta(QStringLiteral("evtres.mdb"), QStringLiteral("SELECT COUNT(*) FROM eventi")), 0);
    EXPECT_EQ(Conta(kFileModifica, QStringLiteral("SELECT COUNT(*) FROM Periferiche")), 0);
    EXPECT_TRUE(LogContiene({QStringLiteral("error RegPeriferica")}));
    // The working copy keeps the edit.
    EXPECT_EQ(gPerifericaEdit.Descrizione, QStringLiteral("Banca"));
}

// SetUp created this database, so removing it makes the event write fail. The failure ends in the
// log and does not reach the caller as an exception.
TEST_F(RegistrazionePerifericaTest, LEventoDiModificaSenzaDatabaseEventiELoggato)
{
    QFile::remove(Percorso(QStringLiteral("evtres.mdb")));
    RegEvModifica(1, 1);
    EXPECT_TRUE(LogContiene({QStringLiteral("error RegEvModifica")}));
}

// A server with a terminal link: the terminal hears of the registered
// peripheral with its new stamp; a stand-alone console tells nobody.
class AnnuncioPerifericaTest : public ProvaRegistrazione {
protected:
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        const int portaServer = PortaLibera();
        const int portaTerminale = PortaLibera();
        const QString chiave = QStringLiteral("K3y!r3te");
        const QString locale = QStringLiteral("127.0.0.1");
        m_ter = std::make_unique<CollegamentoRete>();
        // Both ends get the same key and the same two ports, in opposite order, so that each one
        // sends to where the other receives.
        m_ter->Init(QStringLiteral("TER"), portaTerminale, portaServer, locale, 1, 1, 3, 1, 0, 0, chiave);
        m_mon = std::make_unique<CollegamentoRete>();
        m_mon->Init(QStringLiteral("MON"), portaServer, portaTerminale, locale, 2, 1, 0, 1, 0, 0, chiave);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ter->Connesso() && m_mon->Connesso(); }, kAttesaRete));
        // Without this the first message read by a test would belong to the opening of the
        // session, not to the peripheral.
        Scarta();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the links first, then the network state, then the base fixture.
        m_ter.reset();
        m_mon.reset();
        ResetRete();
        ProvaRegistrazione::TearDown();
    }

    // Drops what the terminal received so far (the session's opening).
    void Scarta()
    {
        // Waits for messages still on their way before emptying the queue, as one arriving later
        // would be taken for an announcement.
        QTest::qWait(200);
        TickRete();
        while (m_mon->DatiPresenti())
            m_mon->Ricevi();
    }

    // Gives an empty string when nothing arrives in time, so the comparison in the test fails
    // instead of the test hanging.
    QString Prossimo()
    {
        if (!AttendiConTick([&] { return m_mon->DatiPresenti(); }))
            return QString();
        return m_mon->Ricevi();
    }

    std::unique_ptr<CollegamentoRete> m_ter;
    std::unique_ptr<CollegamentoRete> m_mon;
};

TEST_F(AnnuncioPerifericaTest, UnServerConTerminaliAnnunciaLoStamp)
{
    gPostazione.tipoWKS = RuoloWKS::Server;
    gHaLinkRete = -1;
    gHaTerminali = -1;
    ASSERT_TRUE(Registra(1, 0, QStringLiteral("Banca")));
    // The message is L094, the server in two digits, the code in three and the stamp: server 1 and
    // peripheral 1 give L09401001.
    EXPECT_EQ(Prossimo(), QStringLiteral("L09401001") + gPerifericaEdit.UltimaModifica);
}

// The first save runs without the link flags. The second has them set but on a restricted console,
// which must keep silent all the same.
TEST_F(AnnuncioPerifericaTest, UnaConsoleIsolataOUnTerminaleNonAnnuncianoNulla)
{
    ASSERT_TRUE(Registra(1, 0, QStringLiteral("Banca")));
    gHaLinkRete = -1;
    gHaTerminali = -1;
    gConsoleRistretta = -1;
    ASSERT_TRUE(Registra(2, 0, QStringLiteral("Posta")));
    // Silence can only be judged after a delay and a network tick; checked straight after the
    // save, the queue could be empty just because nothing had arrived yet.
    QTest::qWait(300);
    TickRete();
    EXPECT_FALSE(m_mon->DatiPresenti());
}

TEST_F(AnnuncioPerifericaTest, UnaPerifericaRicevutaDalServerESalvataEAnnunciata)
{
    gHaLinkRete = -1;
    gHaTerminali = -1;
    TPeriferica rec;
    clearperiferica(2, 9, rec);
    rec.Descrizione = QStringLiteral("Filiale");
    rec.UltimaModifica = QStringLiteral("10:20:3001022026");
    // A record received from the server keeps the stamp it came with, both in the database and in
    // the announcement. Making a new one here would leave the consoles with different stamps for
    // the same data.
    AggPeriferica(rec);

    EXPECT_EQ(Prossimo(), QStringLiteral("L0940200910:20:3001022026"));
    TPeriferica letta;
    LoadPeriferica(2, 9, letta);
    EXPECT_EQ(letta.Descrizione, QStringLiteral("Filiale"));
    EXPECT_EQ(letta.UltimaModifica, QStringLiteral("10:20:3001022026"));
    // Neither the window nor the lists change.
    EXPECT_TRUE(m_righe.isEmpty());
    EXPECT_EQ(gNumTotalePeriferiche, 0);
}

} // namespace
} // namespace velkor::prova
