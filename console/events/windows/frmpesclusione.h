// The partial-exclusion window FrmPEsclusione of a panel of the Tavelo family:
// the slot cards with lines in ListaSlot, the two lines of the chosen card in
// ListaLinee, the options ZMS ("Zona", "Sensore", "Modulo") and in ListaZone
// the line's zone names or the sensors of one of its two modules; the action
// button PEscludiButton queues one exclusion or inclusion per selected row,
// ChiudiPEsclusioniButton closes. One instance, loaded at each opening and
// unloaded at every way out.
#pragma once

#include "console/events/comandi_finestre.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velkor {

class FrmPEsclusione : public QWidget {
    Q_OBJECT
public:
    static void SetIncludi(qint16 modo);
    static bool Mostra();
    static FrmPEsclusione* Aperta();
    static void Scarica();

    void LoadListaSlot();
    void LoadListaLinee();
    void LoadListaZMS();
    void LoadListaZone();
    void LoadListaSensoriSlot(qint16 modulo);
    void Esegui();

    QGroupBox* Frame = nullptr;
    QComboBox* ListaSlot = nullptr;
    QComboBox* ListaLinee = nullptr;
    std::vector<QRadioButton*> ZMS; // 0 "Zona", 1 "Sensore", 2 "Modulo"
    QListWidget* ListaZone = nullptr;
    QPushButton* PEscludiButton = nullptr;
    QPushButton* ChiudiPEsclusioniButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmPEsclusione();
    void Riempi(const QList<RigaLista>& righe);
    TipoListaZone Tipo() const;
    qint16 m_slot = 0;
    qint16 m_linea = 0;
    bool m_scaricata = false;
};

} // namespace velkor
