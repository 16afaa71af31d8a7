#include "links/windows/avvisi_finestre.h"

#include "links/avvisi.h"

#include <QApplication>
#include <QMessageBox>

namespace velkor::links {

void CablaAvvisiFinestre()
{
    Avvisi().Messaggio = [](const QString& testo) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), testo);
    };
    Avvisi().Beep = [] { QApplication::beep(); };
}

} // namespace velkor::links
