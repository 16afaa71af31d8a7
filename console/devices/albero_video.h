// The automatic-activation trees of the cameras and the tapes, two trees of
// the family of alberi_attivazione.h. The camera tree's owners are the
// recorders of gRegistratori and its devices their cameras, each node
// carrying the preset of its entry; the tape tree's owners are the
// controllers of gControlliTape and its devices their tapes. Only enabled
// cameras and tapes add their entries.
//
// An event shows every camera found with alarm priority, moves it to the
// node's preset and tells the terminals ("S"); a restore hides a camera again
// ("H") only when its DisAuto is set and none of its entries still has its
// event active. An event sends every tape found its command (FrmVTCom); a
// restore does nothing to a tape.
//
// Built at start-up of the video devices, after every saved camera or tape,
// and after a camera download.
#pragma once

#include "common/record_video.h"
#include "console/devices/alberi_attivazione.h"

#include <QString>
#include <functional>

namespace velkor {

extern AlberoAuto<TNodoAutoCamera> gTreeVideoCamera;
extern AlberoAuto<TNodoAuto> gTreeVideoTape;

// ---- cameras --------------------------------------------------------------------------

void CreaTreeVideoCamera();
void AddAutoVideoCamera(qint16 registratore, qint16 camera, const TAutoAttivazione& a);
void InsertNodoVideoCamera(qint16 registratore, qint16 camera, qint16 NumPreset, const QString& chiave);
void CercaVideoCamera(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void EseguiVideoCamera(const QString& chiave, qint16 attiva);
// -1 while an entry of the camera still has its event active.
qint16 AttivoVideoCamera(const TVideoCamera& camera);
int NumNodiTreeVideoCamera();

// Where the camera action tells the terminals of a show ("S") or a hide
// ("H"): InviaCameraAiTerminali by default; tests put a stand-in in place.
std::function<void(const QString& lettera, qint16 idCamera, qint16 camera)>& InvioCameraTerminali();

// ---- tapes ----------------------------------------------------------------------------

void CreaTreeVideoTape();
void AddAutoVideoTape(qint16 controllo, qint16 tape, const TAutoAttivazione& a);
void InsertNodoVideoTape(qint16 controllo, qint16 tape, const QString& chiave);
void CercaVideoTape(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void EseguiVideoTape(const QString& chiave, qint16 attiva);
qint16 AttivoVideoTape(const TVideoTape& tape);
int NumNodiTreeVideoTape();

// Empty trees, the terminals' stand-in back to the default (tests).
void ResetTreeVideoCamera();
void ResetTreeVideoTape();

} // namespace velkor
