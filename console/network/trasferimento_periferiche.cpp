#include "console/network/trasferimento_periferiche.h"

#include "common/collegamento_rete.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "common/testi_lingua.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/installation/registrazione_periferica.h"
#include "console/installation/trasferimento_periferica.h"
#include "console/links/chiave_remota.h"
#include "console/links/chiavi.h"
#include "console/network/messaggi_console.h"
#include "console/network/rete.h"

#include <map>

namespace velkor {

namespace {

constexpr qint16 kSettorePeriferica = 99;
constexpr int kSottoscrizioniPerVolta = 6;
constexpr qint16 kTestoRicezionePeriferica = 547;

// The step a field record moves the progress gauge by: the panel's own
// fields and counts 2, remote-control names, slot descriptions and panel
// relays 1, the others nothing (sensors move it as they come).
int PassoAvanzamento(qint16 codice)
{
    if ((codice >= 204 && codice <= 213) || codice == 222 || codice == 252 || codice == 272 || codice == 273)
        return 2;
    if (codice == 214 || codice == 227 || codice == 256 || codice == 257)
        return 1;
    return 0;
}

// The panel whose configuration a MON link is receiving.
struct PerifericaInArrivo {
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    int Indice = 0; // in gListaTotalePeriferiche
    int Rifiutati = 0; // records refused so far
    QString PrimoRifiutato; // code and text of the first of them
};

std::map<qint16, PerifericaInArrivo>& InArrivo()
{
    static std::map<qint16, PerifericaInArrivo> t;
    return t;
}

void InviaAlServer(qint16 link, qint16 codice, qint16 xx, qint16 yyy, const QString& payload)
{
    if (const auto& o = gCollegamenti[link].OggettoRete)
        o->Invia(ComponiMsgServizio(codice, gPostazione.ServId, gPostazione.NumTerminale, xx, yyy, payload));
}

// Server: a terminal asks the configuration of panel xx/yyy. Served only for
// a slot in session whose panel list holds that panel.
void RispondiRichiesta(qint16 link, const CampiMsgServizio& m, const QString& testo)
{
    const qint16 slot = TrovaSlotTerminale(link, m.ss, m.tt);
    if (slot == 0 || !SlotServePeriferica(link, slot, m.xx, m.yyy))
        return;
    Schedino& s = gCollegamenti[link].Schedini[slot];
    const qint16 key = FindKeyServCod(m.xx, m.yyy, kSettorePeriferica);
    if (key == 0 || !gKeys.Valido(key) || !gListaPerOnLine.Valido(gKeys[key].Periferica))
        return;
    const TPeriferica& rec = gListaPerOnLine[gKeys[key].Periferica];
    // The request carries a filler in place of a stamp: it never matches, and
    // the whole configuration goes out.
    if (Right(testo, 16) != rec.UltimaModifica)
        DownLoadPeriferica(link, slot, rec);
    else if (s.OggettoRete)
        s.OggettoRete->Invia(ComponiMsgServizio(200, gPostazione.ServId, gPostazione.NumTerminale, m.xx, m.yyy, QString()));
}

// Terminal: a transfer begins. Only a panel of the server at the other end
// of this link, and present in the list of all peripherals, opens one.
void ApriTrasferimento(qint16 link, const CampiMsgServizio& m)
{
    ChiudiTrasferimentoPeriferica(link);
    const Collegamento& c = gCollegamenti[link];
    if (m.xx < 1 || m.xx > 99 || m.xx != c.ServIdPeer) {
        // One line a minute, with the count of the others.
        LogContato(link, 0, 0,
                   QStringLiteral("RiceviDatiPeriferica: panel %1-%2 of another server refused")
                       .arg(Format(m.xx, QStringLiteral("00")), Format(m.yyy, QStringLiteral("000"))),
                   {}, FonteCollegamento(link));
        return;
    }
    const int indice = IndicePeriferica(m.xx, m.yyy);
    if (indice == 0)
        return;
    clearperiferica(m.xx, m.yyy, gListaTotalePeriferiche[indice]);
    InArrivo()[link] = {m.xx, m.yyy, indice, 0, QString()};
    ApriStatusTrasferimento(TestiLingua::Istanza().Testo(kTestoRicezionePeriferica));
}

void ChiudiArrivo(qint16 link, const CampiMsgServizio& m)
{
    const PerifericaInArrivo a = InArrivo()[link];
    ChiudiTrasferimentoPeriferica(link);
    TPeriferica& rec = gListaTotalePeriferiche[a.Indice];
    SpecchiaSettore0(rec, rec.Settori[0]);
    AggPeriferica(rec);
    if (const qint16 key = FindKeyServCod(m.xx, m.yyy, kSettorePeriferica)) {
        AggiornaKeyRemota(key, m.xx, m.yyy);
        // A Server passes the new configuration on to its own terminals:
        // once, by the store's announcement when it has terminals to tell.
        if (gPostazione.tipoWKS == RuoloWKS::Server && !AnnunciaModifiche())
            gRete().NotificaCentrale(m.xx, m.yyy, rec.UltimaModifica);
    }
    AvanzaStatus(100);
    Interfaccia().NascondiStatus();
    SegnaPerifericaAllineata(link, m.xx, m.yyy);
    RichiediAllineamento(link);
}

} // namespace

void DownLoadDato(qint16 link, qint16 slot, qint16 codice, QString& intestazione, const QString& dati)
{
    EseguiProtetto([&] {
        if (intestazione.size() < 8)
            intestazione = intestazione.leftJustified(8, QLatin1Char('0'));
        intestazione.replace(5, 3, Format(codice, QStringLiteral("000")));
        const auto& o = gCollegamenti[link].Schedini[slot].OggettoRete;
        if (!o)
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("slot without connection"));
        o->Invia(intestazione + dati);
    }, QStringLiteral("errore DownLoadDato"));
}

