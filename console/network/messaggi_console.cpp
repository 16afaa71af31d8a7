#include "console/network/messaggi_console.h"

#include "common/collegamento_rete.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/network/gestori_rete.h"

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

void Instrada(qint16 link, const QString& testo)
{
    InsiemeGestoriRete& g = GestoriRete();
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
        AccodaBuffer(gStatoCollegamenti[link].ricevuti, testo);
        break;
    }
}

} // namespace

QString GetMsgRete(qint16 link)
{
    if (!gCollegamenti.Valido(link))
        return QString();
    const Collegamento& c = gCollegamenti[link];
    if (c.tipo == TipoLink::MON)
        return Leggi(c.OggettoRete);
    if (!TipoSchedeRete(c.tipo))
        return QString();
    for (const Schedino& s : c.Schedini) {
        if (s.OggettoRete && s.OggettoRete->DatiPresenti())
            return s.OggettoRete->Ricevi();
    }
    return QString();
}

void LeggiMsgRete(qint16 link)
{
    try {
        if (!gCollegamenti.Valido(link))
            return;
        bool arrivato = false;
        // A text is taken only when the ring can hold it should it be a record.
        while (SpazioNelRing(link)) {
            const QString testo = GetMsgRete(link);
            if (testo.isEmpty())
                break;
            arrivato = true;
            Instrada(link, testo);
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

} // namespace velkor
