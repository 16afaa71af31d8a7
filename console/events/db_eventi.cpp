#include "console/events/db_eventi.h"

#include "console/base/interfaccia.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/events/letture_eventi.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/events/data_ora_evento.h"
#include "console/events/righe_tenute.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace velkor {

namespace {

const QString kFileEventi = QStringLiteral("evtres.mdb");
const QString kTabellaEventi = QStringLiteral("eventi");

// Never destroyed by the program's end: the exit closes it while the
// application exists (ChiudiDBEventi); a process ended from inside the event
// loop (exit() of a library) would otherwise close it after Qt SQL's own
// tables are gone.
Database& g_dbEventi = *new Database;

void FineProgrammaPredefinita(const QString& messaggio)
{
    Interfaccia().MessaggioErrore(messaggio);
    std::exit(EXIT_FAILURE);
}

std::function<void(const QString&)> g_fineProgramma = FineProgrammaPredefinita;

// An updatable record set that holds no row of the table (the check that
// the table is there).
Recordset DynasetPerAggiunte(const Database& db)
{
    return db.Dynaset(kTabellaEventi, QStringLiteral("0 = 1"));
}

// The one INSERT of a row: prepared once per connection by the database
// layer, the row only appended and never read back. The declared widths are
// checked by the layer as for any write (3163).
const QString kInserimentoEventi =
    QStringLiteral("INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, oraEvento, "
                   "dataEvento, stato, EvAck, OperatoreEvento, Jolly) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The append of one row, as UpdateRecordset retries it while the database is
// locked by another workstation.
class AggiuntaRiga : public Aggiornabile {
public:
    AggiuntaRiga(Database& db, const RigaEventi& riga) : m_db(db), m_riga(riga) {}
    void Update() override
    {
        m_db.Execute(kInserimentoEventi,
                     {m_riga.CodPeriferica, m_riga.ServId, m_riga.NumSettore, m_riga.TipoEvento, m_riga.NumZona,
                      m_riga.oraEvento, m_riga.dataEvento, m_riga.stato, m_riga.EvAck, m_riga.OperatoreEvento,
                      m_riga.Jolly ? QVariant(*m_riga.Jolly) : QVariant()});
    }

private:
    Database& m_db;
    const RigaEventi& m_riga;
};

// Rows the live database refused (locked beyond the retries, file missing,
// disk full...) wait here, in their order, and are written before the next
// row: an archived event is not lost while the console runs. The list is
// bounded so that a database gone for days cannot exhaust memory.
QList<RigaEventi> g_righeInAttesa;
constexpr int kMaxRigheInAttesa = 10000;
constexpr int kRigheInAttesaPerRiga = 100;

// Whether the row was stored.
bool Aggiungi(Database& db, const RigaEventi& riga)
{
    AggiuntaRiga aggiunta(db, riga);
    return UpdateRecordset(aggiunta);
}

// The group of rows of one tick (GruppoRigheEventi): the rows written on the
// kept database inside it share one transaction, and stay here until its
// commit so that a failed commit gives them back to the waiting rows.
int g_livelloGruppo = 0;
bool g_transazioneGruppo = false;
bool g_gruppoSenzaTransazione = false; // this group writes row by row
QList<RigaEventi> g_righeDelGruppo;

// The rows of a failed transaction go back, first and in their order, to
// the rows that wait.
void RestituisciRigheDelGruppo()
{
    g_righeInAttesa = g_righeDelGruppo + g_righeInAttesa;
    g_righeDelGruppo.clear();
    while (g_righeInAttesa.size() > kMaxRigheInAttesa)
        g_righeInAttesa.removeFirst();
}

void AnnullaTransazioneGruppo() noexcept
{
    if (!g_transazioneGruppo)
        return;
    g_transazioneGruppo = false;
    try {
        g_dbEventi.Rollback();
    } catch (const std::exception&) {
        // The engine has undone it already (a full disk rolls back on its own).
    }
    RestituisciRigheDelGruppo();
}

// Inside a group, the transaction of the kept database, begun at the group's
// first row; false when the rows go one by one (no kept database, or
// another workstation holds the write lock).
bool InTransazioneDelGruppo()
{
    if (g_livelloGruppo == 0 || g_gruppoSenzaTransazione || !g_dbEventi.Aperto())
        return false;
    if (!g_transazioneGruppo) {
        try {
            g_dbEventi.BeginTrans();
        } catch (const std::exception&) {
            g_gruppoSenzaTransazione = true;
            return false;
        }
        g_transazioneGruppo = true;
    }
    return true;
}

// Writes one row on the kept database or on one opened for it; throws what
// the database throws, Errore 3186 when the row stayed locked.
void ScriviUna(const RigaEventi& riga)
{
    bool scritta = false;
    if (InTransazioneDelGruppo()) {
        try {
            AggiuntaRiga(g_dbEventi, riga).Update();
        } catch (...) {
            // The transaction may be lost with the failed statement: its
            // rows wait again, and the rest of the group goes row by row.
            AnnullaTransazioneGruppo();
            g_gruppoSenzaTransazione = true;
            throw;
        }
        g_righeDelGruppo.append(riga);
        return;
    }
    if (g_dbEventi.Aperto()) {
        scritta = Aggiungi(g_dbEventi, riga);
    } else {
        Database db = Database::Apri(gPathDati, kFileEventi);
        scritta = Aggiungi(db, riga);
        db.Chiudi();
    }
    if (!scritta)
        throw Errore(NumErrore::RecordBloccato, QStringLiteral("row not stored"));
}

void RimuoviFileSeScritte();

// Commits the rows of the group; a refused commit gives them back to the
// waiting rows, written before the next row.
void ChiudiGruppo()
{
    g_gruppoSenzaTransazione = false;
    if (!g_transazioneGruppo)
        return;
    try {
        g_dbEventi.CommitTrans();
        g_transazioneGruppo = false;
        g_righeDelGruppo.clear();
        RimuoviFileSeScritte();
    } catch (const std::exception& e) {
        const qsizetype righe = g_righeDelGruppo.size();
        AnnullaTransazioneGruppo();
        LogErrore(0, 0, NumeroDi(e),
                  QStringLiteral("error ScriviRigaEventi: commit refused, %1 row(s) kept for the next write").arg(righe));
    }
}

// Writes the waiting rows, oldest first; throws at the first one refused,
// which waits with the ones after it.
void ScriviAttese()
{
    while (!g_righeInAttesa.isEmpty()) {
        ScriviUna(g_righeInAttesa.first());
        g_righeInAttesa.removeFirst();
    }
}

// Whether kFileRigheInAttesa holds rows that are not written yet.
bool g_fileRigheInAttesa = false;

QString PercorsoRigheInAttesa()
{
    return QDir(gPathApp).filePath(kFileRigheInAttesa);
}

// The rows of the file are in the table (and committed): the file goes.
void RimuoviFileSeScritte()
{
    if (!g_fileRigheInAttesa || !g_righeInAttesa.isEmpty() || g_transazioneGruppo)
        return;
    g_fileRigheInAttesa = false;
    QFile::remove(PercorsoRigheInAttesa());
}

const QString kFormatoOra = QStringLiteral("HH:mm:ss");

QString RigaInTesto(const RigaEventi& r)
{
    return QStringList{r.dataEvento.toString(Qt::ISODate),
                       r.oraEvento.toString(kFormatoOra),
                       QString::number(r.ServId),
                       QString::number(r.CodPeriferica),
                       QString::number(r.NumSettore),
                       QString::number(r.TipoEvento),
                       QString::number(r.NumZona),
                       QString::number(r.EvAck),
                       QString::number(r.stato),
                       r.OperatoreEvento,
                       r.Jolly ? QString::number(*r.Jolly) : QString()}
        .join(QLatin1Char('\t'));
}

std::optional<RigaEventi> RigaDaTesto(const QString& testo)
{
    const QStringList c = testo.split(QLatin1Char('\t'));
    if (c.size() != 11)
        return std::nullopt;
    bool tutti = true;
    auto intero = [&](const QString& t) {
        bool ok = false;
        const qint16 n = t.toShort(&ok);
        tutti = tutti && ok;
        return n;
    };
    RigaEventi r;
    r.dataEvento = QDate::fromString(c[0], Qt::ISODate);
    r.oraEvento = QTime::fromString(c[1], kFormatoOra);
    r.ServId = intero(c[2]);
    r.CodPeriferica = intero(c[3]);
    r.NumSettore = intero(c[4]);
    r.TipoEvento = intero(c[5]);
    r.NumZona = intero(c[6]);
    r.EvAck = intero(c[7]);
    r.stato = intero(c[8]);
    r.OperatoreEvento = c[9];
    if (!c[10].isEmpty())
        r.Jolly = intero(c[10]);
    if (!tutti || !r.dataEvento.isValid() || !r.oraEvento.isValid())
        return std::nullopt;
    return r;
}

// The key's unit on a row.
void ImpostaUnita(RigaEventi& riga, qint16 key)
{
    riga.CodPeriferica = CodPerifericaKey(key);
    riga.ServId = ServIdKey(key);
    riga.NumSettore = SettoreKey(key);
}

// The current time to the minute, as command rows carry it.
QTime OraAlMinuto(const QTime& t)
{
    return QTime(t.hour(), t.minute());
}

struct Mappatura {
    qint16 comando;
    qint16 tipoEvento;
};

const Mappatura kComandiOrbex[] = {{1, 4},  {2, 5},   {3, 20}, {4, 59}, {5, 13}, {6, 60},
                                   {7, 61}, {8, 10},  {9, 50}, {10, 24}, {11, 25}};
const Mappatura kComandiTavelo[] = {{12, 13}, {13, 39}, {16, 10}, {17, 50}, {26, 51}, {27, 52}};
const Mappatura kComandiBrisko[] = {{51, 63}, {52, 71}, {53, 107}, {54, 39},  {55, 119}, {56, 99},  {57, 104},
                                    {58, 110}, {59, 105}, {60, 106}, {61, 121}, {62, 24},  {63, 13},  {64, 24}};
const Mappatura kComandiAltre[] = {{1, 20}, {2, 4},   {3, 5},   {4, 6},   {6, 10},
                                   {7, 7},  {11, 41}, {31, 24}, {32, 25}, {71, 120}};

template <size_t N>
std::optional<qint16> Cerca(const Mappatura (&tabella)[N], qint16 comando)
{
    for (const Mappatura& m : tabella)
        if (m.comando == comando)
            return m.tipoEvento;
    return std::nullopt;
}

} // namespace

QString CreaDatabaseEventi(const QString& cartella, const QString& nomeFile)
{
    return CreaDatabaseDaSchema(cartella, nomeFile, kSchemaEventi);
}

bool DBEventiAperto()
{
    return g_dbEventi.Aperto();
}

void ApriDBEventi()
{
    ChiudiDBEventi();
    Database db = Database::Apri(gPathDati, kFileEventi);
    DynasetPerAggiunte(db); // a missing table fails here, not at the first row
    g_dbEventi = std::move(db);
    // The kept database is closed while the application still exists, not
    // by the static destructors after it.
    static bool chiusuraRegistrata = false;
    if (!chiusuraRegistrata && QCoreApplication::instance()) {
        chiusuraRegistrata = true;
        qAddPostRoutine(ChiudiDBEventi);
    }
}

void ChiudiDBEventi()
{
    // Rows of an open group are stored before the database closes.
    ChiudiGruppo();
    if (g_dbEventi.Aperto())
        g_dbEventi.Chiudi();
    g_dbEventi = Database();
}

GruppoRigheEventi::GruppoRigheEventi()
{
    ++g_livelloGruppo;
}

GruppoRigheEventi::~GruppoRigheEventi()
{
    if (--g_livelloGruppo == 0)
        ChiudiGruppo();
}

void InitDBEventi()
{
    RiprendiRigheInAttesa();
    const qint16 ruolo = gPostazione.tipoWKS;
    const bool tenuto =
        ruolo == RuoloWKS::StandAlone || ruolo == RuoloWKS::Server || ruolo == RuoloWKS::TerminaleRemoto;
    if (tenuto) {
        try {
            ApriDBEventi();
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error InitDBEventi"));
            g_fineProgramma(kMessaggioDBEventiMancante);
            return;
        }
    }
    // The rows of the last run go first, now.
    if (const qsizetype riprese = g_righeInAttesa.size(); riprese > 0) {
        try {
            ScriviAttese();
            LogErrore(0, 0, 0, QStringLiteral("ScriviRigaEventi: %1 waiting row(s) written").arg(riprese));
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error ScriviRigaEventi: %1 row(s) kept for the next write")
                             .arg(g_righeInAttesa.size()));
        }
    }
    RimuoviFileSeScritte();
}

