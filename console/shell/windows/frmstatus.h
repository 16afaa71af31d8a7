// The progress window: a caption and the gauge Status (0..100). One instance,
// created on first use, shown modeless and hidden by the operations that use
// it (finestra_status.h).
#pragma once

#include <QWidget>

class QProgressBar;

namespace velkor {

class frmstatus : public QWidget {
    Q_OBJECT
public:
    static frmstatus* Istanza();
    static frmstatus* Esistente();

    QProgressBar* Status = nullptr;

private:
    frmstatus();
};

} // namespace velkor
