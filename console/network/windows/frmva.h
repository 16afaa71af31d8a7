// The analog value window frmVA: the oldest report of gCodaValoriAnalogici,
// opened by the main tick. Label1 the time and date of the measurement, Label2
// the panel and slot card, Label3 the detector; the scale of the detector's
// kind (ImageOttico or ImageTermico, drawn here) with the marks
// ValoreAnalogico(0..2) of the measured value and of the dynamic and
// theoretical thresholds and their numbers LValoreAnalogico(0..2) (a thermal
// detector shows only the measured value); the status text Label7 and, for an
// optical detector whose dynamic threshold is out of its range, Label8.
// VACommand closes (the report is then gone); Timer1 brings the window to the
// front every 8 s. One instance; it only shows.
#pragma once

#include "common/platform/timer.h"
#include "console/network/valori_analogici.h"

#include "console/base/windows/finestre_comuni.h"
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace velkor {

class frmVA : public FinestraSenzaControlli {
    Q_OBJECT
public:
    // Opens the window for the oldest queued report; null when none waits.
    static frmVA* Mostra();
    static frmVA* Aperta();

    void SetCurrentVA();
    void RefreshLingua();
    void Chiudi();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* ImageOttico = nullptr;
    QLabel* ImageTermico = nullptr;
    std::array<QFrame*, 3> ValoreAnalogico{};
    std::array<QLabel*, 3> LValoreAnalogico{};
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* VACommand = nullptr;
    Timer Timer1;

    // The place in twips of mark i (as drawn over the scale).
    double PosizioneMarca(int i) const { return m_posizioni[static_cast<size_t>(i)]; }

private:
    frmVA();
    void Piazza(int i, int valore, double x);
    QString m_voce;
    std::array<double, 3> m_posizioni{};
};

} // namespace velkor
