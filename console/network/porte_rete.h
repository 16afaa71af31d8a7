// The TCP port plan: the local and remote port of every network connection,
// from this workstation and from the peer. The plan pairs up: each side's
// local port is the other side's remote port.
#pragma once

#include "common/record_collegamenti.h"

namespace velkor {

struct PorteConnessione {
    int locale = 0;
    int remota = 0;
};

// The ports of slot `slot` of link `link` (TCP, TTV, TOB, TBK, TBS, TER), or of
// the MON link itself (`slot` is then not used). The terminal of a TER slot is
// its IdScheda (ServId x 100 + terminal number), the peer of a MON link its
// Porta. Any other link type gets (0, 0).
PorteConnessione PorteRete(const Collegamento& link, int slot, const Postazione& postazione);

} // namespace velkor
