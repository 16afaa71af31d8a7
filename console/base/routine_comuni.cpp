/*
 * Shared state and small helpers for the console: folders, window size, the printer pointer, and
 * conversions of typed text. The readers of times and dates return an empty or invalid value for
 * bad input; the Check functions build on them and add the beep and the -1 or 0 answer. Scaling
 * and picture paths depend on the globals being filled first.
 */
#include "console/base/routine_comuni.h"

#include "console/base/interfaccia.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"

#include <QTime>
#include <cmath>

namespace velkor {

QString gPathApp;
QString gPathDati;
double gMainHeight = kAltezzaProgetto;
double gMainWidth = kLarghezzaProgetto;
double gMainLeft = 0;
double gMainTop = 0;

namespace {
IStampa* g_stampa = nullptr;
}

IStampa* gStampa()
{
    return g_stampa;
}

void SetStampa(IStampa* stampa)
{
    // Only the pointer is kept: nothing here deletes the printer, so it must outlive its use or be
    // replaced by null.
    g_stampa = stampa;
}

void ResetRoutineComuni()
{
    gPathApp.clear();
    gPathDati.clear();
    gMainHeight = kAltezzaProgetto;
    gMainWidth = kLarghezzaProgetto;
    gMainLeft = 0;
    gMainTop = 0;
    g_stampa = nullptr;
}

double ScalaX(double x)
{
    // In a main window 12000 twips wide, a design position of 4800 becomes 4800 * 12000 / 9600 =
    // 6000.
    return std::round(x * gMainWidth / kLarghezzaProgetto);
}

double ScalaY(double y)
{
    return std::round(y * gMainHeight / kAltezzaProgetto);
}

QString GetPathImmagine(const QString& nome)
{
    // Names under four characters, the empty one included, give an empty path.
    if (nome.size() < 4)
        return QString();
    // The folder is joined without a separator, so gPathDati must already end in one.
    if (nome.right(3).compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0)
        return gPathDati + QStringLiteral("icons/") + nome;
    return gPathDati + QStringLiteral("map/") + nome;
}

bool NomeFileNudo(const QString& nome)
{
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':'))
        && !nome.contains(QLatin1String(".."));
}

QString SqlData(const QDate& data)
{
    // Month comes first, whatever the order in which the operator types dates.
    return QStringLiteral("#%1/%2/%3#").arg(data.month()).arg(data.day()).arg(data.year());
}

QString LeggiOraDigitata(const QString& testo)
{
    const QString t = testo.trimmed();
    QString formattato;
    if (t.contains(QLatin1Char(':'))) {
        const QStringList parti = t.split(QLatin1Char(':'));
        bool okH = false, okM = false;
        const int h = parti.value(0).toInt(&okH);
        const int m = parti.value(1).toInt(&okM);
        // Exactly two numeric parts are accepted: "8:5" becomes "08:05", while "8:05:00" is
        // refused.
        if (parti.size() == 2 && okH && okM)
            formattato = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    } else {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (ok && n >= 0) // "00:00" applied to a number: the last two digits are the minutes
            formattato = Format(n, QStringLiteral("00:00"));
    }
    // Formatting alone does not check ranges: "2460" becomes "24:60" and is refused here, and "5"
    // passes as "00:05".
    if (!formattato.isEmpty() && QTime::fromString(formattato, QStringLiteral("hh:mm")).isValid())
        return formattato;
    return QString();
}

qint16 CheckOra(const QString& testo)
{
    if (!LeggiOraDigitata(testo).isEmpty())
        return -1;
    Interfaccia().Beep();
    return 0;
}

QDate LeggiDataDigitata(const QString& testo)
{
    const QString t = testo.trimmed();
    // The first format that fits wins. Day comes before month except in the ISO form, so
    // "5/3/2004" is 5 March.
    for (const char* formato : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            // Qt puts two-digit years in the 1900s. "5/3/04" is read as 1904 and moved to 2004,
            // "5/3/50" stays 1950, and a year typed in full is left alone.
            if (d.year() < 1950 && QLatin1String(formato).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return QDate();
}

qint16 CheckPeriodo(const QString& da, const QString& a)
{
    const QDate inizio = LeggiDataDigitata(da);
    const QDate fine = LeggiDataDigitata(a);
    // Both dates are required; a period of one day, with equal ends, is accepted.
    if (inizio.isValid() && fine.isValid() && inizio <= fine)
        return -1;
    Interfaccia().Beep();
    return 0;
}

void StampaTitolo(qint16 n)
{
    try {
        IStampa* stampa = gStampa();
        if (!stampa)
            return;
        const QString titolo = TestiLingua::Istanza().Testo(n);
        // Centres on 80 columns: a title of 30 characters starts at column 25, and one longer than
        // 80 starts at 0.
        const qint16 colonna = static_cast<qint16>(std::max<qsizetype>(0, (80 - titolo.size()) / 2));
        stampa->StampaLinea(3, 0, QString(), true);
        stampa->StampaLinea(3, colonna, titolo, true);
        stampa->StampaLinea(3, 0, QString(), true);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error StampaTitolo"));
    }
}

namespace {
qint16 InLista(qint16 codice, std::initializer_list<qint16> lista)
{
    for (qint16 c : lista)
        if (c == codice)
            return -1;
    return 0;
}
} // namespace

qint16 IsTastoClasse1(qint16 codice)
{
    return InLista(codice, {97, 98, 99, 100, 101, 121});
}

qint16 IsTastoClasse2(qint16 codice)
{
    return InLista(codice, {70, 71, 72, 73, 105, 110});
}

qint16 IsTastoClasse3(qint16 codice)
{
    return InLista(codice, {62, 63, 64, 65, 66, 67, 68, 69, 102, 104});
}

} // namespace velkor
