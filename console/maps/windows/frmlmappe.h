// The map list FrmLMappe: every map of the workstation, enabled or not, by
// title (the row's data is the map index), with the buttons that start a new
// map, open the selected one in the map editor and close the list, and the
// button that converts the per-device placements into maps. Opened from the
// main window's "Mappe" entry, which it disables while it is open.
#pragma once

#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmLMappe : public QWidget {
    Q_OBJECT
public:
    // The menu entry: the main window disabled, the list filled and shown.
    static FrmLMappe* Mostra();
    static FrmLMappe* Aperta();

    QGroupBox* frmlistaMappe = nullptr;
    QListWidget* ListaMappe = nullptr;
    QPushButton* NuovaButton = nullptr;
    QPushButton* ApriMappaButton = nullptr;
    QPushButton* ChiudiButton = nullptr;
    QPushButton* TravasaButton = nullptr;

    // Refills the list from gMappe.
    void LoadLR();
    void RefreshLingua();
    // The map of the selected row; 0 when none is selected.
    qint16 MappaSelezionata() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmLMappe();
    void Nuova();
    void Apri();
    void Travasa();
};

} // namespace velkor
