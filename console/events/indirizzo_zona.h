// Zone addresses. A zone event carries a bare number from the panel; what it
// designates depends on the panel family and the event code: an element of an
// activation group or of a type-11 zone, a transmission device, a panel relay,
// an auxiliary input, a sensor or input of a slot card, or a plain sensor.
// The address records that reading once, as a kind and a 7-character key
// ("00" kind, "00000" number), so that the queue, the reception list, the
// maps, the acknowledgement and the printed lines agree on it.
#pragma once

#include <QString>

namespace velkor {

class DatiPerifericaZona;

// Kinds of address.
namespace TipoIndirizzo {
constexpr qint16 ElementoAttuazione = 1; // element of an activation group
constexpr qint16 ElementoZona = 2;       // element of a type-11 zone
constexpr qint16 Dispositivo = 3;        // transmission device, number / 100
constexpr qint16 ReleCentesimi = 4;      // panel relay, number / 100
constexpr qint16 Rele = 5;               // panel relay, the number
constexpr qint16 Ausiliario = 6;         // auxiliary input, number - 140
constexpr qint16 SensoreSlot = 7;        // module sensor or zone name of a slot-card line
constexpr qint16 IngressoSlot = 8;       // input 1..8 of a slot card
constexpr qint16 Sensore = 9;            // sensor of the peripheral
} // namespace TipoIndirizzo

inline const QString kChiaveNessunaZona = QStringLiteral("0000000");

struct IndirizzoZona {
    qint16 Tipo = -1;                 // 1..9; -1 no address; 0 read back from "0000000"
    QString Chiave = kChiaveNessunaZona;
    qint16 Zona = 0;                  // the number as received
    qint16 Attuazione = 0;            // kind 1
    qint16 ElementoAttuazione = 0;
    qint16 ZonaBrisko = 0;            // kind 2
    qint16 ElementoZona = 0;
    qint16 Dispositivo = 0;           // kind 3
    qint16 Rele = 0;                  // kinds 4 and 5
    qint16 Slot = 0;                  // kinds 7 and 8
    qint16 Linea = 0;
    qint16 Modulo = 0;
    qint16 Ausiliario = 0;            // kind 6
    qint16 Sensore = 0;               // kinds 6 to 9
    qint16 TipoSensore = 0;           // filled in by GetDescrZona

    friend bool operator==(const IndirizzoZona&, const IndirizzoZona&) = default;
};

// The address of an event of code `codice` with number `numero` on a panel of
// type `tipoPeriferica`. No address (key "0000000") when the code is outside
// the table or not a zone event, or the number is 0 or less.
void CreaChiaveZona(IndirizzoZona& a, qint16 tipoPeriferica, qint16 codice, qint16 numero);
// An address of the given kind (map items).
void CreaChiaveZonaTipo(IndirizzoZona& a, qint16 tipo, qint16 numero);
// The address that a zone key stands for.
void LeggiChiaveZona(const QString& chiave, IndirizzoZona& a);
// No address; Zona and TipoSensore stay as they were.
void ClearZona(IndirizzoZona& a);
// Copies everything but TipoSensore.
void CopyZona(IndirizzoZona& destinazione, const IndirizzoZona& origine);

// Splits a five-digit zone number of the slot-card family d1 d2 d3 d4 d5:
// slot = d2, line = d1, kind = d3 (plus 1 when slot and line are both given),
// and the number becomes d4d5 when a slot is given, else d3d4d5.
void SplitIndirizzoZona(qint16& numero, qint16& slot, qint16& linea, qint16& tipo);

// The zone text of an address on a peripheral: every piece comes after a
// space, so a text that is not empty begins with one. Fills TipoSensore.
// Never fails: an error is logged ("GetDescrZona") and the text so far returned.
QString GetDescrZona(const DatiPerifericaZona& p, IndirizzoZona& a);
// GetDescrZona when the code is in the table and is a zone event, else "".
QString GetDescrEvZona(const DatiPerifericaZona& p, qint16 codice, IndirizzoZona& a);

} // namespace velkor
