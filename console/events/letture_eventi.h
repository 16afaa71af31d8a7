// What the event core reads from other modules, in one set that tests
// replace: the operator logged in (OperatoreCorrente of
// console/devices/operatori.h, "0000" while nobody is logged in) and the
// panel texts of the Cresta9 model (TestoCresta9 of the panel protocols,
// console/protocols/testi_cresta9.h), which lie above the event core: the
// shell fills that member at start-up (CablaLettureEventi); until then there
// is no text. Tests put their own functions in place and call
// ResetLettureEventi after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

struct LettureEventiSet {
    LettureEventiSet();

    std::function<QString()> OperatoreCorrente;
    std::function<QString(qint16)> TestoCresta9;
};

LettureEventiSet& LettureEventi();
// The set for good (start-up): a later ResetLettureEventi comes back to it.
void CablaLettureEventi(const LettureEventiSet& letture);
// Back to the set wired at start-up.
void ResetLettureEventi();

} // namespace velkor
