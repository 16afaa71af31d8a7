// The dispatch of received records and the common entry of the decoders into
// the event state.
//
// Every link's tick ends by handing what it received to ElaboraRicevuti,
// which drains the link's ring of received records through the decoder of the
// link's family (AllarmeArrivato). Each decoder takes the oldest record from
// the ring itself and raises or restores events on the key of the unit it
// names: AlzaEvento filters the code, raises it in the event state and writes
// the archive row; AbbassaEvento is its restore twin. Around these sit the
// small tests and counters on keys that the decoders, the command senders
// and the map windows share.
//
// A dispatch never re-enters itself (one guard for every link), waits while a
// print step or an archive job is pending, and never spins: it handles at
// most the records that were waiting when it started, and a record that no
// decoder took (no decoder for the family yet, or an error before the
// decoder read it) is taken off the ring and logged.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// ---- dispatch ---------------------------------------------------------------------

// Drains link `link`'s received ring through AllarmeArrivato. Returns at once
// while another dispatch runs; stops while gStampaInCorso,
// gArchiviazioneRichiesta, gCreaStoricoRichiesto or gTravasaRichiesto is set
// (the records wait for a later tick). Never throws.
void ElaboraRicevuti(qint16 link);
// Decodes the oldest record of the link's received ring with the decoder of
// the link's type. An error is logged as "AllarmeArrivato" with its number;
// a record left on the ring afterwards is taken off and logged.
void AllarmeArrivato(qint16 link);

// The decoders by link type. Each takes the oldest record of the link's ring
// and returns true when it applied it to a key. The link layer knows no
// protocol: the shell wires the families in at start-up
// (CablaDecodificatori), ArrivatoOSP for LIR links and every type without a
// decoder of its own; an empty member leaves the record to the dispatch,
// which drops and logs it. Tests put their own functions in place and call
// ResetDecodificatori after.
struct DecodificatoriRicevuti {
    std::function<bool(qint16)> ArrivatoOSP; // LIR and any other type
    std::function<bool(qint16)> ArrivatoPAD; // PAD and TCP
    std::function<bool(qint16)> ArrivatoMON;
    std::function<bool(qint16)> ArrivatoTVL;
    std::function<bool(qint16)> ArrivatoBRK;
    std::function<bool(qint16)> ArrivatoOBX;
    std::function<bool(qint16)> ArrivatoDIR;
    std::function<bool(qint16)> ArrivatoTTV;
    std::function<bool(qint16)> ArrivatoTOB;
    std::function<bool(qint16)> ArrivatoTBK;
};
DecodificatoriRicevuti& Decodificatori();
// The decoders for good (start-up): a later ResetDecodificatori comes back to these.
void CablaDecodificatori(const DecodificatoriRicevuti& decodificatori);
// Back to the decoders wired at start-up, and the dispatch guard cleared.
void ResetDecodificatori();

// ---- raising and restoring ------------------------------------------------------

// Raises one event from a panel record. Ignored for a code outside
// 1..gMaxCodEvento or not marked EventodiCentrale. A zone event with a zone
// other than 0 is raised on that zone, every other code as a plain event;
// a code marked EventoinArchivio gets its archive row, also when the event
// was already active (a row that cannot be written is logged by the archive
// writer; the event stays raised).
void AlzaEvento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);
// Restores one event from a panel record, with the same code checks; a zone
// event with a zone restores that zone only. Nothing is archived.
void AbbassaEvento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);

// Queues an "R" record for the key and code, zone 0, now (the flag is the
// caller's).
void RipristinaEventoKey(qint16 key, qint16 codice);
// Queues an "R" record with code 0: every event of the key.
void RipristinaKey(qint16 key);

// ---- tests on keys ------------------------------------------------------------------

// Families of the key's panel by its peripheral's type (IsCentraleOrbex is in
// console/links/chiavi.h). They throw Errore 9 for a key without peripheral.
bool IsCentraleTavelo(qint16 key); // types 3, 5, 6
bool IsCentraleBrisko(qint16 key); // type 11
// The key's flag of code 28 (alarm) and of code 27 (open); 0 for no key.
qint16 IsKeyInAllarme(qint16 key);
qint16 IsKeyAperta(qint16 key);
// True unless the code is marked EventoTuttiSettori (a code outside the
// table concerns its sector).
bool IsEventoDiSettore(qint16 codice);
// True while the key awaits an answer: a confirmation counter above 0
// (Conferma4, 5, 6, 7, 20), event 13 up, or a silencing awaited.
bool HaAttesaKey(qint16 key);
// Bit n-1 of the value: 1 or 0.
qint16 BitDiStato(qint16 valore, qint16 n);
// The remote control that auxiliary input i (1..5) of the key's peripheral
// answers; 0 when the input does not answer one.
qint16 GetTelecomandoAusiliare(qint16 i, qint16 key);

// ---- counters on keys ---------------------------------------------------------------

// Code 18, 9, 3 or 17: that counter of the key + 1; other codes nothing.
void IncrementaContatoreKey(qint16 key, qint16 codice);
// IncrementaContatoreKey on the key when its peripheral has no sectors, else
// once on every key of the peripheral's sectors 1..MaxSettori.
void IncrementaContatorePeriferica(qint16 key, qint16 codice);
// The five retry counters of panel commands to 0.
void AzzeraContatoriComandi(qint16 key);

} // namespace velkor
