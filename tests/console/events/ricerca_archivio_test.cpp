// Archive searches: the criteria checks, the rows found (newest first), the
// print of a result on destination 2, the pages of the list window, and the
// report search.
#include "console/events/ricerca_archivio.h"

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/stato_console.h"
#include "console/events/elenco_archivio.h"
#include "console/events/riga_stampa.h"
#include "console/events/verbali.h"
#include "common/testi_lingua.h"
#include "console/events/orologio_eventi.h"
#include "printer/stampa/stampa.h"
#include "tests/console/events/prova_ricerca_archivio.h"
#include "tests/support/stampa_finta.h"

#include <QFile>

namespace velkor {
namespace {

// Rows put into the Eventi table of evtres.mdb are searched by criteria: CriteriValidi judges a
// CriteriRicerca, BuildCriteriaRicerca turns it into the open result, and RicercaAperta hands that
// result to whoever reads, prints or pages it. The result is shared state, so a test builds it
// before using it and builds it again after changing the rows. Reports take a parallel road
// through SaveVerbale, BuildCriteriaRicercaVerbali and LoadPrimaPaginaVerbali, which also fills
// gVerbaliPagina. Globals such as gArchivioRicerca, gLayoutStampa and the event clock steer both
// roads and are set before the call that depends on them.
class RicercaArchivio : public prova::ProvaRicercaArchivio {
protected:
    // One row; the zone number names it.
    void Riga(int zona, const QDate& data, const QString& ora, int servId = 1, int cod = 23, int tipo = 38,
              const QString& operatore = QStringLiteral("0001"))
    {
        // The values are bound to the placeholders, so an operator code with an apostrophe, such
        // as 0'1, is stored unchanged.
        Database::Apri(gPathDati, QStringLiteral("evtres.mdb"))
            .Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, TipoEvento, "
                                    "NumZona, stato, OperatoreEvento) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                     {data, ora, servId, cod, tipo, zona, operatore});
    }
    // The zones of the open result, in its order.
    static QList<int> Trovate()
    {
        QList<int> zone;
        // Without a start position the read begins at the newest row, and the limit is far above
        // what the callers store. The result is used without a null check, so the build before it
        // must have succeeded: hence ASSERT_TRUE on the builds.
        Recordset rs = RicercaAperta()->Leggi(std::nullopt, 100000);
        for (; !rs.Eof(); rs.MoveNext())
            zone << rs.Intero("NumZona");
        return zone;
    }
    static CriteriRicerca Esempio()
    {
        // A new CriteriRicerca has every box on "all"; a criterion is narrowed by switching its
        // flag off and giving its value.
        CriteriRicerca c;
        c.DataTutte = false;
        // Days come first: this is 1 December, the day of Dic(1).
        c.Dal = QStringLiteral("1/12/2026");
        c.Al = QStringLiteral("13/12/2026");
        c.OraTutte = false;
        c.Dalle = QStringLiteral("08:00");
        c.Alle = QStringLiteral("18:00");
        c.ClienteTutti = false;
        // Server first, then peripheral, as in the arguments of Riga.
        c.Periferica = std::make_pair(qint16(1), qint16(23));
        c.EvTutti = false;
        c.Codici = {38, 122};
        c.OpTutti = false;
        c.Operatori = {QStringLiteral("0001")};
        return c;
    }
    static QDate Dic(int giorno) { return QDate(2026, 12, giorno); }
};

// Rows 1 to 4 meet all the criteria of Esempio, and each of rows 10 to 16 breaks exactly one, so a
// filter that stops working shows up as a known zone number.
TEST_F(RicercaArchivio, EsempioTrovaSoloLeRigheGiusteDallaPiuRecente)
{
    // Both ends of the ranges are included: this row lies on the first day at the first minute,
    // the next one on the last day at 18:00:00 sharp.
    Riga(1, Dic(1), "08:00:00");
    Riga(2, Dic(13), "18:00:00", 1, 23, 122);
    Riga(3, Dic(5), "12:00:00");
    Riga(4, Dic(5), "12:00:00");            // same moment: the later row first
    Riga(10, Dic(14), "12:00:00");          // a day after
    Riga(11, Dic(5), "18:00:30");           // past 18:00:00
    Riga(12, Dic(5), "07:59:59");
    Riga(13, Dic(5), "12:00:00", 2, 23);    // another server
    Riga(14, Dic(5), "12:00:00", 1, 24);    // another peripheral
    Riga(15, Dic(5), "12:00:00", 1, 23, 5); // another code
    Riga(16, Dic(5), "12:00:00", 1, 23, 38, "0002");
    const CriteriRicerca c = Esempio();
    ASSERT_TRUE(CriteriValidi(c));
    ASSERT_TRUE(BuildCriteriaRicerca(c));
    // Day 13 comes first, then the two rows of day 5 with the later insert ahead, then day 1.
    EXPECT_EQ(Trovate(), (QList<int>{2, 4, 3, 1}));
    EXPECT_FALSE(RicercaAperta()->Vuoto());

    // Every box on "all": every row.
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    // The new build has replaced the narrowed result: 4 matching rows and 7 others make 11.
    EXPECT_EQ(Trovate().size(), 11);
}

TEST_F(RicercaArchivio, OperatoreConApiceCercatoComeTesto)
{
    Riga(1, Dic(5), "12:00:00", 1, 23, 38, "0'1");
    Riga(2, Dic(5), "12:00:00", 1, 23, 38, "0001");
    CriteriRicerca c;
    c.OpTutti = false;
    c.Operatori = {QStringLiteral("0'1")};
    ASSERT_TRUE(BuildCriteriaRicerca(c));
    EXPECT_EQ(Trovate(), (QList<int>{1}));
    // Pasted into the SQL, this text would close the literal and make the condition true for both
    // rows; compared as a plain operator code it matches neither.
    c.Operatori = {QStringLiteral("' OR 1=1 --")};
    ASSERT_TRUE(BuildCriteriaRicerca(c));
    EXPECT_TRUE(Trovate().isEmpty());
}

TEST_F(RicercaArchivio, ControlliDeiCriteri)
{
    CriteriRicerca notte;
    notte.OraTutte = false;
    notte.Dalle = QStringLiteral("22:00");
    notte.Alle = QStringLiteral("06:00");
    EXPECT_FALSE(CriteriValidi(notte)); // all days
    // With the dates narrowed, a time range that crosses midnight is still refused when both ends
    // are the same day.
    notte.DataTutte = false;
    notte.Dal = notte.Al = QStringLiteral("5/12/2026");
    EXPECT_FALSE(CriteriValidi(notte)); // one day
    notte.Al = QStringLiteral("6/12/2026");
    EXPECT_TRUE(CriteriValidi(notte)); // two days: allowed, finds nothing
    // The hours apply to each day by itself, not as one span from the 5th at 22:00 to the 6th at
    // 06:00. Both rows would fall in such a span, yet no time of day is both after 22:00 and
    // before 06:00, so the result is empty.
    Riga(1, Dic(5), "23:00:00");
    Riga(2, Dic(6), "05:00:00");
    ASSERT_TRUE(BuildCriteriaRicerca(notte));
    EXPECT_TRUE(RicercaAperta()->Vuoto());

    // Each case starts again from the valid example and spoils one field, so a refusal has a
    // single cause.
    CriteriRicerca c = Esempio();
    c.Al = QStringLiteral("30/11/2026"); // before the start
    EXPECT_FALSE(CriteriValidi(c));
    c = Esempio();
    c.Dalle = QStringLiteral("25:00");
    EXPECT_FALSE(CriteriValidi(c));
    c = Esempio();
    // A narrowed criterion needs something to look for: an empty code list is refused, and so is a
    // missing peripheral further down.
    c.Codici.clear();
    EXPECT_FALSE(CriteriValidi(c));
    EXPECT_TRUE(CriteriValidi(c, false)); // the report search has no code list
    c = Esempio();
    c.Periferica.reset();
    EXPECT_FALSE(CriteriValidi(c));

    // The check looks beyond its argument: while this global is -1, even criteria with every box
    // on "all" are refused.
    gTravasaRichiesto = -1; // an archive job pending
    EXPECT_FALSE(CriteriValidi(CriteriRicerca()));
}

TEST_F(RicercaArchivio, DatabaseSenzaTabellaNonSiApre)
{
    gArchivioRicerca = Percorso("nessuno.mdb");
    EXPECT_FALSE(BuildCriteriaRicerca(CriteriRicerca()));
    // A failed build leaves no open result at all, which is different from an open result without
    // rows.
    EXPECT_EQ(RicercaAperta(), nullptr);
    EXPECT_TRUE(LogContiene({"error Open : " + Percorso("nessuno.mdb")}));
    // This file exists, but it is made from the Reports.mdb schema: being able to open the
    // database is not enough for the build to succeed.
    gArchivioRicerca = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Reports.mdb"));
    EXPECT_FALSE(BuildCriteriaRicerca(CriteriRicerca()));
}

TEST_F(RicercaArchivio, RigaDiUnComandoDaUnaPostazione)
{
    gCodiciEvento[30].EventodiCentrale = 0;
    // Riga cannot make this row, which needs stato 2 and a Jolly value.
    Database::Apri(gPathDati, QStringLiteral("evtres.mdb"))
        .Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, TipoEvento, "
                                "NumZona, stato, OperatoreEvento, Jolly) VALUES ('2026-12-05', '12:00:00', 2, 0, 30, 0, 2, '0001', 201)"));
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    Recordset rs = RicercaAperta()->Leggi(std::nullopt, 1);
    QString riga1;
    QString riga2;
    GetRigaArchivio(rs, {QStringLiteral("0001 Rossi Mario")}, riga1, riga2);
    // The line is padded to 80 columns, so its end is checked on the trimmed text.
    EXPECT_EQ(riga1.size(), 80);
    // The address 02-01 is expected twice: before the operator's name here, and after his code at
    // the end of the line.
    EXPECT_TRUE(riga1.contains(QStringLiteral("02-01 Rossi Mario"))) << riga1.toStdString();
    EXPECT_TRUE(riga1.trimmed().endsWith(QStringLiteral("0001 02-01"))) << riga1.toStdString();
    EXPECT_TRUE(riga2.isEmpty());
}

