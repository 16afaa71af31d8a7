// The print layout of the system, kept in the option text `OpzioniConfig`
// (field Options of the first row of table config of cfg.MDB), and the print
// font (Options of the second and third rows). The print layout program
// writes them; the console lays out every printed or listed event line with
// the layout, and the printer component prints with the font.
//
// The option text, character by character (positions from 1):
//   1  time format code, one digit: 0 "hh:mm:ss", 1 "hh:mm", 2 "hh:mm AM/PM",
//      3 the system's time format
//   2  date format code, one digit: 0 "dd/mm/yy", 1 "dd/mm/yyyy",
//      2 "mm/dd/yy", 3 "mm/dd/yyyy", 4 the system's short date
//   3  separator on: anything but "0" (a non-digit reads as 0)
//   4  the separator character
//   5, 7, 9, 11   print flags of the peripheral description, partition, event
//                 and operator columns: "1" = printed
//   6, 8, 10, 12  widths of those columns, each the character whose code is
//                 the width (a width of 20 is the character with code 20)
//   13 event column on a second line: "1" = yes
//   14 onward: not the layout's; kept exactly as found
// A text shorter than 12 characters is not applied: the defaults stay. A text
// of 12 characters reads position 13 as 0. Positions 1 to 13 belong to the
// print layout only: the archive settings and the icon size have columns of
// their own.
#pragma once

#include <QString>
#include <array>

namespace velkor {

// The layout of a print line: what LoadCfgPrint fills at start-up and the
// print layout program edits.
struct LayoutStampa {
    qint16 OpzioneOra = 0;  // time format code
    qint16 OpzioneData = 0; // date format code
    qint16 SiCarattere = 0; // non-zero: columns separated by CarattereSeparatore
    QString CarattereSeparatore = QStringLiteral(" ");
    // 1 = printed: 0 peripheral description, 1 partition, 2 event, 3 operator;
    // SiCampo[4] = 1 puts the event column on a second line. Other values: off.
    std::array<qint16, 5> SiCampo{1, 1, 1, 1, 0};
    // Widths of columns 0 to 3.
    std::array<qint16, 4> NumCaratteri{20, 11, 14, 11};

    bool operator==(const LayoutStampa&) const = default;
};

// The shortest option text that is applied, and the length the writer gives.
constexpr int kLunghezzaMinimaOpzioni = 12;
constexpr int kLunghezzaOpzioni = 13;
// Range of a column width in the option text.
constexpr qint16 kLarghezzaMassimaColonna = 80;

// Applies the option text to `layout` when it has at least 12 characters and
// returns true; a shorter text leaves `layout` as it is and returns false.
bool LeggiOpzioniStampa(const QString& testo, LayoutStampa& layout);

// The option text of `layout`: its 13 characters followed by the characters
// of `testoLetto` (the text as it was read) from position 14 on. Codes and
// flags outside one digit are written as "0"; widths are kept within 1..80.
QString ScriviOpzioniStampa(const LayoutStampa& layout, const QString& testoLetto);

// Date and time pictures (common/formato.h) of the format codes; "" for a code
// that has none (the line then has no time or date text).
QString FormatoOra(qint16 codice);
QString FormatoData(qint16 codice);

// The option text of `cartella`'s cfg.MDB: Options of the first row of
// config; "" when the table is empty or the field is Null. Throws Errore.
QString LeggiOpzioniConfig(const QString& cartella);
// Stores the option text into Options of the first row, adding the row when
// the table is empty. Throws Errore.
void SalvaOpzioniConfig(const QString& cartella, const QString& testo);

struct FontStampa {
    QString nome = QStringLiteral("Courier");
    qint16 dimensione = 12; // points
};

// Reads the print font from the second and third rows of config into `font`,
// which starts from the defaults: a missing row or a Null Options keeps the
// default; the size is the whole number that its text spells. On an error
// (thrown as Errore) `font` keeps what was read so far.
void LeggiFontStampa(const QString& cartella, FontStampa& font);
// Stores the font name into the second row and the size text (as entered,
// such as "10") into the third, adding the rows that are missing. An empty
// table gets nothing: the option text is always saved first. Throws Errore.
void SalvaFontStampa(const QString& cartella, const QString& nome, const QString& dimensione);

} // namespace velkor
