// A timer of the map window kept by the map logic: it calls its tick function
// every interval while started. Tests read whether it runs and call the tick
// functions themselves; without an application object nothing fires.
#pragma once

#include <functional>

class QTimer;

namespace velkor {

class TimerMappa {
public:
    TimerMappa(int intervalloMs, std::function<void()> tick);
    void Avvia(bool avvia);
    bool Attivo() const { return m_attivo; }

private:
    QTimer* Timer();
    int m_intervallo;
    std::function<void()> m_tick;
    QTimer* m_timer = nullptr;
    bool m_attivo = false;
};

} // namespace velkor
