/*
 * Turns the status records received from units into console events. A record leaves the link's
 * ring, is decoded from binary or hexadecimal framing, matched to a key and compared with the last
 * status text kept on that key. A different text runs the full sequence of event rules, an equal
 * one a reduced sequence that carries the counters on. Counters and flags live in gKeys and in the
 * link state, since the object applying the rules lasts for one record. Missing answers are
 * handled first and event 17 second, because either one stops the rest.
 */
#include "console/protocols/osp/stato_osp.h"

#include "console/protocols/osp/protocollo_osp.h"

#include "console/protocols/lettore_trama.h"

#include "common/formato.h"
#include "common/record_collegamenti.h"
#include "common/registro_errori.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/base/parametri.h"
#include "console/links/ricevuti.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_eventi.h"
#include "console/events/data_ora_evento.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/installation/periferica.h"
#include "console/base/stato_console.h"

#include <array>
#include <limits>

namespace velkor {

namespace {

constexpr int kLunghezzaRecord = 9;
constexpr int kLunghezzaRecordHex = 15;
// The highest zone a status record carries.
constexpr qint16 kZonaMassima = 145;

// Advances on every repeated status of any key: 1..50.
qint16 sGiroRipetizioni = 0;

// Steps 2 to 4 of reading a record, the same in both framings.
bool CompletaRecord(RecordOSP& r, qint16 b3, qint16 numero)
{
    // An out-of-range number becomes 0 before the extended number is built, so only its hundreds
    // survive there.
    if (numero > kZonaMassima && numero != kNumeroSpeciale)
        numero = 0;
    // B3 holds two values: the high half gives hundreds for the extended number, the low half K.
    // B3 = 37 with number 12 gives 37 / 16 = 2, hence 212, and K = 37 % 16 = 5.
    r.NumeroEsteso = static_cast<qint16>(numero + 100 * (b3 / 16));
    r.K = static_cast<qint16>(b3 % 16);
    r.Numero = numero;
    r.DataOra = GetDataOra();
    if (r.Indirizzo < 1 || r.Indirizzo > 64)
        return false;
    // From here on both the number and K are 0, so the record counts only if a status byte is set
    // or its sector marks a missing answer.
    if (r.Numero != 0 || r.K != 0)
        return true;
    bool valido = r.B1 != 0 || r.B2 != 0;
    // The local record of a missing answer reaches the first key of its address.
    if (r.Settore == kSettoreNonRisponde || r.Settore > 200) {
        valido = true;
        // ArrivatoOSP uses the number as the sector for these records, so the 99 set here is what
        // its key lookup receives.
        r.Numero = 99;
    }
    return valido;
}

// Takes the oldest record of the link's ring; false when there is none.
bool PrelevaRecord(qint16 link, QString& testo)
{
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    if (ring.Conta <= 0)
        return false;
    testo = PrelevaBuffer(ring);
    return true;
}

bool LunghezzaGiusta(const QString& testo, int lunghezza, qint16 link)
{
    // This is a minimum: longer records pass and their extra characters are ignored. A short one
    // has already left the ring, so it is lost once logged.
    if (testo.size() >= lunghezza)
        return true;
    LogErrore(0, 0, 0, QStringLiteral("error LeggiRecordOSP: record of %1 characters on link %2").arg(testo.size()).arg(link),
              FonteCollegamento(link));
    return false;
}

// Takes the oldest record of the link's ring and reads it, in either framing.
// Both framings read the same values the same way: the address and the number
// in BCD (so that 151, the pair "F1", decodes alike), the sector as a raw
// byte. A record with a value that cannot be read (a pair that is not
// hexadecimal, a character that is not a byte) is garbled: it is logged and
// dropped rather than applied with made-up values.
bool LeggiRecord(qint16 link, RecordOSP& r, bool esadecimale)
{
    QString t;
    if (!PrelevaRecord(link, t) || !LunghezzaGiusta(t, esadecimale ? kLunghezzaRecordHex : kLunghezzaRecord, link))
        return false;
    const LettoreTrama l(t);
    // Address, P, sector, B1, B2, B3, number.
    using Valori = std::array<int, 7>;
    const Valori valori = esadecimale
        ? Valori{l.CoppiaBCD(2), l.Coppia(4), l.Byte(6), l.Coppia(7), l.Coppia(9), l.Coppia(11), l.CoppiaBCD(13)}
        : Valori{l.BCD(2), l.Byte(3), l.Byte(4), l.Byte(5), l.Byte(6), l.Byte(7), l.BCD(8)};
    for (int v : valori) {
        if (v == LettoreTrama::kMancante) {
            LogErrore(0, 0, 0,
                      QStringLiteral("error LeggiRecordOSP: unreadable record on link %1: %2")
                          .arg(link)
                          .arg(QString::fromLatin1(t.toLatin1().toHex(' '))),
                      FonteCollegamento(link), QStringLiteral("error LeggiRecordOSP: unreadable record"));
            return false;
        }
    }
    // The caller's record is overwritten only now, after all seven values have proved readable; a
    // garbled record leaves it untouched.
    r = RecordOSP();
    r.Indirizzo = static_cast<qint16>(valori[0]);
    r.P = static_cast<qint16>(valori[1]);
    // Sector 9 of a binary record stands for the whole unit.
    r.Settore = static_cast<qint16>(!esadecimale && valori[2] == 9 ? 99 : valori[2]);
    r.B1 = static_cast<qint16>(valori[3]);
    r.B2 = static_cast<qint16>(valori[4]);
    return CompletaRecord(r, static_cast<qint16>(valori[5]), static_cast<qint16>(valori[6]));
}

bool Bit(qint16 valore, qint16 n)
{
    return BitDiStato(valore, n) != 0;
}

// One status record applied to one key: the per-event rules with what they share.
class ApplicazioneOSP {
public:
    // The unit type and the confirmation threshold are read once here, so all rules of one record
    // work with the same values. The key must already be valid, as ApplicaStatoOSP checks.
    ApplicazioneOSP(const QString& dataOra, qint16 key, const RecordOSP& r)
        : m_dataOra(dataOra), m_key(key), m_r(r), m_tipo(PerifericaKey(key).Tipo), m_soglia(Parametro(10))
    {
    }

