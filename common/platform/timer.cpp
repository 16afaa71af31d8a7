/*
 * Runs callbacks from the Qt event loop behind one guard: repeating ticks and one-shot calls both
 * go through EseguiProtetto, which logs what they throw. m_intervallo keeps the period even while
 * the first tick runs at 0 ms.
 */
#include "common/platform/timer.h"
#include "common/errore.h"
#include "common/registro_errori.h"

#include <QTimer>

namespace velkor {

void EseguiProtetto(const std::function<void()>& fn, const QString& testoLog)
{
    if (!fn)
        return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogErrore(e, testoLog);
    } catch (...) {
        LogErrore(0, 0, NumErrore::Generico, testoLog);
    }
}

void UnaVolta(int ms, QObject* contesto, std::function<void()> fn, const QString& testoLog)
{
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, contesto,
                       [fn = std::move(fn), testoLog] { EseguiProtetto(fn, testoLog); });
}

Timer::Timer(const QString& testoLog)
    : m_timer(std::make_unique<QTimer>())
    , m_testoLog(testoLog)
{
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        // The real period is restored before the handler runs, so a SetInterval made by the
        // handler has the last word.
        if (m_primoSubito) {
            m_primoSubito = false;
            m_timer->start(m_intervallo);
        }
        Tick();
    });
}

Timer::~Timer() = default;

void Timer::SetInterval(int ms)
{
    m_primoSubito = false;
    m_intervallo = std::max(ms, 0);
    if (m_intervallo == 0)
        m_timer->stop();
    else
        m_timer->start(m_intervallo);
}

void Timer::SetIntervalloDaSubito(int ms)
{
    // Goes first because it clears m_primoSubito and stores the period: with 500, the timer fires
    // at 0 ms, then every 500 ms.
    SetInterval(ms);
    if (m_intervallo == 0)
        return;
    m_primoSubito = true;
    m_timer->start(0);
}

bool Timer::Attivo() const
{
    return m_timer->isActive();
}

void Timer::Tick()
{
    // A copy: the handler may replace itself while it runs.
    const std::function<void()> handler = m_handler;
    EseguiProtetto(handler, m_testoLog);
}

} // namespace velkor
