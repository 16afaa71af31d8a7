#include "console/events/stampa_eventi.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/routine_comuni.h"
#include "console/shell/servizi_esterni.h"
#include "console/shell/tick_principale.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/events/riga_stampa.h"
#include "printer/stampa/stampa.h"
#include "tests/console/events/prova_stampa_eventi.h"
#include "tests/support/dispositivo_fermo.h"
#include "tests/support/testo_gtest.h"
#include "tests/support/stampa_finta.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace velkor {
namespace {

// A printer whose destination 1 has a printer (or not) that cannot be opened
// (or can).
class StampaGuasta : public prova::StampaFinta {
public:
    bool ApriStampante(qint16 i) override
    {
        aperture.append(i);
        return i < 0 ? haStampante : apribile;
    }
    void ChiudiStampante(qint16 i) override { chiusure.append(i); }

    bool haStampante = true;
    bool apribile = false;
    QList<qint16> aperture;
    QList<qint16> chiusure;
};

class StampaEventi : public prova::ProvaStampaEventi {
protected:
    // The records waiting, oldest first (the queue is emptied and refilled).
    static QStringList InCoda()
    {
        QStringList voci;
        while (gCodaStampa.Conta() > 0)
            voci << gCodaStampa.Preleva();
        for (const QString& v : voci)
            gCodaStampa.Accoda(v);
        return voci;
    }
    static QString Riga1(const QString& record)
    {
        QString riga1, riga2;
        GetPrintEvento(record, riga1, riga2);
        return riga1;
    }
};

TEST_F(StampaEventi, CodaStampataSullaDestinazioneUnoEChiusa)
{
    StampaGuasta stampa;
    stampa.apribile = true;
    SetStampa(&stampa);
    gLayoutStampa.SiCampo[4] = 1;
    AccodaStampa(Record(5));
    AccodaStampa(Record(38, 5));
    StampaEventiInCoda();

    QString a1, a2, b1, b2;
    GetPrintEvento(Record(5), a1, a2);
    GetPrintEvento(Record(38, 5), b1, b2);
    EXPECT_EQ(stampa.righe, (QStringList{"1|0|" + a1 + "|1", "1|0|" + a2 + "|1", "1|0|" + b1 + "|1",
                                         "1|0|" + b2 + "|1"}));
    EXPECT_EQ(stampa.aperture, (QList<qint16>{1}));
    EXPECT_EQ(stampa.chiusure, (QList<qint16>{1}));
    EXPECT_EQ(gCodaStampa.Conta(), 0);

    // Nothing waiting: no job at all.
    StampaEventiInCoda();
    EXPECT_EQ(stampa.aperture.size(), 1);
}

TEST_F(StampaEventi, IlTickPrincipaleStampaDopoDieciTickSenzaEventi)
{
    StampaGuasta stampa;
    stampa.apribile = true;
    SetStampa(&stampa);
    ResetServiziEsterni();
    ResetTickPrincipale();
    AccodaStampa(Record(5));
    for (int tick = 1; tick <= kTickInattiviPerStampa; ++tick)
        Tick();
    EXPECT_EQ(gCodaStampa.Conta(), 1);
    Tick();
    EXPECT_EQ(gCodaStampa.Conta(), 0);
    EXPECT_EQ(stampa.righe, QStringList{"1|0|" + Riga1(Record(5)) + "|1"});
    ResetTickPrincipale();
}

TEST_F(StampaEventi, IlDispatcherAccodaSoloConUnaStampante)
{
    StampaGuasta stampa;
    SetStampa(&stampa);
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    EXPECT_TRUE(h.ApriStampanteEventi());
    h.AccodaStampa(Record(5));
    EXPECT_EQ(InCoda(), QStringList{Record(5)});
    stampa.haStampante = false;
    EXPECT_FALSE(h.ApriStampanteEventi());
    SetStampa(nullptr);
    EXPECT_FALSE(h.ApriStampanteEventi());
}

TEST_F(StampaEventi, StampanteChiusaTrattieneIRecordEScartaIlPiuVecchio)
{
    StampaGuasta stampa;
    SetStampa(&stampa);
    for (qint16 codice = 1; codice <= 4; ++codice)
        AccodaStampa(Record(codice));

    for (int i = 1; i <= 5; ++i)
        StampaEventiInCoda();
    EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(2), Record(3), Record(4)}));
    EXPECT_TRUE(RigheLog().isEmpty());

    // The sixth failure drops the oldest; after that, every fifth.
    StampaEventiInCoda();
    EXPECT_EQ(InCoda(), (QStringList{Record(2), Record(3), Record(4)}));
    EXPECT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(RigheLog().value(0).contains("\t0\t22\t"));
    for (int i = 1; i <= 4; ++i)
        StampaEventiInCoda();
    EXPECT_EQ(gCodaStampa.Conta(), 3);
    StampaEventiInCoda();
    EXPECT_EQ(InCoda(), (QStringList{Record(3), Record(4)}));
    EXPECT_TRUE(stampa.righe.isEmpty());

    // The printer back: what is left prints; the count of failures stays.
    stampa.apribile = true;
    StampaEventiInCoda();
    EXPECT_EQ(stampa.righe, (QStringList{"1|0|" + Riga1(Record(3)) + "|1", "1|0|" + Riga1(Record(4)) + "|1"}));
    EXPECT_EQ(FallimentiStampaEventi(), 1);
}

