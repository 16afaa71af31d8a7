/*
 * Keeps the state of the map on screen and updates it from events, blinking and clicks.
 * VisualizzaMappa makes a map current: it rebuilds gVistaMappa, computes icons, events, legend and
 * item states, restarts the blink timer and has the window shown. Later changes come in through
 * MappaAggiorna, which recomputes the map if it holds the changed key, and TickLampeggio, which
 * moves the icons one step. The event lists must be loaded before the item states, because points
 * look up their zone in them. A window opened through ApriSopraMappa leaves the map disabled until
 * RiabilitaMappa.
 */
#include "console/maps/vista_mappa.h"

#include "common/errore_pendente.h"
#include "common/registro_errori.h"
#include "common/platform/timer.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/avvio_video.h"
#include "console/devices/componente_video.h"
#include "console/events/comandi_finestre.h"
#include "console/events/codici_evento.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/links/chiavi.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/porte_mappe.h"
#include "console/maps/timer_mappa.h"

#include <optional>

namespace velkor {

RecMappaCorrente gMappaCorrente;
// Number of the item last clicked; for a camera that asks for a password, the camera number
// instead.
qint16 gItemSelezionato = 0;
// Key of the item last clicked; in that same camera case, the recorder id.
qint16 gNumeroSelezionato = 0;
bool gFrmMappaBmpAperta = false;
bool gFrmMappaDwgAperta = false;
VistaMappa gVistaMappa;

namespace {

constexpr int kIntervalloLampeggioMs = 500;
constexpr qint16 kCategoriaComandiPunto = 3;
constexpr qint16 kCategoriaTelecamera = 6;
constexpr qint16 kComandoPasswordUscita = 81;
constexpr qint16 kComandoPasswordTelecamera = 71;

TimerMappa& TimerLampeggio()
{
    // Built at the first call and kept from then on, so that starting and stopping act on one and
    // the same timer.
    static TimerMappa timer(kIntervalloLampeggioMs, [] { TickLampeggio(); });
    return timer;
}

void AvviaLampeggio(bool avvia)
{
    TimerLampeggio().Avvia(avvia);
}

bool KeyViva(qint16 key)
{
    // The range tests come before the lookup, so -1 and 0 answer false without touching the table.
    return key >= 1 && gKeys.Valido(key) && key <= gNumKeys && !gKeys[key].Rimossa();
}

bool EPunto(const RecItemMappa& item)
{
    return item.TipoItem >= 1 && item.TipoItem <= 9;
}

// The camera of a camera item (the recorder by the id the item stores); null
// when the recorder or the camera does not exist.
std::optional<TelecameraRicezione> TelecameraItem(const RecItemMappa& item)
{
    for (const TelecameraRicezione& t : ElencoTelecamere()) {
        if (t.IdRegistratore == item.GruppoCamera && t.Numero == item.NumCamera)
            return t;
    }
    return std::nullopt;
}

// The key is not checked here: callers test KeyViva first. A code beyond the key's table counts as
// inactive.
bool CodiceAttivo(qint16 key, qint16 codice)
{
    const KeyPeriferica& k = gKeys[key];
    return k.StatoEventi.Valido(codice) && k.StatoEventi[codice] != 0;
}

bool ZonaInLista(const QString& chiave, qint16 codice)
{
    for (int j = 0; j < gVistaMappa.ListaZone.size(); ++j) {
        // Zone and code are compared at the same index, so both have to belong to one event.
        if (gVistaMappa.CodiciZone.value(j) == codice && gVistaMappa.ListaZone[j] == chiave)
            return true;
    }
    return false;
}

void PreparaIcone(const RecMappa& mappa)
{
    // Items count from 1: 12 items need 13 places, and place 0 stays unused.
    const size_t n = static_cast<size_t>(mappa.Item.Conta() + 1);
    gVistaMappa.Visibile.assign(n, false);
    gVistaMappa.Immagine.assign(n, kIconaNormale);
}

void MostraImmagine(qint16 i, qint16 immagine)
{
    if (i >= 0 && static_cast<size_t>(i) < gVistaMappa.Immagine.size())
        gVistaMappa.Immagine[static_cast<size_t>(i)] = immagine;
}

// A click window opened over the map: the map waits disabled; it must not stay
// disabled when nothing opened.
void ApriSopraMappa(const std::function<bool()>& apri)
{
    DisabilitaMappa();
    // Stays false if `apri` throws, so an error also gives the map back.
    bool aperta = false;
    try {
        aperta = apri();
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ClickItem"));
    }
    if (!aperta)
        RiabilitaMappa();
}

} // namespace

QPixmap IconaNormaleItem(const RecItemMappa& item)
{
    switch (item.TipoItem) {
    case 1:
    case 5:
    case 6: return ImmagineFissa(20);
    case 2:
    case 7:
    case 8:
    // An item without a key takes sensor kind 0, whatever its zone says.
    case 9: return IconaStore(TipoIcona::Sensori, item.Key == -1 ? qint16(0) : item.Zona.TipoSensore);
    case 3: return ImmagineFissa(24);
    case 4: return ImmagineFissa(23);
    case TipoItem::Periferica: return ImmagineFissa(12);
    case TipoItem::Collegamento: return ImmagineFissa(22);
    case TipoItem::Telecamera: return ImmagineFissa(17);
    default: return {};
    }
}

QPixmap ImmagineItem(qint16 i)
{
    if (!MappaValida(gMappaVisualizzata) || !gMappe[gMappaVisualizzata].Item.Valido(i)
        || static_cast<size_t>(i) >= gVistaMappa.Immagine.size())
        return {};
    // Holds either kIconaNormale or the state position set by LampeggiaItem, which doubles as the
    // number of the general icon.
    const qint16 immagine = gVistaMappa.Immagine[static_cast<size_t>(i)];
    if (immagine == kIconaNormale)
        return IconaNormaleItem(gMappe[gMappaVisualizzata].Item[i]);
    return IconaStore(TipoIcona::Generale, immagine);
}

// ---- showing a map ----------------------------------------------------------------------

void VisualizzaMappa(qint16 n)
{
    if (!MappaValida(n))
        return;
    ErrorePendente passo;
    RecMappa& mappa = gMappe[n];
    passo([&] { SetDescrItem(mappa); });
    // Read before the flags below change. A map already open keeps its enabled state, so one
    // waiting under a click window does not become active by a change of map; a newly opened one
    // starts enabled.
    const bool eraAperta = MappaFinestraAperta();
    // Blinking stops while the icon arrays are replaced and starts again once the new states are
    // ready.
    AvviaLampeggio(false);
    const bool abilitata = eraAperta ? gVistaMappa.Abilitata : true;
    gVistaMappa = VistaMappa();
    gVistaMappa.Abilitata = abilitata;
    gFrmMappaBmpAperta = mappa.Bmp;
    gFrmMappaDwgAperta = !mappa.Bmp;
    gMappaVisualizzata = n;
    gMappaCorrente.Priorita = 0;
    gMappaCorrente.Key = -1;
    gMappaCorrente.Mappa = n;
    gVistaMappa.Mappa = n;
    gVistaMappa.Bmp = mappa.Bmp;
    gVistaMappa.Titolo = mappa.Descrizione;
    gVistaMappa.Layout = mappa.Layout.trimmed().isEmpty() ? QStringLiteral("Model") : mappa.Layout.trimmed();
    passo([&] { gVistaMappa.PercorsoImmagine = PercorsoImmagineSicuro(mappa.NomeFile, QStringLiteral("VisualizzaMappa")); });
    const double lato = LatoIconaMappa(gDimIcone);
    if (lato > 0)
        gVistaMappa.LatoIcona = lato;
    passo([&] { PosizionaItem(mappa); });
    passo([&] { CaricaEventiMappa(mappa); });
    passo([&] { MostraLegenda(mappa); });
    passo([&] { CalcolaStatiItem(mappa); });
    AvviaLampeggio(true);
    passo(AggiornaLedGiro);
    passo([&] { FinestreMappe().MostraFinestra(mappa.Bmp); });
    passo.LogSeFallito(QStringLiteral("VisualizzaMappa"));
}

qint16 MappaVisualizzata()
{
    return gMappaVisualizzata;
}

qint16 PrioritaMappaCorrente()
{
    return gMappaCorrente.Priorita;
}

bool MappaFinestraAperta()
{
    return gFrmMappaBmpAperta || gFrmMappaDwgAperta;
}

void MappaAggiorna(qint16 key)
{
    if (!MappaFinestraAperta() || !MappaValida(gMappaVisualizzata))
        return;
    AggiornaMappaSettore(gMappe[gMappaVisualizzata], key);
}

void PosizionaItem(RecMappa& mappa)
{
    PreparaIcone(mappa);
    for (int i = 1; i <= mappa.Item.Conta(); ++i) {
        const RecItemMappa& item = mappa.Item[i];
        // A link needs an existing, enabled target map, a camera an entry in the camera list, and
        // the other items a live key.
        bool visibile = item.TipoItem != TipoItem::Nessuno;
        if (item.TipoItem == TipoItem::Collegamento)
            visibile = visibile && MappaValida(item.MappaCollegata) && gMappe[item.MappaCollegata].Abilitato;
        else if (item.TipoItem == TipoItem::Telecamera)
            visibile = visibile && TelecameraItem(item).has_value();
        else
            visibile = visibile && KeyViva(item.Key);
        gVistaMappa.Visibile[static_cast<size_t>(i)] = visibile;
    }
}

void SetDescrItem(RecMappa& mappa)
{
    for (RecItemMappa& item : mappa.Item) {
        // Stands unless a text is found below, also when the lookup throws. The try is inside the
        // loop, so the remaining items still get theirs.
        item.Descrizione = QStringLiteral("Not On Line");
        try {
            if (item.TipoItem == TipoItem::Collegamento) {
                if (MappaValida(item.MappaCollegata))
                    item.Descrizione = gMappe[item.MappaCollegata].Descrizione.trimmed();
            } else if (item.TipoItem == TipoItem::Telecamera) {
                if (const auto t = TelecameraItem(item))
                    item.Descrizione = t->Descrizione.trimmed();
            } else if (KeyViva(item.Key)) {
                const TPeriferica& p = PerifericaKey(item.Key);
                if (item.TipoItem == TipoItem::Periferica)
                    item.Descrizione = p.Breve.isEmpty() ? p.Descrizione : p.Breve;
                else
                    item.Descrizione = GetDescrZona(DatiZonaPeriferica(p), item.Zona).trimmed();
            }
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("SetDescrItem"));
        }
    }
}

