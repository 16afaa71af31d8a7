/*
 * Keeps the search tree that links event keys to relay-card points, and switches the points an
 * event or restore finds. CreaTreeRelay empties the tree and feeds it entry by entry; CercaRelay
 * turns an event into a key and EseguiRelay acts on its nodes. Nodes hold card and point numbers
 * rather than the records, so the tree must be rebuilt when those numbers change.
 */
#include "console/devices/albero_relay.h"

#include "console/devices/gestione_fenlo.h"

namespace velkor {

AlberoAuto<TNodoAuto> gTreeRelay;

void CreaTreeRelay()
{
    gTreeRelay.Svuota();
    PerOgniEntrataAbilitata(gSchedeRelay, gNumSchedeRelay, &TSchedaRelay::Relays, &TSchedaRelay::NumRelay,
                            AddAutoRelay);
}

void AddAutoRelay(qint16 scheda, qint16 punto, const TAutoAttivazione& a)
{
    for (const QString& chiave : ChiaviEntrata(a))
        InsertNodoRelay(scheda, punto, chiave);
}

void InsertNodoRelay(qint16 scheda, qint16 punto, const QString& chiave)
{
    TNodoAuto nodo;
    nodo.Owner = scheda;
    nodo.Device = punto;
    nodo.Chiave = chiave;
    gTreeRelay.Inserisci(std::move(nodo));
}

void CercaRelay(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva)
{
    EseguiRelay(ChiaveAuto(TipoEvento, CodPeriferica, Settore, NumSensore), attiva);
}

void EseguiRelay(const QString& chiave, qint16 attiva)
{
    QList<TNodoAuto> nodi;
    for (int i : gTreeRelay.Cerca(chiave))
        nodi.append(gTreeRelay.Nodi()[i]);
    for (const TNodoAuto& nodo : nodi) {
        if (attiva != 0) {
            AccendiPuntoFenlo(nodo.Owner, nodo.Device);
            continue;
        }
        const TRelay& r = gSchedeRelay[nodo.Owner].Relays[nodo.Device];
        // With two entries on one point, restoring the first while the second is still active
        // leaves the point on; it goes off at the later restore.
        if (r.DisAuto != 0 && AttivoRelay(r) != -1)
            SpegniPuntoFenlo(nodo.Owner, nodo.Device);
    }
}

qint16 AttivoRelay(const TRelay& relay)
{
    return AttivoDispositivo(relay.Auto, relay.NumAuto);
}

int NumNodiTreeRelay()
{
    return gTreeRelay.NumNodi();
}

void ResetTreeRelay()
{
    gTreeRelay.Svuota();
}

} // namespace velkor
