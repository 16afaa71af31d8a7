// The working copy of the peripheral editor and the globals that the editor
// hands to the editors it opens (sectors, slot cards, sensors, type-11 zones
// and their elements, activation groups, relays). Nothing here reaches a
// database: the editor's save registers the working copy.
#pragma once

#include "console/installation/periferica.h"

namespace velkor {

// The peripheral being edited.
extern TPeriferica gPerifericaEdit;
// -1 while an editor opened from the peripheral editor edits a new item, 0 an existing one.
extern qint16 gNuovoSensore;
// Index of the type-11 zone or activation group whose element is edited; 0 for own sensors.
extern qint16 gZonaEdit;
// Number of the sensor or element edited.
extern qint16 gNumSensoreEdit;
// -1 while the relay editor edits an element of an activation group.
extern qint16 gEditAttuazione;
// -1: the relay list shows the transmission devices.
extern qint16 gListaTrasmDevice;
// -1: the relay list shows the relays of a type-11 peripheral.
extern qint16 gReleBrisko;

// A new peripheral of the local server numbered CodPeriferica in the working
// copy: every field cleared. When a slot of one of this console's links
// already carries that number, the copy is bound to that slot, so that the
// save rebuilds the keys the slot holds for it.
void NuovaPerifericaEdit(qint16 CodPeriferica);
// The slot of a panel link (neither MON nor TER) that carries the pair, as
// link and slot indexes; false when none does.
bool CercaSlotPeriferica(qint16 ServId, qint16 CodPeriferica, qint16& link, qint16& slot);

void ResetPerifericaEdit();

} // namespace velkor
