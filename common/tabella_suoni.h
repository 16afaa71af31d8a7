// Table suoni of the sounds database suoni.MDB: the 20 sounds that event
// filters choose from. Row n, in stored order, is slot n; rows beyond the
// twentieth are not used. The sound configuration program writes the table,
// the console reads it once when it starts.
//
//   DescrSuono  TEXT(50)   the slot's description, shown in lists
//   FileSuono   TEXT(255)  full path of the sound file; blank = no file
//   TipoSuono   SHORT      0 a wave file, 1 a sequencer file
#pragma once

#include <QString>
#include <array>

namespace velkor {

inline const QString kFileSuoni = QStringLiteral("suoni.MDB");
inline const QString kTabellaSuoni = QStringLiteral("suoni");
constexpr int kNumSuoni = 20;
// Declared widths of the text columns.
constexpr int kLarghezzaDescrSuono = 50;
constexpr int kLarghezzaFileSuono = 255;

struct VoceSuono {
    QString descrizione;
    QString file;
    qint16 tipo = 0;

    bool operator==(const VoceSuono&) const = default;
};

// Slot n is element n - 1.
using TabellaSuoni = std::array<VoceSuono, kNumSuoni>;

// The default of every slot: "Sounds" and the slot number with its sign
// blank ("Sounds 7"), the file `fileVuoto` (the console keeps an empty text,
// the configuration program one blank), type 0.
TabellaSuoni SuoniPredefiniti(const QString& fileVuoto);

// Reads the rows of `cartella`'s suoni.MDB in stored order over `voci`: each
// column that is not Null replaces the slot's value. Throws Errore; `voci`
// then keeps the values read so far.
void LeggiTabellaSuoni(const QString& cartella, TabellaSuoni& voci);

// Writes the 20 slots in slot order: the row at the slot's position is
// edited, a missing row is added after the last; no row is deleted. A failing
// slot does not stop the others; false when any failed. A database that
// cannot be opened writes nothing and gives false.
bool ScriviTabellaSuoni(const QString& cartella, const TabellaSuoni& voci);

} // namespace velkor
