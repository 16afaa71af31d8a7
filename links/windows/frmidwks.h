// FrmIDWKS ("Terminal ID"), the workstation editor: description, role,
// server and terminal numbers, the folder of the server databases and the
// protection settings. Continue checks and stores them in the workstation
// record, marks deleted what the role does not allow, rebuilds the tree and,
// for a Slave Server or Local Terminal without its network link, starts
// adding it.
#pragma once

#include "links/windows/editore_links.h"

#include <QLabel>

namespace velkor::links {

class FrmIDWKS : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDWKS();

    QLineEdit* Descrizione = nullptr;
    QLineEdit* SerID = nullptr;
    QLineEdit* TerID = nullptr;
    QLabel* LabelTerID = nullptr;
    QGroupBox* FrmTipo = nullptr;
    std::array<QRadioButton*, 5> TipoWKS{};
    QGroupBox* FrmDBpath = nullptr;
    QLineEdit* DBPath = nullptr;
    CampiProtezione Protezione;

protected:
    void Continua() override;

private:
    void MostraRuolo(int ruolo);
    int RuoloScelto() const;
};

} // namespace velkor::links
