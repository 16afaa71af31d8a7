/*
 * Opens each editor through the one template Apri, which creates the window and shows it without
 * keeping a pointer to it. The calls return while the editor is still open, so its result cannot
 * be read from them.
 */
#include "links/windows/apertura_editori.h"

#include "links/windows/frmcomm.h"
#include "links/windows/frmcommtvl.h"
#include "links/windows/frmidfnl.h"
#include "links/windows/frmidobx.h"
#include "links/windows/frmidpad.h"
#include "links/windows/frmidtlc.h"
#include "links/windows/frmidtvl.h"
#include "links/windows/frmidvtp.h"

namespace velkor::links {

namespace {

// The editor shown modeless; it deletes itself when it closes.
template <typename Editore>
bool Apri()
{
    (new Editore)->show();
    // True means that the window was shown, not that the user confirmed anything.
    return true;
}

} // namespace

bool MostraFrmComm()
{
    return Apri<frmcomm>();
}

bool MostraFrmCommTvl()
{
    return Apri<FrmCommTvl>();
}

bool MostraFrmIDPAD()
{
    return Apri<FrmIDPAD>();
}

bool MostraFrmIDTVL()
{
    return Apri<FrmIDTVL>();
}

bool MostraFrmIDOBX()
{
    return Apri<FrmIDOBX>();
}

bool MostraFrmIDFNL()
{
    return Apri<FrmIDFNL>();
}

bool MostraFrmIDTLC()
{
    return Apri<FrmIDTLC>();
}

bool MostraFrmIDVTP()
{
    return Apri<FrmIDVTP>();
}

} // namespace velkor::links
