// The rules of the automatic entries that every device editor builds (panel
// relays, remote controls, relay-card points, and later cameras and tapes),
// kept apart from the editor's widget so that they can be tested without it:
// the three pick lists of the guided choice (event, peripheral and sector,
// sensor), the entry made of the choices, the texts an entry already stored
// shows in the grid, and adding and removing entries of a work copy.
//
// The pick lists offer the peripherals of this workstation's server in the
// order of the list of all peripherals: one row for a peripheral without
// sectors in the pick lists (types 0 and 4 and the slot family 3, 5, 6),
// one row per active sector for every other type. A removed entry stays in
// the work copy with TipoEvento -1 and is dropped when the device is saved.
#pragma once

#include "common/formato.h"
#include "console/devices/attivazione_automatica.h"

#include <QList>
#include <QString>

namespace velkor {

// The rows shown in the grid of the open device editor (one editor is open at a time).
extern qint16 gRigheAuto;

// One row of a pick list: its text, the value it carries (event code,
// peripheral's index in the list of all peripherals with 0 for "Tutte",
// sensor number with 0 for "Tutte") and, for the peripheral rows, its sector.
struct VoceScelta {
    QString testo;
    int dato = 0;
    qint16 settore = 0;
};

// The event codes that drive automatic activations, in code order.
QList<VoceScelta> ScelteEventi();
// "Tutte", then the peripherals of this server with their active sectors.
QList<VoceScelta> SceltePeriferiche();
// "Tutte", then the sensors of peripheral `periferica` (its index in the list
// of all peripherals; 0 gives "Tutte" alone) that are not free and lie in
// `settore` (any sector for types 0 and 4).
QList<VoceScelta> ScelteSensori(int periferica, qint16 settore);
// True when the event code carries a zone, so that the choice asks for a sensor.
bool SceltaChiedeSensore(qint16 codice);

// The entry chosen: the code, the peripheral read from the first three
// characters of its row's text (0 for "Tutte"), the row's sector, the sensor
// (-1 when none was asked for) and the camera preset.
TAutoAttivazione EntrataScelta(qint16 codice, const VoceScelta& periferica, qint16 sensore, qint16 preset = 0);

// The grid texts of a stored entry: the event's name, the peripheral with its
// sector, the sensor ("Tutti", or the number and " Sconosciuto" when the
// sensor no longer names a live sensor of that sector).
QString TestoEventoEntrata(const TAutoAttivazione& a);
QString TestoPerifericaEntrata(const TAutoAttivazione& a);
QString TestoSensoreEntrata(const TAutoAttivazione& a);

// Appends `a` as entry NumAuto + 1 of the table; returns its index.
qint16 AggiungiEntrata(Tabella1<TAutoAttivazione>& voci, qint16& NumAuto, const TAutoAttivazione& a);
// Marks entry n removed; false when n names no entry.
bool TogliEntrata(Tabella1<TAutoAttivazione>& voci, qint16 NumAuto, qint16 n);

} // namespace velkor
