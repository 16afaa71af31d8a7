// The camera panel's logic: one icon for every enabled camera of every video
// recorder of this console (console/devices/video_camere.h), labelled with
// the recorder's id and the camera's number. The picture of each icon says
// whether the operator logged in when the panel was built may use the camera
// (category 6); a double-click shows the camera live through the video
// recorder component, after the password where the operator's rights ask
// for it, and follows the rights of the operator logged in at that moment.
//
// The window FrmPannelloTelecamere (console/maps/windows) shows these entries.
#pragma once

#include "console/maps/posizioni_pannello.h"

#include <QString>

namespace velkor {

// The icons of the panel, entry n for icon n (Indice: the recorder in
// gRegistratori; Numero: the camera on it).
extern Tabella1<VocePannello> gPannelloTelecamere;
extern qint16 gNumPannelloTelecamere;

// The fixed pictures of the icons: a camera the operator may use, one he may not.
constexpr int kImmagineTelecamera = 17;
constexpr int kImmagineTelecameraVietata = 18;

// The entries anew: recorders 1..gNumRegistratori, cameras 1..NumCamere whose
// abilitato is set, each at the panel's origin moved by the placement rule.
void CaricaPannelloTelecamere();
void ScaricaPannelloTelecamere();

// The label of entry n: the recorder's id in two digits, "-", the camera in
// two ("02-04"); "" outside the entries.
QString EtichettaTelecamera(int n);
// The camera's description, trimmed; "" outside the entries.
QString DescrizioneTelecamera(int n);
// Whether the operator logged in may use the camera of entry n (category 6).
bool DirittoTelecamera(int n);
// The fixed picture of entry n for the operator logged in now.
int ImmagineTelecamera(int n);

// A double-click on entry n: nothing without the right; with a password
// asked for the video commands, the password window for pending command 72;
// otherwise the camera shown live with priority 1.
void DoppioClickTelecamera(int n);

} // namespace velkor
