/*
 * Composes the text keys of automatic entries, tells whether an entry's event is still active, and
 * routes node counts and searches to the five trees. Builds insert under ChiaviEntrata and
 * searches use ChiaveAuto, so both sides share one key format. The still-active test goes from
 * AttivoDispositivo through the type, sensor and unit checks down to event flags, unit inputs or
 * the reception list. It reads live state and keeps none, so a restore must already be recorded
 * there when CercaAlbero runs, or the event still counts as active and the device is left on.
 */
#include "console/devices/alberi_attivazione.h"

#include "console/devices/albero_video.h"
#include "console/devices/albero_relay.h"
#include "console/devices/alberi_uscite.h"
#include "console/events/codici_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/base/collegamenti.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"

namespace velkor {

namespace {

// A peripheral or sensor of -1 ("none chosen") is keyed like 0.
qint16 ZeroPerMenoUno(qint16 n)
{
    return n == -1 ? qint16(0) : n;
}

// The unit's peripheral type; -1 when the key names none.
qint16 TipoUnitaAttivazione(const KeyPeriferica& k)
{
    // Checked before the list is indexed. The -1 equals neither 0 nor 4, so a key without a
    // peripheral does not pass those two whole-panel tests.
    if (k.Periferica < 1 || k.Periferica > gNumPerOnLine)
        return -1;
    return gListaPerOnLine[k.Periferica].Tipo;
}

// A unit of this server that is not removed.
bool UnitaDelServer(const KeyPeriferica& k)
{
    return !k.Rimossa() && k.ServId == gPostazione.ServId;
}

// Whether the reception list shows the code on the unit for that zone, the
// zone number read back as the slot-card family splits it.
bool ZonaInRicezione(qint16 key, qint16 codice, qint16 zona)
{
    for (const VoceRicezione& v : Ricezione().Voci()) {
        if (v.Key != key || v.CodEvento() != codice)
            continue;
        qint16 numero = v.NumZona();
        if (numero <= 0)
            continue;
        qint16 slot = 0;
        qint16 linea = 0;
        qint16 tipo = 0;
        // The comparison below uses numero as it stands after the split, not as the reception line
        // gave it.
        SplitIndirizzoZona(numero, slot, linea, tipo);
        if (numero == zona)
            return true;
    }
    return false;
}

} // namespace

// ---- the key ------------------------------------------------------------------------

QString ChiaveAuto(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore)
{
    const QString sensore =
        NumSensore == kQualsiasiSensore ? QStringLiteral("*") : QString::number(ZeroPerMenoUno(NumSensore));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(TipoEvento)
        .arg(ZeroPerMenoUno(CodPeriferica))
        .arg(Settore)
        .arg(sensore);
}

QStringList ChiaviEntrata(const TAutoAttivazione& a)
{
    if (a.TipoEvento == -1)
        return {};
    QStringList chiavi{ChiaveAuto(a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore)};
    if (a.NumSensore > 0 && CodiceValido(a.TipoEvento)) {
        const CodiceEvento& c = Codice(a.TipoEvento);
        if (c.EventoinAttivazione != 0 && c.EventodiZona != 0)
            chiavi << ChiaveAuto(a.TipoEvento, a.CodPeriferica, a.Settore, kQualsiasiSensore);
    }
    return chiavi;
}

// ---- still active --------------------------------------------------------------------

qint16 AttivoDispositivo(const Tabella1<TAutoAttivazione>& Auto, qint16 NumAuto)
{
    const int n = qMin<int>(NumAuto, Auto.Conta());
    for (int i = 1; i <= n; ++i) {
        const TAutoAttivazione& a = Auto[i];
        qint16 r = 0;
        // Here -1 and 0 part, although the key writes them alike: -1 counts as inactive, while 0
        // accepts the code on any unit of this server.
        if (a.TipoEvento == -1 || a.CodPeriferica == -1)
            r = 0;
        else if (a.CodPeriferica == 0)
            r = EventoAttivoTipo(a.TipoEvento);
        else
            r = EventoAttivoSensore(a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore);
        if (r != 0)
            return r;
    }
    return 0;
}

qint16 EventoAttivoTipo(qint16 TipoEvento)
{
    for (int k = 1; k <= gNumKeys; ++k) {
        if (!UnitaDelServer(gKeys[k]))
            continue;
        if (const qint16 r = EventoAttivoPeriferica(TipoEvento, static_cast<qint16>(k)); r != 0)
            return r;
    }
    return 0;
}

qint16 EventoAttivoPeriferica(qint16 TipoEvento, qint16 key)
{
    if (!gKeys.Valido(key))
        return 0;
    const KeyPeriferica& k = gKeys[key];
    // Inputs are numbered from 1, so element 0 of the six is not looked at.
    auto ingressi = [](const std::array<qint16, 6>& aux) {
        for (size_t i = 1; i <= 5; ++i) {
            if (aux[i] != 0)
                return qint16(-1);
        }
        return qint16(0);
    };
    switch (TipoEvento) {
    case 12:
    case 53:
    case 54:
        // Codes 16 and 13 mask these three: with 12 and 16 both active the answer is 0, and it
        // returns to -1 once 16 clears if 12 is still up.
        return EventoAttivo(key, TipoEvento) && !EventoAttivo(key, 16) && !EventoAttivo(key, 13) ? qint16(-1)
                                                                                                  : qint16(0);
    case 27:
        return ingressi(k.Aux27);
    case 28:
        return ingressi(k.Aux28);
    default:
        return EventoAttivo(key, TipoEvento) ? qint16(-1) : qint16(0);
    }
}

qint16 EventoAttivoSensore(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore)
{
    qint16 unita = -1;
    for (int k = 1; k <= gNumKeys && unita == -1; ++k) {
        const KeyPeriferica& key = gKeys[k];
        if (!UnitaDelServer(key) || key.CodPeriferica != CodPeriferica)
            continue;
        const qint16 tipo = TipoUnitaAttivazione(key);
        // A whole panel matches whatever its sector. Otherwise, with units for sectors 1 and 2 of
        // one peripheral, asking for sector 2 passes over the first and stops at the second.
        if (tipo == 0 || tipo == 4 || TipoTavelo(tipo) || key.Settore == Settore)
            unita = static_cast<qint16>(k);
    }
    if (unita == -1)
        return 0;
    // The unit's flag carries no zone, so a definite zone is looked up in the reception list
    // instead.
    if (NumSensore > 0)
        return ZonaInRicezione(unita, TipoEvento, NumSensore) ? qint16(-1) : qint16(0);
    return EventoAttivoPeriferica(TipoEvento, unita);
}

// ---- the adapters ------------------------------------------------------------------

int NumNodiAlbero(AlberoAttivazioni albero)
{
    switch (albero) {
    case AlberoAttivazioni::Relay:
        return NumNodiTreeRelay();
    case AlberoAttivazioni::VideoCamera:
        return NumNodiTreeVideoCamera();
    case AlberoAttivazioni::VideoTape:
        return NumNodiTreeVideoTape();
    case AlberoAttivazioni::Telecomando:
        return gTreeTelecomandi.NumNodi();
    case AlberoAttivazioni::RelePeriferica:
        return gTreeRelePeriferica.NumNodi();
    }
    return 0;
}

void CercaAlbero(AlberoAttivazioni albero, qint16 codice, qint16 periferica, qint16 settore, qint16 sensore,
                 qint16 acceso)
{
    switch (albero) {
    case AlberoAttivazioni::Relay:
        return CercaRelay(codice, periferica, settore, sensore, acceso);
    case AlberoAttivazioni::VideoCamera:
        return CercaVideoCamera(codice, periferica, settore, sensore, acceso);
    case AlberoAttivazioni::VideoTape:
        return CercaVideoTape(codice, periferica, settore, sensore, acceso);
    case AlberoAttivazioni::Telecomando:
        return CercaTelecomando(codice, periferica, settore, sensore, acceso);
    case AlberoAttivazioni::RelePeriferica:
        return CercaRelePeriferica(codice, periferica, settore, sensore, acceso);
    }
}

} // namespace velkor
