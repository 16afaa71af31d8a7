// Items the console keeps on disk from one run to the next when it ends with
// work it could not finish (rows the live database refused, event lines the
// printer did not take): a text file of the application folder, one item a
// line, written whole at the end and read back at the next start. Each
// outcome is said in the error log with the procedure's name and the second
// small number `b` of its caller.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velkor {

// Writes the items as the whole file (replaced at once) and logs that they
// were kept, or lost, as "<n> <cosa>"; false when it cannot be written.
bool ScriviRigheTenute(const QString& percorso, const QStringList& righe, const QString& procedura,
                       const QString& cosa, qint16 b);
// The items of the file, in order (none when it is not there); false, with
// the reason logged, when it is there and cannot be read. Empty lines are
// left out, and so is each line that `leggibile` refuses (no item of the
// file's kind: a line cut short, a hand's edit), with a line in the error log
// that names it.
bool LeggiRigheTenute(const QString& percorso, QStringList& righe, const QString& procedura, qint16 b,
                      const std::function<bool(const QString&)>& leggibile);

} // namespace velkor
