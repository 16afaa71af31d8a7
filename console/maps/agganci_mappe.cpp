#include "console/maps/agganci_mappe.h"

#include "console/base/errori_trappati.h"

namespace velkor {

bool PuntoMappaCorrente(qint16& linea, qint16& slot)
{
    if (gMappaCorrente.Linea <= 0)
        return false;
    linea = gMappaCorrente.Linea;
    slot = gMappaCorrente.Slot;
    return true;
}

// No click window of the maps and no panel of peripherals yet.
bool MostraClickPeriferica()
{
    return false;
}
bool MostraClickRele()
{
    return false;
}
bool MostraClickSensore()
{
    return false;
}
void ChiudiClickMappa() {}
bool MappaLegacyAperta()
{
    return false;
}
void PannelloAggiorna(qint16) {}

bool MostraFrmPannelloRelay()
{
    return FinestraNonDisponibile(QStringLiteral("FrmPannelloRelay"));
}

// No video recorder yet: no camera to place.
QList<TelecameraMappa> TelecamereMappe()
{
    return {};
}

bool ElementoMappaSelezionato(qint16&, qint16&, QString&)
{
    return false;
}

} // namespace velkor