    // Runs for a status that differs from the last one. The early exits leave PrimaRisposta set,
    // so the first-answer handling in Evento10 and Evento12 waits for a record that gets through
    // the whole sequence; that is also why the flag is cleared last.
    void SequenzaCambio()
    {
        Evento21();
        // Both tests are needed: on links where event 21 is raised at once, NonRisponde is not
        // counted and only the event tells that the unit is silent.
        if (K().NonRisponde != 0 || Su(21))
            return;
        Evento17();
        if (K().Contatore17 != 0 || Su(17))
            return;
        // Arming goes first because later rules test the events it may change: Evento10, for
        // instance, looks at event 20.
        Armamento();
        Evento1();
        Evento2();
        Evento9();
        Evento18();
        Evento8();
        Evento10();
        Evento15();
        Evento19();
        Evento22();
        Evento23();
        if (Bit(m_r.B2, 3) || Bit(m_r.B2, 4)) {
            Trattieni3();
        } else {
            Evento11();
            Evento12();
            Evento13();
            Evento16();
            Evento14();
            Evento3();
        }
        Ausiliari();
        K().PrimaRisposta = 0;
    }

    // Runs for a status equal to the last one. It keeps the counters that need several identical
    // records moving, such as the arming confirmations, and leaves out rules that react to a
    // change, such as events 8, 11, 12, 14 and 15.
    void SequenzaRipetizione()
    {
        // Runs through 1 to 50 and back to 1: 49 gives 50, 50 gives 1. It advances before the
        // exits below, so records of silent units count too.
        sGiroRipetizioni = static_cast<qint16>(sGiroRipetizioni % 50 + 1);
        Evento21();
        if (K().NonRisponde != 0 || Su(21))
            return;
        // A repeated status never begins the count for event 17, it only carries on one begun by a
        // changed status. The other rules are skipped on this pass even if the event is restored
        // by it.
        if (K().Contatore17 > 0 || Su(17)) {
            Evento17();
            return;
        }
        if (m_r.K == 0) {
            Armamento();
            Evento1();
            Evento2();
        }
        Evento9();
        Evento18();
        Evento10();
        if (Bit(m_r.B2, 3) || Bit(m_r.B2, 4)) {
            Trattieni3();
        } else {
            if (m_r.K == 0) {
                Evento13();
                Evento16();
            }
            // Event 3 is looked at on one repeated status in fifty. The round is shared by all
            // keys, so a given key has no fixed interval.
            if (sGiroRipetizioni == 2)
                Evento3();
        }
        if (m_r.K == 0)
            Ausiliari();
        K().PrimaRisposta = 0;
    }

private:
    KeyPeriferica& K() { return gKeys[m_key]; }
    bool Su(qint16 codice) const { return EventoAttivo(m_key, codice); }
    bool Prima() { return K().PrimaRisposta != 0; }
    void Alza(qint16 codice, qint16 zona = 0) { AlzaEvento(m_dataOra, m_key, codice, zona); }
    void Ripristina(qint16 codice) { RipristinaEvento(m_key, codice); }
    bool NonMostrato(qint16 codice, qint16 zona) { return NonInRicezione(m_dataOra, m_key, codice, zona); }

