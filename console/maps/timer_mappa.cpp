/*
 * Wraps a QTimer that is created on first use, with the application object as its parent and
 * therefore its owner.
 */
#include "console/maps/timer_mappa.h"

#include <QCoreApplication>
#include <QTimer>

namespace velkor {

TimerMappa::TimerMappa(int intervalloMs, std::function<void()> tick)
    : m_intervallo(intervalloMs)
    , m_tick(std::move(tick))
{
}

QTimer* TimerMappa::Timer()
{
    if (!m_timer && QCoreApplication::instance()) {
        m_timer = new QTimer(QCoreApplication::instance());
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_tick);
    }
    return m_timer;
}

void TimerMappa::Avvia(bool avvia)
{
    // Set before the timer is looked up, so Attivo() reports the request even without an
    // application object.
    m_attivo = avvia;
    if (QTimer* t = Timer()) {
        if (avvia)
            t->start(m_intervallo);
        else
            t->stop();
    }
}

} // namespace velkor
