/*
 * Gives sensor records their cleared state, copies them, and fills them one field at a time from
 * the code and text pairs of a panel transfer. Numbers are parsed and checked against their
 * field's range before anything is stored, so a refused value leaves the record as it was and is
 * reported to the caller by false.
 */
#include "common/platform/timer.h"
#include "console/installation/sensore.h"

#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "common/formato.h"

namespace velkor {

namespace {

// The flag strings of a cleared sensor, one copy for all of them.
const ArrayCondiviso<QString, kStringheTide + 1>& TideAzzerate()
{
    // Built once, at first use, and then assigned to each cleared sensor, which saves creating
    // five strings per record. Entry 0 stays empty because the flag strings count from 1.
    static const ArrayCondiviso<QString, kStringheTide + 1> tide = [] {
        ArrayCondiviso<QString, kStringheTide + 1> t;
        for (int i = 1; i <= kStringheTide; ++i)
            t[i] = QStringLiteral("0000");
        return t;
    }();
    return tide;
}

} // namespace

void clearsensore(qint16 numero, TSensore& sensore)
{
    EseguiProtetto([&] {
        sensore.NumSensore = numero;
        sensore.Descrizione.clear();
        // Type -1 alone marks a free entry. Since the number above is a real one, Libero() is true
        // but Cancellato() is not.
        sensore.NTipo = -1;
        sensore.Settore = 1;
        sensore.Livello = 0;
        sensore.Mappa = {};
        for (int i = 1; i <= kPosizioniMappaSensore; ++i) {
            sensore.MappaLeft[i] = 100;
            sensore.MappaTop[i] = 100;
        }
        sensore.TIDE = TideAzzerate();
        sensore.RichiestoAck = 0;
        sensore.Azione1.clear();
        sensore.Azione2.clear();
        sensore.Zona = 1;
    }, QStringLiteral("error clearsensore"));
}

void copysensore(const TSensore& sorgente, TSensore& destinazione)
{
    EseguiProtetto([&] { destinazione = sorgente; }, QStringLiteral("error copysensore"));
}

qint16 MaxSensori(qint16 Tipo)
{
    switch (Tipo) {
    case 10: return 60;
    case 9:
    case 2: return 128;
    case 8: return 504;
    case 7: return 512;
    default: return 99;
    }
}

namespace {

// The number of a text when it lies in [minimo, massimo].
bool Numero(const QString& testo, qint64 minimo, qint64 massimo, qint16& campo)
{
    // The value stays in 64 bits until the range test has passed. Narrowed first, 40000 would wrap
    // to -25536 instead of being seen as too large.
    const qint64 n = Val(testo);
    if (n < minimo || n > massimo)
        return false;
    campo = static_cast<qint16>(n);
    return true;
}

} // namespace

bool SetCampoZonaRemota(qint16 codice, const QString& testo, TSensore& sensore)
{
    // The upper block is folded onto the lower one: 262 becomes 242 and sets the sector.
    const qint16 c = (codice >= 259 && codice <= 271) ? static_cast<qint16>(codice - 20) : codice;
    if (c < 239 || c > 251)
        return true;
    // Placements and flag strings: n in the first character, the value after it.
    const qint64 n = Val(testo.left(1));
    const QString resto = testo.mid(1);
    // With code 249, the text "2150" splits into n = 2 and the rest "150", so MappaLeft[2] becomes
    // 150. Codes 239 to 247 use the whole text and ignore the split.
    const bool posizione = n >= 1 && n <= kPosizioniMappaSensore;
    switch (c) {
    case 239: return Numero(testo, 0, 32767, sensore.NumSensore);
    case 240:
        sensore.Descrizione = testo;
        // One more sensor of the panel transfer has come: the progress gauge moves on.
        AvanzaStatus(1);
        return true;
    // A free sensor travels with type -1.
    case 241: return Numero(testo, -1, 20, sensore.NTipo);
    case 242: return Numero(testo, 0, 32, sensore.Settore);
    case 243: return Numero(testo, 0, 99, sensore.Zona);
    case 244: return Numero(testo, 0, 2, sensore.Livello);
    case 245: return Numero(testo, -1, 1, sensore.RichiestoAck);
    case 246: sensore.Azione1 = testo; return true;
    case 247: sensore.Azione2 = testo; return true;
    case 248:
        // One digit can be as high as 9 while the placements end at 4, so n is tested before it is
        // used as an index.
        if (!posizione || !NomeFileNudo(resto))
            return false;
        sensore.Mappa[static_cast<size_t>(n)] = resto;
        return true;
    case 249:
    case 250: {
        bool ok = false;
        // The conversion expects a point as decimal separator whatever the system language; an
        // empty rest or a comma is refused.
        const float valore = resto.trimmed().toFloat(&ok);
        if (!posizione || !ok)
            return false;
        (c == 249 ? sensore.MappaLeft : sensore.MappaTop)[static_cast<size_t>(n)] = valore;
        return true;
    }
    case 251:
        // There are five flag strings but four placements, so posizione cannot serve here: n = 5
        // is valid.
        if (n < 1 || n > kStringheTide)
            return false;
        sensore.TIDE[static_cast<size_t>(n)] = resto;
        return true;
    default: return true;
    }
}

} // namespace velkor
