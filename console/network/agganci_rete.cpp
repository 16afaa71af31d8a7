#include "console/network/agganci_rete.h"

namespace velkor {

void ComunicazioneDiServizio(qint16, const QString&) {}
void ComunicazioneListaCentrali(qint16, const QString&) {}
void RiceviDatiPeriferica(qint16, const QString&) {}
void EseguiComandoVideo(const QString&) {}
void EseguiComandiTerminali(qint16) {}

void AccodaTerminali(const QString&) {}
void InviaEventiAiTerminali() {}
void InviaListeTerminali() {}
bool EditorServerAperto()
{
    return false;
}

void MostraFrmVA() {}
void MostraFrmMsgTerminali() {}
void MostraPasswordServer() {}
qint16 gVAAperto = 0;
qint16 gMsgTerminaliAperto = 0;
qint16 gPasswordServerAperto = 0;
void InitPasswordServer() {}
int ContaCodaPasswordServer()
{
    return 0;
}
void RichiediPasswordServer(qint16, qint16) {}
void DownLoadDato(qint16, qint16, qint16, QString&, const QString&) {}

void ResetAgganciRete()
{
    gVAAperto = 0;
    gMsgTerminaliAperto = 0;
    gPasswordServerAperto = 0;
}

} // namespace velkor
