// What the console's logic asks of the main window frmbase. The windows layer
// provides these functions (windows/frmbase.cpp); while no main window exists
// each of them does nothing (or answers null), so logic runs without one.
#pragma once

#include <QString>

class QWidget;

namespace velkor {

class Timer;

// The main window, or null.
QWidget* FinestraPrincipale();
// The main window's one-shot start timer and its main tick timer, or null.
Timer* TimerStart();
Timer* TimerTick();

// The maps entry of the setup menu shown, the legacy map entry hidden.
void MostraMenuMappe();
// The PAD menu entry hidden, or shown (a console with a PAD link).
void NascondiMenuPAD();
void MostraMenuPAD();
// The relay entries relaymnu and LedMnu shown (a console with relay cards).
void MostraMenuRelay();
// The camera menu entry VideoCameramnu and the camera toolbar buttons (15 and
// its separator 16) shown (a console with video recorders).
void MostraMenuVideoCamere();
// The camera toolbar buttons shown or hidden (after a camera download).
void MostraBottoniVideoCamere(bool visibili);
// The tape menu entry VideoTapeMnu shown (a console with tape controllers).
void MostraMenuVideoTape();
// The icon and label of link i (1..8) shown or hidden.
void VisibilitaIndicatoreLink(int i, bool visibile);
// The Terminals menu entry shown (a console with terminals to serve).
void MostraMenuTerminali();
// A restricted console: the configuration menus and the toolbar buttons of
// operators, peripherals and archive search (with their separators) hidden.
void NascondiMenuRistretti();
// The main window's caption.
void ImpostaTitoloPrincipale(const QString& titolo);
// Font, menu captions, caption and tool tips of the main window in the
// current language.
void AggiornaTestiFinestraPrincipale();
// The main window's picture, from a file that Qt reads (SVG or PNG).
void ImpostaImmagineBase(const QString& percorso);
// The caption of the top bar PanelOra (operator, date and time).
void ImpostaTestoPanelOra(const QString& testo);

} // namespace velkor
