// Driving the points of the relay cards: switching a point on in its mode
// (steady, blinking, pulsed for SLed seconds) and off, initialising the cards
// at start-up and reading back every second what each point's output holds.
//
// The points of a card are grouped in ports of 24 points, each port in three
// groups of 8: one group is one 8-bit pattern of the card, addressed by its
// channel, port × 256 + group. A bit is changed by reading the group back and
// writing it again only when the bit changes, so the other seven points keep
// their state. Every access selects its card first; a card is selected only
// when it is not the one selected last, and initialised only when its
// address changed since its last initialisation.
//
// Each card has three timers of 1000 ms, each a plain tick function: pulses
// (running while a point of the card counts a pulse), blinking (while a point
// blinks, all points of a card in one phase) and read-back (from start-up on).
//
// Setting, group [Relay] of "impostazioni.ini": ImpulsoAvvio=0 leaves out
// the start-up pulse (every output set, then cleared); by default, 1, every
// card gets it, so each relay closes for a moment whenever the console starts.
#pragma once

#include <QString>

namespace velkor {

// The arithmetic of a point n (1..144): the port (n - 1) \ 24, the group 0..2
// of its position in the port, its bit 0..7 in the group, the channel
// port × 256 + group; and back, the point of bit b (1..8) of a group.
qint16 PortaPuntoFenlo(qint16 punto);
qint16 GruppoPuntoFenlo(qint16 punto);
qint16 BitPuntoFenlo(qint16 punto);
qint32 CanalePuntoFenlo(qint16 punto);
qint16 IndicePuntoFenlo(qint16 porta, qint16 gruppo, qint16 bit);
// Ports of a card model: 1, 2, 6; none for another model.
qint16 PorteSchedaFenlo(qint16 tipo);

// Start-up of every card: initialised, every output set then cleared (see
// ImpulsoAvvio), its timers made and its read-back timer started.
void InitFenlo();
// A point switched on in its mode; switching on a pulsed point that is on
// starts its pulse again.
void AccendiPuntoFenlo(qint16 scheda, qint16 punto);
// A point switched off, its pulse and blinking ended.
void SpegniPuntoFenlo(qint16 scheda, qint16 punto);
// Every output of the card cleared (the relay panel's reset).
void SpegniTuttiFenlo(qint16 scheda, const QString& AddrLed);

// The internal steps, reachable for the relay panel and tests.
qint32 InitSchedaFenlo(qint16 scheda, const QString& AddrLed);
qint32 SelezionaSchedaFenlo(qint16 scheda, const QString& AddrLed);
void AccendiBitFenlo(qint16 scheda, const QString& AddrLed, qint16 punto);
void SpegniBitFenlo(qint16 scheda, const QString& AddrLed, qint16 punto);
void TuttiOnFenlo(qint16 scheda, const QString& AddrLed);
void LeggiIngressiFenlo(qint16 scheda);
void AggiornaIngressiFenlo(qint16 scheda, qint16 porta, qint16 gruppo, qint32 valore);
// The numeric base address of an AddrLed text ("&H300" is 768); 0 when unreadable.
qint32 IndirizzoFenlo(const QString& AddrLed);

// The ticks of card `scheda`'s timers (the timers call them; tests too).
void TickTimFenlo(qint16 scheda);
void TickTimBlink(qint16 scheda);
void TickTimInput(qint16 scheda);
// Whether each timer of the card is running.
bool TimFenloAttivo(qint16 scheda);
bool TimBlinkAttivo(qint16 scheda);
bool TimInputAttivo(qint16 scheda);

// Timers dropped, no card selected (tests, and ResetRelay).
void ResetGestioneFenlo();

} // namespace velkor
