#include "console/devices/mappe_dispositivo.h"

#include "console/base/stato_console.h"
#include "console/installation/sensore.h"

namespace velkor {

bool MappeDispositivoOfferte()
{
    return gMappeSuDatabase == 0;
}

QStringList NomiMappeDispositivo(const Tabella1<TMappaDevice>& mappe, qint16 numMappe)
{
    QStringList nomi;
    for (int i = 1; i <= numMappe && mappe.Valido(i) && !mappe[i].nomefile.isEmpty(); ++i)
        nomi << mappe[i].nomefile;
    return nomi;
}

QStringList NomiMappeSensore(const TSensore& s)
{
    QStringList nomi;
    for (size_t i = 1; i <= kPosizioniMappaSensore && !s.Mappa[i].isEmpty(); ++i)
        nomi << s.Mappa[i];
    return nomi;
}

void PosaMappaDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe, qint16 posizione, bool aggiungi,
                          const QString& nome)
{
    if (aggiungi) {
        if (numMappe >= kMaxMappeDispositivo || posizione != numMappe + 1)
            return;
        ++numMappe;
        if (mappe.Conta() < numMappe)
            mappe.Ridimensiona(numMappe);
    }
    if (posizione < 1 || posizione > numMappe || !mappe.Valido(posizione))
        return;
    mappe[posizione] = TMappaDevice{nome, kPosizioneMappaNuova, kPosizioneMappaNuova};
}

void PosaMappaSensore(TSensore& s, qint16 posizione, const QString& nome)
{
    if (posizione < 1 || posizione > kPosizioniMappaSensore)
        return;
    const auto p = static_cast<size_t>(posizione);
    s.Mappa[p] = nome;
    s.MappaLeft[p] = kPosizioneMappaNuova;
    s.MappaTop[p] = kPosizioneMappaNuova;
}

void TogliMappaDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe, qint16 posizione)
{
    if (posizione < 1 || posizione > numMappe || !mappe.Valido(posizione))
        return;
    for (int i = posizione; i < numMappe && mappe.Valido(i + 1); ++i)
        mappe[i] = mappe[i + 1];
    if (mappe.Valido(numMappe))
        mappe[numMappe] = TMappaDevice{};
    --numMappe;
}

BottoniMappe StatoBottoniMappe(int elencate)
{
    return {elencate < kMaxMappeDispositivo, elencate > 0};
}

} // namespace velkor