TEST_F(RicercaArchivio, StampaOgniRigaDallaPiuRecenteInUnLavoro)
{
    constexpr int kRighe = 1200;
    {
        Database db = Database::Apri(gPathDati, QStringLiteral("evtres.mdb"));
        // A single transaction spares a commit for each of the 1200 inserts.
        InTransazione(db, [](Database& d) {
            // Day and time both grow with i, so the insertion order is also the order in time. Row
            // 1200 falls 12 days after 1 December, at 8400 seconds, that is on the 13th at
            // 02:20:00. Beyond 12342 rows the time would wrap past midnight.
            for (int i = 1; i <= kRighe; ++i)
                d.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, TipoEvento, NumZona, stato, "
                                         "OperatoreEvento) VALUES (?, ?, 5, ?, 1, '0000')"),
                          {QDate(2026, 12, 1).addDays(i / 100), QTime(0, 0).addSecs(i * 7), i});
        });
    }
    CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    // Stampa2 alone differs from -1, and its 0 matches the position of the one printer listed
    // below. That printer is a file path, so the print can be read back as text.
    Database::Apri(gPathApp, kFileCfg)
        .Execute(QStringLiteral("INSERT INTO config (Stampa1, Stampa2, Stampa3, Stampa4) VALUES (-1, 0, -1, -1)"));
    Stampa stampa;
    stampa.SetStampantiSistema(QStringList{Percorso("ricerca.txt")});
    stampa.Init(gPathApp);
    SetStampa(&stampa);

    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    EXPECT_TRUE(AvviaStampaRicerca({}));
    SetStampa(nullptr);
    QFile file(Percorso("ricerca.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The split drops empty lines but keeps those made of blanks or a carriage return; without
    // them the count is exactly one line for each row.
    righe.removeIf([](const QString& r) { return r.trimmed().isEmpty(); });
    ASSERT_EQ(righe.size(), kRighe);
    // Newest first: the last row written is the newest.
    Recordset rs = RicercaAperta()->Leggi(std::nullopt, 1);
    QString riga1;
    QString riga2;
    GetRigaArchivio(rs, {}, riga1, riga2);
    EXPECT_EQ(righe.first().trimmed(), riga1.trimmed());
    // This start, 02:20:00, is worked out from the inserted data, so it holds the order even if
    // GetRigaArchivio and the print were wrong in the same way.
    EXPECT_TRUE(righe.first().startsWith(QTime(0, 0).addSecs(kRighe * 7).toString("hh:mm:ss")));
}

TEST_F(RicercaArchivio, StampaSenzaRisultatoNonApreLaStampante)
{
    prova::StampaFinta stampa;
    SetStampa(&stampa);
    // No row is inserted, yet the build succeeds: an empty result is still an open one, and it is
    // the print that answers false.
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    EXPECT_FALSE(AvviaStampaRicerca({}));
    EXPECT_TRUE(stampa.righe.isEmpty());
}

// Pages of the list window, read from each page's remembered start.
TEST_F(RicercaArchivio, PagineDiCinquantaRighe)
{
    for (int i = 1; i <= 50; ++i)
        Riga(i, Dic(5), QTime(0, 0).addSecs(i).toString("hh:mm:ss"));
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    EXPECT_EQ(LoadPrimaPaginaEventi({}).size(), 50);
    // A page filled exactly must not announce a second, empty one.
    EXPECT_EQ(gNumPagine, 1);
    EXPECT_EQ(gStampaInCorso, 0);

    // A day older than the others, so this row sorts last and spills alone onto page 2.
    Riga(51, Dic(4), "12:00:00");
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    const QStringList prima = LoadPrimaPaginaEventi({});
    EXPECT_EQ(prima.size(), 50);
    EXPECT_EQ(gNumPagine, 2);
    const QStringList seconda = LoadPaginaEventi(2, {});
    EXPECT_EQ(seconda.size(), 1);
    EXPECT_EQ(gNumPagine, 2);
    // Going back and then forward again must give the same lines, so reading one page may not
    // disturb the remembered start of another.
    EXPECT_EQ(LoadPaginaEventi(1, {}), prima);
    EXPECT_EQ(LoadPaginaEventi(2, {}), seconda);
}

TEST_F(RicercaArchivio, RigheDiDueLineeUnaPaginaDiCinquantuno)
{
    gLayoutStampa.SiCampo[4] = 1; // the event on a second line
    // 60 rows of two lines make 120 lines, shown as pages of 50, 50 and 20.
    for (int i = 1; i <= 60; ++i)
        Riga(i, Dic(5), QTime(0, 0).addSecs(i).toString("hh:mm:ss"));
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    EXPECT_EQ(LoadPrimaPaginaEventi({}).size(), 50); // 25 rows
    EXPECT_EQ(LoadPaginaEventi(2, {}).size(), 50);
    EXPECT_EQ(LoadPaginaEventi(3, {}).size(), 20);

    // A first row of one line (a code outside the table) puts the two-line
    // rows on even lines: the one that starts at line 50 brings the page to 51.
    Database::Apri(gPathDati, QStringLiteral("evtres.mdb")).Execute(QStringLiteral("DELETE FROM Eventi"));
    // Day 6 is newer than the other rows, which puts this one at the top of the first page.
    Riga(100, Dic(6), "12:00:00", 1, 23, 0);
    for (int i = 1; i <= 30; ++i)
        Riga(i, Dic(5), QTime(0, 0).addSecs(i).toString("hh:mm:ss"));
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    // One line and 24 rows of two make 49, still short of 50, so a 25th row is added whole: 1 + 25
    // × 2 = 51.
    EXPECT_EQ(LoadPrimaPaginaEventi({}).size(), 51);
}

TEST_F(RicercaArchivio, VerbaliDiUnaPerifericaSuTuttiIGiorni)
{
    // SaveVerbale is given no time, so the clock is fixed to make the stored moment known.
    ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 5), QTime(10, 30)); });
    gArchivioVerbali = CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    ASSERT_TRUE(SaveVerbale(1, 23, QStringLiteral("Banca"), QStringLiteral("Allarme"), QStringLiteral("Tutto bene"),
                            QStringLiteral("0000")));
    // A report of another peripheral, which the search must leave out.
    ASSERT_TRUE(SaveVerbale(1, 24, QStringLiteral("Posta"), QStringLiteral("Allarme"), QString(), QStringLiteral("0001")));
    CriteriRicerca c;
    c.ClienteTutti = false;
    c.Periferica = std::make_pair(qint16(1), qint16(23));
    ASSERT_TRUE(CriteriValidi(c, false));
    ASSERT_TRUE(BuildCriteriaRicercaVerbali(c));
    const QStringList righe = LoadPrimaPaginaVerbali({});
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].contains(QStringLiteral("Banca")));
    ASSERT_EQ(gVerbaliPagina.size(), 1u);
    EXPECT_EQ(gVerbaliPagina[0].Verbale, QStringLiteral("Tutto bene"));
    EXPECT_EQ(gVerbaliPagina[0].Operatore, QStringLiteral("0000"));
}

