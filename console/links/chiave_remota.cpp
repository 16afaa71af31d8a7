/*
 * Replaces an on-line peripheral with a newly loaded definition and brings its sector keys and the
 * views into line. The definition is loaded into a separate record first, so a load that throws
 * leaves the on-line entry as it was. The views are refreshed last, after the keys have changed.
 */
#include "console/links/chiave_remota.h"

#include "common/registro_errori.h"
#include "console/devices/alberi_uscite.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/maps/mappe.h"

#include <memory>

namespace velkor {

void AggiornaKeyRemota(qint16 key, qint16 ServId, qint16 CodPeriferica)
{
    try {
        if (key == -1 || !gKeys.Valido(key) || gKeys[key].Periferica <= 0)
            return;
        TPeriferica& online = PerifericaKey(key);
        auto rec = std::make_unique<TPeriferica>();
        LoadPeriferica(ServId, CodPeriferica, *rec);
        // The live link and slot go into the loaded record before it is copied; the loop below
        // also finds the keys to refresh or remove through them.
        rec->IndiceLink = online.IndiceLink;
        rec->IndiceDevice = online.IndiceDevice;
        CopyPeriferica(*rec, online);
        UpdateListaTotalePeriferiche(*rec, 0);
        const qint16 link = rec->IndiceLink;
        const qint16 slot = rec->IndiceDevice;
        for (qint16 s = 0; s <= MaxSettori(rec->Tipo); ++s) {
            if (rec->Settori[s].Attivo == 0 || (s > 0 && !TipoConSettori(rec->Tipo)))
                RemoveKey(link, slot, s);
            else
                UpdateKey(s, *rec);
        }
        AggiornaVistePeriferiche(gCategoriaIconaCorrente);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error AggiornaKeyRemota"));
    }
}

void AggiornaVistePeriferiche(qint16 categoria)
{
    LoadListaPerifericheIcona(categoria);
    UpdateIconeRicezione();
    AggiornaListaMappe();
    CreaTreeTelecomandi();
    CreaTreeRelePeriferica();
    RicollegaItemMappe();
}

} // namespace velkor
