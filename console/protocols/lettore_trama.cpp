/*
 * Reads a frame by 1-based position: each read checks its bounds through Contiene before touching
 * a character, and the BCD reads build on Byte and Coppia, passing their failures on.
 */
#include "console/protocols/lettore_trama.h"

namespace velkor {

namespace {

int CifraEsadecimale(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return LettoreTrama::kMancante;
}

} // namespace

qint16 DaBCD(int byte)
{
    const int b = byte & 0xFF;
    return static_cast<qint16>((b >> 4) * 10 + (b & 0x0F));
}

int InBCD(int n)
{
    // Negative numbers count as 0 and hundreds are dropped: 123 becomes 23, then 0x23.
    const int v = n < 0 ? 0 : n % 100;
    return (v / 10) * 16 + v % 10;
}

bool LettoreTrama::Contiene(int pos, int n) const
{
    // Written so that no sum can overflow, whatever pos and n are.
    return n >= 1 && pos >= 1 && pos <= m_trama.size() && n - 1 <= m_trama.size() - pos;
}

int LettoreTrama::Byte(int pos) const
{
    if (!Contiene(pos))
        return kMancante;
    const char16_t u = m_trama.at(pos - 1).unicode();
    return u <= 0xFF ? u : kMancante;
}

int LettoreTrama::Coppia(int pos) const
{
    if (!Contiene(pos, 2))
        return kMancante;
    const int alta = CifraEsadecimale(m_trama.at(pos - 1));
    const int bassa = CifraEsadecimale(m_trama.at(pos));
    // Both digits are tested before they are combined, since 1 and a missing -1 would give a
    // plausible 15.
    return alta < 0 || bassa < 0 ? kMancante : alta * 16 + bassa;
}

int LettoreTrama::BCD(int pos) const
{
    const int b = Byte(pos);
    // DaBCD masks its argument, so an unchecked kMancante would become 0xFF and read as 165.
    return b < 0 ? kMancante : DaBCD(b);
}

int LettoreTrama::CoppiaBCD(int pos) const
{
    const int b = Coppia(pos);
    return b < 0 ? kMancante : DaBCD(b);
}

int LettoreTrama::Cifra(int pos) const
{
    if (!Contiene(pos))
        return kMancante;
    const char16_t u = m_trama.at(pos - 1).unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : kMancante;
}

QString LettoreTrama::Testo(int pos, int n) const
{
    // Without the check, mid would return a shortened run at the end of the text.
    return Contiene(pos, n) ? m_trama.mid(pos - 1, n) : QString();
}

} // namespace velkor
