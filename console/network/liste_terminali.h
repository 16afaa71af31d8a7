// What a server sends its terminals about themselves: the panel list of each
// terminal slot and the camera configuration (recorders, their cameras and
// the cameras' map placements), at start-up, after the terminals window saves
// and when a terminal logs in.
#pragma once

#include <QList>
#include <QString>

namespace velkor {

struct TRegistratore;

// Every slot of the first "TER" link brought up to date.
void InviaListeTerminali();
// One terminal slot: an enabled slot with a list whose operator is not logged
// in is asked to log in (116); a logged-in one gets the camera configuration
// (when recorders exist) and its panel list. A disabled slot gets nothing.
void InviaTerminalsLista(qint16 link, qint16 slot);
// The panel list of slot `slot` ("L091", one "L092" per valid entry with the
// panel's stamp, "L093"); the subscriptions of the slot are cleared.
void TrasmettiListaCodPeriferiche(qint16 link, qint16 slot);
// The camera configuration (500 .. 501), when recorders exist.
void TrasmettiListaVideoCamere(qint16 link, qint16 slot);

// The records of the camera configuration of `registratori` (count `numero`):
// code and what follows the 13-character header (camera and placement
// numbers, then the value); the recorder's id travels in the header.
struct MessaggioCamere {
    qint16 Codice = 0;
    qint16 idCamera = 0; // 0 for 500 and 501
    QString Dati;
};
QList<MessaggioCamere> MessaggiVideoCamere(const QList<const TRegistratore*>& registratori);

} // namespace velkor
