// The printed line of an event, laid out by gLayoutStampa (layout_stampa.h):
//
//   time | date | peripheral description | partition | event | operator
//
// each column followed by the separator (CarattereSeparatore when SiCarattere
// is set, else a blank). A line is at most 80 characters. With SiCampo[4] = 1
// the event column goes on a second line that starts with blanks as wide as
// the time and date columns (separators in place), so that it stands under
// the description. The live event lines, the archive searches and the
// operator and system lines of other modules are built with these pieces.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace velkor {

constexpr int kLunghezzaRigaStampa = 80;

// The text followed by 80 blanks, cut to `larghezza` characters; "" for a
// negative width.
QString PadCampo(const QString& testo, int larghezza);
// Appends the separator: CarattereSeparatore when SiCarattere is set, else a blank.
void AddSeparatore(QString& riga);
// Appends the peripheral description column and, when it is printed and not
// empty, the partition column, each followed by the separator. The
// description takes the partition's width as well (plus one) when the
// partition column is printed but has no text.
void AddColonneDescrizione(QString& riga, const QString& descrizione, const QString& partizione);
// Appends the event column when it is printed: "PC->" for origin 2 or 3,
// "AA->" for origin 4, then the event's name and a blank; for codes 38 and
// 122 the name of the extra code (the acknowledged event) and a blank; then
// the suffix (the zone text), all padded or cut to `larghezza` (a negative
// width: NumCaratteri[2]).
void AddColonnaEvento(QString& riga, qint16 origine, qint16 codice, qint16 codiceExtra, const QString& suffisso,
                      int larghezza = -1);

// The time and date columns with their separators on line 1, and as many
// blanks with the separators on line 2.
void IniziaRigheStampa(const QTime& ora, const QDate& data, QString& riga1, QString& riga2);

// The print lines of one 34-character event record: line 1 padded to 80
// characters, line 2 empty unless the event column goes on a second line.
// An error is logged as "GetPrintEvento" and the lines keep what was built.
void GetPrintEvento(const QString& record, QString& riga1, QString& riga2);

} // namespace velkor
