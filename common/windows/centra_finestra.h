// Centring a window on its screen, for the console and the configuration
// programs alike.
#pragma once

class QWidget;

namespace velkor {

// Centres a window on the screen it is on, with the hourglass pointer shown
// meanwhile and the previous pointer restored.
void CentraForm(QWidget* form);

} // namespace velkor
