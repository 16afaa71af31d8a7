// The relay panel's logic: one icon for every enabled point of every relay
// I/O card of this console (console/devices/relay.h), labelled with the
// card's id and the point's number, showing the point's output as the card
// last reported it (Ingresso, kept up to date by the cards' read-back timer:
// the panel never reads a card itself). The operator switches the selected
// point on or off, or clears every output of every card at once; those
// commands need access flag 13 of the operator logged in.
//
// The window FrmPannelloRelay (console/maps/windows) shows these entries.
#pragma once

#include "console/maps/posizioni_pannello.h"

#include <QString>

namespace velkor {

// The icons of the panel, entry n for icon n (Indice: the card in
// gSchedeRelay; Numero: the point on it), and the entry last clicked (0 none).
extern Tabella1<VocePannello> gPannelloRelay;
extern qint16 gNumPannelloRelay;
extern qint16 gRelaySelezionato;

// The entries anew: cards 1..gNumSchedeRelay, points 1..NumRelay whose
// abilitato is set, each at the panel's origin moved by the placement rule.
void CaricaPannelloRelay();
// No entries.
void ScaricaPannelloRelay();

// The label of entry n: the card's id in two digits, "-", the point in three
// ("03-005"); "" outside the entries.
QString EtichettaRelay(int n);
// The point's description, trimmed; "" outside the entries.
QString DescrizioneRelay(int n);
// The relay icon of entry n: 0 ("Acceso") while the point's output bit is
// set, 1 ("Spento") otherwise.
qint16 IconaRelay(int n);

// Whether the operator logged in may switch points (access flag 13).
bool ComandiRelayAbilitati();

// The selected entry's point switched on in its mode (pulsed, blinking or
// steady) or off. Nothing without a selected entry.
void AccendiRelaySelezionato();
void SpegniRelaySelezionato();
// Every point of every card stops its pulse and its blinking, and every
// output of every card is cleared. A card that fails is logged and the next
// one still cleared.
void ResetPannelloRelay();

} // namespace velkor
