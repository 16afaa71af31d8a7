// The main window of the console: maximised, frameless and kept maximised.
// Menu bar with the console's menus, the top bar PanelOra (toolbar Toolbar1
// and the operator and clock caption), the main picture, the bottom bar
// PannelloSeriali (one icon and label per link, and the selected
// peripheral), the one-shot start timer and the main tick timer.
//
// The menu entries and toolbar buttons are here with their names; the windows
// they open come with the modules that own them. Working now: exit, language
// choice, events, reception, info, the operator set-up (menu and button 1)
// and the operator listings, the password entry and button 5 (a new
// login), the peripherals window (menu and button 3) and the peripheral
// directory, the main map (button 7), the panel of peripherals (menu
// "Pannello" and button 13), the printer set-up, the diagnostic entries of the network and the
// driver components, the help (menu "?" and button 19) and the link icons (the
// connected-links window of each link, within access flag 8). After a login
// the menus and toolbar buttons follow the operator's access flags.
// The relay panel (LedMnu), the camera panel (button 15) and the server
// overview editor (Mappamnu, hidden from start-up on) open too.
#pragma once

#include "common/platform/timer.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QToolBar;
class QFrame;

namespace velkor {

struct TOperatore;

class frmbase : public QMainWindow {
    Q_OBJECT
public:
    explicit frmbase(QWidget* parent = nullptr);
    ~frmbase() override;

    // The loading of the window: the start-up sequence.
    void Carica();
    // Captions, tool tips and font in the current language.
    void AggiornaTesti();
    void ImpostaImmagine(const QString& percorso);
    QString PercorsoImmagine() const { return m_percorsoImmagine; }

    // Timers: start (design interval 20 ms, one tick) and the main tick.
    Timer start;
    Timer Tick;

    // Menus (submenus keep their QMenu; every entry is a QAction).
    QAction* mnuImpostazione = nullptr;
    QAction* mnuImpostaPeriferiche = nullptr;
    QAction* mnuElencoPeriferiche = nullptr;
    QAction* mnuElPerAlfabetico = nullptr;
    QAction* mnuElPerCodice = nullptr;
    QAction* mnuImpostaOperatori = nullptr;
    QAction* mnuElencoOperatori = nullptr;
    QAction* mnuElOpAlfabetico = nullptr;
    QAction* mnuElOpCodice = nullptr;
    QAction* relaymnu = nullptr;
    QAction* VideoCameramnu = nullptr;
    QAction* VideoTapeMnu = nullptr;
    QAction* separatore2 = nullptr;
    QAction* Mappamnu = nullptr;
    QAction* mnuMappe = nullptr;
    QAction* separatore3 = nullptr;
    QAction* mnuEventi = nullptr;
    QAction* MnuIcone = nullptr;
    QAction* mnuImpostaSensori = nullptr;
    QAction* mnuMappaIcone = nullptr;
    QAction* mnuMappaPannello = nullptr;
    QAction* mnurelayicone = nullptr;
    QAction* MnuDimensione = nullptr;
    QAction* Separatore4 = nullptr;
    QAction* mnuImpostaStampanti = nullptr;
    QAction* mnuImpostaVersione = nullptr;
    std::vector<QAction*> mnuLingua; // 1..10 (element 0 unused)
    QAction* MnuCollegamenti = nullptr;
    QAction* mnuTerminali = nullptr;
    QAction* MnuCollegamento = nullptr;
    QAction* mnuricezione = nullptr;
    QAction* LedMnu = nullptr;
    QAction* mnuPannello = nullptr;
    QAction* mnuArchivio = nullptr;
    QAction* MnuRicerca = nullptr;
    QAction* MnuVerbali = nullptr;
    std::vector<QAction*> separatore; // element 1 (element 0 unused)
    QAction* mnuArchAuto = nullptr;
    QAction* mnuCancellaEventi = nullptr;
    QAction* mnuPassword = nullptr;
    QAction* mnuUscita = nullptr;
    QAction* mnuhelp = nullptr;
    QAction* mnuDebug = nullptr;
    QAction* mnuDebugTCPIP = nullptr;
    QAction* mnuDebugOrbex = nullptr;
    QAction* mnuDebugTavelo = nullptr;
    QAction* mnuDebugBrisko = nullptr;
    QAction* mnuDebugDiretto = nullptr;
    QAction* mnuDebugVRX = nullptr;
    QAction* mnusimula = nullptr;
    QAction* mnuinfo = nullptr;
    QAction* PADmnu = nullptr;

    // Top bar, toolbar and its 19 buttons (1..19; the even ones are separators).
    QFrame* PanelOra = nullptr;
    QLabel* PanelOraTesto = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::vector<QAction*> Buttons;

    // Bottom bar: one icon and one label per link 1..8 (element 0 unused).
    QFrame* PannelloSeriali = nullptr;
    std::vector<QLabel*> ImgRicevitore;
    std::vector<QLabel*> LblRicevitore;
    QLabel* PerifericaSelezionata = nullptr;
    // Whether the operator logged in may open the link window from the link
    // icons (access flag 8, as MnuCollegamento).
    bool AccessoCollegamenti = true;

    // Menus and toolbar buttons 1, 3, 11 and 15 follow the operator's access
    // flags; the diagnostic menu is shown exactly for a Debug operator.
    void ApplicaAccessi(const TOperatore& operatore);

protected:
    // A click on a link icon opens the connected-links window for that link.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CreaMenu();
    void CreaBarre();
    // Link i's icon for picture `immagine` (ImmagineLink).
    void DisegnaLink(int i, int immagine);
    QAction* Voce(QMenu* menu, const char* nome, const QString& testo);
    QMenu* Sottomenu(QMenu* menu, const char* nome, const QString& testo, QAction** voce);
    QAction* Separatore(QMenu* menu, const char* nome);

    class Immagine;
    Immagine* m_immagine = nullptr;
    QString m_percorsoImmagine;
    bool m_primaAttivazione = true;
};

// The main window's menus follow the operator (nothing without a main window).
void ApplicaAccessiPrincipale(const TOperatore& operatore);
// The diagnostic menu shown or hidden (the server login of a terminal).
void MostraMenuDebugPrincipale(bool visibile);

} // namespace velkor
