/*
 * Keeps a capped list of lines and signals its changes, so that a view can follow along.
 */
#include "common/diario_diagnostica.h"

namespace velkor {

void DiarioDiagnostica::AddVoce(const QString& testo)
{
    if (m_pausa)
        return;
    m_righe.push_front(testo);
    // With a cap of 30, the 31st line sets this.
    const bool tolta = static_cast<int>(m_righe.size()) > m_max;
    if (tolta)
        m_righe.pop_back();
    emit VoceAggiunta(testo, tolta);
}

QStringList DiarioDiagnostica::Righe() const
{
    return QStringList(m_righe.begin(), m_righe.end());
}

void DiarioDiagnostica::Svuota()
{
    m_righe.clear();
    m_pausa = false;
    emit Svuotato();
}

} // namespace velkor
