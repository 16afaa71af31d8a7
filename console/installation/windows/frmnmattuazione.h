// The activation-element prompt of a type-11 peripheral: group code and
// element number; a group code not yet listed creates its group; a free
// element opens in the panel relay editor.
#pragma once

#include "console/installation/windows/prompt_elemento.h"

namespace velkor {

class FrmNmAttuazione : public PromptElemento {
    Q_OBJECT
public:
    static FrmNmAttuazione* Mostra(QWidget* chiamante);
    static FrmNmAttuazione* Esistente();

    FrmNmAttuazione();

protected:
    bool Accetta(qint16 elemento, qint16 codice) override;
    void ApriEditore(QWidget* chiamante) override;
};

} // namespace velkor
