// The key table of supervised units. A key (KeyPeriferica) is the runtime
// state of one supervised unit: one sector of one peripheral bound to one
// slot of one link, or the peripheral as a whole (sector 0). Every received
// record becomes events on a key, every event flag and counter of a unit lives
// in its key, and every command is addressed to a key.
//
// gKeys is numbered from 1 and never shrinks: a removed key stays in place
// with CodPeriferica -1 and is skipped by every lookup, so a key index written
// into a slot, an event record or the live event table keeps naming the same
// unit for the life of the console. When that unit is bound to the same link
// again (a terminal's panels at every list its server sends) it takes its own
// key back, so the table grows only with units never bound before. A key
// index is a plain int16; -1 (and 0 in a slot's KeySettore) means no key.
//
// Links between records:
//   slot -> key          Schedino.KeySettore[s] is the key of sector s;
//   key -> slot          the key's Link, and its peripheral's IndiceLink and
//                        IndiceDevice in gListaPerOnLine;
//   key -> peripheral    the key's Periferica, an index into gListaPerOnLine.
#pragma once

#include "common/formato.h"

#include <QString>
#include <array>

namespace velkor {

struct TPeriferica;

// One legacy map on which points of the unit are placed, with the number of
// active events shown on it.
struct MappaKey {
    QString File;
    qint16 Conta = 0;
};

struct KeyPeriferica {
    qint16 Periferica = 0;    // index in gListaPerOnLine; 0 when the unit could not be stored there
    qint16 Link = 0;          // index in gCollegamenti
    qint16 ServId = 0;
    qint16 CodPeriferica = 0; // -1: the key was removed
    QString NomeKey;          // the peripheral's description, & " " & the sector's for sectors above 0
    QString NomePeriferica;
    qint16 Settore = 0;       // 0..32
    QString UltimoBlocco;     // last status block; "XXXXX" after ResetKey
    QString UltimoStato;      // last status text; "YYYYY" after ResetKey
    qint16 Ripetizioni = 0;
    qint16 NonRisponde = 0;
    std::array<qint16, 6> Aux28{}; // per auxiliary input 1..5: -1 while event 28 is up for it
    std::array<qint16, 6> Aux27{};
    std::array<qint16, 6> Aux24{}; // per remote-control number
    Tabella1<qint16> StatoEventi;  // per event code 1..gMaxCodEvento: -1 while the event is active
    qint16 Contatore17 = 0;
    qint16 PrimaRisposta = 0;
    qint16 Conferma5 = 0;
    qint16 Conferma7 = 0;
    qint16 Conferma6 = 0;
    qint16 Conferma4 = 0;
    qint16 Conferma20 = 0;
    qint16 Ritenta3 = 0;
    qint16 Ritenta7 = 0;
    qint16 Ritenta4 = 0;
    qint16 Ritenta2 = 0;
    qint16 Ritenta1 = 0;
    qint16 Contatore18 = 0;
    qint16 Contatore9 = 0;
    qint16 Attesa10 = 0;
    qint16 Mancanze = 0;
    qint16 Contatore3 = 0;
    bool RichiestaZone = false;
    bool AttesaTacitazione = false;
    qint16 NumMappeKey = 0;
    Tabella1<MappaKey> MappeKey; // 1..NumMappeKey (the table may hold more entries)

