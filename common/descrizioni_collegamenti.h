// The short texts that name links, slots, servers and terminals in captions,
// lists and printed lines, built from the link and workstation records.
// Pure functions of the records they are given.
#pragma once

#include "common/record_collegamenti.h"

#include <QString>

namespace velkor {

// Role label, ServId (and terminal number for a slave server or a local
// terminal), then the description: "Local Terminal 01-02 Reception".
QString GetDescrWKS(const Postazione& postazione);
// A serial or driver link: "5832-RS COM1 9600,N,8 North"; a driver link
// shows no serial settings: "TAVELO COM4 North".
QString GetDescrLinkSeriale(const Collegamento& link);
// A MON link: the server (or slave server) it reaches and its address.
QString GetDescrLinkTCP(const Collegamento& link, const Postazione& postazione);
// A slot of a TCP-type or TER link with its address; for other links only the
// slot's description between blanks.
QString GetDescrSlot(const Collegamento& link, const Schedino& slot);
// A server by the description of the first MON link that reaches it.
QString GetDescrServer(const Tabella1<Collegamento>& collegamenti, qint16 ServId);
// A terminal by the description of its slot on a TER link (the last match).
QString GetDescrTerminale(const Tabella1<Collegamento>& collegamenti, qint16 ServId, qint16 terminale);

} // namespace velkor