// The end of the program with lines waiting: printed when destination 1
// opens; otherwise none is dropped, they wait in a file of the folder and
// the next start queues them again, before the lines of that run.
TEST_F(StampaEventi, AllaFineLeRigheInCodaStampateOTenuteSuDisco)
{
    StampaGuasta stampa;
    SetStampa(&stampa);
    for (int i = 1; i <= 6; ++i)
        StampaEventiInCoda(); // the failure count stands where the next failure would drop
    for (qint16 codice = 1; codice <= 3; ++codice)
        AccodaStampa(Record(codice));
    ConsegnaStampaInAttesa();
    EXPECT_EQ(gCodaStampa.Conta(), 0);
    EXPECT_TRUE(LogContiene({"3 event line(s) kept in stampa_in_attesa.txt"})) << RigheLog().join('\n').toStdString();

    // The next run.
    AccodaStampa(Record(4));
    RiprendiStampaInAttesa();
    EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(2), Record(3), Record(4)}));
    stampa.apribile = true;
    ConsegnaStampaInAttesa();
    EXPECT_EQ(stampa.righe.size(), 4);
    EXPECT_EQ(stampa.righe.value(0), "1|0|" + Riga1(Record(1)) + "|1");
    EXPECT_EQ(gCodaStampa.Conta(), 0);
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa)));
}

// The lines kept at the last end and queued again at a start stay on disk
// until they are printed: a run that ends without its exit (killed, the
// machine off) while destination 1 is still closed loses none of them; once
// printed, the file goes and a further start prints them no second time.
TEST_F(StampaEventi, LeRigheRipreseRestanoSuDiscoFinoAllaStampa)
{
    StampaGuasta stampa;
    SetStampa(&stampa);
    for (qint16 codice = 1; codice <= 2; ++codice)
        AccodaStampa(Record(codice));
    ConsegnaStampaInAttesa();
    ASSERT_TRUE(QFile::exists(Percorso(kFileStampaInAttesa)));

    // The next run queues them again; destination 1 still closed, it ends
    // without its exit.
    RiprendiStampaInAttesa();
    EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(2)}));
    EXPECT_TRUE(QFile::exists(Percorso(kFileStampaInAttesa))) << "the lines read back are only in memory";
    while (gCodaStampa.Conta() > 0)
        gCodaStampa.Preleva();

    // The run after it finds them and ends with its exit, destination 1
    // still closed, twice (the display lost during that exit): they stay.
    RiprendiStampaInAttesa();
    ConsegnaStampaInAttesa();
    ConsegnaStampaInAttesa();
    EXPECT_TRUE(QFile::exists(Percorso(kFileStampaInAttesa))) << "the lines written at the end were removed";

    // The run after it finds them, and prints them once.
    RiprendiStampaInAttesa();
    EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(2)}));
    stampa.apribile = true;
    StampaEventiInCoda();
    EXPECT_EQ(stampa.righe.size(), 2);
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa)));
}

