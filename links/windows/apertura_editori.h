// How the main window of the links program opens the serial settings
// editors (frmcomm for LIR, DIR, PAD and SCH links, FrmCommTvl for TVL, BRK
// and OBX links), the serial panel editors (FrmIDPAD, FrmIDTVL, FrmIDOBX) and
// the relay card, video recorder and tape controller editors (FrmIDFNL,
// FrmIDTLC, FrmIDVTP). Each opens its editor on the editing state
// (links/gestione_link.h), which the editor binds when it opens, and answers
// whether it opened.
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
