/*
 * Holds the tape controllers in memory and moves them to and from the tape database. Loading goes
 * from the outside in: the controllers, then each one's tapes, then the automatic entries hung on
 * those tapes, and the tree is built last from the result. Saving goes the other way for a single
 * tape, which is addressed by controller position k and tape number n. Loaders and savers share
 * gControlliTape, so a load replaces what the table held for that controller.
 */
#include "console/devices/video_tape.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"
#include "console/devices/albero_video.h"
#include "console/devices/attivazione_automatica.h"

namespace velkor {

Tabella1<TControlloTape> gControlliTape;
qint16 gNumControlliTape = 0;

namespace {

// Shared by the tape row and its entries; the values must be bound in this order, idTape first and
// the tape number second.
const QString kWhereTape = QStringLiteral("idTape = ? AND NumVideoTape = ?");

// The rows of controller k in `tabella`, in table order, each handed to
// `leggi`; every failure is remembered and `testoErrore` logged once.
template <typename F>
void LeggiRigheControllo(qint16 k, const QString& tabella, const QString& testoErrore, F leggi)
{
    ErrorePendente passo;
    passo([&] {
        const Database db = Database::Apri(gPathApp, kFileVideoTape);
        // A table name cannot be bound as a parameter, so it goes through IdentificatoreSql, while
        // idTape is bound.
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM %1 WHERE idTape = ?").arg(IdentificatoreSql(tabella)),
                                   {gControlliTape[k].idTape});
        // Each row gets its own step inside the outer one, so a row that fails to read does not
        // keep the following rows from being read.
        for (; !rs.Eof(); rs.MoveNext())
            passo([&] { leggi(rs); });
    });
    passo.LogSeFallito(testoErrore);
}

// The number is read as an int and tested before anything narrows it. The pointer leads into
// gControlliTape itself, so writing through it changes the table; null means the controller has no
// such tape.
TVideoTape* TapeDellaRiga(qint16 k, const Recordset& rs)
{
    const int n = rs.Intero(QStringLiteral("NumVideoTape"));
    TControlloTape& c = gControlliTape[k];
    return c.Tapes.Valido(n) ? &c.Tapes[n] : nullptr;
}

void ScriviTape(Database& db, const TControlloTape& c, qint16 n)
{
    const TVideoTape& t = c.Tapes[n];
    Recordset rs = db.Dynaset(QStringLiteral("VideoTapes"), kWhereTape, {c.idTape, n});
    if (rs.RecordCount() == 0)
        rs.AddNew();
    else
        rs.Edit();
    rs.SetCampo(QStringLiteral("idTape"), c.idTape);
    rs.SetCampo(QStringLiteral("NumVideoTape"), n);
    rs.SetCampo(QStringLiteral("Abilitato"), t.abilitato);
    rs.SetCampo(QStringLiteral("Descrizione"), t.Descrizione);
    rs.SetCampo(QStringLiteral("Comando"), t.Comando);
    rs.SetCampo(QStringLiteral("Comando2"), t.Comando2);
    rs.SetCampo(QStringLiteral("DisAuto"), t.DisAuto);
    rs.Update();
}

// Deletes all the tape's rows and inserts the live entries again, so saving twice leaves no
// duplicates. Entries marked with TipoEvento -1 are skipped and the numbering closes up: of
// entries 1, 2 and 3 with 2 removed, two rows are written.
void ScriviAutoTape(Database& db, const TControlloTape& c, qint16 n)
{
    const TVideoTape& t = c.Tapes[n];
    db.Execute(QStringLiteral("DELETE FROM VideoTape WHERE ") + kWhereTape, {c.idTape, n});
    for (int i = 1; i <= t.NumAuto && i <= t.Auto.Conta(); ++i) {
        const TAutoAttivazione& a = t.Auto[i];
        if (a.TipoEvento == -1)
            continue;
        db.Execute(QStringLiteral("INSERT INTO VideoTape (idTape, NumVideoTape, TipoEvento, CodPeriferica, Settore, "
                                  "NumSensore) VALUES (?, ?, ?, ?, ?, ?)"),
                   {c.idTape, n, a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore});
    }
}

} // namespace

// Loads as the relay cards do (CaricaRelay), but from the tape file, and no card management follows.
void CaricaVideoTape()
{
    LoadCfgTape();
    // The bound is set by LoadCfgTape, which therefore runs first. The counter is an int because a
    // qint16 could not step past a count of 32767.
    for (int k = 1; k <= gNumControlliTape; ++k) {
        LoadListaVideoTape(static_cast<qint16>(k));
        LoadAutoVideoTape(static_cast<qint16>(k));
    }
    CreaTreeVideoTape();
    if (gNumControlliTape > 0)
        MostraMenuVideoTape();
}

