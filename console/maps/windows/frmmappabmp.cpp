/*
 * Gives FinestraMappa a QLabel as its drawing surface and fills it with the picture that
 * gVistaMappa names; the single instance is made on first use.
 */
#include "console/maps/windows/frmmappabmp.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/events/stack_finestre.h"
#include "console/maps/vista_mappa.h"

#include <QFile>
#include <QLabel>
#include <QPointer>

namespace velkor {

namespace {

QPointer<frmMappaBmp> g_istanzafrmMappaBmp;

} // namespace

frmMappaBmp* frmMappaBmp::Aperta()
{
    return g_istanzafrmMappaBmp && g_istanzafrmMappaBmp->isVisible() ? g_istanzafrmMappaBmp.data() : nullptr;
}

frmMappaBmp* frmMappaBmp::Istanza()
{
    if (!g_istanzafrmMappaBmp)
        g_istanzafrmMappaBmp = new frmMappaBmp();
    return g_istanzafrmMappaBmp.data();
}

frmMappaBmp::frmMappaBmp()
    : FinestraMappa(kIdFinestraMappaBmp, new QLabel)
{
    setObjectName(QStringLiteral("frmMappaBmp"));
    // The same label that was handed to the base two lines up, which is what makes the static_cast
    // valid.
    m_immagine = static_cast<QLabel*>(PictMappa);
    m_immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmMappaBmp::CaricaImmagine()
{
    // A map whose picture cannot be shown shows its icons without a picture,
    // never over the picture of the map shown before.
    const QString percorso = gVistaMappa.PercorsoImmagine;
    QPixmap immagine;
    if (!percorso.isEmpty() && QFile::exists(percorso))
        immagine.load(percorso);
    // An empty path leaves the picture blank without a log entry; a named file that is missing or
    // unreadable is logged.
    if (immagine.isNull() && !percorso.isEmpty())
        LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("frmMappaBmp: picture not readable: ") + percorso);
    m_immagine->setPixmap(immagine);
    // A null pixmap measures 0 by 0 and would shrink the surface to nothing, hence the fixed size.
    m_immagine->resize(immagine.isNull() ? QSize(640, 480) : immagine.size());
}

bool frmMappaBmp::ApertaPerLaLogica() const
{
    return gFrmMappaBmpAperta;
}

} // namespace velkor