// A line of the kept file that is no event record (cut short, a hand's edit,
// bytes of another file) is not printed as an event that never happened: it
// is left out at the start with a line in the error log naming it, and the
// records around it are queued again in their order.
TEST_F(StampaEventi, UnaRigaTenutaCheNonEUnRecordESegnalataELasciataFuori)
{
    StampaGuasta stampa;
    SetStampa(&stampa);
    QString conOraImpossibile = Record(2);
    conOraImpossibile.replace(17, 8, QStringLiteral("25:61:00"));
    QString conDataImpossibile = Record(3);
    conDataImpossibile.replace(25, 8, QStringLiteral("31022026"));
    const struct {
        const char* nome;
        QString riga;
    } guaste[] = {
        {"a word", QStringLiteral("garbage")},
        {"a record cut short", Record(5).left(20)},
        {"a record with a byte more", Record(5) + QLatin1Char('1')},
        {"letters where the code goes", QStringLiteral("Nabc") + Record(5).mid(4)},
        {"a time that does not exist", conOraImpossibile},
        {"a date that does not exist", conDataImpossibile},
        {"another kind of record", QLatin1Char('X') + Record(5).mid(1)},
    };
    for (const auto& guasta : guaste) {
        SCOPED_TRACE(guasta.nome);
        SvuotaLog();
        ScriviFile(kFileStampaInAttesa, (Record(1) + "\n" + guasta.riga + "\n\n" + Record(38, 5) + "\n").toUtf8());
        RiprendiStampaInAttesa();
        EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(38, 5)}));
        EXPECT_TRUE(LogContiene({"RiprendiStampaInAttesa: line 2 of stampa_in_attesa.txt unreadable, left out: "
                                 + guasta.riga.left(40)}))
            << RigheLog().join('\n').toStdString();
        EXPECT_EQ(RigheLog().filter(QStringLiteral("unreadable")).size(), 1) << RigheLog().join('\n').toStdString();
        while (gCodaStampa.Conta() > 0)
            gCodaStampa.Preleva();
    }
}

// The printer component itself, with destinations 1 and 4 on text files.
class StampaEventiSuFile : public StampaEventi {
protected:
    void TearDown() override
    {
        SetStampa(nullptr);
        m_stampa.reset();
        StampaEventi::TearDown();
    }
    void Avvia(qint16 stampa1, qint16 stampa4)
    {
        Database db = Database::Apri(m_dir.path(), kFileCfg);
        db.Execute(QStringLiteral("DELETE FROM config"));
        db.Execute(QStringLiteral("INSERT INTO config (Stampa1, Stampa2, Stampa3, Stampa4) VALUES (?, -1, -1, ?)"),
                   {stampa1, stampa4});
        db.Chiudi();
        m_stampa = std::make_unique<Stampa>();
        m_stampa->SetStampantiSistema(QStringList{Percorso("eventi.txt"), Percorso("copia.txt")});
        m_stampa->Init(gPathApp);
        SetStampa(m_stampa.get());
    }
    QString Contenuto(const QString& nome) const
    {
        QFile file(Percorso(nome));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    std::unique_ptr<Stampa> m_stampa;
};

TEST_F(StampaEventiSuFile, LaRigaArrivaAllaDestinazioneUnoEAllaQuattro)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    Avvia(0, 1);
    // The dispatcher's print step.
    ASSERT_TRUE(ChiamateDispatcher().ApriStampanteEventi());
    ChiamateDispatcher().AccodaStampa(Record(5));
    StampaEventiInCoda();
    m_stampa.reset();
    SetStampa(nullptr);
    const QString riga = Riga1(Record(5)).trimmed();
    EXPECT_TRUE(Contenuto("eventi.txt").contains(riga)) << Contenuto("eventi.txt").toStdString();
    EXPECT_TRUE(Contenuto("copia.txt").contains(riga)) << Contenuto("copia.txt").toStdString();
}

