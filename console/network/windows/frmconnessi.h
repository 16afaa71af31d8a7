// The connected-links window FrmConnessi: one link of the link table (the
// icon clicked in the main window's bottom bar) with its slots, or for the
// device pseudo-links its devices, in two grids: GridConnessi(0) the enabled
// and served slots (and every row of the other link types), GridConnessi(1)
// the disabled or idle slots of "TER" and TCP panel links. Columns: 0 the
// slot number (kept out of sight), 1 identity, 2 address, 3 description and
// state. The buttons Abilita, Disabilita, ResetButton and MsgButton act on
// the link or on the slot of the chosen row; ChiudiButton closes. While the
// window is open the main window is disabled, and any refresh of the link's
// icon reloads it. One instance.
#pragma once

#include "console/network/connessi.h"

#include "console/base/windows/finestre_comuni.h"
#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velkor {

class FrmConnessi : public FinestraSenzaControlli {
    Q_OBJECT
public:
    // Opens the window for gIdxCollegamentoSel with the main window disabled
    // (or brings it to the front).
    static FrmConnessi* Mostra();
    static FrmConnessi* Aperta();

    void ClearGridConnessi();
    void LoadGridConnessi();
    void SetBottoni(int griglia, int riga);
    void UpdateBottoni(int griglia);

    QLabel* ImageConnessi = nullptr;
    QPushButton* Abilita = nullptr;
    QPushButton* Disabilita = nullptr;
    QPushButton* ResetButton = nullptr;
    QPushButton* MsgButton = nullptr;
    QPushButton* ChiudiButton = nullptr;
    std::array<QTableWidget*, 2> GridConnessi{};

    // The grid that holds the selection (-1 none) and the rows filled per grid.
    int GrigliaSelezionata() const { return m_grigliaSel; }
    int RigheGriglia(int griglia) const { return m_righe[static_cast<size_t>(griglia)]; }
    // The slot in column 0 of the selected grid's current row (0 when none).
    qint16 SlotSelezionato() const;

private:
    FrmConnessi();
    void Applica();
    void AggiungiRiga(const RigaConnessi& riga);
    void LarghezzeColonne(const QString& tipo);
    void Esegui(DopoAzioneConnessi dopo);
    void ClickAbilita();
    void ClickDisabilita();
    void ClickReset();
    void ClickMsg();
    void Chiudi();

    BottoniConnessi m_bottoni;
    int m_grigliaSel = -1;
    std::array<int, 2> m_righe{};
};

} // namespace velkor
