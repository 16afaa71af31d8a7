/*
 * Builds a window's buttons from a list of descriptions, storing each one through its pointer.
 */
#include "console/base/windows/griglia_pulsanti.h"

#include <QGridLayout>
#include <QPushButton>

namespace velkor {

void PulsantiInGriglia(QGridLayout* griglia, std::initializer_list<PulsanteGriglia> pulsanti)
{
    for (const PulsanteGriglia& p : pulsanti) {
        // The grid must already belong to a widget, which owns the buttons.
        auto* b = new QPushButton(p.testo, griglia->parentWidget());
        b->setObjectName(QString::fromLatin1(p.nome));
        *p.pulsante = b;
        griglia->addWidget(b, p.riga, p.colonna, p.righe, p.colonne);
    }
}

} // namespace velkor