// ---- live states --------------------------------------------------------------------------

void CaricaEventiMappa(const RecMappa& mappa)
{
    gVistaMappa.ListaEventi.clear();
    gVistaMappa.KeyEventi.clear();
    gVistaMappa.ListaZone.clear();
    gVistaMappa.CodiciZone.clear();
    gVistaMappa.EventoSelezionato = -1;
    for (const VoceRicezione& v : Ricezione().Voci()) {
        bool sullaMappa = false;
        for (const RecItemMappa& item : mappa.Item) {
            // Key -1 means no key; without that test it would match events that carry -1 as well.
            if (item.TipoItem >= 1 && item.TipoItem <= TipoItem::Periferica && item.Key != -1 && item.Key == v.Key) {
                sullaMappa = true;
                break;
            }
        }
        if (!sullaMappa)
            continue;
        // The four lists are filled side by side, so one index means one event in each of them.
        // Prepending reverses the order: entries A, B, C end as C, B, A.
        gVistaMappa.ListaEventi.prepend(v.Testo);
        gVistaMappa.KeyEventi.prepend(v.Key);
        gVistaMappa.ListaZone.prepend(v.ChiaveZona);
        gVistaMappa.CodiciZone.prepend(v.CodEvento());
    }
    // Selects the last row, which is the first matching entry of Ricezione(); with no events the
    // result is 0 - 1 = -1, no selection.
    gVistaMappa.EventoSelezionato = static_cast<int>(gVistaMappa.ListaEventi.size()) - 1;
}

