// The operator filters: for each event code 1..122, how the console calls for
// attention (window action, beep, pop-up message, print, sound and repeat).
// They live in the first row of table config of gPathApp's cfg.MDB, in six
// TEXT(200) columns named like the arrays, one character per code (character
// i for code i):
//   AttivaEv, SuonoEv    the character whose code is 48 plus the value
//                        ("0".."3"; sounds "0".."9", then ":" for 10 up to
//                        "D" for 20)
//   BeepEv, MessEv, StampaEv, RipetiSuono   "1" set, "0" clear
#pragma once

#include "console/events/codici_evento.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace velkor {

// Six values per code 1..kMaxCodFiltro, index 0 unused. Flags hold -1 (set) or 0.
struct Filtri {
    using Valori = std::array<qint16, kMaxCodFiltro + 1>;
    Valori AttivaEv{};    // 0 none, 1 raise reception, 2 site card, 3 show on map
    Valori BeepEv{};      // call attention with a sound
    Valori MessEv{};      // show the pop-up message
    Valori StampaEv{};    // print the event line
    Valori SuonoEv{};     // 0 the plain beep, 1..20 a sound slot
    Valori RipetiSuono{}; // repeat the sound until silenced

    bool operator==(const Filtri&) const = default;
};

// The table in use, loaded at start-up.
extern Filtri gFiltri;
// The working copy that the filter window edits; copied into gFiltri on save.
extern Filtri gFiltriModifica;

// Defaults of codes 1..122: no window action, beep, message and print on,
// the plain beep, repeated.
void ResetFiltri(Filtri& t);
void CopiaFiltri(const Filtri& da, Filtri& a);

// The six texts as stored, in the order AttivaEv, BeepEv, MessEv, StampaEv,
// SuonoEv, RipetiSuono.
using TestiFiltri = std::array<QString, 6>;

// Sets codes 1..122 of `t` from the six texts: character i for code i, a text
// shorter than 122 characters (an empty one too) leaving the defaults for the
// codes it lacks; characters past the 122nd are not read.
void DecodificaFiltri(const TestiFiltri& testi, Filtri& t);

// Loads `t` from cfg.MDB: the defaults, then the six texts of the first row
// through DecodificaFiltri. A Null or missing column counts as an empty text;
// an error is logged as "error LoadFiltri".
void LoadFiltri(Filtri& t);

// Stores `t` into the first row (added when the table is empty). When the
// columns are too narrow or missing they are dropped and added again as
// TEXT(200) and the save is tried once more; any other failure, or the same
// one after the rebuild, is logged as "error SetFiltri".
void SetFiltri(const Filtri& t);

} // namespace velkor
