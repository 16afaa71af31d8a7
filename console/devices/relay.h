// The relay I/O cards of the monitoring-centre computer and their points.
// The cards (id, model, base address, interrupt, card number: the shared card
// record of common/schede_relay.h) come from the links configuration program
// through table Fenlo of "Relay.MDB" in the application folder; the console keeps, for every point of every card, its
// description, enable flag, output mode, restore flag and automatic entries
// in tables Relays and Relay of the same file.
//
// Cards are addressed by their position in gSchedeRelay (1..gNumSchedeRelay,
// in the order of table Fenlo), never by their id; rows of the database by
// the card's id and the point number. The cards are loaded once at start-up
// (CaricaRelay); a change in the links program takes effect at the next
// start. A missing "Relay.MDB" is made from its schema, with no cards.
#pragma once

#include "common/formato.h"
#include "common/schede_relay.h"
#include "console/devices/attivazione_automatica.h"

#include <QString>

namespace velkor {

// One output point of a card.
struct TRelay {
    qint16 abilitato = 0; // takes part in automatic activation
    qint16 Blink = 0;     // run time: -1 while blinking
    qint32 Tick = 0;      // run time: pulse ticks since switched on, plus one; 0 when not pulsing
    qint16 TLed = 0;      // pulse mode
    qint32 SLed = 10;     // pulse length in seconds
    qint16 BLed = 0;      // blink mode
    qint16 FLed = -1;     // steady mode (only stored and shown)
    qint16 Ingresso = 0;  // run time: the point's output bit as the card last reported it
    qint16 DisAuto = 0;   // a restore switches the point off again
    QString Descrizione;
    qint16 NumAuto = 0;
    Tabella1<TAutoAttivazione> Auto;
};

// One card: the stored card and what the console keeps for it while it runs.
struct TSchedaRelay : SchedaRelay {
    qint16 NumRelay = 0;  // 24, 48, 144 by model
    QString AddrInit;     // run time: the AddrLed the card was last initialised with
    qint16 FaseBlink = 0; // run time: phase of the blink timer
    Tabella1<TRelay> Relays;
};

extern Tabella1<TSchedaRelay> gSchedeRelay;
extern qint16 gNumSchedeRelay;

// The defaults of point n: steady, 10 s, disabled, "Relay " + n in three
// digits, no entries (run-time fields cleared too).
void InitRelay(TRelay& relay, qint16 n);
// Every point of the card to its defaults.
void InitRelays(qint16 scheda);
// Every field of the point, run-time fields and automatic entries included.
void CopiaRelay(TRelay& destinazione, const TRelay& sorgente);
// The editor's work copy of a live point.
void GetRelay(qint16 scheda, qint16 punto, TRelay& relay);

// Start-up: the cards, their points and entries, the relay-card tree, the
// menu entries when a card exists, then the cards themselves (InitFenlo).
void CaricaRelay();
void LoadCfgFenlo();
void LoadListaRelay(qint16 scheda);
void LoadAutoRelay(qint16 scheda);
// Saving one point: its row of Relays, its rows of Relay, both in one
// transaction, then the relay-card tree rebuilt, so that its entries act on
// the next event.
void SaveRelay(qint16 scheda, qint16 punto);
void SaveAutoRelay(qint16 scheda, qint16 punto);
void RegistraRelay(qint16 scheda, qint16 punto);

// No cards (tests).
void ResetRelay();

} // namespace velkor
