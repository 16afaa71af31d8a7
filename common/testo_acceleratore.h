// Menu captions carry their keyboard accelerator as an "&" before the letter
// ("&Impostazione", "Stam&panti"). The same language texts shown where no
// accelerator applies (tool tips, window titles, stored descriptions) go
// without it.
#pragma once

#include <QString>

namespace velkor {

// The text without its accelerator marks; "&&" stands for one "&".
QString SenzaAcceleratore(const QString& testo);
// The letter the text's "&" marks for Alt, in lower case; none (a null
// character) for a text without one ("&&" is a plain "&").
QChar LetteraAccordo(const QString& testo);

} // namespace velkor
