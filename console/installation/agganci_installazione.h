// The installation's windows not built yet: the names their issues fill,
// each with who calls it.
//
// Built: the peripherals window, the number prompt, the directory, the sector
// list and editor and the peripheral editor (console/installation/windows);
// LoadListaPeriferiche and RefreshVersioneListaPeriferiche live in
// windows/frmlperiferiche.h now.
//
// NOT YET WIRED (neutral bodies): each editor opener logs once that its
// editor is not available, opens nothing and answers false, so that the
// peripheral editor stays enabled; each list answers no rows, and
// NuovoNumSensore proposes 1 (the number of an empty list).
//   MostraDestroSensore   the reception window (AgganciRicezione());
//   MostraFormSlot        the slot editor (the peripheral editor's ApriSlot);
//   MostraFrmNmSensore, MostraFrmSens   the number prompt of a new sensor
//                         and the sensor editor (the sensor buttons);
//   MostraAusiliari       the auxiliary-input window;
//   MostraFrmNmZona, MostraFrmNmElemento, MostraFrmNmAttuazione   the
//                         prompts of type-11 zones, elements and activation
//                         elements;
//   NuovoNumSensore, RigheListaSensori, RigheListaZoneBrisko,
//   RigheListaElementi, RigheListaAttuazioni   the peripheral editor's lists.
// The relay list, the remote-control list and the relay editor are hooks of
// console/devices/agganci_dispositivi.h.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace velkor {

// The point pop-up of a zone of a Tavelo-family panel.
void MostraDestroSensore(qint16 key, qint16 zona);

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

// ---- the peripheral editor's lists ------------------------------------------------

// One row of a list of the peripheral editor: its text and its data value.
struct RigaEditor {
    QString testo;
    qint16 dato = 0;
};

// The number proposed for a new own sensor (also into gNumSensoreEdit).
qint16 NuovoNumSensore();
// The own sensors of gPerifericaEdit, by sector when perSettore.
QList<RigaEditor> RigheListaSensori(bool perSettore);
// The type-11 zones of gPerifericaEdit.
QList<RigaEditor> RigheListaZoneBrisko();
// The elements of the type-11 zones (rows of the sensor list).
QList<RigaEditor> RigheListaElementi();
// The elements of the activation groups.
QList<RigaEditor> RigheListaAttuazioni();

} // namespace velkor
