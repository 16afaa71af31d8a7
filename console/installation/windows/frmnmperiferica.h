// The number prompt of a new peripheral: three digits, the lowest free
// number proposed; Continue opens the peripheral editor on a new peripheral
// of that number, a number in use or 000 is refused with a beep.
#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class FrmNmPeriferica : public QWidget {
    Q_OBJECT
public:
    // The number prompt, holding `tenuta` (the peripherals list) until it
    // closes; Continue hands the list over to the peripheral editor.
    static FrmNmPeriferica* Mostra(QWidget* tenuta);
    static FrmNmPeriferica* Esistente();

    QGroupBox* Frame = nullptr;
    QLineEdit* NmPeriferica = nullptr;
    QPushButton* ContinuaNumPerButton = nullptr;
    QPushButton* AnnullaNumPerButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmNmPeriferica();
    void Cambiato();
    void Continua();
    void Annulla();
};

} // namespace velkor
