/*
 * Builds the three linked pick lists from which an automatic entry is chosen, and turns stored
 * entries back into grid texts. The index carried by a peripheral row feeds the sensor list,
 * whereas the stored entry holds the peripheral's code, taken from the row's text; the grid texts
 * therefore look the peripheral up again by code on this workstation's server. Entries live in a
 * 1-based work table whose count the caller keeps and passes in.
 */
#include "console/devices/entrate_automatiche.h"

#include "console/base/collegamenti.h"
#include "console/events/codici_evento.h"
#include "console/installation/liste_periferiche.h"

namespace velkor {

qint16 gRigheAuto = 0;

namespace {

const QString kTutte = QStringLiteral("Tutte");

// The types the pick lists show without sectors.
bool SenzaSettoriInScelta(qint16 tipo)
{
    // The TipoTavelo types get one row with sector 0 here, yet SensoriDiOgniSettore leaves them
    // out, so their sensors are still filtered by that sector.
    return tipo == 0 || tipo == 4 || TipoTavelo(tipo);
}

// Types whose sensors belong to any sector.
bool SensoriDiOgniSettore(qint16 tipo)
{
    return tipo == 0 || tipo == 4;
}

QString NomePeriferica(const TPeriferica& rec)
{
    // The three-digit code must stay at the front: EntrataScelta reads it back from the first
    // three characters, so code 7 shown as "007" becomes 7 again.
    return Format(rec.CodPeriferica, QStringLiteral("000")) + QLatin1Char(' ') + rec.Descrizione;
}

// The sensor n of rec when it is live and lies in `settore`; null otherwise.
const TSensore* SensoreNelSettore(const TPeriferica& rec, qint16 n, qint16 settore)
{
    if (n < 1 || n > rec.NumSensori || !rec.Sensori.Valido(n))
        return nullptr;
    const TSensore& s = rec.Sensori[n];
    if (s.NTipo == -1 || (!SensoriDiOgniSettore(rec.Tipo) && s.Settore != settore))
        return nullptr;
    return &s;
}

bool SettoreValido(qint16 settore)
{
    return settore >= 0 && settore <= kMaxSettori;
}

// The local server's peripheral of that code, or null.
const TPeriferica* PerifericaLocale(qint16 CodPeriferica)
{
    const int i = IndicePeriferica(gPostazione.ServId, CodPeriferica);
    return i > 0 ? &gListaTotalePeriferiche[i] : nullptr;
}

} // namespace

QList<VoceScelta> ScelteEventi()
{
    QList<VoceScelta> voci;
    for (qint16 c = 1; c <= gMaxCodEvento && c <= gCodiciEvento.Conta(); ++c)
        if (gCodiciEvento[c].EventoinAttivazione != 0)
            voci.append({GetDescrEvento(c), c, 0});
    return voci;
}

QList<VoceScelta> SceltePeriferiche()
{
    QList<VoceScelta> voci{{kTutte, 0, 0}};
    for (int i = 1; i <= gNumTotalePeriferiche && i <= gListaTotalePeriferiche.Conta(); ++i) {
        const TPeriferica& rec = gListaTotalePeriferiche[i];
        // Code 0 is skipped because a stored entry with code 0 means all peripherals.
        if (rec.ServId != gPostazione.ServId || rec.CodPeriferica == 0)
            continue;
        if (SenzaSettoriInScelta(rec.Tipo)) {
            voci.append({NomePeriferica(rec), i, 0});
            continue;
        }
        // Sector 0 counts as a sector here, and MaxSettori is included in the range.
        for (qint16 s = 0; s <= MaxSettori(rec.Tipo); ++s)
            if (rec.Settori[s].Attivo != 0)
                voci.append({NomePeriferica(rec) + QLatin1Char(' ') + rec.Settori[s].Descrizione, i, s});
    }
    return voci;
}

QList<VoceScelta> ScelteSensori(int periferica, qint16 settore)
{
    QList<VoceScelta> voci{{kTutte, 0, 0}};
    if (periferica < 1 || periferica > gNumTotalePeriferiche || !gListaTotalePeriferiche.Valido(periferica))
        return voci;
    const TPeriferica& rec = gListaTotalePeriferiche[periferica];
    for (qint16 n = 1; n <= rec.NumSensori; ++n)
        if (const TSensore* s = SensoreNelSettore(rec, n, settore))
            voci.append({Format(n, QStringLiteral("000")) + QLatin1Char(' ') + s->Descrizione, n, 0});
    return voci;
}

bool SceltaChiedeSensore(qint16 codice)
{
    return CodiceValido(codice) && Codice(codice).EventodiZona != 0;
}

TAutoAttivazione EntrataScelta(qint16 codice, const VoceScelta& periferica, qint16 sensore, qint16 preset)
{
    TAutoAttivazione a;
    a.TipoEvento = codice;
    // "Tutte" gives "Tut", which has no leading digits, so the code becomes 0 and the entry
    // applies to all peripherals.
    a.CodPeriferica = static_cast<qint16>(Val(periferica.testo.left(3)));
    a.Settore = periferica.settore;
    a.NumSensore = sensore;
    a.NumPreset = preset;
    return a;
}

QString TestoEventoEntrata(const TAutoAttivazione& a)
{
    return GetDescrEvento(a.TipoEvento);
}

QString TestoPerifericaEntrata(const TAutoAttivazione& a)
{
    if (a.CodPeriferica == 0)
        return kTutte;
    if (a.CodPeriferica == -1)
        return {};
    // Code 7 in sector 2 reads "007-2"; this part stays even when the peripheral is no longer in
    // the list.
    QString testo = Format(a.CodPeriferica, QStringLiteral("000")) + QLatin1Char('-') + Format(a.Settore, QStringLiteral("0"));
    if (const TPeriferica* rec = PerifericaLocale(a.CodPeriferica)) {
        testo += QLatin1Char(' ') + rec->Descrizione;
        if (!SenzaSettoriInScelta(rec->Tipo) && SettoreValido(a.Settore))
            testo += QLatin1Char(' ') + rec->Settori[a.Settore].Descrizione;
    }
    return testo;
}

QString TestoSensoreEntrata(const TAutoAttivazione& a)
{
    if (a.NumSensore == 0)
        return QStringLiteral("Tutti");
    if (a.NumSensore == -1)
        return {};
    const QString numero = Format(a.NumSensore, QStringLiteral("000"));
    if (const TPeriferica* rec = PerifericaLocale(a.CodPeriferica))
        if (const TSensore* s = SensoreNelSettore(*rec, a.NumSensore, a.Settore))
            return numero + QLatin1Char(' ') + s->Descrizione;
    return numero + QStringLiteral(" Sconosciuto");
}

qint16 AggiungiEntrata(Tabella1<TAutoAttivazione>& voci, qint16& NumAuto, const TAutoAttivazione& a)
{
    // A negative count is taken as 0, so the first entry lands at 1; with NumAuto 3 the entry goes
    // to 4, overwriting a spare slot if the table already has one.
    const qint16 n = static_cast<qint16>(qMax<int>(NumAuto, 0) + 1);
    if (voci.Conta() < n)
        voci.Ridimensiona(n);
    voci[n] = a;
    NumAuto = n;
    return n;
}

bool TogliEntrata(Tabella1<TAutoAttivazione>& voci, qint16 NumAuto, qint16 n)
{
    if (n < 1 || n > NumAuto || !voci.Valido(n))
        return false;
    // The slot and the count stay as they are, so the indexes of the other entries do not shift.
    voci[n].TipoEvento = -1;
    return true;
}

} // namespace velkor
