// Video at start-up and after a camera download: the recorders and cameras
// loaded, the camera tree built, the camera menu and toolbar buttons shown,
// and the video recorder component told the recorders and every camera's
// settings. Also the camera lists that the windows show.
//
// Neither routine traps errors of its own: a failing call abandons the rest
// and the failure goes to the caller (the start-up sequence, the download
// handler), which goes on with its next step.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velkor {

// Start-up of video (a console with a "TLC" link): the recorders, their
// cameras, entries and placements, the camera tree; with recorders, the menu
// entry VideoCameramnu and toolbar buttons 15 and 16 shown, then the
// component's Init (data folder, parameters 17 and 18), and for each recorder
// in table order AddVRX followed by its cameras' four settings calls and, for
// a camera marked Avvio, its live picture (priority 2).
void CaricaVideoCamere();

// The component started afresh from the recorder table received from a
// server. An empty table: video off, buttons 15 and 16 hidden, the component
// closed, the first TLC link's indicator hidden with the neutral picture.
// Otherwise: video on, the buttons shown, Init, every recorder declared with
// its cameras' settings all off, the operator's video rights sent, the TLC
// link's indicator shown with its picture. The camera tree is built again
// from the received table (which carries no entries), so that no node names
// a recorder position beyond it.
void ReinitVideoCamere();

// The number of video recorders loaded; 0 while none are.
qint16 NumRegistratori();

// Per video recorder 1..n its network address; per tape controller 1..n its
// description (port, settings, id and kind): the rows of the connected-links
// window of a "TLC" and a "CMD" link.
QStringList IndirizziRegistratori();
QStringList DescrizioniControlliTape();

// One camera of a recorder, as the camera lists show it.
struct TelecameraRicezione {
    qint16 IndiceRegistratore = 0; // index in the recorder table, 1..
    qint16 IdRegistratore = 0;     // the recorder's identifier
    qint16 Numero = 0;             // camera number on the recorder, 1..
    QString Descrizione;
};
// The enabled cameras of every recorder (the reception window's camera list,
// the maps).
QList<TelecameraRicezione> ElencoTelecamere();
// Every camera of every recorder, enabled or not (the camera rights of the
// operator editor).
QList<TelecameraRicezione> TutteLeTelecamere();

} // namespace velkor