void MostraLegenda(const RecMappa& mappa)
{
    // Cleared once, before the loop: a light stays on if a single live item has an active code of
    // its category.
    gVistaMappa.Legenda.fill(false);
    for (const RecItemMappa& item : mappa.Item) {
        if (item.TipoItem == TipoItem::Nessuno || !KeyViva(item.Key))
            continue;
        for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
            const qint16 categoria = gCodiciEvento[c].IconaRicezione;
            if (categoria >= 0 && categoria < kNumLegenda && CodiceAttivo(item.Key, c))
                gVistaMappa.Legenda[static_cast<size_t>(categoria)] = true;
        }
    }
}

void CalcolaStatiItem(RecMappa& mappa)
{
    for (RecItemMappa& item : mappa.Item) {
        if (item.TipoItem == TipoItem::Nessuno)
            continue;
        // -1 makes LampeggiaItem search from state 0. The states are cleared also for the items
        // skipped just below, which then settle on the normal icon.
        item.Cursore = -1;
        item.Stato.fill(0);
        if (!KeyViva(item.Key) || item.TipoItem == TipoItem::Collegamento || item.TipoItem == TipoItem::Telecamera)
            continue;
        for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
            if (!CodiceAttivo(item.Key, c))
                continue;
            const CodiceEvento& codice = gCodiciEvento[c];
            qint16 s = codice.IconaEvento;
            // A code without an icon borrows that of its group code: with -1 here and a group code
            // whose icon is 4, state 4 is set.
            if (s < 0 && CodiceValido(codice.EventodiGruppo))
                s = gCodiciEvento[codice.EventodiGruppo].IconaEvento;
            if (s < 0 || s >= kNumStatiItem || codice.GruppodiEventi != 0 || item.Stato[static_cast<size_t>(s)] != 0)
                continue;
            // A unit takes the active codes of its key; a point also needs a zone event listed for
            // its own zone, otherwise the points of one unit would show each other's states.
            if (EPunto(item) && (codice.EventodiZona == 0 || !ZonaInLista(item.Zona.Chiave, c)))
                continue;
            item.Stato[static_cast<size_t>(s)] = -1;
        }
    }
}

