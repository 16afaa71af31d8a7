// Maps, panels and icons: what the rest of the console calls of them, each
// with who calls it.
//
// Built (declared in their modules, which this header includes so that the
// callers need nothing more):
//   icone.h         the icon store: IconaGenerale (the pop-up message, the
//                   acknowledgement window, the site card and the reception
//                   window's pictures), TestoEtichettaIcona (the reception
//                   window, AgganciRicezione()), DescrizioneTipoSensore (the
//                   peripheral sheet), and the start-up steps
//                   LoadCfgDimIcone, LoadControlliIcone, LoadIcone,
//                   CopiaIconeRicezione (console/shell/avvio.cpp);
//   mappe.h         gMappaPrincipale, ElencoMappe (the reception window),
//                   AggiornaListaMappe, RicollegaItemMappe (the peripheral
//                   lists and the key table, after the keys were rebuilt),
//                   InitTipiItem, LoadDatiMappe (start-up);
//   giro_mappe.h    CercaMappaEvento, CercaMappaSettore, CercaMappaCamera,
//                   AccodaMappa (the reception window, the site card and the
//                   event dispatcher), RilasciaMappa, TogliSettoreDaGiro (the
//                   reception list, when an entry leaves it), InitGiroMappe;
//   vista_mappa.h   VisualizzaMappa, MappaVisualizzata, PrioritaMappaCorrente,
//                   MappaFinestraAperta, MappaAggiorna (the event dispatcher,
//                   AgganciDispatcher()), PuntoMappaCorrente (below);
//   TelecamereMappe (below) the cameras of the video recorders
//                   (console/devices/video_camere.h) with their per-device
//                   map placements: the map editor's item dialog and grid,
//                   the placing windows and the conversion of placements
//                   into maps.
//
// NOT YET WIRED (neutral bodies in agganci_mappe.cpp):
//   PannelloAggiorna     the event dispatcher (the panel of peripherals);
//   ChiudiClickMappa, MappaLegacyAperta   the event dispatcher;
//   MostraClickPeriferica, MostraClickRele, MostraClickSensore   the click
//                        windows of the maps, opened by a click on a map item
//                        (MostraClickRele also by the password confirmation
//                        of a map command, console/events/comandi_finestre.cpp);
//   ElementoMappaSelezionato   the password confirmation of a map point
//                        command (console/events/comandi_finestre.cpp).
//
// The relay panel of the relay-card points, from the main window's LedMnu,
// is built: MostraFrmPannelloRelay in console/maps/windows/frmpannellorelay.h.
#pragma once

#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/devices/uscite_pannello.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

namespace velkor {

// The general-state icon n (0..13) of the icon store; a null picture outside.
QPixmap IconaGenerale(qint16 n);

// The line and the slot of the point of the current map that the operator
// clicked (gMappaCorrente); false when no map point is current.
bool PuntoMappaCorrente(qint16& linea, qint16& slot);

// ---- not built yet -----------------------------------------------------------------

// The click windows of a map item: the unit (right button), an output (items
// 1..6), a sensor (items 7..9). False when none opened.
bool MostraClickPeriferica();
bool MostraClickRele();
bool MostraClickSensore();
// The key of the current map, its selected point and the point's zone key;
// false when no map point is selected.
bool ElementoMappaSelezionato(qint16& key, qint16& item, QString& chiaveZona);
// Closes the open click window of the maps (sensor, else output, else unit).
void ChiudiClickMappa();
// The legacy per-device map window is open.
bool MappaLegacyAperta();
// The panel of peripherals and its click window, for a key.
void PannelloAggiorna(qint16 key);

// One camera of a video recorder as the map editor sees it: the recorder's
// identifier (idCamera, what camera items store in GruppoCamera) and name,
// the camera's number on it and name, and its per-device map placements.
struct TelecameraMappa {
    qint16 IdRegistratore = 0;
    QString DescrRegistratore;
    qint16 Numero = 0;
    QString Descrizione;
    QList<TMappaDevice> Mappe; // placements 1..4 in order
};
// Every camera 1..NumCamere of every recorder, recorders in table order.
QList<TelecameraMappa> TelecamereMappe();

} // namespace velkor
