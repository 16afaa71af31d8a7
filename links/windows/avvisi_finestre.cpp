#include "links/windows/avvisi_finestre.h"

#include "links/avvisi.h"

#include <QApplication>
#include <QMessageBox>

namespace velkor::links {

void CablaAvvisiFinestre()
{
    Avvisi().Messaggio = [](const QString& testo) {
        // Over the active window, unless that one is disabled (the main
        // window held by an editor): a message over it would be disabled too.
        QWidget* sopra = QApplication::activeWindow();
        QMessageBox::information(sopra && sopra->isEnabled() ? sopra : nullptr, QApplication::applicationName(), testo);
    };
    Avvisi().Beep = [] { QApplication::beep(); };
}

} // namespace velkor::links
