// porte.ini, the file of the application folder that names the devices of the
// ports: "n=/dev/ttyUSB0" for COM port n (see porta_seriale.h), "LPT1=..." and
// "LPT2=..." for the parallel ports of the printers (see the printer
// component). Blank lines, lines starting with '#', ';' or '[' and lines
// without a name before "=" or a device after it are skipped.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace velkor {

// The (name, device) lines of porte.ini in `cartella` (the current directory
// when empty), in file order, both trimmed; none when the file is missing.
QList<QPair<QString, QString>> VociPorteIni(const QString& cartella = QString());

} // namespace velkor
