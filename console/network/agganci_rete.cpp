#include "console/network/agganci_rete.h"

namespace velkor {

void ComunicazioneListaCentrali(qint16, const QString&) {}
void EseguiComandoVideo(const QString&) {}

void InviaStatoPeriferiche(qint16, qint16, qint16, qint16) {}
void RiceviListaVideoCamere(qint16, const QString&) {}
void ScartaVideoCamereServer() {}
void InviaCameraAiTerminali(const QString&, qint16, qint16) {}

void UpdateLedMsgTerminali() {}
void RicaricaFinestraConnessi(qint16) {}

void AccodaTerminali(const QString&) {}
void InviaEventiAiTerminali() {}
bool EditorServerAperto()
{
    return false;
}

void MostraFrmVA() {}
void MostraFrmMsgTerminali() {}
qint16 gVAAperto = 0;
qint16 gMsgTerminaliAperto = 0;

void ResetAgganciRete()
{
    gVAAperto = 0;
    gMsgTerminaliAperto = 0;
}

} // namespace velkor
