#include "console/network/agganci_rete.h"

#include "console/maps/mappa_periferiche.h"

namespace velkor {

void EseguiComandoVideo(const QString&) {}

void InviaStatoPeriferiche(qint16, qint16, qint16, qint16) {}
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
