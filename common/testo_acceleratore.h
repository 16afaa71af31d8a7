// Menu captions carry their keyboard accelerator as an "&" before the letter
// ("&Impostazione", "Stam&panti"). The same language texts shown where no
// accelerator applies (tool tips, window titles, stored descriptions) go
// without it.
#pragma once

#include <QString>

namespace velkor {

// The text without its accelerator marks; "&&" stands for one "&".
QString SenzaAcceleratore(const QString& testo);

} // namespace velkor
