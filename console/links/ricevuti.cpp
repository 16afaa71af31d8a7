#include "console/links/ricevuti.h"

#include "common/errore.h"
#include "common/record_collegamenti.h"
#include "common/registro_errori.h"
#include "console/base/insieme_cablato.h"
#include "console/links/chiavi.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/stato_eventi.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/base/stato_console.h"

#include <map>
#include <set>
namespace velkor {

namespace {

// -1 while a dispatch runs, for every link.
bool sDispatchInCorso = false;
// Records dropped per link because no decoder took them.
std::map<qint16, int> sScartati;
constexpr int kScartatiPerRiga = 100;

// Clears the guard however the dispatch ends.
struct GuardiaDispatch {
    GuardiaDispatch() { sDispatchInCorso = true; }
    ~GuardiaDispatch() { sDispatchInCorso = false; }
    GuardiaDispatch(const GuardiaDispatch&) = delete;
    GuardiaDispatch& operator=(const GuardiaDispatch&) = delete;
};

// A print step or an archive job is pending: the records wait.
bool DispatchTrattenuto()
{
    return gStampaInCorso != 0 || gArchiviazioneRichiesta != 0 || gCreaStoricoRichiesto != 0 || gTravasaRichiesto != 0;
}

bool LinkValido(qint16 link)
{
    return gCollegamenti.Valido(link) && gStatoCollegamenti.Valido(link);
}

// The decoder of a link type (upper case, no blanks); ArrivatoOSP for the
// serial receiver links and every type without a decoder of its own.
const std::function<bool(qint16)>& DecodificatoreDi(const QString& tipo)
{
    using Membro = std::function<bool(qint16)> DecodificatoriRicevuti::*;
    static const std::pair<const QString*, Membro> kTabella[] = {
        {&TipoLink::PAD, &DecodificatoriRicevuti::ArrivatoPAD}, {&TipoLink::TCP, &DecodificatoriRicevuti::ArrivatoPAD},
        {&TipoLink::MON, &DecodificatoriRicevuti::ArrivatoMON}, {&TipoLink::TVL, &DecodificatoriRicevuti::ArrivatoTVL},
        {&TipoLink::BRK, &DecodificatoriRicevuti::ArrivatoBRK}, {&TipoLink::OBX, &DecodificatoriRicevuti::ArrivatoOBX},
        {&TipoLink::DIR, &DecodificatoriRicevuti::ArrivatoDIR}, {&TipoLink::TTV, &DecodificatoriRicevuti::ArrivatoTTV},
        {&TipoLink::TOB, &DecodificatoriRicevuti::ArrivatoTOB}, {&TipoLink::TBK, &DecodificatoriRicevuti::ArrivatoTBK},
    };
    DecodificatoriRicevuti& d = Decodificatori();
    for (const auto& [nome, membro] : kTabella) {
        if (tipo == *nome)
            return d.*membro;
    }
    return d.ArrivatoOSP;
}

KeyPeriferica* ChiaveViva(qint16 key)
{
    return gKeys.Valido(key) && !gKeys[key].Rimossa() ? &gKeys[key] : nullptr;
}

qint16 FlagEvento(qint16 key, qint16 codice)
{
    if (!gKeys.Valido(key) || !gKeys[key].StatoEventi.Valido(codice))
        return 0;
    return gKeys[key].StatoEventi[codice];
}

} // namespace

// ---- dispatch ---------------------------------------------------------------------

void ElaboraRicevuti(qint16 link)
{
    if (sDispatchInCorso)
        return;
    GuardiaDispatch guardia;
    try {
        if (!LinkValido(link))
            return;
        // Only the records waiting now: one that comes in meanwhile waits for
        // the next tick, and a record that keeps failing cannot hold the
        // user-interface thread.
        const qint16 inAttesa = gStatoCollegamenti[link].ricevuti.Conta;
        for (qint16 n = 0; n < inAttesa; ++n) {
            if (!LinkValido(link) || gStatoCollegamenti[link].ricevuti.Conta <= 0 || DispatchTrattenuto())
                break;
            AllarmeArrivato(link);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ElaboraRicevuti"));
    }
}

void AllarmeArrivato(qint16 link)
{
    if (!LinkValido(link))
        return;
    const BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    const qint16 testa = ring.Testa;
    const qint16 conta = ring.Conta;
    try {
        const std::function<bool(qint16)>& decodifica = DecodificatoreDi(gCollegamenti[link].tipo.trimmed().toUpper());
        if (decodifica)
            decodifica(link);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("AllarmeArrivato"));
    }
    // A record no decoder took would be offered again for ever.
    if (!LinkValido(link))
        return;
    BufferCircolare& dopo = gStatoCollegamenti[link].ricevuti;
    if (dopo.Conta > 0 && dopo.Testa == testa && dopo.Conta == conta) {
        PrelevaBuffer(dopo);
        // A link whose family has no decoder drops every record: the log
        // says so for the first one and then once every hundred.
        const int scartati = ++sScartati[link];
        if (scartati == 1 || scartati % kScartatiPerRiga == 0)
            LogErrore(0, 0, 0,
                      QStringLiteral("AllarmeArrivato: record of link %1 (%2) not decoded, dropped (%3 so far)")
                          .arg(link)
                          .arg(gCollegamenti[link].tipo)
                          .arg(scartati));
    }
}

namespace {
InsiemeCablato<DecodificatoriRicevuti>& Tabella()
{
    static InsiemeCablato<DecodificatoriRicevuti> tabella;
    return tabella;
}
} // namespace

DecodificatoriRicevuti& Decodificatori()
{
    return Tabella().Corrente();
}

void CablaDecodificatori(const DecodificatoriRicevuti& decodificatori)
{
    Tabella().Cabla(decodificatori);
}

void ResetDecodificatori()
{
    Tabella().Reset();
    sDispatchInCorso = false;
    sScartati.clear();
}

// ---- raising and restoring ------------------------------------------------------

namespace {

// The code's record when panel records may raise and restore it; nullptr
// for a code outside the table or not marked as a panel event.
const CodiceEvento* CodiceDiCentrale(qint16 codice)
{
    if (!CodiceValido(codice) || Codice(codice).EventodiCentrale == 0)
        return nullptr;
    return &Codice(codice);
}

} // namespace

void AlzaEvento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona)
{
    const CodiceEvento* c = CodiceDiCentrale(codice);
    if (!c)
        return;
    if (zona != 0 && c->EventodiZona != 0)
        AttivaEventoZona(dataOra, key, codice, zona);
    else
        AttivaEvento(dataOra, key, codice);
    if (c->EventoinArchivio != 0)
        ArchiviaEvento(dataOra, key, codice, zona);
}

