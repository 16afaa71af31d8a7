// The video recorders of the console and their cameras: the table
// gRegistratori (1..gNumRegistratori, in the order of table Camera of
// "VideoCamera.MDB" in the application folder) with, for every camera, its
// settings (table VideoCameras), its automatic-activation entries with their
// presets (VideoCamera) and its map placements (Mappa).
//
// The recorders come from the links configuration program (LoadCfgCamera of
// common/video_db.h); the cameras are edited in the camera editor, which
// saves one with RegistraVideoCamera. A recorder is addressed in memory by its
// position, towards the video component and other consoles by its idCamera.
// Every routine opens the database for its one operation and logs its own
// failures; none reaches the caller.
#pragma once

#include "common/record_video.h"
#include "common/video_db.h"

namespace velkor {

extern Tabella1<TRegistratore> gRegistratori;
extern qint16 gNumRegistratori;

// gRegistratori from table Camera of gPathApp.
void LoadCfgCamera();
// The cameras of recorder r from VideoCameras (a camera without a row keeps
// its defaults; a row of a camera the recorder does not have is ignored). A
// table without the columns AutoSalvaFile, AbilitaAutoPreset and Minuti gets
// them in place and is read again, once. Logs "Error loading VideoCamera
// list".
void LoadListaVideoCamera(qint16 r);
// The automatic entries and the map placements of every camera of recorder
// r, in the order of their rows. Log "Error loading automatico list" and
// "Error loading Mappa list".
void LoadAutoVideoCamera(qint16 r);
void LoadMappaVideoCamera(qint16 r);

// Saves camera n of recorder r: its row of VideoCameras (the first one found,
// or a new one), its entries (removed entries not written) and its
// placements (those without a file name not written), all in one
// transaction: a failure leaves the camera as it was stored. The columns
// that an older table lacks are added and the save is tried once more. True
// when the camera was stored.
bool SaveVideoCamera(qint16 r, qint16 n);
// The save, then the camera tree built again so that the entries act on the
// next event. Logs "Error reg. VideoCamera ".
void RegistraVideoCamera(qint16 r, qint16 n);

// The editor's work copy of camera n of recorder r.
void GetVideoCamera(qint16 r, qint16 n, TVideoCamera& camera);

// No recorders (tests).
void ResetVideoCamere();

} // namespace velkor
