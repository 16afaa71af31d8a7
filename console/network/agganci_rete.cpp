#include "console/network/agganci_rete.h"

namespace velkor {

void ComunicazioneListaCentrali(qint16, const QString&) {}
void RiceviDatiPeriferica(qint16, const QString&) {}
void EseguiComandoVideo(const QString&) {}

void InviaStatoPeriferiche(qint16, qint16, qint16, qint16) {}
void SegnaPerifericaConfermata(qint16, qint16, qint16) {}
void RichiediStatoPeriferiche(qint16) {}
void TrasmettiListaCodPeriferiche(qint16, qint16) {}
void TrasmettiListaVideoCamere(qint16, qint16) {}
void RiceviListaVideoCamere(qint16, const QString&) {}
void ScartaVideoCamereServer() {}
void InviaCameraAiTerminali(const QString&, qint16, qint16) {}


void AccodaTerminali(const QString&) {}
void InviaEventiAiTerminali() {}
void InviaListeTerminali() {}
bool EditorServerAperto()
{
    return false;
}

void DownLoadDato(qint16, qint16, qint16, QString&, const QString&) {}

void ResetAgganciRete()
{
    ResetValoriAnalogici();
    ResetMsgTerminali();
}

} // namespace velkor
