// The filter window: for the event codes that go through the operator
// filters, how the console calls for attention (beep or sound and its repeat,
// pop-up message, print, window action). It edits the working copy
// gFiltriModifica; Save puts it into gFiltri and stores it, Cancel drops it.
// The main window is disabled while it is open. Several codes can be selected
// at once: a change then applies to all of them. One instance at a time.
#pragma once

#include "console/events/filtri.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velkor {

class FrmEventi : public QWidget {
    Q_OBJECT
public:
    // The open window, created (loaded) on first use.
    static FrmEventi* Istanza();
    static bool Aperta();
    // Opens the window over the main window (the events entry of the setup menu).
    static void Mostra();

    QGroupBox* Frame1 = nullptr;            // the code list
    QListWidget* ListEV = nullptr;          // codes by name; item data = the code
    QGroupBox* FrameImpostazioni = nullptr; // caption: the selected code's name
    QCheckBox* CheckBeep = nullptr;
    QCheckBox* CheckMessaggio = nullptr;
    QCheckBox* CheckStampa = nullptr;
    QCheckBox* CheckRipeti = nullptr;
    QListWidget* ListaSuoni = nullptr;      // 0 the plain beep, 1..20 the sound slots
    QGroupBox* FrameAttiva = nullptr;
    std::vector<QRadioButton*> OptAttiva;   // 0 none, 1 reception, 2 site card, 3 map
    QPushButton* SalvaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    // The codes selected in ListEV, in list order.
    std::vector<qint16> CodiciSelezionati() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmEventi();
    void CaricaListe();
    void MostraSelezione();
    void AggiornaVisibilita();
    void AggiornaRipeti();
    // Stores `valore` into one array of the working copy for every selected code.
    void Memorizza(Filtri::Valori Filtri::*valori, qint16 valore);
    void Salva();
    void Annulla();

    bool m_aggiornamento = false; // the controls are being filled, not changed
};

} // namespace velkor
