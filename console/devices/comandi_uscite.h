// The commands that switch a panel's outputs, one vocabulary for the automatic
// activations, the remote-control window and the other command windows:
//
//   panel relay         on 31, off 32; on the panels of types 7..10, 10 and
//                       11 (21 lower); the item is the relay number
//   remote-control      on 65, off 68, both with value 88; 66 with a count
//   output              1..254 as value; the output 1..5; kind 4 when
//                       automatic, 3 when an operator sends it
//
// Every command carries the code of the operator logged in ("0000" for
// nobody) and this station's code (ServId x 100 + terminal number). The
// console keeps no on or off state of an output: the panel reports its
// outputs back as events.
#pragma once

#include <QtGlobal>

namespace velkor {

constexpr qint16 kComandoReleAcceso = 31;
constexpr qint16 kComandoReleSpento = 32;
// The panels of types 7..10 take relay commands 21 lower (10 and 11).
constexpr qint16 kScartoReleOrbex = 21;
constexpr qint16 kTelecomandoAcceso = 65;
constexpr qint16 kTelecomandoConteggio = 66;
constexpr qint16 kTelecomandoSpento = 68;
constexpr qint16 kValoreTelecomando = 88;
constexpr qint16 kTipoTelecomandoOperatore = 3;
constexpr qint16 kTipoTelecomandoAutomatico = 4;

// The unit that the commands for the outputs of on-line peripheral p go to:
// the first live unit of the slot p is bound to; -1 when p is not bound or
// its slot has no live unit.
qint16 UnitaUscite(qint16 p);
// Queues relay command `comando` (31 or 32) for relay `rele` of the unit,
// lowered for the panels of types 7..10, with the operator and station codes.
void AccodaComandoRele(qint16 key, qint16 comando, qint16 rele);
// Queues a remote-control request for output `uscita` of the unit, with the
// operator and station codes.
void AccodaTelecomando(qint16 key, qint16 comando, qint16 valore, qint16 uscita, qint16 tipo);

} // namespace velkor
