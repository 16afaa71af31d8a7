// The editors that the peripheral editor opens on the working copy
// gPerifericaEdit, each with who calls it: the slot editor (ApriSlot), the
// number prompt of a new sensor and the sensor editor (the sensor buttons),
// the auxiliary-input window, and the prompts of type-11 zones, elements and
// activation elements. Each answers true when it opened its window; that
// window enables the peripheral editor again when it closes.
#pragma once

#include <QtGlobal>

namespace velkor {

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

} // namespace velkor
