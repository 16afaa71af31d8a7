// The element prompt of a type-11 peripheral: zone code and element number;
// a zone code not yet listed creates its zone entry; a free element opens in
// frmSens.
#pragma once

#include "console/installation/windows/prompt_elemento.h"

namespace velkor {

class FrmNmElemento : public PromptElemento {
    Q_OBJECT
public:
    static FrmNmElemento* Mostra(QWidget* chiamante);
    static FrmNmElemento* Esistente();

    FrmNmElemento();

protected:
    bool Accetta(qint16 elemento, qint16 codice) override;
    void ApriEditore(QWidget* chiamante) override;
};

} // namespace velkor
