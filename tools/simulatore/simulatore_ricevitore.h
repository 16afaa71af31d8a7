// The far end of a receiver link: a simulated line of alarm units that
// answers the console's polls and status requests on a pseudo-terminal, in
// binary or hexadecimal framing, with the status set per address and sector
// (by a test, or by the scenario of the velkor_simulatore program), and that
// can fall silent on demand.
#pragma once

#include "tools/simulatore/pty.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <map>
#include <set>

namespace velkor::simulatore {

// The four status bytes of one sector.
using StatoSettore = std::array<quint8, 4>;

// Reads what the console wrote within `msMax` ms (then whatever follows at
// once) and returns the frames it completes between `inizio` and `fine`,
// both kept; a frame cut by the end of the bytes stays in `accumulo` (with
// `inTrama` set) for the next call.
QList<QByteArray> LeggiTrame(Pty& pty, int msMax, char inizio, char fine, QByteArray& accumulo, bool& inTrama);

class SimulatoreRicevitore {
public:
    explicit SimulatoreRicevitore(Pty& pty, bool esadecimale = false);

    // The panel byte of the unit at `indirizzo` (1..64); 0 unless set.
    void ImpostaPannello(int indirizzo, quint8 pannello);
    // The status of sector `settore` (1..8) of that unit. A unit answers with
    // the sectors 1..highest sector set; sectors in between answer zeros.
    void ImpostaStato(int indirizzo, int settore, const StatoSettore& stato);
    // A silent unit reads its polls and answers nothing.
    void Silenzioso(int indirizzo, bool silenzioso);

    // Reads what the console wrote within `msMax` ms and answers every poll
    // ("?") and status request ("@") of a unit that has a status and is not
    // silent. Returns the complete frames read, start and end codes included.
    QList<QByteArray> Servi(int msMax = 30);

    // An answer as a unit sends it: address in BCD, panel byte, sector count,
    // the sectors' status bytes and the checksum between the framing's codes;
    // in hexadecimal framing every byte as two hexadecimal digits.
    static QByteArray Risposta(int indirizzo, quint8 pannello, const QList<StatoSettore>& settori, bool esadecimale);
    // The same with any sector count byte and any status bytes (answers that
    // do not add up, for the checks of the console).
    static QByteArray Trama(int indirizzo, quint8 pannello, int numSettori, const QByteArray& stati, bool esadecimale);

    // The noise of a spell on the line.
    enum class Rumore {
        ChecksumErrato,          // answers of a unit whose checksum is wrong
        IndirizzoNonInterrogato, // well-formed answers of a unit nobody polls
    };
    // Bytes a 9600-baud line carries in a second (ten bits to a byte).
    static constexpr int kByteAlSecondo = 960;
    // A spell of `secondi` seconds of that noise as a 9600-baud line carries
    // it, frame after frame: one-sector answers of the unit at `indirizzo`,
    // each with a status of its own.
    static QList<QByteArray> Raffica(Rumore rumore, int indirizzo, int secondi, bool esadecimale);

private:
    // An answer whose checksum is XORed with `erroreChecksum` (0: right).
    static QByteArray Componi(int indirizzo, quint8 pannello, int numSettori, const QByteArray& stati, bool esadecimale,
                              int erroreChecksum);

    Pty& m_pty;
    bool m_esadecimale;
    QByteArray m_accumulo;
    bool m_inTrama = false;
    std::map<int, quint8> m_pannelli;
    std::map<int, std::map<int, StatoSettore>> m_stati;
    std::set<int> m_silenziosi;
};

} // namespace velkor::simulatore
