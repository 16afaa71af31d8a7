#include "console/network/agganci_rete.h"

#include "console/maps/mappa_periferiche.h"

namespace velkor {

void ComunicazioneListaCentrali(qint16, const QString&) {}
void EseguiComandoVideo(const QString&) {}

void InviaStatoPeriferiche(qint16, qint16, qint16, qint16) {}
void RiceviListaVideoCamere(qint16, const QString&) {}
void ScartaVideoCamereServer() {}
void InviaCameraAiTerminali(const QString&, qint16, qint16) {}

void AccodaTerminali(const QString&) {}
void InviaEventiAiTerminali() {}
bool EditorServerAperto()
{
    return gMappaPerifericheAperta != 0;
}

void ResetAgganciRete()
{
    ResetValoriAnalogici();
    ResetMsgTerminali();
}

} // namespace velkor
