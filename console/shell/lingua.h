// The language of the console: the captions of the main window and of the
// windows that hang on it are rewritten in the current language (the help
// window reads the file of the language in use when it opens).
#pragma once

#include <QString>


namespace velkor {

// Every caption in the current language; each part's failure is skipped, and
// the last one is logged as "RefreshVersione".
void RefreshVersione();
// Language menu entry n (1..10): selects the language and refreshes the captions.
void CambiaLingua(qint16 n);

} // namespace velkor
