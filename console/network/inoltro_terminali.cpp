/*
 * Turns event records and panel states into fixed-width text lines and sends them to terminal
 * slots. There are two paths: queued records go through InviaEventiAiTerminali to all subscribed
 * slots of the first terminal link, while InviaStatoPeriferiche replays a panel's state to one
 * given slot. Both build their text in TestoEventoTerminale, which throws rather than return a
 * line with a field it found out of range; the callers trap that for each line, so one bad record
 * does not hold up the others.
 */
#include "console/network/inoltro_terminali.h"

#include "common/collegamento_rete.h"
#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/events/codici_evento.h"
#include "console/events/coda_eventi.h"
#include "console/events/data_ora_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/network/messaggi_console.h"

namespace velkor {

namespace {

constexpr qint16 kSettoreSenzaSettori = 99;
constexpr int kLunghezzaDataOraRiga = 16;
constexpr qint16 kCodiceInserimento = 1; // the panel is armed
constexpr qint16 kCodiceParziale = 2;    // the panel is partly armed

// The first "TER" link; 0 when the console has none.
qint16 PrimoLinkTerminali()
{
    // Links count from 1, which leaves 0 free to mean none.
    for (int link = 1; link <= gCollegamenti.Conta(); ++link) {
        if (LinkDiTipo(static_cast<qint16>(link), TipoLink::TER))
            return static_cast<qint16>(link);
    }
    return 0;
}

// A remote terminal receives a code only when its filter lets it through.
bool FiltroTerminaleBlocca(const Schedino& s, qint16 codice)
{
    // A local terminal (Remoto 0) is never stopped: the test ends there and its filter text is not
    // read.
    return s.Remoto != 0 && !CodiceInoltrato(s.FiltroEventi, codice);
}

// Whether the slot gets the lines of panel (ServId, CodPeriferica): the first
// entry of its list for that panel is subscribed, the slot is enabled and its
// operator logged in.
bool SlotSottoscritto(const Schedino& s, qint16 ServId, qint16 CodPeriferica)
{
    // The search ends at the first entry for the panel, so an unsubscribed entry hides a
    // subscribed duplicate further down. A panel not in the list counts as not subscribed.
    for (const VoceListaTerminale& v : s.ListaCentrali) {
        if (v.ServId == ServId && v.codperiferica == CodPeriferica)
            return v.Sottoscritta && s.Abilitato && s.OperatoreLoggato;
    }
    return false;
}

void InviaRigaSlot(const Schedino& s, const QString& riga)
{
    if (s.OggettoRete)
        s.OggettoRete->Invia(riga);
}

const TPeriferica& PerifericaDellaChiave(qint16 key)
{
    // The order of the tests matters: the key must be known valid before gKeys is indexed, and its
    // peripheral index before the list is.
    if (!gKeys.Valido(key) || gKeys[key].Rimossa() || !gListaPerOnLine.Valido(gKeys[key].Periferica))
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("key %1 has no peripheral").arg(key));
    return gListaPerOnLine[gKeys[key].Periferica];
}

// The arming state of a key (codes 1 and 2) and its entries of the reception
// window, to one slot.
void InviaStatoChiave(qint16 link, qint16 slot, qint16 key, const QString& adesso)
{
    const IndirizzoZona nessunaZona;
    // Code 1 is sent either way, so the terminal also learns that a key is not armed. The restore
    // line passes even a filter that stops code 1.
    if (EventoAttivo(key, kCodiceInserimento))
        InviaEventoAlTerminale(link, slot, adesso, key, kRigaEvento, kCodiceInserimento, nessunaZona);
    else
        InviaEventoAlTerminale(link, slot, adesso, key, kRigaRipristino, kCodiceInserimento, nessunaZona);
    if (EventoAttivo(key, kCodiceParziale))
        InviaEventoAlTerminale(link, slot, adesso, key, kRigaEvento, kCodiceParziale, nessunaZona);

    // The loop works on its own list, not on the live one of the reception window.
    const QList<VoceRicezione> voci = Ricezione().Voci();
    for (const VoceRicezione& v : voci) {
        const qint16 codice = v.CodEvento();
        // CodiceValido comes before the lookup because the code is used as an index into
        // gCodiciEvento.
        if (v.Key != key || !CodiceValido(codice) || gCodiciEvento[codice].EventoaiTerminali == 0)
            continue;
        IndirizzoZona zona;
        LeggiChiaveZona(v.ChiaveZona, zona);
        InviaEventoAlTerminale(link, slot, v.DataOra, key, kRigaEvento, codice, zona);
    }
}

} // namespace

