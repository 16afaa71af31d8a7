/*
 * Turns one peripheral record into lines of a single print job. StampaPeriferica opens the job,
 * loads the record, then runs the heading part and the sensor part, whose lines go out through
 * LineaScheda. Labels are looked up by number in the language table. The part functions expect the
 * job to be open already, and an error in them travels up to StampaPeriferica, which closes the
 * job and logs it.
 */
#include "console/events/stampa_periferica.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/elenco_periferiche.h"
#include "console/installation/sensore.h"
#include "console/maps/icone.h"

namespace velkor {

namespace {

constexpr qint16 kDestinazioneSchede = 3;
constexpr int kColonnaSettoreSensore = 40;

// Throws instead of returning null, so the line helpers need no check of their own; within
// StampaPeriferica the exception ends the sheet and is logged.
IStampa& StampanteSchede()
{
    IStampa* stampa = gStampa();
    if (!stampa)
        throw Errore(NumErrore::Generico, QStringLiteral("no printer component"));
    return *stampa;
}

// With aCapo false the line stays open for the next piece, so such a call must be followed by one
// that ends the line.
void LineaScheda(const QString& testo, bool aCapo = true, qint16 colonna = 0)
{
    StampanteSchede().StampaLinea(kDestinazioneSchede, colonna, testo, aCapo);
}

QString TestoScheda(qint16 n)
{
    return TestiLingua::Istanza().Testo(n);
}

// The label, a blank, then the value on the same line.
void LineaEtichettataScheda(qint16 etichetta, const QString& valore)
{
    LineaScheda(TestoScheda(etichetta) + QLatin1Char(' '), false);
    LineaScheda(valore);
}

void StampaAusiliariScheda(const TPeriferica& rec)
{
    StampaTitolo(442);
    for (int n = 1; n <= kNumAusiliari; ++n) {
        const TAusiliare& a = rec.Ausiliari[static_cast<size_t>(n)];
        LineaScheda(Format(n) + QStringLiteral(": "), false);
        // An input marked as an answer prints as one even when ComeZona is set too. A
        // remote-control number outside 1..kNumTelecomandi gets an empty description, so the list
        // is not read out of range.
        if (a.Risposta) {
            const int t = a.NumTelecomando;
            const QString descrizione = t >= 1 && t <= kNumTelecomandi
                                            ? rec.ListaTelecomandi[static_cast<size_t>(t)].Descrizione
                                            : QString();
            LineaScheda(TestoScheda(443) + Str(t) + QStringLiteral(": ") + descrizione);
        } else if (a.ComeZona) {
            // Input 1 prints as 141, input 2 as 142. The line is left open here and the next call
            // ends it, with text 445 or with nothing.
            LineaScheda(TestoScheda(444) + QLatin1Char(' ') + Format(n + 140), false);
            LineaScheda(a.SegueCentrale ? TestoScheda(445) : QString());
        } else {
            LineaScheda(QString());
        }
    }
}

void StampaSettoriScheda(const TPeriferica& rec)
{
    StampaTitolo(339);
    for (qint16 n = 1; n <= MaxSettori(rec.Tipo); ++n) {
        const TSettore& s = rec.Settori[n];
        LineaScheda(TestoScheda(340) + Format(n, QStringLiteral("00")));
        LineaEtichettataScheda(333, s.Descrizione);
        LineaEtichettataScheda(335, s.CodiceUso);
        if (!s.NoteSett.isEmpty())
            LineaEtichettataScheda(341, s.NoteSett);
        LineaScheda(QString());
    }
}

} // namespace

void StampaTestataPeriferica(const TPeriferica& rec)
{
    StampaTitolo(330);
    LineaEtichettataScheda(331, Format(rec.CodPeriferica));
    LineaEtichettataScheda(333, rec.Descrizione);
    LineaEtichettataScheda(334, rec.Locazione);
    // Where the type has sectors, the usage code is held by each sector and StampaSettoriScheda
    // prints it there.
    if (!TipoConSettori(rec.Tipo))
        LineaEtichettataScheda(335, rec.CodiceUso);
    LineaEtichettataScheda(336, TestoScheda(TestoTipoPeriferica(rec.Tipo)));
    if (!rec.Note.isEmpty())
        LineaEtichettataScheda(337, rec.Note);
    if (rec.Telecomandi) {
        StampaTitolo(338);
        for (int n = 1; n <= kNumTelecomandi; ++n)
            LineaScheda(Format(n) + QStringLiteral(": ") + rec.ListaTelecomandi[static_cast<size_t>(n)].Descrizione);
    }
    if (rec.IngressiAusiliari)
        StampaAusiliariScheda(rec);
    if (rec.AbilitaReleCentrale) {
        StampaTitolo(575);
        for (int n = 1; n <= MaxReleCentrale(rec.Tipo); ++n)
            LineaScheda(Format(n) + QStringLiteral(": ") + rec.Rele[n].Descrizione);
    }
    if (TipoConSettori(rec.Tipo))
        StampaSettoriScheda(rec);
}

void StampaSensore(const TPeriferica& rec, qint16 n, const TSensore& sensore)
{
    LineaScheda(TestoScheda(343) + QLatin1Char(' ') + Format(n), false);
    if (TipoConSettori(rec.Tipo)) {
        LineaScheda(TestoScheda(344) + QLatin1Char(' '), false, kColonnaSettoreSensore);
        LineaScheda(Format(sensore.Settore));
    } else {
        // The sensor number was printed without a line end, so an empty piece has to close the
        // line when there is no sector to print.
        LineaScheda(QString());
    }
    LineaEtichettataScheda(333, sensore.Descrizione);
    LineaEtichettataScheda(336, DescrizioneTipoSensore(sensore.NTipo));
    LineaScheda(QString());
}

void StampaSensoriPeriferica(const TPeriferica& rec)
{
    if (TipoTavelo(rec.Tipo)) {
        // The slot count of the record is capped at kMaxSlot. Sensor numbers start again at 1 on
        // each card and each module, with no slot, line or module number beside them: two modules
        // with Num 2 print 1, 2, 1, 2. A card whose type is neither 0 nor 1 adds no line.
        for (int j = 1; j <= rec.NumSlot && j <= kMaxSlot; ++j) {
            const TSlot& scheda = rec.Slot[j];
            if (scheda.Tipo == 0) {
                for (int i = 1; i <= kIngressiSlot; ++i)
                    StampaSensore(rec, static_cast<qint16>(i), scheda.Ingressi[static_cast<size_t>(i)]);
            } else if (scheda.Tipo == 1) {
                for (int l = 1; l <= kLineeSlot; ++l) {
                    for (int m = 1; m <= kModuliLinea; ++m) {
                        const TModuloLinea& modulo = scheda.Linee[static_cast<size_t>(l)].Moduli[static_cast<size_t>(m)];
                        for (int s = 1; s <= modulo.Num; ++s)
                            StampaSensore(rec, static_cast<qint16>(s), modulo.Sensori[s]);
                    }
                }
            }
        }
        return;
    }
    if (rec.NumSensori == 0)
        return;
    StampaTitolo(342);
    for (qint16 n = 1; n <= rec.NumSensori; ++n) {
        const TSensore& sensore = rec.Sensori[n];
        if (sensore.NTipo == -1)
            continue;
        // Numbers above the type's own maximum are printed only when they stand for an auxiliary
        // input used as a zone.
        if (n <= MaxSensori(rec.Tipo) || AusiliareComeZona(n, rec))
            StampaSensore(rec, n, sensore);
    }
}

void StampaPeriferica(qint16 ServId, qint16 CodPeriferica)
{
    try {
        // The printer is opened before the record is read, so without a printer the load is not
        // even tried.
        IStampa* stampa = gStampa();
        if (!stampa || !stampa->ApriStampante(kDestinazioneSchede))
            return;
        TPeriferica rec;
        LoadPeriferica(ServId, CodPeriferica, rec);
        try {
            StampaTestataPeriferica(rec);
            StampaSensoriPeriferica(rec);
        } catch (...) {
            // The job the sheet opened is closed however it ended.
            stampa->ChiudiStampante(kDestinazioneSchede);
            // Rethrown after the close, so that the outer handler logs the original error.
            throw;
        }
        // Reached only when both parts succeeded: a sheet cut short by an error in them is closed
        // without the form feed.
        LineaScheda(QString(QChar(12)));
        stampa->ChiudiStampante(kDestinazioneSchede);
    } catch (const std::exception& e) {
        LogErrore(0, 22, NumeroDi(e), QString());
    }
}

} // namespace velkor
