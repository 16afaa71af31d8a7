// Status and open-zone requests and the general-family commands to a unit,
// routed by the kind of its link: panels on X.25 PAD and TCP/IP links get the
// text protocol, panels of a console server (a "MON" link) a command text to
// that server, every other unit the receiver protocol's frames.
#pragma once

#include <QString>

namespace velkor {

// Asks the key's unit for its status.
void RichiediStato(qint16 key);
// Asks the key's unit for its open zones.
void RichiediZoneAperte(qint16 key);

// Sends one "C" command. To a server: "C", ServId (2), CodPeriferica (3),
// sector (1), command (2), item (3) and the code part (ParteCodiceServer);
// nothing archived here. Otherwise the panel's protocol, and a command other
// than 6 with an operator code is archived.
void InviaComandoZona(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);
// Sends one remote-control request ("T"). To a server: "T", ServId (2),
// CodPeriferica (3), a, b, c, d (3 each), the code and the extra (4); PAD and
// TCP panels take none; otherwise the receiver's text frame, archived.
void InviaTestoCentrale(qint16 key, qint16 a, qint16 b, qint16 c, qint16 d, const QString& codice, qint16 extra);

// The code part of a command text to a server over MON link `link`: "1", the
// code of the operator logged in on that server, this workstation's ServId (2)
// and terminal number (2) and the extra (4); "0" without code.
QString ParteCodiceServer(qint16 link, bool conCodice, qint16 extra);
// Sends a text to the server of MON link `link`; false (logged) when the link
// has no network object.
bool InviaAlServer(qint16 link, const QString& testo);

} // namespace velkor
