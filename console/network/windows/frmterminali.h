// The terminal panels dialog frmTerminali: for each terminal of this server
// (a slot of the first "TER" link, chosen in ListaTerminali) the panels it
// may supervise, ListaAlcune(1) in list order, and the panels that may be
// added, ListaAlcune(0) sorted (a remote terminal is offered only this
// server's panels, a local one those of every server). AggiungiButton and
// TogliButton move a panel; FiltroEventiButton opens the event filter of a
// remote terminal (frmTermEventi). Everything is edited in the working copy
// gCollegamentiTmp; RegistraButton applies it to the live terminals
// (RegistraTerminali), AnnullaButton drops it. While the dialog is open the
// main window is disabled; closing it in any way enables it again. One
// instance.
#pragma once

#include "console/network/windows/elenchi_affiancati.h"

class QComboBox;

namespace velkor {

struct Schedino;

class FrmTerminali : public ElenchiAffiancati {
    Q_OBJECT
public:
    // Opens the dialog with the main window disabled (or brings it to the front).
    static FrmTerminali* Mostra();
    static FrmTerminali* Aperta();

    void InitDim();
    void RefreshLingua();
    void LoadListaTerminali();
    void LoadListaQuali();
    void AddListaQuali(int i);
    void LoadListaDisponibili();
    void UpdateTogliAggiungi();
    void Aggiungi();
    void Togli();

    QComboBox* ListaTerminali = nullptr;
    QPushButton* FiltroEventiButton = nullptr;

    // The "TER" link shown and the terminal slot chosen; -1 when none.
    qint16 LinkTerminali() const { return m_link; }
    qint16 SlotTerminale() const { return m_slot; }

protected:
    ~FrmTerminali() override;

private:
    FrmTerminali();
    void SceltaTerminale();
    void ClickFiltroEventi();
    void Registra();
    void Chiudi();
    Schedino* Terminale();

    qint16 m_link = -1;
    qint16 m_slot = -1;
};

} // namespace velkor
