/*
 * Loads the relay cards with their points and automatic entries from Relay.MDB into gSchedeRelay,
 * and writes single points back. LoadCfgFenlo has to come first, since it fills the table that the
 * other loads index by card position; the points' rows and then their entries follow. Loads and
 * saves run as steps of an ErrorePendente, so a failure ends up in the log instead of reaching the
 * caller. RegistraRelay joins the two writes of a point in one transaction and then rebuilds the
 * tree.
 */
#include "console/devices/relay.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"
#include "console/devices/albero_relay.h"
#include "console/devices/attivazione_automatica.h"
#include "console/devices/gestione_fenlo.h"

namespace velkor {

Tabella1<TSchedaRelay> gSchedeRelay;
// Changes together with gSchedeRelay: zeroed when the table is emptied and set to the position
// Aggiungi returns, so it is both the card count and the last card's position.
qint16 gNumSchedeRelay = 0;

namespace {

const QString kErroreListaRelay = QStringLiteral("Error loading relay list");

// "Relay.MDB" of the application folder, open; made from its schema when the
// folder has none, or an empty one (the links program fills its cards
// later), and the creation logged.
Database ApriRelayMDB()
{
    bool fatto = false;
    CreaDatabaseDaSchema(gPathApp, kFileRelay, {}, &fatto);
    if (fatto)
        LogErrore(0, 0, 0, kFileRelay + QStringLiteral(" created"));
    return Database::Apri(gPathApp, kFileRelay);
}

// Runs one routine on Relay.MDB; every failure is remembered and `testoErrore`
// is logged once at its end.
template <typename F>
void SuRelayMDB(const QString& testoErrore, F corpo)
{
    ErrorePendente passo;
    // Opening the file is part of the step, so when that fails `corpo` does not run and the
    // failure is logged like the others. `corpo` receives the same `passo` to wrap single rows or
    // fields: one that fails is remembered and the rest still goes on.
    passo([&] {
        Database db = ApriRelayMDB();
        corpo(db, passo);
    });
    passo.LogSeFallito(testoErrore);
}

// The rows of one point in a table of Relay.MDB.
const QString kWherePunto = QStringLiteral("IdFenlo = ? AND NumRelay = ?");

QVariantList ChiavePunto(const TSchedaRelay& s, qint16 punto)
{
    return {s.IdFenlo, punto};
}

// Edits the point's row if there is one and adds it otherwise, so a point keeps a single row
// however often it is saved. Blink, Tick and Ingresso are run-time state and are not written.
void ScriviRelay(Database& db, ErrorePendente& passo, qint16 scheda, qint16 punto)
{
    const TSchedaRelay& s = gSchedeRelay[scheda];
    const TRelay& r = s.Relays[punto];
    Recordset rs = db.Dynaset(QStringLiteral("Relays"), kWherePunto, ChiavePunto(s, punto));
    if (rs.RecordCount() == 0)
        rs.AddNew();
    else
        rs.Edit();
    // One step per field: a value the database refuses does not keep the other fields from being
    // set.
    const auto campo = [&](const char* nome, const QVariant& valore) {
        passo([&] { rs.SetCampo(QLatin1String(nome), valore); });
    };
    campo("IdFenlo", s.IdFenlo);
    campo("NumRelay", punto);
    campo("abilitato", r.abilitato);
    campo("TLed", r.TLed);
    campo("SLed", r.SLed);
    campo("BLed", r.BLed);
    campo("FLed", r.FLed);
    campo("DisAuto", r.DisAuto);
    campo("Descrizione", r.Descrizione);
    passo([&] { rs.Update(); });
}

// Replaces the point's entries instead of matching them one by one: its rows are deleted, then the
// current entries inserted. Without the delete, each save would add the same entries again.
void ScriviAutoRelay(Database& db, ErrorePendente& passo, qint16 scheda, qint16 punto)
{
    const TSchedaRelay& s = gSchedeRelay[scheda];
    const TRelay& r = s.Relays[punto];
    passo([&] { db.Execute(QStringLiteral("DELETE FROM Relay WHERE ") + kWherePunto, ChiavePunto(s, punto)); });
    // Bounded by NumAuto and by the real length of Auto, as the two are separate values and either
    // may be the smaller.
    for (int i = 1; i <= r.NumAuto && i <= r.Auto.Conta(); ++i) {
        const TAutoAttivazione& a = r.Auto[i];
        // Type -1 marks an entry not to be stored. With three entries of which the second is -1,
        // two rows are written, and the next load numbers them 1 and 2.
        if (a.TipoEvento == -1)
            continue;
        passo([&] {
            db.Execute(QStringLiteral("INSERT INTO Relay (IdFenlo, NumRelay, TipoEvento, CodPeriferica, Settore, "
                                      "NumSensore) VALUES (?, ?, ?, ?, ?, ?)"),
                       {s.IdFenlo, punto, a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore});
        });
    }
}

bool PuntoValido(qint16 scheda, qint16 punto)
{
    // The card is tested first because the point test already indexes gSchedeRelay with it.
    return gSchedeRelay.Valido(scheda) && gSchedeRelay[scheda].Relays.Valido(punto);
}

} // namespace


void InitRelay(TRelay& relay, qint16 n)
{
    relay = TRelay{};
    relay.Descrizione = QStringLiteral("Relay ") + Format(n, QStringLiteral("000"));
}

// NumRelay must be set before the call, as it gives the number of points. Automatic entries held
// by the points are dropped too.
void InitRelays(qint16 scheda)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    s.Relays.Ridimensiona(s.NumRelay);
    for (int n = 1; n <= s.Relays.Conta(); ++n)
        InitRelay(s.Relays[n], static_cast<qint16>(n));
}

