// The video recorders (under the TLC link) and tape controllers (under the
// CMD link) of the links program: their tree children, their deletion with
// their link and their commit.
#pragma once

#include <QList>
#include <QString>

namespace velkor::links {

// A child node of the TLC or CMD link: its code (TLA, TLB, VTP), its
// position in its table and its text.
struct FiglioVideo {
    QString codice;
    int posizione = 0;
    QString testo;
};
// The live recorders (tipo "TLC") or tape controllers ("CMD"), in table order.
QList<FiglioVideo> FigliVideo(const QString& tipo);

// Deleting the TLC link marks every recorder deleted, the CMD link every
// tape controller; other types change nothing.
void CancellaDispositiviVideo(const QString& tipoLink);
// Marks deleted the recorder (TLC) or tape controller (CMD) at `posizione`.
void CancellaDispositivoVideo(const QString& tipoLink, int posizione);

// Commit steps: the recorders into VideoCamera.MDB and the tape controllers
// into VideoTape.MDB of `cartella`. Each gives false when it failed (the
// failure is logged).
bool SalvaVideoCamere(const QString& cartella);
bool SalvaVideoTape(const QString& cartella);

// Start-up: the tables read from the application folder.
void CaricaDispositiviVideo(const QString& cartella);
void ResetDispositiviVideo();

} // namespace velkor::links
