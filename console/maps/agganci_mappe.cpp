#include "console/maps/agganci_mappe.h"

namespace velkor {

// Hooks not yet wired: bodies come with the maps.
void AggiornaListaMappe() {}
void RicollegaItemMappe() {}
void RilasciaMappa(qint16, const QString&) {}
void TogliSettoreDaGiro(qint16) {}
QPixmap IconaGenerale(qint16)
{
    return QPixmap();
}

} // namespace velkor
