// A remote terminal's event filter as the filter dialog shows and stores it:
// the event codes 1 to kCodiciFiltroEventi split into those forwarded and
// those not, read with CodiceInoltrato (the reading the forwarding uses), and
// the text stored back: exactly kCodiciFiltroEventi characters, "0" for each
// code not forwarded and "1" for every other.
#pragma once

#include <QList>
#include <QString>

namespace velkor {

struct CodiciFiltroEventi {
    QList<qint16> NonInoltrati;
    QList<qint16> Inoltrati;
};

// The codes of `filtro` in code order on their side.
CodiciFiltroEventi DividiFiltroEventi(const QString& filtro);

// The filter that forwards every code but those of `nonInoltrati`; codes
// outside 1..kCodiciFiltroEventi are left out.
QString ComponiFiltroEventi(const QList<qint16>& nonInoltrati);

} // namespace velkor
