#include "common/windows/finestre_di_lavoro.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velkor {

namespace {

const char* const kLibera = "velkor_finestraLibera";
const char* const kRisposta = "velkor_livelloRisposta";
const char* const kPerEvento = "velkor_sopraPerEvento";
const char* const kOrdine = "velkor_ordineMostra";
// Activated by this module, not by the operator.
const char* const kAttivataQui = "velkor_attivataQui";

// Windows shown or raised while this is above 0 were raised for an event.
int g_perEvento = 0;
// Raising the working windows again: their own raises and activations are ours.
bool g_rialzando = false;
qint64 g_ordine = 0;

bool Finestra(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Tool:
        return false;
    default:
        return true;
    }
}

QWidget* WidgetDi(const QWindow* handle)
{
    if (!handle)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle)
            return w;
    return nullptr;
}

// The window `w` was opened from (its transient parent), or null.
QWidget* Origine(const QWidget* w)
{
    return w && w->windowHandle() ? WidgetDi(w->windowHandle()->transientParent()) : nullptr;
}

int LivelloRisposta(const QWidget* w)
{
    return w ? w->property(kRisposta).toInt() : 0;
}

// A shown window that holds the window it was opened over disabled (itself
// disabled too while a window opened over it holds it).
bool Tiene(const QWidget* w)
{
    if (!Finestra(w) || !w->isVisible() || NonTieneAltre(w))
        return false;
    const QWidget* sotto = Origine(w);
    return sotto && sotto->isVisible() && !sotto->isEnabled();
}

bool DiLavoro(const QWidget* w)
{
    return Tiene(w) || (w && w->isVisible() && LivelloRisposta(w) > 0);
}

// `w` was opened from `lavoro`, directly or through other windows.
bool AppartieneA(const QWidget* w, const QWidget* lavoro)
{
    int passi = 0;
    for (const QWidget* p = Origine(w); p && passi < 32; p = Origine(p), ++passi)
        if (p == lavoro)
            return true;
    return false;
}

int Profondita(const QWidget* w)
{
    int passi = 0;
    for (const QWidget* p = Origine(w); p && passi < 32; p = Origine(p))
        ++passi;
    return passi;
}

QWidget* LoginAperta()
{
    QWidget* trovata = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && LivelloRisposta(w) >= kLivelloLogin
            && (!trovata || LivelloRisposta(w) > LivelloRisposta(trovata)))
            trovata = w;
    return trovata;
}

void DimenticaPermessi()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->setProperty(kPerEvento, QVariant());
}

void AttivaQui(QWidget* w)
{
    w->setProperty(kAttivataQui, true);
    const bool prima = g_rialzando;
    g_rialzando = true;
    w->activateWindow();
    g_rialzando = prima;
}

// The working windows raised again and the top one of them focused: a
// window that was over them for an event has closed.
void RiportaAlLavoro()
{
    const QList<QWidget*> lavoro = FinestreDiLavoro();
    if (lavoro.isEmpty())
        return;
    RialzaFinestreDiLavoro();
    QWidget* cima = lavoro.last();
    // The window the operator is in, when it is one of them or opened from
    // one of them, keeps the focus.
    QWidget* attiva = QApplication::activeWindow();
    for (QWidget* w : lavoro)
        if (attiva && (attiva == w || AppartieneA(attiva, w)))
            return;
    AttivaQui(cima);
}

