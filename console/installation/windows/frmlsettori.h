// The sector list of the peripheral being edited: one row per sector
// 1..MaxSettori of the type chosen in the peripheral editor (the number, a
// blank, the description; the row's data is the number), sorted, and the
// button that opens the sector editor. One instance at a time.
#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmLSettori : public QWidget {
    Q_OBJECT
public:
    // The sectors list, holding `tenuta` (the peripheral editor) until it closes.
    static FrmLSettori* Mostra(QWidget* tenuta);
    static FrmLSettori* Esistente();

    QGroupBox* Frame = nullptr;
    QListWidget* ListaSettori = nullptr;
    QPushButton* ApriSettoreButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    // Refills the list from gPerifericaEdit.
    void LoadLT();
    void RefreshLingua();
    // The sector of the selected row; 0 when none is selected.
    qint16 SettoreSelezionato() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmLSettori();
    void Apri();
};

} // namespace velkor
