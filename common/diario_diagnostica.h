// The lines of a driver component's diagnostic window, newest first, kept
// apart from the window so that the driver writes them whether the window is
// shown or not. A line cap (300 for the panel-bus driver, 30 for the others):
// the line that goes beyond it pushes out the oldest. While paused, new lines
// are lost, not held back.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>

namespace velkor {

class DiarioDiagnostica : public QObject {
    Q_OBJECT
public:
    explicit DiarioDiagnostica(int maxRighe) : m_max(maxRighe) {}

    // Inserts the line as the first one, unless paused.
    void AddVoce(const QString& testo);
    // Newest first.
    QStringList Righe() const;
    int Conta() const { return static_cast<int>(m_righe.size()); }
    int MaxRighe() const { return m_max; }

    bool Pausa() const { return m_pausa; }
    void SetPausa(bool pausa) { m_pausa = pausa; }
    void InvertiPausa() { m_pausa = !m_pausa; }
    // No lines, pause off.
    void Svuota();

signals:
    // A line was inserted first; `tolta` tells that the oldest went out.
    void VoceAggiunta(const QString& testo, bool tolta);
    void Svuotato();

private:
    int m_max;
    bool m_pausa = false;
    std::deque<QString> m_righe; // newest at the front
};

} // namespace velkor