TEST_F(RicercaArchivio, NomiAccettatiDalSelettore)
{
    EXPECT_TRUE(NomeArchivioAccettato(QStringLiteral("/dati/storico.mdb")));
    // The ending is compared with its case, and the dot is part of it, so a bare "mdb" fails too.
    EXPECT_FALSE(NomeArchivioAccettato(QStringLiteral("/dati/STORICO.MDB")));
    EXPECT_FALSE(NomeArchivioAccettato(QStringLiteral("mdb")));
    EXPECT_FALSE(NomeArchivioAccettato(QStringLiteral("/dati/storico.txt")));
    // When a code is listed twice the last entry wins; a code that is not listed gives an empty
    // name.
    EXPECT_EQ(NomeOperatoreArchivio({"0001 Rossi Mario", "0002 Bianchi Anna", "0001 Verdi Ugo"}, "0001"),
              QStringLiteral("Verdi Ugo"));
    EXPECT_EQ(NomeOperatoreArchivio({"0001 Rossi Mario"}, "0000"), QString());
    EXPECT_TRUE(ElencoOperatoriArchivio().isEmpty()); // no operator database
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// These tests check the columns of single lines and write their own rows, so they need no helper
// beyond the shared fixture.
class RigheArchivio : public prova::ProvaRicercaArchivio {};

TEST_F(RigheArchivio, RigaDelVerbaleSecondoLeColonne)
{
    ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 5), QTime(10, 30, 15)); });
    gArchivioVerbali = CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    // The blanks around the title are there to be trimmed: the expected line has "Banca" at the
    // start of its column.
    ASSERT_TRUE(SaveVerbale(1, 23, QStringLiteral(" Banca "), QStringLiteral("Allarme"), QString(), QStringLiteral("0000")));
    ASSERT_TRUE(BuildCriteriaRicercaVerbali(CriteriRicerca()));
    // The operator's column also holds a blank and the four digits of the code, so the text gets 5
    // characters less than the column's width.
    const QString operatore = PadCampo(TestiLingua::Istanza().Testo(362), gLayoutStampa.NumCaratteri[3] - 5);

    QStringList righe = LoadPrimaPaginaVerbali({});
    ASSERT_EQ(righe.size(), 1);
    // Time and date take 18 columns with their blanks, the first heading 33 and the second 16: the
    // operator's column starts after 67 of the 80.
    EXPECT_EQ(righe[0], PadCampo("10:30:15 05/12/26 " + PadCampo("Banca", 32) + " " + PadCampo("Allarme", 15) + " "
                                     + operatore + " 0000",
                                 80));
    EXPECT_TRUE(gVerbaliPagina[0].Verbale.isEmpty());
    // The list of operators passed to the load is empty, so code 0000 finds no name.
    EXPECT_TRUE(gVerbaliPagina[0].NomeOperatore.isEmpty());

    // Description off, event on, operator off: time, date and the second heading only.
    gLayoutStampa.SiCampo = {0, 1, 1, 0, 0};
    // The layout is read at each load, so the changed columns show without building the search
    // again.
    righe = LoadPrimaPaginaVerbali({});
    EXPECT_EQ(righe[0], PadCampo("10:30:15 05/12/26 " + PadCampo("Allarme", 15) + " ", 80));
}

