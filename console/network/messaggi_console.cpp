#include "console/network/messaggi_console.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/allarmi_ripresi.h"
#include "console/events/indirizzo_zona.h"
#include "console/network/gestori_rete.h"
#include "console/network/inoltro_terminali.h"

#include <set>

namespace velkor {

namespace {

bool TipoSchedeRete(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK
           || tipo == TipoLink::TBS || tipo == TipoLink::TER;
}

QString Leggi(const std::shared_ptr<CollegamentoRete>& oggetto)
{
    if (oggetto && oggetto->DatiPresenti())
        return oggetto->Ricevi();
    return QString();
}

// The step after the texts of a tick: a TER link's ring holds the terminals'
// command lines, every other link's ring holds records for the dispatch.
void ElaboraRing(qint16 link)
{
    if (gCollegamenti[link].tipo == TipoLink::TER)
        GestoriRete().EseguiComandiTerminali(link);
    else
        GestoriRete().ElaboraRicevutiRete(link);
}

// Links whose full ring kept texts in their connections, logged once.
std::set<qint16>& LinkBloccati()
{
    static std::set<qint16> bloccati;
    return bloccati;
}

// True when the ring has room for one more record, after dispatching it once
// if it was full.
bool SpazioNelRing(qint16 link)
{
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    if (ring.Conta < ring.Capacita) {
        LinkBloccati().erase(link);
        return true;
    }
    ElaboraRing(link);
    if (ring.Conta < ring.Capacita) {
        LinkBloccati().erase(link);
        return true;
    }
    if (LinkBloccati().insert(link).second)
        LogErrore(link, 0, 0,
                  QStringLiteral("error LeggiMsgRete: ring of received records full, texts left on the connection"));
    return false;
}

// Slots whose connection delivered a record naming another panel, logged once.
std::set<std::pair<qint16, qint16>>& SlotEstranei()
{
    static std::set<std::pair<qint16, qint16>> estranei;
    return estranei;
}

// A record that names another slot's panel than the one whose connection
// delivered it is dropped (logged once per slot): one panel's connection
// cannot raise events on another panel.
bool AccettaRecord(qint16 link, qint16 slot, const QString& testo)
{
    if (slot <= 0 || RecordDelloSlot(link, slot, testo))
        return true;
    if (SlotEstranei().insert({link, slot}).second)
        LogErrore(link, slot, 0,
                  QStringLiteral("LeggiMsgRete: a record of slot %1 of link %2 names another panel, dropped: %3")
                      .arg(slot)
                      .arg(link)
                      .arg(testo));
    return false;
}

// A server's event line about a panel whose subscription this terminal sent
// and the server has not confirmed yet: the server sends a panel's present
// state (its arming and the alarms of its reception window, with their own
// time stamps) before the confirmation, and its live lines only after it. An
// alarm of that replay is marked for the dispatcher, which does not ask for
// it again when this console has acknowledged it already.
void SegnaSeRipresa(qint16 link, const QString& testo)
{
    if (gCollegamenti[link].tipo != TipoLink::MON || testo.size() != kLunghezzaRigaTerminale
        || testo.at(0) != QLatin1Char('Z') || Mid(testo, 9, 1) != kRigaEvento)
        return;
    const auto ServId = static_cast<qint16>(Val(Mid(testo, 2, 2)));
    const auto CodPeriferica = static_cast<qint16>(Val(Mid(testo, 4, 3)));
    for (const Schedino& s : gCollegamenti[link].Schedini) {
        if (s.ServId != ServId || s.CodPeriferica != CodPeriferica)
            continue;
        if (s.StatoRichiesto && !s.StatoConfermato) {
            IndirizzoZona zona;
            LeggiChiaveZona(Mid(testo, 13, 7), zona);
            SegnaAllarmeRipreso(ServId, CodPeriferica, static_cast<qint16>(Val(Mid(testo, 10, 3))), zona.Zona,
                                Right(testo, 16));
        }
        return;
    }
}

qint16 g_slotMittente = 0;

// The mark that precedes a command line in a TER link's ring: a control
// character no command line holds, and the slot as three digits.
constexpr QChar kMarcaSlot(0x1F);

void Instrada(qint16 link, qint16 slot, const QString& testo)
{
    InsiemeGestoriRete& g = GestoriRete();
    struct Mittente {
        explicit Mittente(qint16 s) { g_slotMittente = s; }
        ~Mittente() { g_slotMittente = 0; }
    } mittente(slot);
    switch (testo.at(0).unicode()) {
    case 'Q':
        g.ComunicazioneDiServizio(link, testo);
        break;
    case 'L':
        g.ComunicazioneListaCentrali(link, testo);
        break;
    case 'U':
        g.RiceviDatiPeriferica(link, testo);
        break;
    case 'W':
        g.EseguiComandoVideo(testo);
        break;
    default:
        if (gCollegamenti[link].tipo == TipoLink::TER)
            AccodaBuffer(gStatoCollegamenti[link].ricevuti, MarcaSlotRiga(slot, testo));
        else if (AccettaRecord(link, slot, testo)) {
            SegnaSeRipresa(link, testo);
            AccodaBuffer(gStatoCollegamenti[link].ricevuti, testo);
        }
        break;
    }
}

} // namespace

qint16 SlotMittenteRete()
{
    return g_slotMittente;
}

QString MarcaSlotRiga(qint16 slot, const QString& riga)
{
    return kMarcaSlot + Format(slot, QStringLiteral("000")) + riga;
}

qint16 TogliMarcaSlot(QString& riga)
{
    if (riga.size() < 4 || riga.at(0) != kMarcaSlot)
        return 0;
    const qint16 slot = static_cast<qint16>(Val(riga.mid(1, 3)));
    riga = riga.mid(4);
    return slot;
}

QString GetMsgRete(qint16 link)
{
    qint16 slot = 0;
    return GetMsgRete(link, slot);
}

QString GetMsgRete(qint16 link, qint16& slot)
{
    slot = 0;
    if (!gCollegamenti.Valido(link))
        return QString();
    const Collegamento& c = gCollegamenti[link];
    if (c.tipo == TipoLink::MON)
        return Leggi(c.OggettoRete);
    if (!TipoSchedeRete(c.tipo))
        return QString();
    for (int j = 1; j <= c.Schedini.Conta(); ++j) {
        const Schedino& s = c.Schedini[j];
        if (s.OggettoRete && s.OggettoRete->DatiPresenti()) {
            slot = static_cast<qint16>(j);
            return s.OggettoRete->Ricevi();
        }
    }
    return QString();
}

bool RecordDelloSlot(qint16 link, qint16 slot, const QString& record)
{
    if (!gCollegamenti.Valido(link) || slot < 1 || slot > gCollegamenti[link].Schedini.Conta())
        return false;
    const Collegamento& c = gCollegamenti[link];
    const Schedino& s = c.Schedini[slot];
    const QString tipo = c.tipo.trimmed().toUpper();
    // The panel a record names: TCP records begin with the slot's address,
    // TTV texts carry it after the family letter, TOB and TBK texts the
    // panel's code there.
    auto numero = [&](int pos) {
        const QString campo = Mid(record, pos, 3);
        bool ok = campo.size() == 3;
        for (const QChar ch : campo)
            ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        return ok ? campo.toInt() : -1;
    };
    if (tipo == TipoLink::TCP)
        return numero(1) == s.IdScheda;
    if (tipo == TipoLink::TTV)
        return numero(2) == s.IdScheda;
    if (tipo == TipoLink::TOB || tipo == TipoLink::TBK)
        return numero(2) == s.CodPeriferica;
    return true;
}

void ResetLetturaRete()
{
    SlotEstranei().clear();
    LinkBloccati().clear();
}

void LeggiMsgRete(qint16 link)
{
    try {
        if (!gCollegamenti.Valido(link))
            return;
        bool arrivato = false;
        // A text is taken only when the ring can hold it should it be a record.
        while (SpazioNelRing(link)) {
            qint16 slot = 0;
            const QString testo = GetMsgRete(link, slot);
            if (testo.isEmpty())
                break;
            arrivato = true;
            Instrada(link, slot, testo);
        }
        if (arrivato)
            ElaboraRing(link);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LeggiMsgRete"));
    }
}

qint16 TrovaSlotTerminale(qint16 link, qint16 ServId, qint16 terminale)
{
    if (!gCollegamenti.Valido(link))
        return 0;
    const Tabella1<Schedino>& slot = gCollegamenti[link].Schedini;
    for (int i = 1; i <= slot.Conta(); ++i) {
        if (slot[i].ServId == ServId && slot[i].NumTerminale == terminale)
            return static_cast<qint16>(i);
    }
    return 0;
}

qint16 TrovaSlotScheda(qint16 link, qint16 IdScheda)
{
    if (!gCollegamenti.Valido(link))
        return 0;
    const Tabella1<Schedino>& slot = gCollegamenti[link].Schedini;
    for (int i = 1; i <= slot.Conta(); ++i) {
        if (slot[i].IdScheda == IdScheda)
            return static_cast<qint16>(i);
    }
    return 0;
}

bool SlotServePeriferica(qint16 link, qint16 slot, qint16 ServId, qint16 CodPeriferica)
{
    if (!gCollegamenti.Valido(link) || !gCollegamenti[link].Schedini.Valido(slot) || CodPeriferica <= 0)
        return false;
    const Schedino& s = gCollegamenti[link].Schedini[slot];
    if (!s.Abilitato || !s.Connesso || !s.OperatoreLoggato)
        return false;
    for (const VoceListaTerminale& v : s.ListaCentrali) {
        if (v.ServId == ServId && v.codperiferica == CodPeriferica)
            return true;
    }
    return false;
}

} // namespace velkor
