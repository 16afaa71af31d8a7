/*
 * Provides the SVG surface on which PiazzaItemMappa places the icons, and reports loading failures
 * to it by throwing. The drawing and layout come from gMappaInModifica, so choices not yet saved
 * in the editor are the ones shown.
 */
#include "console/maps/windows/frmmappadwgedititem.h"

#include "common/testi_lingua.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/icone.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <stdexcept>

namespace velkor {

namespace {

QPointer<frmMappaDwgEditItem> g_istanzafrmMappaDwgEditItem;

} // namespace

frmMappaDwgEditItem* frmMappaDwgEditItem::Mostra()
{
    // The base creates the window through this pointer, which is why the header makes it a friend
    // of the private constructor.
    return Apri(g_istanzafrmMappaDwgEditItem);
}

frmMappaDwgEditItem* frmMappaDwgEditItem::Aperta()
{
    return g_istanzafrmMappaDwgEditItem && g_istanzafrmMappaDwgEditItem->isVisible()
               ? g_istanzafrmMappaDwgEditItem.data()
               : nullptr;
}

frmMappaDwgEditItem::frmMappaDwgEditItem()
    : PiazzaItemMappa(new AreaDisegno)
{
    setObjectName(QStringLiteral("frmMappaDwgEditItem"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_disegno = new QSvgRenderer(this);
    static_cast<AreaDisegno*>(PictMappa)->Collega(m_disegno, &m_parte);
    connect(ChiudiMappaButton, &QPushButton::clicked, this, &QWidget::close);
}

void frmMappaDwgEditItem::CaricaImmagine()
{
    const QString percorso = PercorsoImmagineSicuro(gMappaInModifica.NomeFile, QStringLiteral("frmMappaDwgEditItem"));
    const bool caricato =
        CaricaDisegnoMappa(m_disegno, percorso, gMappaInModifica.Layout, m_parte, QStringLiteral("frmMappaDwgEditItem"));
    // Must come before the throws below, so that the surface has a usable size even when the
    // drawing could not be loaded.
    PictMappa->resize(caricato ? m_parte.Limiti.size().toSize() : QSize(640, 480));
    PictMappa->update();
    // Either failure is one failing step of the loading: the window says so
    // and goes on placing the icons.
    if (!caricato)
        throw std::runtime_error("drawing not readable");
    if (m_parte.LayoutMancante)
        throw std::runtime_error("layout not in drawing");
}

void frmMappaDwgEditItem::closeEvent(QCloseEvent* evento)
{
    // Reset before the base handles the event, so the value is already 0 when the base's closing
    // code runs.
    gBloccaLampeggioMappa = 0;
    PiazzaItemMappa::closeEvent(evento);
}

} // namespace velkor
