// The automatic-entry tab of every device editor: the restore flag DisAuto,
// the entry grid GridAuto (the entry's index, hidden; with presets the
// camera preset; the event; the peripheral; the sensor) and the guided
// choice of a new entry in three steps: the event (FrmEventi), then the
// peripheral and sector (FrmPeriferica), then, for an event that carries a
// zone, the sensor (FrmSensore). Only one step frame is active at a time; the
// grid and the Add and Remove buttons are hidden while an entry is chosen.
// A missing choice beeps and changes nothing.
//
// The widget works on the entries of the editor's work copy, bound with
// Carica; removing an entry marks it (TipoEvento -1) and removing the last
// row hides the grid, whose first row the next entry fills again. The rules
// are console/devices/entrate_automatiche.h.
#pragma once

#include "common/formato.h"
#include "console/devices/attivazione_automatica.h"
#include "console/devices/entrate_automatiche.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velkor {

class EditorEntrate : public QWidget {
    Q_OBJECT
public:
    // `conPreset`: the camera editor's preset column and box.
    explicit EditorEntrate(bool conPreset, QWidget* parent = nullptr);

    // Binds the work copy's entries, fills the pick lists and shows one grid
    // row per live entry, in entry order.
    void Carica(Tabella1<TAutoAttivazione>* voci, qint16* NumAuto);
    // Appends the entry chosen in the three lists to the work copy and the grid.
    void AggiungiAuto();
    // Empties the grid, hides it and sets gRigheAuto to 0 (the work copy
    // keeps its entries).
    void ClearGridAuto();

    QCheckBox* DisAuto = nullptr;
    QPushButton* AggiungiButton = nullptr;
    QPushButton* TogliButton = nullptr;
    QLabel* LabelPreset = nullptr; // null without presets
    QLineEdit* NumPreset = nullptr;
    QTableWidget* GridAuto = nullptr;
    QGroupBox* FrmEventi = nullptr;
    QComboBox* ListaEventi = nullptr;
    QPushButton* OkEventiButton = nullptr;
    QPushButton* AnnullaEventiButton = nullptr;
    QGroupBox* FrmPeriferica = nullptr;
    QComboBox* ListaPeriferiche = nullptr;
    QPushButton* OkPerifericaButton = nullptr;
    QPushButton* AnnullaPerifericaButton = nullptr;
    QGroupBox* FrmSensore = nullptr;
    QComboBox* ListaSensori = nullptr;
    QPushButton* OkSensoreButton = nullptr;
    QPushButton* AnnullaSensoreButton = nullptr;

private:
    // The step frame "Frm" + radice with its list and its Ok and Annulla buttons.
    QGroupBox* Passo(const char* radice, qint16 testo, QComboBox*& lista, QPushButton*& ok, QPushButton*& annulla);
    void Aggiungi();
    void OkEventi();
    void AnnullaEventi();
    void OkPeriferica();
    void AnnullaPeriferica();
    void OkSensore();
    void AnnullaSensore();
    void Togli();
    // The grid row of an entry: its index and texts.
    void AggiungiRiga(qint16 n, qint16 preset, const QStringList& testi);
    void MostraPreset(bool visibile);
    void Riempi(QComboBox* lista, const QList<VoceScelta>& voci);

    bool m_conPreset = false;
    int m_colonnaEvento = 1; // the event's column (2 with presets)
    qint16 m_preset = 0;     // the last preset number the box held
    QList<VoceScelta> m_periferiche;
    Tabella1<TAutoAttivazione>* m_voci = nullptr;
    qint16* m_numAuto = nullptr;
};

// Reads a box of whole non-negative numbers into `valore`; anything else
// leaves `valore` as it was, puts it back in the box and beeps. False then.
bool LeggiNumeroCasella(QLineEdit* casella, qint32& valore);

} // namespace velkor
