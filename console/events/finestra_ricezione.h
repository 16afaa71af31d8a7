// What the rest of the console asks of the reception window FrmRicezione.
// The windows layer provides these functions (windows/frmricezione.cpp). The
// window is created on first use and then hidden and shown, never destroyed,
// so its lists survive while it is closed; the lists themselves live in the
// model of liste_ricezione.h and work without the window.
#pragma once

namespace velkor {

// The window made visible, pushed on the window stack with the key of the
// windows below, and focused (the main window's menu and toolbar).
void MostraRicezione();
// Whether the window is shown.
bool RicezioneVisibile();
// Rebuilds the camera list from the enabled cameras of every recorder (also
// after the cameras were edited).
void LoadListaCamere();
// Rebuilds the map list from the enabled maps (after the maps changed).
void LoadListaMappe();
// Hides the camera list and forgets the camera last clicked.
void SpegniListaTelecamere();
// The window and its controls scaled to a main window that is not of the
// design size.
void AdattaRisoluzioneRicezione();
// Captions and fonts of the window in the current language.
void RefreshVersioneRicezione();

} // namespace velkor
