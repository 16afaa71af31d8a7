/*
 * Decides when a point of a slot panel gets its pop-up and turns the operator's choice there into
 * a queued command or a password request. The window is reached through two function ports that
 * the shell fills beforehand; while a port is empty, the call that needs it does nothing. The
 * request for values is queued directly, whereas exclude and include first ask the reception calls
 * whether a password is due.
 */
#include "console/installation/destro_sensore.h"

#include "console/devices/accesso_operatori.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/comandi_centrale.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/links/chiavi.h"
#include "common/platform/timer.h"
#include "console/links/ricevuti.h"

namespace velkor {

qint16 gDestroSensoreAperto = 0;

namespace {

std::function<void(qint16, qint16)>& PortaDestro()
{
    static std::function<void(qint16, qint16)> porta;
    return porta;
}

std::function<void()>& PortaChiusuraDestro()
{
    static std::function<void()> porta;
    return porta;
}

constexpr qint16 kCategoriaEsclusione = 0;

} // namespace

void CablaFinestraDestroSensore(std::function<void(qint16, qint16)> mostra)
{
    PortaDestro() = std::move(mostra);
}

void CablaChiusuraDestroSensore(std::function<void()> chiudi)
{
    PortaChiusuraDestro() = std::move(chiudi);
}

void ChiudiDestroSensore()
{
    if (gDestroSensoreAperto != 0 && PortaChiusuraDestro())
        PortaChiusuraDestro()();
}

void ResetFinestraDestroSensore()
{
    PortaDestro() = nullptr;
    PortaChiusuraDestro() = nullptr;
    gDestroSensoreAperto = 0;
}

bool ApreDestroSensore(qint16 key, qint16 zona)
{
    return zona != 0 && IsCentraleTavelo(key);
}

void MostraDestroSensore(qint16 key, qint16 zona)
{
    if (ApreDestroSensore(key, zona) && PortaDestro())
        PortaDestro()(key, zona);
}

bool ValoriDisponibili(qint16 zona)
{
    // Zone 2045 leaves 45 and gets the button; 2145 leaves 145 and does not.
    return zona % 1000 < 100;
}

bool EsclusioneAbilitata(qint16 key)
{
    return AbilitatoComando(key, kCategoriaEsclusione);
}

QString DescrizionePuntoDestro(qint16 key, const QString& chiaveZona)
{
    QString testo;
    EseguiProtetto([&] {
        // This return leaves only the lambda, so a key without a unit still reaches the final
        // return with an empty text.
        if (TipoPerifericaKey(key) < 0)
            return;
        IndirizzoZona a;
        LeggiChiaveZona(chiaveZona, a);
        testo = GetDescrZona(DatiZonaPeriferica(PerifericaKey(key)), a).trimmed();
    }, QStringLiteral("error DescrizionePuntoDestro"));
    return testo;
}

qint16 VoceValoriTavelo(qint16 zona)
{
    qint16 punto = zona;
    qint16 slot = 0;
    qint16 linea = 0;
    qint16 tipo = 0;
    SplitIndirizzoZona(punto, slot, linea, tipo);
    qint16 modulo = 1;
    // A point above 100 belongs to the second module: 105 becomes module 2, point 5, and is passed
    // on as 1 and 5 because the item counts modules from 0.
    if (punto > 100) {
        modulo = 2;
        punto = static_cast<qint16>(punto % 100);
    }
    return VoceTavelo(linea, slot, static_cast<qint16>(modulo - 1), punto);
}

void ValoriTavelo(qint16 key, qint16 zona)
{
    AccodaComandoOperatore(key, 18, VoceValoriTavelo(zona));
}

namespace {

// The password window for the pending command when the category asks for it.
bool ChiedePassword(qint16 key, qint16 comando)
{
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    if (!chiamate.RichiedePassword(key, kCategoriaEsclusione))
        return false;
    chiamate.ApriPassword(comando, 0, 0);
    return true;
}

} // namespace

void EscludiDaDestro(qint16 key, qint16 zona)
{
    // Either the password window opens or the command is queued, not both; the window receives 61
    // alone, without key or zone.
    if (!ChiedePassword(key, 61))
        EscludiSensore(key, zona);
}

void IncludiDaDestro(qint16 key, const QString& chiaveZona)
{
    if (!ChiedePassword(key, 62))
        IncludiSensore(key, chiaveZona);
}

} // namespace velkor
