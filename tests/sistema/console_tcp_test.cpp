// The console program on a demo folder with a TCP panel link: a test panel
// adapter on loopback listens on the slot's port, the console connects and
// proves the key, and a record the adapter sends is archived as an event row.
#include "tests/sistema/console_sistema_prova.h"

#include "common/links_db.h"
#include "tests/support/adattatore_centrale.h"
#include "tests/support/pty.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTest>
#include <unistd.h>

namespace velkor::prova {
namespace {

const QString kChiaveDemo = QStringLiteral("90690593");

class ConsoleTcpTest : public ConsoleSistemaProva {
protected:
    // A slot address whose port (1000 + address) nobody listens on now,
    // below the ports of the console network's own plan (1500 up).
    static qint16 IndirizzoLibero()
    {
        const int inizio = static_cast<int>(getpid() % 400);
        for (int n = 0; n < 400; ++n) {
            const int indirizzo = 100 + (inizio + n) % 400;
            QTcpServer s;
            if (s.listen(QHostAddress::Any, static_cast<quint16>(1000 + indirizzo)))
                return static_cast<qint16>(indirizzo);
        }
        return 0;
    }

    // Link 2, of type TCP, whose one slot at `indirizzo` on 127.0.0.1
    // carries the demo's plain panel (peripheral 2).
    void AggiungiLinkTcp(qint16 indirizzo)
    {
        const QString cartella = m_dir.path();
        Postazione postazione;
        Tabella1<Collegamento> collegamenti;
        LoadCfgPostazione(cartella, postazione);
        LoadCfgSeriali(cartella, collegamenti, postazione);
        LoadCfgSchedini(cartella, collegamenti, postazione);
        Collegamento tcp;
        tcp.IDseriale = 2;
        tcp.tipo = TipoLink::TCP;
        tcp.Descrizione = QStringLiteral("Centrali IP");
        Schedino s;
        InitSlot(s);
        s.IDseriale = 2;
        s.IdScheda = indirizzo;
        s.SA = {127, 0, 0, 1};
        s.IndirizzoIP = QStringLiteral("127.0.0.1");
        s.Descrizione = QStringLiteral("Magazzino");
        tcp.Schedini.Aggiungi(s);
        collegamenti.Aggiungi(tcp);
        SaveCfgSeriale(cartella, collegamenti, postazione);
        SaveCfgSchede(cartella, collegamenti);
        Database db = Database::Apri(cartella, kFileLinks);
        db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
                   {1, 2, 2, indirizzo});
    }
};

TEST_F(ConsoleTcpTest, UnRecordDellaCentraleIPVieneArchiviato)
{
    Pty ricevitore;
    ASSERT_TRUE(ricevitore.Valido());
    PreparaCartella(ricevitore.PercorsoSlave(), false);
    const qint16 indirizzo = IndirizzoLibero();
    ASSERT_GT(indirizzo, 0);
    AggiungiLinkTcp(indirizzo);

    ResetRete();
    AdattatoreCentrale pannello(1000 + indirizzo, 1000 + indirizzo, kChiaveDemo);
    AvviaConsole();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            TickRete();
            ricevitore.Disponibili();
            return pannello.Connesso() || m_console.state() != QProcess::Running;
        },
        60000));
    ASSERT_TRUE(pannello.Connesso()) << RigheLog().join('\n').toStdString();

    // A record naming another address is dropped; the panel's own is archived.
    pannello.Invia(Format(indirizzo + 1, "000") + "0E011");
    pannello.Invia(Format(indirizzo, "000") + "0E012");
    QDeadlineTimer scadenza(60000);
    while (Righe(12).isEmpty() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
        TickRete();
        ricevitore.Disponibili();
        QTest::qWait(20);
    }
    const QList<Riga> righe = Righe(12);
    ASSERT_EQ(righe.size(), 1) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(righe[0].codPeriferica, 2);
    EXPECT_EQ(righe[0].zona, 0);
    EXPECT_TRUE(Righe(11).isEmpty());
    EXPECT_EQ(m_console.state(), QProcess::Running);
    ResetRete();
}

} // namespace
} // namespace velkor::prova
