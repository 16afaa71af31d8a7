#include "console/events/windows/registra_finestra.h"

#include "common/windows/custode_finestre.h"
#include "console/events/stack_finestre.h"

#include <QPointer>
#include <QWidget>

namespace velkor {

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
    auto* sotto = qobject_cast<QWidget*>(FinestraInCima());
    if (!sotto || !sotto->isVisible() || sotto == sopra)
        return;
    if (sopra)
        TieniFinoAllaChiusura(sopra, sotto);
    else
        sotto->setEnabled(false);
}

} // namespace velkor
