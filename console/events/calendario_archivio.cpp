/*
 * Works out on which day the live events next move into the history and on which day a new history
 * begins, and runs both jobs. Settings and due days share gDatiStorico: loading or saving the
 * settings recomputes both days, and ControllaArchiviazione compares them with today. A new
 * history is created only after a transfer up to the same day has succeeded, in the periodic check
 * and in CreaStoricoOra alike.
 */
#include "console/events/calendario_archivio.h"

#include "common/registro_errori.h"
#include "console/base/stato_console.h"
#include "console/events/archivio_storico.h"
#include "console/events/orologio_eventi.h"

namespace velkor {

DatiStorico gDatiStorico;

namespace {

QDate Oggi()
{
    return Adesso().date();
}

// The first day after today that `fermati` accepts.
template <typename F>
QDate PrimoGiornoDopoOggi(F fermati)
{
    // Starting from tomorrow makes a computation run on a due day yield the following one; the
    // loop ends only when the predicate accepts some later day.
    QDate giorno = Oggi().addDays(1);
    while (!fermati(giorno))
        giorno = giorno.addDays(1);
    return giorno;
}

void CalcolaScadenze()
{
    gDatiStorico.ProssimaCreazione = CalcolaProssimaCreazione(gDatiStorico.Creazione);
    gDatiStorico.ProssimoTravaso = CalcolaProssimoTravaso(gDatiStorico.Travaso);
}

} // namespace

QDate CalcolaProssimaCreazione(qint16& periodo)
{
    if (periodo < 0 || periodo > 3)
        periodo = 1;
    const qint16 p = periodo;
    return PrimoGiornoDopoOggi([p](const QDate& g) {
        if (g.day() != 1)
            return false;
        switch (p) {
        case 0: return true;
        // Months 1, 4, 7 and 10 pass, so period 1 computed on 1 April gives 1 July.
        case 1: return (g.month() - 1) % 3 == 0;
        case 2: return g.month() == 1 || g.month() == 7;
        default: return g.month() == 1;
        }
    });
}

QDate CalcolaProssimoTravaso(qint16& periodo)
{
    if (periodo < 0 || periodo > 2)
        periodo = 1;
    if (periodo == 0)
        return Oggi().addDays(1);
    if (periodo == 1)
        return PrimoGiornoDopoOggi([](const QDate& g) { return g.dayOfWeek() == Qt::Monday; });
    return PrimoGiornoDopoOggi([](const QDate& g) { return g.day() == 1; });
}

void GetDatiStorico()
{
    ResetDatiStorico();
    try {
        // Only the settings part is assigned; when reading throws, the defaults from the reset
        // stay and the due days are still computed below.
        static_cast<ImpostazioniStorico&>(gDatiStorico) = LeggiImpostazioniStorico();
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore GetDatiStorico"));
    }
    CalcolaScadenze();
}

void SaveDatiStorico()
{
    try {
        SalvaImpostazioniStorico(gDatiStorico);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore SaveDatiStorico"));
    }
    CalcolaScadenze();
}

void InitStorico()
{
    gArchiviazioneRichiesta = 0;
    GetDatiStorico();
}

void ControllaArchiviazione()
{
    if (!gDatiStorico.Automatica)
        return;
    const QDate oggi = Oggi();
    // A late check still passes the due day, not today; the transfer alone is tried only when no
    // new history is due.
    if (gDatiStorico.ProssimaCreazione.isValid() && oggi >= gDatiStorico.ProssimaCreazione) {
        const QDate giorno = gDatiStorico.ProssimaCreazione;
        if (TravasaEventi(giorno))
            CreaStorico(giorno);
    } else if (gDatiStorico.ProssimoTravaso.isValid() && oggi >= gDatiStorico.ProssimoTravaso) {
        TravasaEventi(gDatiStorico.ProssimoTravaso);
    }
}

void CreaStoricoOra()
{
    const QDate oggi = Oggi();
    if (TravasaEventi(oggi))
        CreaStorico(oggi);
}

void TravasaOra()
{
    TravasaEventi(Oggi());
}

void ResetDatiStorico()
{
    gDatiStorico = DatiStorico();
}

} // namespace velkor
