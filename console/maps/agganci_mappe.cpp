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

qint16 gMappaPrincipale = -1;
qint16 CercaMappaCamera(qint16, qint16)
{
    return -1;
}
qint16 CercaMappaSettore(qint16)
{
    return -1;
}
QList<QPair<QString, qint16>> ElencoMappe()
{
    return {};
}
QString TestoEtichettaIcona(qint16, qint16)
{
    return {};
}

} // namespace velkor
