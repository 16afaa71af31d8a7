#include "console/shell/conferma.h"

#include "common/platform/timer.h"
#include "console/base/finestra_principale.h"
#include "console/shell/uscita.h"
#include "console/base/stato_console.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmeloperatori.h"

#include <QString>

namespace velkor {

qint16 gAzioneConferma = 0;

QWidget* FinestraDellAzione(qint16 azione)
{
    // The peripheral list of the other actions joins here when its window
    // exists.
    if (azione == AzioneConferma::StampaSchedaOperatore)
        return FrmElOperatori::Aperta();
    return azione == AzioneConferma::Uscita ? FinestraPrincipale() : nullptr;
}

void EseguiAzioneConferma(qint16 azione)
{
    EseguiProtetto([azione] {
        if (azione == AzioneConferma::Uscita)
            ConfermaUscita();
        if (azione == AzioneConferma::StampaSchedaOperatore) {
            if (FrmElOperatori* elenco = FrmElOperatori::Aperta())
                elenco->setEnabled(true);
            StampaSchedaOperatore();
        }
    }, QStringLiteral("error FrmConferma"));
}

void ResetConferma()
{
    gAzioneConferma = 0;
    gNessunDialogoAperto = -1;
}

} // namespace velkor
