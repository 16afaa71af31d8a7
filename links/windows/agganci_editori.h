// Hooks of the links program for the editors that are not built yet: the
// serial settings editors (frmcomm for LIR, DIR, PAD and SCH links,
// FrmCommTvl for TVL, BRK and OBX links), the serial panel editors (FrmIDPAD,
// FrmIDTVL, FrmIDOBX), and the relay card, video recorder and tape controller
// editors (FrmIDFNL, FrmIDTLC, FrmIDVTP). The issue that builds those editors
// fills these bodies (or moves each declaration beside its window and removes
// it here). Each opens its editor on the editing state (links/gestione_link.h)
// and answers whether it opened; until then none opens, a new link keeps the
// defaults of its type and the main window stays usable.
#pragma once

namespace velkor::links {

bool MostraFrmComm();
bool MostraFrmCommTvl();
bool MostraFrmIDPAD();
bool MostraFrmIDTVL();
bool MostraFrmIDOBX();
bool MostraFrmIDFNL();
bool MostraFrmIDTLC();
bool MostraFrmIDVTP();

} // namespace velkor::links
