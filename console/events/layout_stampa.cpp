/*
 * Holds the console's print layout; loading resets it first, so options that cannot be read keep
 * their defaults instead of earlier values.
 */
#include "console/events/layout_stampa.h"

#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

LayoutStampa gLayoutStampa;

void LoadCfgPrint()
{
    ResetLayoutStampa();
    try {
        LeggiOpzioniStampa(LeggiOpzioniConfig(gPathApp), gLayoutStampa);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadCfgPrint"));
    }
}

void ResetLayoutStampa()
{
    gLayoutStampa = LayoutStampa();
}

} // namespace velkor
