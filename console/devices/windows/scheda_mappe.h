// The map tab of a device editor (FrmImpRele, FrmImpVideoCamera, and the
// sensor editors through CreaSchedaMappe): the frame
// FrmMappe with the list of the device's map placements, ListaMappe, and the
// buttons to add, change, remove and open one. Add and change ask the file
// chooser for a picture, the editor disabled meanwhile; the chosen picture
// goes into the list and into the work copy at 100, 100 (the chooser's take
// for that editor). Open shows the placing window on the selected
// placement. The editor says how its work copy is read and changed.
#pragma once

#include "common/attivazione_automatica.h"
#include "common/formato.h"
#include "console/devices/mappe_dispositivo.h"

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

namespace velkor {

class SchedaMappe : public QGroupBox {
    Q_OBJECT
public:
    using Accesso = AccessoMappe;

    // `editore` is the window disabled while the chooser is open;
    // `richiedente` names it in the chooser's log.
    SchedaMappe(QWidget* editore, const QString& richiedente, Accesso accesso);

    // The list filled from the work copy, its first row selected, the buttons set.
    void LoadMappe();
    // The buttons follow the number of maps listed.
    void AbilitaBottoniMappe();
    // The placing window opened from this tab closed (its editor is closing).
    void ChiudiPiazzamento();

    QListWidget* ListaMappe = nullptr;
    QPushButton* AggiungiMappaButton = nullptr;
    QPushButton* CambiaMappaButton = nullptr;
    QPushButton* TogliMappaButton = nullptr;
    QPushButton* ApriMappaButton = nullptr;

private:
    // The selected position (1..4), 0 none.
    qint16 Selezionata() const;
    void ChiediFile(qint16 posizione, bool aggiungi);
    void Togli();
    void Apri();

    QWidget* m_editore;
    QString m_richiedente;
    Accesso m_accesso;
    bool m_piazzamentoAperto = false;
};

} // namespace velkor
