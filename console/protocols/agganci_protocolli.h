// The protocol families of the console that are not built yet, and the panel
// texts they load: the names their issue fills. The link layer knows no
// protocol, so the shell puts these into the link hooks at start-up
// (console/shell/cablaggio.cpp); until they are built they do nothing.
//
// Built elsewhere: the record decoders of PAD and TCP panels with the PAD
// command bodies (console/protocols/pad/), of servers (tcp/record_server.h)
// and of the driver texts (driver/testi_driver.h).
//
// NOT YET WIRED (neutral bodies), each with who calls it:
//   TickSchede           the link tick of SCH links (AgganciLink().TickSchede);
//   SimulaEvento         the link ticks while a simulation runs
//                        (gSimulazioneAttiva, console/base/stato_console.h);
//   TestoCresta9         the zone texts of kind 9 (the event core's
//                        Agganci().TestoCresta9).
#pragma once

#include <QString>

namespace velkor {

// One step of the field-card protocol of SCH link i.
void TickSchede(qint16 i);
// One simulated event, while a simulation runs.
void SimulaEvento();
// Output text n (0..399) of the Cresta9 panel model; "" when it has none.
QString TestoCresta9(qint16 n);

} // namespace velkor
