// Clessidra: the hourglass pointer over the whole program while a piece of
// work runs; the pointer comes back when it goes out of scope.
#pragma once

#include <QApplication>

namespace velkor::utilita {

class Clessidra {
public:
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

} // namespace velkor::utilita
