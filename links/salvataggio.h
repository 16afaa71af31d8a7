// The commit of the links program (the main window's OK): the links
// database, the device tables and the installation databases of the servers
// this workstation holds, in this order:
//   1. Links.mdb in ONE transaction: Config (and the Controls rows of every
//      deleted link), CfgWKS, Terminals emptied when no live TER link is left,
//      Schedini (and the Terminals rows of every deleted terminal);
//   2. Relay.MDB, VideoCamera.MDB, VideoTape.MDB, each in a transaction of
//      its own and made from its schema when missing;
//   3. the server databases (CreaDbServers).
// A step that fails leaves its database as it was and is logged with its own
// text; the later steps still run. The caller tells the user which steps
// failed and keeps the edits, so that OK can be pressed again: every step
// rewrites its tables whole, so a second OK gives the same files.
#pragma once

#include <QString>
#include <QStringList>

namespace velkor::links {

// Runs the whole commit; returns the names of the databases whose step
// failed (empty when everything was written).
QStringList SalvaConfigurazione();

// The installation database of server `ServId` in the workstation's DBPath
// (the application folder when empty), made when missing and never
// overwritten. A failure is shown to the user ("Path not found !", ...,
// "Error copying database : n") and gives false.
bool CreaDbServer(qint16 ServId);
// A server's own database, then that of every server reached by a live MON
// link with Remoto set, in link order. False when one of them failed.
bool CreaDbServers();

} // namespace velkor::links
