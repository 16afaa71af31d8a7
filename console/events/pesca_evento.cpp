#include "console/events/pesca_evento.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/registro_errori.h"
#include "console/devices/telecomandi.h"
#include "console/events/allarmi_ripresi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/riconoscimento.h"
#include "console/events/scheda_sito.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/collegamenti.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/filtri.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/installation/periferica.h"
#include "console/base/stato_console.h"
#include "console/maps/mappa_periferiche.h"
#include "console/maps/pannello.h"
#include "console/maps/vista_mappa.h"


namespace velkor {

namespace {

// The sensor or zone number an address keeps for kinds 6 to 9; 0 otherwise.
qint16 SensoreIndirizzo(const IndirizzoZona& a)
{
    return a.Tipo >= TipoIndirizzo::Ausiliario && a.Tipo <= TipoIndirizzo::Sensore ? a.Sensore : qint16(0);
}

// On Linux no keystroke is sent to other programs' windows: the event beep
// would have pressed Shift in whatever window had the focus. Said once.
void TastoNonInviato()
{
    static bool detto = false;
    if (detto)
        return;
    detto = true;
    LogErrore(0, 0, 0, QStringLiteral("PescaEvento: the event beep sends no keystroke to other windows on this system"));
}

QString TestoMessaggio(const RecordEvento& r)
{
    QString testo = r.Ora.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + GetDescrEvento(r.CodEvento);
    if (r.CodEvento == 38 || r.CodEvento == 122)
        testo += QLatin1Char(' ') + GetDescrEvento(r.CodiceExtra);
    if (gCodiciEvento[r.CodEvento].EventodiZona != 0) {
        IndirizzoZona a = r.Zona;
        const DatiZonaPeriferica dati(PerifericaKey(r.Key));
        testo += QLatin1Char(' ') + GetDescrEvZona(dati, r.CodEvento, a);
    }
    return testo;
}

// Whether the operator filter prints the new record's code.
bool DaStampare(const RecordEvento& r)
{
    const qint16 c = r.CodEvento;
    return r.Tipo == kRecordNuovo && CodiceValido(c) && gCodiciEvento[c].EventoinFiltro != 0 && c <= kMaxCodFiltro
        && gFiltri.StampaEv[static_cast<size_t>(c)] != 0;
}

// The record's line queued for destination 1, when the filter prints it and
// the destination has a printer.
void AccodaRigaStampata(const RecordEvento& r)
{
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    if (DaStampare(r) && h.ApriStampanteEventi())
        h.AccodaStampa(r.Testo);
}

void GestisciNuovo(const RecordEvento& r, ErrorePendente& passo)
{
    const qint16 k = r.Key;
    const qint16 c = r.CodEvento;
    const CodiceEvento& codice = gCodiciEvento[c];
    ChiamateDispatcherSet& h = ChiamateDispatcher();

    // The printed line first: a step that shows a window may find the display
    // gone and end the program there, and the line queued by then is still
    // printed, or kept for the next start, at the end.
    passo([&] { AccodaRigaStampata(r); });
    passo([&] {
        if (codice.EventoinRicezione == 0)
            return;
        AddEventoInLista(r.DataOra, k, c, r.Zona);
        // Brisko panels never send the restore of 39: it is restored at once
        // and its entry leaves with that restore's own record.
        if (c == 39 && TipoBrisko(TipoPerifericaKey(k)))
            RipristinaEvento(k, 39);
    });
    passo([&] {
        if (!CodiceDaRiconoscere(c))
            return;
        // A server's replay of an alarm asked here already (acknowledged, or
        // still waiting for the operator): shown again, not asked again.
        if (RipresoGiaChiesto(r))
            return;
        const TSensore* sensore = SensoreDiZona(PerifericaKey(k), r.Zona);
        if (sensore != nullptr && sensore->RichiestoAck != 0) {
            RicordaChiesto(r);
            h.AccodaAck(r.Testo);
            UpdateLedAck();
        }
    });
    if (codice.EventoinFiltro == 0 || c > kMaxCodFiltro)
        return;
    const auto i = static_cast<size_t>(c);
    passo([&] {
        if (gFiltri.BeepEv[i] != 0 && gFiltriSospesi == 0) {
            TastoNonInviato();
            h.PlaySuono(gFiltri.SuonoEv[i], gFiltri.SuonoEv[i], gFiltri.RipetiSuono[i] != 0);
        }
    });
    passo([&] {
        if (gFiltri.MessEv[i] != 0 && gFiltriSospesi == 0)
            h.MostraMessaggio(gKeys[k].NomeKey, TestoMessaggio(r), c);
    });
}

void GestisciRipristino(const RecordEvento& r, ErrorePendente& passo)
{
    const qint16 k = r.Key;
    const qint16 c = r.CodEvento;
    const bool inTabella = CodiceValido(c);
    const bool inRicezione = inTabella && gCodiciEvento[c].EventoinRicezione != 0;
    passo([&] {
        if (r.Tipo == kRecordRipristino)
            DimenticaRiconosciuti(r);
    });
    passo([&] {
        if (r.Zona.Zona != 0) {
            if (inRicezione && gCodiciEvento[c].EventodiZona != 0)
                RemEventoZonaDaLista(k, c, r.ChiaveZona);
        } else if (c == 0) {
            RemKeyDaLista(k);
        } else if (inRicezione) {
            RemEventoDaLista(k, c);
        }
    });
    // An update moves the entry to the top with its new time.
    passo([&] {
        if (r.Tipo == kRecordAggiornamento && inRicezione)
            AddEventoInLista(r.DataOra, k, c, r.Zona);
    });
}

// Records of codes marked for them go to the terminals of a server, except
// records of terminals themselves and, on a slave server, of the panels it
// sees through its monitoring link.
bool PerITerminali(const RecordEvento& r)
{
    if (!CodiceValido(r.CodEvento) || gCodiciEvento[r.CodEvento].EventoaiTerminali == 0)
        return false;
    if (r.Tipo != kRecordNuovo && r.Tipo != kRecordRipristino)
        return false;
    const QString link = TipoLinkKey(r.Key);
    const qint16 ruolo = gPostazione.tipoWKS;
    if (link == TipoLink::TER || (ruolo != RuoloWKS::Server && ruolo != RuoloWKS::SlaveServer) || gHaTerminali == 0)
        return false;
    return !(link == TipoLink::MON && ruolo == RuoloWKS::SlaveServer);
}

} // namespace

void PescaEvento()
{
    const std::optional<RecordEvento> preso = PrelevaEvento();
    if (!preso)
        return;
    const RecordEvento& r = *preso;
    ErrorePendente passo;

    if (r.Tipo == kRecordNuovo && CodiceValido(r.CodEvento))
        GestisciNuovo(r, passo);
    else if (r.Tipo == kRecordRipristino || r.Tipo == kRecordAggiornamento)
        GestisciRipristino(r, passo);

    passo([&] { ImpostaMostra(r.Tipo == kRecordNuovo ? r.CodEvento : qint16(0)); });
    passo([&] { UpdateShow(r.Key, r.Zona, r.CodEvento); });

    passo([&] {
        if ((r.Tipo != kRecordNuovo && r.Tipo != kRecordRipristino) || ServIdKey(r.Key) != gPostazione.ServId)
            return;
        const qint16 sensore = SensoreIndirizzo(r.Zona);
        AttivaSuEvento(r.Key, r.CodEvento, r.Tipo, sensore);
        // Silencing resets the activations of codes 12, 53 and 54.
        if (r.Tipo == kRecordNuovo && (r.CodEvento == 13 || r.CodEvento == 16)) {
            for (qint16 c : {12, 53, 54})
                AttivaSuEvento(r.Key, c, kRecordRipristino, sensore);
        }
    });
    passo([&] {
        if (PerITerminali(r))
            ChiamateDispatcher().AccodaTerminali(r.Testo);
    });
    passo.LogSeFallito(QStringLiteral("PescaEvento"));
}

void AccodaStampaEventiRimasti()
{
    while (const std::optional<RecordEvento> preso = PrelevaEvento())
        AccodaRigaStampata(*preso);
}

void AttivaSuEvento(qint16 key, qint16 codice, const QString& tipo, qint16 zona)
{
    if (!CodiceValido(codice) || gCodiciEvento[codice].EventoinAttivazione == 0)
        return;
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    const qint16 p = CodPerifericaKey(key);
    const qint16 s = SettoreKey(key);
    const bool nuovo = tipo == kRecordNuovo;
    const qint16 acceso = nuovo ? qint16(-1) : qint16(0);
    const bool diZona = gCodiciEvento[codice].EventodiZona != 0;
    for (int t = 0; t < kNumAlberi; ++t) {
        const auto albero = static_cast<AlberoAttivazioni>(t);
        if (h.NumNodiAlbero(albero) <= 0)
            continue;
        if (diZona) {
            if (zona != 0)
                h.CercaAlbero(albero, codice, p, s, zona, nuovo ? qint16(-1) : qint16(0));
            // -2: any sensor of the sector.
            if (!nuovo)
                h.CercaAlbero(albero, codice, p, s, -2, 0);
        }
        h.CercaAlbero(albero, codice, p, s, 0, acceso);
        h.CercaAlbero(albero, codice, 0, 0, 0, acceso);
    }
}

// ---- the window update -------------------------------------------------------------

namespace {
// An event asked for the reception window while the login held the window
// actions back.
bool g_ricezioneRimandata = false;
} // namespace

qint16 gMostraRicezione = 0;
qint16 gMostraScheda = 0;
qint16 gMostraMappa = 0;

void ImpostaMostra(qint16 codice)
{
    gMostraRicezione = gMostraScheda = gMostraMappa = 0;
    if (codice < 1 || codice > gMaxCodFiltro || codice > kMaxCodFiltro)
        return;
    switch (gFiltri.AttivaEv[static_cast<size_t>(codice)]) {
    case 1: gMostraRicezione = -1; break;
    case 2: gMostraScheda = -1; break;
    case 3: gMostraMappa = -1; break;
    default: break;
    }
}

const TSensore* SensoreDiZona(const TPeriferica& rec, const IndirizzoZona& a)
{
    const qint16 n = a.Sensore;
    switch (a.Tipo) {
    case TipoIndirizzo::ElementoZona: {
        const qint16 z = a.ZonaBrisko;
        if (z < 1 || z > rec.NumZoneBrisko || !rec.ZoneBrisko.Valido(z))
            return nullptr;
        const TZonaBrisko& zona = rec.ZoneBrisko[z];
        const qint16 e = a.ElementoZona;
        return e >= 1 && e <= zona.NumElementi && zona.Elementi.Valido(e) ? &zona.Elementi[e] : nullptr;
    }
    case TipoIndirizzo::Sensore:
        return n >= 1 && n <= rec.NumSensori && rec.Sensori.Valido(n) ? &rec.Sensori[n] : nullptr;
    case TipoIndirizzo::IngressoSlot:
        if (a.Slot < 1 || a.Slot > kMaxSlot || n < 1 || n > kIngressiSlot)
            return nullptr;
        return &rec.Slot[static_cast<size_t>(a.Slot)].Ingressi[static_cast<size_t>(n)];
    case TipoIndirizzo::SensoreSlot: {
        if (a.Slot < 1 || a.Slot > kMaxSlot || a.Linea < 1 || a.Linea > kLineeSlot || a.Modulo < 1
            || a.Modulo > kModuliLinea)
            return nullptr;
        const TModuloLinea& modulo = rec.Slot[static_cast<size_t>(a.Slot)]
                                         .Linee[static_cast<size_t>(a.Linea)]
                                         .Moduli[static_cast<size_t>(a.Modulo)];
        return n >= 1 && n <= modulo.Num && modulo.Sensori.Valido(n) ? &modulo.Sensori[n] : nullptr;
    }
    default: return nullptr;
    }
}

qint16 GetLivelloZona(qint16 key, const IndirizzoZona& a)
{
    const TSensore* sensore = SensoreDiZona(PerifericaKey(key), a);
    return sensore != nullptr ? sensore->Livello : qint16(0);
}

void MostraRicezioneRimandata()
{
    if (!g_ricezioneRimandata)
        return;
    g_ricezioneRimandata = false;
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    if (!EditorServerAperto() && !h.RicezioneVisibile())
        h.MostraRicezione();
}

void UpdateShow(qint16 key, const IndirizzoZona& a, qint16 codice)
{
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    ErrorePendente passo;
    qint16 livello = 0;
    passo([&] {
        if (a.Zona >= 1 && CodiceValido(codice) && gCodiciEvento[codice].EventodiZona != 0)
            livello = GetLivelloZona(key, a);
    });
    const bool mostra = gMostraRicezione != 0 || gMostraScheda != 0 || gMostraMappa != 0;
    passo([&] {
        if (EditorServerAperto() || h.RicezioneVisibile() || !mostra)
            return;
        if (gNessunDialogoAperto != 0)
            h.MostraRicezione();
        // Only the login holds it back until the operator has logged in; any
        // other dialog lets it go.
        else if (gLoginAperto != 0)
            g_ricezioneRimandata = true;
    });
    passo(UpdateIconeRicezione);
    passo([&] {
        if (h.SchedaAperta() && IsStessaPeriferica(key, h.KeyScheda(), codice))
            h.AggiornaScheda();
    });
    passo([&] { PannelloAggiorna(key, codice); });
    passo([&] { MappaAggiorna(key); });
    passo([&] {
        if (h.ComandiAperto() && h.KeyComando() == key)
            h.AggiornaComandi();
    });

    const bool comandiLiberi = !MultiAperto() && !h.ComandiAperto() && !TelecomandiAperto() && !ReleComandoAperto();
    // A card opened for an event carries its level: a later event's card takes
    // its place at the same level or above, its map only above it.
    const bool schedaAperta = h.SchedaAperta();
    const bool schedaSotto = !schedaAperta || h.LivelloScheda() <= livello;
    const bool schedaSottoMappa = !schedaAperta || h.LivelloScheda() < livello;
    passo([&] {
        if (gMostraMappa == 0)
            return;
        const qint16 m = h.CercaMappaEvento(key, a.Chiave);
        if (m == -1)
            return;
        h.AccodaMappa(m);
        // The map shown always has priority 0: only a point of a level above 0
        // takes a map window's place; a level-0 event only opens a map where
        // none is open.
        const bool mappaSotto = h.PrioritaMappaCorrente() < livello || !h.MappaFinestraAperta();
        if (gNessunDialogoAperto != 0 && comandiLiberi && mappaSotto && schedaSottoMappa && m != h.MappaVisualizzata()) {
            h.ChiudiClickMappa();
            h.VisualizzaMappa(m);
        }
    });
    passo([&] {
        const bool mappaSotto = h.PrioritaMappaCorrente() <= livello || !h.MappaLegacyAperta();
        if (gNessunDialogoAperto == 0 || !comandiLiberi || gMostraScheda == 0 || !mappaSotto || !schedaSotto)
            return;
        if (h.SchedaAperta())
            h.ChiudiScheda();
        h.MostraScheda(key, livello);
    });
    passo.LogSeFallito(QStringLiteral("UpdateShow"));
}

} // namespace velkor
