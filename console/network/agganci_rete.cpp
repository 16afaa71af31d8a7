#include "console/network/agganci_rete.h"

namespace velkor {

void ComunicazioneListaCentrali(qint16, const QString&) {}

void RiceviListaVideoCamere(qint16, const QString&) {}
void ScartaVideoCamereServer() {}

bool EditorServerAperto()
{
    return false;
}

void ResetAgganciRete()
{
    ResetValoriAnalogici();
    ResetMsgTerminali();
}

} // namespace velkor
