#include "common/windows/tasto_esc.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace velkor {

namespace {

constexpr char kProprieta[] = "velkorPulsanteEsc";

// Escape pressed alone (the keypad's flag aside), not held down, that reaches
// a window: its named button pressed.
class FiltroEsc : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType()) {
            const auto* tasto = static_cast<const QKeyEvent*>(evento);
            auto* finestra = static_cast<QWidget*>(oggetto);
            // The key reaches the window only when no control of it took it.
            if (tasto->key() == Qt::Key_Escape && !tasto->isAutoRepeat()
                && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && finestra->isWindow()
                && PremiPulsanteEsc(finestra))
                return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

void PulsanteEsc(QWidget* finestra, QObject* pulsante)
{
    if (!finestra)
        return;
    finestra->setProperty(kProprieta, QVariant::fromValue(pulsante));
    if (!pulsante)
        return;
    // A button that goes before its window leaves nothing to press.
    QObject::connect(pulsante, &QObject::destroyed, finestra, [finestra](QObject* andato) {
        if (finestra->property(kProprieta).value<QObject*>() == andato)
            finestra->setProperty(kProprieta, QVariant::fromValue<QObject*>(nullptr));
    });
}

bool PremiPulsanteEsc(QWidget* finestra)
{
    if (!finestra)
        return false;
    QObject* pulsante = finestra->property(kProprieta).value<QObject*>();
    if (auto* bottone = qobject_cast<QAbstractButton*>(pulsante)) {
        if (bottone->isEnabled() && bottone->isVisibleTo(finestra))
            bottone->click();
        return true;
    }
    if (auto* voce = qobject_cast<QAction*>(pulsante)) {
        if (voce->isEnabled())
            voce->trigger();
        return true;
    }
    return false;
}

void ApplicaTastoEsc()
{
    static QPointer<FiltroEsc> filtro;
    if (filtro || !QCoreApplication::instance())
        return;
    filtro = new FiltroEsc(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

} // namespace velkor