    // Communication: missing answers counted, event 21 after enough of them.
    void Evento21()
    {
        // The pointer stays null when the key's link is not valid; the count of silent keys is
        // then skipped, but the key's own count still runs.
        StatoCollegamento* link = gStatoCollegamenti.Valido(K().Link) ? &gStatoCollegamenti[K().Link] : nullptr;
        if (m_r.Settore != kSettoreNonRisponde) {
            // Only a key that was counted as silent is taken off the link's total, which mirrors
            // the single increment at its first missing answer.
            if (K().NonRisponde > 0 && link && link->NumSilenti > 0)
                --link->NumSilenti;
            K().NonRisponde = 0;
            Ripristina(21);
            return;
        }
        const QString tipo = gCollegamenti.Valido(K().Link) ? gCollegamenti[K().Link].tipo.trimmed().toUpper() : QString();
        // On these link types one missing answer is enough: the event is raised without touching
        // NonRisponde or NumSilenti.
        if (tipo == TipoLink::MON || tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TBK
            || tipo == TipoLink::TOB) {
            if (!Su(21))
                Alza(21);
            return;
        }
        if (Su(21))
            return;
        // Only the step from 0 to 1 adds the key to the link's total, so each silent key counts
        // once however many answers it misses.
        if (K().NonRisponde == 0 && link)
            ++link->NumSilenti;
        if (K().NonRisponde < std::numeric_limits<qint16>::max())
            ++K().NonRisponde;
        // Makes the next full record count as a first answer, which Evento10 and Evento12 treat
        // differently.
        K().PrimaRisposta = -1;
        // A parameter of 0 selects the default. With a threshold of 3, the first two missing
        // answers only count and the third raises event 21.
        const int soglia = Parametro(4) != 0 ? Parametro(4) : kMancanzePredefinite;
        if (K().NonRisponde >= soglia)
            Alza(21);
    }

    // Event 17 is raised after three records with B1.7 and restored after as
    // many without it. A count that never reached the event is dropped at the
    // first record without the bit: left standing, it would stop the decoding
    // of the key for good.
    void Evento17()
    {
        if (Bit(m_r.B1, 7)) {
            if (!Su(17) && K().Contatore17 > 1)
                Alza(17);
            IncrementaContatorePeriferica(m_key, 17);
            return;
        }
        if (!Su(17)) {
            K().Contatore17 = 0;
            return;
        }
        --K().Contatore17;
        if (K().Contatore17 <= 0) {
            Ripristina(17);
            K().Contatore17 = 0;
        }
    }

    // Returns a reference to the counter itself, so callers can clear or increment it in place.
    // Any code outside 4 to 7 gets the counter of event 20.
    qint16& Conferma(qint16 stato)
    {
        switch (stato) {
        case 4: return K().Conferma4;
        case 5: return K().Conferma5;
        case 6: return K().Conferma6;
        case 7: return K().Conferma7;
        default: return K().Conferma20;
        }
    }

    // Arming states 4, 5, 6, 7, each confirmed by gParametri 10 records with
    // B2.3 and B2.4 set, at once on a fast record; none of them: event 20.
    void Armamento()
    {
        const bool b13 = Bit(m_r.B1, 3);
        const bool b18 = Bit(m_r.B1, 8);
        const bool b28 = Bit(m_r.B2, 8);
        // B1.3 and B1.8 choose the state, but with B1.3 clear B2.8 must be set as well. All three
        // clear, or B1.8 alone, therefore mean no arming state.
        if (b13 && !b18)
            StatoArmamento(4);
        else if (!b13 && !b18 && b28)
            StatoArmamento(5);
        else if (b13 && b18)
            StatoArmamento(6);
        else if (!b13 && b18 && b28)
            StatoArmamento(7);
        else
            NessunArmamento();
    }

