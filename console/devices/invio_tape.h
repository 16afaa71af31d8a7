// The tape sender: writes a tape's command to its controller's serial port.
// The controllers sit on serial ports of their own, outside the polling of
// the links; COM n is the device that porte.ini of the application folder
// names. For each command the one port is opened with the controller's
// settings, the command written one character per write ("Comando", then,
// only when "Comando2" is not empty, a carriage return and "Comando2"), and
// closed again once the bytes have left, after a short bounded wait at most.
// Nothing is read back.
//
// A failure (port missing or busy, settings refused, a write that fails or
// does not leave in time) is logged once as LogErrore(0, 25, number,
// " COM n"); the command goes no further, the port is closed, the caller is
// not told and the event's other actions go on.
#pragma once

#include <QtGlobal>

namespace velkor {

class FrmVTCom {
public:
    // Sends tape NumVideoTape of controller IdTape (positions in gControlliTape
    // and its tapes).
    static void InvioComando(qint16 IdTape, qint16 NumVideoTape);
};

} // namespace velkor
