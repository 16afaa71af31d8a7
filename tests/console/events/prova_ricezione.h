// Fixture of the tests of the event state and of the reception lists: keys
// built the way the console builds them (a link, a panel bound to a slot),
// the event codes 1..124 without reception icons and with the attributes each
// test gives, and the reception lists empty.
#pragma once

#include "console/events/liste_ricezione.h"
#include "console/events/zone_aperte.h"
#include "tests/console/links/collegamenti_prova.h"

namespace velkor::prova {

class ProvaRicezione : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        gCodiciEvento.Ridimensiona(124);
        for (qint16 c = 1; c <= 124; ++c) {
            gCodiciEvento[c].CodEvento = c;
            gCodiciEvento[c].IconaRicezione = -1;
        }
        gMaxCodEvento = 124;
        SvuotaListeEventiRicezione();
        gCategoriaIconaCorrente = kCategoriaTuttePeriferiche;
        Ricezione().SvuotaPeriferiche();
    }
    void TearDown() override
    {
        SvuotaListeEventiRicezione();
        Ricezione().SvuotaPeriferiche();
        ResetZoneAperte();
        CollegamentiProva::TearDown();
    }

    // One panel without sectors on a link of the given type; gives its key.
    static qint16 Centrale(const QString& tipoLink = TipoLink::LIR, qint16 tipo = 3)
    {
        const qint16 link = NuovoLink(tipoLink, 1);
        auto rec = Periferica(static_cast<qint16>(gNumKeys + 5), tipo);
        Lega(*rec, link, 1);
        return gNumKeys;
    }
};

} // namespace velkor::prova
