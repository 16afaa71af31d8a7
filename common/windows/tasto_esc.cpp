#include "common/windows/tasto_esc.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>
#include <QWidget>

namespace velkor {

namespace {

constexpr char kProprieta[] = "velkorPulsanteEsc";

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

} // namespace velkor
