#include "console/devices/editore_relay.h"

namespace velkor {

QList<RigaRelay> RigheListaRelay()
{
    QList<RigaRelay> righe;
    for (qint16 s = 1; s <= gNumSchedeRelay && s <= gSchedeRelay.Conta(); ++s) {
        const TSchedaRelay& scheda = gSchedeRelay[s];
        for (qint16 p = 1; p <= scheda.NumRelay && p <= scheda.Relays.Conta(); ++p)
            righe.append({TitoloRelay(s, p, scheda.Relays[p].Descrizione).mid(1), s, p});
    }
    return righe;
}

QString TitoloRelay(qint16 scheda, qint16 punto, const QString& descrizione)
{
    const qint16 id = gSchedeRelay.Valido(scheda) ? gSchedeRelay[scheda].IdFenlo : qint16(0);
    return QLatin1Char(' ') + Format(id, QStringLiteral("00")) + QLatin1Char('-') + Format(punto, QStringLiteral("000"))
        + QLatin1Char(' ') + descrizione;
}

bool SalvaRelayEditato(qint16 scheda, qint16 punto, const TRelay& lavoro)
{
    if (!gSchedeRelay.Valido(scheda) || !gSchedeRelay[scheda].Relays.Valido(punto))
        return false;
    TRelay& vivo = gSchedeRelay[scheda].Relays[punto];
    // The work copy was taken when the editor opened: the point may have
    // been switched since, and its state then would stop a pulse from ending
    // or start a blink nobody asked for.
    const qint16 blink = vivo.Blink;
    const qint32 tick = vivo.Tick;
    const qint16 ingresso = vivo.Ingresso;
    CopiaRelay(vivo, lavoro);
    vivo.Blink = blink;
    vivo.Tick = tick;
    vivo.Ingresso = ingresso;
    RegistraRelay(scheda, punto);
    return true;
}

} // namespace velkor