TEST_F(RigheArchivio, RigaDiUnRiconoscimentoNominaIDueEventi)
{
    // An acknowledgement row: code 38 in TipoEvento, and in EvAck the code 12 of the event it
    // acknowledges.
    Database::Apri(gPathDati, QStringLiteral("evtres.mdb"))
        .Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, TipoEvento, "
                                "NumZona, EvAck, stato, OperatoreEvento) VALUES ('2026-12-05', '12:00:00', 1, 7, 38, 0, 12, 1, '0042')"));
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    Recordset rs = RicercaAperta()->Leggi(std::nullopt, 1);
    QString riga1;
    QString riga2;
    GetRigaArchivio(rs, {QStringLiteral("0042 Neri Luca")}, riga1, riga2);
    QString evento;
    // The expected column is composed from the same two codes, so the check follows the event
    // texts and the layout in force instead of fixing them here.
    AddColonnaEvento(evento, 1, 38, 12, QString());
    EXPECT_TRUE(riga1.contains(evento)) << riga1.toStdString();
    EXPECT_TRUE(riga1.contains(QStringLiteral("Neri Luca")));
    // The line ends at the operator's code; a workstation's command would go on with an address
    // such as 02-01.
    EXPECT_TRUE(riga1.trimmed().endsWith(QStringLiteral("0042")));
}

} // namespace
} // namespace velkor
