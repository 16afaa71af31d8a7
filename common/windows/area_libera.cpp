#include "common/windows/area_libera.h"

#include "common/windows/custode_finestre.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace velkor {

namespace {

std::function<QRect()>& Area()
{
    static std::function<QRect()> area;
    return area;
}

int& StrisciaInCima()
{
    static int altezza = 0;
    return altezza;
}

std::function<QRect()>& Zona()
{
    static std::function<QRect()> zona;
    return zona;
}

QPointer<QWidget>& FinestraZona()
{
    static QPointer<QWidget> finestra;
    return finestra;
}

QRect Schermo()
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect();
}

// Keeps a window's frame on the free area, filling it or lying inside it:
// fitted when it is shown and again when the window manager's frame around
// it becomes known or changes.
class TieneInArea : public QObject {
public:
    explicit TieneInArea(QWidget* finestra)
        : QObject(finestra)
        , m_finestra(finestra)
    {
        setObjectName(QStringLiteral("TieneInArea"));
        finestra->installEventFilter(this);
    }

    void Riempi(bool riempi) { m_riempi = riempi; }

    void Adatta()
    {
        const QRect area = AreaLibera();
        if (!m_finestra || !area.isValid())
            return;
        const QWindow* handle = m_finestra->windowHandle();
        m_cornice = handle ? handle->frameMargins() : QMargins();
        if (!m_riempi) {
            PortaInAreaLibera(m_finestra);
            return;
        }
        const QRect interno = area.marginsRemoved(m_cornice);
        if (m_finestra->geometry() != interno)
            m_finestra->setGeometry(interno);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == m_finestra) {
            switch (evento->type()) {
            case QEvent::Show:
                Adatta();
                break;
            // The frame becomes known when the window manager has taken the
            // window, which moves, resizes or at least paints it then.
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
                if (!m_inAttesa && m_finestra->isVisible() && m_finestra->windowHandle()
                    && m_finestra->windowHandle()->frameMargins() != m_cornice) {
                    m_inAttesa = true;
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            m_inAttesa = false;
                            Adatta();
                        },
                        Qt::QueuedConnection);
                }
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QPointer<QWidget> m_finestra;
    QMargins m_cornice;
    bool m_riempi = false;
    bool m_inAttesa = false;
};

void Tieni(QWidget* finestra, bool riempi)
{
    if (!finestra)
        return;
    auto* tiene = finestra->findChild<TieneInArea*>(QStringLiteral("TieneInArea"), Qt::FindDirectChildrenOnly);
    if (!tiene)
        tiene = new TieneInArea(finestra);
    tiene->Riempi(riempi);
    tiene->Adatta();
}

} // namespace

void ImpostaAreaLibera(std::function<QRect()> area)
{
    Area() = std::move(area);
}

QRect AreaLibera()
{
    const QRect area = Area() ? Area()() : QRect();
    return area.isValid() ? area : Schermo();
}

void PortaInAreaLibera(QWidget* finestra)
{
    const QRect area = AreaLibera();
    if (!finestra || !area.isValid())
        return;
    // The frame counts where a window manager draws one around the window.
    const QRect cornice = finestra->frameGeometry();
    const QRect interno = finestra->geometry();
    const int bordoAlto = std::max(0, interno.top() - cornice.top());
    const int bordoBasso = std::max(0, cornice.bottom() - interno.bottom());
    const int bordoSinistro = std::max(0, interno.left() - cornice.left());
    const int bordoDestro = std::max(0, cornice.right() - interno.right());
    // A window of fixed size gives up the few pixels that do not fit and
    // stays of fixed size (a window manager frames it without handles).
    if (cornice.height() > area.height()) {
        const int alto = std::max(1, area.height() - bordoAlto - bordoBasso);
        if (finestra->minimumHeight() == finestra->maximumHeight())
            finestra->setFixedHeight(alto);
        else
            finestra->resize(finestra->width(), alto);
    }
    if (cornice.width() > area.width()) {
        const int largo = std::max(1, area.width() - bordoSinistro - bordoDestro);
        if (finestra->minimumWidth() == finestra->maximumWidth())
            finestra->setFixedWidth(largo);
        else
            finestra->resize(largo, finestra->height());
    }
    QRect dove = finestra->frameGeometry();
    if (dove.bottom() > area.bottom())
        dove.moveBottom(area.bottom());
    if (dove.top() < area.top())
        dove.moveTop(area.top());
    if (dove.right() > area.right())
        dove.moveRight(area.right());
    if (dove.left() < area.left())
        dove.moveLeft(area.left());
    if (dove.topLeft() != cornice.topLeft())
        finestra->move(dove.topLeft());
}

void RiempiAreaLibera(QWidget* finestra)
{
    Tieni(finestra, true);
}

void TieniInAreaLibera(QWidget* finestra)
{
    Tieni(finestra, false);
}

