// The console's one instance of the video recorder component (VRX.Telecamera,
// common/componenti/vrx.h), created through the component registry on its
// first use and kept until the program ends. When the class cannot be
// created (no component registered: error 429) the failure is logged once
// and every call below is skipped: recorders, menus and tapes work all the
// same, without live pictures.
//
// Failures of the component's own calls are not trapped here: they go to the
// caller, whose error trap goes on with its next step.
#pragma once

#include "common/componenti/vrx.h"
#include "common/record_video.h"

#include <QString>

namespace velkor {

// The instance, created now when it is not yet; null when it cannot be.
IVRXTelecamera* ComponenteVideo();

// The priority of a camera the operator opens (a camera icon of a map or of
// the camera panel, a camera list, a key); the console's own activations and
// the terminals' commands ask with 2.
constexpr qint16 kPrioritaOperatore = 1;

// The component's calls made by the rest of the console; each is skipped when
// there is no component. A camera asked for at the operator's priority is
// shown as the operator's request: its window comes in front of the window he
// asked from, with the focus.
void ShowTelecam(qint16 idRegistratore, qint16 telecamera, qint16 priorita);
void HideTelecam(qint16 idRegistratore, qint16 telecamera);
void ActivatePreset(qint16 idRegistratore, qint16 telecamera, qint16 preset);
// One operator text (the video rights of the operator logged in).
void DatiOperatoreVideo(const QString& testo);
// The component's diagnostic window (the debug menu's "VRX" entry), only when
// a TLC link exists.
void ShowDebugVideo();
// The exit, and a download that leaves no recorder: the component ends its
// work. Nothing is created for it.
void ChiudiVideo();

// The four settings calls of camera n of recorder idCamera, always as pairs
// and in this order: picture saving (manual flag and seconds, then the
// automatic flag, only together with the manual one, and the seconds
// negated) and return to preset (on close with the preset, then automatic
// with the minutes negated). Start-up and the camera editor send them.
void ImpostaCameraVideo(qint16 idCamera, qint16 n, const TVideoCamera& camera);

// No instance (its windows deleted), no failure remembered: the end of the
// program, while the application exists, and tests.
void ResetComponenteVideo();

} // namespace velkor
