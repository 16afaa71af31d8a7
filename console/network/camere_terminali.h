// Camera commands between a server and its terminals. When an operator or an
// automatic activation of the server shows or hides a camera, every terminal
// slot gets a camera line; a terminal shows or hides the same camera of each
// of its recorders with that identifier.
//
// The camera line, 8 characters: "W", the mode ("S" show, "H" hide), the
// recorder's identifier "000" and the camera number "000".
#pragma once

#include <QString>

namespace velkor {

constexpr int kLunghezzaRigaCamera = 8;
// The priority of a camera shown on a server's command.
constexpr qint16 kPrioritaCameraServer = 2;

// The camera line of mode `lettera` for camera `camera` of recorder
// `idCamera`.
QString TestoCameraTerminali(const QString& lettera, qint16 idCamera, qint16 camera);
// Server: the camera line to every slot of every "TER" link (no subscription
// or filter applies to cameras).
void InviaCameraAiTerminali(const QString& lettera, qint16 idCamera, qint16 camera);
// Terminal: a camera line from the server. Mode "S" shows camera n of every
// recorder with that identifier with priority 2, any other mode hides it. A
// line that is not 8 characters with digits in place, or that a slot of a
// terminal or panel link delivered instead of a server, is logged and
// dropped.
void EseguiComandoVideo(const QString& testo);

} // namespace velkor
