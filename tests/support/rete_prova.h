// Helpers of the tests that open network connections over loopback.
#pragma once

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "tests/support/porta_libera.h"

#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

namespace velkor::prova {

// How long a wait for a loopback connection or for a text on it may last.
// The tests run beside builds and other tests, on a machine that may leave
// them without a core for seconds: only a check that fails waits it out.
constexpr int kAttesaRete = 60000;

// A terminal slot's object on a server and the terminal's own object at the
// other end, connected over loopback with the key `chiave`.
struct CoppiaRete {
    std::shared_ptr<CollegamentoRete> slot;
    std::shared_ptr<CollegamentoRete> terminale;
};
// The pair, or null objects when they did not connect within kAttesaRete.
inline CoppiaRete CollegaCoppiaRete(const QString& chiave)
{
    const QString locale = QStringLiteral("127.0.0.1");
    const int portaServer = PortaLibera();
    const int portaTerminale = PortaLibera();
    CoppiaRete c{std::make_shared<CollegamentoRete>(), std::make_shared<CollegamentoRete>()};
    c.slot->Init(QStringLiteral("TER"), portaTerminale, portaServer, locale, 1, 3, 12, 1, 0, 0, chiave);
    c.terminale->Init(QStringLiteral("MON"), portaServer, portaTerminale, locale, 2, 3, 0, 1, 0, 0, chiave);
    if (!QTest::qWaitFor([&] { return c.slot->Connesso() && c.terminale->Connesso(); }, kAttesaRete))
        return {};
    return c;
}

// Waits on socket events and drives the network library's ticks meanwhile,
// for the reconnection attempts (a tick on every third pass).
inline bool AttendiConTick(const std::function<bool()>& condizione)
{
    int passo = 0;
    return QTest::qWaitFor([&] {
        if (++passo % 3 == 0)
            TickRete();
        return condizione();
    }, kAttesaRete);
}

// Everything `peer` received from `oggetto` so far: an end marker sent after
// them on `oggetto` marks the end, as the texts of one object arrive in order.
inline QStringList Arrivati(CollegamentoRete& oggetto, CollegamentoRete& peer)
{
    const QString fine = QStringLiteral("Zfine");
    oggetto.Invia(fine);
    QStringList testi;
    AttendiConTick([&] {
        while (peer.DatiPresenti())
            testi << peer.Ricevi();
        return !testi.isEmpty() && testi.last() == fine;
    });
    testi.removeAll(fine);
    return testi;
}

// The texts that reach `o` until `n` have come (or nothing more comes).
inline QStringList RicevutiFinoA(CollegamentoRete& o, int n)
{
    QStringList testi;
    while (testi.size() < n && AttendiConTick([&] { return o.DatiPresenti(); }))
        while (o.DatiPresenti())
            testi << o.Ricevi();
    return testi;
}

// Service messages as their codes ("106"), other texts as they are.
inline QStringList Codici(const QStringList& testi)
{
    QStringList codici;
    for (const QString& t : testi)
        codici << (t.startsWith(QLatin1Char('Q')) ? Mid(t, 6, 3) : t);
    return codici;
}

} // namespace velkor::prova
