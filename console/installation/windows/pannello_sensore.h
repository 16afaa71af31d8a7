// The controls that the sensor editors share (frmSens, frmSensAna, frmImpAux
// and the input editor frmLineaConv): description, sensor type with its
// picture, level, acknowledgement with its two actions, and the sector box.
// Not a window of its own: each editor holds one and names its captions.
#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velkor {

struct TSensore;

class PannelloSensore : public QWidget {
    Q_OBJECT
public:
    // `nomeDescrizione` names the description box (DescrSensore, DescrLinea...).
    PannelloSensore(QWidget* genitore, const char* nomeDescrizione, int lunghezzaDescrizione);

    // The 21 sensor type names of the icon store, `indice` selected.
    void LoadListaTipiSensori(qint16 indice);
    // Captions: description 127, type 121, level 532, sector 326, actions 538,
    // acknowledgement 537; the levels 533..535; the language's font.
    void RefreshLingua();
    // The sector box and its label; `tipo` bounds the sector (and gives the box
    // two characters when the type has ten sectors or more).
    void MostraSettore(bool visibile, qint16 tipo);
    // The entry's fields into the controls.
    void Mostra(const TSensore& s);
    // The controls of a new entry: the description given, type 0, sector 1,
    // level 0, no acknowledgement, no actions.
    void Preset(const QString& descrizione);
    // The controls into the entry (the sector only when `conSettore`).
    void Scrivi(TSensore& s, bool conSettore) const;

    QLineEdit* Descrizione = nullptr;
    QComboBox* TipoSensore = nullptr;
    QComboBox* Livello = nullptr;
    QCheckBox* RichiestoAck = nullptr;
    QLineEdit* Azione1 = nullptr;
    QLineEdit* Azione2 = nullptr;
    QLineEdit* settore = nullptr;
    QLabel* ImgSens = nullptr;
    std::vector<QLabel*> LabelSensore; // 0 description, 1 type, 2 level, 3 sector, 4 actions
    QGroupBox* FrmMappe = nullptr;     // legacy map placements: always hidden (maps live in the database)

private:
    void MostraImmagine();
    void MostraAzioni();
    void LasciaSettore();

    qint16 m_tipo = 0;
};

} // namespace velkor
