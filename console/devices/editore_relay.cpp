#include "console/devices/editore_relay.h"

namespace velkor {

QList<RigaDispositivo> RigheListaRelay()
{
    return RigheDispositivi<TSchedaRelay, TRelay>(gSchedeRelay, gNumSchedeRelay, &TSchedaRelay::IdFenlo, &TSchedaRelay::NumRelay,
                            &TSchedaRelay::Relays, QStringLiteral("000"));
}

QString TitoloRelay(qint16 scheda, qint16 punto, const QString& descrizione)
{
    const qint16 id = gSchedeRelay.Valido(scheda) ? gSchedeRelay[scheda].IdFenlo : qint16(0);
    return TitoloDispositivo(id, punto, QStringLiteral("000"), descrizione);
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
