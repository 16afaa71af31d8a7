// The windows of the console network that its logic opens or refreshes: the
// connected-links window, the received operator-message window and the
// analog-value window. The logic floor links no widgets: the shell fills these
// ports at start-up with the windows of console/network/windows. Until then
// (tests of the logic, a console without its shell) every member does nothing.
#pragma once

#include <functional>

namespace velkor {

struct PorteFinestreRete {
    // FrmConnessi reloaded (it shows the link whose icon changed).
    std::function<void()> RicaricaConnessi;
    // frmMsgTerminali shown for the oldest queued message; its indicator
    // shown with the queue's count, or hidden.
    std::function<void()> MostraMsgTerminali;
    std::function<void()> MostraLedMsgTerminali;
    std::function<void()> NascondiLedMsgTerminali;
    // frmVA shown for the oldest queued analog value report.
    std::function<void()> MostraVA;
    // WriMsgTerminali closed without sending, when open.
    std::function<void()> ChiudiWriMsgTerminali;
};

PorteFinestreRete& PorteFinestreReteCorrenti();
// The ports for good (start-up): a later ResetPorteFinestreRete comes back to them.
void CablaPorteFinestreRete(const PorteFinestreRete& porte);
void ResetPorteFinestreRete();

// Calls a port when it is filled.
template <typename... A>
void ChiamaPorta(const std::function<void(A...)>& porta, A... argomenti)
{
    if (porta)
        porta(argomenti...);
}

} // namespace velkor
