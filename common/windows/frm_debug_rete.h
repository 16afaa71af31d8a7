// The diagnostic window of the network library: the last texts and changes
// of every connection, newest first, growing while it is open. One window at
// a time; it forgets itself when closed.
#pragma once

#include <QWidget>

class QListWidget;

namespace velkor {

class FrmDebugRete : public QWidget {
    Q_OBJECT
public:
    FrmDebugRete();

    QListWidget* ListaRighe = nullptr;

private:
    void AggiungiRiga(const QString& riga);
};

// Shows the window, creating it on first use; brings it to the front when
// already open.
void MostraFrmDebugRete();
// The open window, or nullptr.
FrmDebugRete* FrmDebugReteAperta();

} // namespace velkor
