/*
 * Turns operator actions on a panel into command numbers and item numbers and puts them in the
 * command queue. The public functions pick the command and, for Tavelo points, let VoceTavelo pack
 * the address into one number; they all end in AccodaComandoOperatore, which adds the operator and
 * the station at that moment.
 */
#include "console/events/comandi_centrale.h"

#include "common/formato.h"
#include "console/base/collegamenti.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/maps/vista_mappa.h"

namespace velkor {

namespace {

void ComandoPunto(qint16 key, qint16 comando, qint16 punto)
{
    qint16 linea = 0;
    qint16 slot = 0;
    if (!SorgentePuntoMappa()(linea, slot))
        return;
    // On slot 0 the module place holds -1, so only the line is read.
    const qint16 modulo = slot > 0 ? (punto <= 100 ? 1 : 2) : 0;
    AccodaComandoOperatore(key, comando, VoceTavelo(linea, slot, static_cast<qint16>(modulo - 1), static_cast<qint16>(punto % 100)));
}

} // namespace

std::function<bool(qint16&, qint16&)>& SorgentePuntoMappa()
{
    static std::function<bool(qint16&, qint16&)> sorgente = PuntoMappaCorrente;
    return sorgente;
}

void ResetSorgentePuntoMappa()
{
    SorgentePuntoMappa() = PuntoMappaCorrente;
}

void AccodaComandoOperatore(qint16 key, qint16 comando, qint16 voce)
{
    NuovoComandoInCoda(key, comando, voce, true, OperatoreCorrente(), gPostazione.CodiceStazione());
}

qint16 VoceTavelo(qint16 linea, qint16 slot, qint16 modulo, qint16 numero)
{
    return static_cast<qint16>(Val(Format(linea) + Format(slot) + Format(modulo) + Format(numero, QStringLiteral("00"))));
}

void TacitaCentrale(qint16 key)
{
    AccodaComandoOperatore(key, 12, 0);
}

void ResettaCentrale(qint16 key)
{
    AccodaComandoOperatore(key, 13, 0);
}

void ComandoTavelo63(qint16 key)
{
    AccodaComandoOperatore(key, 63, 0);
}

void ComandoTavelo54(qint16 key)
{
    AccodaComandoOperatore(key, 54, 0);
}

void EscludiSensore(qint16 key, qint16 zona)
{
    qint16 numero = zona;
    qint16 slot = 0, linea = 0, tipo = 0;
    SplitIndirizzoZona(numero, slot, linea, tipo);
    AccodaComandoOperatore(key, tipo == 3 ? 26 : 16, VoceTavelo(linea, slot, static_cast<qint16>(tipo - 1), numero));
}

void IncludiSensore(qint16 key, const QString& chiaveZona)
{
    IndirizzoZona a;
    LeggiChiaveZona(chiaveZona, a);
    AccodaComandoOperatore(key, a.Modulo == 3 ? 27 : 17, VoceTavelo(a.Linea, a.Slot, static_cast<qint16>(a.Modulo - 1), a.Sensore));
}

void EscludiPunto(qint16 key, qint16 punto)
{
    ComandoPunto(key, 16, punto);
}

void IncludiPunto(qint16 key, qint16 punto)
{
    ComandoPunto(key, 17, punto);
}

void LeggiValoriSensore(qint16 key, qint16 punto)
{
    ComandoPunto(key, 18, punto);
}

void IncludiTutte(qint16 key)
{
    const ListeRicezione& lista = Ricezione();
    for (int i = lista.Conta() - 1; i >= 0; --i) {
        // A zone listed under both codes gets two commands, one for each line.
        const VoceRicezione& v = lista.Voce(i);
        if (v.Key == key && (v.CodEvento() == 10 || v.CodEvento() == 51))
            IncludiSensore(key, v.ChiaveZona);
    }
}

} // namespace velkor
