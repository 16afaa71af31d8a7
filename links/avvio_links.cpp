#include "links/avvio_links.h"

#include "common/links_db.h"
#include "common/registro_errori.h"
#include "common/schede_relay.h"
#include "common/testi_lingua.h"
#include "links/dispositivi_video.h"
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
    LoadCfgSeriali(gPathApp, gCollegamenti, gPostazione);
    LoadCfgSchedini(gPathApp, gCollegamenti, gPostazione);
    LoadCfgFenlo(gPathApp, gSchedeRelay);
    CaricaDispositiviVideo(gPathApp);
}

} // namespace velkor::links
