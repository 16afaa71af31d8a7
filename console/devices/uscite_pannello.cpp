/*
 * Sets panel outputs back to their new state, emptying each table together with its count, and
 * copies whole records by assignment.
 */
#include "console/devices/uscite_pannello.h"

#include "common/testi_lingua.h"

namespace velkor {

void InitTelecomando(TTelecomando& rec, qint16 n)
{
    rec.abilitato = 0;
    rec.DisAuto = 0;
    rec.Descrizione = TestiLingua::Istanza().Testo(static_cast<qint16>(145 + n));
    rec.NumAuto = 0;
    rec.Auto.Svuota();
}

void InitRele(TRele& rec, qint16 n)
{
    rec.abilitato = 0;
    rec.DisAuto = 0;
    rec.Polarita = 0;
    // A default TRele holds 0 here, which means defined, so a new record must pass through this
    // function to count as free.
    rec.Libero = -1;
    rec.Descrizione = TestiLingua::Istanza().Testo(575) + QLatin1Char(' ') + Format(n);
    rec.NumAuto = 0;
    rec.Auto.Svuota();
    rec.NumMappe = 0;
    rec.Mappe.Svuota();
}

void CopiaTelecomando(TTelecomando& dst, const TTelecomando& src)
{
    dst = src;
}

void CopiaRele(TRele& dst, const TRele& src)
{
    dst = src;
}

} // namespace velkor
