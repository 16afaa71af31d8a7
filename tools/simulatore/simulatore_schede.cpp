/*
 * Simulates field cards on one line. Servi logs the frames it reads, passes over those that are
 * too short or meant for a card with no status, then uses the card's next queued answer or falls
 * back on RispostaPropria. Frame cutting and the status layout come from the receiver simulator,
 * but the checksum rule differs, so Stato replaces that byte.
 */
#include "tools/simulatore/simulatore_schede.h"

namespace velkor::simulatore {

namespace {

constexpr char kInizio = '\xFE';
constexpr char kFine = '\xFF';
constexpr int kLunghezzaControllo = 5;

} // namespace

SimulatoreSchede::SimulatoreSchede(Pty& pty)
    : m_pty(pty)
{
}

void SimulatoreSchede::ImpostaStato(int indirizzo, int settore, const StatoSettore& stato)
{
    m_stati[indirizzo][settore] = stato;
}

// New answers go behind those already queued. Propria can be queued too, to leave a normal answer
// between two forced ones.
void SimulatoreSchede::Accoda(int indirizzo, Risposta risposta, int volte)
{
    for (int n = 0; n < volte; ++n)
        m_forzate[indirizzo].push_back(risposta);
}

quint8 SimulatoreSchede::Checksum(const QByteArray& corpo)
{
    int somma = 254;
    // Starts at 1 to leave out the start code. Card 1 with '=' gives 254 ^ 1 ^ 61 = 194; card 61
    // gives 254, which is sent as 1.
    for (qsizetype i = 1; i < corpo.size(); ++i)
        somma ^= static_cast<quint8>(corpo.at(i));
    if (somma == 254 || somma == 255 || somma == 16 || somma == 13)
        somma = 1;
    return static_cast<quint8>(somma);
}

QByteArray SimulatoreSchede::Controllo(int indirizzo, char comando)
{
    QByteArray corpo;
    corpo.append(kInizio);
    corpo.append(static_cast<char>(indirizzo));
    corpo.append(comando);
    return corpo + static_cast<char>(Checksum(corpo)) + kFine;
}

QByteArray SimulatoreSchede::Stato(int indirizzo, const QList<StatoSettore>& settori)
{
    // A receiver answer with the cards' own checksum in place of its own.
    QByteArray trama = SimulatoreRicevitore::Risposta(indirizzo, 0, settori, false);
    // Cuts off the receiver's checksum and end code. The address stays in BCD as Risposta wrote
    // it: card 12 is 0x12 here but 0x0C in Controllo.
    const QByteArray corpo = trama.left(trama.size() - 2);
    return corpo + static_cast<char>(Checksum(corpo)) + kFine;
}

QByteArray SimulatoreSchede::RispostaPropria(int indirizzo, const QByteArray& trama)
{
    // Only a frame of exactly five bytes is read as a control frame; a longer one gets '\0' and so
    // reaches the default case.
    const char comando = trama.size() == kLunghezzaControllo ? trama.at(2) : '\0';
    switch (comando) {
    case '?':
    case '#': {
        const std::map<int, StatoSettore>& stati = m_stati[indirizzo];
        QList<StatoSettore> settori;
        // rbegin needs at least one sector, which Servi checks before it calls.
        for (int s = 1; s <= stati.rbegin()->first; ++s)
            settori << (stati.count(s) ? stati.at(s) : StatoSettore{});
        return Stato(indirizzo, settori);
    }
    case '.':
        return Controllo(indirizzo, '=');
    default:
        // The opening and every command frame.
        return Controllo(indirizzo, '>');
    }
}

QList<QByteArray> SimulatoreSchede::Servi(int msMax)
{
    const QList<QByteArray> trame = LeggiTrame(m_pty, msMax, kInizio, kFine, m_accumulo, m_inTrama);
    m_ricevute << trame;

    for (const QByteArray& t : trame) {
        if (t.size() < kLunghezzaControllo)
            continue;
        const int indirizzo = static_cast<quint8>(t.at(1));
        if (!m_stati.count(indirizzo) || m_stati[indirizzo].empty())
            continue;
        Risposta risposta = Risposta::Propria;
        // Looked up after the status check, so a skipped frame uses up no queued answer. Silenzio
        // uses one up like the others.
        std::deque<Risposta>& forzate = m_forzate[indirizzo];
        if (!forzate.empty()) {
            risposta = forzate.front();
            forzate.pop_front();
        }
        switch (risposta) {
        case Risposta::Propria:
            m_pty.Scrivi(RispostaPropria(indirizzo, t));
            break;
        case Risposta::Occupata:
            m_pty.Scrivi(Controllo(indirizzo, '#'));
            break;
        case Risposta::Rifiutata:
            m_pty.Scrivi(Controllo(indirizzo, '<'));
            break;
        case Risposta::ChecksumErrato: {
            QByteArray errata = RispostaPropria(indirizzo, t);
            // One bit off: a right checksum is never a framing code, so this one is none either.
            errata[errata.size() - 2] = static_cast<char>(static_cast<quint8>(errata.at(errata.size() - 2)) ^ 0x01);
            m_pty.Scrivi(errata);
            break;
        }
        case Risposta::Silenzio:
            break;
        }
    }
    return trame;
}

} // namespace velkor::simulatore
