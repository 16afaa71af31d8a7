// The start of a program with windows that takes no argument: its command
// line is read before the application object where there is no display to
// make one on ("--help" and a refusal need none), and again once the object
// is made, with the toolkit's own options taken out.
#pragma once

#include <QApplication>
#include <QString>

#include <memory>

namespace velkor {

// The application object of the program `programma`, whose usage opens with
// `descrizione`; null when the program ends here, `uscita` then holding its
// exit code (the usage shown, the line refused, no display: RigaComando).
std::unique_ptr<QApplication> ApplicazioneProgramma(int& argc, char** argv, const QString& programma,
                                                    const QString& descrizione, int& uscita);

} // namespace velkor
