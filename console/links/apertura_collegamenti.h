// Opening the links and listing the devices each link polls. After the link
// table is loaded the console sets a presence flag per family of links, opens
// every link in the way its type needs (a serial port, a driver component,
// one network connection per slot or per server) and builds for every link
// the list of the devices its protocol polls; that list is rebuilt whenever
// the panels bound to a link change.
//
// Rules of this console where the link types leave a choice:
// - SCH (field cards): a slot becomes a polled card exactly as on a LIR link,
//   when it carries a key (its lowest sector with a key), with its own ring
//   of 130 command frames. Bindings to SCH slots are read from table Controls
//   at start-up, as for LIR links, so a card bound before a restart is
//   polled after it.
// - TOB: a slot carries a panel when it holds a key of any sector (Orbex
//   panels have keys only for their sectors 1..n).
// - TBK connections are set up with their own type text "TBK".
// - TBS (Brisko panels over TCP/IP): opened, listed, ticked and served by the
//   command timer like a TBK link: one connection per slot, type text "TBS".
#pragma once

#include "common/record_collegamenti.h"

#include <QString>
#include <functional>

namespace velkor {

// ---- presence flags (-1 when the link table holds a link of that kind) --------


// ---- link pictures ------------------------------------------------------------------

// The picture a link's icon shows: the base picture while the link is closed
// or failed, the second base picture for an open serial link of no picture of
// its own, else the picture of its type by number in the main window's image
// list (LIR 16, PAD 14, DIR 25, TVL and BRK 15, OBX 29, TCP 12, TTV and TBK 23,
// TOB 30, TER 13, MON 19, REL 18, TLC 27, CMD 28).
namespace ImmagineLink {
constexpr int Base = 0;
constexpr int BaseAperto = -1;
constexpr int LIR = 16;
constexpr int PAD = 14;
constexpr int DIR = 25;
constexpr int TVL = 15;
constexpr int BRK = 15;
constexpr int OBX = 29;
constexpr int TCP = 12;
constexpr int TTV = 23;
constexpr int TBK = 23;
constexpr int TOB = 30;
constexpr int TER = 13;
constexpr int MON = 19;
constexpr int REL = 18;
constexpr int TLC = 27;
constexpr int CMD = 28;
} // namespace ImmagineLink

// The picture a working link of type `tipo` shows (blanks and case ignored):
// its type's own, or the second base picture for a serial type of none.
int ImmagineDelTipo(const QString& tipo);

// Shows picture `immagine` on link i's icon; the main window sets the function
// that draws it. The last picture of each link is remembered.
void MostraImmagineLink(qint16 i, int immagine);
int ImmagineCorrenteLink(qint16 i);
void SetMostraImmagineLink(std::function<void(int link, int immagine)> mostra);

// ---- the port plan of the network connections -----------------------------------

// The eleven arguments of CollegamentoRete::Init, in their order.
struct PianoPorte {
    QString tipo;
    int portaRemota = 0;
    int portaLocale = 0;
    QString indirizzoIP;
    qint16 link = 0;
    qint16 ServIdPeer = 0;
    qint16 terminalePeer = 0;
    qint16 timeout = 0;
    qint16 livello = 0;
    qint16 conferma = 0;
    QString MK;
};

// The connection of slot `slot` of a TCP, TTV, TOB, TBK, TBS or TER link: the
// ports of PorteRete, the slot's address and time-out, and the settings
// livello, conferma and MK of the slot (a remote terminal) or of the
// workstation.
PianoPorte PianoPorteSlot(const Collegamento& c, qint16 slot, qint16 link, const Postazione& postazione);
// The connection of a MON link: the link's own settings when it is remote.
PianoPorte PianoPorteMON(const Collegamento& c, qint16 link, const Postazione& postazione);

// ---- opening and listing ------------------------------------------------------------

// Sets the presence flags; loads relay cards, tapes and cameras when links of
// those kinds exist; a TER link on a console that is not restricted shows the
// Terminals menu.
void AbilitaFunzioniLink();
// Opens every link by its type (once, at start-up). Logs "Error OpenMultiCom".
void OpenMultiCom();
// (Re)opens link i's serial port with its port number and settings; true when
// open. A port that cannot be opened is logged (0, 28, its error, " COM n")
// at the first failure of a series, shows the base picture and leaves the
// link inactive; the open that ends a series of several failures logs their
// count (" COM n opened after k failed attempts").
bool ApriPortaSeriale(qint16 link);
// Closes the port when open, turns DTR off, shows the base picture.
void ChiudiPortaSeriale(qint16 link);
// LoadEnquireLista for every link, in table order.
void LoadEnquireListe();
// Rebuilds link i's device list and tells its driver or connections which
// panels it carries. Logs "error LoadEnquireLista".
void LoadEnquireLista(qint16 link);

// The presence flags back to 0, the pictures and failed opens forgotten (tests).
void ResetAperturaCollegamenti();

} // namespace velkor