void ImpostaZonaDiLavoro(QWidget* finestra, std::function<QRect()> zona)
{
    FinestraZona() = finestra;
    Zona() = std::move(zona);
    // The live cameras sit above it: the keeper of the order knows it.
    DichiaraZonaDiLavoro(finestra);
}

QRect ZonaDiLavoro()
{
    return Zona() && FinestraZona() ? Zona()() : QRect();
}

void RiservaStrisciaInCima(int altezza)
{
    StrisciaInCima() = std::max(0, altezza);
}

QPoint PosizioneAccanto(QSize cornice, int numero)
{
    QRect area = AreaLibera();
    // Below the strip kept for the title buttons of the full-screen windows,
    // as long as a window still fits under it.
    if (area.height() - StrisciaInCima() >= cornice.height())
        area.setTop(area.top() + StrisciaInCima());
    const QRect zona = ZonaDiLavoro().intersected(area);
    QRect striscia = area;
    if (zona.isValid()) {
        // The strips of the free area beside the zone, the widest that holds
        // a window first (right and left before below and above).
        const QRect strisce[] = {
            QRect(QPoint(zona.right() + 1, area.top()), area.bottomRight()),
            QRect(area.topLeft(), QPoint(zona.left() - 1, area.bottom())),
            QRect(QPoint(area.left(), zona.bottom() + 1), area.bottomRight()),
            QRect(area.topLeft(), QPoint(area.right(), zona.top() - 1)),
        };
        QRect scelta;
        for (const QRect& s : strisce)
            if (s.width() >= cornice.width() && s.height() >= cornice.height()
                && (!scelta.isValid() || s.width() * s.height() > scelta.width() * scelta.height()))
                scelta = s;
        if (scelta.isValid())
            striscia = scelta;
    }
    const int righe = std::max(1, striscia.height() / std::max(1, cornice.height()));
    const int colonne = std::max(1, striscia.width() / std::max(1, cornice.width()));
    const int indice = std::max(0, numero - 1);
    const int giro = indice / (righe * colonne);
    const int posto = indice % (righe * colonne);
    // A window beyond the room goes over an earlier one, offset so that both
    // captions show.
    constexpr int kScarto = 30;
    QPoint dove(striscia.right() + 1 - (posto / righe + 1) * cornice.width() - giro * kScarto,
                striscia.top() + (posto % righe) * cornice.height() + giro * kScarto);
    dove.setX(std::max(dove.x(), striscia.left()));
    dove.setY(std::min(dove.y(), std::max(striscia.top(), striscia.bottom() + 1 - cornice.height())));
    return dove;
}

QPoint PosizioneFuoriDa(const QRect& cornice, const DaLasciare& lasciare, const QRect& area)
{
    const QSize dim = cornice.size();
    // The places to weigh: where it is, and each side of what it must leave
    // uncovered, across and down, taken apart and together (beside his
    // window and clear of the pointer at once), kept inside the area.
    QList<int> xx{cornice.left()};
    QList<int> yy{cornice.top()};
    const auto accanto = [&](const QRect& r) {
        xx << r.right() + 1 << r.left() - dim.width();
        yy << r.bottom() + 1 << r.top() - dim.height();
    };
    // The frame clear of the pointer by its margin: the pointer clear of the
    // frame grown by it.
    QRect puntatore;
    if (lasciare.puntatore) {
        const QMargins& m = lasciare.margine;
        puntatore = QRect(*lasciare.puntatore, QSize(1, 1))
                        .marginsAdded(QMargins(m.right(), m.bottom(), m.left(), m.top()));
        accanto(puntatore);
    }
    if (lasciare.lavoro.isValid())
        accanto(lasciare.lavoro);
    for (const QRect& r : lasciare.altre)
        accanto(r);
    if (lasciare.campo.isValid())
        accanto(lasciare.campo);
    const auto copre = [](const QRect& r, const QRect& c) { return c.isValid() && r.intersects(c); };
    // How much it covers, the most needed first, then how far it went.
    const auto peso = [&](const QRect& r) {
        int altre = 0;
        for (const QRect& a : lasciare.altre)
            altre += copre(r, a) ? 1 : 0;
        const bool tutto = lasciare.lavoro.isValid() && r.contains(lasciare.lavoro);
        return std::tuple(copre(r, puntatore), tutto, copre(r, lasciare.lavoro), altre, copre(r, lasciare.campo),
                          (r.topLeft() - cornice.topLeft()).manhattanLength());
    };
    QRect scelta = cornice;
    auto migliore = peso(cornice);
    for (int x : xx)
        for (int y : yy) {
            QRect r(QPoint(x, y), dim);
            r.moveLeft(qBound(area.left(), r.left(), area.right() - dim.width() + 1));
            r.moveTop(qBound(area.top(), r.top(), area.bottom() - dim.height() + 1));
            if (!area.contains(r))
                continue;
            if (const auto p = peso(r); p < migliore) {
                migliore = p;
                scelta = r;
            }
        }
    return scelta.topLeft();
}

} // namespace velkor
