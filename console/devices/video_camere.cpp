/*
 * Moves cameras between the database and the recorder table in memory. Recorders are loaded first,
 * because every other routine addresses them by position. Settings, automatic entries and map
 * placements then come from three tables in separate calls; the settings call initialises the
 * cameras, so it belongs before the other two, which append to them. Saving goes one camera at a
 * time, from memory to all three tables. A missing column in the settings table is mended on the
 * spot, and the reading or the save is repeated once.
 */
#include "console/devices/video_camere.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"
#include "console/devices/albero_video.h"
#include "console/devices/attivazione_automatica.h"

namespace velkor {

Tabella1<TRegistratore> gRegistratori;
qint16 gNumRegistratori = 0;

namespace {

const QString kErroreListaCamere = QStringLiteral("Error loading VideoCamera list");
const QString kErroreSalvaCamera = QStringLiteral("Error save VideoCamera ");
// The two placeholders take idCamera first and the camera number second; every caller passes its
// values in that order.
const QString kWhereCamera = QStringLiteral("idCamera = ? AND NumVideoCamera = ?");

// The statements that give an older VideoCameras table its later columns; a
// column already there makes its statement fail, which is ignored.
void AggiornaVideoCameras(Database& db)
{
    // Each statement is trapped by itself, so a table that already has some of the columns still
    // gets the rest.
    for (const char* sql : {"ALTER TABLE VideoCameras ADD COLUMN AutoSalvaFile BIT",
                            "ALTER TABLE VideoCameras ADD COLUMN AbilitaAutoPreset BIT",
                            "ALTER TABLE VideoCameras ADD COLUMN Minuti SHORT"})
        Intrappola([&] { db.Execute(QLatin1String(sql)); });
}

// Any non-zero value becomes -1, so a column holding 1 and one holding -1 read the same.
qint16 SiNoCamera(const Recordset& rs, const char* colonna)
{
    return rs.Intero(QLatin1String(colonna)) != 0 ? -1 : 0;
}

// A column that holds Null leaves its field as it is.
void SeNonNullo(const Recordset& rs, const char* colonna, qint16& campo, bool siNo)
{
    const QString nome = QLatin1String(colonna);
    if (!rs.IsNull(nome))
        campo = siNo ? SiNoCamera(rs, colonna) : rs.Intero16(nome);
}

void LeggiCamera(const Recordset& rs, TVideoCamera& c, qint16 n, ErrorePendente& passo)
{
    // Each column is a step of its own: one that cannot be read leaves its field alone and does
    // not stop those after it. The shared passo carries the error number back to LeggiListaCamere,
    // which is how a missing column is noticed.
    passo([&] { SeNonNullo(rs, "abilitato", c.abilitato, false); });
    passo([&] { SeNonNullo(rs, "disauto", c.DisAuto, false); });
    passo([&] { SeNonNullo(rs, "Avvio", c.Avvio, true); });
    passo([&] { SeNonNullo(rs, "SalvaFile", c.SalvaFile, true); });
    passo([&] { SeNonNullo(rs, "Secondi", c.Secondi, false); });
    passo([&] { SeNonNullo(rs, "AbilitaChiudiPreset", c.AbilitaChiudiPreset, true); });
    passo([&] { SeNonNullo(rs, "ChiudiPreset", c.ChiudiPreset, false); });
    // The later columns of the table read 0 when Null.
    passo([&] { c.AutoSalvaFile = SiNoCamera(rs, "AutoSalvaFile"); });
    passo([&] { c.AbilitaAutoPreset = SiNoCamera(rs, "AbilitaAutoPreset"); });
    passo([&] { c.Minuti = rs.Intero16(QStringLiteral("Minuti")); });
    passo([&] {
        // Without a stored description, camera 7 is called "VideoCamera 007".
        c.Descrizione = rs.IsNull(QStringLiteral("Descrizione"))
                            ? QStringLiteral("VideoCamera ") + Format(n, QStringLiteral("000"))
                            : rs.Testo(QStringLiteral("Descrizione"));
    });
    passo([&] {
        c.FileName = rs.IsNull(QStringLiteral("Filename")) ? QStringLiteral("Filename.jpg")
                                                           : rs.Testo(QStringLiteral("Filename"));
    });
}

// One reading of the cameras of recorder r; the number of the last error.
int LeggiListaCamere(qint16 r)
{
    TRegistratore& reg = gRegistratori[r];
    // Runs on every reading, so the second one, after the table has been extended, does not build
    // on the remains of the first.
    InitVideoCamere(reg);
    ErrorePendente passo;
    passo([&] {
        const Database db = Database::Apri(gPathApp, kFileVideoCamera);
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM VideoCameras WHERE idCamera = ?"), {reg.idCamera});
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs.Intero(QStringLiteral("NumVideoCamera"));
            // Tested as an int, before the narrowing to qint16, so that a number too large for 16
            // bits cannot wrap round to an existing camera.
            if (reg.Camere.Valido(n))
                LeggiCamera(rs, reg.Camere[n], static_cast<qint16>(n), passo);
        }
    });
    return passo.Numero();
}

// Reads the rows of recorder r's cameras from `tabella`, grouped by camera,
// and hands each camera its rows in table order.
template <typename F>
void LeggiPerCamera(qint16 r, const QString& tabella, const QString& testoErrore, F leggi)
{
    TRegistratore& reg = gRegistratori[r];
    ErrorePendente passo;
    passo([&] {
        const Database db = Database::Apri(gPathApp, kFileVideoCamera);
        // One query fetches the rows of the whole recorder and groups them in memory, instead of
        // one query per camera. The table name has to be put into the text, since SQL takes no
        // parameter there; idCamera is bound as usual.
        const QHash<qint64, Recordset> righe = db.SnapshotPerGruppo(
            QStringLiteral("SELECT * FROM %1 WHERE idCamera = ?").arg(IdentificatoreSql(tabella)), {reg.idCamera},
            QStringLiteral("NumVideoCamera"));
        // Goes through the recorder's cameras rather than the groups found, so rows with a camera
        // number it does not have are passed over.
        for (int n = 1; n <= reg.Camere.Conta(); ++n) {
            if (!righe.contains(n))
                continue;
            // A step for each row: one that fails is skipped and the next is still read. The error
            // is logged once, after all cameras.
            for (Recordset rs = righe.value(n); !rs.Eof(); rs.MoveNext())
                passo([&] { leggi(rs, reg.Camere[n]); });
        }
    });
    passo.LogSeFallito(testoErrore);
}

void ScriviRigaCamera(Database& db, const TRegistratore& reg, qint16 n)
{
    const TVideoCamera& c = reg.Camere[n];
    Recordset rs = db.Dynaset(QStringLiteral("VideoCameras"), kWhereCamera, {reg.idCamera, n});
    if (rs.RecordCount() == 0)
        rs.AddNew();
    else
        rs.Edit();
    // The two key columns are in the list because a new row needs them; for an existing row they
    // write back the same values. Yes/no fields are brought to -1 or 0, as SiNoCamera reads them.
    const std::pair<const char*, QVariant> campi[] = {
        {"idCamera", reg.idCamera},
        {"NumVideoCamera", n},
        {"Abilitato", c.abilitato},
        {"Descrizione", c.Descrizione},
        {"DisAuto", c.DisAuto},
        {"Avvio", c.Avvio != 0 ? -1 : 0},
        {"SalvaFile", c.SalvaFile != 0 ? -1 : 0},
        {"AutoSalvaFile", c.AutoSalvaFile != 0 ? -1 : 0},
        {"FileName", c.FileName},
        {"Secondi", c.Secondi},
        {"Minuti", c.Minuti},
        {"AbilitaChiudiPreset", c.AbilitaChiudiPreset != 0 ? -1 : 0},
        {"AbilitaAutoPreset", c.AbilitaAutoPreset != 0 ? -1 : 0},
        {"ChiudiPreset", c.ChiudiPreset},
    };
    for (const auto& [nome, valore] : campi)
        rs.SetCampo(QLatin1String(nome), valore);
    rs.Update();
}

void ScriviAutoCamera(Database& db, const TRegistratore& reg, qint16 n)
{
    const TVideoCamera& c = reg.Camere[n];
    // The old rows go first and the current entries are inserted in memory order, so no comparison
    // of the two is needed. This relies on the caller's transaction: without it a failed insert
    // would lose the stored entries.
    db.Execute(QStringLiteral("DELETE FROM VideoCamera WHERE ") + kWhereCamera, {reg.idCamera, n});
    // Bounded by the count and by the table, so a count that is too high does not read past the
    // last entry.
    for (int i = 1; i <= c.NumAuto && i <= c.Auto.Conta(); ++i) {
        const TAutoAttivazione& a = c.Auto[i];
        // An entry with type -1 keeps its place in memory but gets no row. With entries 1, 2 and 3
        // and the second removed, the next load numbers the remaining two 1 and 2.
        if (a.TipoEvento == -1)
            continue;
        db.Execute(QStringLiteral("INSERT INTO VideoCamera (idCamera, NumVideoCamera, TipoEvento, CodPeriferica, "
                                  "Settore, NumSensore, NumPreset) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {reg.idCamera, n, a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore, a.NumPreset});
    }
}

void ScriviMappeCamera(Database& db, const TRegistratore& reg, qint16 n)
{
    const TVideoCamera& c = reg.Camere[n];
    db.Execute(QStringLiteral("DELETE FROM Mappa WHERE ") + kWhereCamera, {reg.idCamera, n});
    for (int i = 1; i <= c.NumMappe && i <= c.Mappe.Conta(); ++i) {
        const TMappaDevice& m = c.Mappe[i];
        if (m.nomefile.isEmpty())
            continue;
        // The column name left is quoted because LEFT is a keyword in SQL.
        db.Execute(QStringLiteral("INSERT INTO Mappa (idCamera, NumVideoCamera, nomefile, \"left\", top) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {reg.idCamera, n, m.nomefile, m.left, m.top});
    }
}

// The camera's row, entries and placements in one transaction. The text of
// the step that failed goes with the error.
void ScriviCamera(Database& db, const TRegistratore& reg, qint16 n, QString& passoInCorso)
{
    InTransazione(db, [&](Database& d) {
        // Set before each step and held by the caller, so it still names the step in progress
        // after an exception has left the transaction.
        passoInCorso = kErroreSalvaCamera;
        ScriviRigaCamera(d, reg, n);
        passoInCorso = QStringLiteral("Error save automatico list");
        ScriviAutoCamera(d, reg, n);
        passoInCorso = QStringLiteral("Error save Mappa list");
        ScriviMappeCamera(d, reg, n);
    });
}

} // namespace

void LoadCfgCamera()
{
    LoadCfgCamera(gPathApp, gRegistratori);
    gNumRegistratori = static_cast<qint16>(gRegistratori.Conta());
}

void LoadListaVideoCamera(qint16 r)
{
    // Stands as the result when r is no valid recorder, so that case is logged like a failed
    // reading.
    int errore = NumErrore::IndiceFuoriIntervallo;
    if (gRegistratori.Valido(r)) {
        errore = LeggiListaCamere(r);
        // Only a missing column leads to a second reading. Errors while adding the columns are not
        // reported here, since the second reading shows whether it worked, and its result replaces
        // the first.
        if (errore == NumErrore::ColonnaMancante) {
            Intrappola([] {
                Database db = Database::Apri(gPathApp, kFileVideoCamera);
                AggiornaVideoCameras(db);
            });
            errore = LeggiListaCamere(r);
        }
    }
    if (errore != 0)
        LogErrore(0, 0, errore, kErroreListaCamere);
}

void LoadAutoVideoCamera(qint16 r)
{
    if (!gRegistratori.Valido(r))
        return;
    // Emptied before the rows are read, because the loader appends: otherwise a second load would
    // double the entries. If the reading fails, the cameras are left without entries rather than
    // with old ones.
    for (TVideoCamera& c : gRegistratori[r].Camere) {
        c.Auto.Svuota();
        c.NumAuto = 0;
    }
    LeggiPerCamera(r, QStringLiteral("VideoCamera"), QStringLiteral("Error loading automatico list"),
                   [](const Recordset& rs, TVideoCamera& c) {
                       // A camera's entry also names the preset the camera moves to.
                       TAutoAttivazione a = LeggiEntrataAuto(rs);
                       a.NumPreset = rs.Intero16(QStringLiteral("NumPreset"));
                       // The count is taken from what Aggiungi returns, so it moves together with
                       // the table.
                       c.NumAuto = static_cast<qint16>(c.Auto.Aggiungi(a));
                   });
}

void LoadMappaVideoCamera(qint16 r)
{
    if (!gRegistratori.Valido(r))
        return;
    // Placements are cleared for the same reason as the automatic entries: the reading below only
    // adds.
    for (TVideoCamera& c : gRegistratori[r].Camere) {
        c.Mappe.Svuota();
        c.NumMappe = 0;
    }
    LeggiPerCamera(r, QStringLiteral("Mappa"), QStringLiteral("Error loading Mappa list"),
                   [](const Recordset& rs, TVideoCamera& c) {
                       TMappaDevice m;
                       m.nomefile = rs.Testo(QStringLiteral("nomefile"));
                       m.top = static_cast<float>(rs.Reale(QStringLiteral("top")));
                       m.left = static_cast<float>(rs.Reale(QStringLiteral("left")));
                       c.NumMappe = static_cast<qint16>(c.Mappe.Aggiungi(m));
                   });
}

bool SaveVideoCamera(qint16 r, qint16 n)
{
    QString passoInCorso = kErroreSalvaCamera;
    const int errore = Intrappola([&] {
        const TRegistratore& reg = gRegistratori[r];
        // Thrown inside the trap, so a wrong camera number ends as a log line and a false result
        // before the database is touched.
        if (!reg.Camere.Valido(n))
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        CreaDatabaseDaSchema(gPathApp, kFileVideoCamera);
        Database db = Database::Apri(gPathApp, kFileVideoCamera);
        try {
            ScriviCamera(db, reg, n, passoInCorso);
        } catch (const Errore& e) {
            // Any other error goes on to the surrounding trap, which ends the save.
            if (e.numero() != NumErrore::ColonnaMancante)
                throw;
            // An older table: its later columns are added, and the save is
            // tried once more; a column still missing then is an error.
            LogErrore(0, 0, e.numero(), kErroreSalvaCamera);
            AggiornaVideoCameras(db);
            // The first attempt was undone as a whole, so this one starts from the stored state
            // and writes nothing twice.
            ScriviCamera(db, reg, n, passoInCorso);
        }
    });
    if (errore != 0)
        LogErrore(0, 0, errore, passoInCorso);
    return errore == 0;
}

void RegistraVideoCamera(qint16 r, qint16 n)
{
    ErrorePendente passo;
    passo([&] {
        // SaveVideoCamera reports failure by its result, so it is turned into an error that passo
        // can record. The detailed cause has been logged by then; the line below adds that the
        // registration failed.
        if (!SaveVideoCamera(r, n))
            throw Errore(NumErrore::Generico, QStringLiteral("camera not saved"));
    });
    // A separate step, so the tree is rebuilt from memory even when the save failed.
    passo([] { CreaTreeVideoCamera(); });
    passo.LogSeFallito(QStringLiteral("Error reg. VideoCamera "));
}

// r and n must be valid positions. SaveVideoCamera reads gRegistratori, not this copy, so edits
// have to be put back into the table before they can be saved.
void GetVideoCamera(qint16 r, qint16 n, TVideoCamera& camera)
{
    InitVideoCamera(camera, n);
    CopiaVideoCamera(camera, gRegistratori[r].Camere[n]);
}

void ResetVideoCamere()
{
    gRegistratori.Svuota();
    gNumRegistratori = 0;
    ResetTreeVideoCamera();
}

} // namespace velkor
