// The description texts of this console's links, slots, servers and
// terminals (from gCollegamenti and gPostazione), and the main window's
// caption that names the workstation.
#pragma once

#include "common/descrizioni_collegamenti.h"

namespace velkor {

QString GetDescrWKS();
QString GetDescrLinkSeriale(int link);
QString GetDescrLinkTCP(int link);
QString GetDescrSlot(int link, int slot);
QString GetDescrServer(qint16 ServId);
QString GetDescrTerminale(qint16 ServId, qint16 terminale);

// Caption of the main window: the program's name (language text 86), " - "
// and the workstation's description.
QString TitoloFinestraPrincipale();

} // namespace velkor
