// The work of the panel language texts program on table EvId: one row per
// output event code of a panel model, its name in ten languages, one column
// per language at positions 1 to 10 after the code column. The tools address
// the language columns by position, so any database of the same format can
// be worked on or loaded from. Codes always travel as bound values.
//
// Rows whose code lies outside the tools' ranges (1..1000 for the copy tools,
// 600..999 for a load), which the program never creates, are left untouched.
#pragma once

#include "common/platform/database.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace velkor::panellang {

inline constexpr int kLingue = 10;
inline constexpr int kPrimoCodiceNuovo = 600;
inline constexpr int kUltimoCodice = 1000;

// The table's name in the database and the name of the column of language
// `lingua` (1..10), read by position; 3078 / 3265 when missing.
QString ColonnaLingua(const Database& db, int lingua);

// "Add Code": the typed code is added as a row with only EventCode set when
// it lies from 600 to 1000 and no row has it; false (a beep) otherwise.
bool AggiungiCodice(Database& db, const QString& testo);

// The chooser's check of a chosen name: fewer than 4 characters are refused
// with a beep, a name not ending in "mdb" in lower case silently.
enum class EsameNome { Accettato, RifiutatoConBeep, RifiutatoSilenzioso };
EsameNome EsaminaNome(const QString& nome);

// The gauge of a long run: a percentage 0..100.
using Indicatore = std::function<void(int percento)>;

// The three tools of "Copy/Move/Swap".
enum class Strumento { Copia = 1, Sposta = 2, Scambia = 3 };

struct EsitoStrumento {
    bool rifiutato = false; // From and To equal or missing: a beep, nothing done
    QString messaggio;      // "Copy completed!", "error CopyLingua", ...
};

// Copies, moves or swaps language `da` into language `a` (1..10) in every
// row; Null texts are written as empty texts. Failing rows do not stop the
// run; the message tells whether any failed.
EsitoStrumento Setta(Database& db, Strumento strumento, int da, int a, const Indicatore& indicatore = {});

// "Load From Database": the ticked languages of every source row with a code
// from 600 to 999 are written into the target row of that code (added when
// missing, with those languages only); Null source texts become empty texts.
// Other columns and rows of the target are not touched. Failing rows are
// skipped. Returns the number of rows written.
int CaricaLingue(Database& destinazione, const Database& sorgente, const QList<int>& lingue,
                 const Indicatore& indicatore = {});

// Where "Event Code", the chooser and the load window open over the main
// window (sizes in pixels, 15 twips each): centred within the main window's
// size (half the difference of the widths, half that of the heights, from the
// main window's corner), except while the main window is exactly 9600 twips
// wide, when they keep their design places (no value).
inline constexpr int kLarghezzaProgettoLingue = 9600; // twips
std::optional<QPoint> PosizioneSuLingue(const QSize& principale, const QSize& dialogo);

} // namespace velkor::panellang
