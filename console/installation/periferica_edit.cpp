/*
 * Keeps the peripheral editor's working copy and the selectors it passes to the editors it opens,
 * and gives them their starting values. A new record is cleared first and then matched against the
 * device slots of the links, so it starts either bound to a slot or unbound.
 */
#include "console/installation/periferica_edit.h"

#include "console/base/collegamenti.h"

namespace velkor {

TPeriferica gPerifericaEdit;
qint16 gNuovoSensore = 0;
qint16 gZonaEdit = 0;
qint16 gNumSensoreEdit = 0;
qint16 gEditAttuazione = 0;
qint16 gListaTrasmDevice = 0;
qint16 gReleBrisko = 0;

bool CercaSlotPeriferica(qint16 ServId, qint16 CodPeriferica, qint16& link, qint16& slot)
{
    // Links and slots count from 1, which leaves 0 free to mean not bound. The first match in link
    // order wins.
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        const Collegamento& c = gCollegamenti[n];
        if (c.tipo == TipoLink::MON || c.tipo == TipoLink::TER)
            continue;
        for (int s = 1; s <= c.NumSchedini(); ++s) {
            const Schedino& scheda = c.Schedini[s];
            if (scheda.CodPeriferica == CodPeriferica && scheda.ServId == ServId) {
                link = static_cast<qint16>(n);
                slot = static_cast<qint16>(s);
                return true;
            }
        }
    }
    // The two output indexes keep their old values here, so callers must go by the result.
    return false;
}

void NuovaPerifericaEdit(qint16 CodPeriferica)
{
    clearperiferica(gPostazione.ServId, CodPeriferica, gPerifericaEdit);
    gPerifericaEdit.NumSensori = 0;
    qint16 link = 0;
    qint16 slot = 0;
    if (CercaSlotPeriferica(gPostazione.ServId, CodPeriferica, link, slot)) {
        gPerifericaEdit.IndiceLink = link;
        gPerifericaEdit.IndiceDevice = slot;
    }
}

void ResetPerifericaEdit()
{
    // Assigning a default record also replaces the sensor, zone and group tables, whose entries
    // clearperiferica would keep.
    gPerifericaEdit = TPeriferica();
    gNuovoSensore = 0;
    gZonaEdit = 0;
    gNumSensoreEdit = 0;
    gEditAttuazione = 0;
    gListaTrasmDevice = 0;
    gReleBrisko = 0;
}

} // namespace velkor
