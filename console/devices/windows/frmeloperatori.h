// The operator listing: two columns side by side, the codes (ListaOperatori
// 0) and the names (ListaOperatori 1), ordered by name when gElencoAlfabetico
// is -1, else by code; a click in one column selects the same line in the
// other and scrolls it alike. Print List prints the listing and Print
// Operator the selected operator's data card (after the confirmation), both
// on print destination 3, enabled when it has a printer. While it is open
// the main window is disabled; Close enables it again.
#pragma once

#include "console/devices/gestione_operatori.h"

#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmElOperatori : public QWidget {
    Q_OBJECT
public:
    static FrmElOperatori* Mostra();
    static FrmElOperatori* Aperta();

    // Fills the two columns from table operatori.
    void LoadElencoOperatori();

    QGroupBox* frmElencoOperatori = nullptr;
    QPushButton* StampaElencoButton = nullptr;
    QPushButton* StampaOperatoreButton = nullptr;
    QPushButton* ChiudiButton = nullptr;
    std::vector<QLabel*> Label1;          // 0 code heading, 1 name heading
    std::vector<QListWidget*> ListaOperatori; // 0 codes, 1 names

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmElOperatori();
    void StampaOperatore();
    void Allinea(int da);
    QList<VoceElencoOperatori> m_voci;
};

} // namespace velkor
