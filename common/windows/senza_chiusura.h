// A window without a close box: it closes only through its own buttons. Its
// flags (Qt::CustomizeWindowHint and Qt::WindowTitleHint, without
// Qt::WindowCloseButtonHint) are set when it is made, before it is first
// shown, so that a window manager that follows the window's hints shows no
// close box; a window manager that offers one all the same (openbox keeps it
// on every titled window), and Alt+F4, ask for a close that the window
// refuses.
#pragma once

class QWidget;

namespace velkor {

// From now on `finestra` refuses every request to close it but its own.
void SenzaChiusura(QWidget* finestra);
// The window's own close (its close or cancel button, its timer, the
// program): `finestra` closes as a window with a close box would.
void ChiudiDaSe(QWidget* finestra);

} // namespace velkor
