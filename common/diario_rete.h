// The diagnostic record of the network library: the last texts sent and
// received and every change of a connection, newest first, for its
// diagnostic window. Master keys never enter it; the payloads of the service
// messages that carry passwords are masked before a line is written.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>

namespace velkor {

class DiarioRete : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRighe = 500;

    static DiarioRete& Istanza();

    // Adds one line, stamped with the time of day.
    void Aggiungi(const QString& testo);
    // The kept lines, newest first.
    QStringList Righe() const;
    void Svuota();

signals:
    void RigaAggiunta(const QString& riga);

private:
    DiarioRete() = default;
    std::deque<QString> m_righe; // newest at the front
};

// A text as the diagnostic record shows it: the payload of a service message
// that carries a password (server login 141, operator data 300-399, recorder
// password 507) is replaced by "***".
QString TestoPerDiario(const QString& testo);

} // namespace velkor
