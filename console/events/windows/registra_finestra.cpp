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
        if (riabilita)
            riabilita();
        f->setEnabled(true);
        // The focus back to it, the main window not raised over the others.
        PortaDavanti(f, CausaCorrente(CausaFinestra::Chiusura));
        f->setFocus();
        return true;
    });
}

void DisabilitaFinestraSotto()
{
    if (auto* sotto = qobject_cast<QWidget*>(FinestraInCima()); sotto && sotto->isVisible())
        sotto->setEnabled(false);
}

} // namespace velkor
