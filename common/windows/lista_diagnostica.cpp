#include "common/windows/lista_diagnostica.h"

#include "common/diario_diagnostica.h"

namespace velkor {

ListaDiagnostica::ListaDiagnostica(DiarioDiagnostica& diario, QWidget* parent)
    : QListWidget(parent)
{
    addItems(diario.Righe());
    connect(&diario, &DiarioDiagnostica::VoceAggiunta, this, [this](const QString& testo, bool tolta) {
        insertItem(0, testo);
        if (tolta && count() > 0)
            delete takeItem(count() - 1);
    });
    connect(&diario, &DiarioDiagnostica::Svuotato, this, &QListWidget::clear);
}

} // namespace velkor
