// The commands that the command windows, the point pop-ups and the password
// confirmation queue for a panel: each goes to NuovoComandoInCoda with the
// code of the operator logged in now and this workstation's station code.
// Point numbers of the Tavelo family are rebuilt as line, slot, point kind
// and a two-digit number.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// Command `comando` with item `voce` for the key, with the operator's code and
// the station code.
void AccodaComandoOperatore(qint16 key, qint16 comando, qint16 voce);

void TacitaCentrale(qint16 key);   // 12
void ResettaCentrale(qint16 key);  // 13
void ComandoTavelo63(qint16 key);  // 63
void ComandoTavelo54(qint16 key);  // 54
// Excludes zone `zona` (a five-digit Tavelo number): 26 for a zone, 16 for a sensor.
void EscludiSensore(qint16 key, qint16 zona);
// Includes the zone of a reception line's zone key: 27 for a zone, 17 for a sensor.
void IncludiSensore(qint16 key, const QString& chiaveZona);
// Point `punto` of the current map point's line and slot: exclude (16),
// include (17), read its analogue values (18). Nothing without a current point.
void EscludiPunto(qint16 key, qint16 punto);
void IncludiPunto(qint16 key, qint16 punto);
void LeggiValoriSensore(qint16 key, qint16 punto);
// Where the point commands read the line and slot of the current map point:
// PuntoMappaCorrente of the maps (tests put their own in place, then reset).
std::function<bool(qint16& linea, qint16& slot)>& SorgentePuntoMappa();
void ResetSorgentePuntoMappa();
// Includes every excluded zone (codes 10 and 51) of the key listed in the
// reception window, from the oldest line to the newest.
void IncludiTutte(qint16 key);

// The item of a Tavelo point: the digits of line, slot, module and the
// number in two, read as a number up to the first that is not a digit.
qint16 VoceTavelo(qint16 linea, qint16 slot, qint16 modulo, qint16 numero);

} // namespace velkor
