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
//                   into maps;
//   click_mappe.h   MostraClickPeriferica, MostraClickRele, MostraClickSensore
//                   (the click windows of the maps, opened by a click on a
//                   map item; MostraClickRele also by the password
//                   confirmation of a map command,
//                   console/events/comandi_finestre.cpp), ChiudiClickMappa
//                   (the event dispatcher), ElementoMappaSelezionato (the
//                   password confirmation of a map point command),
//                   ChiudiFinestreClick (a terminal's panel list cleared);
//   pannello.h      PannelloAggiorna (the event dispatcher: the panel of
//                   peripherals' click window), RefreshPannello and
//                   NascondiSettori (a terminal's panel-list refresh);
//   MappaLegacyAperta (below) always false: the legacy per-device map
//                   window never opens on this console (its maps come from
//                   the maps database, gMappeSuDatabase).
//
// Every hook of this header is built. The relay panel of the relay-card points, from the main window's LedMnu,
// is built: MostraFrmPannelloRelay in console/maps/windows/frmpannellorelay.h.
#pragma once

#include "console/maps/click_mappe.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/pannello.h"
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

// The legacy per-device map window is open: never on this console.
bool MappaLegacyAperta();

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
