// A first-in first-out queue of texts (or of byte items). The console keeps its records waiting
// for acknowledgement, printing, terminals and the like in such queues, and
// the driver components their outgoing texts and panel commands.
//
// Capacity: 32767 items unless Dimensione sets another (the driver components
// set 130). A queue of the console carries events, so a full queue never
// drops or refuses an item: Accoda always appends. What the capacity does is
// raise the alarm: the first Accoda that takes the queue beyond its capacity
// writes one line to the error log naming the queue and its capacity; the
// line is written again only after the queue has gone back down to its
// capacity. A queue that grows without bound is then visible in the log while
// no event is lost.
//
// One queue is used from one thread (the console's user-interface thread).
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>

namespace velkor {

// Writes the line of a queue that went beyond its capacity.
void SegnalaCodaOltreCapacita(const QString& nome, int capacita);

// The queue for items of type T: texts (CodaTesti) or bytes (CodaByte, the
// command items of the panel drivers, which travel as bytes and never as text).
template <typename T>
class CodaVoci {
public:
    static constexpr int kCapacitaPredefinita = 32767;

    // nome identifies the queue in the error log ("gCodaStampa").
    explicit CodaVoci(const QString& nome = QString()) : m_nome(nome) {}

    // Removes and returns the oldest item; an empty one when the queue is empty.
    T Preleva()
    {
        if (m_voci.empty())
            return {};
        T voce = std::move(m_voci.front());
        m_voci.pop_front();
        if (Conta() <= m_capacita)
            m_segnalata = false;
        return voce;
    }
    // Sets the capacity; values below 1 are ignored. Items already waiting stay.
    void Dimensione(int n)
    {
        if (n >= 1)
            m_capacita = n;
    }
    // Appends s after every item queued before it (an item put back by a window
    // goes to the end as well).
    void Accoda(const T& s)
    {
        m_voci.push_back(s);
        if (Conta() > m_capacita && !m_segnalata) {
            m_segnalata = true;
            SegnalaCodaOltreCapacita(m_nome, m_capacita);
        }
    }
    // Number of items waiting.
    int Conta() const { return static_cast<int>(m_voci.size()); }

    int Capacita() const { return m_capacita; }
    // Empties the queue and restores the default capacity (tests, resets).
    void Svuota()
    {
        m_voci.clear();
        m_capacita = kCapacitaPredefinita;
        m_segnalata = false;
    }

private:
    QString m_nome;
    std::deque<T> m_voci;
    int m_capacita = kCapacitaPredefinita;
    bool m_segnalata = false; // the overflow line of the current excess is written
};

using CodaTesti = CodaVoci<QString>;
using CodaByte = CodaVoci<QByteArray>;

} // namespace velkor
