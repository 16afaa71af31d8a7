// Command bodies of panels reached through an X.25 PAD or over TCP/IP.
//
// A body is a row of small values: the sector byte (the key's sector - 1, 0
// for sector 0), the four digits of the sector's access code, then the
// command's own values. On the wire each value b travels as the character
// b + 48, so digits stay digits and the status request "@" becomes "p".
// Over TCP/IP the body goes through the network connection of the slot with
// the panel's address; through a PAD into the ring of the polled device with
// that address.
#pragma once

#include <QString>

namespace velkor {

// The body as it travels: every value b as the character b + 48.
QString CodificaPAD(const QString& corpo);
// Encodes the body and delivers it to the panel at `indirizzo` on link
// `link`; a body for an address with no slot or device is dropped (logged).
void InviaPAD(qint16 link, const QString& corpo, qint16 indirizzo);
// One command to the key's panel (PAD, TCP and TER links). Command 6 with a
// zone is archived here, with `codice` as the operator's code.
void ComandoPAD(qint16 key, qint16 comando, qint16 voce, const QString& codice, qint16 extra);
// The status request and the open-zone request of the key's panel.
void RichiestaStatoPAD(qint16 key);
void RichiestaZoneApertePAD(qint16 key);

} // namespace velkor
