#include "console/shell/conferma.h"

#include "common/platform/timer.h"
#include "console/base/finestra_principale.h"
#include "console/shell/uscita.h"
#include "console/base/stato_console.h"

#include <QString>

namespace velkor {

qint16 gAzioneConferma = 0;

QWidget* FinestraDellAzione(qint16 azione)
{
    // The peripheral list and the operator list of the other actions join
    // here when their windows exist.
    return azione == AzioneConferma::Uscita ? FinestraPrincipale() : nullptr;
}

void EseguiAzioneConferma(qint16 azione)
{
    EseguiProtetto([azione] {
        if (azione == AzioneConferma::Uscita)
            ConfermaUscita();
    }, QStringLiteral("error FrmConferma"));
}

void ResetConferma()
{
    gAzioneConferma = 0;
    gNessunDialogoAperto = -1;
}

} // namespace velkor
