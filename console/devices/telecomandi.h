// The remote-control window FrmTelecomandi as the logic sees it: the unit it
// works on, its open flag, its five rows and its three commands. An operator
// activates one of the five remote-control outputs of the panel he is looking
// at, deactivates it, or activates it with a count; the request is queued as a
// remote-control command of kind 3 with his code and this station's code, and
// the window closes after one command.
//
// The window opens over the window that holds the current unit (reception
// window, site card, maps and panels), whose caller has already tested the
// operator's rights and asked for his password when they require it. It goes
// on the window stack as id 6, whose current unit is gKeyTelecomandi. When the
// stack has no unit to give it, the window does not open: it would have no
// list and no unit to command, and the call is logged.
//
// The window itself lives in console/devices/windows/frmtelecomandi.h; the
// shell hands its opening to this module (PorteTelecomandi) at start-up.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace velkor {

// The unit the window works on; -1 before it is set.
extern qint16 gKeyTelecomandi;
// -1 while the window is open, 0 otherwise.
extern qint16 gTelecomandiAperta;

// The highest count the count box keeps: a larger one is written back as this.
constexpr qint16 kMaxIstantiTelecomando = 253;

// ---- the port ---------------------------------------------------------------------

struct PorteTelecomandi {
    // Shows the window (ApriTelecomandi decides whether it may); true when it is open.
    std::function<bool()> MostraFinestra = [] { return false; };
    // Closes the window when it is open (a terminal's panel list begins anew).
    std::function<void()> ChiudiFinestra = [] {};
};
PorteTelecomandi& PorteFinestraTelecomandi();
void CablaPorteTelecomandi(const PorteTelecomandi& porte);
void ResetPorteTelecomandi();

// ---- what the other modules call ---------------------------------------------------

// Opens the remote-control window for the current unit. False when it did not open.
bool MostraTelecomandi();
// Whether the window is open.
bool TelecomandiAperto();

// ---- the window's steps ---------------------------------------------------------------

// The opening: clears gComandiLiberi, sets the open flag and pushes window 6
// on the stack, which gives gKeyTelecomandi the unit of the nearest window
// below. Without a unit everything is undone, the call is logged and false
// returned.
bool ApriTelecomandi();
// The title: the panel's caption (text 254), a blank and the unit's name.
QString TitoloTelecomandi(qint16 key);
// The five rows: the descriptions of the unit's remote-control outputs 1..5;
// five single blanks when the unit has no peripheral.
QStringList RigheTelecomandi(qint16 key);
// The count box's text after a change: above the highest count, "253".
QString IstantiLimitati(const QString& testo);
// Button 0 (activate), 1 (deactivate) or 2 (activate with the count) with
// row `riga` (0..4; -1 none) selected. Queues the request for gKeyTelecomandi
// and answers true; without a row, or with a count outside 1..254 for
// button 2, it queues nothing and answers false (the window beeps).
bool ComandoTelecomandi(int bottone, int riga, const QString& istanti);
// The closing, however it closes: the flags back and window 6 off the stack.
void ChiudiTelecomandi();

// Window closed, flags and port back (tests).
void ResetTelecomandi();

} // namespace velkor