void DownLoadPeriferica(qint16 link, qint16 slot, const TPeriferica& rec)
{
    if (!gCollegamenti.Valido(link) || !gCollegamenti[link].Schedini.Valido(slot)
        || !gCollegamenti[link].Schedini[slot].OggettoRete) {
        LogErrore(link, slot, 0, QStringLiteral("errore DownLoadPeriferica: the terminal slot has no connection"));
        return;
    }
    ErrorePendente passi;
    QString intestazione = IntestazionePeriferica(rec);
    for (const MessaggioPeriferica& m : MessaggiPeriferica(rec))
        passi([&] { DownLoadDato(link, slot, m.Codice, intestazione, m.Dati); });
    passi.LogSeFallito(QStringLiteral("errore DownLoadPeriferica"));
}

void RiceviDatiPeriferica(qint16 link, const QString& testo)
{
    ErrorePendente passo;
    passo([&] {
        if (!gCollegamenti.Valido(link))
            return;
        const CampiMsgServizio m = LeggiMsgServizio(testo);
        const bool mon = LinkDiTipo(link, TipoLink::MON);
        const bool remoto = mon && gCollegamenti[link].Remoto != 0;
        if (m.codice == 200) {
            if (mon) {
                SegnaPerifericaAllineata(link, m.xx, m.yyy);
                RichiediAllineamento(link);
            }
        } else if (m.codice == 201) {
            if (LinkDiTipo(link, TipoLink::TER))
                RispondiRichiesta(link, m, testo);
        } else if (m.codice == 202) {
            if (remoto)
                ApriTrasferimento(link, m);
        } else if (m.codice >= 203 && m.codice <= 299 && remoto) {
            const auto it = InArrivo().find(link);
            if (it == InArrivo().end() || it->second.ServId != m.xx || it->second.CodPeriferica != m.yyy
                || !gListaTotalePeriferiche.Valido(it->second.Indice))
                return;
            if (m.codice == 203) {
                ChiudiArrivo(link, m);
                return;
            }
            if (!ApplicaDatoPeriferica(m.codice, m.payload, gListaTotalePeriferiche[it->second.Indice])
                && it->second.Rifiutati++ == 0)
                it->second.PrimoRifiutato = Format(m.codice, QStringLiteral("000")) + QLatin1Char(' ') + m.payload;
            if (m.codice == 204)
                AggiungiTitoloStatus(m.payload);
            AvanzaStatus(PassoAvanzamento(m.codice));
        }
    });
    passo.LogSeFallito(QStringLiteral("error RiceviDatiPeriferica"));
}

void RichiediAllineamento(qint16 link)
{
    if (LinkDiTipo(link, TipoLink::MON) && gCollegamenti[link].Remoto != 0) {
        for (const Schedino& s : gCollegamenti[link].Schedini) {
            if (s.CodPeriferica != 0 && !s.Allineata) {
                InviaAlServer(link, 201, s.ServId, s.CodPeriferica, kRiempitivoRichiesta);
                return;
            }
        }
    }
    RichiediStatoPeriferiche(link);
}

void RichiediStatoPeriferiche(qint16 link)
{
    if (!LinkDiTipo(link, TipoLink::MON))
        return;
    int inviate = 0;
    for (Schedino& s : gCollegamenti[link].Schedini) {
        if (inviate >= kSottoscrizioniPerVolta)
            break;
        if (s.CodPeriferica == 0 || s.StatoConfermato || s.StatoRichiesto)
            continue;
        InviaAlServer(link, 121, s.ServId, s.CodPeriferica, QString());
        s.StatoRichiesto = true;
        ++inviate;
    }
}

void SegnaPerifericaAllineata(qint16 link, qint16 ServId, qint16 CodPeriferica)
{
    if (!gCollegamenti.Valido(link))
        return;
    for (Schedino& s : gCollegamenti[link].Schedini)
        if (s.ServId == ServId && s.CodPeriferica == CodPeriferica) {
            s.Allineata = true;
            return;
        }
}

void SegnaPerifericaConfermata(qint16 link, qint16 ServId, qint16 CodPeriferica)
{
    if (!gCollegamenti.Valido(link))
        return;
    for (Schedino& s : gCollegamenti[link].Schedini)
        if (s.ServId == ServId && s.CodPeriferica == CodPeriferica) {
            s.StatoConfermato = true;
            s.StatoRichiesto = false;
            return;
        }
}

void ChiudiTrasferimentoPeriferica(qint16 link)
{
    const auto it = InArrivo().find(link);
    if (it == InArrivo().end())
        return;
    // The records refused in the transfer: one line for all of them, the
    // transfer's own, written at its end whatever else the log holds back.
    const PerifericaInArrivo& a = it->second;
    if (a.Rifiutati > 0)
        LogAzioneOperatore(link, 0,
                           QStringLiteral("RiceviDatiPeriferica: panel %1-%2: %3 records refused, the first: %4")
                               .arg(Format(a.ServId, QStringLiteral("00")), Format(a.CodPeriferica, QStringLiteral("000")))
                               .arg(a.Rifiutati)
                               .arg(a.PrimoRifiutato));
    InArrivo().erase(it);
    // A transfer cut before its end takes its progress window away.
    Interfaccia().NascondiStatus();
}

void ResetTrasferimentoPeriferiche()
{
    InArrivo().clear();
}

} // namespace velkor
