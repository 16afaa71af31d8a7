// The work of the print layout program on the three print records of table
// config of cfg.mdb (common/opzioni_stampa.h): reading and writing the layout
// and the font, and the two preview lines that show how the console will lay
// out an event line with the settings on show.
#pragma once

#include "common/opzioni_stampa.h"

#include <QDateTime>
#include <QString>

namespace velkor::printcfg {

// Title of the program's message boxes and the texts of its failures.
inline const QString kTitolo = QStringLiteral("Config Print Event");
inline const QString kErroreLettura = QStringLiteral("error LoadCfgPrint");
inline const QString kErroreLayout = QStringLiteral("errore RegCfgPrint");
inline const QString kErroreFont = QStringLiteral("errore RegPrintFont");

// Least width of each column (description, partition, event, operator).
inline constexpr qint16 kLarghezzaMinima[4] = {1, 1, 4, 5};
// Declared width of Options: the longest font name that can be stored.
inline constexpr int kLarghezzaOptions = 255;
// The ruler over the preview: one mark per position of an 80-character line.
inline const QString kRighello = QStringLiteral(
    "........10........20........30........40........50........60........70........80");

// LoadCfgPrint: the defaults, then record 1 when it has at least 12
// characters; `testoLetto` keeps the whole text as read, for the writer.
// False when a step failed (the defaults or what was read stay).
bool LoadCfgPrint(const QString& cartella, LayoutStampa& layout, QString& testoLetto);

// The font records as the window shows them: name "Courier" and size "12"
// unless records 2 and 3 hold others. False when they could not be read.
struct FontFinestra {
    QString nome = QStringLiteral("Courier");
    QString dimensione = QStringLiteral("12");
};
bool LeggiFont(const QString& cartella, FontFinestra& font);

// RegCfgPrint: record 1 written as 13 characters followed by `testoLetto`
// from position 14 on (an empty separator is stored as a blank).
bool RegCfgPrint(const QString& cartella, const LayoutStampa& layout, const QString& testoLetto);

// RegPrintFont: records 2 and 3 from the boxes; an empty name box or a size
// box whose value is 0 keeps the font read at start (`letto`).
bool RegPrintFont(const QString& cartella, const QString& nomeBox, const QString& dimensioneBox,
                  const FontFinestra& letto);

// One step of a width spin button: up adds 1 below 80, down takes 1 above the
// column's least width; other widths stay.
qint16 PassoLarghezza(int colonna, qint16 larghezza, bool su);

// The preview of an event line with `layout` at `adesso`: line 1 and line 2,
// each 80 characters; line 2 is shown only while the event column goes on a
// second line. A time or date code of -1 (no option selected) writes no time
// or date.
struct Anteprima {
    QString riga1;
    QString riga2;
    bool riga2Visibile = false;
};
Anteprima DisegnaAnteprima(const LayoutStampa& layout, const QDateTime& adesso);

} // namespace velkor::printcfg
