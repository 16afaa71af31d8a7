// The link table and the workstation record of the console, read from
// Links.mdb of the application folder at start-up and kept for the life of
// the console. Other modules read them and write only the fields their own
// work names (bindings, connection flags, keys).
#pragma once

#include "common/record_collegamenti.h"

#include <initializer_list>

namespace velkor {

extern Tabella1<Collegamento> gCollegamenti;
// The working copy the link dialogs edit (made with CopiaLinks).
extern Tabella1<Collegamento> gCollegamentiTmp;
extern Postazione gPostazione;

inline int gNumCollegamenti()
{
    return gCollegamenti.Conta();
}

// Whether link `link` of the link table exists and is of type `tipo`
// (compared without blanks and case).
bool LinkDiTipo(qint16 link, const QString& tipo);
// Whether the link table holds at least one link of one of `tipi` (each given
// in capitals; a link's type is compared without blanks and case).
bool EsisteLinkDiTipo(std::initializer_list<QString> tipi);

// Start-up, in this order (the base initialisation reads the workstation first):
// LoadCfgPostazione; then LoadCfgSeriali, the link-type flags, LoadCfgSchedini,
// InitSlotLink and the panel bindings.

// Reads the workstation from table CfgWKS into gPostazione.
void LoadCfgPostazione();
// Reads table Config into gCollegamenti, then the workstation again.
void LoadCfgSeriali();
// Appends the slots of table Schedini to their links.
void LoadCfgSchedini();
// Gives every LIR and SCH link 31 default slots and every DIR and BRK link one,
// with addresses 1..n; the rows of Schedini of those links are replaced.
void InitSlotLink();

void ResetCollegamenti();

} // namespace velkor
