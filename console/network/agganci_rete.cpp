#include "console/network/agganci_rete.h"

namespace velkor {

void EseguiComandoVideo(const QString&) {}

void InviaStatoPeriferiche(qint16, qint16, qint16, qint16) {}
void InviaCameraAiTerminali(const QString&, qint16, qint16) {}

void AccodaTerminali(const QString&) {}
void InviaEventiAiTerminali() {}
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