void AbbassaEvento(const QString&, qint16 key, qint16 codice, qint16 zona)
{
    const CodiceEvento* c = CodiceDiCentrale(codice);
    if (!c)
        return;
    if (zona != 0 && c->EventodiZona != 0)
        RipristinaEventoZona(key, codice, zona);
    else
        RipristinaEvento(key, codice);
}

void RipristinaEventoKey(qint16 key, qint16 codice)
{
    AccodaEvento(QString(), kRecordRipristino, key, codice, 0, 0);
}

void RipristinaKey(qint16 key)
{
    AccodaEvento(QString(), kRecordRipristino, key, 0, 0, 0);
}

// ---- tests on keys ------------------------------------------------------------------

bool IsCentraleTavelo(qint16 key)
{
    return TipoTavelo(PerifericaKey(key).Tipo);
}

bool IsCentraleBrisko(qint16 key)
{
    return TipoBrisko(PerifericaKey(key).Tipo);
}

qint16 IsKeyInAllarme(qint16 key)
{
    return FlagEvento(key, 28);
}

qint16 IsKeyAperta(qint16 key)
{
    return FlagEvento(key, 27);
}

bool IsEventoDiSettore(qint16 codice)
{
    return !CodiceValido(codice) || Codice(codice).EventoTuttiSettori == 0;
}

bool HaAttesaKey(qint16 key)
{
    const KeyPeriferica* k = ChiaveViva(key);
    if (!k)
        return false;
    return k->Conferma4 > 0 || k->Conferma5 > 0 || k->Conferma6 > 0 || k->Conferma7 > 0 || k->Conferma20 > 0
        || FlagEvento(key, 13) != 0 || k->AttesaTacitazione;
}

qint16 BitDiStato(qint16 valore, qint16 n)
{
    if (n < 1 || n > 16)
        return 0;
    return static_cast<qint16>((static_cast<quint16>(valore) >> (n - 1)) & 1u);
}

qint16 GetTelecomandoAusiliare(qint16 i, qint16 key)
{
    if (i < 1 || i > kNumAusiliari)
        return 0;
    const TAusiliare& a = PerifericaKey(key).Ausiliari[static_cast<size_t>(i)];
    return a.Risposta != 0 ? a.NumTelecomando : qint16(0);
}

// ---- counters on keys ---------------------------------------------------------------

void IncrementaContatoreKey(qint16 key, qint16 codice)
{
    KeyPeriferica* k = ChiaveViva(key);
    if (!k)
        return;
    switch (codice) {
    case 18: ++k->Contatore18; break;
    case 9: ++k->Contatore9; break;
    case 3: ++k->Contatore3; break;
    case 17: ++k->Contatore17; break;
    default: break;
    }
}

void IncrementaContatorePeriferica(qint16 key, qint16 codice)
{
    if (!ChiaveViva(key))
        return;
    const TPeriferica& p = PerifericaKey(key);
    if (!TipoConSettori(p.Tipo)) {
        IncrementaContatoreKey(key, codice);
        return;
    }
    // Each sector key once, even where a lookup falls back on another key.
    std::set<qint16> fatte;
    for (qint16 s = 1; s <= MaxSettori(p.Tipo); ++s) {
        const qint16 k = GetKeyDaPOL(gKeys[key].Periferica, s);
        if (k != -1 && fatte.insert(k).second)
            IncrementaContatoreKey(k, codice);
    }
}

void AzzeraContatoriComandi(qint16 key)
{
    KeyPeriferica* k = ChiaveViva(key);
    if (!k)
        return;
    k->Ritenta1 = k->Ritenta2 = k->Ritenta3 = k->Ritenta4 = k->Ritenta7 = 0;
}

} // namespace velkor
