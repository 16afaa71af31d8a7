// Text and number helpers shared by every module: the number pictures of wire
// texts and records ("000"), the date and time pictures of captions and print
// lines, the tolerant text slicing with positions counted from 1, and the
// 1-based table that holds links, slots, keys and parameters.
//
// None of the slicing helpers fails on out-of-range arguments: records read
// off a line can be short or malformed, and a short record must give short
// fields, never a crash.
#pragma once

#include "common/errore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <vector>

namespace velkor {

// ---- numbers -------------------------------------------------------------

// n as a picture of digit placeholders "0" and literal characters: the digits
// fill the placeholders from the right, zero-padded; a value with more digits
// than placeholders puts the extra digits before the first placeholder, so a
// wider value widens the text. A negative value gets "-" in front:
// Format(7, "000") = "007", Format(1234, "000") = "1234",
// Format(-1, "000") = "-001", Format(143200, "00:00:00") = "14:32:00".
// A picture without any "0" (also an empty one) gives the plain decimal text.
QString Format(qint64 n, const QString& pattern);
// n in plain decimal, no blank: Format(2) = "2", Format(-2) = "-2".
QString Format(qint64 n);

// n in decimal with one leading blank when n is not negative: " 5", "-5", " 0".
QString Str(qint64 n);

// The whole number spelt at the start of t: blanks (space, tab, line feed)
// are skipped wherever they stand, one sign "+" or "-" may come first, the
// digits are read up to the first other character; 0 when there are none.
// "&H1F" and "&O17" read hexadecimal and octal digits. Only whole numbers are
// read: "12.7" gives 12 (no text of the system carries fractions). A value
// beyond the 64-bit range stays at the range's end.
qint64 Val(const QString& t);

// ---- dates and times -----------------------------------------------------

// Date and time pictures, read left to right:
//   h hh        hour (24-hour clock, or 12-hour when the picture has AM/PM)
//   n nn        minute;  m mm right after an hour (separators between
//               allowed) are minutes as well
//   s ss        second
//   d dd        day;  ddd dddd short and full weekday name;
//   ddddd       the short date of the current locale;  dddddd its long date
//   m mm        month;  mmm mmmm short and full month name
//   yy yyyy     year in two or four digits;  y  day of the year
//   ttttt       the time of the current locale, with seconds
//   AM/PM am/pm A/P a/p   marker of a 12-hour clock
//   \x          x as it stands;  "..." the quoted text as it stands
// Every other character ("/", ":", "-", blanks) is written as it stands: the
// centres read "/" and ":" as their separators, so no locale replaces them.
// A QTime alone is formatted on the zero date (30/12/1899), a QDate alone at
// midnight, as the original date values were.
QString Format(const QDateTime& t, const QString& pattern);
QString Format(const QDate& d, const QString& pattern);
QString Format(const QTime& t, const QString& pattern);

// The 16-character date-time text of an event record: "hh:mm:ss" followed by
// "ddmmyyyy" (24-hour clock, four-digit year).
QString TestoDataOra(const QDateTime& t);
// A date-time text from a record brought to the 16-character form:
// 12 characters "hhmm" + "ddmmyyyy" and 13 characters "hh:mm" + "ddmmyyyy"
// get ":00" seconds; 16 characters stand as they are. Any other length
// gives an empty text (the caller then uses the current time). The content is
// not checked here.
QString NormalizzaDataOra(const QString& t);

// ---- text slicing, positions counted from 1 -----------------------------

// The characters of s at positions start .. start+len-1 that exist: a start
// beyond the end gives "", a length past the end gives the rest, a start
// before 1 keeps only the part of the window that falls inside s, a negative
// length gives "".
QString Mid(const QString& s, qint64 start, qint64 len);
// From position start to the end.
QString Mid(const QString& s, qint64 start);
// The first / last n characters; all of s when n is larger, "" when n < 1.
QString Left(const QString& s, qint64 n);
QString Right(const QString& s, qint64 n);
// Position (from 1) of the first occurrence of what in s at or after
// position start, 0 when there is none or start lies beyond s. A start before
// 1 searches from 1. An empty what is found at start (when start lies within
// s). Case counts.
int InStr(qint64 start, const QString& s, const QString& what);
int InStr(const QString& s, const QString& what);
// s without leading and / or trailing spaces (only the space character, as
// the fixed-width fields are padded with it).
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

// ---- one-based table -------------------------------------------------------

// A table whose entries are numbered from 1, as the system numbers links,
// slots, keys and parameters in its records and databases. Indexes outside
// 1..Conta() throw Errore 9 "subscript out of range": the procedure that made
// the access traps it like any other run-time error.
template <typename T>
class Tabella1 {
public:
    Tabella1() = default;
    // n entries with their default value.
    explicit Tabella1(int n) : m_voci(static_cast<size_t>(n > 0 ? n : 0)) {}

    int Conta() const { return static_cast<int>(m_voci.size()); }
    bool Vuota() const { return m_voci.empty(); }
    bool Valido(int i) const { return i >= 1 && i <= Conta(); }

    // Appends one entry and returns its index (the new Conta()).
    int Aggiungi(T voce)
    {
        m_voci.push_back(std::move(voce));
        return Conta();
    }
    // Makes the table n entries long: entries 1..n that existed keep their
    // value, new ones get the default value. n < 0 is taken as 0.
    void Ridimensiona(int n) { m_voci.resize(static_cast<size_t>(n > 0 ? n : 0)); }
    // Room for n entries without making them: the table grows to n without
    // moving its entries. Conta() does not change.
    void Riserva(int n)
    {
        if (n > 0)
            m_voci.reserve(static_cast<size_t>(n));
    }
    void Svuota() { m_voci.clear(); }

    T& operator[](int i) { return m_voci[Posizione(i)]; }
    const T& operator[](int i) const { return m_voci[Posizione(i)]; }

    // Entries in order 1..Conta().
    auto begin() { return m_voci.begin(); }
    auto end() { return m_voci.end(); }
    auto begin() const { return m_voci.begin(); }
    auto end() const { return m_voci.end(); }

    bool operator==(const Tabella1&) const = default;

private:
    size_t Posizione(int i) const
    {
        if (!Valido(i))
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        return static_cast<size_t>(i - 1);
    }

    std::vector<T> m_voci;
};

} // namespace velkor
