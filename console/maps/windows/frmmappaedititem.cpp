/*
 * Provides the QLabel surface on which PiazzaItemMappa places the icons of a bitmap map; creation
 * goes through the base's Apri, which receives the instance pointer.
 */
#include "console/maps/windows/frmmappaedititem.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/vista_mappa.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<frmMappaEditItem> g_istanzafrmMappaEditItem;

} // namespace

frmMappaEditItem* frmMappaEditItem::Mostra()
{
    return Apri(g_istanzafrmMappaEditItem);
}

frmMappaEditItem* frmMappaEditItem::Aperta()
{
    // A closed window lives on until Qt deletes it, so only a visible one counts as open.
    return g_istanzafrmMappaEditItem && g_istanzafrmMappaEditItem->isVisible() ? g_istanzafrmMappaEditItem.data() : nullptr;
}

frmMappaEditItem::frmMappaEditItem()
    : PiazzaItemMappa(new QLabel)
{
    setObjectName(QStringLiteral("frmMappaEditItem"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_immagine = static_cast<QLabel*>(PictMappa);
    m_immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(ChiudiMappaButton, &QPushButton::clicked, this, &QWidget::close);
}

void frmMappaEditItem::CaricaImmagine()
{
    // The name is read from the working copy, so a file just chosen in the editor appears before
    // the map is saved.
    CaricaFigura(m_immagine, gMappaInModifica.NomeFile, QStringLiteral("frmMappaEditItem"));
}

} // namespace velkor