void ScriviRigaEventi(const RigaEventi& riga)
{
    if (g_righeInAttesa.size() >= kMaxRigheInAttesa) {
        g_righeInAttesa.removeFirst();
        LogErrore(0, 0, NumErrore::ErroreDatabase,
                  QStringLiteral("error ScriviRigaEventi: %1 rows waiting, the oldest dropped").arg(kMaxRigheInAttesa));
    }
    g_righeInAttesa.append(riga);
    const qsizetype prima = g_righeInAttesa.size();
    try {
        ScriviAttese();
    } catch (const std::exception& e) {
        const qsizetype attesa = g_righeInAttesa.size();
        if (attesa == 1 || attesa % kRigheInAttesaPerRiga == 0)
            LogErrore(0, 0, NumeroDi(e),
                      QStringLiteral("error ScriviRigaEventi: %1 row(s) kept for the next write").arg(attesa));
        throw;
    }
    if (prima > 1)
        LogErrore(0, 0, 0, QStringLiteral("ScriviRigaEventi: %1 waiting row(s) written").arg(prima - 1));
    RimuoviFileSeScritte();
}

void ConsegnaRigheInAttesa()
{
    ChiudiGruppo();
    const qsizetype attese = g_righeInAttesa.size();
    if (attese > 0) {
        try {
            ScriviAttese();
            ChiudiGruppo();
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error ConsegnaRigheInAttesa"));
        }
        if (g_righeInAttesa.isEmpty())
            LogErrore(0, 0, 0, QStringLiteral("ScriviRigaEventi: %1 waiting row(s) written").arg(attese));
    }
    if (g_righeInAttesa.isEmpty()) {
        RimuoviFileSeScritte();
        return;
    }
    QStringList righe;
    for (const RigaEventi& r : std::as_const(g_righeInAttesa))
        righe << RigaInTesto(r);
    if (ScriviRigheTenute(PercorsoRigheInAttesa(), righe, QStringLiteral("ConsegnaRigheInAttesa"),
                          QStringLiteral("row(s)"), 0))
        g_fileRigheInAttesa = true;
}

