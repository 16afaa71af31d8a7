// Fixture of the event-core tests: a fresh application folder that is also
// the data folder, no event codes, an empty event queue, the replaceable sets back to
// their neutral bodies, the live database closed, and no keys, links or
// on-line peripherals but those a test puts there.
#pragma once

#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/events/letture_eventi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "common/platform/database.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "tests/console/events/prova_unita.h"
#include "tests/console/links/collegamenti_prova.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/righe_eventi.h"

#include <QDir>
#include <initializer_list>

namespace velkor::prova {

class ProvaEventi : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        Azzera();
        gPathApp = gPathDati = m_dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        Azzera();
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }

    // Codes 1..max known, all attributes 0.
    static void Codici(qint16 max)
    {
        gCodiciEvento.Ridimensiona(max);
        gMaxCodEvento = max;
        for (qint16 c = 1; c <= max; ++c)
            gCodiciEvento[c].CodEvento = c;
    }
    // Marks codes as zone events.
    static void DiZona(std::initializer_list<qint16> codici)
    {
        for (qint16 c : codici)
            gCodiciEvento[c].EventodiZona = -1;
    }
    // Key `key` (the key table grows to reach it) on sector `settore` of
    // peripheral `cod` of server `servId`, that peripheral on line as a panel
    // of type `tipo`, the key on a link of type `tipoLink` ("": on no link).
    static void Chiave(qint16 key, qint16 servId, qint16 cod, qint16 settore, qint16 tipo = 0,
                       const QString& tipoLink = {})
    {
        TPeriferica rec;
        clearperiferica(servId, cod, rec);
        rec.Tipo = tipo;
        ChiaveSu(key, PerifericaInLinea(rec), settore);
        if (!tipoLink.isEmpty())
            gKeys[key].Link = CollegamentiProva::NuovoLink(tipoLink);
    }
    // Every key on a panel of this type.
    static void TipoPeriferica(qint16 tipo)
    {
        for (qint16 p = 1; p <= gNumPerOnLine; ++p)
            gListaPerOnLine[p].Tipo = tipo;
    }
    static void Ruolo(qint16 ruolo)
    {
        gPostazione.tipoWKS = ruolo;
    }

private:
    static void Azzera()
    {
        ResetDBEventi();
        ResetCodiciEvento();
        ResetLettureEventi();
        AzzeraUnita();
        ResetCollegamenti();
        InitCodaEventi();
        TestiLingua::Istanza().Reset();
    }
};

} // namespace velkor::prova
