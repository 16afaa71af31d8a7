// The camera panel FrmPannelloTelecamere (window id 20): one icon for every
// enabled camera of the video recorders, labelled recorder-camera, its
// picture set once when the panel is built (a camera, or a camera without
// rights for the operator logged in then); a click names the camera in
// CurrentTelecamere, a double-click shows it live (after the password where
// the operator's rights ask for it). One instance, loaded when shown and
// unloaded when it closes; no timer. The logic is
// console/maps/pannello_telecamere.h.
#pragma once

#include "console/maps/windows/pannello_icone.h"

namespace velkor {

class FrmPannelloTelecamere : public PannelloIcone {
    Q_OBJECT
public:
    // Opens the panel (the main toolbar's camera button), or brings up the open one.
    static FrmPannelloTelecamere* Mostra();
    // The open window, or null.
    static FrmPannelloTelecamere* Aperto();

    QLabel* CurrentTelecamere = nullptr;

    void ClickIcona(int n) override;
    void DoppioClickIcona(int n) override;

protected:
    void Scarica() override;

    void Carica() override;

private:
    FrmPannelloTelecamere();
};

} // namespace velkor