TEST_F(StampaEventiSuFile, DestinazioneSenzaStampante)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    Avvia(-1, -1);
    EXPECT_FALSE(ChiamateDispatcher().ApriStampanteEventi());
    // A record queued before the printer went away waits for it.
    AccodaStampa(Record(6));
    StampaEventiInCoda();
    EXPECT_EQ(gCodaStampa.Conta(), 1);
    EXPECT_FALSE(QFile::exists(Percorso("eventi.txt")));
}

// Destination 1 on LPT1, whose device is a pipe of the folder that takes
// nothing until the test reads it.
class StampaEventiSuPorta : public StampaEventiSuFile {
protected:
    void SetUp() override
    {
        StampaEventiSuFile::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
        ScriviFile("porte.ini", ("LPT1=" + m_dispositivo.Percorso() + "\n").toLocal8Bit());
        ASSERT_TRUE(m_dispositivo.Valido());
        Avvia(kStampanteLPT1, -1);
    }
    void TearDown() override
    {
        // A writer still waiting for the device ends now.
        m_dispositivo.ChiudiLettore();
        StampaEventiSuFile::TearDown();
    }
    // The records kept in the file for the next start.
    QStringList Tenuti() const
    {
        return Contenuto(kFileStampaInAttesa).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Whether the device has taken the line of every record, reading it.
    bool Presi(const QStringList& record)
    {
        const QString scritto = QString::fromLatin1(m_dispositivo.Leggi());
        return std::all_of(record.begin(), record.end(), [&](const QString& r) { return scritto.contains(Riga1(r)); });
    }
    bool AttendiPresi(const QStringList& record)
    {
        return QTest::qWaitFor([&] { return Presi(record); }, 30000);
    }
    prova::DispositivoFermo m_dispositivo{Percorso("lp0")};
};

// A printer that takes nothing (off-line, its line blocked) when the program
// ends: the records whose lines it holds, and those it was never given,
// wait in the file for the next start, oldest first, and the end does not
// wait for the printer.
TEST_F(StampaEventiSuPorta, LeRigheCheLaStampanteNonHaPresoAllaFineSonoTenute)
{
    AccodaStampa(Record(1));
    AccodaStampa(Record(2));
    StampaEventiInCoda();
    EXPECT_EQ(gCodaStampa.Conta(), 0);
    AccodaStampa(Record(3));
    ConsegnaStampaInAttesa();
    EXPECT_EQ(Tenuti(), (QStringList{Record(1), Record(2), Record(3)})) << RigheLog().join('\n').toStdString();
    EXPECT_TRUE(LogContiene({"3 event line(s) kept in stampa_in_attesa.txt"})) << RigheLog().join('\n').toStdString();
    RiprendiStampaInAttesa();
    EXPECT_EQ(InCoda(), (QStringList{Record(1), Record(2), Record(3)}));
}

// A printer that takes the lines late: they are printed once, and the
// records are forgotten once it has them. The lines read back at a start
// stay in their file until the printer has them, not only until they were
// handed to it.
TEST_F(StampaEventiSuPorta, LeRighePreseInRitardoSonoStampateUnaVolta)
{
    ScriviFile(kFileStampaInAttesa, (Record(1) + "\n").toUtf8());
    RiprendiStampaInAttesa();
    AccodaStampa(Record(2));
    StampaEventiInCoda();
    EXPECT_EQ(gCodaStampa.Conta(), 0);
    EXPECT_TRUE(QFile::exists(Percorso(kFileStampaInAttesa))) << "the lines read back went before the printer had them";

    ASSERT_TRUE(AttendiPresi({Record(1), Record(2)}));
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    AccodaStampa(Record(3));
    StampaEventiInCoda();
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa)));
    ASSERT_TRUE(AttendiPresi({Record(3)}));
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    ConsegnaStampaInAttesa();
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa))) << Contenuto(kFileStampaInAttesa).toStdString();
    EXPECT_EQ(QString::fromLatin1(m_dispositivo.Leggi()).count(Riga1(Record(1))), 1);
}

