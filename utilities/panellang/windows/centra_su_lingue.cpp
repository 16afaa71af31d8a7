#include "utilities/panellang/windows/centra_su_lingue.h"

#include "utilities/comune/windows/clessidra.h"
#include "utilities/panellang/lingue.h"

#include <QWidget>

namespace velkor::panellang {

void CentraSuLingue(QWidget* dialogo, const QWidget* principale)
{
    if (!dialogo || !principale)
        return;
    const utilita::Clessidra clessidra;
    const QWidget* finestra = principale->window();
    // A dialog laid out by its layout gets its size now, not at its first show.
    if (!dialogo->testAttribute(Qt::WA_Resized))
        dialogo->adjustSize();
    const std::optional<QPoint> posizione = PosizioneSuLingue(finestra->size(), dialogo->size());
    if (posizione)
        dialogo->move(finestra->pos() + *posizione);
}

} // namespace velkor::panellang
