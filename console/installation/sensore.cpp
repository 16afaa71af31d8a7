#include "common/platform/timer.h"
#include "console/installation/sensore.h"

#include "console/base/errori_trappati.h"

namespace velkor {

void clearsensore(qint16 numero, TSensore& sensore)
{
    EseguiProtetto([&] {
        sensore.NumSensore = numero;
        sensore.Descrizione.clear();
        sensore.NTipo = -1;
        sensore.Settore = 1;
        sensore.Livello = 0;
        for (int i = 1; i <= kPosizioniMappaSensore; ++i) {
            sensore.Mappa[i].clear();
            sensore.MappaLeft[i] = 100;
            sensore.MappaTop[i] = 100;
        }
        for (int i = 1; i <= kStringheTide; ++i)
            sensore.TIDE[i] = QStringLiteral("0000");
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

} // namespace velkor