QString TestoEventoTerminale(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice,
                             const IndirizzoZona& zona)
{
    const TPeriferica& p = PerifericaDellaChiave(key);
    const QString chiaveZona = zona.Chiave.isEmpty() ? kChiaveNessunaZona : zona.Chiave;
    // Each field must fill its exact width, since the line has no separators. ServId 3,
    // CodPeriferica 12, sector 1 and event code 5 start the line as "Z0301201E005"; the zone key
    // and time stamp bring it to 1+2+3+2+1+3+7+16 = 35 characters.
    if ((tipo != kRigaEvento && tipo != kRigaRipristino) || codice < 0 || codice > 999
        || dataOra.size() != kLunghezzaDataOraRiga || chiaveZona.size() != kChiaveNessunaZona.size()
        || p.ServId < 0 || p.ServId > 99 || p.CodPeriferica < 0 || p.CodPeriferica > 999)
        throw Errore(NumErrore::Generico, QStringLiteral("terminal line of key %1, code %2 does not fit").arg(key).arg(codice));
    const qint16 settore = TipoTavelo(p.Tipo) || TipoBrisko(p.Tipo) ? kSettoreSenzaSettori : gKeys[key].Settore;
    return QStringLiteral("Z") + Format(p.ServId, QStringLiteral("00")) + Format(p.CodPeriferica, QStringLiteral("000"))
           + Format(settore, QStringLiteral("00")) + tipo + Format(codice, QStringLiteral("000")) + chiaveZona + dataOra;
}

void InviaEventoTerminali(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice,
                          const IndirizzoZona& zona)
{
    // Built before the link is looked up, so a bad key or field throws even when there is no
    // terminal link; one text then serves every slot.
    const QString riga = TestoEventoTerminale(dataOra, key, tipo, codice, zona);
    const qint16 link = PrimoLinkTerminali();
    if (link == 0)
        return;
    const TPeriferica& p = PerifericaDellaChiave(key);
    for (const Schedino& s : gCollegamenti[link].Schedini) {
        // Here the filter holds back restores as well as events, unlike in InviaEventoAlTerminale.
        if (SlotSottoscritto(s, p.ServId, p.CodPeriferica) && !FiltroTerminaleBlocca(s, codice))
            InviaRigaSlot(s, riga);
    }
}

void InviaEventoAlTerminale(qint16 link, qint16 slot, const QString& dataOra, qint16 key, const QString& tipo,
                            qint16 codice, const IndirizzoZona& zona)
{
    // Errors end here, so a replay goes on with its next line after one that could not be built.
    EseguiProtetto([&] {
        const QString riga = TestoEventoTerminale(dataOra, key, tipo, codice, zona);
        const Schedino& s = gCollegamenti[link].Schedini[slot];
        if (tipo == kRigaEvento && FiltroTerminaleBlocca(s, codice))
            return;
        InviaRigaSlot(s, riga);
    }, QStringLiteral("error InviaEventoAlTerminale"));
}

void InviaStatoPeriferiche(qint16 link, qint16 slot, qint16 ServId, qint16 CodPeriferica)
{
    // Read once, so all arming lines of one replay carry the same time.
    const QString adesso = GetDataOra();
    // A panel can own several keys, so the loop does not stop at the first match.
    for (int i = 1; i <= gNumKeys && i <= gKeys.Conta(); ++i) {
        if (gKeys[i].CodPeriferica == CodPeriferica && gKeys[i].ServId == ServId)
            InviaStatoChiave(link, slot, static_cast<qint16>(i), adesso);
    }
}

void AccodaTerminali(const QString& record)
{
    gCodaTerminali.Accoda(record);
}

void InviaEventiAiTerminali()
{
    // Failed records count towards the limit too: with 20 waiting, three ticks take 8, 8 and 4.
    for (int n = 0; n < kRecordTerminaliPerTick && gCodaTerminali.Conta() > 0; ++n) {
        // The record leaves the queue before it is sent, so one that fails is not tried again.
        const RecordEvento r = LeggiRecordEvento(gCodaTerminali.Preleva());
        const QString tipo = r.Tipo == kRecordNuovo ? kRigaEvento : kRigaRipristino;
        // A record that cannot be sent is dropped; the next one goes on.
        Intrappola([&] { InviaEventoTerminali(r.DataOra, r.Key, tipo, r.CodEvento, r.Zona); });
    }
}

} // namespace velkor
