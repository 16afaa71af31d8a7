/*
 * Answers the console as a row of alarm units and builds their frames. In Servi, LeggiTrame cuts
 * the incoming bytes into frames, the per-unit maps decide whether a poll gets a reply, and
 * Risposta writes it. Risposta, Trama and Raffica all go through Componi, where checksum and
 * framing are made. A partial frame survives between calls in m_accumulo and m_inTrama.
 */
#include "tools/simulatore/simulatore_ricevitore.h"

namespace velkor::simulatore {

namespace {

constexpr char kInizioBinario = '\xFE';
constexpr char kFineBinario = '\xFF';

// Holds for 0 to 99: 64 becomes 6 * 16 + 4, that is 0x64.
quint8 Bcd(int n)
{
    return static_cast<quint8>((n / 10) * 16 + n % 10);
}

} // namespace

SimulatoreRicevitore::SimulatoreRicevitore(Pty& pty, bool esadecimale)
    : m_pty(pty)
    , m_esadecimale(esadecimale)
{
}

void SimulatoreRicevitore::ImpostaPannello(int indirizzo, quint8 pannello)
{
    m_pannelli[indirizzo] = pannello;
}

void SimulatoreRicevitore::ImpostaStato(int indirizzo, int settore, const StatoSettore& stato)
{
    m_stati[indirizzo][settore] = stato;
}

void SimulatoreRicevitore::Silenzioso(int indirizzo, bool silenzioso)
{
    if (silenzioso)
        m_silenziosi.insert(indirizzo);
    else
        m_silenziosi.erase(indirizzo);
}

QByteArray SimulatoreRicevitore::Risposta(int indirizzo, quint8 pannello, const QList<StatoSettore>& settori, bool esadecimale)
{
    QByteArray stati;
    for (const StatoSettore& s : settori)
        for (quint8 b : s)
            stati.append(static_cast<char>(b));
    return Trama(indirizzo, pannello, static_cast<int>(settori.size()), stati, esadecimale);
}

QByteArray SimulatoreRicevitore::Trama(int indirizzo, quint8 pannello, int numSettori, const QByteArray& stati, bool esadecimale)
{
    return Componi(indirizzo, pannello, numSettori, stati, esadecimale, 0);
}

QList<QByteArray> SimulatoreRicevitore::Raffica(Rumore rumore, int indirizzo, int secondi, bool esadecimale)
{
    // A checksum off by one bit never becomes a framing code: a right one is
    // never 254 or 255.
    const int errore = rumore == Rumore::ChecksumErrato ? 1 : 0;
    QList<QByteArray> trame;
    qsizetype byte = 0;
    // A binary frame is 10 bytes, so one second takes 96 of them. Hexadecimal frames are 18 bytes,
    // and the last one runs past the mark: 54 frames, 972 bytes.
    for (int n = 0; byte < qsizetype(secondi) * kByteAlSecondo; ++n) {
        // The frame number is split in base 64, which keeps each status byte clear of the framing
        // codes; the statuses repeat after 4096 frames.
        const QByteArray stati = QByteArray(1, '\x08') + char(n % 64) + char(n / 64 % 64) + char(0);
        trame << Componi(indirizzo, 0, 1, stati, esadecimale, errore);
        byte += trame.last().size();
    }
    return trame;
}

QByteArray SimulatoreRicevitore::Componi(int indirizzo, quint8 pannello, int numSettori, const QByteArray& stati,
                                         bool esadecimale, int erroreChecksum)
{
    QByteArray corpo;
    corpo.append(static_cast<char>(Bcd(indirizzo)));
    corpo.append(static_cast<char>(pannello));
    corpo.append(static_cast<char>(numSettori));
    corpo.append(stati);
    int somma = 254;
    for (char b : corpo)
        somma ^= static_cast<quint8>(b);
    // Either value would read as a binary framing code. Unit 1 with panel 0 and one sector of
    // zeros gives 254 ^ 1 ^ 1 = 254, sent as 0.
    if (somma == 254 || somma == 255)
        somma = 0;
    corpo.append(static_cast<char>(somma ^ erroreChecksum));
    if (esadecimale)
        return '{' + corpo.toHex().toUpper() + '}';
    return kInizioBinario + corpo + kFineBinario;
}

QList<QByteArray> LeggiTrame(Pty& pty, int msMax, char inizio, char fine, QByteArray& accumulo, bool& inTrama)
{
    QByteArray dati = pty.Leggi(1, msMax);
    if (!dati.isEmpty())
        dati += pty.Leggi(4096, 10);

    QList<QByteArray> trame;
    for (char b : dati) {
        if (!inTrama) {
            if (b == inizio) {
                accumulo = QByteArray(1, b);
                inTrama = true;
            }
            continue;
        }
        // Inside an open frame a start code is kept as data; only the end code closes the frame.
        accumulo.append(b);
        if (b == fine) {
            trame << accumulo;
            inTrama = false;
        }
    }
    return trame;
}

QList<QByteArray> SimulatoreRicevitore::Servi(int msMax)
{
    const char inizio = m_esadecimale ? '{' : kInizioBinario;
    const char fine = m_esadecimale ? '}' : kFineBinario;
    const QList<QByteArray> trame = LeggiTrame(m_pty, msMax, inizio, fine, m_accumulo, m_inTrama);

    for (const QByteArray& t : trame) {
        if (t.size() < 9)
            continue;
        const char codice = t.at(t.size() - 2);
        // Read as a plain byte, whereas the reply carries the address in BCD.
        const int indirizzo = static_cast<quint8>(t.at(1));
        // Checking with count first keeps the lookup below from creating a unit without sectors,
        // for which rbegin would have nothing to point at.
        if ((codice != '?' && codice != '@') || m_silenziosi.count(indirizzo) || !m_stati.count(indirizzo))
            continue;
        const std::map<int, StatoSettore>& stati = m_stati[indirizzo];
        QList<StatoSettore> settori;
        // With sectors 1 and 3 set, the list has three entries and the second is all zeros.
        for (int s = 1; s <= stati.rbegin()->first; ++s)
            settori << (stati.count(s) ? stati.at(s) : StatoSettore{});
        m_pty.Scrivi(Risposta(indirizzo, m_pannelli[indirizzo], settori, m_esadecimale));
    }
    return trame;
}

} // namespace velkor::simulatore
