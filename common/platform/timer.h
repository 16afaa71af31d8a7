// The timers of the system: a precise QTimer whose tick calls a plain
// function. An interval of 0 stops the timer; any positive interval starts it.
// Whatever the function throws is caught and logged at the tick, so that no
// error reaches the event loop.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QTimer;

namespace velkor {

class Timer {
public:
    // `testoLog` is the text logged when the handler lets an error out
    // ("frmbase:Tick", "error AttivaComandi").
    explicit Timer(const QString& testoLog = QStringLiteral("error Timer"));
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Interval in milliseconds: 0 (or less) stops the timer, a positive value
    // (re)starts it with that period.
    void SetInterval(int ms);
    // As SetInterval, but the first tick comes at the next pass of the event
    // loop instead of one period from now; the later ones every `ms`.
    void SetIntervalloDaSubito(int ms);
    int Interval() const { return m_intervallo; }
    bool Attivo() const;

    void SetHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // One tick: runs the handler (when set), catching and logging its errors.
    // The timer calls it; tests call it directly.
    void Tick();

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_handler;
    QString m_testoLog;
    int m_intervallo = 0;
    bool m_primoSubito = false; // running at 0 ms for the first tick only
};

// Runs `fn`; an exception that leaves it is logged with `testoLog` and not
// passed on.
void EseguiProtetto(const std::function<void()>& fn, const QString& testoLog);

// Runs `fn` once, `ms` milliseconds from now, from the event loop, protected
// like a tick. Nothing runs when `contesto` is destroyed first.
void UnaVolta(int ms, QObject* contesto, std::function<void()> fn, const QString& testoLog);

} // namespace velkor
