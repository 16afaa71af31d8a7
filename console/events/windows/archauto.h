// The automatic archiving window: automatic archiving on or off, the period
// of a new history and of the transfer with the next due day of each, and two
// buttons that ask the main tick for a new history or a transfer now (they
// only raise the request flags). The main window is disabled while it is open.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velkor {

class ArchAuto : public QWidget {
    Q_OBJECT
public:
    static ArchAuto* Mostra();
    static ArchAuto* Esistente();

    QGroupBox* FrmArchAuto = nullptr;
    QCheckBox* Automatica = nullptr;
    QGroupBox* FrmCreazione = nullptr;
    std::vector<QRadioButton*> CreaArchivio; // 0..3
    QLabel* ProssimaCreazione = nullptr;
    QGroupBox* FrmTravaso = nullptr;
    std::vector<QRadioButton*> TrasfDati;    // 0..2
    QLabel* ProssimoTravaso = nullptr;
    QPushButton* CreaStoricoOraButton = nullptr;
    QPushButton* TravasaOraButton = nullptr;
    QPushButton* SalvaButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    void Salva();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    ArchAuto();
};

} // namespace velkor
