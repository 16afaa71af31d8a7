/*
 * Runs the polling and command exchange of the field cards as a state machine, one step a tick.
 * TickSchede reads the line and calls PassoSchede, which either builds or sends a frame, or hands
 * a waiting state to AttendiSCH and RispostaSCH to judge the answer. The steps share the link's
 * StatoCollegamento: its state, the last frame built, the retry counters and the card being
 * served. A card's Tentativi decides whether its next turn is a poll or may open a command
 * exchange.
 */
#include "console/protocols/schede/protocollo_schede.h"

#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/trama_seriale.h"
#include "console/protocols/lettore_trama.h"
#include "console/protocols/osp/protocollo_osp.h"

#include <algorithm>

namespace velkor {

namespace {

// Line codes a checksum must never take besides the framing codes.
constexpr int kCodiceDleSCH = 16;
constexpr int kCodiceCrSCH = 13;
// Length of a control frame, and the longest answer that is no status.
constexpr int kLunghezzaControlloSCH = 5;
constexpr int kLunghezzaMaxControlloSCH = 9;

QChar ByteScheda(int valore)
{
    return QChar(static_cast<char16_t>(valore & 0xFF));
}

bool StatoDiAttesaSCH(qint16 stato)
{
    return stato == 13 || stato == 15 || stato == 23 || stato == 33 || stato == 44;
}

// The index counts from 1. PassoSchede checks it against the card list before running any state
// but 1, and ProssimaSchedaSCH sets it before use.
DispositivoSeriale& SchedaCorrenteSCH(StatoCollegamento& stato)
{
    return stato.Dispositivi[stato.DispositivoCorrente];
}

// ContaErrori counts the ticks spent in a waiting state, so changing state through here restarts
// that count.
void PassaSCH(StatoCollegamento& stato, qint16 nuovo)
{
    stato.Stato = nuovo;
    stato.ContaErrori = 0;
}

// The answer as the exchange judges it.
struct RispostaScheda {
    bool buona = false;      // checksum right
    bool stato = false;      // a good status answer (longer than 9 bytes)
    char controllo = 0;      // the character of a good control answer of the card served; 0 otherwise
};

RispostaScheda GiudicaSCH(const QString& trama, qint16 indirizzo)
{
    // A good frame of 6 to 9 bytes, or a control frame with another card's address, leaves both
    // stato and controllo unset, so the waiting states count it like a bad answer.
    RispostaScheda r;
    r.buona = VerificaChecksumSCH(trama);
    if (!r.buona)
        return r;
    const LettoreTrama lettore(trama);
    if (lettore.Lunghezza() > kLunghezzaMaxControlloSCH) {
        r.stato = true;
        return r;
    }
    if (lettore.Lunghezza() == kLunghezzaControlloSCH && lettore.Byte(2) == (indirizzo & 0xFF))
        r.controllo = static_cast<char>(lettore.Byte(3));
    return r;
}

// A count of bad or busy answers: back to `ripeti` while it is below the
// limit, else the exchange fails.
void ContaSCH(StatoCollegamento& stato, qint16 contatore, qint16 ripeti)
{
    // With the limit of 5, counts 1 to 4 repeat and the fifth fails. Busy and bad answers have
    // separate counters, so four of each still do not end the exchange.
    PassaSCH(stato, contatore < kTentativiMaxSCH ? ripeti : qint16(51));
}

// The card's turns after an exchange that ended without its acceptance.
void TurniDopoErroreSCH(DispositivoSeriale& scheda)
{
    // A count already above 0 is kept, so the longer pause set by an accepted opening is not cut
    // to 3.
    if (scheda.Tentativi == 0)
        scheda.Tentativi = kTurniDopoErrore;
}

// The last command frame back at the front of the card's ring (a control
// frame "!" never goes there).
void RimettiComandoSCH(StatoCollegamento& stato, qint16 link)
{
    DispositivoSeriale& scheda = SchedaCorrenteSCH(stato);
    TurniDopoErroreSCH(scheda);
    if (LettoreTrama(stato.UltimaTrama).Byte(3) == ComandoScheda::Apri)
        return;
    BufferCircolare& coda = scheda.CodaDispositivo;
    if (coda.Capacita > 0 && coda.Conta >= coda.Capacita)
        LogErrore(0, 0, 0, QStringLiteral("TickSchede: command ring of card %1 on link %2 full, oldest command dropped")
                               .arg(scheda.Indirizzo)
                               .arg(link));
    // The frame goes back as it was sent. Its sequence digit, checksum and end code take the place
    // of the end code and "00" of a fresh item, so TramaComandoSCH strips three characters in both
    // cases.
    AccodaBuffer(coda, stato.UltimaTrama);
    // Moves the older items behind the returned one. With A, B waiting and F added, A B F becomes
    // B F A, then F A B.
    for (int altri = coda.Conta - 1; altri > 0; --altri)
        AccodaBuffer(coda, PrelevaBuffer(coda));
}

void InviaSCH(qint16 link, StatoCollegamento& stato, qint16 attesa)
{
    PassaSCH(stato, attesa);
    InviaTrama(link);
}

void CostruisciSCH(StatoCollegamento& stato, char comando, qint16 prossimo)
{
    // Building and sending are separate states, so a retry can go back to the sending state and
    // repeat the same frame.
    stato.UltimaTrama = TramaControlloSCH(SchedaCorrenteSCH(stato).Indirizzo, comando);
    PassaSCH(stato, prossimo);
}

// State 1: the waiting commands, then the next card and its turn.
void ProssimaSchedaSCH(qint16 link)
{
    PassiCollegamenti& passi = PassiLink();
    // The count at entry bounds the passes, so the loop ends even if a pass leaves the ring no
    // shorter.
    for (int volte = gStatoCollegamenti[link].comandiAttesa.Conta; volte > 0 && gStatoCollegamenti[link].comandiAttesa.Conta > 0;
         --volte)
        passi.PescaComando(link);
    StatoCollegamento& stato = gStatoCollegamenti[link];
    const qint16 schede = std::min<qint16>(stato.NumDispositivi, static_cast<qint16>(stato.Dispositivi.Conta()));
    if (schede <= 0) {
        stato.DispositivoCorrente = 0;
        return;
    }
    // Goes round the cards: with 3 cards, 0 leads to 1, 2 to 3, and 3 back to 1.
    stato.DispositivoCorrente = static_cast<qint16>(stato.DispositivoCorrente % schede + 1);
    stato.TentativiSCH = 0;
    stato.OccupatoSCH = 0;
    DispositivoSeriale& scheda = SchedaCorrenteSCH(stato);
    // Commands wait until the poll turns are used up. From 3, the card is polled on three turns
    // (leaving 2, 1, 0) and the fourth may open an exchange.
    if (scheda.Tentativi == 0 && scheda.CodaDispositivo.Conta > 0) {
        PassaSCH(stato, 21);
        return;
    }
    if (scheda.Tentativi > 0)
        --scheda.Tentativi;
    if (scheda.Tentativi < 0)
        scheda.Tentativi = 0;
    PassaSCH(stato, 11);
}

// State 31: the next command frame of the card, or the close.
void ProssimoComandoSCH(StatoCollegamento& stato)
{
    DispositivoSeriale& scheda = SchedaCorrenteSCH(stato);
    // Counted for each command taken and once more when the ring is found empty. After an opening
    // sets 4, one command leaves 6, so the longer the exchange, the more polls follow it.
    ++scheda.Tentativi;
    if (scheda.CodaDispositivo.Conta <= 0) {
        PassaSCH(stato, 42);
        return;
    }
    // Fresh counters for each command frame. They are not cleared when the ring is empty, so the
    // close continues the counts of the step before it.
    stato.TentativiSCH = 0;
    stato.OccupatoSCH = 0;
    // Taken in a statement of its own because Testa must be read after the take, and C++ does not
    // fix the order in which the arguments of one call are evaluated.
    const QString voce = PrelevaBuffer(scheda.CodaDispositivo);
    stato.UltimaTrama = TramaComandoSCH(voce, scheda.CodaDispositivo.Testa % 10);
    PassaSCH(stato, 32);
}

// A waiting state's answer. Only states 13..44 come here.
void RispostaSCH(qint16 link, StatoCollegamento& stato)
{
    DispositivoSeriale& scheda = SchedaCorrenteSCH(stato);
    const RispostaScheda r = GiudicaSCH(stato.tramaRicevuta, scheda.Indirizzo);
    switch (stato.Stato) {
    case 13:
        if (r.controllo == ComandoScheda::Occupata)
            PassaSCH(stato, 12);
        else
            PassaSCH(stato, r.stato ? 16 : 14);
        return;
    case 15:
        if (r.stato) {
            PassaSCH(stato, 16);
        } else if (r.controllo == ComandoScheda::Occupata) {
            ContaSCH(stato, ++stato.OccupatoSCH, 14);
        } else {
            ContaSCH(stato, ++stato.TentativiSCH, 14);
        }
        return;
    case 23:
        if (r.controllo == ComandoScheda::Accettato) {
            scheda.Tentativi = kTurniDopoComandi;
            PassaSCH(stato, 31);
        } else if (r.controllo == ComandoScheda::Rifiutato) {
            // The card refused the opening, so no command has left the ring; state 42 gives it
            // poll turns and closes.
            PassaSCH(stato, 42);
        } else if (r.controllo == ComandoScheda::Occupata) {
            ContaSCH(stato, ++stato.OccupatoSCH, 22);
        } else {
            ContaSCH(stato, ++stato.TentativiSCH, 22);
        }
        return;
    case 33: {
        if (r.controllo == ComandoScheda::Accettato) {
            PassaSCH(stato, 31);
            return;
        }
        if (r.controllo == ComandoScheda::Rifiutato) {
            PassaSCH(stato, 41);
            return;
        }
        const qint16 contatore = r.controllo == ComandoScheda::Occupata ? ++stato.OccupatoSCH : ++stato.TentativiSCH;
        if (contatore < kTentativiMaxSCH) {
            // Back to the sending state, not to 31: the same frame goes out again with the same
            // sequence digit.
            PassaSCH(stato, 32);
            return;
        }
        // The frame the card never took goes back for a later exchange.
        RimettiComandoSCH(stato, link);
        PassaSCH(stato, 51);
        return;
    }
    case 44:
        if (r.controllo == ComandoScheda::Fine)
            PassaSCH(stato, 1);
        else if (r.controllo == ComandoScheda::Occupata)
            ContaSCH(stato, ++stato.OccupatoSCH, 43);
        else
            ContaSCH(stato, ++stato.TentativiSCH, 43);
        return;
    default:
        return;
    }
}

void AttendiSCH(qint16 link, StatoCollegamento& stato)
{
    // Counted before the answer is looked at, but an answer that is ready still wins on the tick
    // that passes the limit.
    ++stato.ContaErrori;
    if (stato.TramaPronta) {
        // Cleared before judging, so that one answer cannot also serve the next waiting state.
        stato.TramaPronta = false;
        RispostaSCH(link, stato);
        return;
    }
    if (stato.ContaErrori <= kTickAttesaRisposta)
        return;
    // A command frame whose answer never came is not known to be taken:
    // it goes back for a later exchange rather than being lost.
    if (stato.Stato == 33)
        RimettiComandoSCH(stato, link);
    PassaSCH(stato, 51);
}

void FallitaSCH(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    // State 1 is set before the other work, so an error thrown below does not leave the link in 51
    // to fail again at the next tick.
    PassaSCH(stato, 1);
    // During poll turns a missed answer stays unreported until the count is down to 0: from 3, the
    // first two failed polls leave 2 and 1, and the third is recorded.
    if (SchedaCorrenteSCH(stato).Tentativi == 0)
        AccodaNonRispondeLink(link, kCodiceNonRisponde);
    PassiLink().ElaboraRicevuti(link);
}

} // namespace

// If S were 2 and E 3, the bytes 1 and 63 would give 2 XOR 1 = 3, then 3 XOR 63 = 60. A single
// byte 18 would give 16, a reserved code, so 1 is returned.
int ChecksumSCH(const QString& frame, int fine, int inizio, int codFine)
{
    const LettoreTrama lettore(frame);
    int somma = inizio & 0xFF;
    for (int i = 2; i <= fine; ++i) {
        const int v = lettore.Byte(i);
        // A range that reaches past the frame gives kMancante, which VerificaChecksumSCH treats as
        // a failed check.
        if (v == LettoreTrama::kMancante)
            return LettoreTrama::kMancante;
        somma ^= v;
    }
    if (somma == (inizio & 0xFF) || somma == (codFine & 0xFF) || somma == kCodiceDleSCH || somma == kCodiceCrSCH)
        somma = 1;
    return somma;
}

bool VerificaChecksumSCH(const QString& frame)
{
    const LettoreTrama lettore(frame);
    const int n = lettore.Lunghezza();
    if (n < 2)
        return false;
    // In the 5-byte frame S A c X E the sum covers bytes 2 to 3 and is compared with byte 4.
    const int somma = ChecksumSCH(frame, n - 2, gCodInizio, gCodFine);
    return somma != LettoreTrama::kMancante && somma == lettore.Byte(n - 1);
}

QString TramaControlloSCH(qint16 indirizzo, char comando)
{
    const QString corpo = QString(ByteScheda(gCodInizio)) + ByteScheda(indirizzo) + QLatin1Char(comando);
    return corpo + ByteScheda(ChecksumSCH(corpo, 3, gCodInizio, gCodFine)) + ByteScheda(gCodFine);
}

QString TramaComandoSCH(const QString& voce, int sequenza)
{
    // The lower bound of 0 matters for an item under three characters: left() with a negative
    // length returns the whole string.
    const QString corpo = voce.left(std::max<qsizetype>(voce.size() - 3, 0)) + ByteScheda(sequenza);
    const int somma = ChecksumSCH(corpo, static_cast<int>(corpo.size()), gCodInizio, gCodFine);
    return corpo + ByteScheda(somma == LettoreTrama::kMancante ? 1 : somma) + ByteScheda(gCodFine);
}

void TickSchede(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link))
        return;
    StatoCollegamento& stato = gStatoCollegamenti[link];
    if (!stato.Libero || !stato.Attivo)
        return;
    // Libero is the lock of the tick. It is taken before the line is read and given back after
    // EseguiProtetto, so an error logged there does not block the link.
    stato.Libero = false;
    EseguiProtetto(
        [link] {
            // Only a frame sent and not yet answered awaits an answer: what
            // comes in any other state is stale and the reader drops it.
            LeggiTramaSeriale(link, StatoDiAttesaSCH(gStatoCollegamenti[link].Stato));
            PassoSchede(link);
        },
        QStringLiteral("error TickSchede"));
    // Checked again because the link may have gone while the step ran.
    if (gStatoCollegamenti.Valido(link))
        gStatoCollegamenti[link].Libero = true;
}

