// A step of a driver that fails again and again, as a port that will not open
// or refuses its settings: the error log gets one line when the series
// starts and one, with its count, when it ends, and the caller waits a number
// of its ticks before it tries again instead of trying (and failing) at each.
#pragma once

#include <QString>
#include <QtGlobal>

namespace velkor {

class SerieErrori {
public:
    // A failed attempt: the first of a series is logged; the next attempt
    // waits `pausa` calls of InPausa.
    void Fallito(qint16 a, qint16 b, int numeroErrore, const QString& testo, int pausa);
    // An attempt that went through ends the series; one of more than one
    // attempt is logged with its count, under the last failure's number.
    void Riuscito();
    // Ends the series without a line and gives back its failed attempts (0
    // for none); the console's ports log their return in words of their own.
    int Termina();
    // True while the pause after a failure lasts; each call counts one tick.
    bool InPausa();
    // Failed attempts of the series in course; 0 for none.
    int Volte() const { return m_volte; }

private:
    int m_volte = 0;
    int m_pausa = 0;
    qint16 m_a = 0;
    qint16 m_b = 0;
    int m_numero = 0;
    QString m_testo;
};

} // namespace velkor
