// The record of one detection point of a peripheral: an own sensor, an
// auxiliary input treated as a zone (numbers 141..145), an input of a
// conventional slot card, a sensor on a module of an analogue line, or an
// element of a zone of a type-11 peripheral. Where the record hangs inside the
// peripheral tells which.
#pragma once

#include "console/installation/array_condiviso.h"

#include <QString>
#include <array>

namespace velkor {

// Legacy per-device map placements 1..4 and flag strings TIDE1..TIDE5: the
// arrays are indexed by those numbers (entry 0 unused).
constexpr int kPosizioniMappaSensore = 4;
constexpr int kStringheTide = 5;

// The numbers come first and the texts after them, so that a centre's
// hundreds of thousands of sensors carry no padding between fields.
struct TSensore {
    qint16 NumSensore = 0; // its index in the container; -1 with NTipo -1: deleted, row removed at the next save
    qint16 NTipo = 0;      // sensor type 0..20; -1 a free entry, never saved nor listed
    qint16 Settore = 0;
    qint16 Livello = 0;    // 0, 1 or 2
    qint16 RichiestoAck = 0; // -1: events of this point wait for an acknowledgement
    qint16 Zona = 0;       // zone 1..99 of the analogue line; 1 for other points
    std::array<float, kPosizioniMappaSensore + 1> MappaLeft{};
    std::array<float, kPosizioniMappaSensore + 1> MappaTop{};
    QString Descrizione;
    QString Azione1;
    QString Azione2;
    // The placement names and flag strings are shared by the sensors that
    // hold the same ones (entry 0 unused).
    ArrayCondiviso<QString, kPosizioniMappaSensore + 1> Mappa;
    ArrayCondiviso<QString, kStringheTide + 1> TIDE; // "0"/"1" flag strings, carried along, never interpreted

    bool Libero() const { return NTipo == -1; }
    bool Cancellato() const { return NTipo == -1 && NumSensore == -1; }

    bool operator==(const TSensore&) const = default;
};

// The record of a new point numbered `numero`: free (type -1), sector 1, zone 1,
// level 0, no acknowledgement, empty texts, four empty placements at 100, 100
// and five "0000" flag strings.
void clearsensore(qint16 numero, TSensore& sensore);
// Copies every field of a point.
void copysensore(const TSensore& sorgente, TSensore& destinazione);
// Highest own-sensor number of a peripheral type: 60 for type 10, 128 for 9
// and 2, 504 for 8, 512 for 7, 99 for every other type.
qint16 MaxSensori(qint16 Tipo);

// Sets one field of a sensor from a panel-configuration record of a server
// (codes 239..251, the same fields again at 259..271): number, description,
// type, sector, zone, level, acknowledgement, the two actions, map placement
// n (name, left, top; n the first character) and flag string n. A number out
// of its field's range, a placement or flag string n that does not exist and
// a map name with a path separator, ":" or ".." are refused: the field keeps
// its value and the answer is false, for the transfer's log. Other codes
// change nothing.
bool SetCampoZonaRemota(qint16 codice, const QString& testo, TSensore& sensore);

} // namespace velkor
