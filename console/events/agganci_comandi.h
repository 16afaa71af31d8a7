// The command windows, not built yet: the names their issues fill, each with
// who calls it. Until then no command window opens. The command queue itself
// is built: console/events/coda_comandi.h.
//
// NOT YET WIRED (neutral bodies):
//   PrelevaSelezioneEsclusione   the expansion of a zone exclusion (command 6,
//                        item 0) by NuovoComandoInCoda: the zone-exclusion
//                        window's selected zones; none until it exists;
//   CaricaComandi, MostraMultipli, ApriPassword   the reception window and the
//                        site card (AgganciRicezione());
//   ComandiAperto, KeyComando, AggiornaComandi, MultiAperto   the event
//                        dispatcher (AgganciDispatcher()).
#pragma once

#include <QList>
#include <QString>

namespace velkor {

// The data values of the zones selected in the zone-exclusion window, in list
// order, deselecting them; empty when the window is not open.
QList<qint16> PrelevaSelezioneEsclusione();
// Loads and shows the command window for the current key. False when none opened.
bool CaricaComandi();
// Loads and shows the multiple-commands window. False when none opened.
bool MostraMultipli();
// Sets the pending command (and, for a camera, the recorder id and camera
// number it is for) and shows the password window FPassword. False when none opened.
bool ApriPassword(qint16 comandoInAttesa, qint16 idRegistratore, qint16 telecamera);
// The command window: open, its key, refresh; the multiple-commands window open.
bool ComandiAperto();
qint16 KeyComando();
void AggiornaComandi();
bool MultiAperto();

} // namespace velkor
