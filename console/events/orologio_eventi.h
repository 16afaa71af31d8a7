// The clock of the event windows: the moment an acknowledgement is shown,
// its timeout, the time stamp of an acknowledgement and of a saved report.
// The console runs on the system clock; tests put a clock of their own in
// place so that a timeout can be checked tick by tick without waiting.
#pragma once

#include <QDateTime>
#include <functional>

namespace velkor {

// The current moment.
QDateTime Adesso();
// Replaces the clock; an empty function restores the system clock.
void ImpostaOrologio(std::function<QDateTime()> orologio);

} // namespace velkor