    bool Confermante() const { return Bit(m_r.B2, 3) && Bit(m_r.B2, 4); }
    bool Veloce() const { return m_r.K == 2 || m_r.K == 3 || m_r.K == 5; }

    void StatoArmamento(qint16 stato)
    {
        // Clearing the other counters means that confirmations for one state never add up with
        // those for another.
        for (qint16 altro : {4, 5, 6, 7, 20}) {
            if (altro != stato)
                Conferma(altro) = 0;
        }
        qint16& conta = Conferma(stato);
        if (Su(stato)) {
            conta = 0;
            return;
        }
        // A record without both bits leaves the count where it is. With a threshold of 2, the
        // second confirming record raises the state; a later record that finds the event up clears
        // the counter.
        if (Confermante())
            ++conta;
        if (conta >= m_soglia || Veloce())
            Alza(stato);
    }

    void NessunArmamento()
    {
        for (qint16 stato : {4, 5, 6, 7})
            Conferma(stato) = 0;
        if (m_r.K == 1) {
            Ripristina(19);
            K().Ritenta1 = 0;
            if (Su(13))
                Ripristina(111);
        }
        // Event 20 is raised only while event 115 is up. K = 1 skips the confirmation; otherwise
        // the early return keeps the count for the next record.
        if (Su(115)) {
            if (Confermante())
                ++K().Conferma20;
            if (K().Conferma20 < m_soglia && m_r.K != 1)
                return;
            Alza(20);
        }
        K().Conferma20 = 0;
    }

    void Evento1()
    {
        if (Bit(m_r.B2, 5) && !Su(115)) {
            if (!Su(1))
                AttivaEvento(m_dataOra, m_key, 1);
            K().Ritenta1 = 0;
        } else {
            Ripristina(1);
        }
    }

    void Evento2()
    {
        // Must follow Evento1 in both sequences: it tests event 1, which the same record may just
        // have raised or restored.
        if (Bit(m_r.B2, 4) && Bit(m_r.B2, 3) && m_r.K == 0 && !Su(115) && !HaAttesaKey(m_key) && !Su(1)) {
            if (!Su(2))
                Alza(2);
            AzzeraContatoriComandi(m_key);
        } else {
            Ripristina(2);
        }
    }

    void Evento9()
    {
        const bool attivo = Bit(m_r.B2, 7);
        if (gUsaVaeViene == 0) {
            if (!attivo)
                Ripristina(9);
            else if (NonMostrato(9, 1))
                Alza(9);
            return;
        }
        // In this mode a clear bit neither restores the event nor resets the counter, so the
        // records counted need not be consecutive.
        if (!attivo)
            return;
        IncrementaContatorePeriferica(m_key, 9);
        // With the event down the count has to pass gUsaVaeViene; with it up, it has to pass 20
        // before the entry is looked at again.
        if (K().Contatore9 > 20 || (K().Contatore9 > gUsaVaeViene && !Su(9))) {
            // The list check must stay in front of the event test: for an entry already listed it
            // queues an update, which a swapped order would skip while event 9 is up.
            if (NonMostrato(9, 1) && !Su(9))
                Alza(9);
            K().Contatore9 = 0;
        }
    }

    void Evento18()
    {
        // The sense is inverted compared with event 9: a set bit is the normal condition and its
        // absence raises the event.
        const bool presente = Bit(m_r.B1, 4);
        if (gUsaVaeViene == 0) {
            if (presente)
                Ripristina(18);
            else if (NonMostrato(18, 1))
                Alza(18);
            return;
        }
        if (presente)
            return;
        IncrementaContatorePeriferica(m_key, 18);
        // Unlike event 9 there is no longer interval while the event is up, so a listed entry gets
        // its update each time the count passes gUsaVaeViene.
        if (K().Contatore18 > gUsaVaeViene) {
            if (NonMostrato(18, 1) && !Su(18))
                Alza(18);
            K().Contatore18 = 0;
        }
    }

