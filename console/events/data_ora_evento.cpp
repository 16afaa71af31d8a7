#include "console/events/data_ora_evento.h"

#include "common/formato.h"

namespace velkor {

namespace {

// Two digits, nothing else: "07" -> 7; anything else -> -1.
int DueCifre(const QString& t)
{
    if (t.size() != 2 || !t[0].isDigit() || !t[1].isDigit())
        return -1;
    return t.toInt();
}

// "hh:mm:ss" on the 24-hour clock; an invalid time otherwise.
QTime LeggiOra(const QString& t)
{
    if (t.size() != 8 || t[2] != QLatin1Char(':') || t[5] != QLatin1Char(':'))
        return {};
    const int h = DueCifre(Mid(t, 1, 2));
    const int m = DueCifre(Mid(t, 4, 2));
    const int s = DueCifre(Mid(t, 7, 2));
    if (h < 0 || m < 0 || s < 0)
        return {};
    return QTime(h, m, s); // invalid beyond 23:59:59
}

// "ddmmyyyy"; an invalid date when a field is not digits or the day does not exist.
QDate LeggiData(const QString& t)
{
    if (t.size() != 8)
        return {};
    for (const QChar c : t)
        if (!c.isDigit())
            return {};
    const int anno = Mid(t, 5, 4).toInt();
    if (anno < 1)
        return {};
    return QDate(anno, Mid(t, 3, 2).toInt(), Mid(t, 1, 2).toInt());
}

} // namespace

void GetOraeData(const QString& testo, QTime& ora, QDate& data, const QDateTime& adesso)
{
    ora = adesso.time();
    data = adesso.date();
    const QString completo = NormalizzaDataOra(testo);
    if (completo.isEmpty())
        return;
    const QTime o = LeggiOra(Left(completo, 8));
    if (o.isValid())
        ora = o;
    const QDate d = LeggiData(Mid(completo, 9, 8));
    if (d.isValid())
        data = d;
}

void GetOraeData(const QString& testo, QTime& ora, QDate& data)
{
    // Whole seconds, as the stamps and the tables carry them.
    QDateTime adesso = QDateTime::currentDateTime();
    adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second()));
    GetOraeData(testo, ora, data, adesso);
}

QString GetDataOra()
{
    return TestoDataOra(QDateTime::currentDateTime());
}

} // namespace velkor
