// The files of the application folder that hold secrets: "Links.mdb" (the
// master keys of the workstation, links and slots), "operator.mdb" (the
// operators' password hashes), "VideoCamera.MDB" (the recorders' passwords)
// and "impostazioni.ini" (the default master key). Names are matched without
// regard to case. They are created readable and writable by their owner
// only (mode 600): every database is created through schema.h, which asks
// here by the file's name, and the settings writers call CreaFileRiservato
// before they write. At start-up the console closes again any of them that
// group or others can read (ChiudiFileRiservati).
#pragma once

#include <QString>
#include <QStringList>

namespace velkor {

// The names of the files that hold secrets.
const QStringList& NomiFileRiservati();

// True when the file `nomeFile` names (a name or a path) holds secrets.
bool FileRiservato(const QString& nomeFile);

// Makes the empty file `percorso`, readable and writable by its owner only,
// when there is none, so that whatever writes it next keeps it private. An
// existing file is left as it is. False when there is no file afterwards.
bool CreaFileRiservato(const QString& percorso);

// Start-up check of `cartella`: each file that holds secrets (and the
// database engine's files beside it, "-wal", "-shm", "-journal") that group
// or others may read or write is logged once, by name and never by content,
// and set back to mode 600 when it belongs to the user running the console;
// a file of another user is only logged. Failures are logged; nothing is
// thrown.
void ChiudiFileRiservati(const QString& cartella);

} // namespace velkor
