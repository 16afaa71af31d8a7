/*
 * Works out what the click windows of a map item and of the panel show, and turns their buttons
 * into panel commands. The windows are opened and closed through a wired set of ports, so nothing
 * here draws. A Prepara function fills a window's state from the selected item, and an Esegui
 * function looks the item up again when a button is pressed. Commands go to the key in
 * gMappaCorrente, while titles, rights and neighbouring maps come from the item itself, so the
 * selection and gMappaCorrente have to describe the same point.
 */
#include "console/maps/click_mappe.h"

#include "common/formato.h"
#include "console/base/collegamenti.h"
#include "console/base/insieme_cablato.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/devices/telecomandi.h"
#include "console/events/codici_evento.h"
#include "console/events/coda_comandi.h"
#include "console/events/comandi_centrale.h"
#include "console/events/comandi_finestre.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/destro_sensore.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/pannello.h"
#include "console/maps/vista_mappa.h"

namespace velkor {

// The closers below act only on windows whose flag is set, so each flag has to stay in step with
// its window being open.
bool gClickReleAperta = false;
bool gClickSensoreAperta = false;
bool gClickPerifericaAperta = false;

namespace {

constexpr qint16 kCategoriaEsclusioneClick = 0;
constexpr qint16 kCategoriaTelecomandiClick = 3;
constexpr qint16 kFlagDisinserita = 115;
// Codes left pending at the password window in place of the command. Exclusion has one for Tavelo
// and one for the other families; inclusion shares a single code.
constexpr qint16 kPasswordEscludiTavelo = 151;
constexpr qint16 kPasswordEscludi = 152;
constexpr qint16 kPasswordIncludi = 153;
constexpr qint16 kComandoEscludiOrbex = 8;
constexpr qint16 kComandoIncludiOrbex = 9;

// The set is a local static, built at the first call, so it does not depend on the order in which
// global objects are initialised.
InsiemeCablato<PorteClickMappe>& InsiemeClick()
{
    static InsiemeCablato<PorteClickMappe> insieme;
    return insieme;
}

bool KeyVivaClick(qint16 key)
{
    // The bounds are tested before gKeys[key] is read. A key must lie both inside the table and
    // within the gNumKeys in use, and must not have been removed.
    return key >= 1 && gKeys.Valido(key) && key <= gNumKeys && !gKeys[key].Rimossa();
}

// A dead key or a code outside the event table counts as a flag that is not set.
bool FlagAttivo(qint16 key, qint16 codice)
{
    if (!KeyVivaClick(key))
        return false;
    const KeyPeriferica& k = gKeys[key];
    return k.StatoEventi.Valido(codice) && k.StatoEventi[codice] != 0;
}

void AccodaDaClick(qint16 key, qint16 comando, qint16 voce)
{
    NuovoComandoInCoda(key, comando, voce, true, OperatoreCorrente(), gPostazione.CodiceStazione());
}

// The password window for the pending code when the rights of category 0
// on the key ask for it.
bool PasswordEsclusione(qint16 key, qint16 inAttesa)
{
    if (!RichiedePassword(key, kCategoriaEsclusioneClick))
        return false;
    // True tells the caller to stop: the operation now waits behind the password, and queuing it
    // as well would run it without the answer.
    ApriPassword(inAttesa, 0, 0);
    return true;
}

// The peripheral (index in gListaPerOnLine) of a live key; 0 for none.
qint16 PerifericaDiKey(qint16 key)
{
    if (!KeyVivaClick(key))
        return 0;
    // The index is checked against the list here, so callers only have to test for 0 before using
    // it.
    const qint16 p = gKeys[key].Periferica;
    return gListaPerOnLine.Valido(p) ? p : qint16(0);
}

} // namespace

PorteClickMappe& FinestreClickMappe()
{
    return InsiemeClick().Corrente();
}

void CablaPorteClickMappe(const PorteClickMappe& porte)
{
    InsiemeClick().Cabla(porte);
}

void ResetPorteClickMappe()
{
    InsiemeClick().Reset();
}

// ---- the openers ---------------------------------------------------------------------

bool MostraClickPeriferica()
{
    return FinestreClickMappe().MostraClickPeriferica();
}

bool MostraClickRele()
{
    return FinestreClickMappe().MostraClickRele();
}

bool MostraClickSensore()
{
    return FinestreClickMappe().MostraClickSensore();
}

void ChiudiClickMappa()
{
    // Closes one window at most, the sensor window first, then the output window, then the unit
    // window.
    PorteClickMappe& porte = FinestreClickMappe();
    if (gClickSensoreAperta)
        porte.ChiudiClickSensore();
    else if (gClickReleAperta)
        porte.ChiudiClickRele();
    else if (gClickPerifericaAperta)
        porte.ChiudiClickPeriferica();
}

void ChiudiFinestreClick()
{
    // Unlike ChiudiClickMappa, each window is tested on its own, so several open ones all close in
    // one call.
    PorteClickMappe& porte = FinestreClickMappe();
    if (gClickPerifericaAperta)
        porte.ChiudiClickPeriferica();
    if (gClickReleAperta)
        porte.ChiudiClickRele();
    if (gClickSensoreAperta)
        porte.ChiudiClickSensore();
    // The panel's click window has no flag here; its port is asked, and only while the panel
    // itself is open.
    if (gFrmPannelloAperto && porte.PanClickVisibile())
        porte.ChiudiPanClick();
}

const RecItemMappa* ItemSelezionato()
{
    // The map number is checked first because it is used to reach the item list. The pointer
    // returned leads into the map table itself, so it is meant for immediate use and not for
    // keeping across a reload of the maps.
    if (!MappaValida(gMappaVisualizzata) || !gMappe[gMappaVisualizzata].Item.Valido(gItemSelezionato))
        return nullptr;
    return &gMappe[gMappaVisualizzata].Item[gItemSelezionato];
}

qint16 NumeroPuntoItem(const RecItemMappa& item)
{
    // The item type decides which field of the zone record holds the number; a type outside 1..9
    // gives 0.
    switch (item.TipoItem) {
    case 1:
    case 2: return item.Zona.Zona;
    case 3: return item.Zona.Dispositivo;
    case 4:
    case 5: return item.Zona.Rele;
    case 6:
    case 7:
    case 8:
    case 9: return item.Zona.Sensore;
    default: return 0;
    }
}

bool ElementoMappaSelezionato(qint16& key, qint16& item, QString& chiaveZona)
{
    // When nothing is selected the three outputs keep the caller's values, so they may be read
    // only after a true result.
    const RecItemMappa* selezionato = ItemSelezionato();
    if (!selezionato)
        return false;
    key = gMappaCorrente.Key;
    item = NumeroPuntoItem(*selezionato);
    chiaveZona = selezionato->Zona.Chiave;
    return true;
}

// ---- the output click window ---------------------------------------------------------------

StatoClickRele PreparaClickRele()
{
    StatoClickRele s;
    const RecItemMappa* item = ItemSelezionato();
    if (!item)
        return s;
    s.Titolo = item->Descrizione;
    const qint16 tipo = item->TipoItem;
    // Types 5 and 6 keep the default text of the activate button.
    switch (tipo) {
    case 1:
    case 3: s.TestoAttiva = 356; break;
    case 2: s.TestoAttiva = 642; break;
    case 4: s.TestoAttiva = 628; break;
    default: break;
    }
    // Types 1 to 4 offer activate, exclude and include; types 5 and 6 are switched on and off
    // instead.
    if (tipo >= 1 && tipo <= 4) {
        s.AttivaVisibile = true;
        s.EscludiVisibile = true;
        s.IncludiVisibile = true;
    } else if (tipo == 5 || tipo == 6) {
        s.AttivaVisibile = true;
        s.DisattivaVisibile = true;
    }
    CercaMappeVicine(item->Key, item->Zona.Chiave, s.MappaInferiore, s.MappaSuperiore);
    return s;
}

qint16 ComandoClickRele(qint16 tipoItem, bool orbex, PulsanteRele pulsante)
{
    struct Riga {
        qint16 attiva, escludi, includi;
    };
    // Types 1..4: activate, exclude, include.
    static constexpr Riga kPunti[] = {{62, 56, 61}, {55, 53, 60}, {64, 51, 57}, {58, 52, 59}};
    // The row is the type less one: type 3 with Escludi reads row 2 and gives 51. Disattiva has no
    // command for these types and gives 0, which EseguiClickRele takes as nothing to send.
    if (tipoItem >= 1 && tipoItem <= 4) {
        const Riga& r = kPunti[tipoItem - 1];
        switch (pulsante) {
        case PulsanteRele::Attiva: return r.attiva;
        case PulsanteRele::Escludi: return r.escludi;
        case PulsanteRele::Includi: return r.includi;
        case PulsanteRele::Disattiva: return 0;
        }
    }
    // Only this type depends on the panel family: Attiva gives 10 on Orbex and 31 elsewhere.
    if (tipoItem == 5) {
        if (pulsante == PulsanteRele::Attiva)
            return orbex ? 10 : 31;
        if (pulsante == PulsanteRele::Disattiva)
            return orbex ? 11 : 32;
    }
    return 0;
}

bool EseguiClickRele(PulsanteRele pulsante)
{
    const RecItemMappa* item = ItemSelezionato();
    if (!item)
        return false;
    const qint16 key = gMappaCorrente.Key;
    // For example, Attiva on a type 1 item whose Zona.Zona is 7 queues command 62 with entry 7.
    const qint16 comando = ComandoClickRele(item->TipoItem, FamigliaKey(key) == FamigliaPannello::Orbex, pulsante);
    if (comando == 0)
        return false;
    AccodaDaClick(key, comando, NumeroPuntoItem(*item));
    return true;
}

// ---- the sensor click window ---------------------------------------------------------------

StatoClickSensore PreparaClickSensore()
{
    StatoClickSensore s;
    const RecItemMappa* item = ItemSelezionato();
    if (!item)
        return s;
    s.Titolo = item->Descrizione;
    CercaMappeVicine(item->Key, item->Zona.Chiave, s.MappaInferiore, s.MappaSuperiore);
    const qint16 key = item->Key;
    // An item without a key still gets its title and neighbouring maps; the buttons stay at their
    // defaults.
    if (key < 1)
        return s;

    // The order of the steps below matters: the armed state sets the exclude button first, the
    // rights may then disable it, and the family last decides which buttons are visible.
    const FamigliaPannello famiglia = FamigliaKey(key);
    // A disarmed unit takes exclusions only on the panels that accept them then.
    if (FlagAttivo(key, kFlagDisinserita)) {
        const bool ammessa = famiglia == FamigliaPannello::Orbex || TipoPerifericaKey(key) == 2;
        s.EscludiVisibile = ammessa;
        s.EscludiAbilitato = ammessa;
    } else {
        s.EscludiVisibile = true;
        s.EscludiAbilitato = true;
    }
    TDirittiPeriferica diritti;
    GetDirittiPeriferica(key, diritti);
    // Forbidden rights disable the buttons without hiding them. This comes after the armed state,
    // which would otherwise enable exclusion again.
    if (CategoriaVietata(key, diritti, kCategoriaEsclusioneClick)) {
        s.EscludiAbilitato = false;
        s.IncludiAbilitato = false;
    }
    for (size_t k = 0; k < kCodiciStatoSensore.size(); ++k) {
        const qint16 codice = kCodiciStatoSensore[k];
        if (!CodiceValido(codice))
            continue;
        // An event code's icon number is also its position in the item's state array. The range is
        // tested before the cast, since a negative number would become a huge index. Result k
        // belongs to code k of kCodiciStatoSensore; skipped codes keep their default.
        const qint16 icona = Codice(codice).IconaEvento;
        s.StatoSensore[k] = icona >= 0 && icona < kNumStatiItem && item->Stato[static_cast<size_t>(icona)] != 0;
    }
    if (famiglia == FamigliaPannello::Orbex) {
        s.IncludiVisibile = true;
    } else if (famiglia == FamigliaPannello::Tavelo) {
        // On Tavelo the exclude button is shown even where the disarmed state had hidden it;
        // whether it can be pressed remains as set above.
        s.IncludiVisibile = true;
        s.EscludiVisibile = true;
        const qint16 tipo = item->Zona.Tipo;
        s.ValoriVisibile = (tipo == 7 || tipo == 8) && item->Zona.Modulo == 1;
    }
    return s;
}

bool EseguiClickSensore(PulsanteSensore pulsante)
{
    // True means the password window was called for and nothing was queued; false covers both a
    // command already handed on and a press with no effect.
    const RecItemMappa* item = ItemSelezionato();
    if (!item)
        return false;
    const qint16 key = gMappaCorrente.Key;
    if (!KeyVivaClick(key))
        return false;
    const FamigliaPannello famiglia = FamigliaKey(key);
    // n: the zone number of the item's zone key; m: its point number.
    const qint16 n = static_cast<qint16>(Val(Right(item->Zona.Chiave, 5)));
    // Tavelo exclusions and value requests use n, while the other families use m.
    const qint16 m = NumeroPuntoItem(*item);
    switch (pulsante) {
    case PulsanteSensore::Escludi:
        if (famiglia == FamigliaPannello::Tavelo) {
            if (PasswordEsclusione(key, kPasswordEscludiTavelo))
                return true;
            EscludiSensore(key, n);
        } else {
            if (PasswordEsclusione(key, kPasswordEscludi))
                return true;
            // Orbex entries count from 0, so point 1 is sent as 0; the generic exclusion takes the
            // point number unchanged.
            if (famiglia == FamigliaPannello::Orbex)
                AccodaDaClick(key, kComandoEscludiOrbex, static_cast<qint16>(m - 1));
            else
                AccodaEsclusione(key, m, true, OperatoreCorrente(), gPostazione.CodiceStazione());
        }
        return false;
    case PulsanteSensore::Includi:
        // Other families have no inclusion here, so they leave before a password could be asked
        // for.
        if (famiglia != FamigliaPannello::Tavelo && famiglia != FamigliaPannello::Orbex)
            return false;
        if (PasswordEsclusione(key, kPasswordIncludi))
            return true;
        // Tavelo includes by the whole zone key, although it excludes by the number n.
        if (famiglia == FamigliaPannello::Tavelo)
            IncludiSensore(key, item->Zona.Chiave);
        else
            AccodaDaClick(key, kComandoIncludiOrbex, static_cast<qint16>(m - 1));
        return false;
    case PulsanteSensore::Valori:
        // The request names the point by its own zone number (line, slot,
        // module and number), as the reception window's point pop-up does.
        if (famiglia == FamigliaPannello::Tavelo)
            ValoriTavelo(key, n);
        return false;
    }
    return false;
}

void MostraMappaVicina(qint16 mappa)
{
    if (!MappaValida(mappa))
        return;
    // The round of maps is stopped only once the number proves valid, so a missing neighbour
    // leaves it as it was.
    gGiroMappeAttivo = 0;
    VisualizzaMappa(mappa);
}

// ---- the unit click windows ----------------------------------------------------------------

QList<MappaUnita> LoadListaMappe(qint16 key)
{
    QList<MappaUnita> mappe;
    for (qint16 n = 1; n <= gNumMappe && n <= gMappe.Conta(); ++n) {
        const RecMappa& m = gMappe[n];
        // The map on display is left out, as are disabled maps.
        if (!m.Abilitato || n == gMappaVisualizzata)
            continue;
        for (const RecItemMappa& item : m.Item) {
            // One match is enough: a map with three items of this key is listed once. The test on
            // key keeps items without a key from matching a request for key 0.
            if (item.TipoItem != TipoItem::Nessuno && item.Key == key && key >= 1) {
                mappe.append({m.Descrizione, n});
                break;
            }
        }
    }
    return mappe;
}

bool TelecomandiVisibili(qint16 key)
{
    return FamigliaKey(key) == FamigliaPannello::Generale;
}

bool ApriTelecomandiClick(qint16 inAttesa)
{
    // The pending code is stored before the choice, so it is set whether the password window or
    // the remote commands open.
    gComandoInAttesa = inAttesa;
    if (RichiedePassword(GetKeyCorrente(), kCategoriaTelecomandiClick))
        return ApriPassword(inAttesa, 0, 0);
    return MostraTelecomandi();
}

// ---- the panel click window ----------------------------------------------------------------

QString TitoloPanClick()
{
    if (!KeyVivaClick(gKeyPannello))
        return {};
    const KeyPeriferica& k = gKeys[gKeyPannello];
    return gModoSettore ? k.NomeKey : k.NomePeriferica;
}

std::array<bool, 9> SettoriPanClick()
{
    // Elements are indexed by sector number, so element 0 stays false. In sector mode all stay
    // false, as there is no sector to choose.
    std::array<bool, 9> settori{};
    const qint16 p = PerifericaDiKey(gKeyPannello);
    if (gModoSettore || p == 0)
        return settori;
    for (qint16 s = 1; s <= 8; ++s)
        settori[static_cast<size_t>(s)] = KeyVivaClick(GetKeyDaPOL(p, s));
    return settori;
}

void SelezionaSettorePanClick(qint16 settore)
{
    const qint16 p = PerifericaDiKey(gKeyPannello);
    if (p == 0)
        return;
    // The unit is found through the current panel key, so this moves only between sectors of one
    // unit. A sector without a live key leaves the selection unchanged.
    const qint16 key = GetKeyDaPOL(p, settore);
    if (KeyVivaClick(key))
        gKeyPannello = key;
}

QList<qint16> KeysPanClick()
{
    if (gModoSettore)
        return {gKeyPannello};
    QList<qint16> keys;
    const qint16 p = PerifericaDiKey(gKeyPannello);
    if (p == 0)
        return keys;
    // The loop stops at the smaller of what the unit type supports and kSettoreMassimo.
    const qint16 massimo = qMin<qint16>(MaxSettori(gListaPerOnLine[p].Tipo), kSettoreMassimo);
    for (qint16 s = 1; s <= massimo; ++s) {
        const qint16 key = GetKeyDaPOL(p, s);
        if (KeyVivaClick(key))
            keys.append(key);
    }
    return keys;
}

bool DellaCentrale(qint16 k, const QList<qint16>& keys, qint16 codice)
{
    if (k == -1)
        return false;
    // An event that is not tied to a sector concerns the whole unit. With keys {12}, an event of
    // key 14 on the same peripheral then matches; a sector event matches only when its own key is
    // listed.
    const bool tuttiSettori = !IsEventoDiSettore(codice);
    for (const qint16 key : keys) {
        if (key == -1)
            continue;
        if (key == k)
            return true;
        if (tuttiSettori && KeyVivaClick(key) && KeyVivaClick(k) && gKeys[key].Periferica == gKeys[k].Periferica)
            return true;
    }
    return false;
}

QList<RigaEventoPannello> EventiPannello()
{
    QList<RigaEventoPannello> righe;
    const QList<qint16> keys = KeysPanClick();
    const QList<VoceRicezione>& voci = Ricezione().Voci();
    for (int i = 0; i < voci.size(); ++i) {
        // The row keeps the entry's position in the reception list, which holds only until that
        // list changes, so the rows have to be rebuilt after it does.
        if (DellaCentrale(voci[i].Key, keys, voci[i].CodEvento()))
            righe.append({voci[i].Testo, i});
    }
    return righe;
}

void ResetClickMappe()
{
    // Only the flags are cleared; no closer is called, so windows still open are not closed by
    // this.
    gClickReleAperta = false;
    gClickSensoreAperta = false;
    gClickPerifericaAperta = false;
    ResetPorteClickMappe();
}

} // namespace velkor
