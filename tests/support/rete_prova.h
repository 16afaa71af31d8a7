// Helpers of the tests that open network connections over loopback.
#pragma once

#include "common/collegamento_rete.h"

#include <QTcpServer>
#include <QTest>
#include <functional>

namespace velkor::prova {

// A port nobody listens on at the moment (tests run in parallel).
inline int PortaLibera()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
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
    }, 8000);
}

} // namespace velkor::prova