    void Evento8()
    {
        if (!Bit(m_r.B1, 6))
            Ripristina(8);
        else if (!Su(8) && m_r.K == 1)
            Alza(8);
    }

    void Evento10()
    {
        if (!Bit(m_r.B1, 5)) {
            // The event survives two records without B1.5 and is restored by the third. Records
            // with K = 1, or first answers, are not counted while event 20 is up.
            if (Su(10) && !(Su(20) && (m_r.K == 1 || Prima()))) {
                ++K().Attesa10;
                if (K().Attesa10 < 3)
                    return;
                Ripristina(10);
            }
            return;
        }
        K().Attesa10 = 0;
        // Apart from K = 1, these are the conditions of Evento13, so event 10 is not raised for a
        // record that fits event 13.
        if (!Bit(m_r.B1, 1) && m_r.K == 1 && Su(111) && !Su(115) && K().AttesaTacitazione)
            return;
        if (m_r.K == 1) {
            // Number 0 is refused by the list check, so a K = 1 record without a zone raises
            // nothing.
            if (!NonMostrato(10, m_r.Numero))
                return;
            if (Prima())
                K().RichiestaZone = true;
            Alza(10, m_r.Numero);
            return;
        }
        if (!Prima())
            return;
        // A first answer reports event 10 without naming a zone, so the open zones are asked for.
        // If commands are queued on the link the flag stays set and no request goes out here.
        K().RichiestaZone = true;
        const qint16 link = K().Link;
        if (gStatoCollegamenti.Valido(link) && gStatoCollegamenti[link].CodaComandi.Conta == 0) {
            if (const auto& richiedi = PassiLink().RichiediZoneAperte)
                richiedi(m_key);
            K().RichiestaZone = false;
        }
        Alza(10);
    }

    void Evento15()
    {
        // Evento11 reads the same bit B2.2; the special number is what separates the two events.
        if (Bit(m_r.B2, 2) && m_r.Numero == kNumeroSpeciale) {
            if (!Su(15))
                Alza(15);
        } else {
            Ripristina(15);
        }
    }

    // Events 19, 22 and 23 follow bits 1, 2 and 3 of the panel byte; 19 is
    // restored by the bit only on type-4 units.
    void BitPannello(qint16 codice, qint16 bit, bool ripristina)
    {
        if (Bit(m_r.P, bit)) {
            if (!Su(codice))
                Alza(codice);
        } else if (ripristina) {
            Ripristina(codice);
        }
    }
    // On units of other types event 19 is restored by NessunArmamento, on a record with K = 1.
    void Evento19() { BitPannello(19, 1, m_tipo == 4); }
    void Evento22() { BitPannello(22, 2, true); }
    void Evento23() { BitPannello(23, 3, true); }

    void Evento11()
    {
        if (Bit(m_r.B2, 2) && m_r.K == 4 && m_r.Numero != kNumeroSpeciale && NonMostrato(11, m_r.Numero))
            Alza(11, m_r.Numero);
    }

    void Evento12()
    {
        if (Bit(m_r.B1, 2) && (Prima() || m_r.K == 7) && NonMostrato(12, m_r.Numero))
            Alza(12, m_r.Numero);
    }

    void Evento13()
    {
        if (!Bit(m_r.B1, 1) && Su(111) && !Su(115) && K().AttesaTacitazione)
            Alza(13);
    }

    void Evento16()
    {
        if (!Bit(m_r.B1, 1) && Bit(m_r.B1, 2) && m_r.K == 0 && Su(115) && K().AttesaTacitazione && !Su(16))
            Alza(16);
    }

    void Evento14()
    {
        if (Bit(m_r.B1, 2) && Bit(m_r.B2, 6) && Bit(m_r.B2, 1) && m_r.K == 5 && NonMostrato(14, m_r.Numero))
            Alza(14, m_r.Numero);
    }

    void Evento3()
    {
        if (Su(111) || Su(115) || Su(21) || Bit(m_r.B2, 5) || m_r.K != 0)
            return;
        if (NonMostrato(3, m_r.Numero))
            Alza(3, m_r.Numero);
        // Restarts the count of Trattieni3, so its three records are counted from the last time
        // event 3 was accepted here.
        K().Contatore3 = 0;
    }

