/*
 * Splits a filter text into the codes it lets through and those it stops, and builds such a text
 * from the stopped codes alone.
 */
#include "console/network/filtro_eventi_terminale.h"

#include "common/record_collegamenti.h"

namespace velkor {

CodiciFiltroEventi DividiFiltroEventi(const QString& filtro)
{
    CodiciFiltroEventi codici;
    for (qint16 c = 1; c <= kCodiciFiltroEventi; ++c)
        (CodiceInoltrato(filtro, c) ? codici.Inoltrati : codici.NonInoltrati).append(c);
    return codici;
}

QString ComponiFiltroEventi(const QList<qint16>& nonInoltrati)
{
    // Starting from all "1", an empty list forwards everything; code 3 clears character 2, and a
    // repeated code changes nothing more.
    QString filtro(kCodiciFiltroEventi, QLatin1Char('1'));
    for (qint16 c : nonInoltrati)
        if (c >= 1 && c <= kCodiciFiltroEventi)
            filtro[c - 1] = QLatin1Char('0');
    return filtro;
}

} // namespace velkor
