/*
 * Supplies empty bodies and zero values for steps the shell calls, so that the counts report
 * nothing waiting and the flags no window open.
 */
#include "console/shell/passi_non_collegati.h"

#include "console/events/coda_eventi.h"

namespace velkor {

void InviaListeTerminali() {}

void ChiudiVideo() {}

void InviaEventiAiTerminali() {}
void InitStorico() {}
void ControllaArchiviazione() {}
void CreaStoricoOra() {}
void TravasaOra() {}

void MostraFrmVA() {}
void MostraFrmMsgTerminali() {}
void MostraPasswordServer() {}
// 0 is the closed state of these three flags: the main tick holds a window back on -1, the
// password one on anything but 0.
qint16 gVAAperto = 0;
qint16 gMsgTerminaliAperto = 0;
qint16 gPasswordServerAperto = 0;
void InitPasswordServer() {}
int ContaCodaPasswordServer() { return 0; }
void RefreshVersioneListaPeriferiche() {}

// No operators: the console starts without a login.
void LoadListaOperatori() {}
int NumeroOperatori() { return 0; }
void AzzeraOperatori() {}
void MostraLogin() {}
void LogoutOperatore() {}
void AggiornaPanelOra() {}
void RefreshLinguaOperatori() {}

void LoadListaPeriferiche() {}
void LoadCfgDimIcone() {}
void LoadControlliIcone() {}
void LoadIcone() {}
void CopiaIconeRicezione() {}
void InitGiroMappe() {}
void InitTipiItem() {}
void LoadDatiMappe() {}

// The flags are the only state kept here.
void ResetPassiNonCollegati()
{
    gVAAperto = 0;
    gMsgTerminaliAperto = 0;
    gPasswordServerAperto = 0;
}

} // namespace velkor
