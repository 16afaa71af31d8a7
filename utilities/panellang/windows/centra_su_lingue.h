// CentraSuLingue: places a dialog of the program over the main window as it
// loads ("Event Code", the chooser, the load window), with the hourglass
// pointer while it is placed.
#pragma once

class QWidget;

namespace velkor::panellang {

// Centres `dialogo` within the size of `principale` (its top-level window),
// or leaves it at its own place while that window is 9600 twips wide. A null
// main window leaves the dialog where it is.
void CentraSuLingue(QWidget* dialogo, const QWidget* principale);

} // namespace velkor::panellang
