// Tavelo units on the far end of a pseudo-terminal, speaking the exchange of
// doc/protocollo_tavelo.md: each unit answers its identity, its events one
// per poll, its analogue values, and acknowledges the other requests; a unit
// stays silent on demand; every request text received is recorded.
#pragma once

#include "drivers/tavelo/testi_tavelo.h"
#include "tools/simulatore/pty.h"

#include <QMap>
#include <QStringList>
#include <deque>

namespace velkor::simulatore {

class SimulatoreTavelo {
public:
    explicit SimulatoreTavelo(Pty& pty) : m_pty(pty) {}

    // A unit with its code and the module codes of its slots 1..7.
    void AggiungiUnita(const QString& codice, const QStringList& moduli);
    // Reads what came and answers every complete request; the number read.
    int Passo();

    // An event of the unit, given on its next poll.
    void Evento(const QString& unita, QChar tipo, const QString& modulo, int linea, int zona, int codice,
                const QString& nome);
    // The text of the analogue values of every point.
    void SetValori(const QString& valori) { m_valori = valori; }
    void SetSilenziosa(const QString& unita, bool s) { m_unita[unita].silenziosa = s; }
    void Rumore(const QByteArray& byte) { m_pty.Scrivi(byte); }

    // The request texts received, in order.
    const QStringList& Richieste() const { return m_richieste; }

private:
    struct Unita {
        QStringList moduli;
        bool silenziosa = false;
        std::deque<RispostaTavelo> eventi;
    };
    // The unit that owns the code (its own or one of its modules).
    QString UnitaDi(const QString& codice) const;
    void Rispondi(const QString& testo);

    Pty& m_pty;
    QByteArray m_buffer;
    QMap<QString, Unita> m_unita;
    QString m_valori = QStringLiteral("12.5V 4mA");
    QStringList m_richieste;
};

} // namespace velkor::simulatore
