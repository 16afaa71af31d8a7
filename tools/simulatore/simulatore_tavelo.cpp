/*
 * Plays the far end of the line: Passo gathers the waiting bytes, cuts complete requests off the
 * front of the buffer and passes each to Rispondi, which looks up the unit concerned and writes at
 * most one reply. Evento writes nothing itself; it queues a ready reply that leaves when a "2ak"
 * request reaches that unit. A request with no case of its own, or a "2ak" with the queue empty,
 * gets the plain 'K'.
 */
#include "tools/simulatore/simulatore_tavelo.h"

namespace velkor::simulatore {

void SimulatoreTavelo::AggiungiUnita(const QString& codice, const QStringList& moduli)
{
    // Calling this again for a known unit replaces its modules but keeps its queued events and its
    // silence.
    m_unita[codice].moduli = moduli;
}

void SimulatoreTavelo::Evento(const QString& unita, QChar tipo, const QString& modulo, int linea, int zona, int codice,
                              const QString& nome)
{
    RispostaTavelo r;
    r.unita = unita;
    r.tipo = tipo;
    r.modulo = modulo;
    r.linea = linea;
    r.zona = zona;
    r.codice = codice;
    r.testo = nome;
    m_unita[unita].eventi.push_back(r);
}

QString SimulatoreTavelo::UnitaDi(const QString& codice) const
{
    for (auto it = m_unita.begin(); it != m_unita.end(); ++it) {
        if (it.key() == codice || it.value().moduli.contains(codice))
            return it.key();
    }
    return QString();
}

int SimulatoreTavelo::Passo()
{
    m_buffer += m_pty.Disponibili();
    int n = 0;
    for (;;) {
        qsizetype inizio = 0;
        const qsizetype fine = FineRichiestaTavelo(m_buffer, inizio);
        if (fine < 0) {
            // No complete request yet: the bytes before inizio are dropped and the rest waits for
            // the next call.
            if (inizio > 0)
                m_buffer.remove(0, inizio);
            return n;
        }
        const QString testo = QString::fromLatin1(m_buffer.sliced(inizio, fine - inizio));
        m_buffer.remove(0, fine);
        ++n;
        m_richieste.append(testo);
        Rispondi(testo);
    }
}

void SimulatoreTavelo::Rispondi(const QString& testo)
{
    const std::optional<RichiestaTavelo> r = LeggiRichiestaTavelo(testo);
    if (!r)
        return;
    const QString codice = UnitaDi(r->codice);
    if (codice.isEmpty() || m_unita[codice].silenziosa)
        return;
    Unita& u = m_unita[codice];
    RispostaTavelo risposta;
    risposta.unita = codice;
    risposta.tipo = QLatin1Char('K');
    if (r->tipo == QLatin1String("Iv")) {
        risposta.tipo = QLatin1Char('I');
        for (const QString& m : u.moduli)
            risposta.moduli += m.leftJustified(3, QLatin1Char(' '), true);
    } else if (r->tipo == QLatin1String("2ak") && !u.eventi.empty()) {
        // The queued reply replaces the whole prepared one, its unit and type included.
        risposta = u.eventi.front();
        u.eventi.pop_front();
    } else if (r->tipo == QLatin1String("6AQ")) {
        risposta.tipo = QLatin1Char('V');
        risposta.modulo = r->codice;
        risposta.linea = r->linea;
        risposta.zona = r->numero;
        risposta.testo = m_valori;
    }
    m_pty.Scrivi(CostruisciRispostaTavelo(risposta));
}

} // namespace velkor::simulatore
