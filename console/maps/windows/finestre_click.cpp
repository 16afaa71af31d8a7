/*
 * Fills a PorteClickMappe with small functions through which the map logic opens, closes and
 * refreshes the click windows and the panel without knowing their classes. The functions capture
 * nothing and look up the current window at each call, so the returned set stays valid while
 * windows come and go. Except for the ones that show a window, they do nothing, or answer false,
 * when their window is not there.
 */
#include "console/maps/windows/finestre_click.h"

#include "console/base/collegamenti.h"
#include "console/maps/windows/frmclickperiferica.h"
#include "console/maps/windows/frmclickrele.h"
#include "console/maps/windows/frmclicksensore.h"
#include "console/maps/windows/frmpannello.h"
#include "console/maps/windows/mappaperifericheedit.h"
#include "console/maps/windows/panclickperiferica.h"

namespace velkor {

PorteClickMappe PorteFinestreClick()
{
    PorteClickMappe porte;
    // Mostra's pointer is reduced to a yes or no, so the logic holds no reference to a window that
    // may be deleted later.
    porte.MostraClickRele = [] { return FrmClickRele::Mostra() != nullptr; };
    porte.MostraClickSensore = [] { return FrmClickSensore::Mostra() != nullptr; };
    porte.MostraClickPeriferica = [] { return FrmClickperiferica::Mostra() != nullptr; };
    porte.ChiudiClickRele = [] {
        if (FrmClickRele* f = FrmClickRele::Aperta())
            f->ChiudiReleClickAttiva();
    };
    porte.ChiudiClickSensore = [] {
        if (FrmClickSensore* f = FrmClickSensore::Aperta())
            f->ChiudiSensoreClickAttiva();
    };
    porte.ChiudiClickPeriferica = [] {
        if (FrmClickperiferica* f = FrmClickperiferica::Aperta())
            f->ChiudiPerifericaClickAttiva();
    };
    // Existing is not enough here: a window that is there but hidden answers false.
    porte.PanClickVisibile = [] {
        const PanClickperiferica* f = PanClickperiferica::Aperta();
        return f && f->isVisible();
    };
    porte.LoadEventiPannello = [] {
        if (PanClickperiferica* f = PanClickperiferica::Aperta())
            f->LoadEventiPannello();
    };
    porte.ChiudiPanClick = [] {
        if (PanClickperiferica* f = PanClickperiferica::Aperta())
            f->ChiudiPanClickPeriferica();
    };
    porte.RefreshPannello = [] {
        if (FrmPannello* f = FrmPannello::Aperto())
            f->RefreshPannello();
    };
    porte.NascondiSettori = [] {
        if (FrmPannello* f = FrmPannello::Aperto())
            f->NascondiSettori();
    };
    // The units drawn on the map are unloaded before the new ones are loaded, so they do not pile
    // up. ServId is read when the port is called, not when it is filled.
    porte.RicaricaMappaPeriferiche = [] {
        if (MappaPerifericheEdit* f = MappaPerifericheEdit::Aperta()) {
            f->UnLoadPerifericheOnMappa();
            f->LoadPerifericheOnMappa(gPostazione.ServId);
        }
    };
    return porte;
}

} // namespace velkor
