/*
 * Turns queued analog reports into the values, scale positions, status and descriptions that a
 * window can show. LeggiValoreAnalogico cuts one report string into a ValoreAnalogico, and the
 * other functions work from that record or from a bare value. The descriptions look the panel up
 * again through the key, so they follow the current gKeys and gListaPerOnLine. The one state kept
 * here is gVAAperto, which MostraFrmVA tests before asking for the window.
 */
#include "console/network/valori_analogici.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/code_testi_console.h"
#include "console/events/data_ora_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/network/finestre_rete.h"

namespace velkor {

qint16 gVAAperto = 0;

namespace {

constexpr int kGruppiVA = 12;
constexpr int kScalaVA = 10;

// Group n counts from 1, so n = 2 reads characters 4 to 6; the text "036" gives 360.
int GruppoVA(const QString& gruppi, int n)
{
    return static_cast<int>(Val(Mid(gruppi, (n - 1) * 3 + 1, 3))) * kScalaVA;
}

// The key's peripheral, or null for a key that is not there (or has none).
const TPeriferica* PerifericaVA(qint16 key)
{
    // The order matters: the key must be valid before its entry is read, and its peripheral index
    // before the list is used.
    if (!gKeys.Valido(key) || gKeys[key].Rimossa() || !gListaPerOnLine.Valido(gKeys[key].Periferica))
        return nullptr;
    return &PerifericaKey(key);
}

// The report's slot card of the key's peripheral, or null.
const TSlot* SchedaVA(const ValoreAnalogico& v)
{
    const TPeriferica* p = v.Scheda > 0 && v.Scheda <= kMaxSlot ? PerifericaVA(v.Key) : nullptr;
    return p ? &p->Slot[v.Scheda] : nullptr;
}

double Tratto(int valore, double da, double a, double x0, double x1)
{
    // Straight line from da..a to x0..x1; 1800 on 0..3600 drawn over 240..5950 gives 3095.
    return (valore - da) / (a - da) * (x1 - x0) + x0;
}

} // namespace

void MostraFrmVA()
{
    if (gVAAperto == -1 || gCodaValoriAnalogici.Conta() <= 0)
        return;
    ChiamaPorta(PorteFinestreReteCorrenti().MostraVA);
}

ValoreAnalogico LeggiValoreAnalogico(const QString& voce)
{
    ValoreAnalogico v;
    v.Key = static_cast<qint16>(Val(Mid(voce, 1, 3)));
    v.Zona = static_cast<int>(Val(Mid(voce, 4, 5)));
    const QString resto = Mid(voce, 9);
    // Taken from the end first, because the date and time before the groups vary in length.
    const QString gruppi = Right(resto, kGruppiVA);
    GetOraeData(Left(resto, resto.size() - gruppi.size()), v.Ora, v.Data);
    v.Misura = GruppoVA(gruppi, 1);
    // The kind is a code, not a measure, so the scale of GruppoVA is divided out again.
    v.Tipo = GruppoVA(gruppi, 2) / kScalaVA;
    v.Dinamica = GruppoVA(gruppi, 3);
    v.Teorica = GruppoVA(gruppi, 4);
    const TPeriferica* p = PerifericaVA(v.Key);
    if (!p)
        LogErrore(0, 0, 0, QStringLiteral("SetCurrentVA: no peripheral for key %1").arg(v.Key));
    if (p && TipoBrisko(p->Tipo)) {
        // Scheda stays 0 here, so both description functions return a null text for such a report.
        v.Sensore = static_cast<qint16>(v.Zona / 100);
        return v;
    }
    qint16 numero = static_cast<qint16>(v.Zona);
    SplitIndirizzoZona(numero, v.Scheda, v.Linea, v.Modulo);
    v.Sensore = numero;
    return v;
}

double PosizioneOttico(int valore)
{
    // Both segments give 5950 at 3600, so the mark does not jump at the bend.
    return valore <= 3600 ? Tratto(valore, 0, 3600, 240, 5950) : Tratto(valore, 3600, 10000, 5950, 8640);
}

double PosizioneTermico(int valore)
{
    return valore <= 3000 ? Tratto(valore, 0, 3000, 240, 5705) : Tratto(valore, 3000, 10000, 5705, 8640);
}

StatoVA StatoValoreAnalogico(const ValoreAnalogico& v)
{
    const int m = v.Misura;
    if (v.Ottico()) {
        if (m > 300 && m < 7000)
            return v.Teorica < m ? StatoVA{603, ColoreStatoVA::Rosso} : StatoVA{600, ColoreStatoVA::Bianco};
    } else if (m > 300 && m < 5000) {
        // Thermal detectors use the fixed limit 3000, not Teorica: 3000 is normal, 3010 is red.
        return m <= 3000 ? StatoVA{600, ColoreStatoVA::Bianco} : StatoVA{603, ColoreStatoVA::Rosso};
    }
    return StatoVA{};
}

bool SogliaDinamicaAnomala(const ValoreAnalogico& v)
{
    return v.Ottico() && (v.Dinamica <= 600 || v.Dinamica >= 2500);
}

QString DescrizioneSchedaVA(const ValoreAnalogico& v)
{
    const TSlot* scheda = SchedaVA(v);
    if (!scheda)
        return {};
    return gKeys[v.Key].NomePeriferica + QLatin1Char(' ') + scheda->Descrizione;
}

QString DescrizioneSensoreVA(const ValoreAnalogico& v)
{
    const TSlot* scheda = SchedaVA(v);
    if (!scheda)
        return {};
    if (v.Linea == 0)
        return v.Sensore > 0 && v.Sensore <= kIngressiSlot ? scheda->Ingressi[static_cast<size_t>(v.Sensore)].Descrizione
                                                           : QString();
    if (v.Linea > kLineeSlot || v.Modulo < 1 || v.Modulo > kModuliLinea)
        return {};
    const TModuloLinea& modulo = scheda->Linee[static_cast<size_t>(v.Linea)].Moduli[static_cast<size_t>(v.Modulo)];
    const int n = v.Sensore % 100;
    if (n <= 0 || n > modulo.Num || !modulo.Sensori.Valido(n))
        return {};
    return modulo.Sensori[n].Descrizione;
}

void ResetValoriAnalogici()
{
    gVAAperto = 0;
}

} // namespace velkor
