// The configuration sheet of one peripheral on print destination 3: its
// identity and type, remote controls, auxiliary inputs, panel relays,
// sectors and sensors, each item a labelled line, each section opened by a
// centred title; one job, ended by a form feed.
#pragma once

#include "console/installation/periferica.h"

namespace velkor {

// Reads the peripheral from its server's database and prints its sheet.
// Nothing when destination 3 has no printer. Errors end the sheet and are
// logged with the numbers 0 and 22.
void StampaPeriferica(qint16 ServId, qint16 CodPeriferica);
// The heading part: identity, type, notes, remote controls, auxiliary
// inputs, panel relays and sectors.
void StampaTestataPeriferica(const TPeriferica& rec);
// The sensors: those of the slot cards, or the own sensors in use.
void StampaSensoriPeriferica(const TPeriferica& rec);
// One sensor: number (and sector), description, type name, an empty line.
void StampaSensore(const TPeriferica& rec, qint16 n, const TSensore& sensore);

} // namespace velkor
