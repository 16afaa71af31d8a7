// The installation's editors that the peripheral editor opens, each with who
// calls it. All are built now:
//   MostraDestroSensore   the reception window (AgganciRicezione()): the
//                         point pop-up, in destro_sensore.h (its window comes
//                         through the port the shell fills);
//   MostraFormSlot        the slot editor (the peripheral editor's ApriSlot);
//   MostraFrmNmSensore, MostraFrmSens   the number prompt of a new sensor
//                         and the sensor editor (the sensor buttons);
//   MostraAusiliari       the auxiliary-input window;
//   MostraFrmNmZona, MostraFrmNmElemento, MostraFrmNmAttuazione   the
//                         prompts of type-11 zones, elements and activation
//                         elements.
// The openers below are declared here for the peripheral editor and defined
// by the windows layer (windows/apertura_editori.cpp); nothing of the logic
// calls them. The peripheral editor's lists (NuovoNumSensore,
// RigheListaSensori, RigheListaZoneBrisko, RigheListaElementi,
// RigheListaAttuazioni) live in editori_sensori.h. The relay list, the
// remote-control list and the relay editor are hooks of
// console/devices/agganci_dispositivi.h.
#pragma once

#include "console/installation/destro_sensore.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace velkor {

// ---- editors opened from the peripheral editor (on gPerifericaEdit) -------------
// Each answers true when it opened its window; that window enables the
// peripheral editor again when it closes.

// The slot editor FormSlot on slot card `slot`.
bool MostraFormSlot(qint16 slot);
// The number prompt FrmNmSensore of a new own sensor.
bool MostraFrmNmSensore();
// The sensor editor frmSens on gZonaEdit / gNumSensoreEdit.
bool MostraFrmSens();
// The auxiliary-input window Ausiliari.
bool MostraAusiliari();
// The zone prompt FrmNmZona (gNuovoSensore, gZonaEdit).
bool MostraFrmNmZona();
// The element prompt FrmNmElemento of a type-11 zone.
bool MostraFrmNmElemento();
// The activation-element prompt FrmNmAttuazione.
bool MostraFrmNmAttuazione();

// One row of a list of the peripheral editor: its text and its data value.
struct RigaEditor {
    QString testo;
    qint16 dato = 0;
};

} // namespace velkor