void LoadCfgTape()
{
    LoadCfgTape(gPathApp, gControlliTape);
    gNumControlliTape = static_cast<qint16>(gControlliTape.Conta());
}

void LoadListaVideoTape(qint16 k)
{
    if (!gControlliTape.Valido(k))
        return;
    TControlloTape& c = gControlliTape[k];
    // Done before the test on NumTape, so a controller without tapes is initialised too, without
    // opening the database.
    InitVideoTapes(c);
    if (c.NumTape == 0)
        return;
    LeggiRigheControllo(k, QStringLiteral("VideoTapes"), QStringLiteral("Error loading VideoTape list"),
                        [&](const Recordset& rs) {
                            TVideoTape* t = TapeDellaRiga(k, rs);
                            if (!t)
                                return;
                            const qint16 n = rs.Intero16(QStringLiteral("NumVideoTape"));
                            t->abilitato = rs.Intero16(QStringLiteral("abilitato"));
                            t->DisAuto = rs.Intero16(QStringLiteral("disauto"));
                            // A tape stored without a description gets one made from its number:
                            // tape 7 becomes "VideoTape 007".
                            t->Descrizione = rs.IsNull(QStringLiteral("Descrizione"))
                                                 ? QStringLiteral("VideoTape ") + Format(n, QStringLiteral("000"))
                                                 : rs.Testo(QStringLiteral("Descrizione"));
                            t->Comando = rs.Testo(QStringLiteral("Comando"));
                            t->Comando2 = rs.Testo(QStringLiteral("Comando2"));
                        });
}

void LoadAutoVideoTape(qint16 k)
{
    if (!gControlliTape.Valido(k))
        return;
    TControlloTape& c = gControlliTape[k];
    // Emptied first, since the rows below are appended; a second load would otherwise double the
    // entries.
    for (TVideoTape& t : c.Tapes) {
        t.Auto.Svuota();
        t.NumAuto = 0;
    }
    if (c.NumTape == 0)
        return;
    LeggiRigheControllo(k, QStringLiteral("VideoTape"), QStringLiteral("Error loading automatico list"),
                        [&](const Recordset& rs) {
                            TVideoTape* t = TapeDellaRiga(k, rs);
                            if (!t)
                                return;
                            t->NumAuto = static_cast<qint16>(t->Auto.Aggiungi(LeggiEntrataAuto(rs)));
                        });
}

bool SaveVideoTape(qint16 k, qint16 n)
{
    // Names the step under way for the log. It changes once the tape row is written, so a failure
    // in the entries is logged with the second text.
    QString passoInCorso = QStringLiteral("Error save VideoTape ");
    const int errore = Intrappola([&] {
        const TControlloTape& c = gControlliTape[k];
        // Thrown inside Intrappola, so a wrong tape number ends as a logged error and a false
        // result instead of reaching the caller.
        if (!c.Tapes.Valido(n))
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        CreaDatabaseDaSchema(gPathApp, kFileVideoTape);
        Database db = Database::Apri(gPathApp, kFileVideoTape);
        InTransazione(db, [&](Database& d) {
            ScriviTape(d, c, n);
            passoInCorso = QStringLiteral("Error save automatico list");
            ScriviAutoTape(d, c, n);
        });
    });
    if (errore != 0)
        LogErrore(0, 0, errore, passoInCorso);
    return errore == 0;
}

void RegistraVideoTape(qint16 k, qint16 n)
{
    ErrorePendente passo;
    passo([&] {
        // The false result is turned into an error so that `passo` remembers it. The tree is
        // rebuilt in a separate step, after a failed save as well.
        if (!SaveVideoTape(k, n))
            throw Errore(NumErrore::Generico, QStringLiteral("tape not saved"));
    });
    passo([] { CreaTreeVideoTape(); });
    passo.LogSeFallito(QStringLiteral("Error reg. VideoTape "));
}

// Neither position is tested here: k and n must name an existing tape.
void GetVideoTape(qint16 k, qint16 n, TVideoTape& tape)
{
    InitVideoTape(tape, n);
    CopiaVideoTape(tape, gControlliTape[k].Tapes[n]);
}

QString GetDescrTape(qint16 k)
{
    return gControlliTape.Valido(k) ? GetDescrTape(gControlliTape[k]) : QString();
}

void ResetVideoTape()
{
    // Table and count are cleared together, because CaricaVideoTape takes its loop bound and its
    // menu test from the count alone.
    gControlliTape.Svuota();
    gNumControlliTape = 0;
    ResetTreeVideoTape();
}

} // namespace velkor
