// The video tape controllers of the console and their tapes: the table
// gControlliTape (1..gNumControlliTape, in the order of table Tape of
// "VideoTape.MDB" in the application folder) with, for every tape, its
// command texts (table VideoTapes) and its automatic-activation entries
// (VideoTape).
//
// The controllers come from the links configuration program (LoadCfgTape of
// common/video_db.h); the tapes are edited in the tape editor, which saves
// one with RegistraVideoTape. A controller is addressed by its position.
// Every routine opens the database for its one operation and logs its own
// failures; none reaches the caller.
#pragma once

#include "common/record_video.h"
#include "common/video_db.h"

namespace velkor {

extern Tabella1<TControlloTape> gControlliTape;
extern qint16 gNumControlliTape;

// Start-up of the tapes (a console with a "CMD" link): the controllers, their
// tapes and entries, the tape tree, and the menu entry VideoTapeMnu when a
// controller exists.
void CaricaVideoTape();
// gControlliTape from table Tape of gPathApp.
void LoadCfgTape();
// The tapes of controller k from VideoTapes (the later of two rows of one
// tape wins; a row of a tape the controller does not have is ignored). Logs
// "Error loading VideoTape list".
void LoadListaVideoTape(qint16 k);
// The automatic entries of every tape of controller k. Logs "Error loading
// automatico list".
void LoadAutoVideoTape(qint16 k);

// Saves tape n of controller k: its row of VideoTapes (the first one found, or
// a new one) and its entries (removed entries not written) in one
// transaction. True when the tape was stored.
bool SaveVideoTape(qint16 k, qint16 n);
// The save, then the tape tree built again. Logs "Error reg. VideoTape ".
void RegistraVideoTape(qint16 k, qint16 n);

// The editor's work copy of tape n of controller k.
void GetVideoTape(qint16 k, qint16 n, TVideoTape& tape);
// Controller k as the link window lists it; "" for a position with none.
QString GetDescrTape(qint16 k);

// No controllers (tests).
void ResetVideoTape();

} // namespace velkor
