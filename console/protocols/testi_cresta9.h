// The output texts of the Cresta9 panel model: one text per output code 600
// to 999, in the console's language, from table EvId of langc9.MDB in the
// application folder (written by the panel language texts program): column
// EventCode and one text column per language, OutputEvId1 to OutputEvId10.
// The zone descriptions show them for the kind-9 numbers 600..999 (" CRESTA9:"
// and the number while a text is empty). The console loads them at start-up
// and again on a change of language.
#pragma once

#include <QString>

namespace velkor {

inline const QString kFileCresta9 = QStringLiteral("langc9.MDB");

// Reads the texts of language `lingua` (1..10): for every row whose code is
// 600..999 and whose text of that language is not Null, the trimmed text. A
// Null text leaves the earlier one. Any error is logged as "LoadCresta9".
void LoadCresta9(qint16 lingua);
// The text of output code 600 + n (n 0..399); "" when it has none.
QString TestoCresta9(qint16 n);
// Every text empty (tests).
void ResetCresta9();

} // namespace velkor
