// The history archive. The live event table "evtres.mdb" stays small: a
// transfer moves the rows dated before a given day into the history
// "storico.mdb", and at the start of each archive period the history is
// closed into a file named after its last day ("ddmmyyyy.mdb") and a new,
// empty history begins. All files lie in the data folder gPathDati and share
// the event table's layout. The jobs run inside one main tick, show their
// progress in the progress window and answer True or False, so that the
// calendar (calendario_archivio.h) can chain them.
//
// A transfer never loses nor doubles a row. It copies the rows into the
// history and notes, in the same transaction, which live rows it copied
// (table TravasoInCorso of the history); then it deletes exactly those rows
// from the live table, and only then forgets the note. Each step commits one
// file alone, so a console stopped at any moment leaves a row at worst in
// both files, never in neither, and the next transfer finds the note and
// deletes the copied rows from the live table without copying them again.
// When the live delete fails, the copied rows are taken out of the history
// again. Rows that other workstations write meanwhile are newer than the
// copied ones and stay in the live table.
//
// A new history never renames a database away: the old history is copied
// to the dated file (an existing one is never overwritten), the copy is
// checked, and an empty history built under a temporary name takes the place
// of "storico.mdb" in one rename. Compaction is done in place.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

namespace velkor {

inline const QString kFileStorico = QStringLiteral("storico.mdb");
inline const QString kFileEventiVivi = QStringLiteral("evtres.mdb");

// Moves every live row dated before `giorno` into the history (made when
// absent). False when a step failed, and when no row was older than `giorno`
// while the history already existed (nothing to do); the due day of the next
// transfer is computed again in every case. Logs "errore travasaeventi".
bool TravasaEventi(const QDate& giorno);
// Closes the history into the dated file of the day before `giorno` and
// starts an empty one. The due day of the next creation is computed again.
bool CreaStorico(const QDate& giorno);
// Compacts one database of the data folder in place. Logs
// "Error compacting DataBase ! : n".
bool CompattaDb(const QString& nome);
// Runs one statement on a database of the data folder whose table Eventi
// holds rows; an empty table counts as success. Logs "error DelEventiDbs name".
bool DelEventiDbs(const QString& nome, const QString& sql, const QVariantList& parametri = {});
// Copies a database file of the data folder, replacing the target; a copy
// from a database in use holds all that was committed. Failures are logged
// with the texts of the kind of error ("Disk full !", "Path not found !"...).
bool CopiaDatabase(const QString& sorgente, const QString& destinazione);
// True when "storico.mdb" or its table Eventi cannot be opened.
bool StoricoAssente();

// The text logged for a failed copy, from the system's error number.
QString TestoErroreCopia(int errnoCopia);
// The name of the dated history closed on the creation day `giorno`.
QString NomeStoricoDatato(const QDate& giorno);

// Called at each named step of the jobs ("copia", "cancellazione", "copiati",
// "cancellati", "datato", "vuoto", "sostituzione"): tests stop or fail a job
// there. An empty function removes it.
void ImpostaPassoArchivio(std::function<void(const QString& passo)> passo);

} // namespace velkor
