// What a terminal receives from its server about what it may supervise: the
// panel list ("L" texts) on its "MON" link, turned into the terminal's panels,
// keys and bindings, and the camera configuration (service messages 500 to
// 599), turned into the terminal's recorder table.
//
// The panel list lives in the slots of the "MON" link, one slot per listed
// panel in list order; a new list (91) takes the previous one down with its
// keys, bindings, open panel windows and any panel configuration in transfer.
// The terminal reads each listed panel from the installation database of the
// panel's own server (DBKordNN.mdb of its ServId, in the data folder).
//
// The recorder in transfer is kept per "MON" link with its id: a camera
// message applies only when it names that recorder, and the end of the
// recorder (503), a new list, the end of the session (107, 115, 117) or a new
// camera configuration (500) closes it.
#pragma once

#include <QString>

namespace velkor {

// One panel-list text received on `link`: 91 begin, 92 one panel, 93 end,
// 94 one panel changed on the server, 95 read and ignored. Only on a "MON"
// link. Logs "error ComunicazioneListaCentrali".
void ComunicazioneListaCentrali(qint16 link, const QString& testo);
// The terminal's panels from the list received on `link`: each read from its
// server's installation database with its stamp, put into the list of all
// peripherals, marked aligned when its stamp equals the server's, given its
// keys and binding; then the views that list panels refreshed.
// Logs "error CaricaListaCentraliTerminale".
void CaricaListaCentraliTerminale(qint16 link);

// One camera configuration message (500..599) received on `link`; only on a
// "MON" link.
void RiceviListaVideoCamere(qint16 link, const QString& testo);
// The session with the server is lost: the recorders received from it are
// dropped and the video restarted without them.
void ScartaVideoCamereServer();
// Closes the recorder in transfer on `link` (a new list, the end of the session).
void ChiudiTrasferimentoVideoCamere(qint16 link);
// Forgets every recorder in transfer (tests).
void ResetListeDalServer();

} // namespace velkor
