// The language of the console: the captions of the main window and of the
// windows that hang on it are rewritten in the current language, and the help
// file follows it.
#pragma once

#include <QString>


namespace velkor {

// The help file of the current language: gPathApp & "Kord" & language & ".hlp".
extern QString gFileGuida;

// Every caption in the current language; each part's failure is skipped, and
// the last one is logged as "RefreshVersione".
void RefreshVersione();
// Language menu entry n (1..10): selects the language and refreshes the captions.
void CambiaLingua(qint16 n);
// The help file name of language n.
QString FileGuida(qint16 lingua);

} // namespace velkor
