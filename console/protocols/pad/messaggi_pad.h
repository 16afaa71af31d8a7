// The message texts of the X.25 PAD link: 28 texts, numbered 1 to 28, kept in
// table MessaggiPAD of PAD.MDB in the data folder (column MessaggioPAD, one
// row per message in table order). A text that was never loaded is
// "11111111". The console loads them at start-up; the PAD window's data
// control edits the table.
#pragma once

#include <QString>

namespace velkor {

constexpr int kNumMessaggiPAD = 28;
inline const QString kMessaggioPADPredefinito = QStringLiteral("11111111");
inline const QString kFilePAD = QStringLiteral("PAD.MDB");

// Message i (1..28); "" outside.
QString MessaggioPAD(int i);
void ImpostaMessaggioPAD(int i, const QString& testo);

// Every text back to "11111111", then the rows of the table in order: a
// Null message keeps its default. An empty table is logged as
// "PAD.mdb empty!"; any error as "Error loading PAD mdb".
void LoadMessaggiPAD();
// Writes the 28 texts into the table, row i for text i (rows added where the
// table has fewer). Any error is logged as "error saving PAD messages".
void SaveMessaggiPAD();

// Every text back to its default (tests).
void ResetMessaggiPAD();

} // namespace velkor
