#include "console/events/agganci_comandi.h"

namespace velkor {

// A command queued before the command queue exists is not sent.
void NuovoComandoInCoda(qint16, qint16, qint16, bool, const QString&, qint16) {}
// Commands wait in the link's ring until the senders exist.
void PescaComando(qint16) {}
bool CaricaComandi()
{
    return false;
}
bool MostraMultipli()
{
    return false;
}
bool ApriPassword(qint16, qint16, qint16)
{
    return false;
}
bool ComandiAperto()
{
    return false;
}
qint16 KeyComando()
{
    return -1;
}
void AggiornaComandi() {}
bool MultiAperto()
{
    return false;
}

} // namespace velkor
