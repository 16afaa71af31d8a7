// What the keypad-bus driver keeps once per process: the port records, their
// lines (serial port and 1 ms timer), MinTick, the diagnostic lines, and the
// panel event interpreter that every port hands its status messages to.
#pragma once

#include "common/componenti/eventi.h"
#include "common/componenti/porta_driver.h"
#include "common/componenti/serie_errori.h"
#include "common/diario_diagnostica.h"
#include "drivers/diretto/motore_diretto.h"

#include <map>
#include <memory>
#include <vector>

namespace velkor {

constexpr int kTickIntervalloDiretto = 1; // ms
constexpr int kRigheDebugDiretto = 30;
constexpr int kMinTickIniziale = 2;
// Ticks a failed line waits before it is tried again (about a second).
constexpr int kPausaDopoErrore = 1000;
constexpr int kLimiteDsr = 10;

struct StatoDiretto {
    std::vector<PortaDiretto> Porte; // record i is Porte[i - 1]
    ElementiPorte Elementi {QStringLiteral("error Diretto:Tick")};
    std::map<int, std::unique_ptr<LineaDiretto>> Linee; // by record index
    std::map<int, SerieErrori> ErroriTick;              // failing ticks, by record index
    int MinTick = kMinTickIniziale;
    bool DebugAttivo = false;
    std::unique_ptr<IInterpretazioneEventi> Interprete;
    bool InterpreteMancante = false; // its creation failed and was logged
    int SettoreDebug = 1;             // the window's NumSettore

    PortaDiretto* Porta(int idx) { return idx >= 1 && idx <= static_cast<int>(Porte.size()) ? &Porte[idx - 1] : nullptr; }
};

StatoDiretto& Diretto();
DiarioDiagnostica& DiarioDiretto();
// One line of the diagnostic window, only while debug is on.
void AddVoceDiretto(const QString& testo);

// The interpreter, created by class name on first use; null (logged once)
// when it cannot be created.
IInterpretazioneEventi* InterpreteDiretto();
// A new port record on COM `porta`: its serial port and timer loaded and
// stopped. Its index.
int AddDiretto(int porta);
// The line of record n: the serial backend unless a test put its own.
LineaDiretto& LineaDi(int n);
void SetLineaDiretto(int n, std::unique_ptr<LineaDiretto> linea);
// The engine's view of the component.
ContestoDiretto ContestoDi();
// One tick of the timer of record n; an error is logged "error Diretto:Tick".
void TickPortaDiretto(int n);
// The four-digit user code the disarm button types: entry
// [Diretto] CodiceDisinserimento of the installation settings file in the
// current folder; "" when missing or not four digits.
QString CodiceDisinserimento();
// The statistics lines of record n (debug on), then the counters reset.
void StatisticheDiretto(int n);
// Every record, line, timer and the interpreter forgotten (tests).
void RilasciaDiretto();

} // namespace velkor
