// What the click windows of the maps and of the panel share: a small dialog
// opened for one click that closes after any of its buttons. A map click
// window stands on the window stack while it is open; closing it pops its
// level and re-enables the window below, unless a button leads to another
// window, which then comes next (the window below comes back when nothing
// opened).
#pragma once

#include "console/base/windows/finestre_comuni.h"

#include <functional>

class QPushButton;

namespace velkor {

class FinestraClick : public QWidget {
    Q_OBJECT
protected:
    // `aperta` is the window's open flag (set now, cleared on close); a
    // window `inPila` pushes `idFinestra` with `key` on the window stack.
    FinestraClick(const char* nome, bool* aperta, bool inPila);
    void MettiInPila(qint16 idFinestra, qint16 key);
    // Closes the window, then runs `apri`; when it opened nothing, the
    // window below is re-enabled.
    void Prosegui(const std::function<bool()>& apri);
    // The unit buttons of the map's and the panel's unit click windows: the
    // site card of the unit `key` gives at the click, the command window, and
    // the remote controls with pending code `inAttesa`, enabled when the
    // operator may give remote controls on the unit of the window below.
    void CollegaPulsantiUnita(QPushButton* scheda, QPushButton* comandi, QPushButton* telecomandi,
                              const std::function<qint16()>& key, qint16 inAttesa);
    // The window's own forgetting of its instance, once, when it closes.
    virtual void Dimentica() = 0;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool* m_aperta = nullptr;
    bool m_inPila = false;
    bool m_seguito = false;
    bool m_chiusa = false;
};

} // namespace velkor