// Moves the items one step through their active states. Cursore is the state shown, -1 to search
// from the start at the next tick, or -2 when there is nothing left to change. A point with states
// 2 and 5 shows 2, 5, normal, 2 and so on; a unit shows 2, 5, 2, 5 without the normal icon
// between.
void LampeggiaItem(RecMappa& mappa)
{
    for (int i = 1; i <= mappa.Item.Conta(); ++i) {
        RecItemMappa& item = mappa.Item[i];
        if (item.TipoItem == TipoItem::Nessuno || item.Cursore < -1)
            continue;
        const qint16 prima = item.Cursore;
        qint16 posizione = prima;
        qint16 trovata = -1;
        for (int passo = 0; passo < 22; ++passo) {
            // The search starts after the state shown and wraps at the end, so that state comes up
            // again after the others.
            posizione = posizione >= kNumStatiItem - 1 ? qint16(0) : static_cast<qint16>(posizione + 1);
            if (item.Stato[static_cast<size_t>(posizione)] != 0) {
                trovata = posizione;
                break;
            }
        }
        const bool unita = item.TipoItem == TipoItem::Periferica;
        if (trovata == -1) {
            MostraImmagine(static_cast<qint16>(i), kIconaNormale);
            item.Cursore = -2;
        } else if (trovata == prima) {
            // The search came round to the state already shown, so no other is active. A unit
            // keeps it steadily and is skipped from the next tick; a point goes back to the normal
            // icon, and so blinks.
            if (unita) {
                item.Cursore = -2;
            } else {
                MostraImmagine(static_cast<qint16>(i), kIconaNormale);
                item.Cursore = -1;
            }
        } else if (trovata > prima || unita) {
            MostraImmagine(static_cast<qint16>(i), trovata);
            item.Cursore = trovata;
        } else {
            MostraImmagine(static_cast<qint16>(i), kIconaNormale);
            item.Cursore = -1;
        }
    }
}

void AggiornaMappaSettore(RecMappa& mappa, qint16 key)
{
    for (const RecItemMappa& item : mappa.Item) {
        // One matching item is enough, as the steps below cover the whole map. The blinking starts
        // over too, because CalcolaStatiItem resets Cursore.
        if (item.TipoItem != TipoItem::Nessuno && item.Key != -1 && item.Key == key) {
            CaricaEventiMappa(mappa);
            MostraLegenda(mappa);
            CalcolaStatiItem(mappa);
            FinestreMappe().AggiornaFinestra();
            return;
        }
    }
}

void TickLampeggio()
{
    // A nonzero gBloccaLampeggioMappa pauses the icons while the timer goes on.
    if (!MappaFinestraAperta() || !MappaValida(gMappaVisualizzata) || gBloccaLampeggioMappa != 0)
        return;
    // This runs from a timer, so standard exceptions are logged here instead of reaching the Qt
    // event loop.
    try {
        LampeggiaItem(gMappe[gMappaVisualizzata]);
        FinestreMappe().AggiornaFinestra();
    } catch (const std::exception& e) {
        LogErrore(e, gFrmMappaDwgAperta ? QStringLiteral("frmmappa:timer1") : QStringLiteral("frmMappaBmp:timer1"));
    }
}

