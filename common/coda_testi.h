// A first-in first-out queue of texts. The console keeps its records waiting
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

#include <QString>
#include <deque>

namespace velkor {

class CodaTesti {
public:
    static constexpr int kCapacitaPredefinita = 32767;

    // nome identifies the queue in the error log ("gCodaStampa").
    explicit CodaTesti(const QString& nome = QString());

    // Removes and returns the oldest item; "" when the queue is empty.
    QString Preleva();
    // Sets the capacity; values below 1 are ignored. Items already waiting stay.
    void Dimensione(int n);
    // Appends s after every item queued before it (an item put back by a window
    // goes to the end as well).
    void Accoda(const QString& s);
    // Number of items waiting.
    int Conta() const { return static_cast<int>(m_voci.size()); }

    int Capacita() const { return m_capacita; }
    // Empties the queue and restores the default capacity (tests, resets).
    void Svuota();

private:
    QString m_nome;
    std::deque<QString> m_voci;
    int m_capacita = kCapacitaPredefinita;
    bool m_segnalata = false; // the overflow line of the current excess is written
};

} // namespace velkor
