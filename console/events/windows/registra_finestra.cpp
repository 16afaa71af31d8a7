#include "console/events/windows/registra_finestra.h"

#include "common/windows/custode_finestre.h"
#include "console/events/stack_finestre.h"

#include <QPointer>
#include <QWidget>

namespace velkor {

namespace {

// The window a window opened over another holds (DisabilitaFinestraSotto),
// kept with the holding window.
class TenutaSotto : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> tenuta;
};

constexpr const char* kTenutaSotto = "velkor_tenutaSotto";

} // namespace

void RegistraFinestra(qint16 idFinestra, QWidget* finestra, std::function<void()> riabilita)
{
    QPointer<QWidget> f(finestra);
    RegistraRiattivazione(idFinestra, finestra, [f, riabilita = std::move(riabilita)] {
        if (!f || !f->isVisible())
            return false;
        // Still held by a window open over it (the main window by a menu
        // window when the reception above them on the stack closes): that
        // window keeps the front and the focus, and gives it back when it goes.
        if (TenutaDaUnaFinestra(f))
            return true;
        if (riabilita)
            riabilita();
        // Given back: enabled, the focus back to it, the main window not
        // raised over the others.
        RestituisciFinestra(f);
        f->setFocus();
        return true;
    });
}

void DisabilitaFinestraSotto(QWidget* sopra)
{
    auto* sotto = qobject_cast<QWidget*>(FinestraDaTenere());
    if (!sotto || !sotto->isVisible() || sotto == sopra)
        return;
    if (!sopra) {
        sotto->setEnabled(false);
        return;
    }
    TieniFinoAllaChiusura(sopra, sotto);
    auto* memoria = sopra->findChild<TenutaSotto*>(QLatin1String(kTenutaSotto), Qt::FindDirectChildrenOnly);
    if (!memoria) {
        memoria = new TenutaSotto(sopra);
        memoria->setObjectName(QLatin1String(kTenutaSotto));
    }
    memoria->tenuta = sotto;
}

void RestituisciFinestraSotto(QWidget* sopra)
{
    auto* memoria = sopra ? sopra->findChild<TenutaSotto*>(QLatin1String(kTenutaSotto), Qt::FindDirectChildrenOnly)
                          : nullptr;
    if (!memoria || !memoria->tenuta)
        return;
    QPointer<QWidget> tenuta = memoria->tenuta;
    memoria->tenuta.clear();
    // Given back already by the stack (it was the window on top).
    if (!tenuta->isEnabled())
        RestituisciFinestra(tenuta);
}

} // namespace velkor
