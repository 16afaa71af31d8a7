// The cameras of the recorders and the tapes of the tape controllers as
// their list windows and editors show them: one list row per camera (tape)
// of every recorder (controller), "rr-nn Description" with the recorder's
// (controller's) identifier, the editors' titles, and the save of an
// editor's work copy. A camera's save hands its picture-saving and preset
// settings to the video component first, then stores the camera (which
// rebuilds the camera tree) and refreshes the reception window's camera
// list; a tape's save stores the tape (and rebuilds the tape tree) and sends
// nothing to the controller.
//
// The openers of the two lists, from the main window's VideoCameramnu and
// VideoTapeMnu (the main window is disabled while a list is open), are
// declared here and defined by the windows layer (windows/apertura_uscite.cpp).
#pragma once

#include "common/record_video.h"
#include "console/devices/righe_dispositivi.h"

#include <QList>
#include <QString>

namespace velkor {

// Every camera of every recorder, enabled or not, recorders in table order.
QList<RigaDispositivo> RigheListaVideoCamere();
// " 07-01 Description".
QString TitoloVideoCamera(qint16 r, qint16 n, const QString& descrizione);
// The component's settings calls, then the camera stored and the reception
// window's camera list refreshed. False when the numbers name no camera.
bool SalvaVideoCameraEditata(qint16 r, qint16 n, const TVideoCamera& lavoro);

QList<RigaDispositivo> RigheListaVideoTape();
QString TitoloVideoTape(qint16 k, qint16 n, const QString& descrizione);
// The tape stored. False when the numbers name no tape.
bool SalvaVideoTapeEditato(qint16 k, qint16 n, const TVideoTape& lavoro);

// The lists (defined by the windows layer). False when they did not open.
bool MostraFrmLVideoCamera();
bool MostraFrmLVideoTape();

} // namespace velkor