// The lines read back at a start, once the printer has written them, are
// found written by the next main tick, whether or not another event comes,
// and their file goes then: a console killed after that tick (no exit)
// queues none of them again at its next start, and prints each once.
TEST_F(StampaEventiSuPorta, LeRigheRiletteEScritteNonSonoRistampateDopoUnaFineImprovvisa)
{
    QStringList tenuti;
    for (qint16 codice = 1; codice <= 6; ++codice)
        tenuti << Record(codice);
    ScriviFile(kFileStampaInAttesa, (tenuti.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    RiprendiStampaInAttesa();
    StampaEventiInCoda();
    ASSERT_TRUE(AttendiPresi(tenuti));
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    ResetServiziEsterni();
    ResetTickPrincipale();
    Tick();
    ResetTickPrincipale();
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa))) << Contenuto(kFileStampaInAttesa).toStdString();

    // Killed: the next start knows only what is on disk.
    ResetStampaEventi();
    RiprendiStampaInAttesa();
    EXPECT_EQ(InCoda(), QStringList{});
    AccodaStampa(Record(7));
    StampaEventiInCoda();
    ASSERT_TRUE(AttendiPresi({Record(7)}));
    const QString stampato = QString::fromLatin1(m_dispositivo.Leggi());
    for (const QString& r : std::as_const(tenuti))
        EXPECT_EQ(stampato.count(Riga1(r)), 1) << r.toStdString();
}

// A device that fails while it prints: the lines it lost are printed again
// at the next job, or kept at the end while it still fails. A reader of the
// device that goes (a pipe) does not end the program.
TEST_F(StampaEventiSuPorta, LeRighePerseDalDispositivoSonoRistampateOTenute)
{
    // The reader goes while the line waits for it, and comes back.
    AccodaStampa(Record(1));
    StampaEventiInCoda();
    m_dispositivo.ChiudiLettore();
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    EXPECT_TRUE(LogContiene({"\t57\t", "error Stampa :StampaLinea"})) << RigheLog().join('\n').toStdString();
    ASSERT_TRUE(m_dispositivo.Riapri());
    AccodaStampa(Record(2));
    StampaEventiInCoda();
    EXPECT_TRUE(AttendiPresi({Record(1), Record(2)})) << "the line lost was not printed again";
    EXPECT_EQ(FallimentiStampaEventi(), 1);
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    ConsegnaStampaInAttesa();
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa))) << Contenuto(kFileStampaInAttesa).toStdString();

    // A device that is full: what it lost is kept at the end.
    ScriviFile("porte.ini", "LPT1=/dev/full\n");
    AccodaStampa(Record(3));
    StampaEventiInCoda();
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    AccodaStampa(Record(4));
    ConsegnaStampaInAttesa();
    EXPECT_EQ(Tenuti(), (QStringList{Record(3), Record(4)})) << RigheLog().join('\n').toStdString();
}

// Two jobs on their way together, the first held by its device: the first
// is lost (its reader goes), the second written. Only the lost line is
// printed again; the one written is not printed a second time.
TEST_F(StampaEventiSuPorta, UnLavoroPersoNonFaRistampareQuelloScrittoDopo)
{
    AccodaStampa(Record(1));
    StampaEventiInCoda();
    // The next job goes to a device that takes it (a file), behind the
    // first on the port's writer.
    ScriviFile("lp1", QByteArray());
    ScriviFile("porte.ini", ("LPT1=" + Percorso("lp1") + "\n").toLocal8Bit());
    AccodaStampa(Record(2));
    StampaEventiInCoda();
    m_dispositivo.ChiudiLettore();
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    AccodaStampa(Record(3));
    StampaEventiInCoda();
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    AccodaStampa(Record(4));
    StampaEventiInCoda();
    ASSERT_TRUE(m_stampa->AttendiPorte(30000));
    ConsegnaStampaInAttesa();
    const QString stampato = Contenuto("lp1");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(stampato.count(Riga1(Record(n))), 1) << n << "\n" << stampato.toStdString();
    EXPECT_FALSE(QFile::exists(Percorso(kFileStampaInAttesa))) << Contenuto(kFileStampaInAttesa).toStdString();
}

} // namespace
} // namespace velkor
