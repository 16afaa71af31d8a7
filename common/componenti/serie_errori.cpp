/*
 * Keeps the count, pause and last details of one series of failures; Fallito sets them, and
 * Riuscito closes the series through Termina.
 */
#include "common/componenti/serie_errori.h"

#include "common/registro_errori.h"

namespace velkor {

void SerieErrori::Fallito(qint16 a, qint16 b, int numeroErrore, const QString& testo, int pausa)
{
    if (++m_volte == 1)
        LogErrore(a, b, numeroErrore, testo);
    m_a = a;
    m_b = b;
    m_numero = numeroErrore;
    m_testo = testo;
    // Each failure starts the pause afresh.
    m_pausa = pausa;
}

void SerieErrori::Riuscito()
{
    if (const int volte = Termina(); volte > 1)
        LogErrore(m_a, m_b, m_numero, QStringLiteral("%1 (%2 times)").arg(m_testo).arg(volte));
}

int SerieErrori::Termina()
{
    const int volte = m_volte;
    m_volte = 0;
    m_pausa = 0;
    return volte;
}

bool SerieErrori::InPausa()
{
    if (m_pausa <= 0)
        return false;
    // After a `pausa` of 3, three calls answer true and the fourth false.
    --m_pausa;
    return true;
}

} // namespace velkor
