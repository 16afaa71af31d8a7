// Status and open-zone requests to a unit, routed by the kind of its link:
// panels on X.25 PAD and TCP/IP links get the text protocol's request, every
// other unit the receiver protocol's frame.
#pragma once

#include <QtGlobal>

namespace velkor {

// Asks the key's unit for its status.
void RichiediStato(qint16 key);
// Asks the key's unit for its open zones.
void RichiediZoneAperte(qint16 key);

} // namespace velkor
