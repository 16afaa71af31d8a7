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

} // namespace velkor
