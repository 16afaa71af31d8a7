// The archive calendar: due days of each period, the stored settings, and
// the jobs the main tick runs.
#include "console/events/calendario_archivio.h"

#include "common/opzioni_stampa.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/stato_console.h"
#include "console/events/archivio_storico.h"
#include "console/events/orologio_eventi.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor {
namespace {

using prova::ProvaEventi;

// Runs the calendar against real database files and a clock fixed by each test, so due days follow
// from the dates written in the test and never from the day it is run.
class CalendarioArchivio : public ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        ResetDatiStorico();
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
        CreaDatabaseEventi(gPathDati, kFileEventiVivi);
    }
    void TearDown() override
    {
        // The clock, the archive settings and the console state are global, so each is put back
        // before the base class finishes.
        ImpostaOrologio(nullptr);
        ResetDatiStorico();
        ResetStatoConsole();
        ProvaEventi::TearDown();
    }
    static void Oggi(const QDate& giorno)
    {
        ImpostaOrologio([giorno] { return QDateTime(giorno, QTime(9, 30)); });
    }
    void Riga(const QDate& giorno, const QString& file = kFileEventiVivi)
    {
        // Only the date matters to the archive jobs, so the rows carry no zone and the tests tell
        // files apart by their row counts.
        Database::Apri(gPathDati, file)
            .Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento) VALUES (?, '08:00:00')"), {giorno});
    }
    int Conta(const QString& file)
    {
        Database db = Database::Apri(gPathDati, file);
        Recordset rs = db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Eventi"));
        return rs.Intero("n");
    }
};

TEST_F(CalendarioArchivio, ProssimiGiorni)
{
    struct Caso {
        QDate oggi;
        bool creazione;
        qint16 periodo;
        QDate atteso;
    };
    // Every expected day lies strictly after today, even when today is itself a first of the month
    // or a Monday. A job that runs on its due day therefore gets a later one and does not run
    // again at the next tick.
    const Caso casi[] = {
        {QDate(2026, 12, 11), false, 0, QDate(2026, 12, 12)}, // Friday: daily
        {QDate(2026, 12, 11), false, 1, QDate(2026, 12, 14)}, // weekly: Monday
        {QDate(2026, 12, 14), false, 1, QDate(2026, 12, 21)}, // a Monday itself never counts
        {QDate(2026, 12, 11), false, 2, QDate(2027, 1, 1)},   // monthly
        {QDate(2027, 4, 1), true, 0, QDate(2027, 5, 1)},
        {QDate(2027, 4, 1), true, 1, QDate(2027, 7, 1)},      // quarterly, not today
        {QDate(2027, 4, 1), true, 2, QDate(2027, 7, 1)},
        {QDate(2027, 4, 1), true, 3, QDate(2028, 1, 1)},
        {QDate(2026, 12, 31), true, 1, QDate(2027, 1, 1)},
    };
    for (const Caso& c : casi) {
        Oggi(c.oggi);
        // The functions take the period by reference and may correct it, so each case hands over a
        // copy.
        qint16 periodo = c.periodo;
        const QDate giorno = c.creazione ? CalcolaProssimaCreazione(periodo) : CalcolaProssimoTravaso(periodo);
        EXPECT_EQ(giorno, c.atteso) << c.oggi.toString().toStdString() << " " << c.periodo;
    }
}

TEST_F(CalendarioArchivio, PeriodoFuoriIntervalloDiventaUno)
{
    Oggi(QDate(2026, 12, 11));
    // A transfer period of 7 is replaced by 1 in the caller's variable too, and the day is worked
    // out from the corrected value: Monday the 14th.
    qint16 travaso = 7;
    EXPECT_EQ(CalcolaProssimoTravaso(travaso), QDate(2026, 12, 14));
    EXPECT_EQ(travaso, 1);
    qint16 creazione = -2;
    CalcolaProssimaCreazione(creazione);
    EXPECT_EQ(creazione, 1);
}

