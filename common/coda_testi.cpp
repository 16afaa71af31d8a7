#include "common/coda_testi.h"
#include "common/errore.h"
#include "common/registro_errori.h"

namespace velkor {

CodaTesti::CodaTesti(const QString& nome) : m_nome(nome) {}

QString CodaTesti::Preleva()
{
    if (m_voci.empty())
        return {};
    QString voce = std::move(m_voci.front());
    m_voci.pop_front();
    if (Conta() <= m_capacita)
        m_segnalata = false;
    return voce;
}

void CodaTesti::Dimensione(int n)
{
    if (n >= 1)
        m_capacita = n;
}

void CodaTesti::Accoda(const QString& s)
{
    m_voci.push_back(s);
    if (Conta() > m_capacita && !m_segnalata) {
        m_segnalata = true;
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CodaTesti %1: more than %2 items waiting, the queue keeps growing")
                      .arg(m_nome.isEmpty() ? QStringLiteral("(unnamed)") : m_nome)
                      .arg(m_capacita));
    }
}

void CodaTesti::Svuota()
{
    m_voci.clear();
    m_capacita = kCapacitaPredefinita;
    m_segnalata = false;
}

} // namespace velkor
