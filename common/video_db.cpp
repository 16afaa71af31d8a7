/*
 * Loads and saves the video recorders and the tape controllers, each kind in a table of its own
 * database. Both loads go through CaricaTabella, which adds one record per row and hands each row
 * to a reader that guards its fields one by one. Both saves first build the complete list of rows
 * and then let RiscriviTabella replace the table. Recorder passwords are deciphered on loading and
 * enciphered on saving, and one that cannot be deciphered travels through the record unchanged.
 */
#include "common/video_db.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/password_registratori.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"

#include <optional>

namespace velkor {

namespace {

// The key of the recorders' passwords, read from the settings only when a
// stored password needs it.
class ChiaveLettura {
public:
    explicit ChiaveLettura(const QString& cartella) : m_cartella(cartella) {}
    const QByteArray& Valore()
    {
        // Read at the first call and kept for the later rows. If the reading throws, nothing is
        // kept and the next enciphered password tries again.
        if (!m_valore)
            m_valore = ChiavePasswordRegistratori(m_cartella);
        return *m_valore;
    }

private:
    QString m_cartella;
    std::optional<QByteArray> m_valore;
};

void LeggiPassword(const Recordset& rs, TRegistratore& r, ChiaveLettura& chiave)
{
    const QString salvata = rs.Testo(QStringLiteral("Password"));
    // A password stored in plain form is taken as it stands and needs no key; the next save
    // enciphers it.
    if (!PasswordCifrata(salvata)) {
        r.Password = salvata;
        return;
    }
    if (const std::optional<QString> chiaro = DecifraPasswordRegistratore(chiave.Valore(), salvata)) {
        r.Password = *chiaro;
        return;
    }
    // Password is not set here, and SaveCfgCamera relies on that: finding it empty, it writes this
    // stored text back, so loading and saving without the right key does not lose the password.
    r.PasswordIllegibile = salvata;
    LogErrore(0, 0, NumErrore::Generico,
              QStringLiteral("error LoadCfgCamera: the password of recorder %1 cannot be deciphered").arg(r.idCamera));
}

// Each field has its own guard, so a column that cannot be read costs that field alone and the
// following ones are still tried.
void LeggiRegistratore(const Recordset& rs, TRegistratore& r, ErrorePendente& errore, ChiaveLettura& chiave)
{
    errore([&] { r.idCamera = rs.Intero16(QStringLiteral("idCamera")); });
    errore([&] { r.Tipo = rs.Intero16(QStringLiteral("Tipo")); });
    r.NumCamere = CamereDelTipo(r.Tipo);
    // A model without cameras keeps its place in the list with id and type only; its other columns
    // are not read.
    if (r.NumCamere == 0)
        return;
    errore([&] { r.Indirizzo = rs.Testo(QStringLiteral("Indirizzo")); });
    errore([&] { r.Descrizione = rs.Testo(QStringLiteral("Descrizione")); });
    errore([&] { r.UserId = rs.Testo(QStringLiteral("UserId")); });
    errore([&] { LeggiPassword(rs, r, chiave); });
    errore([&] { r.Resolution = rs.Intero16(QStringLiteral("Resolution")); });
    errore([&] { r.Twip = rs.Intero16(QStringLiteral("Twip")); });
    // Comes last, when NumCamere and the fields read from the row are in place.
    InitVideoCamere(r);
}

void LeggiControllo(const Recordset& rs, TControlloTape& c, ErrorePendente& errore)
{
    errore([&] { c.idTape = rs.Intero16(QStringLiteral("idTape")); });
    errore([&] { c.Tipo = rs.Intero16(QStringLiteral("Tipo")); });
    // The number of tapes is not stored but worked out from the type; with 0 the remaining columns
    // are skipped, as for the recorders.
    c.NumTape = TapeDelTipo(c.Tipo);
    if (c.NumTape == 0)
        return;
    errore([&] { c.Porta = rs.Intero16(QStringLiteral("Porta")); });
    errore([&] { c.Baude = Trim(rs.Testo(QStringLiteral("Baude"))); });
    errore([&] { c.Parita = Trim(rs.Testo(QStringLiteral("Parita"))); });
    errore([&] { c.DataBit = Trim(rs.Testo(QStringLiteral("DataBit"))); });
    errore([&] { c.StopBit = Trim(rs.Testo(QStringLiteral("StopBit"))); });
    InitVideoTapes(c);
}

// Reads every row of `tabella` of `cartella`/`file` into `voci`, one record
// per row in table order; `leggi` fills a record from its row.
template <typename T, typename F>
void CaricaTabella(const QString& cartella, const QString& file, const QString& tabella, Tabella1<T>& voci,
                   const QString& testoErrore, F leggi)
{
    // Emptied before the database is opened, so a failed opening leaves an empty list and not the
    // previous one.
    voci.Svuota();
    ErrorePendente errore;
    errore([&] {
        const Database db = Database::Apri(cartella, file);
        for (Recordset rs = db.SnapshotTabella(tabella); !rs.Eof(); rs.MoveNext()) {
            T voce;
            // The reader gets the same errore that guards the whole pass: a bad field is noted
            // there, the record is still added, and the log is written once after the last row.
            leggi(rs, voce, errore);
            voci.Aggiungi(std::move(voce));
        }
    });
    errore.LogSeFallito(testoErrore);
}

// Rewrites `tabella` of `cartella`/`file` (made from its schema when missing)
// in one transaction: the old rows go, `righe` come in. Logs `testoErrore`
// and answers false when anything failed, and then nothing was written.
bool RiscriviTabella(const QString& cartella, const QString& file, const QString& tabella, const QStringList& colonne,
                     const QList<QVariantList>& righe, const QString& testoErrore)
{
    ErrorePendente errore;
    errore([&] {
        CreaDatabaseDaSchema(cartella, file);
        Database db = Database::Apri(cartella, file);
        QStringList nomi;
        for (const QString& c : colonne)
            nomi << IdentificatoreSql(c);
        // One question mark per column, seven for Tape. The values are bound by position, so each
        // row in righe must have as many values as colonne has names, in the same order.
        const QString inserisci = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(IdentificatoreSql(tabella), nomi.join(QStringLiteral(", ")),
                                           QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        InTransazione(db, [&](Database& d) {
            d.Execute(QStringLiteral("DELETE FROM ") + IdentificatoreSql(tabella));
            for (const QVariantList& riga : righe)
                d.Execute(inserisci, riga);
        });
    });
    errore.LogSeFallito(testoErrore);
    return errore.Numero() == 0;
}

} // namespace

void LoadCfgCamera(const QString& cartella, Tabella1<TRegistratore>& registratori)
{
    // Shared by all the rows of this load, so the settings are not read for each password, nor at
    // all when no stored password is enciphered.
    ChiaveLettura chiave(cartella);
    CaricaTabella(cartella, kFileVideoCamera, QStringLiteral("Camera"), registratori,
                  QStringLiteral("Error loading VideoCamera list"),
                  [&](const Recordset& rs, TRegistratore& r, ErrorePendente& errore) {
                      LeggiRegistratore(rs, r, errore, chiave);
                  });
}

bool SaveCfgCamera(const QString& cartella, const Tabella1<TRegistratore>& registratori)
{
    const QString testoErrore = QStringLiteral("Error Saving CfgCamera ");
    // The passwords are enciphered before anything is written: without a key
    // the table stays as it was and the typed passwords stay in the records.
    QList<QVariantList> righe;
    ErrorePendente errore;
    errore([&] {
        QByteArray chiave;
        for (const TRegistratore& r : registratori) {
            // Id -1 marks a record to be left out; as the table is rewritten whole, this is what
            // removes its row.
            if (r.idCamera == -1)
                continue;
            QString password = r.Password;
            // A typed password wins over an undeciphered one. With no typed password the text kept
            // by LeggiPassword is written back as it was, or an empty text if there is none.
            if (password.isEmpty()) {
                password = r.PasswordIllegibile;
            } else {
                // The key for saving is asked for at the first password that needs it, so a list
                // without typed passwords can be saved without one.
                if (chiave.isEmpty())
                    chiave = ChiavePasswordRegistratoriPerSalvare(cartella);
                password = CifraPasswordRegistratore(chiave, password);
            }
            righe.append({r.idCamera, r.Tipo, r.Indirizzo, r.Descrizione, r.UserId, password, r.Resolution, r.Twip});
        }
    });
    // Returns before RiscriviTabella, so a failure to encipher even one password leaves the stored
    // table untouched.
    if (errore.Numero() != 0) {
        errore.LogSeFallito(testoErrore);
        return false;
    }
    // The names follow the order in which the values were appended to righe; a new column must be
    // added at the same place in both.
    return RiscriviTabella(cartella, kFileVideoCamera, QStringLiteral("Camera"),
                           {QStringLiteral("idCamera"), QStringLiteral("Tipo"), QStringLiteral("Indirizzo"),
                            QStringLiteral("Descrizione"), QStringLiteral("UserId"), QStringLiteral("Password"),
                            QStringLiteral("Resolution"), QStringLiteral("Twip")},
                           righe, testoErrore);
}

void LoadCfgTape(const QString& cartella, Tabella1<TControlloTape>& controlli)
{
    // LeggiControllo already has the parameters CaricaTabella calls with, so it is passed
    // directly; the recorders need a lambda to bring in the key.
    CaricaTabella(cartella, kFileVideoTape, QStringLiteral("Tape"), controlli,
                  QStringLiteral("Error loading VideoTape list"), LeggiControllo);
}

bool SaveCfgTape(const QString& cartella, const Tabella1<TControlloTape>& controlli)
{
    QList<QVariantList> righe;
    // Only copies fields into memory, so no guard is needed here as it is for the recorders;
    // database errors are handled inside RiscriviTabella.
    for (const TControlloTape& c : controlli)
        if (c.idTape != -1)
            righe.append({c.idTape, c.Tipo, c.Porta, c.Baude, c.Parita, c.DataBit, c.StopBit});
    return RiscriviTabella(cartella, kFileVideoTape, QStringLiteral("Tape"),
                           {QStringLiteral("idTape"), QStringLiteral("Tipo"), QStringLiteral("Porta"),
                            QStringLiteral("Baude"), QStringLiteral("Parita"), QStringLiteral("DataBit"),
                            QStringLiteral("StopBit")},
                           righe, QStringLiteral("Error Saving CfgTape "));
}

} // namespace velkor
