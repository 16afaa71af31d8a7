/*
 * Edits map placements held in two forms: a table with a separate count, and the fixed arrays of
 * TSensore, where the first empty name marks the end. Both number positions from 1, and removal
 * closes the gap so that the used ones stay together. The two AccessoMappe builders wrap these
 * forms in the same set of functions, so a map tab need not know which one it edits.
 */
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
    // A sensor keeps no count, so a name stored past an empty position is not listed.
    for (size_t i = 1; i <= kPosizioniMappaSensore && !s.Mappa[i].isEmpty(); ++i)
        nomi << s.Mappa[i];
    return nomi;
}

void PosaMappaDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe, qint16 posizione, bool aggiungi,
                          const QString& nome)
{
    // Only the next free position can be added: with numMappe 2, position 3 raises the count to 3
    // and position 4 is refused. The count grows first so that the range check below accepts the
    // new position.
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
    // Removing 2 of four moves 3 to 2 and 4 to 3, blanks 4 and leaves a count of 3. The table
    // keeps its size, so it may be longer than the count.
    for (int i = posizione; i < numMappe && mappe.Valido(i + 1); ++i)
        mappe[i] = mappe[i + 1];
    if (mappe.Valido(numMappe))
        mappe[numMappe] = TMappaDevice{};
    --numMappe;
}

void TogliMappaSensore(TSensore& s, qint16 posizione)
{
    if (posizione < 1 || posizione > kPosizioniMappaSensore)
        return;
    // Name, left and top move together, or a picture would take the position of another.
    for (auto i = static_cast<size_t>(posizione); i < kPosizioniMappaSensore; ++i) {
        s.Mappa[i] = s.Mappa[i + 1];
        s.MappaLeft[i] = s.MappaLeft[i + 1];
        s.MappaTop[i] = s.MappaTop[i + 1];
    }
    constexpr auto ultima = static_cast<size_t>(kPosizioniMappaSensore);
    s.Mappa[ultima] = QString();
    s.MappaLeft[ultima] = 0;
    s.MappaTop[ultima] = 0;
}

AccessoMappe AccessoMappeDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe,
                                     std::function<void(qint16 posizione)> apri)
{
    // The captured references stand for the caller's objects, not for the parameters, so they stay
    // usable after this function returns.
    return {[&mappe, &numMappe] { return NomiMappeDispositivo(mappe, numMappe); },
            [&mappe, &numMappe](qint16 p, bool aggiungi, const QString& nome) {
                PosaMappaDispositivo(mappe, numMappe, p, aggiungi, nome);
            },
            [&mappe, &numMappe](qint16 p) { TogliMappaDispositivo(mappe, numMappe, p); }, std::move(apri)};
}

AccessoMappe AccessoMappeSensore(std::function<TSensore*()> voce, std::function<void(qint16 posizione)> apri)
{
    // The record is looked up again at each call and no pointer to it is kept. The add flag is
    // ignored, since a sensor has a fixed number of positions.
    return {[voce] {
                const TSensore* s = voce();
                return s ? NomiMappeSensore(*s) : QStringList();
            },
            [voce](qint16 p, bool, const QString& nome) {
                if (TSensore* s = voce())
                    PosaMappaSensore(*s, p, nome);
            },
            [voce](qint16 p) {
                if (TSensore* s = voce())
                    TogliMappaSensore(*s, p);
            },
            std::move(apri)};
}

BottoniMappe StatoBottoniMappe(int elencate)
{
    return {elencate < kMaxMappeDispositivo, elencate > 0};
}

} // namespace velkor
