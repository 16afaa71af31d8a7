// Creation and upkeep of the database files. Every database is made from its
// schema file: schema/<name>.sql in the sources, built into the program as
// ":/schema/<name>.sql". The name is the file name without extension, in
// lower case (`cfg.MDB` -> cfg.sql); a file made from a template names it
// (`DBKord01.mdb` from "datatres").
//
// A schema file holds SQL statements, each ending with ";" at the end of a
// line; "--" starts a comment that runs to the end of the line.
#pragma once

#include <QString>
#include <QStringList>

namespace velkor {

// Makes `nomeFile` in `cartella` from its schema when no file of that name
// (matched without regard to case) is there, and returns the path of the
// file. An existing file is never replaced, renamed or set aside, nor its
// journal or log removed: a file that holds any table is left as it is (the
// error log names it and the tables it lacks when it holds none of its
// schema's), and only a file with no table at all (0 bytes, or left empty by
// a look with a database shell) is filled from the schema in place, in one
// exclusive transaction; a file that another program holds, or that is no
// database, is left as it is and logged. A missing schema throws 53, a
// missing folder 76; a failed statement leaves no file behind. `fatto`, when
// given, tells whether the file was made or filled now.
QString CreaDatabaseDaSchema(const QString& cartella, const QString& nomeFile, const QString& nomeSchema = {},
                             bool* fatto = nullptr);

// The system calls that give a finished new database its name only while no
// entry holds it: a rename that never replaces (renameat2 with
// RENAME_NOREPLACE), else a hard link. Each returns 0, or -1 with errno set.
// The system's own unless a test puts in calls that play a mount refusing them.
struct ChiamateNomeLibero {
    int (*rinomina)(const char* da, const char* a);
    int (*collega)(const char* da, const char* a);
};
ChiamateNomeLibero& ChiamateNomeDatabase();

// The name of the schema of a database file: "cfg" for "cfg.MDB".
QString NomeSchema(const QString& nomeFile);

// The statements of a schema text, comments and final ";" removed.
QStringList IstruzioniSql(const QString& testo);

// Compacts a database in place (VACUUM): the space of deleted rows is given
// back to the file system. No other program should be using it.
void CompattaDatabase(const QString& cartella, const QString& nomeFile);

enum class EsitoRiparazione { Integro, Ricostruito };

// Checks a database (integrity check) and, when the check fails, rebuilds it:
// a new file with the same tables, indexes and views receives every row that
// can still be read, and takes the place of the old one, which is kept beside
// it as "<name>.danneggiato". No other program should be using it.
EsitoRiparazione RiparaDatabase(const QString& cartella, const QString& nomeFile);

} // namespace velkor
