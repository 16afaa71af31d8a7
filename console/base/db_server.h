// The console's own server database: "DBKord01.mdb" .. "DBKord99.mdb" in the
// data folder, made (common/db_server.h) when it is missing.
#pragma once

#include <QString>

namespace velkor {

// Path of the installation database of server `ServId` in gPathDati; a ServId
// outside 1..99 is taken as 1. A missing file is created from the template
// (schema "datatres"); an existing one is never touched. The path is returned
// also when the creation failed (the failure is logged).
QString PreparaDBServer(qint16 ServId);

} // namespace velkor
