/*
 * Chooses the map to show for an event, a sector or a camera, and tours the maps that have active
 * events. AccodaMappa counts events per map and queues a map at its first one; RilasciaMappa takes
 * it out at its last. While the tour runs, the timer calls TickGiroMappe, which rotates
 * gCodaGiroMappe and shows the next map. The queue, the NumEventiAttivi counters, gGiroMappeAttivo
 * and the flags of gVistaMappa are shared by these steps and must change together. InitGiroMappe
 * has to run before anything is queued.
 */
#include "console/maps/giro_mappe.h"

#include "common/platform/timer.h"
#include "common/windows/custode_finestre.h"
#include "console/base/stato_console.h"
#include "console/devices/avvio_video.h"
#include "console/maps/mappe.h"
#include "console/maps/porte_mappe.h"
#include "console/maps/timer_mappa.h"
#include "console/maps/vista_mappa.h"

#include <functional>

namespace velkor {

// Entries are indices into gMappe written as text, not IdMappa values.
BufferCircolare gCodaGiroMappe;

namespace {

constexpr int kIntervalloGiroMs = 10000;

TimerMappa& TimerGiroMappe()
{
    static TimerMappa timer(kIntervalloGiroMs, [] { EseguiProtetto(TickGiroMappe, QStringLiteral("TimerGiroMappe")); });
    return timer;
}

void AvviaTimerGiro(bool avvia)
{
    TimerGiroMappe().Avvia(avvia);
}

// The fixed width lets entries be compared as text: map 7 is "0007", and Val turns it back into 7.
QString VoceCoda(qint16 mappa)
{
    return Format(mappa, QStringLiteral("0000"));
}

// Compares the unit's key alone, whatever the zone.
bool HaItemDellaKey(const RecMappa& m, qint16 key)
{
    for (const RecItemMappa& item : m.Item) {
        if (item.TipoItem != TipoItem::Nessuno && item.Key == key)
            return true;
    }
    return false;
}

// The walk of the map searches: exact match (an item that `collegato` accepts
// and `esatto` too), candidate (an item that `collegato` accepts), fallback
// (the first enabled main map with items, whose own items are not compared).
// Every accepted item of a map is compared, not only its first.
qint16 CercaMappa(const std::function<bool(const RecItemMappa&)>& collegato,
                  const std::function<bool(const RecItemMappa&)>& esatto)
{
    qint16 esatta = -1, candidata = -1, riserva = -1;
    for (qint16 n = 1; n <= gNumMappe; ++n) {
        const RecMappa& m = gMappe[n];
        if (!m.Abilitato)
            continue;
        // After an exact match just a strictly lower level can replace it, so at equal levels the
        // first map stays. Exact matches in map 2 (level 3) and map 5 (level 2) give 5.
        if (esatta != -1 && m.Livello >= gMappe[esatta].Livello)
            continue;
        // Applies to the first such map; later main maps are compared like the others.
        if (riserva == -1 && m.Main && m.NumItem > 0) {
            riserva = n;
            continue;
        }
        for (const RecItemMappa& item : m.Item) {
            if (item.TipoItem == TipoItem::Nessuno || !collegato(item))
                continue;
            if (candidata == -1 || m.Livello < gMappe[candidata].Livello)
                candidata = n;
            // The break leaves this map's items, not the search: a later map of a lower level may
            // still win.
            if (esatto(item)) {
                esatta = n;
                break;
            }
        }
        if (esatta != -1 && gMappe[esatta].Livello == 1)
            break;
    }
    // An exact match wins even over a candidate of a lower level; the fallback is used when
    // neither exists.
    if (esatta != -1)
        return esatta;
    return candidata != -1 ? candidata : riserva;
}

// The recorder id of the recorder at that position of the camera list; the
// position itself when the list does not know it.
qint16 IdRegistratoreDi(qint16 indice)
{
    for (const TelecameraRicezione& t : ElencoTelecamere()) {
        if (t.IndiceRegistratore == indice)
            return t.IdRegistratore;
    }
    return indice;
}

} // namespace

void InitGiroMappe()
{
    InitBuffer(gCodaGiroMappe, kCapacitaGiroMappe);
}

qint16 CercaMappaEvento(qint16 key, const QString& chiaveZona)
{
    if (key < 1)
        return -1;
    // The second test can leave out the key, because CercaMappa applies it just to items that
    // passed the first. A unit with no item on the compared maps ends on the fallback map, if
    // there is one.
    return CercaMappa([key](const RecItemMappa& i) { return i.Key == key; },
                      [&chiaveZona](const RecItemMappa& i) { return i.Zona.Chiave == chiaveZona; });
}

qint16 CercaMappaSettore(qint16 key)
{
    if (key < 1)
        return -1;
    qint16 candidata = -1, riserva = -1;
    for (qint16 n = 1; n <= gNumMappe; ++n) {
        const RecMappa& m = gMappe[n];
        // As there is no exact match here, the level test works on the candidate itself.
        if (!m.Abilitato || (candidata != -1 && m.Livello >= gMappe[candidata].Livello))
            continue;
        if (riserva == -1 && m.Main && m.NumItem > 0) {
            riserva = n;
            continue;
        }
        if (HaItemDellaKey(m, key))
            candidata = n;
        if (candidata != -1 && gMappe[candidata].Livello == 1)
            break;
    }
    return candidata != -1 ? candidata : riserva;
}

qint16 CercaMappaCamera(qint16 indiceRegistratore, qint16 telecamera)
{
    // The caller gives a position in the camera list while items store the recorder's id, so it is
    // translated before the search.
    const qint16 id = IdRegistratoreDi(indiceRegistratore);
    return CercaMappa(
        [id](const RecItemMappa& i) { return i.TipoItem == TipoItem::Telecamera && i.GruppoCamera == id; },
        [telecamera](const RecItemMappa& i) { return i.NumCamera == telecamera; });
}

void CercaMappeVicine(qint16 key, const QString& chiaveZona, qint16& inferiore, qint16& superiore)
{
    // The two "none" values differ, 0 below and -1 above, so the tests that follow use > 0 for
    // both.
    inferiore = 0;
    superiore = -1;
    if (!MappaValida(gMappaVisualizzata))
        return;
    const qint16 livello = gMappe[gMappaVisualizzata].Livello;
    for (qint16 n = 1; n <= gNumMappe; ++n) {
        const RecMappa& m = gMappe[n];
        if (!m.Abilitato || m.Livello == livello)
            continue;
        const bool sotto = m.Livello < livello;
        // A neighbour exactly one level away is final: with level 3 shown, a match at level 2 ends
        // the comparison of lower maps, and one at level 4 that of higher maps.
        if (sotto && inferiore > 0 && gMappe[inferiore].Livello == livello - 1)
            continue;
        if (!sotto && superiore > 0 && gMappe[superiore].Livello == livello + 1)
            continue;
        for (const RecItemMappa& item : m.Item) {
            if (item.TipoItem != TipoItem::Nessuno && item.Key == key && item.Zona.Chiave == chiaveZona) {
                (sotto ? inferiore : superiore) = n;
                break;
            }
        }
        if (inferiore > 0 && gMappe[inferiore].Livello == livello - 1 && superiore > 0
            && gMappe[superiore].Livello == livello + 1)
            break;
    }
}

void AccodaMappa(qint16 mappa)
{
    if (!MappaValida(mappa))
        return;
    RecMappa& m = gMappe[mappa];
    // Further events just raise the counter, so a busy map does not take more turns in the tour.
    if (++m.NumEventiAttivi == 1) {
        AccodaBuffer(gCodaGiroMappe, VoceCoda(mappa));
        if (MappaFinestraAperta())
            AggiornaLedGiro();
    }
}

void RilasciaMappa(qint16 key, const QString& chiaveZona)
{
    // The map is searched again from key and zone, so the counter balances when AccodaMappa was
    // given the result of the same search.
    const qint16 mappa = CercaMappaEvento(key, chiaveZona);
    // A counter already at zero stays there, for instance after TogliSettoreDaGiro has cleared it.
    if (mappa == -1 || gMappe[mappa].NumEventiAttivi <= 0)
        return;
    if (--gMappe[mappa].NumEventiAttivi > 0)
        return;
    const QString voce = VoceCoda(mappa);
    // Turns the queue until the entry is found, putting the others back at the end. Removing 2
    // from 1, 2, 3 leaves 3, 1: the same cycle, starting after the removed map.
    for (qint16 n = gCodaGiroMappe.Conta; n > 0; --n) {
        const QString presa = PrelevaBuffer(gCodaGiroMappe);
        if (presa == voce)
            break;
        AccodaBuffer(gCodaGiroMappe, presa);
    }
    if (MappaFinestraAperta())
        AggiornaLedGiro();
}

void TogliSettoreDaGiro(qint16 key)
{
    // The number of turns is fixed at the start, because Conta changes as entries are taken and
    // put back; each entry is seen once and the order of those kept is unchanged.
    for (qint16 n = gCodaGiroMappe.Conta; n > 0; --n) {
        const QString presa = PrelevaBuffer(gCodaGiroMappe);
        const qint16 mappa = static_cast<qint16>(Val(presa));
        if (!MappaValida(mappa))
            continue;
        RecMappa& m = gMappe[mappa];
        // Clears the whole map's counter, including events of other units on it; their later
        // releases then find zero and do nothing.
        if (HaItemDellaKey(m, key))
            m.NumEventiAttivi = 0;
        if (m.NumEventiAttivi > 0)
            AccodaBuffer(gCodaGiroMappe, presa);
    }
    if (MappaFinestraAperta())
        AggiornaLedGiro();
}

qint16 NextMappaGiro()
{
    if (gCodaGiroMappe.Conta <= 0)
        return -1;
    const QString presa = PrelevaBuffer(gCodaGiroMappe);
    // Put back at the end at once, so asking for the next map rotates the queue without shortening
    // it.
    AccodaBuffer(gCodaGiroMappe, presa);
    return static_cast<qint16>(Val(presa));
}

void AggiornaLedGiro()
{
    if (!MappaFinestraAperta())
        return;
    if (gCodaGiroMappe.Conta == 0) {
        NascondiLedGiroMappe();
    } else if (gCodaGiroMappe.Conta == 1) {
        // With a single entry the rotation changes nothing, so NextMappaGiro serves here to read
        // it. The indicator is hidden when that map is already on screen.
        if (NextMappaGiro() == gMappaVisualizzata)
            NascondiLedGiroMappe();
        else
            MostraLedGiroMappe();
    } else {
        MostraLedGiroMappe();
    }
}

namespace {

// The start and stop buttons show only when there is somewhere to go.
bool GiroPossibile()
{
    // One queued map is enough when the indicator is lit, as it is then not the map shown.
    // LedGiroVisibile must therefore be set before the tour is started or stopped.
    return gCodaGiroMappe.Conta >= 2 || (gCodaGiroMappe.Conta == 1 && gVistaMappa.LedGiroVisibile);
}

} // namespace

void MostraLedGiroMappe()
{
    gVistaMappa.LedGiroVisibile = true;
    gVistaMappa.NumMappeInCoda = gCodaGiroMappe.Conta;
    // Stopping leaves gGiroMappeAttivo alone, so a tour that was on starts again just below with
    // its buttons worked out anew.
    FermaGiroMappe();
    if (gGiroMappeAttivo != 0 && gVistaMappa.Abilitata)
        IniziaGiroMappe();
    FinestreMappe().AggiornaFinestra();
}

void NascondiLedGiroMappe()
{
    gVistaMappa.LedGiroVisibile = false;
    gVistaMappa.NumMappeInCoda = gCodaGiroMappe.Conta;
    // The timer stops but the tour stays switched on, and MostraLedGiroMappe resumes it when there
    // is a map to go to again.
    FermaGiroMappe();
    FinestreMappe().AggiornaFinestra();
}

void IniziaGiroMappe()
{
    AvviaTimerGiro(true);
    gGiroMappeAttivo = -1;
    gVistaMappa.AvvioGiroVisibile = false;
    gVistaMappa.StopGiroVisibile = GiroPossibile();
}

// Halts the timer without switching the tour off; InterrompiGiroMappe and ClickIndicatoreGiro also
// clear gGiroMappeAttivo, so that it does not resume by itself.
void FermaGiroMappe()
{
    AvviaTimerGiro(false);
    gVistaMappa.AvvioGiroVisibile = GiroPossibile();
    gVistaMappa.StopGiroVisibile = false;
}

void MostraNextMappa()
{
    qint16 mappa = NextMappaGiro();
    // Skips the map on screen: with 3, 5 queued and 3 shown, 3 goes to the end and 5 is shown. A
    // single entry would come back the same, hence the count test.
    if (mappa == gMappaVisualizzata && gCodaGiroMappe.Conta > 1)
        mappa = NextMappaGiro();
    if (mappa != -1 && mappa != gMappaVisualizzata)
        VisualizzaMappa(mappa);
}

void AvviaGiroMappe()
{
    IniziaGiroMappe();
    FinestreMappe().AggiornaFinestra();
}

void InterrompiGiroMappe()
{
    FermaGiroMappe();
    gGiroMappeAttivo = 0;
    FinestreMappe().AggiornaFinestra();
}

void ClickIndicatoreGiro()
{
    FermaGiroMappe();
    gGiroMappeAttivo = 0;
    MostraNextMappa();
    // The only queued map may now be the one shown, in which case the indicator has to go out.
    if (gCodaGiroMappe.Conta == 1)
        AggiornaLedGiro();
    FinestreMappe().AggiornaFinestra();
}

void TickGiroMappe()
{
    if (gCodaGiroMappe.Conta == 0 || gGiroMappeAttivo == 0)
        return;
    // Shown by the timer, not by the operator: the window he works in keeps
    // the front and the focus.
    ConCausa(CausaFinestra::Timer, MostraNextMappa);
    // With one map left the tour has nowhere further to go once it is shown; the update then hides
    // the indicator, which stops the timer.
    if (gCodaGiroMappe.Conta == 1)
        AggiornaLedGiro();
}

bool TimerGiroAttivo()
{
    return TimerGiroMappe().Attivo();
}

void ResetGiroMappe()
{
    AvviaTimerGiro(false);
    InitGiroMappe();
    gGiroMappeAttivo = 0;
}

} // namespace velkor
