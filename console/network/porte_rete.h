// The TCP port plan: the local and remote port of every network connection,
// from this workstation and from the peer. The plan pairs up: each side's
// local port is the other side's remote port.
//
// Every port of the plan moves up by the installation's port offset: entry
// ScostamentoPorte of group [Rete] of "impostazioni.ini" in the application
// folder, 0 when missing. Every console of one network and every TCP panel
// adapter it calls must use the same offset; a non-zero offset lets several
// console networks share one machine (the system tests give each test its
// own). The offset is read once at start-up.
#pragma once

#include "common/record_collegamenti.h"

#include <QString>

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

// The largest port offset: the plan's highest ports stay below 65536.
constexpr int kMaxScostamentoPorte = 60000;

// The offset set for the installation in `cartella`: 0 without the file or
// the entry; a value that is not a whole number from 0 to
// kMaxScostamentoPorte gives 0 and one entry in the error log.
int ScostamentoPorteImpostato(const QString& cartella);
// The offset PorteRete adds (0 until set).
void ImpostaScostamentoPorte(int scostamento);
int ScostamentoPorte();
// The start-up step: the setting of the application folder (the current directory).
void ScegliScostamentoPorte();

} // namespace velkor
