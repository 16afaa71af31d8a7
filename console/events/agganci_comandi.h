// The command queue, its senders and the command windows, not built yet: the
// names their issues fill, each with who calls it. Until then commands wait
// in their link's ring and no command window opens.
//
// NOT YET WIRED (neutral bodies):
//   NuovoComandoInCoda   the receiver protocol's retries (AgganciLink()
//                        of console/links/agganci_collegamenti.h);
//   PescaComando         the command timer (AgganciLink());
//   CaricaComandi, MostraMultipli, ApriPassword   the reception window and the
//                        site card (AgganciRicezione());
//   ComandiAperto, KeyComando, AggiornaComandi, MultiAperto   the event
//                        dispatcher (AgganciDispatcher()).
#pragma once

#include <QString>

namespace velkor {

// Queues a command for the key's unit on its link's waiting-command ring.
void NuovoComandoInCoda(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);
// Takes one command from link i's waiting-command ring and sends it.
void PescaComando(qint16 i);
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
