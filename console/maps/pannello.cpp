/*
 * Keeps what the peripherals panel shows: icons built from the on-line list, states advanced by a
 * timer, and a sector strip for the chosen peripheral. The shared state is gPannello and
 * gKeyPannello; the peripheral is looked up from a key each time, so a removed key simply yields
 * none. CaricaPannello builds the icons, TickPannello moves the states on, and a press sets
 * gKeyPannello before MostraSettori reads it. Icons follow a priority chain over all their
 * sectors, while each strip place cycles through the states that hold on its own sector.
 */
#include "console/maps/pannello.h"

#include "common/errore_pendente.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"
#include "console/events/codici_evento.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/icone.h"

namespace velkor {

bool gFrmPannelloAperto = false;
qint16 gKeyPannello = -1;
bool gModoSettore = false;
PannelloPeriferiche gPannello;

namespace {

bool KeyVivaPannello(qint16 key)
{
    return key >= 1 && gKeys.Valido(key) && key <= gNumKeys && !gKeys[key].Rimossa();
}

// Indexes gKeys without a check, so the key must already have passed KeyVivaPannello. A code
// outside the key's event table counts as not set.
bool FlagPannello(qint16 key, qint16 codice)
{
    const KeyPeriferica& k = gKeys[key];
    return k.StatoEventi.Valido(codice) && k.StatoEventi[codice] != 0;
}

// The on-line peripheral of a live key; 0 for none.
qint16 PerifericaPannello(qint16 key)
{
    if (!KeyVivaPannello(key))
        return 0;
    const qint16 p = gKeys[key].Periferica;
    return gListaPerOnLine.Valido(p) ? p : qint16(0);
}

// The sector key of peripheral p, -1 when missing or removed.
qint16 KeySettore(qint16 p, qint16 settore)
{
    const qint16 key = GetKeyDaPOL(p, settore);
    return KeyVivaPannello(key) ? key : qint16(-1);
}

bool IconaValida(int k)
{
    return gPannello.Icone.Valido(k) && gPannello.Icone[k].Visibile && KeyVivaPannello(gPannello.Icone[k].Key);
}

// The class of state a peripheral state tests (the codes QualcunoIn reads),
// and the state that follows when it is absent.
struct PassoCatena {
    qint16 stato;
    std::array<qint16, 2> classi; // 0: none
    qint16 seguente;
};
// The chain runs 0, 4, 1, 7, 10, 2, 9, 3, 6, 5, 8, 11, 12, and the first state with a class
// present is shown. Steps follow `seguente`, not row order, but Passo falls back on row index 12,
// so state 12 must keep that place.
constexpr std::array<PassoCatena, 14> kCatena = {{
    {0, {12, 0}, 4},
    {4, {14, 0}, 1},
    {1, {11, 0}, 7},
    {7, {17, 42}, 10},
    {10, {51, 0}, 2},
    {2, {112, 0}, 9},
    {9, {117, 0}, 3},
    {3, {118, 0}, 6},
    {6, {114, 0}, 5},
    {5, {1, 0}, 8},
    {8, {4, 0}, 11},
    {11, {116, 0}, 12},
    {12, {0, 0}, 12},
    {13, {13, 0}, 13},
}};

const PassoCatena& Passo(qint16 stato)
{
    for (const PassoCatena& p : kCatena) {
        if (p.stato == stato)
            return p;
    }
    return kCatena[12];
}

bool ClassePresente(const PassoCatena& p, int icona)
{
    for (const qint16 c : p.classi) {
        if (c != 0 && QualcunoIn(c, icona))
            return true;
    }
    return false;
}

// After state 0 or 4 the next step tries 13, or a start further down the chain at 1; after any
// other state it starts at 0 again. With events 111 and 113 both present the icon goes 0, 1, 0, 1;
// with 111 alone it stays at 0.
qint16 NuovoStato(int k)
{
    const qint16 precedente = gPannello.Icone[k].State;
    qint16 stato = 0;
    if (precedente == 0 || precedente == 4) {
        if (QualcunoIn(kStatoAttesaTacitazione, k))
            stato = kStatoAttesaTacitazione;
        else if (QualcunoIn(11, k) || QualcunoIn(17, k) || QualcunoIn(42, k))
            stato = 1;
    }
    // At most one pass over the chain.
    for (size_t passi = 0; passi < kCatena.size(); ++passi) {
        // State 12 has nothing to test, and 13 was already confirmed above, so both end the search
        // at once.
        if (stato == kStatoNormalePannello || stato == kStatoAttesaTacitazione)
            break;
        const PassoCatena& p = Passo(stato);
        if (ClassePresente(p, k))
            break;
        stato = p.seguente;
    }
    return stato;
}

// Whether strip state `stato` holds on the sector's key.
bool StatoSettoreVale(qint16 stato, qint16 key)
{
    // These are event numbers, not the class codes kCatena passes to QualcunoIn, and the two
    // tables differ: state 2 reads event 10 here but 112 there. States without a case, such as 9
    // and 11 to 13, never hold, so the strip steps over them.
    switch (stato) {
    case 0: return FlagPannello(key, 111) || IsKeyInAllarme(key) != 0;
    case 1: return FlagPannello(key, 113);
    case 2: return FlagPannello(key, 10);
    case 3: return FlagPannello(key, 3) || FlagPannello(key, 57) || IsKeyAperta(key) != 0;
    case 4: return FlagPannello(key, 14);
    case 5: return FlagPannello(key, 1);
    case 6: return FlagPannello(key, 2);
    case 7: return FlagPannello(key, 17) || FlagPannello(key, 42);
    case 8: return FlagPannello(key, 115);
    case 10: return FlagPannello(key, 51);
    default: return false;
    }
}

constexpr qint16 kUltimoStatoSettore = 13;

} // namespace

// ---- building --------------------------------------------------------------------------------

void RefreshPannello()
{
    // CaricaPannello only appends, so without this clearing a refresh would add a second set of
    // icons.
    ScaricaPannello();
    CaricaPannello();
}

void RicaricaPannelliPeriferiche()
{
    PorteClickMappe& porte = FinestreClickMappe();
    if (gFrmPannelloAperto) {
        if (gPannello.StrisciaVisibile)
            porte.NascondiSettori();
        porte.RefreshPannello();
    }
    if (gMappaPerifericheAperta != 0)
        porte.RicaricaMappaPeriferiche();
}

void ScaricaPannello()
{
    // Only the icons go; the strip and gKeyPannello stay as they are.
    gPannello.Icone.Svuota();
}

void CaricaPannello()
{
    for (int j = 1; j <= gNumPerOnLine && j <= gListaPerOnLine.Conta(); ++j) {
        const TPeriferica& p = gListaPerOnLine[j];
        // A skipped peripheral takes no icon, so icon numbers and list positions drift apart: with
        // the second of three skipped, the third gets icon 2. The icon's Key, not its number,
        // leads back to the peripheral.
        if (p.IndiceLink <= 0 || p.IndiceDevice <= 0)
            continue;
        IconaPannello icona;
        icona.Left = 100;
        icona.Top = kAltezzaTitoloPannello + kPrimaRigaPannello;
        // The icon joins the table at the start of the first row, 732 + 130 = 862 twips down,
        // because the placement step works on a table entry by its index and moves it from there.
        const int k = gPannello.Icone.Aggiungi(icona);
        SeEsisteCambiaLeftTop(k);
        IconaPannello& nuova = gPannello.Icone[k];
        nuova.Key = GetKeyDaPOL(static_cast<qint16>(j), kTuttiSettori);
        nuova.State = kStatoNormalePannello;
        if (!KeyVivaPannello(nuova.Key))
            continue;
        nuova.Visibile = true;
        nuova.Breve = p.Breve;
        // The label's place is computed from the icon's, so this must come after the placement.
        AggiustaDescrBreve(k);
    }
    gModoSettore = false;
}

void SeEsisteCambiaLeftTop(int n)
{
    // The whole table is passed because the places of earlier icons decide this one's; icons must
    // therefore be added and placed one at a time, in order.
    PiazzaIconaPannello(gPannello.Icone, n, gDimIcone);
}

void AggiustaDescrBreve(int n)
{
    if (n < 1 || !gPannello.Icone.Valido(n))
        return;
    IconaPannello& icona = gPannello.Icone[n];
    const PostoEtichettaPannello e = EtichettaSottoIcona(icona.Left, icona.Top, gDimIcone);
    icona.EtichettaLeft = e.Left;
    icona.EtichettaLarghezza = e.Larghezza;
    icona.EtichettaFont = e.Carattere;
    icona.EtichettaTop = e.Top;
}

// ---- states ----------------------------------------------------------------------------------

bool QualcunoIn(qint16 codice, int icona)
{
    if (!gPannello.Icone.Valido(icona))
        return false;
    const qint16 p = PerifericaPannello(gPannello.Icone[icona].Key);
    if (p == 0)
        return false;
    qint16 flag = codice;
    // Codes 11, 12 and 4 stand for events 113, 111 and 115; other codes are read as the event of
    // the same number. The range test below looks at the code passed in, not at the translated
    // one.
    switch (codice) {
    case 11: flag = 113; break;
    case 12: flag = 111; break;
    case 4: flag = 115; break;
    default: break;
    }
    if (codice != kStatoAttesaTacitazione && (codice < 1 || codice > gMaxCodEvento))
        return false;
    const qint16 massimo = qMin<qint16>(MaxSettori(gListaPerOnLine[p].Tipo), kSettoreMassimo);
    // Starts at sector 1, so the key for the whole peripheral is not asked. Sectors without a live
    // key are passed over, and the first hit ends the search.
    for (qint16 s = 1; s <= massimo; ++s) {
        const qint16 key = KeySettore(p, s);
        if (key == -1)
            continue;
        // Code 13 reads the key's AttesaTacitazione member, so event 13 itself cannot be asked for
        // through this function.
        if (codice == kStatoAttesaTacitazione ? gKeys[key].AttesaTacitazione : FlagPannello(key, flag))
            return true;
    }
    return false;
}

void ScalaStatiPannello()
{
    for (int k = 1; k <= gPannello.Icone.Conta(); ++k) {
        // The new state depends on the one before it, so an extra call between ticks would shift
        // the alternation of an icon.
        if (IconaValida(k))
            gPannello.Icone[k].State = NuovoStato(k);
    }
}

void ScalaStatiSettori()
{
    if (gKeyPannello < 1)
        return;
    const qint16 p = PerifericaPannello(gKeyPannello);
    if (p == 0)
        return;
    for (qint16 s = 1; s <= kPostiStriscia; ++s) {
        if (!gPannello.SettoreVisibile[static_cast<size_t>(s)])
            continue;
        const qint16 key = KeySettore(p, s);
        qint16& stato = gPannello.StatoSettore[static_cast<size_t>(s)];
        if (key == -1) {
            stato = -1;
            continue;
        }
        // The search starts after the current state and wraps from 13 to 0. If 0 and 3 hold, a
        // place showing 0 goes to 3 and then back to 0. From -1 it starts at 0.
        qint16 v = static_cast<qint16>(stato + 1);
        qint16 trovato = -1;
        // Fourteen tries end on the current state itself, so a sector with a single active state
        // keeps showing it. If nothing holds, the place goes to -1.
        for (int passi = 0; passi <= kUltimoStatoSettore; ++passi) {
            if (v > kUltimoStatoSettore)
                v = 0;
            if (StatoSettoreVale(v, key)) {
                trovato = v;
                break;
            }
            ++v;
        }
        stato = trovato;
    }
}

void TickPannello()
{
    ErrorePendente passo;
    // The two steps are run separately, so an error in the icons does not keep the strip from
    // moving on.
    passo(ScalaStatiPannello);
    passo(ScalaStatiSettori);
    if (passo.Fallito())
        LogErrore(0, 0, passo.Numero(), QStringLiteral("error FrmPannello:Timer"));
}

// ---- the strip and the clicks ------------------------------------------------------------------

void MostraSettori()
{
    const qint16 p = PerifericaPannello(gKeyPannello);
    int ultimo = 0;
    // Without a peripheral the limit is 0: every place is hidden and `ultimo` stays 0, which puts
    // the name at 120.
    const qint16 massimo = p == 0 ? qint16(0) : qMin<qint16>(MaxSettori(gListaPerOnLine[p].Tipo), kPostiStriscia);
    for (qint16 s = 1; s <= kPostiStriscia; ++s) {
        const bool visibile = s <= massimo && KeySettore(p, s) != -1;
        gPannello.SettoreVisibile[static_cast<size_t>(s)] = visibile;
        gPannello.StatoSettore[static_cast<size_t>(s)] = -1;
        if (visibile)
            ultimo = s;
    }
    // The name follows the last shown sector, even when one before it is missing: with sectors 1,
    // 2 and 4 shown, index 4 gives 3000.
    gPannello.LeftPerifericaSelezionata = kLeftNumeriStriscia[static_cast<size_t>(ultimo)];
    gPannello.StrisciaVisibile = true;
}

void NascondiSettori()
{
    // Hidden places are skipped by ScalaStatiSettori, so the strip stops stepping. gKeyPannello is
    // kept, so the choice of peripheral survives.
    gPannello.SettoreVisibile.fill(false);
    gPannello.StrisciaVisibile = false;
    gModoSettore = false;
}

void PremiIconaPannello(int k)
{
    if (!gPannello.Icone.Valido(k))
        return;
    // Set before MostraSettori, which takes its peripheral from this key. An icon without a live
    // key gives an empty name and an empty strip.
    gKeyPannello = gPannello.Icone[k].Key;
    const qint16 p = PerifericaPannello(gKeyPannello);
    gPannello.PerifericaSelezionata = p == 0 ? QString() : gListaPerOnLine[p].Descrizione;
    MostraSettori();
}

void TrascinaSuIconaPannello(int k)
{
    if (!gPannello.Icone.Valido(k))
        return;
    gKeyPannello = gPannello.Icone[k].Key;
    MostraSettori();
}

void DoppioClickIconaPannello(int k)
{
    if (gPannello.Icone.Valido(k))
        gKeyPannello = gPannello.Icone[k].Key;
}

bool ClickSettorePannello(int settore)
{
    if (gKeyPannello == -1 || settore < 1 || settore > kPostiStriscia)
        return false;
    const qint16 p = PerifericaPannello(gKeyPannello);
    if (p == 0)
        return false;
    const qint16 key = KeySettore(p, static_cast<qint16>(settore));
    if (key == -1)
        return false;
    // The sector's key replaces the peripheral's, yet both lead to the same peripheral, so a later
    // click on another sector still finds its way.
    gKeyPannello = key;
    gModoSettore = true;
    return true;
}

void PannelloAggiorna(qint16 key, qint16 codice)
{
    if (!gFrmPannelloAperto)
        return;
    PorteClickMappe& porte = FinestreClickMappe();
    if (!porte.PanClickVisibile())
        return;
    bool riguarda = false;
    if (gModoSettore) {
        riguarda = DellaCentrale(key, {gKeyPannello}, codice);
    } else {
        const qint16 p = PerifericaPannello(gKeyPannello);
        // The test against 0 matters: without it, two keys that both have no on-line peripheral
        // would count as the same one.
        riguarda = p != 0 && p == PerifericaPannello(key);
    }
    if (riguarda)
        porte.LoadEventiPannello();
}

void ResetPannello()
{
    gFrmPannelloAperto = false;
    gKeyPannello = -1;
    gModoSettore = false;
    gPannello = PannelloPeriferiche();
}

} // namespace velkor
