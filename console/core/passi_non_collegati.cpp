#include "console/core/passi_non_collegati.h"

#include "console/events/coda_eventi.h"

namespace velkor {

// Links are read but not yet scanned, bound, opened or polled.
void AbilitaFunzioniLink() {}
void LoadControlsCfgSeriale() {}
void OpenMultiCom() {}
void LoadEnquireListe() {}
void ImpostaIntervalliTick() {}
// Will set the interval of the link window's command timer AttivaComandi.
void ImpostaIntervalloComandi(int) {}
void LoadTerminalControls() {}
void InviaListeTerminali() {}

bool PortaCollegamentoAperta(qint16) { return false; }

qint16 gHaLinkRete = 0;
qint16 gHaLinkTavelo = 0;
qint16 gHaLinkOrbex = 0;
qint16 gHaLinkBrisko = 0;
qint16 gHaLinkDiretto = 0;
qint16 gHaLinkTTV = 0;
qint16 gHaLinkTOB = 0;
qint16 gHaLinkTBK = 0;
qint16 gVideoAttivo = 0;

// Without components there is nothing to wait for.
void InitDriverTavelo() {}
void InitDriverOrbex() {}
void InitDriverBrisko() {}
bool TaveloProntoPerUscire() { return true; }
bool OrbexProntoPerUscire() { return true; }
bool BriskoProntoPerUscire() { return true; }
bool DirettoProntoPerUscire() { return true; }
void ChiudiVideo() {}

// Will dispatch the record (reception list, acknowledgement, sounds, print,
// windows, activations, terminals); until then the record is only taken, so
// that the queue drains one record a tick and the side queues get their turn.
void PescaEvento()
{
    PrelevaEvento();
}
void SpegniSuono() {}
qint16 gBeepContinuo = 0;
// Will print the waiting lines on destination 1; until then they wait.
void StampaEventiInCoda() {}
void InviaEventiAiTerminali() {}
void InitStorico() {}
void ControllaArchiviazione() {}
void CreaStoricoOra() {}
void TravasaOra() {}

void AddFinestraAttiva(qint16, qint16) {}
void RiattivaFinestraSotto() {}
// Will show frmAck, which sets gAckAperto while it is open.
void MostraFrmAck() {}
qint16 gAckAperto = 0;
void MostraFrmVA() {}
void MostraFrmMsgTerminali() {}
void MostraPasswordServer() {}
qint16 gVAAperto = 0;
qint16 gMsgTerminaliAperto = 0;
qint16 gPasswordServerAperto = 0;
void InitPasswordServer() {}
int ContaCodaPasswordServer() { return 0; }
void AdattaRisoluzioneRicezione() {}
void RefreshVersioneListaPeriferiche() {}
void RefreshVersioneRicezione() {}

// No operators: the console starts without a login.
void LoadListaOperatori() {}
int NumeroOperatori() { return 0; }
void AzzeraOperatori() {}
void MostraLogin() {}
void LogoutOperatore() {}
void AggiornaPanelOra() {}
void RefreshLinguaOperatori() {}

void LoadListaPeriferiche() {}
void InitKeys() {}
void LoadCfgDimIcone() {}
void LoadControlliIcone() {}
void LoadIcone() {}
void CopiaIconeRicezione() {}
void InitGiroMappe() {}
void InitTipiItem() {}
void LoadDatiMappe() {}

void ResetPassiNonCollegati()
{
    gHaLinkRete = 0;
    gHaLinkTavelo = 0;
    gHaLinkOrbex = 0;
    gHaLinkBrisko = 0;
    gHaLinkDiretto = 0;
    gHaLinkTTV = 0;
    gHaLinkTOB = 0;
    gHaLinkTBK = 0;
    gVideoAttivo = 0;
    gBeepContinuo = 0;
    gAckAperto = 0;
    gVAAperto = 0;
    gMsgTerminaliAperto = 0;
    gPasswordServerAperto = 0;
}

} // namespace velkor
