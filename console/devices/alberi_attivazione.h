// The automatic-activation search trees. Every answering device of the
// console (relay-card points, panel relays, remote-control outputs, cameras,
// tapes) can carry automatic entries: "when event T arrives from peripheral
// P, sector S, zone Z, switch this device on; when it is restored, off". The
// console keeps one search tree per kind of device, keyed by (T, P, S, Z), so
// that an event finds its devices with one descent and one walk of an Equal
// chain instead of a scan of every device.
//
// The five trees are one family: the same key, the same node layout (nodes
// numbered from 1, node 1 the root), the same insertion (a key already there
// goes to the end of its Equal chain, so a chain keeps insertion order: owner,
// then device, then entry) and the same still-active test. Each owner plugs in
// its records and its action through a small adapter (NumNodiAlbero and
// CercaAlbero below): the panel relays and remote controls are
// alberi_uscite.h, the relay cards albero_relay.h, the cameras and tapes
// albero_video.h; a tree with no device built into it answers 0 nodes.
//
// The key is written with a separator between its four numbers, so that no two
// entries share it unless their numbers agree. Written as digits only, in
// widths that grow with the value (code "00", three digits from 100;
// peripheral "000"; sector "0", two digits from 10; sensor "000"), code 120 on
// peripheral 31, sector 1, zone 5 and code 12 on peripheral 3, sector 11,
// zone 5 would both read 1200311005 and fire each other's devices. Keys live
// only in memory; nothing stored depends on them.
#pragma once

#include "common/formato.h"
#include "console/devices/attivazione_automatica.h"

#include <QList>
#include <QString>

namespace velkor {

// The five trees, in the order the event dispatcher searches them.
enum class AlberoAttivazioni { Relay = 0, VideoCamera, VideoTape, Telecomando, RelePeriferica };
constexpr int kNumAlberi = 5;

// The sensor value that asks for the any-sensor key of a zone-event entry.
constexpr qint16 kQualsiasiSensore = -2;

// ---- the key --------------------------------------------------------------------------

// The key of (code, peripheral, sector, sensor): the four numbers joined by
// "."; peripheral and sensor -1 are written as 0 (so -1 and 0 share a key); a
// sensor of -2 is written "*", the any-sensor key of that code, peripheral and
// sector.
QString ChiaveAuto(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore);
// The keys an entry is inserted under, in order: none for a deleted entry
// (code -1); its own key; and, for a sensor above 0 of a code that both
// triggers activations and names zones, the any-sensor key too.
QStringList ChiaviEntrata(const TAutoAttivazione& a);

// ---- the nodes and the tree --------------------------------------------------------

// One node of the relay-card, panel-relay, remote-control and tape trees.
struct TNodoAuto {
    qint16 Owner = 0;  // the owner record (card, peripheral in gListaPerOnLine, tape controller)
    qint16 Device = 0; // the device within its owner (point, relay, output 1..5, tape)
    QString Chiave;
    int Left = -1;  // subtree of smaller keys
    int Right = -1; // subtree of greater keys
    int Equal = -1; // next node of the same key
};

// One node of the camera tree: the preset travels with the camera.
struct TNodoAutoCamera {
    qint16 Owner = 0; // recorder
    qint16 Camera = 0;
    qint16 NumPreset = 0;
    QString Chiave;
    int Left = -1;
    int Right = -1;
    int Equal = -1;
};

// A tree of one kind of device: nodes 1..NumNodi(), node 1 the root. Keys are
// compared as plain texts; the tree is never balanced and nodes are never
// removed one by one (a build empties it and inserts everything again).
template <typename Nodo>
class AlberoAuto {
public:
    int NumNodi() const { return m_nodi.Conta(); }
    void Svuota() { m_nodi.Svuota(); }
    const Tabella1<Nodo>& Nodi() const { return m_nodi; }