void RiprendiRigheInAttesa()
{
    QStringList righe;
    if (!LeggiRigheTenute(PercorsoRigheInAttesa(), righe, QStringLiteral("RiprendiRigheInAttesa"), 0,
                          [](const QString& riga) { return RigaDaTesto(riga).has_value(); }))
        return;
    if (righe.isEmpty()) {
        QFile::remove(PercorsoRigheInAttesa());
        return;
    }
    QList<RigaEventi> riprese;
    for (const QString& riga : std::as_const(righe))
        riprese.append(*RigaDaTesto(riga));
    g_righeInAttesa = riprese + g_righeInAttesa;
    g_fileRigheInAttesa = true;
}

void ArchiviaEventoPeriferica(qint16 TipoEvento, qint16 ServId, qint16 CodPeriferica, const QString& operatore)
{
    const QDateTime adesso = QDateTime::currentDateTime();
    RigaEventi riga;
    riga.CodPeriferica = CodPeriferica;
    riga.ServId = ServId;
    riga.NumSettore = 0;
    riga.TipoEvento = TipoEvento;
    riga.NumZona = 0;
    riga.oraEvento = QTime(adesso.time().hour(), adesso.time().minute());
    riga.dataEvento = adesso.date();
    riga.stato = 1;
    riga.EvAck = 0;
    riga.OperatoreEvento = operatore;
    ScriviRigaEventi(riga);
}

