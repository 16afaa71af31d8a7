// The command window frmComandi: the 35 command buttons ComandoButton of one
// supervised unit, of which only those of the unit's panel family are shown
// and enabled by its event state and the operator's rights; the close button
// ChiudiComandiButton. A click runs the command, opens the window that
// follows it, or leaves its pending code and asks the password (FPassword).
// Loaded once, then shown by CaricaComandi and hidden after a click, the
// close button, the window manager's close or ChiudiComandiAttiva.
#pragma once

#include "console/events/comandi_finestre.h"

#include <QWidget>
#include <vector>

class QGroupBox;
class QPushButton;

namespace velkor {

class frmComandi : public QWidget {
    Q_OBJECT
public:
    // The window, loaded on first use.
    static frmComandi* Istanza();
    // The window when loaded and open, or null.
    static frmComandi* Aperta();

    // Opens the window for the key of the window below. True when shown.
    bool CaricaComandi();
    // The buttons' rules for gKeyComando.
    void AggiornaComandi();
    // As the close button.
    void ChiudiComandiAttiva();
    // A click on button n.
    void Click(int n);

    QGroupBox* Frame = nullptr;
    std::vector<QPushButton*> ComandoButton; // 0..34
    QPushButton* ChiudiComandiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmComandi();
    void Didascalie();
    void Nascondi();
    StatoComandi m_stato;
    bool m_chiusaDaOperatore = false;
};

} // namespace velkor