void PassoSchede(qint16 link)
{
    StatoCollegamento& stato = gStatoCollegamenti[link];
    // State 1 is exempt because it picks the card itself; the others would index the list with a
    // stale number.
    if (stato.Stato != 1
        && (stato.DispositivoCorrente < 1 || stato.DispositivoCorrente > stato.NumDispositivi
            || !stato.Dispositivi.Valido(stato.DispositivoCorrente))) {
        // The card list was rebuilt under the exchange: start over.
        PassaSCH(stato, 1);
        return;
    }
    switch (stato.Stato) {
    case 1:
        ProssimaSchedaSCH(link);
        return;
    case 11:
        CostruisciSCH(stato, ComandoScheda::Poll, 12);
        return;
    case 12:
        InviaSCH(link, stato, 13);
        return;
    case 14:
        stato.UltimaTrama = TramaControlloSCH(SchedaCorrenteSCH(stato).Indirizzo, ComandoScheda::Occupata);
        InviaSCH(link, stato, 15);
        return;
    case 16: {
        // A copy is held and the state moved on before decoding, so an error while decoding does
        // not make the next tick decode the same answer again.
        const QString risposta = stato.tramaRicevuta;
        PassaSCH(stato, 1);
        DecodificaStato(link, risposta);
        PassiLink().ElaboraRicevuti(link);
        return;
    }
    case 21:
        CostruisciSCH(stato, ComandoScheda::Apri, 22);
        return;
    case 22:
        InviaSCH(link, stato, 23);
        return;
    case 31:
        ProssimoComandoSCH(stato);
        return;
    case 32:
        InviaSCH(link, stato, 33);
        return;
    case 41:
        RimettiComandoSCH(stato, link);
        PassaSCH(stato, 1);
        return;
    case 42:
        TurniDopoErroreSCH(SchedaCorrenteSCH(stato));
        CostruisciSCH(stato, ComandoScheda::Chiudi, 43);
        return;
    case 43:
        InviaSCH(link, stato, 44);
        return;
    case 51:
        FallitaSCH(link);
        return;
    default:
        if (StatoDiAttesaSCH(stato.Stato))
            AttendiSCH(link, stato);
        else
            PassaSCH(stato, 1);
    }
}

} // namespace velkor
