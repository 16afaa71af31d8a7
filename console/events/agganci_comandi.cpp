/*
 * Gives neutral answers for the command windows: no zones selected, nothing opened, key -1, and a
 * refresh that does nothing.
 */
#include "console/events/agganci_comandi.h"

namespace velkor {

QList<qint16> PrelevaSelezioneEsclusione()
{
    return {};
}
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
