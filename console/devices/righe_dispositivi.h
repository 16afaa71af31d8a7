// The lines of the device list windows that list every device of every
// owner (the points of the relay cards, the cameras of the recorders, the
// tapes of the tape controllers): "oo-nn Description", the owner's
// identifier in two digits and the device's number, each line carrying the
// owner's position in its table and the device's number.
#pragma once

#include "common/formato.h"

#include <QList>
#include <QString>

namespace velkor {

struct RigaDispositivo {
    QString testo;
    qint16 posizione = 0;
    qint16 numero = 0;
};

// " 07-02 Description": the editors' title; the list line without the blank.
inline QString TitoloDispositivo(qint16 id, qint16 numero, const QString& cifre, const QString& descrizione)
{
    return QLatin1Char(' ') + Format(id, QStringLiteral("00")) + QLatin1Char('-') + Format(numero, cifre)
        + QLatin1Char(' ') + descrizione;
}

// Every device 1..(owner.*conta) of every owner 1..numProprietari of the table.
template <typename Proprietario, typename Dispositivo>
QList<RigaDispositivo> RigheDispositivi(const Tabella1<Proprietario>& tabella, qint16 numProprietari,
                                        qint16 Proprietario::*id, qint16 Proprietario::*conta,
                                        Tabella1<Dispositivo> Proprietario::*dispositivi, const QString& cifre)
{
    QList<RigaDispositivo> righe;
    for (qint16 p = 1; p <= numProprietari && p <= tabella.Conta(); ++p) {
        const Proprietario& o = tabella[p];
        const Tabella1<Dispositivo>& voci = o.*dispositivi;
        for (qint16 n = 1; n <= o.*conta && n <= voci.Conta(); ++n)
            righe.append({TitoloDispositivo(o.*id, n, cifre, voci[n].Descrizione).mid(1), p, n});
    }
    return righe;
}

} // namespace velkor