bool LampeggioAttivo()
{
    return TimerLampeggio().Attivo();
}

// ---- the window ------------------------------------------------------------------------

void ChiudiMappaAttiva()
{
    // Remembered before the flags drop. With the flags already down, a second call made during the
    // closing does not close the window again.
    const bool aperta = MappaFinestraAperta();
    gFrmMappaBmpAperta = false;
    gFrmMappaDwgAperta = false;
    AvviaLampeggio(false);
    FermaGiroMappe();
    if (aperta)
        FinestreMappe().ChiudiFinestra();
}

void DisabilitaMappa()
{
    gVistaMappa.Abilitata = false;
    FermaGiroMappe();
    FinestreMappe().AggiornaFinestra();
}

void RiabilitaMappa()
{
    gVistaMappa.Abilitata = true;
    // DisabilitaMappa stopped the tour; it resumes if gGiroMappeAttivo is still set.
    if (gGiroMappeAttivo != 0)
        IniziaGiroMappe();
    FinestreMappe().AggiornaFinestra();
}

void ClickItem(qint16 i, bool destro)
{
    if (!MappaValida(gMappaVisualizzata) || !gMappe[gMappaVisualizzata].Item.Valido(i))
        return;
    // A copy, so the item stays readable even if a call below shows another map or changes the
    // table.
    const RecItemMappa item = gMappe[gMappaVisualizzata].Item[i];
    gMappaCorrente.Key = item.Key;
    gNumeroSelezionato = item.Key;
    gItemSelezionato = i;
    if (destro) {
        if (item.TipoItem != TipoItem::Collegamento && item.TipoItem != TipoItem::Telecamera)
            ApriSopraMappa(MostraClickPeriferica);
        return;
    }
    if (item.TipoItem >= 1 && item.TipoItem <= 6) {
        // The right is tested before the password, so an operator without it is not asked for one.
        if (!AbilitatoComando(item.Key, kCategoriaComandiPunto))
            return;
        if (RichiedePassword(item.Key, kCategoriaComandiPunto))
            ApriPassword(kComandoPasswordUscita, 0, 0);
        else
            MostraClickRele();
    } else if (item.TipoItem >= 7 && item.TipoItem <= 9) {
        ApriSopraMappa(MostraClickSensore);
    } else if (item.TipoItem == TipoItem::Periferica) {
        ApriSopraMappa(CaricaComandi);
    } else if (item.TipoItem == TipoItem::Collegamento) {
        VisualizzaMappa(item.MappaCollegata);
    } else if (item.TipoItem == TipoItem::Telecamera) {
        const qint16 id = item.GruppoCamera;
        if (!TelecameraItem(item) || !GetDirittoVideo(id, item.NumCamera, kCategoriaTelecamera))
            return;
        if (RichiedePasswordVideo(kCategoriaTelecamera)) {
            // The selection now names the camera instead of the key and item: recorder 3, camera 7
            // leaves 3 and 7.
            gNumeroSelezionato = id;
            gItemSelezionato = item.NumCamera;
            ApriPassword(kComandoPasswordTelecamera, id, item.NumCamera);
        } else {
            ShowTelecam(id, item.NumCamera, 1);
        }
    }
}

bool PuntoMappaCorrente(qint16& linea, qint16& slot)
{
    // With no line set, the two outputs keep the values they came with.
    if (gMappaCorrente.Linea <= 0)
        return false;
    linea = gMappaCorrente.Linea;
    slot = gMappaCorrente.Slot;
    return true;
}

bool MappaLegacyAperta()
{
    return false;
}

void ResetVistaMappa()
{
    // The timer stops before the state is cleared. The window is not told to close, and
    // gMappaVisualizzata keeps its value.
    AvviaLampeggio(false);
    gVistaMappa = VistaMappa();
    gMappaCorrente = RecMappaCorrente();
    gItemSelezionato = 0;
    gNumeroSelezionato = 0;
    gFrmMappaBmpAperta = false;
    gFrmMappaDwgAperta = false;
}

} // namespace velkor
