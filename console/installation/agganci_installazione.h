// The installation's windows not built yet: the names their issues fill,
// each with who calls it.
//
// NOT YET WIRED (neutral bodies):
//   LoadListaPeriferiche  the start-up sequence (the peripheral list window);
//   RefreshVersioneListaPeriferiche   the language refresh;
//   MostraDestroSensore   the reception window (AgganciRicezione()).
#pragma once

#include <QtGlobal>

namespace velkor {

// Fills the peripheral list window with the local server's peripherals.
void LoadListaPeriferiche();
// Captions of the peripheral list window in the current language.
void RefreshVersioneListaPeriferiche();
// The point pop-up of a zone of a Tavelo-family panel.
void MostraDestroSensore(qint16 key, qint16 zona);

} // namespace velkor
