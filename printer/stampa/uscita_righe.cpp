/*
 * Cuts a text into pieces without breaks and passes them to the derived class's primitives, with
 * m_colonna kept as the position they all share.
 */
#include "printer/stampa/uscita_righe.h"

namespace velkor {

void UscitaRighe::StampaLinea(qint16 t, const QString& s, bool aCapo)
{
    if (t > 0) {
        // With t = 10, a line standing at column 4 gets six spaces; one at column 12 is ended
        // first and gets nine.
        if (m_colonna > t)
            VaiACapo();
        if (t > m_colonna)
            ScriviPezzo(QString(t - m_colonna, QLatin1Char(' ')));
    }
    qsizetype inizio = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        if (c != u'\r' && c != u'\n' && c != u'\f')
            continue;
        ScriviPezzo(s.mid(inizio, k - inizio));
        if (c == u'\f') {
            FinePagina();
            m_colonna = 1;
        } else {
            // Skips the second half of "\r\n", which would otherwise end two lines.
            if (c == u'\r' && k + 1 < s.size() && s.at(k + 1) == u'\n')
                ++k;
            VaiACapo();
        }
        inizio = k + 1;
    }
    ScriviPezzo(s.mid(inizio));
    if (aCapo)
        VaiACapo();
}

void UscitaRighe::VaiACapo()
{
    FineRiga();
    m_colonna = 1;
}

void UscitaRighe::SaltoPagina()
{
    FinePagina();
    m_colonna = 1;
}

void UscitaRighe::ScriviPezzo(const QString& testo)
{
    if (testo.isEmpty())
        return;
    Scrivi(m_colonna, testo);
    m_colonna += static_cast<int>(testo.size());
}

} // namespace velkor
