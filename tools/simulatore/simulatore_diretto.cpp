/*
 * Simulates the panel's end of the keypad line, with m_passo as its clock. Bytes for the keypad
 * wait in one queue, each with the step at which it falls due. ScriviByte takes the keypad's bytes
 * in two phases, an address answer and then a key frame; IndirizzoLetto starts the second, and a
 * completed frame, good or bad, ends it.
 */
#include "tools/simulatore/simulatore_diretto.h"

namespace velkor::simulatore {

namespace {

// Steps between the keypad's last byte and the panel's answer.
constexpr long kRitardoPannello = 3;

} // namespace

QByteArray SimulatoreDiretto::MessaggioStato(int settore, int a, int b, int basso, int alto)
{
    QByteArray m(kLunghezzaMsgStato, '\0');
    m[0] = static_cast<char>(kInizioMsgStato);
    const int indirizzo = kBaseIndirizzoDiretto + settore;
    // Address 16 sets bit 0 of byte 3; above 31 the bit would land on byte 5, which basso
    // overwrites.
    m[1 + indirizzo / 8] = static_cast<char>(1 << (indirizzo % 8));
    m[5] = static_cast<char>(basso);
    m[6] = static_cast<char>(alto & 0x0F);
    m[7] = static_cast<char>(a);
    m[8] = static_cast<char>(b);
    m[18] = ' ';
    m[20] = ' ';
    int somma = 0;
    for (int i = 0; i < kLunghezzaMsgStato - 1; ++i)
        somma += static_cast<quint8>(m[i]);
    // Brings the whole message to a multiple of 256: a sum of 300 leaves 44, so 212 is stored. The
    // outer modulo turns 256 into 0.
    m[kLunghezzaMsgStato - 1] = static_cast<char>((256 - somma % 256) % 256);
    return m;
}

void SimulatoreDiretto::Invia(const QByteArray& byte, long ritardo)
{
    for (const char b : byte)
        m_inArrivo.push_back({m_passo + ritardo, static_cast<quint8>(b)});
}

void SimulatoreDiretto::SetImpostazioni(const QString& testo)
{
    m_impostazioniCorrenti = testo;
    m_impostazioni << testo;
}

int SimulatoreDiretto::InAttesa()
{
    int n = 0;
    for (const InArrivo& b : m_inArrivo) {
        // The queue keeps the order of the calls, so a byte not yet due also holds back those
        // behind it.
        if (b.passo > m_passo)
            break;
        ++n;
    }
    return n;
}

int SimulatoreDiretto::LeggiByte()
{
    if (m_inArrivo.empty() || m_inArrivo.front().passo > m_passo)
        return -1;
    const int b = m_inArrivo.front().byte;
    m_inArrivo.pop_front();
    return b;
}

void SimulatoreDiretto::ScriviByte(quint8 b)
{
    m_scritti.append(static_cast<char>(b));
    if (m_attesaTrama) {
        m_trama.append(static_cast<char>(b));
        if (m_impostazioniCorrenti != kImpostazioniTrama)
            ++m_trameAUnoStop;
        // The second byte counts what follows it: a 3 there ends the frame at 5 bytes.
        if (m_trama.size() >= 2 && m_trama.size() == static_cast<quint8>(m_trama[1]) + 2) {
            m_attesaTrama = false;
            int somma = 0;
            for (const char c : m_trama)
                somma += static_cast<quint8>(c);
            // A bad sum gets no reply, and the keypad must give its address again before another
            // frame is read.
            if (somma % 256 != 0)
                return;
            m_trame.append(m_trama);
            if (m_riscontro == Riscontro::Giusto)
                Invia(m_trama.first(1), kRitardoPannello);
            else if (m_riscontro == Riscontro::Sbagliato)
                Invia(QByteArray(1, static_cast<char>(static_cast<quint8>(m_trama[0]) ^ 0x40)), kRitardoPannello);
        }
        return;
    }
    // The address answer: bytes of 255, then one with a single bit clear.
    m_risposta.append(static_cast<char>(b));
    if (b == 255)
        return;
    int bit = -1;
    for (int k = 0; k < 8; ++k) {
        if (b == Maschere[k])
            bit = k;
    }
    // Needs m_risposta before it is cleared: two bytes of 255, then Maschere[0], give 2 * 8 + 0 =
    // 16.
    const int indirizzo = bit < 0 ? -1 : static_cast<int>(m_risposta.size() - 1) * 8 + bit;
    m_risposta.clear();
    if (indirizzo >= 0)
        IndirizzoLetto(indirizzo);
}

void SimulatoreDiretto::IndirizzoLetto(int indirizzo)
{
    QByteArray poll;
    poll.append(static_cast<char>(kPollTastiera));
    poll.append(static_cast<char>(indirizzo));
    Invia(poll, kRitardoPannello);
    m_attesaTrama = true;
    m_trama.clear();
}

} // namespace velkor::simulatore
