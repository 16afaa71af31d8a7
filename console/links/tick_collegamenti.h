// The per-link timers and the command timer. FrmComm holds, for every link
// that has been opened, its timer (whose tick runs one step of the link's
// protocol and hands what was received to the record dispatch) and, for a
// serial link, its port; and the command timer AttivaComandi, which drains
// the links' queues of waiting commands into the command senders.
//
// Every timer starts stopped: a link's timer gets its interval from
// ImpostaIntervalloTick, and only when the link has at least one device; the
// command timer from the start timer (parameter 5, else 1100 ms).
#pragma once

#include "common/platform/porta_seriale.h"
#include "common/platform/timer.h"

#include <QString>
#include <map>
#include <memory>

namespace velkor {

class FrmComm {
public:
    // The one hidden link-timer object of the console, created at first use.
    static FrmComm& Istanza();
    // Destroys it with its timers and ports (the end of the program).
    static void Rilascia();

    // Link i's timer and port, created the first time they are loaded (when
    // the link is opened). A port is loaded with the application folder as
    // the folder of porte.ini.
    Timer& CaricaTick(qint16 i);
    PortaSeriale& CaricaComunicazione(qint16 i);
    // Null until loaded.
    Timer* TimerTick(qint16 i);
    PortaSeriale* Comunicazione(qint16 i);
    Timer& TimerComandi() { return m_comandi; }

    // One step of link i by its type. Logs "error FrmComm:Tick".
    void Tick(qint16 i);
    // Driver links: every text the component holds for the link goes into the
    // link's received ring, then one record dispatch. The handler stops
    // asking while the ring is full, so no received text is overwritten: the
    // rest waits in the component's queue for the next tick (logged once per
    // time the ring fills).
    void TVL_handler(qint16 i);
    void OBX_handler(qint16 i);
    void BRK_handler(qint16 i);
    void DIR_handler(qint16 i);
    // One pass of command sending over all links: one command from a LIR or
    // DIR link, every waiting command from a driver or network link.
    void AttivaComandi();

    // Stops and drops every element (tests; the end of the program).
    void Reset();

    FrmComm();
    FrmComm(const FrmComm&) = delete;
    FrmComm& operator=(const FrmComm&) = delete;

private:
    template <typename F>
    void LeggiDriver(qint16 i, F&& getCePc);

    std::map<qint16, std::unique_ptr<Timer>> m_tick;
    std::map<qint16, std::unique_ptr<PortaSeriale>> m_comunicazione;
    std::map<qint16, bool> m_ricevutiPieno;
    Timer m_comandi;
};

// Tick interval of a link type in ms; 0 for types whose timer is left alone
// (REL, TLC, CMD).
int IntervalloTickTipo(const QString& tipo);
// Sets link i's timer interval by its type, for a link with at least one
// device; others (and indexes outside the table) are left alone.
void ImpostaIntervalloTick(qint16 link);
// ImpostaIntervalloTick for every link, at the start: each timer set here
// ticks first at the next pass of the event loop, then at its interval, so
// that a link's first exchange does not wait a whole period after the load.
void ImpostaIntervalliTick();
// Interval of the command timer (ms; 0 stops it).
void ImpostaIntervalloComandi(int ms);
// Whether link i's serial port is loaded and open.
bool PortaCollegamentoAperta(qint16 i);
// Whether link i's tick timer is loaded and running.
bool TickCollegamentoInCorso(qint16 i);
// Clears the Attivo flag of link i, so that its protocol step does not run.
// An index outside the link table does nothing.
void ResetBusyLink(qint16 i);
// Sets the Attivo flag of link i; a "PAD", "SCH" or "LIR" link only when its
// serial port is open; no link while the exit is pending.
void SetLinkAttivo(qint16 i);

} // namespace velkor
