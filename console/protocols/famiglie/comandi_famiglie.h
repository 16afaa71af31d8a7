// The command senders of the Tavelo, Brisko and Orbex panel families: each
// turns a command taken from a link's ring into what the panel's link
// understands. A panel of a console server (a "MON" link) gets a command text
// to that server; a panel on a serial driver link (TVL, BRK, OBX) a member
// call of the family's driver component; a panel on a TCP/IP link (TTV, TBS,
// TOB) a text to the network object of the slot it is bound to.
//
// Texts to a server (code part as ParteCodiceServer):
//   Tavelo  "H" ServId(2) CodPeriferica(3) command(2) item(5) code part
//   Brisko  "A" ServId(2) CodPeriferica(3) command(2) group(4) element(3) item(5) code part
//   Orbex   "G" ServId(2) CodPeriferica(3) sector(2) command(2) item(3) code part
#pragma once

#include <QString>

namespace velkor {

void InviaComandoTavelo(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);
void InviaComandoBrisko(qint16 key, qint16 comando, qint16 voce, qint16 gruppo, qint16 elemento, bool conCodice,
                        const QString& codice, qint16 extra);
void InviaComandoOrbex(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);

// The Brisko driver call of a command: driver code and its two parameters
// from the group code g and the element e; false for a command without one.
bool ComandoDriverBrisko(qint16 comando, qint16 gruppo, qint16 elemento, qint16& codice, qint16& p1, qint16& p2);

} // namespace velkor
