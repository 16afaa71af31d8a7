// Message boxes of the console's windows: each one over the window that
// shows it, in the keeper's order (custode_finestre.h).
#pragma once

#include <QMessageBox>

class QWidget;

namespace velkor {

// A message box for `finestra` (null: the window the keeper gives the focus
// to, else the active one): its child, titled by it (by the program when it
// has no title), shown directly above it and taking the focus. The caller
// shows it (show() or exec()).
QMessageBox* NuovoMessaggio(QWidget* finestra, QMessageBox::Icon icona, const QString& testo,
                            QMessageBox::StandardButtons bottoni = QMessageBox::Ok);
// The same, shown modal: returns the button pressed.
int MostraMessaggio(QWidget* finestra, QMessageBox::Icon icona, const QString& testo,
                    QMessageBox::StandardButtons bottoni = QMessageBox::Ok);
} // namespace velkor
