/*
 * Both functions walk the text from the left and take an "&" together with the character after it,
 * so the second half of "&&" is never mistaken for a mark.
 */
#include "common/testo_acceleratore.h"

namespace velkor {

QString SenzaAcceleratore(const QString& testo)
{
    QString semplice;
    semplice.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // "&x" shows x; "&&" shows one "&"; a last "&" stays.
        if (testo[i] == QLatin1Char('&') && i + 1 < testo.size())
            ++i;
        semplice += testo[i];
    }
    return semplice;
}

QChar LetteraAccordo(const QString& testo)
{
    // Stops before the last character, since an "&" there marks nothing.
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo[i] != QLatin1Char('&'))
            continue;
        if (testo[i + 1] != QLatin1Char('&'))
            return testo[i + 1].toLower();
        // Steps over the pair: "&&&Apri" gives a.
        ++i;
    }
    return {};
}

} // namespace velkor
