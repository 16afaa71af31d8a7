// The panel of peripherals: one icon per on-line peripheral bound to a link,
// its short name under it, the state chain on a 500 ms timer, and the sector
// strip along the bottom for the peripheral last pressed. A double click on a
// peripheral or a click on a sector opens PanClickperiferica. Opened from the
// main window's "Pannello" entry and toolbar button 13; on the window stack
// as window 7, whose current unit is gKeyPannello. One instance, loaded on
// first show and unloaded on close. What it shows is worked out by
// console/maps/pannello.h.
#pragma once

#include "common/platform/timer.h"
#include "console/base/windows/finestre_comuni.h"

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace velkor {

class FrmPannello : public QWidget {
    Q_OBJECT
public:
    // Loads the window when closed, and brings it to the front.
    static FrmPannello* Mostra();
    static FrmPannello* Aperto();

    // The icons anew from the on-line peripherals.
    void RefreshPannello();
    // The sector strip hidden (sector mode off).
    void NascondiSettori();
    // One tick of TimerPannello: the states one step on, the pictures redrawn.
    void TickTimer();

    QFrame* SSPanel1 = nullptr;
    QPushButton* RicezioneButton = nullptr;
    QPushButton* MultiButton = nullptr;
    QPushButton* SpegniButton = nullptr;
    QPushButton* ChiudiPannelloButton = nullptr;
    QCheckBox* PerSettore = nullptr;
    std::vector<QLabel*> ImgPerPannello; // 0: the template, hidden; 1..N
    std::vector<QLabel*> DescrBreve;     // 0: the template, hidden; 1..N
    QLabel* Lbl = nullptr;
    QFrame* SSPanel2 = nullptr;
    std::vector<QLabel*> Label1;         // 0..8 (8 never shown)
    std::vector<QLabel*> ImgSetPannello; // 0..7: sectors 1..8
    QLabel* PerifericaSelezionata = nullptr;
    Timer TimerPannello{QStringLiteral("error FrmPannello:Timer")};

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    FrmPannello();
    void Carica();
    void SetDimIcone();
    void CreaIcone();
    void ScaricaIcone();
    void DisegnaStati();
    void DisegnaStriscia();
    void ApriPanClick(bool primaMostra);
    int IconaDi(QObject* oggetto) const;
    int SettoreDi(QObject* oggetto) const;

    std::vector<qint16> m_mostrato;   // the panel icon each icon shows
    std::vector<qint16> m_mostratoSettore;
    double m_lato = 480;
};

} // namespace velkor
