/*
 * Gives FinestraMappa an SVG surface: the renderer and the part to show are linked once, and each
 * load refills them from gVistaMappa.
 */
#include "console/maps/windows/frmmappadwg.h"

#include "console/events/stack_finestre.h"
#include "console/maps/vista_mappa.h"

#include <QPointer>
#include <QSvgRenderer>

namespace velkor {

namespace {

QPointer<frmMappaDwg> g_istanzafrmMappaDwg;

} // namespace

frmMappaDwg* frmMappaDwg::Aperta()
{
    return g_istanzafrmMappaDwg && g_istanzafrmMappaDwg->isVisible() ? g_istanzafrmMappaDwg.data() : nullptr;
}

frmMappaDwg* frmMappaDwg::Istanza()
{
    if (!g_istanzafrmMappaDwg)
        g_istanzafrmMappaDwg = new frmMappaDwg();
    return g_istanzafrmMappaDwg.data();
}

frmMappaDwg::frmMappaDwg()
    : FinestraMappa(kIdFinestraMappaDwg, new AreaDisegno)
{
    setObjectName(QStringLiteral("frmMappaDwg"));
    m_disegno = new QSvgRenderer(this);
    static_cast<AreaDisegno*>(PictMappa)->Collega(m_disegno, &m_parte);
}

void frmMappaDwg::CaricaImmagine()
{
    if (!CaricaDisegnoMappa(m_disegno, gVistaMappa.PercorsoImmagine, gVistaMappa.Layout, m_parte,
                            QStringLiteral("frmMappaDwg"))) {
        // After a failed load the surface takes the window's own size, or 640 by 480 while the
        // window has none.
        PictMappa->resize(size().isEmpty() ? QSize(640, 480) : size());
        PictMappa->update();
        return;
    }
    // Sized to the part shown, not to the whole drawing; toSize rounds, so 300.6 by 200.2 becomes
    // 301 by 200.
    PictMappa->resize(m_parte.Limiti.size().toSize());
    PictMappa->update();
}

bool frmMappaDwg::ApertaPerLaLogica() const
{
    return gFrmMappaDwgAperta;
}

} // namespace velkor
