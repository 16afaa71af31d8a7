// The rules of the editors of a peripheral's detection points, kept apart
// from their windows so that they can be tested without one: the rows of the
// peripheral editor's sensor, zone, element and activation lists, the number
// proposed for a new sensor, what the number, zone, element and activation
// prompts accept, the slot card's firmware code and its input and line rows,
// and the rows of a module of an analogue line. Everything works on the
// working copy gPerifericaEdit (its Tipo is the type chosen in the editor).
#pragma once

#include "console/installation/periferica.h"
#include "console/installation/periferica_edit.h"

#include <QList>
#include <QString>

namespace velkor {

// One row of a list of the peripheral editor: its text and its data value.
struct RigaEditor {
    QString testo;
    qint16 dato = 0;
};

// The slot card, the input or line (1..8 or 1..2) and the module (1..2) that
// the slot, line and analogue sensor editors work on.
extern qint16 gSlotEdit;
extern qint16 gLineaEdit;
extern qint16 gModuloEdit;
// The auxiliary input 1..5 whose sensor frmImpAux edits.
extern qint16 gAusiliareEdit;

// The zone entries the zone prompt may create.
constexpr qint16 kMaxZoneBrisko = 654;
constexpr qint16 kMaxCodiceZona = 9998;
constexpr qint16 kMaxElementoZona = 99;
constexpr qint16 kMaxSensoriModulo = 99;

// ---- the peripheral editor's lists ------------------------------------------------

// The own sensors of gPerifericaEdit up to the type's limit, by sector when perSettore.
QList<RigaEditor> RigheListaSensori(bool perSettore);
// The type-11 zones: "cccc desc" (data: the entry's position).
QList<RigaEditor> RigheListaZoneBrisko();
// The elements of the type-11 zones: "cccc - eee desc" (data: the zone's position).
QList<RigaEditor> RigheListaElementi();
// The elements of the activation groups: "cccc - ee desc" (data: the group's position).
QList<RigaEditor> RigheListaAttuazioni();

// ---- own sensors --------------------------------------------------------------------

// The width of a sensor number in lists and boxes: 2 below 100 sensors, else 3.
int CifreNumeroSensore(qint16 limite);
// The row of own sensor n (its list data is n).
QString RigaSensore(const TPeriferica& rec, qint16 n, bool perSettore);
// The proposal for a new own sensor after the list's last row (its data; 0
// for an empty list): the next number, or, past the type's limit, the first
// free number, or limit + 1 when every number is taken. Left in gNumSensoreEdit.
qint16 NuovoNumSensore(qint16 datoUltimaRiga);
// The number prompt's continue: n must be 1..limit and free (the own
// sensors, or the module gModuloEdit of a slot panel, are grown to n first).
// On true gZonaEdit := 0 and gNumSensoreEdit := n.
bool AccettaNumeroSensore(qint16 n);
// The slot panels (types 3, 5, 6), whose sensors live on the modules of the lines.
bool PromptSuModulo();

// A sector typed in a sensor editor: kept when 1..MaxSettori of the type, else 1.
qint16 SettoreAmmesso(qint16 settore, qint16 tipo);
// The characters of the sector box: 2 when the type has ten sectors or more.
int CifreSettore(qint16 tipo);

// ---- type-11 zones, elements and activation groups ---------------------------------------

enum class EsitoPrompt { Ignorato, Rifiutato, Accettato };

// Zone prompt: c must be 1..9998 (else ignored); a new code past entry 654 and
// a new zone whose code exists are refused; otherwise the entry is created or
// updated (gZonaEdit := its position).
EsitoPrompt RegistraZonaBrisko(qint16 codice, const QString& descrizione, bool nuova);
// Element prompt: zone code z 1..9998 and element e 1..99; the zone entry is
// found or appended (kept even when the element is refused) and present
// again; element e must be free. On true its description is text 696 and
// gZonaEdit, gNumSensoreEdit point at it.
bool AccettaElemento(qint16 e, qint16 z);
// Activation prompt: the same for group code g and element e (relay records).
bool AccettaAttuazione(qint16 e, qint16 g);

// ---- slot cards -----------------------------------------------------------------------

// Two characters, each "a".."z" or "0".."9".
bool CodEpromValido(const QString& codice);
// The letter of a card kind 0..3 ("i", "j", "k", "l"); "" outside.
QString LetteraTipoSlot(qint16 tipo);
// The rows of a card's list: the 8 inputs (kind 0) or the 2 lines (kind 1),
// each its description or text 487 and its number; none for other kinds.
QStringList RigheListaLinee(const TSlot& slot);

// ---- modules of an analogue line ---------------------------------------------------------

// The module m (1..2) of the line edited; null when slot or line is out of range.
TModuloLinea* ModuloEdit(qint16 m);
// The rows of a module: "nn - zz desc", or "zz - nn desc" by zone.
QList<RigaEditor> RigheModulo(const TModuloLinea& modulo, bool perZona);
// The proposal for a new sensor of a module after the list's last row: past
// 99 the first free number, or 100 when none. Left in gNumSensoreEdit.
qint16 NuovoNumSensoreModulo(const TModuloLinea& modulo, qint16 datoUltimaRiga);

// Names zone z (1..99) of the line edited; the line's zone names grow to z.
// False when slot, line or zone is out of range.
bool NominaZonaLinea(int z, const QString& nome);

void ResetEditoriSensori();

} // namespace velkor