void CopiaRelay(TRelay& destinazione, const TRelay& sorgente)
{
    destinazione = sorgente;
    // Auto may hold more elements than NumAuto counts; the copy is cut to NumAuto so that the two
    // agree.
    destinazione.Auto.Ridimensiona(sorgente.NumAuto);
}

// The position is not tested here, so the caller has to pass a card and a point that exist.
void GetRelay(qint16 scheda, qint16 punto, TRelay& relay)
{
    InitRelay(relay, punto);
    CopiaRelay(relay, gSchedeRelay[scheda].Relays[punto]);
}

// ---- loading ---------------------------------------------------------------------

// Loads as the tapes do (CaricaVideoTape), but from Relay.MDB into the relay cards, whose management then starts.
void CaricaRelay()
{
    // Sets gNumSchedeRelay, which bounds the loop below, and each card's NumRelay.
    LoadCfgFenlo();
    for (int n = 1; n <= gNumSchedeRelay; ++n) {
        // The order matters: LoadListaRelay puts every point back to its defaults, which would
        // wipe entries loaded before it.
        LoadListaRelay(static_cast<qint16>(n));
        LoadAutoRelay(static_cast<qint16>(n));
    }
    CreaTreeRelay();
    if (gNumSchedeRelay > 0)
        MostraMenuRelay();
    InitFenlo();
}

void LoadCfgFenlo()
{
    gSchedeRelay.Svuota();
    gNumSchedeRelay = 0;
    SuRelayMDB(kErroreListaRelay, [&](Database& db, ErrorePendente& passo) {
        for (Recordset rs = db.SnapshotTabella(QStringLiteral("Fenlo")); !rs.Eof(); rs.MoveNext()) {
            TSchedaRelay s;
            // A card whose row cannot be read is still added, so later cards keep the position
            // their row gives them. If the failure comes before NumRelay is set, it stays 0 and
            // the card gets no points.
            passo([&] {
                LeggiSchedaRelay(rs, s);
                s.NumRelay = PuntiSchedaRelay(s.Tipo);
            });
            gNumSchedeRelay = static_cast<qint16>(gSchedeRelay.Aggiungi(std::move(s)));
            InitRelays(gNumSchedeRelay);
        }
    });
}

