// The link-slot dialog frmcollega: which of this server's panels each slot
// of a field link carries. On the right, the link list ListaSeriali and the
// slots of the chosen link (ListaAlcune(1), item data the slot's panel, 0
// free); on the left the panels that may still go on that link
// (ListaAlcune(0), sorted). AggiungiButton puts the chosen panel on the
// chosen free slot, TogliButton frees the chosen slot; each shows only when
// its move is allowed. Nothing changes until RegistraButton applies the
// edits (console/network/collega_periferiche.h); AnnullaButton drops them.
// While it is open the main window is disabled. One instance.
#pragma once

#include "console/base/windows/finestre_comuni.h"

#include <array>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class frmcollega : public FinestraSenzaControlli {
    Q_OBJECT
public:
    // Opens the dialog on a fresh working copy of the link table, with the
    // main window disabled (or brings the open one to the front).
    static frmcollega* Mostra();
    static frmcollega* Aperta();
    // Unloaded in any way, the dialog gives the main window back.
    ~frmcollega() override;

    void InitDim();
    void LoadListaSeriali();
    void LoadListaQuali(qint16 link);
    void LoadListaDisponibili();
    void AggiungiPeriferica();
    void TogliPeriferica();
    void RefreshLingua();

    // The link of the chosen line of ListaSeriali; 0 when none.
    qint16 LinkSelezionato() const;

    QComboBox* ListaSeriali = nullptr;
    std::array<QListWidget*, 2> ListaAlcune{};
    std::array<QGroupBox*, 2> FrmElenchi{};
    QPushButton* AggiungiButton = nullptr;
    QPushButton* TogliButton = nullptr;
    QPushButton* RegistraButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

private:
    frmcollega();
    void SceltaLink();
    void AggiornaBottoni();
    void Registra();
    void Chiudi();
    static void RestituisciPrincipale();
};

} // namespace velkor
