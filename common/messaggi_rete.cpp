/*
 * Builds and reads text messages whose first letter gives the kind and whose numbers sit at fixed
 * positions, padded with zeros. The readers cut by position, counting from 1, so each number must
 * fill exactly its width.
 */
#include "common/messaggi_rete.h"

#include "common/formato.h"

namespace velkor {

// The message order differs from the parameter order: codice 7, ss 1, tt 2, xx 3, yyy 4 give
// "Q010200703004", and the payload starts at position 14.
QString ComponiMsgServizio(qint16 codice, qint16 ss, qint16 tt, qint16 xx, qint16 yyy,
                           const QString& payload)
{
    return QStringLiteral("Q") + Format(ss, QStringLiteral("00")) + Format(tt, QStringLiteral("00"))
           + Format(codice, QStringLiteral("000")) + Format(xx, QStringLiteral("00"))
           + Format(yyy, QStringLiteral("000")) + payload;
}

QString ComponiMsgListaCentrali(qint16 codiceLista, qint16 ServId, qint16 CodPeriferica,
                                const QString& stamp)
{
    QString testo = QStringLiteral("L") + Format(codiceLista, QStringLiteral("000"));
    // Other codes give just the letter and three digits, and the remaining arguments are ignored.
    if (codiceLista == CodiceLista::Centrale || codiceLista == CodiceLista::Modificata || codiceLista == 95)
        testo += Format(ServId, QStringLiteral("00")) + Format(CodPeriferica, QStringLiteral("000")) + stamp;
    return testo;
}

QString ComponiMsgVideoCameraTerminale(bool mostra, qint16 idRegistratore, qint16 camera)
{
    return QStringLiteral("W") + (mostra ? QStringLiteral("S") : QStringLiteral("H"))
           + Format(idRegistratore, QStringLiteral("000")) + Format(camera, QStringLiteral("000"));
}

CampiMsgVideoCamera LeggiMsgVideoCameraTerminale(const QString& testo)
{
    CampiMsgVideoCamera c;
    // Any letter but S reads as hide: "WS012003" shows camera 3 of recorder 12.
    c.mostra = Mid(testo, 2, 1) == QStringLiteral("S");
    c.idRegistratore = static_cast<qint16>(Val(Mid(testo, 3, 3)));
    c.camera = static_cast<qint16>(Val(Mid(testo, 6, 3)));
    return c;
}

CampiMsgServizio LeggiMsgServizio(const QString& testo)
{
    // Val reads a leading number and stops at the first other character, so
    // a field that does not start with a digit reads as 0.
    const auto campo = [&](int inizio, int lunghezza) {
        return static_cast<qint16>(Val(Mid(testo, inizio, lunghezza)));
    };
    CampiMsgServizio c;
    c.ss = campo(2, 2);
    c.tt = campo(4, 2);
    c.codice = campo(6, 3);
    c.xx = campo(9, 2);
    c.yyy = campo(11, 3);
    // Takes everything to the end, so the payload needs no length or terminator.
    c.payload = Mid(testo, 14);
    return c;
}

} // namespace velkor
