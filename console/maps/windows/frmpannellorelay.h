// The relay panel FrmPannelloRelay (window id 10): one icon for every enabled
// point of the relay cards, labelled card-point, its picture refreshed every
// 1500 ms from the point's read-back output ("Acceso" or "Spento" of the
// relay icons); the buttons ResetButton (every output of every card off),
// AccendiButton and SpegniButton (the point last clicked on or off, shown
// after the first click), enabled by access flag 13, and
// ChiudiPannelloButton. One instance, loaded when shown and unloaded when it
// closes. The logic is console/maps/pannello_relay.h.
#pragma once

#include "common/platform/timer.h"
#include "console/maps/windows/pannello_icone.h"

namespace velkor {

// Opens the relay panel (the main window's LedMnu), or brings up the open
// one; false when it could not be made.
bool MostraFrmPannelloRelay();

class FrmPannelloRelay : public PannelloIcone {
    Q_OBJECT
public:
    static FrmPannelloRelay* Mostra();
    // The open window, or null.
    static FrmPannelloRelay* Aperto();

    QPushButton* ResetButton = nullptr;
    QPushButton* AccendiButton = nullptr;
    QPushButton* SpegniButton = nullptr;
    QLabel* CurrentRelay = nullptr;
    Timer TimerRelay;

    void ClickIcona(int n) override;
    void DoppioClickIcona(int n) override;
    // The refresh of the pictures (TimerRelay).
    void TickRelay();

protected:
    void Scarica() override;

    void Carica() override;

private:
    FrmPannelloRelay();

    std::vector<qint16> m_stati; // the relay icon each icon shows, -1 none yet
};

} // namespace velkor
