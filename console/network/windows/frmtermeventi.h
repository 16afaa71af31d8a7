// The event filter dialog frmTermEventi of a remote terminal, opened from the
// terminal panels dialog for the terminal chosen there: the event codes 1 to
// 122 by name, those not forwarded to the terminal in ListaAlcune(0) on the
// left and those forwarded in ListaAlcune(1) on the right, both sorted.
// AggiungiButton (or a double-click on the left) moves the selected code to
// the right, TogliButton (or a double-click on the right) to the left.
// RegistraButton writes the filter into the working copy gCollegamentiTmp,
// AnnullaButton leaves it as it was; either way the terminal panels dialog,
// disabled meanwhile, is enabled again. One instance.
#pragma once

#include "console/network/windows/elenchi_affiancati.h"

namespace velkor {

class FrmTermEventi : public ElenchiAffiancati {
    Q_OBJECT
public:
    // Opens the dialog for terminal slot `ns` of the "TER" link `ics` of the
    // working copy.
    static FrmTermEventi* Mostra(qint16 ics, qint16 ns);
    static FrmTermEventi* Aperta();

    // Keeps the two indexes and fills the lists from the slot's filter.
    void LoadListaQualiEventi(qint16 ics, qint16 ns);
    void AggiungiEvento();
    void TogliEvento();
    void RefreshLingua();

    QGroupBox* frmlistaAlcune = nullptr;

protected:
    ~FrmTermEventi() override;

private:
    FrmTermEventi();
    // Moves the selected line of ListaAlcune(da) to the other list; a beep
    // when none is selected.
    void Sposta(size_t da);
    void Registra();
    void Chiudi();

    qint16 m_link = -1;
    qint16 m_slot = -1;
};

} // namespace velkor
