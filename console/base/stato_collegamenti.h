// The runtime record of every link: its rings, the devices it polls and the
// working state of its protocol. gStatoCollegamenti has one record per link,
// at the same index as gCollegamenti.
#pragma once

#include "common/formato.h"
#include "console/base/buffer_circolare.h"

#include <QString>
#include <functional>

namespace velkor {

// Capacities of the rings of a link and of its polled devices.
constexpr qint16 kCapacitaCodaPoll = 1;
constexpr qint16 kCapacitaCodaComandi = 100;
constexpr qint16 kCapacitaRicevuti = 200;
constexpr qint16 kCapacitaComandiAttesa = 300;
constexpr qint16 kCapacitaCodaDispositivo = 130;

// One polled device of a link.
struct DispositivoSeriale {
    qint16 Settore = 0;   // sector of the device's first key, 0..32
    qint16 Indirizzo = 0; // the slot's IdScheda
    QString TestoPoll;    // access code of that key, four raw bytes 0..9
    BufferCircolare CodaDispositivo; // capacity 130 on LIR and PAD links
    qint16 Tentativi = 0; // SCH: poll turns still to do before the next command exchange
};

// The runtime record of one link. The initialisers are the state of a link
// that has not been opened yet.
struct StatoCollegamento {
    qint16 IDseriale = 0;
    Tabella1<DispositivoSeriale> Dispositivi;
    qint16 NumDispositivi = 0;      // a link with 0 does no tick work
    qint16 DispositivoCorrente = 0; // 0 while no device is served
    BufferCircolare CodaPoll;       // OSP poll frames to send
    BufferCircolare CodaComandi;    // frames to send to the field
    BufferCircolare ricevuti;       // received records waiting for the dispatch
    qint16 Stato = 1;               // protocol state
    qint16 ContaErrori = 0;         // ticks waited for the current answer
    qint16 ContaTick = 0;           // OSP: ticks since the protocol was last in state 3
    bool Attivo = false;            // the link's protocol may run
    bool Libero = true;             // re-entry guard of the OSP and SCH ticks
    qint16 Alterna = 0;
    bool AttesaRisposta = false;
    QString UltimaTrama;
    QString tramaRicevuta;
    bool TramaPronta = false;
    qint16 NumSilenti = 0;
    QString Accumulo;
    bool InAccumulo = false;
    // The frame reader's current spell of frames that came without a poll:
    // frames dropped, reader calls since the spell began, and reader calls
    // since the last frame dropped.
    qint32 TrameSenzaPoll = 0;
    qint16 LettureRaffica = 0;
    qint16 LettureQuiete = 0;
    bool MsgPadPronto = false;
    QString AccumuloPrompt;
    QString AccumuloTrama;
    QString AccumuloServizio;
    bool InPrompt = false;
    bool InServizio = false;
    bool InTrama = false;
    QString IndirizzoPoll;
    QString IndirizzoComando;
    qint16 GiriSilenti = 0;
    qint16 ContoAllaRovescia = 0;
    qint16 AttesaComando = 0;
    qint16 TentativiSCH = 0;
    qint16 OccupatoSCH = 0;
    BufferCircolare comandiAttesa;  // commands waiting for the command timer
};

extern Tabella1<StatoCollegamento> gStatoCollegamenti;

// The main window shows an icon and a label for each of the first eight links.
constexpr int kNumIndicatoriLink = 8;

// Set by the main window: makes the indicator of link `indice` (1..8) visible.
// Without it the runtime records are built all the same.
void SetMostraIndicatoreLink(std::function<void(int indice)> mostra);

// Builds the runtime record of every link of gCollegamenti, with its rings
// and the initial state; the previous records are discarded. Every link gets
// its record, also beyond the eight that the main window shows.
void InitStatoLink();
// The runtime record of a link appended at the end of gCollegamenti while the
// console runs (the camera pseudo-link a server's camera list brings): the
// runtime table grows with the link table, so that loops over the links never
// run past it.
void AggiungiStatoLink();

// Empties gStatoCollegamenti (the main window's indicator function stays).
void ResetStatoCollegamenti();

} // namespace velkor
