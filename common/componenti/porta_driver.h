// Pieces that every serial driver component ("Halvik.Orbex",
// "Brisko.Comunica", "Tavelo.Comunica") builds its ports from: the control
// elements of a port (its serial port and its timer, loaded once per index and
// reused after the port table is emptied), the busy guard of a port's step,
// the queue of texts waiting for the console, and a log of repeated failures
// that writes the first occurrence and then one in a hundred.
#pragma once

#include "common/coda_testi.h"
#include "common/platform/porta_seriale.h"
#include "common/platform/timer.h"

#include <QString>
#include <map>
#include <memory>

namespace velkor {

// Capacity of the driver components' queues (texts for the console, panel
// commands). A full queue still takes every item and logs the excess.
constexpr int kCapacitaCodaDriver = 130;

// The serial port and the timer of one port of a component: element n of the
// component's control arrays.
struct ElementoPorta {
    explicit ElementoPorta(const QString& testoLogTick) : Tick(testoLogTick) {}
    PortaSeriale Comunicazione;
    Timer Tick;

    // Timer stopped; an open port closed with DTR dropped.
    void Ferma();
};

// Apri of a component's own port: when its timer runs nothing is reopened;
// otherwise the timer gets the interval and the port is closed when open and
// opened. A failure is logged with " COM" and the port number, leaves the
// timer stopped and answers false.
bool ApriElementoPorta(ElementoPorta& e, int intervallo);

// The control arrays of a component: element n is created on first use and
// kept for the life of the process, so that a port table emptied and filled
// again reuses its serial ports and timers.
class ElementiPorte {
public:
    explicit ElementiPorte(QString testoLogTick) : m_testoLog(std::move(testoLogTick)) {}
    // Element n, created when it does not exist yet.
    ElementoPorta& Carica(int n);
    // Element n, or null when it was never loaded.
    ElementoPorta* Elemento(int n);
    // Every element's timer stopped and port closed.
    void FermaTutti();
    // Drops every element (tests).
    void Rilascia() { m_elementi.clear(); }

private:
    QString m_testoLog;
    std::map<int, std::unique_ptr<ElementoPorta>> m_elementi;
};

// Marks a port's step busy for its lifetime: the flag is false while the step
// runs and true again when it ends, also when it ends with an error.
class GuardiaOccupato {
public:
    explicit GuardiaOccupato(bool& libera) : m_libera(libera) { m_libera = false; }
    ~GuardiaOccupato() { m_libera = true; }
    GuardiaOccupato(const GuardiaOccupato&) = delete;
    GuardiaOccupato& operator=(const GuardiaOccupato&) = delete;

private:
    bool& m_libera;
};

// A new queue with the drivers' capacity: texts for the console, or the
// command items of a panel.
template <typename Coda = CodaTesti>
std::shared_ptr<Coda> NuovaCodaDriver(const QString& nome)
{
    auto coda = std::make_shared<Coda>(nome);
    coda->Dimensione(kCapacitaCodaDriver);
    return coda;
}

// GetCePc of a port table: the oldest text of the first port, in table order,
// that belongs to the link and has texts waiting; "" when none has.
template <typename Porte>
QString PrelevaTestoLink(Porte& porte, qint16 link)
{
    for (auto& p : porte) {
        if (p.ics == link && p.Uscita && p.Uscita->Conta() > 0)
            return p.Uscita->Preleva();
    }
    return QString();
}

// A failure that may repeat at every tick or every byte: the first occurrence
// is logged, then one in every hundred, each with how many there were.
class LogRipetuto {
public:
    void Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo);
    int Volte() const { return m_volte; }
    void Azzera() { m_volte = 0; }

private:
    int m_volte = 0;
};

// Repeated failures of several kinds, each kind with its own count, so that a
// frequent one never hides the first line of a rare one. The kind is named by
// the caller (the fixed part of its text); a text without a kind is its own.
class LogRipetutoPerTipo {
public:
    void Registra(const QString& tipo, qint16 a, qint16 b, int numeroErrore, const QString& testo);
    void Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo) { Registra(testo, a, b, numeroErrore, testo); }
    // How many of a kind, and of every kind.
    int Volte(const QString& tipo) const;
    int Volte() const;
    void Azzera() { m_tipi.clear(); }

private:
    std::map<QString, LogRipetuto> m_tipi;
};

} // namespace velkor