qsizetype RigheEventiInAttesa()
{
    return g_righeInAttesa.size();
}

void ArchiviaEvento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona)
{
    try {
        if (TipoLinkKey(key).compare(QLatin1String("MON"), Qt::CaseInsensitive) == 0)
            return;
        RigaEventi riga;
        GetOraeData(dataOra, riga.oraEvento, riga.dataEvento);
        ImpostaUnita(riga, key);
        riga.TipoEvento = codice;
        riga.NumZona = zona;
        riga.stato = 1;
        riga.OperatoreEvento = LettureEventi().OperatoreCorrente();
        ScriviRigaEventi(riga);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ArchiviaEvento"));
    }
}

std::optional<qint16> TipoEventoComando(qint16 tipoPeriferica, qint16 comando)
{
    if (TipoOrbex(tipoPeriferica))
        return Cerca(kComandiOrbex, comando);
    if (TipoTavelo(tipoPeriferica))
        return Cerca(kComandiTavelo, comando);
    if (TipoBrisko(tipoPeriferica))
        return Cerca(kComandiBrisko, comando);
    return Cerca(kComandiAltre, comando);
}

void ArchiviaComando(qint16 key, qint16 comando, qint16& zona, const QString& operatore, qint16 jolly)
{
    try {
        const qint16 ruolo = gPostazione.tipoWKS;
        if (ruolo != RuoloWKS::Server && ruolo != RuoloWKS::SlaveServer && ruolo != RuoloWKS::TerminaleRemoto)
            return;
        const qint16 tipoPeriferica = TipoPerifericaKey(key);
        const std::optional<qint16> tipoEvento = TipoEventoComando(tipoPeriferica, comando);
        if (!tipoEvento)
            return;
        const bool generale = !TipoOrbex(tipoPeriferica) && !TipoTavelo(tipoPeriferica)
                              && !TipoBrisko(tipoPeriferica);
        if (generale && (comando == 31 || comando == 32))
            zona = static_cast<qint16>(zona + 5);

        const QDateTime adesso = QDateTime::currentDateTime();
        RigaEventi riga;
        ImpostaUnita(riga, key);
        riga.TipoEvento = *tipoEvento;
        riga.NumZona = zona;
        riga.oraEvento = OraAlMinuto(adesso.time());
        riga.dataEvento = adesso.date();
        riga.stato = 2;
        riga.OperatoreEvento = operatore;
        riga.Jolly = jolly;
        ScriviRigaEventi(riga);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ArchiviaComando"));
    }
}

void ArchiviaComandoTesto(qint16 key, qint16 comando, qint16 zona, qint16 stato, const QString&, qint16 jolly)
{
    try {
        const QDateTime adesso = QDateTime::currentDateTime();
        RigaEventi riga;
        ImpostaUnita(riga, key);
        riga.TipoEvento = comando == 65 ? 25 : comando == 66 ? 24 : comando == 68 ? 26 : 0;
        riga.NumZona = zona;
        riga.oraEvento = OraAlMinuto(adesso.time());
        riga.dataEvento = adesso.date();
        riga.stato = stato;
        riga.OperatoreEvento = LettureEventi().OperatoreCorrente();
        riga.Jolly = jolly;
        ScriviRigaEventi(riga);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ArchiviaComandoTesto"));
    }
}

void ImpostaFineProgrammaDBEventi(std::function<void(const QString&)> fine)
{
    g_fineProgramma = fine ? std::move(fine) : FineProgrammaPredefinita;
}

void ResetDBEventi()
{
    ChiudiDBEventi();
    g_righeInAttesa.clear();
    g_righeDelGruppo.clear();
    g_fileRigheInAttesa = false;
    g_fineProgramma = FineProgrammaPredefinita;
}

} // namespace velkor
