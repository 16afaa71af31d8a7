#include "common/cripta.h"

namespace velkor {

namespace {
// Nibbles swapped, then all eight bits inverted: its own inverse.
QChar Trasforma(QChar c)
{
    const unsigned v = c.unicode() & 0xFFu;
    const unsigned scambiato = ((v & 0x0Fu) << 4) | ((v & 0xF0u) >> 4);
    return QChar(static_cast<char16_t>(~scambiato & 0xFFu));
}

// Only blanks are trimmed: control characters (the scrambled form of common
// letters) must survive.
QString TogliSpazi(const QString& s)
{
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    while (inizio < fine && s[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && s[fine - 1] == QLatin1Char(' '))
        --fine;
    return s.mid(inizio, fine - inizio);
}
} // namespace

void CriptaTesto(const QString& testo, QString& criptato)
{
    const QString pulito = TogliSpazi(testo);
    criptato.clear();
    criptato.reserve(pulito.size() + 1);
    for (QChar c : pulito)
        criptato.append(Trasforma(c));
    criptato.append(QChar(0));
}

void DecriptaTesto(const QString& criptato, QString& testo)
{
    QString pulito = TogliSpazi(criptato);
    if (!pulito.isEmpty())
        pulito.chop(1); // the code 0 appended by CriptaTesto
    testo.clear();
    testo.reserve(pulito.size());
    for (QChar c : pulito)
        testo.append(Trasforma(c));
}

QString CriptaTesto(const QString& testo)
{
    QString r;
    CriptaTesto(testo, r);
    return r;
}

QString DecriptaTesto(const QString& criptato)
{
    QString r;
    DecriptaTesto(criptato, r);
    return r;
}

} // namespace velkor
