/*
 * Maps a confirmation action code to the window it blocks and to the work done on Continue.
 * EseguiAzioneConferma dispatches the code under EseguiProtetto, and the branches for the list
 * windows hand the blocked window back through RestituisciFinestra. gAzioneConferma is only stored
 * and cleared here: both functions act on the code passed to them.
 */
#include "console/shell/conferma.h"

#include "common/platform/timer.h"
#include "common/windows/custode_finestre.h"
#include "console/base/finestra_principale.h"
#include "console/shell/uscita.h"
#include "console/base/stato_console.h"
#include "console/events/stampa_periferica.h"
#include "console/installation/cancellazione_periferica.h"
#include "console/installation/windows/frmelperiferiche.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmeloperatori.h"

#include <QString>

namespace velkor {

qint16 gAzioneConferma = 0;

QWidget* FinestraDellAzione(qint16 azione)
{
    switch (azione) {
    case AzioneConferma::Uscita:
        return FinestraPrincipale();
    case AzioneConferma::CancellaPeriferica:
        return FrmLPeriferiche::Istanza();
    case AzioneConferma::StampaPeriferica:
        return FrmElPeriferiche::Esistente();
    case AzioneConferma::StampaSchedaOperatore:
        return FrmElOperatori::Aperta();
    default:
        return nullptr;
    }
}

namespace {

// The peripheral selected in the peripherals window is deleted: its row
// first, then everything of it.
void ConfermaCancellaPeriferica()
{
    FrmLPeriferiche* lista = FrmLPeriferiche::Istanza();
    const qint16 codice = lista->CodiceSelezionato();
    // A code of 0 or less counts as no selection: nothing is deleted, but the window is still
    // handed back below.
    if (codice > 0) {
        TogliListaPeriferiche(codice);
        CancellaPerifericaLocale(codice);
    }
    RestituisciFinestra(lista);
}

// The sheet of the peripheral chosen in the directory.
void ConfermaStampaPeriferica()
{
    FrmElPeriferiche* elenco = FrmElPeriferiche::Esistente();
    if (!elenco)
        return;
    // Handed back before printing, so a print that throws cannot skip this step.
    RestituisciFinestra(elenco);
    StampaPeriferica(elenco->ServIdDaStampare(), elenco->CodPerifericaDaStampare());
}

} // namespace

void EseguiAzioneConferma(qint16 azione)
{
    EseguiProtetto([azione] {
        if (azione == AzioneConferma::Uscita)
            ConfermaUscita();
        else if (azione == AzioneConferma::CancellaPeriferica)
            ConfermaCancellaPeriferica();
        else if (azione == AzioneConferma::StampaPeriferica)
            ConfermaStampaPeriferica();
        else if (azione == AzioneConferma::StampaSchedaOperatore) {
            // The list may be closed: the sheet is printed all the same, while the peripheral
            // sheet needs its window for the two codes.
            if (FrmElOperatori* elenco = FrmElOperatori::Aperta())
                RestituisciFinestra(elenco);
            StampaSchedaOperatore();
        }
    }, QStringLiteral("error FrmConferma"));
}

void ResetConferma()
{
    // 0 matches no AzioneConferma value, so carrying it out would do nothing.
    gAzioneConferma = 0;
    gNessunDialogoAperto = -1;
}

} // namespace velkor
