// The unit click window: a right click on a map item names its unit and
// leads to the other maps that show it, its site card, the command window
// and the remote controls. The map window is disabled while it is open. On
// the window stack as window 26 with the clicked key; every button closes it.
#pragma once

#include "console/maps/windows/finestra_click.h"

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velkor {

class FrmClickperiferica : public FinestraClick {
    Q_OBJECT
public:
    static FrmClickperiferica* Mostra();
    static FrmClickperiferica* Aperta();

    // Unloads the window.
    void ChiudiPerifericaClickAttiva();
    // Lists the other maps that show the key.
    void LoadListaMappe(qint16 key);

    QGroupBox* Cornice = nullptr;
    QGroupBox* FrameMappe = nullptr;
    QListWidget* ListaMappe = nullptr;
    // Unit buttons wired as the panel's (CollegaPulsantiUnita): a column beside the maps, for the clicked key.
    QPushButton* SchedaButton = nullptr;
    QPushButton* ComandiButton = nullptr;
    QPushButton* TelecomandiButton = nullptr;
    QPushButton* ChiudiPerifericaButton = nullptr;

protected:
    void Dimentica() override;

private:
    FrmClickperiferica();

    qint16 m_key = -1;
};

} // namespace velkor
