/*
 * Turns numbers, dates and times into text by pictures, reads whole numbers back, and slices text
 * by positions counted from 1. The date and time overloads of Format reject an invalid value with
 * an empty text, then share one scanner that walks the picture from left to right. The slicing
 * functions first bring their arguments into range and only then call the zero-based QString
 * methods. The functions share no changeable state, but the names and local formats in dates
 * follow the current default locale.
 */
#include "common/formato.h"

#include <QLocale>
#include <limits>

namespace velkor {

// ---- numbers -------------------------------------------------------------

QString Format(qint64 n, const QString& pattern)
{
    const qsizetype segnaposti = pattern.count(QLatin1Char('0'));
    if (segnaposti == 0)
        return Format(n);
    // The magnitude as unsigned, so that the most negative value has one too.
    const quint64 modulo = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    QString cifre = QString::number(modulo);
    if (cifre.size() < segnaposti)
        cifre = QString(segnaposti - cifre.size(), QLatin1Char('0')) + cifre;
    // Digits too many for the picture; 0 once the padding above has filled a short number.
    const qsizetype extra = cifre.size() - segnaposti;

    QString risultato;
    risultato.reserve(pattern.size() + extra + 1);
    if (n < 0)
        risultato += QLatin1Char('-');
    qsizetype prossima = 0;
    for (const QChar c : pattern) {
        if (c != QLatin1Char('0')) {
            risultato += c;
            continue;
        }
        // True only at the first placeholder, since the index is past 0 once a digit is written.
        // Format(1234, "000") has one extra digit: "1" is written here, then "2", "3" and "4" fill
        // the placeholders.
        if (prossima == 0) {
            // The digits that do not fit go before the first placeholder.
            risultato += QStringView(cifre).left(extra);
            prossima = extra;
        }
        risultato += cifre[prossima++];
    }
    return risultato;
}

QString Format(qint64 n)
{
    return QString::number(n);
}

QString Str(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

namespace {

bool IsSpazioVal(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Value of c as a digit of the given base, -1 when it is none.
int Cifra(QChar c, int base)
{
    int v = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        v = c.unicode() - '0';
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        v = c.unicode() - 'a' + 10;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        v = c.unicode() - 'A' + 10;
    // The base check also turns away digits that are valid only in a larger base, such as 8 in an
    // octal number.
    return v < base ? v : -1;
}

} // namespace

qint64 Val(const QString& t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto saltaSpazi = [&] {
        while (i < n && IsSpazioVal(t[i]))
            ++i;
    };
    saltaSpazi();

    int base = 10;
    bool negativo = false;
    // The base letter must follow "&" directly, in either case; any other character there gives 0.
    // No sign is read after the prefix, and the digits count as a positive number: "&HFFFF" gives
    // 65535.
    if (i + 1 < n && t[i] == QLatin1Char('&')) {
        const QChar tipo = t[i + 1].toUpper();
        if (tipo == QLatin1Char('H'))
            base = 16;
        else if (tipo == QLatin1Char('O'))
            base = 8;
        else
            return 0;
        i += 2;
    } else if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }

    // Accumulated as a negative number, whose range holds the most negative value.
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    qint64 valore = 0;
    bool saturo = false;
    for (;;) {
        // Skipping blanks before each digit lets "1 234" read as 1234.
        saltaSpazi();
        if (i >= n)
            break;
        const int cifra = Cifra(t[i], base);
        if (cifra < 0)
            break;
        ++i;
        if (saturo)
            continue;
        // Tests for overflow before multiplying, because signed overflow is undefined. Division of
        // a negative number rounds towards zero, which makes the limit exact: with
        // -922337203685477580 read so far in base 10, a next digit 8 still fits and 9 saturates.
        if (valore < (minimo + cifra) / base) {
            saturo = true;
            valore = minimo;
            continue;
        }
        valore = valore * base - cifra;
    }
    if (negativo)
        return valore;
    // The most negative value has no positive counterpart, so negating it would overflow; the
    // largest value is returned instead.
    return valore == minimo ? std::numeric_limits<qint64>::max() : -valore;
}

// ---- dates and times -----------------------------------------------------

namespace {

// Length of the run of letter c (either case) at position i of p.
qsizetype Sequenza(const QString& p, qsizetype i)
{
    // Reads the character at i at once, so i must lie inside the picture.
    const QChar c = p[i].toLower();
    qsizetype k = i;
    while (k < p.size() && p[k].toLower() == c)
        ++k;
    return k - i;
}

QString DueCifre(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The current locale's time picture with seconds.
QString FormatoOraLocale()
{
    // A short time format may lack seconds; they are inserted after the last "m", so "HH:mm"
    // becomes "HH:mm:ss" and a marker behind the minutes stays behind the seconds.
    QString f = QLocale().timeFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1Char('s'))) {
        const qsizetype m = f.lastIndexOf(QLatin1Char('m'));
        if (m >= 0)
            f.insert(m + 1, QStringLiteral(":ss"));
    }
    return f;
}

bool HaMarcatoreAmPm(const QString& p)
{
    return p.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive)
        || p.contains(QStringLiteral("A/P"), Qt::CaseInsensitive);
}

QString FormattaDataOra(const QDate& data, const QTime& ora, const QString& p)
{
    // Looked up over the whole picture beforehand, because the hour usually stands before the
    // marker that changes how it is written.
    const bool dodiciOre = HaMarcatoreAmPm(p);
    const QLocale locale;
    QString r;
    bool dopoOra = false; // the last field was an hour: "m" and "mm" are minutes
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to protect and writes nothing.
            if (i + 1 < p.size())
                r += p[i + 1];
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype fine = p.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the picture is taken as literal text.
            const qsizetype stop = fine < 0 ? p.size() : fine;
            r += QStringView(p).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (l == QLatin1Char('a')) {
            if (p.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
                const QString marcatore = ora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                // The case of the marker's first letter decides the case of the whole marker.
                r += c.isUpper() ? marcatore : marcatore.toLower();
                i += 5;
                continue;
            }
            if (p.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
                const QString marcatore = ora.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
                r += c.isUpper() ? marcatore : marcatore.toLower();
                i += 3;
                continue;
            }
            r += c;
            ++i;
            continue;
        }
        if (l != QLatin1Char('h') && l != QLatin1Char('n') && l != QLatin1Char('m') && l != QLatin1Char('s')
            && l != QLatin1Char('d') && l != QLatin1Char('y') && l != QLatin1Char('t')) {
            // Literals leave dopoOra as it is, which is why the "mm" of "hh:mm" is still taken as
            // minutes across the colon.
            r += c;
            ++i;
            continue;
        }
        const qsizetype k = Sequenza(p, i);
        i += k;
        // In "hh:mm:ssddmmyyyy" the first "mm" follows the hour and gives minutes; "ss" and "dd"
        // clear the flag, so the second gives the month. Three or more letters are a month name
        // even after an hour.
        const bool minuti = l == QLatin1Char('n') || (l == QLatin1Char('m') && k <= 2 && dopoOra);
        if (l == QLatin1Char('h')) {
            int h = ora.hour();
            if (dodiciOre) {
                // On the 12-hour clock 0 and 12 are both written as 12, and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += k == 1 ? QString::number(h) : DueCifre(h);
            dopoOra = true;
            continue;
        }
        // Cleared for every field but the hour, after minuti has used it.
        dopoOra = false;
        if (minuti) {
            r += k == 1 ? QString::number(ora.minute()) : DueCifre(ora.minute());
        } else if (l == QLatin1Char('s')) {
            r += k == 1 ? QString::number(ora.second()) : DueCifre(ora.second());
        } else if (l == QLatin1Char('m')) {
            if (k == 1)
                r += QString::number(data.month());
            else if (k == 2)
                r += DueCifre(data.month());
            else
                r += locale.monthName(data.month(), k == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (l == QLatin1Char('d')) {
            if (k == 1)
                r += QString::number(data.day());
            else if (k == 2)
                r += DueCifre(data.day());
            else if (k <= 4)
                r += locale.dayName(data.dayOfWeek(), k == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else
                r += locale.toString(data, k == 5 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (l == QLatin1Char('y')) {
            if (k == 1)
                r += QString::number(data.dayOfYear());
            else if (k <= 3)
                r += DueCifre(data.year() % 100);
            else
                r += QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
        } else { // t
            // Only a run of exactly five is a time; any other run is written out as letters.
            if (k == 5)
                r += locale.toString(ora, FormatoOraLocale());
            else
                r += QString(k, c);
        }
    }
    return r;
}

} // namespace

QString Format(const QDateTime& t, const QString& pattern)
{
    if (!t.isValid())
        return {};
    return FormattaDataOra(t.date(), t.time(), pattern);
}

QString Format(const QDate& d, const QString& pattern)
{
    if (!d.isValid())
        return {};
    return FormattaDataOra(d, QTime(0, 0), pattern);
}

QString Format(const QTime& t, const QString& pattern)
{
    if (!t.isValid())
        return {};
    return FormattaDataOra(QDate(1899, 12, 30), t, pattern);
}

QString TestoDataOra(const QDateTime& t)
{
    return Format(t, QStringLiteral("hh:mm:ssddmmyyyy"));
}

QString NormalizzaDataOra(const QString& t)
{
    switch (t.size()) {
    case 12:
        // "0830" followed by the date becomes "08:30:00" followed by the same eight date
        // characters.
        return Left(t, 2) + QLatin1Char(':') + Mid(t, 3, 2) + QStringLiteral(":00") + Mid(t, 5, 8);
    case 13:
        return Left(t, 5) + QStringLiteral(":00") + Mid(t, 6, 8);
    case 16:
        return t;
    default:
        return {};
    }
}

// ---- text slicing ----------------------------------------------------------

namespace {
// Far beyond any text's length, small enough that sums of two cannot overflow.
constexpr qint64 kLimite = qint64(1) << 40;
} // namespace

QString Mid(const QString& s, qint64 start, qint64 len)
{
    if (len <= 0)
        return {};
    // Clamping both arguments keeps start + len - 1 below from overflowing.
    start = std::clamp(start, -kLimite, kLimite);
    len = std::min(len, kLimite);
    // First and last position, both included, cut to the text. Mid("ABCDE", -1, 4) covers
    // positions -1 to 2, of which 1 and 2 exist, and gives "AB".
    const qint64 da = std::max<qint64>(start, 1);
    const qint64 a = std::min<qint64>(start + len - 1, s.size());
    if (da > a)
        return {};
    return s.mid(da - 1, a - da + 1);
}

QString Mid(const QString& s, qint64 start)
{
    return Mid(s, start, kLimite);
}

QString Left(const QString& s, qint64 n)
{
    if (n < 1)
        return {};
    return s.left(std::min<qint64>(n, s.size()));
}

QString Right(const QString& s, qint64 n)
{
    if (n < 1)
        return {};
    return s.right(std::min<qint64>(n, s.size()));
}

int InStr(qint64 start, const QString& s, const QString& what)
{
    if (start < 1)
        start = 1;
    // Tested before the empty search text, so an empty s gives 0 even then.
    if (start > s.size())
        return 0;
    if (what.isEmpty())
        return static_cast<int>(start);
    // indexOf counts from 0 and gives -1 for no match, so adding 1 yields both the position and
    // the 0 for "not found".
    return static_cast<int>(s.indexOf(what, start - 1) + 1);
}

int InStr(const QString& s, const QString& what)
{
    return InStr(1, s, what);
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

} // namespace velkor
