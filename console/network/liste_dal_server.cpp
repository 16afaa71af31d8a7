#include "console/network/liste_dal_server.h"

#include "common/collegamento_rete.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/timer.h"
#include "common/record_video.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/avvio_video.h"
#include "console/devices/telecomandi.h"
#include "console/devices/video_camere.h"
#include "console/events/comandi_finestre.h"
#include "console/events/liste_ricezione.h"
#include "console/events/scheda_sito.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/database_installazione.h"
#include "console/installation/destro_sensore.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiave_remota.h"
#include "console/links/chiavi.h"
#include "console/maps/click_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/pannello.h"
#include "console/network/messaggi_console.h"
#include "console/network/rete.h"
#include "console/network/servizio_rete.h"
#include "console/network/trasferimento_periferiche.h"

#include <map>
#include <memory>

namespace velkor {

namespace {

constexpr qint16 kSettoreQualsiasi = 99;
constexpr qint16 kTestoTrasferimentoServer = 547;
constexpr qint16 kSettoreUltimo = 32;

// ---- the panel list --------------------------------------------------------------------

// Every window that shows a panel's data, closed through its own closing
// (those that are not open close nothing).
void ChiudiFinestrePeriferiche(ErrorePendente& passo)
{
    passo([] { PorteFinestraTelecomandi().ChiudiFinestra(); });
    passo([] { PorteFinestreComandi().ChiudiRelecomandi(); });
    passo([] { PorteFinestreComandi().ChiudiEsclusione(); });
    passo([] { PorteFinestreComandi().ChiudiPEsclusione(); });
    passo([] { PorteFinestreComandi().ChiudiComandiAttiva(); });
    passo([] { ChiudiFinestreClick(); });
    passo([] { ChiudiDestroSensore(); });
    passo([] {
        if (MappaFinestraAperta())
            ChiudiMappaAttiva();
    });
    passo([] { ChiudiSchedaAttiva(); });
}

// 91: the previous list taken down: keys, bindings, the panel in transfer,
// the recorder in transfer and the windows that show a panel.
void InizioLista(qint16 link, ErrorePendente& passo)
{
    Collegamento& c = gCollegamenti[link];
    for (int i = 1; i <= c.NumSchedini(); ++i) {
        const Schedino& s = c.Schedini[i];
        if (s.CodPeriferica <= 0)
            continue;
        for (qint16 settore = 0; settore <= kSettoreUltimo; ++settore)
            passo([&] { RemoveKey(link, static_cast<qint16>(i), settore); });
        passo([&] { SetLinkPeriferica(s.ServId, s.CodPeriferica, 0, 0); });
    }
    c.Schedini.Svuota();
    ChiudiTrasferimentoPeriferica(link);
    ChiudiTrasferimentoVideoCamere(link);
    ChiudiFinestrePeriferiche(passo);
}

// 92: one listed panel, as a slot of the MON link.
void CentraleInLista(qint16 link, const QString& testo)
{
    Collegamento& c = gCollegamenti[link];
    Schedino s;
    InitSlot(s);
    s.IDseriale = c.IDseriale;
    s.ServId = static_cast<qint16>(Val(testo.mid(4, 2)));
    s.CodPeriferica = static_cast<qint16>(Val(testo.mid(6, 3)));
    s.IdScheda = static_cast<qint32>(s.CodPeriferica) + static_cast<qint32>(s.ServId) * 1000;
    s.UltimaModifica = testo.mid(9);
    c.Schedini.Aggiungi(s);
}

// 94: a panel changed on the server. A remote terminal fetches it again; a
// local one rereads it from the installation database, and a Server passes
// the notice on to its own terminals.
void CentraleCambiata(qint16 link, const QString& testo)
{
    const qint16 ServId = static_cast<qint16>(Val(testo.mid(4, 2)));
    const qint16 CodPeriferica = static_cast<qint16>(Val(testo.mid(6, 3)));
    const qint16 key = FindKeyServCod(ServId, CodPeriferica, kSettoreQualsiasi);
    if (key <= 0 || !gKeys.Valido(key) || gKeys[key].Periferica <= 0)
        return;
    const Collegamento& c = gCollegamenti[link];
    if (c.Remoto != 0) {
        if (c.OggettoRete)
            c.OggettoRete->Invia(ComponiMsgServizio(201, gPostazione.ServId, gPostazione.NumTerminale, ServId,
                                                    CodPeriferica, kRiempitivoRichiesta));
        return;
    }
    AggiornaKeyRemota(key, ServId, CodPeriferica);
    if (gPostazione.tipoWKS == RuoloWKS::Server)
        gRete().InoltraRecord(ServId, CodPeriferica, testo);
}

// One listed panel read from its server's installation database into the
// list of all peripherals, then its keys and binding.
void CaricaCentraleLista(qint16 link, qint16 slot)
{
    Schedino& s = gCollegamenti[link].Schedini[slot];
    auto rec = std::make_unique<TPeriferica>();
    LoadPeriferica(s.ServId, s.CodPeriferica, *rec);
    UpdateListaTotalePeriferiche(*rec, EsistePeriferica(s.ServId, s.CodPeriferica) ? qint16(0) : qint16(-1));
    s.Allineata = rec->UltimaModifica == s.UltimaModifica;
    s.StatoConfermato = false;
    s.StatoRichiesto = false;
    AddKeyTerminale(*rec, link, slot);
    SetLinkPeriferica(s.ServId, s.CodPeriferica, link, slot);
}

// ---- the cameras ----------------------------------------------------------------------

// The recorder a MON link is receiving: its id and its index in gRegistratori.
struct RegistratoreInArrivo {
    qint16 idCamera = 0;
    int Indice = 0;
};

std::map<qint16, RegistratoreInArrivo>& RegistratoriInArrivo()
{
    static std::map<qint16, RegistratoreInArrivo> t;
    return t;
}

// 500: a new camera configuration. The camera pseudo-link is added once, with
// its runtime record; the recorder table starts empty.
void InizioVideoCamere(qint16 link)
{
    ChiudiTrasferimentoVideoCamere(link);
    bool tlc = false;
    qint16 ultimoId = 0;
    for (const Collegamento& c : gCollegamenti) {
        tlc = tlc || c.tipo.trimmed().toUpper() == TipoLink::TLC;
        ultimoId = qMax(ultimoId, c.IDseriale);
    }
    if (!tlc) {
        Collegamento c;
        c.tipo = TipoLink::TLC;
        c.IDseriale = static_cast<qint16>(ultimoId + 1);
        gCollegamenti.Aggiungi(c);
        AggiungiStatoLink();
    }
    gNumRegistratori = 0;
    gRegistratori.Svuota();
}

// 502: a recorder begins. A recorder already received with the same id is
// the one filled again, its cameras emptied: the later recorder replaces it
// whole.
void InizioRegistratore(qint16 link, qint16 idCamera)
{
    int indice = GetIndiceRegistratore(gRegistratori, idCamera);
    if (indice == 0 || indice > gNumRegistratori) {
        gRegistratori.Ridimensiona(gNumRegistratori);
        TRegistratore r;
        r.idCamera = idCamera;
        gRegistratori.Aggiungi(r);
        gNumRegistratori = static_cast<qint16>(gRegistratori.Conta());
        indice = gNumRegistratori;
    }
    TRegistratore& r = gRegistratori[indice];
    r.NumCamere = 0;
    r.Camere.Svuota();
    r.Camere.Ridimensiona(1);
    RegistratoriInArrivo()[link] = {idCamera, indice};
    ApriStatusTrasferimento(TestiLingua::Istanza().Testo(kTestoTrasferimentoServer));
}

void RifiutaDatoCamera(qint16 link, qint16 codice, const QString& payload)
{
    // One line a minute for each kind of record, with the count of the others.
    LogContato(link, codice, 0,
               QStringLiteral("RiceviListaVideoCamere: record %1 \"%2\" out of the recorder's cameras or placements, ignored")
                   .arg(codice)
                   .arg(payload),
               QStringLiteral("RiceviListaVideoCamere: record ignored"), FonteCollegamento(link));
}

// 511..513 and 521..523: one field of camera c (and placement m).
void DatoCamera(qint16 link, qint16 codice, const QString& payload, TRegistratore& r)
{
    const int c = static_cast<int>(Val(payload.left(3)));
    if (c < 1 || c > r.Camere.Conta()) {
        RifiutaDatoCamera(link, codice, payload);
        return;
    }
    TVideoCamera& cam = r.Camere[c];
    const QString resto = payload.mid(3);
    switch (codice) {
    case 511:
        cam.Descrizione = resto;
        cam.DisAuto = 0;
        cam.Avvio = 0;
        cam.SalvaFile = 0;
        cam.AutoSalvaFile = 0;
        cam.AbilitaChiudiPreset = 0;
        cam.AbilitaAutoPreset = 0;
        cam.Secondi = 1;
        cam.Minuti = 1;
        cam.ChiudiPreset = 1;
        cam.FileName = QStringLiteral("Filename.jpg");
        break;
    case 512:
        cam.abilitato = static_cast<qint16>(Val(resto));
        break;
    case 513: {
        const qint64 n = Val(resto);
        if (n < 0) {
            RifiutaDatoCamera(link, codice, payload);
            return;
        }
        cam.NumMappe = static_cast<qint16>(n);
        cam.Mappe.Ridimensiona(cam.NumMappe);
        break;
    }
    default: {
        const int m = static_cast<int>(Val(resto.left(3)));
        if (m < 1 || m > cam.Mappe.Conta()) {
            RifiutaDatoCamera(link, codice, payload);
            return;
        }
        TMappaDevice& mappa = cam.Mappe[m];
        const QString valore = resto.mid(3);
        if (codice == 521) {
            if (!NomeFileNudo(valore)) {
                // Each name its line, within the bytes a minute of this kind
                // of the server's link: names made up anew are one kind, and
                // take none of the link's other kinds' room.
                LogErrore(link, codice, 0,
                          QStringLiteral("RiceviListaVideoCamere: map file \"%1\" refused, not a bare file name").arg(valore),
                          FonteCollegamento(link), QStringLiteral("RiceviListaVideoCamere: map file refused, not a bare file name"));
                return;
            }
            mappa.nomefile = valore;
        } else if (codice == 522) {
            mappa.top = valore.trimmed().toFloat();
        } else {
            mappa.left = valore.trimmed().toFloat();
        }
        break;
    }
    }
    AvanzaStatus(1);
}

// 503..599 on the recorder in transfer.
void DatoRegistratore(qint16 link, qint16 codice, const QString& payload, TRegistratore& r)
{
    switch (codice) {
    case 503:
        Interfaccia().ImpostaStatus(100);
        ChiudiTrasferimentoVideoCamere(link);
        return;
    case 504:
        r.Descrizione = payload;
        AggiungiTitoloStatus(payload);
        break;
    case 505: r.Indirizzo = payload; break;
    case 506: r.UserId = payload; break;
    case 507: r.Password = payload; break;
    case 508:
        r.Tipo = static_cast<qint16>(Val(payload));
        if (r.Tipo == 1 || r.Tipo == 2)
            r.NumCamere = CamereDelTipo(r.Tipo);
        InitVideoCamere(r);
        break;
    case 509: r.Resolution = static_cast<qint16>(Val(payload)); break;
    case 510: r.Twip = static_cast<qint16>(Val(payload)); break;
    case 511:
    case 512:
    case 513:
    case 521:
    case 522:
    case 523:
        DatoCamera(link, codice, payload, r);
        return;
    default:
        return;
    }
    AvanzaStatus(2);
}

} // namespace

// ---- the panel list ---------------------------------------------------------------------

void ComunicazioneListaCentrali(qint16 link, const QString& testo)
{
    ErrorePendente passo;
    passo([&] {
        if (!LinkDiTipo(link, TipoLink::MON))
            return;
        switch (Val(testo.mid(1, 3))) {
        case 91:
            InizioLista(link, passo);
            break;
        case 92:
            CentraleInLista(link, testo);
            break;
        case 93:
            passo([&] { CaricaListaCentraliTerminale(link); });
            passo([&] { RichiediAllineamento(link); });
            passo([&] { AggiornaIconaLink(link, ImmagineRete::ServerInSessione); });
            break;
        case 94:
            CentraleCambiata(link, testo);
            break;
        default:
            break;
        }
    });
    passo.LogSeFallito(QStringLiteral("error ComunicazioneListaCentrali"));
}

void CaricaListaCentraliTerminale(qint16 link)
{
    ErrorePendente passo;
    passo([&] {
        if (!gCollegamenti.Valido(link))
            return;
        // Each database is opened once for the whole list.
        SessioneCaricamento sessione;
        for (int i = 1; i <= gCollegamenti[link].NumSchedini(); ++i) {
            if (gCollegamenti[link].Schedini[i].CodPeriferica != 0)
                passo([&] { CaricaCentraleLista(link, static_cast<qint16>(i)); });
        }
    });
    passo([] { AggiornaVistePeriferiche(kCategoriaTuttePeriferiche); });
    passo([] { RicaricaPannelliPeriferiche(); });
    passo.LogSeFallito(QStringLiteral("error CaricaListaCentraliTerminale"));
}

// ---- the cameras ------------------------------------------------------------------------

void RiceviListaVideoCamere(qint16 link, const QString& testo)
{
    EseguiProtetto([&] {
        if (!LinkDiTipo(link, TipoLink::MON))
            return;
        const CampiMsgServizio m = LeggiMsgServizio(testo);
        if (m.codice == 500) {
            InizioVideoCamere(link);
        } else if (m.codice == 501) {
            ChiudiTrasferimentoVideoCamere(link);
            ReinitVideoCamere();
        } else if (m.codice == 502) {
            InizioRegistratore(link, m.yyy);
        } else if (m.codice >= 503 && m.codice <= 599) {
            const auto it = RegistratoriInArrivo().find(link);
            if (it == RegistratoriInArrivo().end() || it->second.idCamera != m.yyy
                || it->second.Indice > gNumRegistratori || !gRegistratori.Valido(it->second.Indice))
                return;
            DatoRegistratore(link, m.codice, m.payload, gRegistratori[it->second.Indice]);
        }
    }, QStringLiteral("error RiceviListaVideoCamere"));
}

void ScartaVideoCamereServer()
{
    gNumRegistratori = 0;
    gRegistratori.Svuota();
    RegistratoriInArrivo().clear();
    ReinitVideoCamere();
}

void ChiudiTrasferimentoVideoCamere(qint16 link)
{
    // A recorder cut before its end takes its progress window away.
    if (RegistratoriInArrivo().erase(link) > 0)
        Interfaccia().NascondiStatus();
}

void ResetListeDalServer()
{
    RegistratoriInArrivo().clear();
}

} // namespace velkor
