#include "links/avvio_links.h"

#include "common/chiave_master.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/schede_relay.h"
#include "common/testi_lingua.h"
#include "common/video_db.h"
#include "links/gestione_link.h"

namespace velkor::links {

void AvvioLinks(const QString& cartella)
{
    gModificaNodo = 0;
    gPathApp = cartella;
    // The program's captions and messages are fixed English texts: the
    // language texts are set up for the shared code, not read here.
    TestiLingua::Istanza().Init(550, cartella);
    RegistroErrori::Istanza().Init(100);
    AssicuraChiaveMasterPredefinita(gPathApp);
    LoadCfgSeriali(gPathApp, gCollegamenti, gPostazione);
    LoadCfgSchedini(gPathApp, gCollegamenti, gPostazione);
    LoadCfgFenlo(gPathApp, gSchedeRelay);
    // A folder without a device database has no such devices yet: nothing
    // to read, and nothing to report.
    gRegistratori.Svuota();
    gControlliTape.Svuota();
    if (!Database::TrovaFile(gPathApp, kFileVideoCamera).isEmpty())
        LoadCfgCamera(gPathApp, gRegistratori);
    if (!Database::TrovaFile(gPathApp, kFileVideoTape).isEmpty())
        LoadCfgTape(gPathApp, gControlliTape);
}

} // namespace velkor::links