    // Appends the node (its links cleared) and links it under the first node
    // on its way down whose link is free; an equal key goes to the end of
    // that key's Equal chain.
    void Inserisci(Nodo nodo)
    {
        nodo.Left = nodo.Right = nodo.Equal = -1;
        const int nuovo = m_nodi.Aggiungi(std::move(nodo));
        if (nuovo == 1)
            return;
        const QString& chiave = m_nodi[nuovo].Chiave;
        int i = 1;
        for (;;) {
            Nodo& n = m_nodi[i];
            const int confronto = QString::compare(n.Chiave, chiave, Qt::CaseSensitive);
            int& link = confronto > 0 ? n.Left : (confronto < 0 ? n.Right : n.Equal);
            if (link == -1) {
                link = nuovo;
                return;
            }
            i = link;
        }
    }

    // The nodes of the key, in the order they were inserted; none when the
    // key is not in the tree.
    QList<int> Cerca(const QString& chiave) const
    {
        QList<int> trovati;
        int i = NumNodi() > 0 ? 1 : -1;
        while (i != -1) {
            const Nodo& n = m_nodi[i];
            const int confronto = QString::compare(n.Chiave, chiave, Qt::CaseSensitive);
            if (confronto == 0)
                break;
            i = confronto > 0 ? n.Left : n.Right;
        }
        for (; i != -1; i = m_nodi[i].Equal)
            trovati.append(i);
        return trovati;
    }

private:
    Tabella1<Nodo> m_nodi;
};

// ---- building a tree from its owners --------------------------------------------------

// The build walk of the relay-card, camera and tape trees: owners
// 1..numProprietari in order, their devices 1..(the owner's count) in
// number order, only those enabled, and their entries 1..NumAuto in order,
// each handed to `aggiungi`(owner, device, entry).
template <typename Proprietario, typename Dispositivo, typename Aggiungi>
void PerOgniEntrataAbilitata(const Tabella1<Proprietario>& proprietari, int numProprietari,
                             Tabella1<Dispositivo> Proprietario::*dispositivi, qint16 Proprietario::*numDispositivi,
                             Aggiungi aggiungi)
{
    for (int o = 1; o <= numProprietari && o <= proprietari.Conta(); ++o) {
        const Proprietario& p = proprietari[o];
        const Tabella1<Dispositivo>& elenco = p.*dispositivi;
        for (int d = 1; d <= p.*numDispositivi && d <= elenco.Conta(); ++d) {
            const Dispositivo& x = elenco[d];
            if (x.abilitato == 0)
                continue;
            for (int e = 1; e <= x.NumAuto && e <= x.Auto.Conta(); ++e)
                aggiungi(static_cast<qint16>(o), static_cast<qint16>(d), x.Auto[e]);
        }
    }
}

// ---- whether an entry's event is still active ---------------------------------

// -1 when at least one entry of the device still has its event active, else 0:
// entries 1..NumAuto in order, the first that answers -1 decides. A deleted
// entry (code -1) or one with peripheral -1 answers 0; peripheral 0 asks
// EventoAttivoTipo, any other EventoAttivoSensore.
qint16 AttivoDispositivo(const Tabella1<TAutoAttivazione>& Auto, qint16 NumAuto);
// -1 when the code is active on any supervised unit of this server.
qint16 EventoAttivoTipo(qint16 TipoEvento);
// -1 when the code is active on the unit: codes 12, 53 and 54 only while
// neither 16 nor 13 is; 27 and 28 while any of the unit's five inputs of that
// code is up; any other code of the table by its event flag.
qint16 EventoAttivoPeriferica(qint16 TipoEvento, qint16 key);
// -1 when the code is active on that peripheral, sector and zone of this
// server: the first unit of the peripheral that is a whole panel (types 0, 4
// and the slot-card family) or the sector; for a zone above 0, a line of the
// reception list of that unit, code and zone; otherwise the unit's flag.
qint16 EventoAttivoSensore(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore);

// ---- the family as the event dispatcher sees it --------------------------------

// Nodes of one tree; 0 for an empty tree, which is not searched.
int NumNodiAlbero(AlberoAttivazioni albero);
// Searches (code, peripheral, sector, sensor) in one tree and carries out the
// action of every device found: on for `acceso` not 0, else the restore rule.
void CercaAlbero(AlberoAttivazioni albero, qint16 codice, qint16 periferica, qint16 settore, qint16 sensore,
                 qint16 acceso);

} // namespace velkor
