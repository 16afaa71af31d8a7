// The scenarios that the velkor_simulatore program plays on a receiver line:
// each is one table of steps (a sector's status, the panel byte, a unit
// falling silent or answering again), each step some seconds after the one
// before. The director applies the steps that are due to the simulated line
// as time goes on, faster or slower by the pace, and starts the table again
// at its end when the scenario repeats.
#pragma once

#include "tools/simulatore/simulatore_ricevitore.h"

#include <QString>
#include <QStringList>
#include <span>

namespace velkor::simulatore {

// The status bytes of a sector, as the console decodes them: B1.4 (0x08) set
// is the normal state of the line; B1.2 (0x02) with state code 7 in B3 is a
// zone alarm, the zone in B4 in BCD; state code 0 with zone 0 is the sector
// at rest.
constexpr StatoSettore kRiposo = {0x08, 0x00, 0x00, 0x00};
// State code 1 with no arming bit: the sector reset (disarmed) at the panel's
// keypad. The console then restores the alarms the sector still shows, whose
// lines leave the reception window: a zone alarm listed there is not raised
// again, so a round that plays the same zone alarm again needs this first.
constexpr StatoSettore kAzzerato = {0x08, 0x00, 0x01, 0x00};

constexpr StatoSettore AllarmeZona(quint8 zonaBcd)
{
    return {0x0A, 0x00, 0x07, zonaBcd};
}

enum class Azione {
    Stato,     // the status bytes of one sector of a unit
    Pannello,  // the panel byte of a unit
    Silenzio,  // the unit reads its polls and answers nothing
    Risponde,  // the unit answers again
};

struct PassoScenario {
    double dopoSecondi; // after the step before, at pace 1
    Azione azione;
    int indirizzo;      // the unit's address on the line, 1..64
    int settore;        // Stato: the sector 1..8
    StatoSettore stato; // Stato: B1, B2, B3 (state code in the low four bits), B4 (number in BCD)
    quint8 pannello;    // Pannello: the panel byte
    const char* descrizione;
};

struct Scenario {
    const char* nome;
    const char* descrizione;
    std::span<const PassoScenario> passi;
    bool ripeti; // start again after the last step
};

// The scenarios the program knows, the default ("demo") first.
std::span<const Scenario> Scenari();
// The scenario named `nome` (without regard to case); nullptr when none is.
const Scenario* TrovaScenario(const QString& nome);

// Plays a scenario on a simulated line.
class Regista {
public:
    // `ritmo` above 1 plays faster (2: every wait halved); 0 or less counts as 1.
    Regista(const Scenario& scenario, SimulatoreRicevitore& linea, double ritmo = 1.0);

    // Applies every step due `ms` milliseconds after the start, in order, and
    // returns their descriptions.
    QStringList Avanza(qint64 ms);
    // True once a scenario that does not repeat has played its last step.
    bool Finito() const;

private:
    void Applica(const PassoScenario& passo);
    // The wait before step `passo`, in milliseconds at this pace.
    double Attesa(std::size_t passo) const;

    const Scenario& m_scenario;
    SimulatoreRicevitore& m_linea;
    double m_ritmo;
    bool m_ripeti;
    std::size_t m_prossimo = 0;
    double m_scadenzaMs = 0; // when the next step is due
};

} // namespace velkor::simulatore
