#include "console/events/stampa_eventi.h"

#include "common/componenti/stampa.h"
#include "common/registro_errori.h"
#include "console/base/code_testi_console.h"
#include "console/base/routine_comuni.h"
#include "console/events/coda_eventi.h"
#include "console/events/riga_stampa.h"
#include "console/events/righe_tenute.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <utility>

namespace velkor {

namespace {

constexpr qint16 kDestinazioneEventi = 1;
int g_fallimenti = 0;
// Whether kFileStampaInAttesa holds lines queued again and not printed yet:
// it stays on disk until the printer has written them, so that a run that
// ends without its exit loses none of them.
bool g_fileStampaInAttesa = false;
// The records handed to destination 1 whose lines its printer has not
// written yet (a port whose device is slow, off-line or blocked), oldest
// first: forgotten once it has written them, queued again when it lost
// them, kept for the next start when the program ends before it writes them.
QStringList g_inViaggio;

// Destination 1 could not be opened, or lost lines: the records wait, and
// the oldest is dropped at the sixth failure and at every fifth after it.
void AperturaFallita()
{
    if (g_fallimenti == kTentativiStampaPrimaDiScartare) {
        LogErrore(0, 22, 0, QString());
        gCodaStampa.Preleva();
        g_fallimenti = 0;
    }
    ++g_fallimenti;
}

} // namespace

void AccodaStampa(const QString& record)
{
    gCodaStampa.Accoda(record);
}

namespace {

QString PercorsoStampaInAttesa()
{
    return QDir(gPathApp).filePath(kFileStampaInAttesa);
}

// The lines queued again are printed, or gone: their file goes.
void RimuoviFileStampaInAttesa()
{
    if (!g_fileStampaInAttesa)
        return;
    g_fileStampaInAttesa = false;
    QFile::remove(PercorsoStampaInAttesa());
}

// Asks destination 1 how the records handed to it stand, waiting at most
// `attesaMs` for lines still on their way: written, they are forgotten
// (and the file of the lines queued again goes, those lines being the
// oldest of them); lost, they go back to the head of the queue, printed
// again at the next job, and the loss counts as a failure.
void VerificaConsegna(IStampa* stampa, int attesaMs)
{
    if (g_inViaggio.isEmpty())
        return;
    EsitoConsegna esito = EsitoConsegna::InCorso;
    try {
        if (stampa)
            esito = stampa->ConsegnaStampante(kDestinazioneEventi, attesaMs);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error StampaEventiInCoda"));
    }
    switch (esito) {
    case EsitoConsegna::InCorso:
        return;
    case EsitoConsegna::Consegnate:
        g_inViaggio.clear();
        RimuoviFileStampaInAttesa();
        return;
    case EsitoConsegna::Perse:
        while (gCodaStampa.Conta() > 0)
            g_inViaggio << gCodaStampa.Preleva();
        for (const QString& r : std::as_const(g_inViaggio))
            gCodaStampa.Accoda(r);
        g_inViaggio.clear();
        AperturaFallita();
        return;
    }
}

// Prints every waiting record; false, with the records still waiting, when
// destination 1 cannot be opened. The records printed are on their way
// until the printer has written them; while some are, the others wait: the
// printer tells how the lines of all its jobs stand, not of each, so that a
// job lost beside one written would have the written lines printed again.
bool StampaCoda()
{
    IStampa* stampa = gStampa();
    VerificaConsegna(stampa, 0);
    if (!g_inViaggio.isEmpty())
        return true;
    bool aperta = false;
    try {
        aperta = stampa && stampa->ApriStampante(kDestinazioneEventi);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error StampaEventiInCoda"));
    }
    if (!aperta)
        return false;
    while (gCodaStampa.Conta() > 0) {
        const QString record = gCodaStampa.Preleva();
        g_inViaggio << record;
        try {
            QString riga1;
            QString riga2;
            GetPrintEvento(record, riga1, riga2);
            stampa->StampaLinea(kDestinazioneEventi, 0, riga1, true);
            if (!riga2.isEmpty())
                stampa->StampaLinea(kDestinazioneEventi, 0, riga2, true);
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error StampaEventiInCoda"));
        }
    }
    try {
        stampa->ChiudiStampante(kDestinazioneEventi);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error StampaEventiInCoda"));
    }
    VerificaConsegna(stampa, 0);
    return true;
}

} // namespace

void StampaEventiInCoda()
{
    if (gCodaStampa.Conta() > 0 && !StampaCoda())
        AperturaFallita();
}

void ConfermaStampaEventi()
{
    VerificaConsegna(gStampa(), 0);
}

void ConsegnaStampaInAttesa()
{
    // The lines on their way first, then the others, within the time given.
    const QDeadlineTimer scadenza(kAttesaStampaAllaFineMs);
    VerificaConsegna(gStampa(), static_cast<int>(scadenza.remainingTime()));
    if (gCodaStampa.Conta() > 0)
        StampaCoda();
    VerificaConsegna(gStampa(), static_cast<int>(scadenza.remainingTime()));
    // Nothing left (the lines queued again printed, or dropped as the closed
    // printer's oldest): the file goes too.
    if (gCodaStampa.Conta() == 0 && g_inViaggio.isEmpty()) {
        RimuoviFileStampaInAttesa();
        return;
    }
    // What the printer has not written, then what it could not take.
    QStringList record = std::exchange(g_inViaggio, {});
    while (gCodaStampa.Conta() > 0)
        record << gCodaStampa.Preleva();
    // The file now holds what the queue held, no longer only the lines
    // queued again: an empty queue does not make it go.
    g_fileStampaInAttesa = false;
    ScriviRigheTenute(PercorsoStampaInAttesa(), record, QStringLiteral("ConsegnaStampaInAttesa"),
                      QStringLiteral("event line(s)"), 22);
}

void RiprendiStampaInAttesa()
{
    QStringList record;
    if (!LeggiRigheTenute(PercorsoStampaInAttesa(), record, QStringLiteral("RiprendiStampaInAttesa"), 22,
                          RecordEventoLeggibile))
        return;
    if (record.isEmpty()) {
        QFile::remove(PercorsoStampaInAttesa());
        return;
    }
    // Before the records queued since the start: the older lines print first.
    while (gCodaStampa.Conta() > 0)
        record << gCodaStampa.Preleva();
    for (const QString& r : std::as_const(record))
        gCodaStampa.Accoda(r);
    g_fileStampaInAttesa = true;
}

int FallimentiStampaEventi()
{
    return g_fallimenti;
}

void ResetStampaEventi()
{
    g_fallimenti = 0;
    g_fileStampaInAttesa = false;
    g_inViaggio.clear();
}

} // namespace velkor