TEST_F(CalendarioArchivio, ImpostazioniSalvateELette)
{
    Oggi(QDate(2026, 12, 11));
    // The print options are stored in the same configuration as the archive settings; this text
    // must still read the same after SaveDatiStorico.
    SalvaOpzioniConfig(gPathApp, QStringLiteral("1 0 1234567890XYZ"));
    // No archive settings are stored yet, so this load gives the defaults: automatic jobs off and
    // a quarterly creation, due on 1 January.
    GetDatiStorico();
    EXPECT_FALSE(gDatiStorico.Automatica);
    EXPECT_EQ(gDatiStorico.Creazione, 1);
    EXPECT_EQ(gDatiStorico.ProssimaCreazione, QDate(2027, 1, 1));

    gDatiStorico.Automatica = true;
    gDatiStorico.Creazione = 0;
    gDatiStorico.Travaso = 7; // a stored period outside the range...
    SaveDatiStorico();
    EXPECT_EQ(LeggiOpzioniConfig(gPathApp), QStringLiteral("1 0 1234567890XYZ"));
    // The globals are wiped between saving and loading, so the values checked below can only come
    // from the database.
    ResetDatiStorico();
    GetDatiStorico();
    EXPECT_TRUE(gDatiStorico.Automatica);
    EXPECT_EQ(gDatiStorico.Creazione, 0);
    EXPECT_EQ(gDatiStorico.Travaso, 1); // ...loads as weekly
    EXPECT_EQ(gDatiStorico.ProssimoTravaso, QDate(2026, 12, 14));
    // Creation is monthly now, but from 11 December the next month and the next quarter both begin
    // on 1 January.
    EXPECT_EQ(gDatiStorico.ProssimaCreazione, QDate(2027, 1, 1));
}

TEST_F(CalendarioArchivio, InitStoricoSenzaConfigUsaIPredefiniti)
{
    QFile::remove(Percorso(kFileCfg));
    Oggi(QDate(2026, 12, 11));
    // A value that InitStorico must overwrite, so that the 0 expected below is known to come from
    // it.
    gArchiviazioneRichiesta = -1;
    InitStorico();
    EXPECT_EQ(gArchiviazioneRichiesta, 0);
    EXPECT_FALSE(gDatiStorico.Automatica);
    // Even with the configuration missing, a due day is set from the default weekly period, and
    // the failed read is logged.
    EXPECT_EQ(gDatiStorico.ProssimoTravaso, QDate(2026, 12, 14));
    EXPECT_TRUE(LogContiene({"errore GetDatiStorico"}));
}

TEST_F(CalendarioArchivio, ControlloSpentoNonFaNiente)
{
    Oggi(QDate(2026, 12, 11));
    GetDatiStorico();
    Riga(QDate(2026, 12, 1));
    // The clock jumps past both due days, so the switch, which is off by default, is all that
    // holds the jobs back.
    Oggi(QDate(2027, 2, 1));
    ControllaArchiviazione();
    EXPECT_EQ(Conta(kFileEventiVivi), 1);
    // The operator's jobs run all the same.
    TravasaOra();
    EXPECT_EQ(Conta(kFileEventiVivi), 0);
    EXPECT_EQ(Conta(kFileStorico), 1);
}

TEST_F(CalendarioArchivio, CreazioneDovutaAspettaUnTravasoRiuscito)
{
    Oggi(QDate(2026, 12, 11));
    GetDatiStorico();
    gDatiStorico.Automatica = true;
    // A history with rows, no live row older than the due day.
    CreaDatabaseEventi(gPathDati, kFileStorico);
    Riga(QDate(2026, 11, 2), kFileStorico);
    // This row is dated on the due day itself and so is not older than it. The transfer finds
    // nothing to move, and the creation has to wait.
    Riga(QDate(2027, 1, 1));
    Oggi(QDate(2027, 1, 1));
    ControllaArchiviazione();
    EXPECT_EQ(gDatiStorico.ProssimaCreazione, QDate(2027, 1, 1)); // waits
    EXPECT_FALSE(QFile::exists(Percorso("31122026.mdb")));

    // A row older than the day arrives: transfer, then the new history.
    Riga(QDate(2026, 12, 30));
    ControllaArchiviazione();
    // The creation went through, so its due day moves on by a quarter, from 1 January to 1 April.
    EXPECT_EQ(gDatiStorico.ProssimaCreazione, QDate(2027, 4, 1));
    // The dated file holds the November row and the one of 30 December, which shows that the
    // transfer ran before the history was closed.
    EXPECT_EQ(Conta(QStringLiteral("31122026.mdb")), 2);
    EXPECT_EQ(Conta(kFileStorico), 0);
    EXPECT_EQ(Conta(kFileEventiVivi), 1);
}

TEST_F(CalendarioArchivio, CreaStoricoOraTieneSoloOggi)
{
    Riga(QDate(2026, 12, 10));
    Riga(QDate(2026, 12, 11));
    Oggi(QDate(2026, 12, 11));
    // Does both jobs at once for today, the 11th: the row of the 10th goes to the history, which
    // is then closed under the name of the 10th. Today's row stays live.
    CreaStoricoOra();
    EXPECT_EQ(Conta(kFileEventiVivi), 1);
    EXPECT_EQ(Conta(QStringLiteral("10122026.mdb")), 1);
    EXPECT_EQ(Conta(kFileStorico), 0);
}

} // namespace
} // namespace velkor
