// The point pop-up of the reception window (FrmDestroSensore): on a line of a
// slot panel (types 3, 5, 6) that carries a zone, the operator excludes or
// includes the point or asks for its analogue values. This module holds what
// the pop-up decides and queues; the window is reached through the port the
// shell fills at start-up.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// -1 while the pop-up is loaded.
extern qint16 gDestroSensoreAperto;

// Opens the pop-up for the reception line of the key and zone number
// (gKeyRicezione, gZonaRicezione and gChiaveZonaRicezione already set): only
// on a slot panel and a zone other than 0. The window comes from the port.
void MostraDestroSensore(qint16 key, qint16 zona);
// The window's opener, filled by the shell; none opens nothing.
void CablaFinestraDestroSensore(std::function<void(qint16 key, qint16 zona)> mostra);
// Closes the pop-up when it is open (a terminal's panel list begins anew);
// the closing comes from a port the shell fills.
void ChiudiDestroSensore();
void CablaChiusuraDestroSensore(std::function<void()> chiudi);
void ResetFinestraDestroSensore();

// Whether the line of a key and zone opens the pop-up.
bool ApreDestroSensore(qint16 key, qint16 zona);
// The values button is offered for points 0..99 of a module (zone mod 1000 below 100).
bool ValoriDisponibili(qint16 zona);
// Exclude and include follow the operator's rights of the first command category.
bool EsclusioneAbilitata(qint16 key);

// The description of the point of a reception line (its zone key on the
// key's unit), for the pop-up's frame; "" when the key names no unit.
QString DescrizionePuntoDestro(qint16 key, const QString& chiaveZona);

// The item of the analogue values request of a point: its line and slot
// digits, the module - 1 and the point number in two digits.
qint16 VoceValoriTavelo(qint16 zona);
// Queues command 18 for the point's analogue values.
void ValoriTavelo(qint16 key, qint16 zona);
// Exclude (include): with the password rule of the first category the
// password window opens with pending command 61 (62) and nothing is queued;
// otherwise the command is queued at once.
void EscludiDaDestro(qint16 key, qint16 zona);
void IncludiDaDestro(qint16 key, const QString& chiaveZona);

} // namespace velkor
