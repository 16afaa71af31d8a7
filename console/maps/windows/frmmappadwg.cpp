#include "console/maps/windows/frmmappadwg.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/events/stack_finestre.h"
#include "console/maps/vista_mappa.h"

#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

namespace velkor {

namespace {

QPointer<frmMappaDwg> g_istanzafrmMappaDwg;
const QString kTuttoIlDisegno = QStringLiteral("Model");

} // namespace

// The map area: paints the part of the drawing shown, stretched over itself.
class frmMappaDwg::Area : public QWidget {
public:
    explicit Area(frmMappaDwg* finestra) : m_finestra(finestra) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QSvgRenderer* disegno = m_finestra->m_disegno;
        if (!disegno || !disegno->isValid())
            return;
        QPainter pittore(this);
        if (m_finestra->m_gruppo.isEmpty())
            disegno->render(&pittore, QRectF(QPointF(0, 0), size()));
        else
            disegno->render(&pittore, m_finestra->m_gruppo, QRectF(QPointF(0, 0), size()));
    }

private:
    frmMappaDwg* m_finestra;
};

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
    : FinestraMappa(kIdFinestraMappaDwg, new Area(this))
{
    setObjectName(QStringLiteral("frmMappaDwg"));
    m_disegno = new QSvgRenderer(this);
}

void frmMappaDwg::CaricaImmagine()
{
    m_gruppo.clear();
    m_limiti = QRectF();
    const QString percorso = gVistaMappa.PercorsoImmagine;
    if (percorso.isEmpty() || !QFile::exists(percorso) || !m_disegno->load(percorso)) {
        if (!percorso.isEmpty())
            LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("frmMappaDwg: drawing not readable: ") + percorso);
        m_disegno->load(QByteArray());
        PictMappa->resize(size().isEmpty() ? QSize(640, 480) : size());
        PictMappa->update();
        return;
    }
    // The drawing's own units become pixels as its default size says.
    const QRectF vista = m_disegno->viewBoxF();
    const QSizeF pixel = m_disegno->defaultSize();
    const double sx = vista.width() > 0 ? pixel.width() / vista.width() : 1.0;
    const double sy = vista.height() > 0 ? pixel.height() / vista.height() : 1.0;
    m_limiti = QRectF(QPointF(0, 0), pixel);
    const QString gruppo = gVistaMappa.Layout;
    if (gruppo.compare(kTuttoIlDisegno, Qt::CaseInsensitive) != 0) {
        if (m_disegno->elementExists(gruppo)) {
            const QRectF limiti = m_disegno->transformForElement(gruppo).mapRect(m_disegno->boundsOnElement(gruppo));
            m_gruppo = gruppo;
            m_limiti = QRectF((limiti.x() - vista.x()) * sx, (limiti.y() - vista.y()) * sy, limiti.width() * sx,
                              limiti.height() * sy);
        } else {
            LogErrore(0, 0, NumErrore::Generico,
                      QStringLiteral("frmMappaDwg: layout %1 not in drawing %2, whole drawing shown").arg(gruppo, percorso));
        }
    }
    PictMappa->resize(m_limiti.size().toSize());
    PictMappa->update();
}

bool frmMappaDwg::ApertaPerLaLogica() const
{
    return gFrmMappaDwgAperta;
}

} // namespace velkor