    // While the unit reports B2.3 or B2.4, an event 3 left up is dropped after
    // three such records: its flag is cleared here and only its restore
    // record is queued.
    void Trattieni3()
    {
        if (!Su(3))
            return;
        ++K().Contatore3;
        if (K().Contatore3 > 2) {
            K().Contatore3 = 0;
            K().StatoEventi[3] = 0;
            RipristinaEventoKey(m_key, 3);
        }
    }

    // The key of the sector that the sensor of auxiliary input zone z belongs
    // to, on a panel with sectors; the record's key otherwise.
    qint16 KeyAusiliare(qint16 z)
    {
        const TPeriferica& per = PerifericaKey(m_key);
        if (!TipoConSettori(per.Tipo) || z > per.NumSensori || !per.Sensori.Valido(z) || per.Sensori[z].Libero())
            return m_key;
        const qint16 k = GetKeyDaPOL(K().Periferica, per.Sensori[z].Settore);
        return k != -1 ? k : m_key;
    }

    void Ausiliari()
    {
        const TPeriferica& per = PerifericaKey(m_key);
        if (per.IngressiAusiliari == 0)
            return;
        for (qint16 i = 1; i <= kNumAusiliari; ++i) {
            // Input i has zone 140 + i and bit i + 3 of the panel byte: input 2 is zone 142, bit
            // 5.
            const qint16 z = static_cast<qint16>(140 + i);
            const bool attivo = Bit(m_r.P, static_cast<qint16>(i + 3));
            const qint16 t = GetTelecomandoAusiliare(i, m_key);
            // t serves as an index into Aux24, hence the upper bound. 0 marks a plain input; a
            // negative or too large value matches no branch and the input is ignored.
            const bool telecomando = t > 0 && t < static_cast<qint16>(K().Aux24.size());
            if (attivo && telecomando) {
                if (K().Aux24[static_cast<size_t>(t)] != -1)
                    Alza(24, t);
            } else if (attivo && t == 0) {
                IngressoAttivo(i, z, per.Ausiliari[static_cast<size_t>(i)].SegueCentrale != 0);
            } else if (!attivo && t == 0) {
                const qint16 k = KeyAusiliare(z);
                if (gKeys[k].Aux28[static_cast<size_t>(i)] != 0)
                    RipristinaEventoZona(k, 28, z);
                if (gKeys[k].Aux27[static_cast<size_t>(i)] != 0)
                    RipristinaEventoZona(k, 27, z);
            } else if (!attivo && telecomando) {
                // Event 25 follows only if event 24 was flagged for this remote control, so an
                // input that stays inactive does not raise it again.
                if (K().Aux24[static_cast<size_t>(t)] != 0) {
                    AbbassaEvento(m_dataOra, m_key, 24, t);
                    Alza(25, t);
                }
            }
        }
    }

    void IngressoAttivo(qint16 i, qint16 z, bool segueCentrale)
    {
        const qint16 k = KeyAusiliare(z);
        const size_t n = static_cast<size_t>(i);
        // A plain input gives 28. One that follows the panel gives 28 while event 115 is up on the
        // sector's key and 27 otherwise, and the opposite event is restored first so that the two
        // do not stand together.
        qint16 codice = 28;
        if (segueCentrale) {
            if (EventoAttivo(k, 115)) {
                if (gKeys[k].Aux27[n] != 0)
                    RipristinaEventoZona(k, 27, z);
            } else {
                if (gKeys[k].Aux28[n] != 0)
                    RipristinaEventoZona(k, 28, z);
                codice = 27;
            }
        }
        const qint16 flag = codice == 28 ? gKeys[k].Aux28[n] : gKeys[k].Aux27[n];
        // The flag at -1 blocks another raise on each record while the input stays active.
        if (flag != -1)
            AlzaEvento(m_dataOra, k, codice, z);
    }