class Custode : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!oggetto->isWidgetType())
            return QObject::eventFilter(oggetto, evento);
        auto* w = static_cast<QWidget*>(oggetto);
        switch (evento->type()) {
        case QEvent::Show:
            if (w->isWindow() && !evento->spontaneous()) {
                w->setProperty(kOrdine, ++g_ordine);
                if (g_perEvento > 0)
                    w->setProperty(kPerEvento, true);
            }
            break;
        case QEvent::ZOrderChange:
            if (w->isWindow() && g_perEvento > 0 && !g_rialzando && w->isVisible())
                w->setProperty(kPerEvento, true);
            break;
        case QEvent::Hide:
            if (w->isWindow() && !evento->spontaneous()
                && (w->property(kPerEvento).toBool() || LivelloRisposta(w) > 0)) {
                w->setProperty(kPerEvento, QVariant());
                QTimer::singleShot(0, qApp, RiportaAlLavoro);
            }
            break;
        case QEvent::WindowActivate:
            if (w->isWindow())
                Attivata(w);
            break;
        default:
            break;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // After the activation has been handled by the window itself (its own
    // requests go first, so that the last word is ours).
    static void Attivata(QWidget* w)
    {
        if (g_rialzando)
            return;
        QTimer::singleShot(0, qApp, [finestra = QPointer<QWidget>(w)] {
            if (finestra && QApplication::activeWindow() == finestra)
                Riporta(finestra);
        });
    }

    static void Riporta(QWidget* w)
    {
        // The login keeps the focus until the operator has logged in.
        if (QWidget* login = LoginAperta(); login && w != login && !AppartieneA(w, login)) {
            RialzaFinestreDiLavoro();
            AttivaQui(login);
            return;
        }
        const bool qui = w->property(kAttivataQui).toBool();
        w->setProperty(kAttivataQui, QVariant());
        if (DiLavoro(w)) {
            // The operator back in the waiting window: what an event raised
            // over it no longer stays there.
            if (Tiene(w) && !qui)
                DimenticaPermessi();
            return;
        }
        if (!Finestra(w) || w->property(kPerEvento).toBool())
            return;
        const QList<QWidget*> lavoro = FinestreDiLavoro();
        for (const QWidget* l : lavoro)
            if (AppartieneA(w, l))
                return;
        if (lavoro.isEmpty())
            return;
        RialzaFinestreDiLavoro();
        // The window that holds the console takes the focus back, so that a
        // second click on the other window is seen again; an answer window
        // alone (the acknowledgement) only stays in front.
        QWidget* cima = nullptr;
        for (QWidget* l : lavoro)
            if (Tiene(l))
                cima = l;
        if (cima)
            AttivaQui(cima);
    }
};

} // namespace

void SegnaFinestraLibera(QWidget* finestra)
{
    if (finestra)
        finestra->setProperty(kLibera, true);
}

void SegnaFinestraDiRisposta(QWidget* finestra, int livello)
{
    if (finestra)
        finestra->setProperty(kRisposta, livello);
}

bool NonTieneAltre(const QWidget* finestra)
{
    return finestra && (finestra->property(kLibera).toBool() || LivelloRisposta(finestra) > 0);
}

bool CopertaDaRisposta(const QWidget* finestra)
{
    const int proprio = LivelloRisposta(finestra);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != finestra && w->isVisible() && LivelloRisposta(w) > proprio)
            return true;
    return false;
}

void MostraPerEvento(const std::function<void()>& mostra)
{
    ++g_perEvento;
    struct Fine {
        ~Fine() { --g_perEvento; }
    } fine;
    mostra();
}

QList<QWidget*> FinestreDiLavoro()
{
    QList<QWidget*> tiene;
    QList<QWidget*> risposta;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (Tiene(w))
            tiene << w;
        else if (w->isVisible() && LivelloRisposta(w) > 0)
            risposta << w;
    }
    std::stable_sort(tiene.begin(), tiene.end(), [](const QWidget* a, const QWidget* b) {
        const int pa = Profondita(a);
        const int pb = Profondita(b);
        return pa != pb ? pa < pb : a->property(kOrdine).toLongLong() < b->property(kOrdine).toLongLong();
    });
    std::stable_sort(risposta.begin(), risposta.end(),
                     [](const QWidget* a, const QWidget* b) { return LivelloRisposta(a) < LivelloRisposta(b); });
    return tiene + risposta;
}

void RialzaFinestreDiLavoro()
{
    const bool prima = g_rialzando;
    g_rialzando = true;
    for (QWidget* w : FinestreDiLavoro())
        w->raise();
    g_rialzando = prima;
}

void CustodisciFinestreDiLavoro()
{
    static QPointer<Custode> custode;
    if (custode || !qApp)
        return;
    custode = new Custode(qApp);
    qApp->installEventFilter(custode);
}

} // namespace velkor
