// The per-link queue of waiting commands. Every command for a panel becomes a
// command string of fixed-width decimal fields, put into the waiting-command
// ring of the link that serves the panel; the command timer takes the strings
// out again with PescaComando, which hands each to the sender of the panel's
// family. The first letter tells the family and the layout:
//
//   "C" general family   C kkk cc iii f [oooo xxxx]
//   "G" Orbex (7..10)     G kkk cc iii f [oooo xxxx]
//   "H" Tavelo (3, 5, 6)  H kkk cc iiiii f [oooo xxxx]
//   "A" Brisko (11)       A kkk cc gggg eee iiiii f [oooo xxxx]
//   "T" remote control    T kkk ccc ppp ppp ppp oooo xxxx
//
// k key, c command, i item, f "1" when the operator code o and the extra x
// (the issuing station, ServId x 100 + terminal number) follow, else "0";
// g the group code (type-11 zone or activation group), e the item mod 100.
// A field that does not fit its width is refused with a log line, never
// queued: a wider number would shift every later field and reach another
// panel or become another command.
//
// The senders live with the protocols; the shell wires them into
// SpeditoriComandi() at start-up (console/shell/cablaggio.cpp).
#pragma once

#include <QString>
#include <functional>

class QTimer;

namespace velkor {

// ---- building the strings ---------------------------------------------------------

// Queues one command for the key's unit on its link's ring. Command 6 (zone
// exclusion) is expanded: with item 0 into a marker and the zones selected in
// the zone-exclusion window; with an item on a unit with sectors into a
// marker and the item. A negative command is already expanded: its absolute
// value is queued as it stands. Errors are logged ("NuovoComandoInCoda").
void NuovoComandoInCoda(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);
// Queues one remote-control request ("T") for the key's unit.
void NuovoTelecomandoInCoda(qint16 key, qint16 comando, qint16 p1, qint16 p2, qint16 p3, const QString& codice,
                            qint16 extra);
// The command string NuovoComandoInCoda queues for an already expanded command,
// "" when a field does not fit (the reason in `errore`).
QString StringaComando(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra,
                       QString* errore = nullptr);
QString StringaTelecomando(qint16 key, qint16 comando, qint16 p1, qint16 p2, qint16 p3, const QString& codice,
                           qint16 extra, QString* errore = nullptr);

// Activation-group commands (56, 61, 62) and type-11 zone commands (53, 55, 60)
// of the Brisko family: their item names a group or zone by index.
bool IsComandoClasseA(qint16 comando);
bool IsComandoClasseB(qint16 comando);

// True when the key's peripheral is divided into sectors (types 1, 2, 7..10).
bool PerConSettori(qint16 key);

// ---- sending ------------------------------------------------------------------------

// Takes the oldest string of link i's ring and hands it to its family's
// sender; after a "C" command 6 the zones of the same exclusion follow.
void PescaComando(qint16 i);
// Sends the "C" command-6 strings at the head of link i's ring, one after the
// other; any other string stays where it is, in front of later commands.
void PescaEsclusione(qint16 i);

// The family senders, filled by the shell with the protocols' own.
struct SpeditoriComandi {
    SpeditoriComandi();
    std::function<void(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)>
        InviaComandoZona;
    std::function<void(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)>
        InviaComandoTavelo;
    std::function<void(qint16 key, qint16 comando, qint16 voce, qint16 gruppo, qint16 elemento, bool conCodice,
                       const QString& codice, qint16 extra)>
        InviaComandoBrisko;
    std::function<void(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)>
        InviaComandoOrbex;
    std::function<void(qint16 key, qint16 a, qint16 b, qint16 c, qint16 d, const QString& codice, qint16 extra)>
        InviaTestoCentrale;
};
SpeditoriComandi& Speditori();
void CablaSpeditori(const SpeditoriComandi& speditori);
void ResetSpeditori();

// ---- exclusion requests -------------------------------------------------------------

// Queues the exclusion of one zone of the key's unit; the requests waiting
// leave together when TimerEsclusioni fires (gParametri 11 ms after the first).
void AccodaEsclusione(qint16 key, qint16 zona, bool conCodice, const QString& codice, qint16 extra);
// The tick of TimerEsclusioni: every waiting request becomes command-6
// strings, a marker in front of each run of one key's zones; the timer stops.
void ElaboraCodaEsclusioni();
// Requests waiting.
int ContaEsclusioni();
// The timer of the exclusion requests: stopped while none waits.
QTimer& TimerEsclusioni();
// Requests dropped, timer stopped, ring-overflow notices forgotten (tests).
void ResetCodaComandi();

} // namespace velkor
