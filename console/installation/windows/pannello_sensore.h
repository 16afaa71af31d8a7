// The controls that the sensor editors share (frmSens, frmSensAna, frmImpAux
// and the input editor frmLineaConv): description, sensor type with its
// picture, level, acknowledgement with its two actions, and the sector box.
// Not a window of its own: each editor holds one and names its captions. The
// editors add the map tab FrmMappe, the sensor's own map placements, which is
// shown only while the maps are not kept in the maps database.
#pragma once

#include "console/maps/piazzamento_dispositivi.h"

#include <QWidget>
#include <functional>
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

    // Adds the map tab of `editore`: `voce` finds the record edited (its
    // placements change in place), `oggetti` gives the placing window's kind,
    // object number, slot and line for it. The placing window opened from the
    // tab closes with the editor.
    void AggiungiMappe(QWidget* editore, std::function<TSensore*()> voce,
                       std::function<RichiestaSensoriMappa()> oggetti);
    // The tab's list refilled from the record; the tab shown when `offerte`
    // and the maps are not in the maps database.
    void LoadMappe(bool offerte = true);

    QLineEdit* Descrizione = nullptr;
    QComboBox* TipoSensore = nullptr;
    QComboBox* Livello = nullptr;
    QCheckBox* RichiestoAck = nullptr;
    QLineEdit* Azione1 = nullptr;
    QLineEdit* Azione2 = nullptr;
    QLineEdit* settore = nullptr;
    QLabel* ImgSens = nullptr;
    std::vector<QLabel*> LabelSensore; // 0 description, 1 type, 2 level, 3 sector, 4 actions
    QGroupBox* FrmMappe = nullptr;     // the map tab, once added

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ApriPiazzamento(qint16 posizione);
    void MostraImmagine();
    void MostraAzioni();
    void LasciaSettore();

    qint16 m_tipo = 0;
    std::function<RichiestaSensoriMappa()> m_oggetti;
};

} // namespace velkor
