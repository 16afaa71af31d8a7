// A panel's network adapter for the tests, on loopback: it listens on the
// port a TCP panel slot connects to, proves the key with the network
// library's own handshake (it is the library's listening side), and then
// sends panel records and reads the command bodies the console sends.
#pragma once

#include "common/collegamento_rete.h"
#include "tests/support/rete_prova.h"

#include <memory>

namespace velkor::prova {

class AdattatoreCentrale {
public:
    // Listens on `porta` of every address for the console at 127.0.0.1
    // announcing `portaConsole` as its own, with master key `chiave`.
    AdattatoreCentrale(int porta, int portaConsole, const QString& chiave)
        : m_rete(std::make_unique<CollegamentoRete>())
    {
        m_rete->Init(QStringLiteral("TER"), portaConsole, porta, QStringLiteral("127.0.0.1"), 1, 0, 0, 1, 0, 0, chiave);
    }

    bool Connesso() const { return m_rete->Connesso(); }
    void Invia(const QString& record) { m_rete->Invia(record); }
    // The next text the console sent, or "" when none comes in time; the
    // library's own service messages are skipped.
    QString Ricevi()
    {
        QString testo;
        AttendiConTick([&] {
            while (m_rete->DatiPresenti()) {
                testo = m_rete->Ricevi();
                if (!testo.startsWith(QLatin1Char('Q')))
                    return true;
            }
            testo.clear();
            return false;
        });
        return testo;
    }

private:
    std::unique_ptr<CollegamentoRete> m_rete;
};

} // namespace velkor::prova
