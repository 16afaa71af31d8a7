// The operator set-up behind its windows: the new-code check, saving the
// edited operator (his rights take effect at once when he is the one logged
// in), the per-peripheral rights of one category, and the operator listing
// with its two printouts on print destination 3 (the list and one operator's
// data card).
//
// The editor never shows a stored password: the record holds only its hash.
// An empty password box keeps the stored hash; a typed password replaces it.
#pragma once

#include "console/base/stato_console.h"
#include "console/devices/operatori.h"

#include <QList>
#include <QString>
#include <functional>

namespace velkor {

// The operator listing is ordered by name when gElencoAlfabetico
// (console/base/stato_console.h) is -1, by code when it is 0.
// The code whose data card is printed.
extern QString gCodOperatoreStampa;
// Category + 1 (1..9) of the list that the rights window edits.
extern qint16 gCategoriaAlcune;

// ---- the new-code prompt -----------------------------------------------------------

// Exactly 4 characters, a numeric value (leading digits) other than 0, and a
// code not in the operator list.
bool CodiceNuovoOperatoreValido(const QString& testo);

// ---- the editor's save -----------------------------------------------------------------

// Writes gOperatoreInModifica (SaveOperatore). When he is the operator logged
// in, his record is reloaded with his new rights and the main window follows
// them; a typed password becomes his session's password. Then the remote
// terminals logged in with him are asked to log in again. False, and none of
// that, when the database did not store him.
bool RegistraOperatore();

// ---- the per-peripheral rights -------------------------------------------------------

// -1 when character x (1-based) of the text is "1"; 0 otherwise and when the
// text is shorter than x.
qint16 IsTIDE(const QString& testo, int x);

// One item of the rights window's lists: its text and its item data
// (ServId x 1000 + CodPeriferica, or recorder x 1000 + camera number).
struct VoceAlcune {
    QString Testo;
    int Dato = 0;
};

// Whether the category (0..8) is one of the camera categories 6..8.
bool CategoriaVideo(int categoria);
// The items the rights window offers for the category: every peripheral of
// the peripheral list, or every camera of every recorder.
QList<VoceAlcune> VociDisponibiliAlcune(int categoria);
// The item data of the entries of the record whose flag of the category is set.
QList<int> DatiScelti(const TOperatore& rec, int categoria);
// Clears the category's flag in every entry, then sets it for each item data
// chosen, on the first entry of that pair or on a new entry appended. Entries
// are never removed.
void ImpostaAlcune(TOperatore& rec, int categoria, const QList<int>& scelti);

// ---- the listing and the printouts ---------------------------------------------------

// One line of the operator listing: code entry " " & code, name entry
// " " & Cognome & " " [& Nome & " "].
struct VoceElencoOperatori {
    QString Codice;
    QString Nome;
};
// The operators of table operatori, ordered by name (ignoring case) when
// gElencoAlfabetico is -1, else by code entry.
QList<VoceElencoOperatori> VociElencoOperatori();
// Prints the listing on destination 3.
void StampaElencoOperatori(const QList<VoceElencoOperatori>& voci);
// Prints the data card of gCodOperatoreStampa on destination 3.
void StampaSchedaOperatore();

// Flags back to their start (tests).
void ResetGestioneOperatori();

} // namespace velkor