    bool Rimossa() const { return CodPeriferica == -1; }
};

extern Tabella1<KeyPeriferica> gKeys;
extern qint16 gNumKeys;

// The most keys the table holds: a key index is stored as 16 bits. A key
// beyond it is refused, and the first refusal after a rebuild is logged with
// the unit left out.
constexpr qint16 kMaxKeys = 32767;
// The highest key that events and commands can name (three digits).
constexpr qint16 kMaxKeyComandi = 999;
// Highest sector number of a slot.
constexpr qint16 kSettoreMassimo = 32;
// The sector number that asks for the whole panel.
constexpr qint16 kTuttiSettori = 99;

// ---- building and removing keys ------------------------------------------------

// Start-up: clears the windows' open flags, builds the on-line peripheral list
// and the key table (LoadSchede, which calls AddKey for every bound slot) and
// resets every key (AzzeraKeys).
void InitKeys();
// ResetKey on every key; an Orbex-family unit starts with event 1 up. Then the
// reception window's peripheral list (category 13), its event lists and icons.
void AzzeraKeys();
// Empties the key table and the slots' keys (before a rebuild, and tests).
void ResetChiavi();

// One key for sector `settore` of rec on slot `slot` of link `link`: only for
// sector 0, or sectors 1..32 of a type with sectors. The key that unit had on
// that link before it was removed, else a new one. Logs "errore NewKey".
void NewKey(qint16 link, qint16 slot, qint16 settore, const TPeriferica& rec);
// Reads the peripheral from its server's database and creates its keys: one
// for sector 0 on a slot-card type, else one for each active sector.
// Logs "errore AddKey".
void AddKey(qint16 ServId, qint16 link, qint16 slot, qint16 CodPeriferica);
// The same for a peripheral already in memory. Logs "errore AddKeyTerminale".
void AddKeyTerminale(const TPeriferica& rec, qint16 link, qint16 slot);
// Refreshes the names and maps of the sector's key of rec's slot, or creates
// the key. Logs "errore UpdateKey".
void UpdateKey(qint16 settore, const TPeriferica& rec);
// Applies an edited peripheral: the on-line entry of the same ServId and
// CodPeriferica, the keys of its slot, the link's device list and the views.
// Logs "error UpdateCentrale".
void UpdateCentrale(const TPeriferica& rec);
// Removes the key of that sector of that slot: a restore of the whole unit is
// queued, the key is marked removed (kept for that unit, should it be bound
// to the link again) and the slot forgets it.
void RemoveKey(qint16 link, qint16 slot, qint16 settore);
// Removes a deleted peripheral from every slot and terminal list, unbinds its
// on-line entry and rebuilds its former link's device list.
void RemovePeriferica(qint16 ServId, qint16 CodPeriferica);
// Clears the unit's runtime state; identity, names and maps stay.
void ResetKey(qint16 key);

// ---- lookups --------------------------------------------------------------------

// Key of a slot address and sector on a link; a sector outside 0..32 (99)
// gives the first live key of the slot; sector 1 falls back on sector 0.
// -1 when none. Logs "error GetKeyPAD".
qint16 GetKeyPAD(qint16 link, qint16 indirizzo, qint16 settore);
// The same on the slot of on-line peripheral p, sectors 0..MaxSettori(type).
// Logs "error GetKeyDaPOL".
qint16 GetKeyDaPOL(qint16 p, qint16 settore);
// First live key of that peripheral on that sector; any sector for 99, for
// types 0 and 4 and for slot-card types. -1 when none.
qint16 FindKeyServCod(qint16 ServId, qint16 CodPeriferica, qint16 settore);
qint16 FindKeyServCod2(qint16 ServId, qint16 CodPeriferica, qint16 settore);
// Key of the sector that sensor n of the peripheral belongs to; the
// peripheral's first key when that sector has none; -1 without keys.
qint16 GetKeySensore(qint16 ServId, qint16 CodPeriferica, qint16 n);
// The key currently selected for commands (the nearest window of the window
// stack that has one).
qint16 GetKeyCorrente();
// IdScheda of the slot on-line peripheral p is bound to; 0 when unbound.
// Logs "error GetIdSchedadaPOL".
qint16 GetIdSchedadaPOL(qint16 p);
// The access code of the key's sector as four raw bytes 0..9: the use code
// left-padded with "0"; a character that is not a digit gives 0.
QString GetCodiceAccesso(qint16 key);
// The last slot of the link with that address; -1 when none.
qint16 GetIndiceSlot(qint16 link, qint16 IdScheda);
// The last polled device of the link with that address; -1 when none.
qint16 GetIndiceDispositivo(qint16 link, qint16 indirizzo);
// IndPAD of the slot with that address; "" outside 1..999 or without a slot.
QString GetIndPAD(qint16 link, qint16 indirizzo);
// Position of the type-11 zone (activation group) with that code in the key's
// peripheral; 0 when none.
qint16 GetIndiceZona(qint16 key, qint16 zona);
qint16 GetIndiceAttuazione(qint16 key, qint16 numero);

// The on-line peripheral of a key (throws Errore 9 when it has none).
TPeriferica& PerifericaKey(qint16 key);
// Family of the key's panel by its peripheral's type.
bool IsCentraleOrbex(qint16 key);

// ---- fields of a key --------------------------------------------------------------
// Read straight from the key table and the on-line peripheral and link the key
// points into; an index that names no key gives the neutral value.

// Code of the peripheral of the key (1..999); 0 for none.
qint16 CodPerifericaKey(qint16 key);
// Link of the key (index of gCollegamenti); 0 for none.
qint16 LinkKey(qint16 key);
// ServId of the key's peripheral; 0 for none.
qint16 ServIdKey(qint16 key);
// Sector of the key, 0..32.
qint16 SettoreKey(qint16 key);
// Type (Tipo) of the on-line peripheral that the key points to; -1 for none.
qint16 TipoPerifericaKey(qint16 key);
// Three-letter type of the key's link ("LIR", "MON", ...); "" for none.
QString TipoLinkKey(qint16 key);

// ---- maps of a key ----------------------------------------------------------------

// Appends a map file with count 0; nothing for "" or a file already listed.
void AddMappaKey(qint16 key, const QString& file);
// Rebuilds the key's map list from the first map placement of every point of
// the unit.
void CreaMappeKey(qint16 key, qint16 settore, const TPeriferica& rec);

} // namespace velkor
