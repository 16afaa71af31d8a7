/*
 * Keeps one shared, capped list of time-stamped lines and masks password payloads. Aggiungi stores
 * its text unmasked, so such a text must pass through TestoPerDiario first.
 */
#include "common/diario_rete.h"

#include "common/messaggi_rete.h"

#include <QTime>

namespace velkor {

DiarioRete& DiarioRete::Istanza()
{
    static DiarioRete diario;
    return diario;
}

void DiarioRete::Aggiungi(const QString& testo)
{
    const QString riga = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + testo;
    m_righe.push_front(riga);
    while (m_righe.size() > kMaxRighe)
        m_righe.pop_back();
    emit RigaAggiunta(riga);
}

QStringList DiarioRete::Righe() const
{
    return QStringList(m_righe.begin(), m_righe.end());
}

void DiarioRete::Svuota()
{
    m_righe.clear();
}

QString TestoPerDiario(const QString& testo)
{
    constexpr int kIntestazione = 13;
    // Text of 13 characters or fewer has no payload to mask and is returned whole, without its
    // code being read.
    if (testo.startsWith(QLatin1Char('Q')) && testo.size() > kIntestazione) {
        const qint16 codice = LeggiMsgServizio(testo).codice;
        if (codice == 141 || (codice >= 300 && codice <= 399) || codice == 507)
            return testo.left(kIntestazione) + QStringLiteral("***");
    }
    return testo;
}

} // namespace velkor
