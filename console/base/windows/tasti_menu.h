// The main menu's keys (Alt and the underlined letter of a menu title) also
// work from a window that holds the focus beside the main window (the
// reception): they open that menu of the main window's menu bar.
#pragma once

class QWidget;

namespace velkor {

// From now on Alt+letter pressed in `finestra` (a key none of its own
// controls takes) opens the main window's menu of that letter, while the
// main window is enabled.
void InoltraTastiMenuPrincipale(QWidget* finestra);

} // namespace velkor