    QString m_dataOra;
    qint16 m_key;
    RecordOSP m_r;
    qint16 m_tipo;
    int m_soglia;
};

} // namespace

bool LeggiRecordOSP(qint16 link, RecordOSP& r)
{
    return LeggiRecord(link, r, false);
}

bool LeggiRecordOSPHex(qint16 link, RecordOSP& r)
{
    return LeggiRecord(link, r, true);
}

// False does not mean that the ring is empty: a record that is garbled, or whose address matches
// no key, has been consumed as well.
bool ArrivatoOSP(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link))
        return false;
    RecordOSP r;
    bool valido = false;
    {
        // The link's protocol waits while its record is read.
        StatoCollegamento& stato = gStatoCollegamenti[link];
        const bool eraAttivo = stato.Attivo;
        stato.Attivo = false;
        // The destructor puts the flag back on every way out of the block, exceptions included.
        // The block ends before the status is applied, so the rules run with the flag restored.
        struct Ripristino {
            qint16 link;
            bool attivo;
            ~Ripristino()
            {
                if (gStatoCollegamenti.Valido(link))
                    gStatoCollegamenti[link].Attivo = attivo;
            }
        } ripristino{link, eraAttivo};
        valido = gModoHex != 0 ? LeggiRecordOSPHex(link, r) : LeggiRecordOSP(link, r);
    }
    if (!valido)
        return false;
    const qint16 settore =
        r.Settore == kSettoreNonRisponde || r.Settore > 200 ? r.Numero : r.Settore;
    const qint16 key = GetKeyPAD(link, r.Indirizzo, settore);
    if (key == -1)
        return false;
    // On type 2 units the rules and the comparison text work with the extended number, for example
    // 212 instead of 12.
    if (PerifericaKey(key).Tipo == 2)
        r.Numero = r.NumeroEsteso;
    ApplicaStatoOSP(r.DataOra, key, r);
    return true;
}

void ApplicaStatoOSP(const QString& dataOra, qint16 key, RecordOSP r)
{
    try {
        if (!gKeys.Valido(key) || gKeys[key].Rimossa())
            return;
        if (PerifericaKey(key).Tipo == 4) {
            // Only the panel byte counts on such units.
            r.Numero = 0;
            // With these fields fixed, the comparison text of a type 4 unit changes only with its
            // panel byte.
            r.K = 0;
            r.B1 = 8;
            r.B2 = 28;
            r.P = static_cast<qint16>(r.P & ~0x04);
        }
        // Sector and address are not part of the text; a missing answer is still noticed, because
        // both sequences begin with Evento21.
        const QString testo = QString(QChar(static_cast<ushort>(r.P))) + Format(r.Numero, QStringLiteral("0000"))
            + QChar(static_cast<ushort>(r.K)) + QChar(static_cast<ushort>(r.B2)) + QChar(static_cast<ushort>(r.B1));
        ApplicazioneOSP applicazione(dataOra, key, r);
        if (testo != gKeys[key].UltimoStato)
            applicazione.SequenzaCambio();
        else
            applicazione.SequenzaRipetizione();
        // Stored only after the rules have run: if one throws, the old text stays and the same
        // status is handled as a change again.
        gKeys[key].UltimoStato = testo;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ApplicaStatoOSP"));
    }
}

// Tells whether an event may still be raised, but is not a pure query: for events 3, 9 and 18 it
// can queue an update of the entry it finds. Zones outside 1 to 145 give false, so callers raise
// nothing for them.
bool NonInRicezione(const QString& dataOra, qint16 key, qint16 codice, qint16 zona)
{
    if (zona <= 0 || zona >= 146)
        return false;
    // Zone 12 gives the key "0900012".
    const QString chiave = QStringLiteral("09") + Format(zona, QStringLiteral("00000"));
    const QList<VoceRicezione>& voci = Ricezione().Voci();
    for (qsizetype i = voci.size() - 1; i >= 0; --i) {
        const VoceRicezione& v = voci[i];
        if (v.Key != key)
            continue;
        const qint16 c = v.CodEvento();
        switch (codice) {
        case 12:
        case 14:
            // An entry with code 32 for the same zone also holds back events 12 and 14.
            if (v.ChiaveZona == chiave && (c == codice || c == 32))
                return false;
            break;
        case 3:
            if (c == 3 && v.ChiaveZona == chiave) {
                AccodaAggiornamento(dataOra, key, 3, zona);
                return false;
            }
            break;
        case 9:
        case 18:
            if (c == codice) {
                if (gUsaVaeViene != 0)
                    AccodaAggiornamento(dataOra, key, codice, 0);
                return false;
            }
            break;
        default:
            if (c == codice && v.ChiaveZona == chiave)
                return false;
            break;
        }
    }
    return true;
}

void ResetStatoOSP()
{
    // Only the shared round restarts; the counters and last status texts kept on the keys are not
    // touched.
    sGiroRipetizioni = 0;
}

} // namespace velkor
