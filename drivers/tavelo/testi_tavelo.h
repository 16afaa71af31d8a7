// The texts of the Tavelo line (doc/protocollo_tavelo.md), in Latin-1: the
// requests that the PC builds for a unit (its prepared texts and the point
// commands) and the answers of the units, one line each: "#", the unit code,
// the kind and its fields, CR. The driver and the simulated units build and
// read the line only here.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velkor {

// Longest name or value part of an answer; a longer answer is no answer.
constexpr int kMaxNomeTavelo = 32;

// The prepared texts of a unit.
QString PollTavelo(const QString& unita);          // "(uuu2ak)XZ": the next event
QString RiallineaTavelo(const QString& unita);     // "(uuu4r700)XZ": the active events again
QString TacitaTestoTavelo(const QString& unita);   // "$uuuYv\"": silence
QString ResettaTestoTavelo(const QString& unita);  // "$uuuQv": reset
QString IdentificaTavelo(const QString& unita);    // "$uuuIv": who are you
// The point commands on module `modulo`: c "N" or "Y", kind t, line l and
// number nz; "Q" reads the point's analogue values.
QString EscludiTestoTavelo(const QString& modulo, const QString& c, const QString& t, int l, int nz);
QString AnalogiciTestoTavelo(const QString& modulo, int l, int nz);

// A request read back from its text (simulated units): its kind ("2ak",
// "4r700", "Yv", "Qv", "Iv", "7S" for a point command, "6AQ") and the code
// (unit or module) it names, with the point command's fields.
struct RichiestaTavelo {
    QString tipo;
    QString codice;
    QString azione;  // "N", "Y" or "Q"
    QString punto;   // "S", "M" or "Z"
    int linea = 0;
    int numero = 0;
    bool operator==(const RichiestaTavelo&) const = default;
};
std::optional<RichiestaTavelo> LeggiRichiestaTavelo(const QString& testo);
// Where a request ends in a byte stream: the index after it, or -1 while it
// is incomplete; bytes before its first character are skipped.
qsizetype FineRichiestaTavelo(const QByteArray& byte, qsizetype& inizio);

// One answer of a unit.
struct RispostaTavelo {
    QString unita;
    QChar tipo;       // "K" acknowledgement, "I" identity, "E", "R", "P", "X" events, "V" values
    QString moduli;   // "I": the module codes of slots 1..7, three characters each
    QString modulo;   // events and values: the module code
    int linea = 0;    // 0..9
    int zona = 0;     // 0..999
    int codice = 0;   // console event code 0..999
    QString testo;    // the zone's name, or the values
    bool operator==(const RispostaTavelo&) const = default;
};
QByteArray CostruisciRispostaTavelo(const RispostaTavelo& r);
// Null for a line that is not a well-formed answer (the line without "#"
// and CR).
std::optional<RispostaTavelo> LeggiRispostaTavelo(const QString& riga);

// Bytes a reader holds at most: far more than the lines a tick takes at the
// line's own rate, so that only a flood reaches it.
constexpr int kMaxAttesaTavelo = 4096;

// Gathers the units' answers into lines. Bytes outside "#" ... CR, and lines
// longer than any answer, are dropped and counted. Beyond kMaxAttesaTavelo
// bytes waiting, the oldest are dropped and counted apart.
class LettoreRisposteTavelo {
public:
    void Aggiungi(const QByteArray& byte);
    // The next complete line (without "#" and CR), if any.
    std::optional<QString> Prossima();
    int Scartati() const { return m_scartati; }
    // Bytes dropped because too many waited, since the start.
    qint64 Traboccati() const { return m_traboccati; }
    qsizetype InAttesa() const { return m_buffer.size(); }
    void Svuota() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
    int m_scartati = 0;
    qint64 m_traboccati = 0;
};

} // namespace velkor
