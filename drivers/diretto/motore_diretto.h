// The link engine of a keypad-bus port, counted in engine steps: it gathers
// and checks the panel's status messages, watches the DSR strobe for the
// moment a keypad may answer the panel's address poll, answers it one byte
// per rising edge, waits for the panel's poll of that keypad (246, then the
// address), sends the key frame at two stop bits and waits for the panel to
// echo its first byte; it reopens the port when the panel stays silent.
//
// Fase (byte phase): -1 before the first status message; 0 idle; 1 wait for
// 246; 2 wait for the keypad address; 3 send the frame; 4 wait for the
// acknowledgement; 5 end of an exchange; 6 restore the receive settings; 8 a
// status message arriving; 9 drop the input after an error.
// StatoIC (DSR state): 0 until the first status message ends; 41 idle; 42 a
// frame ready, watching the strobe; 43 answering the address poll; 44
// answered, waiting for the poll; 45 a status message arriving.
#pragma once

#include "drivers/diretto/messaggi_diretto.h"

#include <QString>
#include <array>

namespace velkor {

// The line under the engine. The serial backend (LineaSerialeDiretto) sits on
// the console's serial layer; tests give a line whose DSR level and incoming
// bytes follow the engine step. Calls may throw on a port that fails.
class LineaDiretto {
public:
    virtual ~LineaDiretto() = default;
    virtual void Apri() = 0;
    virtual void Chiudi() = 0;
    virtual bool Aperta() const = 0;
    virtual void SetImpostazioni(const QString& testo) = 0;
    virtual void SetDTR(bool attivo) = 0;
    virtual bool DSR() = 0;
    // True once for every break the line saw since the last call.
    virtual bool Break() = 0;
    virtual int InAttesa() = 0;
    virtual int LeggiByte() = 0;
    virtual void ScriviByte(quint8 b) = 0;
    // Waits until the bytes written have left for the line.
    virtual void Svuota() {}
    // Called at the start of every engine step.
    virtual void NuovoPasso() {}
};

inline const QString kImpostazioniRicezione = QStringLiteral("4800,e,8,1");
inline const QString kImpostazioniTrama = QStringLiteral("4800,e,8,2");

// Thresholds, in engine steps.
constexpr int kPassiExtraStrobo = 3000;     // more steps in one tick while watching the strobe
constexpr int kPassoBreakAzzerato = 20000;  // no status message: the break flag is cleared
constexpr int kPassoRiapertura = 27500;     // no status message: the port is reopened
constexpr int kMaxPassiFase = 30000;        // one byte phase this long: the port is reopened
constexpr int kMaxConta = 30000;
constexpr int kMaxPassiMessaggio = 400;     // a status message not complete by then is dropped
constexpr int kMaxPassiRiscontro = 2000;    // no acknowledgement by then: the frame goes again
constexpr int kPausaErrore = 1000;          // after a wrong 246 and after every acknowledged frame
constexpr int kMaxDsrStatistica = 1000;

// One port: the message and frame fields, and the engine's own.
struct PortaDiretto : MessaggiDiretto {
    int Indice = 0;
    int Fase = -1;
    int StatoIC = 0;
    int LivelloDSR = 0;
    int IndiceStato = 0;
    int Conta = 0;
    int ContaFase = 0;
    int UltimaFase = 0;
    bool FronteDiscesa = false;
    bool FronteSalita = false;
    int DsrOnMin = 1000;
    int DsrOnMax = 0;
    bool SalitaRilevata = false;
    int IndiceIndirizzo = 0;
    int TickDsrOn = 0;
    int TickRisposta = 0;
    int ContaMessaggio = 0;
    bool BreakVisto = false;
    // Statistics.
    int ErroriQ1 = 0;
    int ErroriQ2 = 0;
    int ErroriQ3 = 0;
    int Tentativi = 0;
    int Errori = 0;
    int RicezMin = 1000;
    int RicezMax = 0;
    int TentativiComando = 0;
    std::array<int, 10> SpeditoDopo {};
    int MessaggiScartati = 0;   // status messages with a wrong checksum
    int MessaggiIncompleti = 0; // status messages that did not complete in time
};

// What the engine needs from its component.
struct ContestoDiretto {
    int MinTick = 2;
    int Limite = 10;
    InterpretaMessaggioFn Interpreta;
    RigaDebugFn Debug;          // unset while debug is off
    QString CodiceUtente;       // typed by the debug disarm command
    int SettoreDebug = 1;
};

// Back to the state of a new port (the keyboard queue emptied).
void ClearDiretto(PortaDiretto& p, int indice);
// One engine step.
void PassoLinea(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c);
void PassoDSR(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c);
void RiceviTrasmetti(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c);
void RiceviByte(PortaDiretto& p, int b, const ContestoDiretto& c);
// One timer tick: a step, then more while answering the address poll, or
// while watching the strobe (up to kPassiExtraStrobo more, not during a
// pause). An error skips the rest of its step; the first is returned (0: none).
int TickDiretto(PortaDiretto& p, LineaDiretto& linea, const ContestoDiretto& c);

} // namespace velkor