void LoadListaRelay(qint16 scheda)
{
    // Points start from their defaults, so one without a row in Relays stays disabled and is
    // called, for example, "Relay 003".
    InitRelays(scheda);
    SuRelayMDB(kErroreListaRelay, [&](Database& db, ErrorePendente& passo) {
        TSchedaRelay& s = gSchedeRelay[scheda];
        QStringList ignorati;
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM Relays WHERE IdFenlo = ?"), {s.IdFenlo});
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int n = rs.Intero(QStringLiteral("NumRelay"));
                // Rows outside the card's range are left in the file but not loaded: on a card of
                // 24 points, a row for point 30 only adds "30" to the list logged below. The
                // return leaves this step, not the loop.
                if (n < 1 || n > s.NumRelay) {
                    ignorati << QString::number(n);
                    return;
                }
                TRelay& r = s.Relays[n];
                r.abilitato = rs.Intero16(QStringLiteral("abilitato"));
                r.TLed = rs.Intero16(QStringLiteral("TLed"));
                r.SLed = rs.Intero(QStringLiteral("SLed"));
                r.BLed = rs.Intero16(QStringLiteral("BLed"));
                r.FLed = rs.Intero16(QStringLiteral("FLed"));
                r.DisAuto = rs.Intero16(QStringLiteral("DisAuto"));
                // A null description keeps the default name set by InitRelays.
                if (!rs.IsNull(QStringLiteral("Descrizione")))
                    r.Descrizione = rs.Testo(QStringLiteral("Descrizione"));
            });
        }
        if (!ignorati.isEmpty()) {
            LogErrore(0, 0, 0,
                      QStringLiteral("relay card %1: rows of points %2 ignored, the card has %3 points")
                          .arg(s.IdFenlo)
                          .arg(ignorati.join(QStringLiteral(", ")))
                          .arg(s.NumRelay));
        }
    });
}

void LoadAutoRelay(qint16 scheda)
{
    TSchedaRelay& s = gSchedeRelay[scheda];
    // Emptied before reading, so loading again does not double the entries. If the file then
    // cannot be read, the points are left with none.
    for (TRelay& r : s.Relays) {
        r.NumAuto = 0;
        r.Auto.Svuota();
    }
    SuRelayMDB(QStringLiteral("Error loading automatico list"), [&](Database& db, ErrorePendente& passo) {
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM Relay WHERE IdFenlo = ?"), {s.IdFenlo});
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int n = rs.Intero(QStringLiteral("NumRelay"));
                // Entries of a point the card does not have are passed over without a log line.
                if (!s.Relays.Valido(n))
                    return;
                TRelay& r = s.Relays[n];
                // Aggiungi returns the new entry's position, which is also the new count, so
                // NumAuto follows Auto. A row that cannot be read is skipped and leaves both
                // unchanged.
                r.NumAuto = static_cast<qint16>(r.Auto.Aggiungi(LeggiEntrataAuto(rs)));
            });
        }
    });
}

// ---- saving ------------------------------------------------------------------------

void SaveRelay(qint16 scheda, qint16 punto)
{
    // Writes the row of Relays alone, with no transaction and no rebuilding of the tree;
    // RegistraRelay does both.
    SuRelayMDB(QStringLiteral("Error save relay "),
               [&](Database& db, ErrorePendente& passo) { ScriviRelay(db, passo, scheda, punto); });
}

void SaveAutoRelay(qint16 scheda, qint16 punto)
{
    SuRelayMDB(QStringLiteral("Error save automatico list"),
               [&](Database& db, ErrorePendente& passo) { ScriviAutoRelay(db, passo, scheda, punto); });
}

void RegistraRelay(qint16 scheda, qint16 punto)
{
    ErrorePendente passo;
    passo([&] {
        // A wrong position is raised as an error before the file is opened, so it is logged at the
        // end like any other failure.
        if (!PuntoValido(scheda, punto))
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        Database db = ApriRelayMDB();
        // The point's row and its entries go to the file together: a save
        // that fails half-way leaves the point as it was stored before.
        db.BeginTrans();
        // Two separate records, so that both writes are tried and each failure is logged under its
        // own text.
        ErrorePendente riga;
        ErrorePendente voci;
        ScriviRelay(db, riga, scheda, punto);
        ScriviAutoRelay(db, voci, scheda, punto);
        riga.LogSeFallito(QStringLiteral("Error save relay "));
        voci.LogSeFallito(QStringLiteral("Error save automatico list"));
        if (riga.Fallito() || voci.Fallito()) {
            db.Rollback();
            // Leaves the step before CommitTrans and passes on the number of the first write that
            // failed, the row's before the entries'.
            throw Errore(riga.Fallito() ? riga.Numero() : voci.Numero(), QStringLiteral("relay not saved"));
        }
        db.CommitTrans();
    });
    // A step of its own, so the tree is rebuilt even after a failed save. The rollback concerns
    // the file only: gSchedeRelay keeps the values it had in memory.
    passo([] { CreaTreeRelay(); });
    passo.LogSeFallito(QStringLiteral("Error reg. relay "));
}

void ResetRelay()
{
    gSchedeRelay.Svuota();
    gNumSchedeRelay = 0;
    ResetTreeRelay();
    ResetGestioneFenlo();
}

} // namespace velkor
