// The installation database of a server: "DBKord01.mdb" .. "DBKord99.mdb",
// made from the template of installation databases (schema "datatres") when
// it is missing. The console makes its own server's at start-up; the links
// configuration program makes those of every server its workstation holds.
#pragma once

#include <QString>

namespace velkor {

// "DBKord" + the ServId as two digits + ".mdb".
QString NomeDbServer(qint16 ServId);

// Makes the installation database of server `ServId` in `cartella` when no
// file of that name (matched without regard to case) is there, and returns
// its path. It is built under a temporary name and renamed when complete; an
// existing database is left as it is, unless it holds no table at all and is
// filled in place (CreaDatabaseDaSchema). Throws Errore (76: no such folder).
// `creato` tells whether the file was made now.
QString CreaDatabaseServer(const QString& cartella, qint16 ServId, bool* creato = nullptr);

} // namespace velkor
