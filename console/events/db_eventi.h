// The live event database gPathDati & "evtres.mdb": raised events marked for
// the archive, commands sent to panels, remote-control texts, and the rows of
// the other writers (acknowledgements, logins, system events) are appended to
// its table "eventi"; the history archive later moves them on.
//
// A stand-alone console, a server and a remote terminal open it at start-up
// and keep it open; a slave server and a local terminal open it for each row
// they write and close it again. A row written while the kept database is
// closed (the history archive closes it around its work) is written the same
// way, so no row is dropped for want of an open table.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace velkor {

// The schema of every event database: the live one, the history
// ("storico.mdb") and the closed histories keep the same table.
inline const QString kSchemaEventi = QStringLiteral("evtres");

// Makes an event database of that name in the folder from the event schema
// when no file of that name is there (installation, demo, tests); returns its
// path. The console itself never makes the live database.
QString CreaDatabaseEventi(const QString& cartella, const QString& nomeFile);

// The message of a workstation that cannot open the live database.
inline const QString kMessaggioDBEventiMancante = QStringLiteral("error opening DataBase or SHARE missing");

// One row of table "eventi".
struct RigaEventi {
    QDate dataEvento;
    QTime oraEvento;
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    qint16 NumSettore = 0;
    qint16 TipoEvento = 0;
    qint16 NumZona = 0;
    qint16 EvAck = 0;
    qint16 stato = 1;               // 1 event, 2 command, 3/4 remote control
    QString OperatoreEvento = QStringLiteral("0000");
    std::optional<qint16> Jolly;    // Null when not set
};

// Start-up: the rows of the last run taken back (RiprendiRigheInAttesa);
// roles 0, 1 and 4 open the live database and keep it open. When
// it cannot be opened, the message "error opening DataBase or SHARE missing"
// is shown and the program ends (through the function of
// ImpostaFineProgrammaDBEventi).
void InitDBEventi();
// Opens the live database and checks its table; throws the database's error.
void ApriDBEventi();
// Closes the kept database (nothing when it is not open).
void ChiudiDBEventi();
bool DBEventiAperto();

// Appends one row: on the kept database when it is open, else on the
// database opened for this row alone. A row locked by another workstation is
// retried by UpdateRecordset. A row the database refuses is kept, in order,
// and written before the next row (at most 10000 wait; then the oldest is
// dropped and logged); the refusal is still thrown, for the caller's log.
void ScriviRigaEventi(const RigaEventi& riga);
// The rows kept for the next write.
qsizetype RigheEventiInAttesa();

// The file of the application folder that keeps, from one run to the next,
// the rows the database refused until the end: one row a line, its columns
// separated by tabs.
inline const QString kFileRigheInAttesa = QStringLiteral("evtres_in_attesa.tsv");
// The end of the program: the rows kept for the next write are written now
// (one row's retries at most); those the database still refuses go to
// kFileRigheInAttesa, and the next start takes them back.
void ConsegnaRigheInAttesa();
// Start-up (InitDBEventi, on every workstation): the rows of
// kFileRigheInAttesa are kept again for the next write, before any new row,
// and written at once where the database is open. The file goes once they
// are written; an unreadable line is logged and left out.
void RiprendiRigheInAttesa();

// The rows of one tick, written together: while one group lives (the link
// tick and the main tick each open one), the rows written on the kept
// database go into one transaction, committed with one disk sync when the
// outermost group ends. A row is on disk before the tick that wrote it
// returns; a reader sees the rows of a tick all at once. A commit the
// database refuses (a full disk) is logged and its rows wait, in order, to
// be written before the next row, as any refused row. Groups nest.
class GruppoRigheEventi {
public:
    GruppoRigheEventi();
    ~GruppoRigheEventi();
    GruppoRigheEventi(const GruppoRigheEventi&) = delete;
    GruppoRigheEventi& operator=(const GruppoRigheEventi&) = delete;
};

// A raised event: not for keys on a "MON" link (events of a server's panels,
// archived there). Time and date from the record's time stamp; state 1.
void ArchiviaEvento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);
// A command sent to a panel, on a server, slave server or remote terminal
// only; the event code comes from the command by panel family, and a command
// with no code writes nothing. General commands 31 and 32 address zone + 5,
// written back to `zona`. Time "hh:mm" and date of now; state 2.
void ArchiviaComando(qint16 key, qint16 comando, qint16& zona, const QString& operatore, qint16 jolly);
// A remote-control command sent as a text, on every workstation: 65 -> 25,
// 66 -> 24, 68 -> 26, any other -> 0. The text itself is not stored.
void ArchiviaComandoTesto(qint16 key, qint16 comando, qint16 zona, qint16 stato, const QString& testo, qint16 jolly);

// An event of a whole panel that the console itself raises (sector 0, zone
// 0): time "hh:mm" and date of now, state 1, not acknowledged, with the
// operator given. Throws what ScriviRigaEventi throws.
void ArchiviaEventoPeriferica(qint16 TipoEvento, qint16 ServId, qint16 CodPeriferica, const QString& operatore);

// The event code that ArchiviaComando writes for a command to a panel of the
// given type; nothing when the command has none.
std::optional<qint16> TipoEventoComando(qint16 tipoPeriferica, qint16 comando);

// Replaces what InitDBEventi does when the live database cannot be opened:
// by default a message box with the text and an OK button, then the end of
// the program. An empty function restores the default.
void ImpostaFineProgrammaDBEventi(std::function<void(const QString& messaggio)> fine);

// Closes the database and restores the default end (tests).
void ResetDBEventi();

} // namespace velkor
