// The shape shared by the element and activation-element prompts of a
// type-11 peripheral: a code box of four characters (zone or group) and an
// element box of two, filled with gZonaEdit and gNumSensoreEdit as proposals;
// an element above 99 or below 0 puts the proposal back. Continue asks the
// prompt's rule; a refusal beeps and shows the proposal again.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class PromptElemento : public FinestraEditore {
    Q_OBJECT
public:
    QGroupBox* Frame = nullptr;
    QLabel* LabelZona = nullptr;
    QLineEdit* NmZona = nullptr;
    QLabel* LabelElemento = nullptr;
    QLineEdit* NmSens = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

protected:
    PromptElemento(const char* nome, qint16 testoFrame, qint16 testoZona, qint16 testoElemento);
    void closeEvent(QCloseEvent* evento) override;
    // The prompt's rule on (element, code); true when accepted.
    virtual bool Accetta(qint16 elemento, qint16 codice) = 0;
    // Opens the element's editor for `chiamante` once the prompt has closed.
    virtual void ApriEditore(QWidget* chiamante) = 0;

private:
    void Cambiato();
    void Continua();

    bool m_continuato = false;
};

} // namespace velkor
