// The module of the Tavelo receiver driver: the table of ports, shared by
// every object of the component in the process, the units of each port by
// unit code with their module codes and prepared texts, the commands waiting
// for each unit, and the state machine that serves the bound units of a port
// in turn: identify a unit, ask it for its active events again, then poll it,
// and report a unit that stopped answering. Everything runs on the
// user-interface thread.
#pragma once

#include "common/coda_testi.h"
#include "common/componenti/porta_driver.h"
#include "common/formato.h"
#include "drivers/tavelo/testi_tavelo.h"

#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace velkor {

constexpr qint16 kTickPredefinitoTavelo = 50; // ms, for a numtick of 0

// Timing of the state machine, in ticks of the port's timer.
constexpr int kTickComandoTavelo = 15;  // idle: more than this, the oldest command of the unit
constexpr int kTickRichiestaTavelo = 20; // idle: more than this, a prepared request
constexpr int kTickAttesaTavelo = 50;   // waiting for an answer
constexpr int kRinviiTavelo = 10;

// Lines handled in one tick at most: several ticks' worth at the line's
// rate, few enough that a flood cannot hold the tick.
constexpr int kRigheTickTavelo = 32;

constexpr int kSlotModuliTavelo = 7;

namespace StatoTavelo {
constexpr qint16 Inattivo = 0;
constexpr qint16 Attesa = 1;
} // namespace StatoTavelo

// What a unit is asked when no command waits.
namespace FaseTavelo {
constexpr qint16 Identifica = 0; // "$uuuIv": its identity answer restores it
constexpr qint16 Riallinea = 1;  // "(uuu4r700)XZ": its active events again
constexpr qint16 Interroga = 2;  // "(uuu2ak)XZ": the next event
} // namespace FaseTavelo

struct UnitaTavelo {
    QString Codice;                   // unit code, "aaa".."azz"
    qint16 CodPer = 0;                // 0: not served
    std::array<QString, kSlotModuliTavelo + 1> Moduli; // module codes of slots 1..7
    // The prepared texts: poll, events again, silence, reset, identity.
    QString TestoPoll, TestoRiallinea, TestoTacita, TestoResetta, TestoIdentifica;
    qint16 Fase = FaseTavelo::Identifica;
    bool Guasto = false;              // the failure text was given
    std::deque<QString> Comandi;      // request texts waiting for the unit
};

struct PortaTavelo {
    qint16 Indice = 0;
    qint16 ics = 0;
    bool Aperta = false;
    qint16 Stato = StatoTavelo::Inattivo;
    qint16 Ticks = 0;
    bool Libera = true;
    Tabella1<UnitaTavelo> Unita;
    qint16 UnitaCorrente = 0;         // 0 = none: the timer does nothing
    QString Richiesta;                // sent, waiting for its answer
    bool RichiestaComando = false;    // the request came from the command queue
    qint16 Tentativi = 0;
    LettoreRisposteTavelo Lettore;
    std::shared_ptr<CodaTesti> Uscita;
    int Scartati = 0;                 // answers received and dropped
    LogRipetuto LogScrittura;
    LogRipetuto LogPasso;
    LogRipetuto LogRisposte;
    qint64 Traboccati = 0;            // the reader's dropped bytes seen by the last tick
    bool Trabocco = false;            // a spell of dropped input is under way (logged once)

    UnitaTavelo& Corrente() { return Unita[UnitaCorrente]; }
};

Tabella1<PortaTavelo>& PorteTavelo();
ElementiPorte& ElementiTavelo();
ElementoPorta* ElementoTavelo(int n);

void InitTavelo();
void RilasciaTavelo();

qint16 AddTavelo(qint16 porta, qint16 ics);
void AddCentraleTavelo(PortaTavelo& p, const QString& CodEprom, qint16 CodPer);
void SetSlotCodEpromTavelo(PortaTavelo& p, const QString& CodEprom, qint16 NumSlot, const QString& CodEpromSlot);

// Queues a request text for the unit of CodPer on every port; dropped,
// counted and logged when no port serves CodPer.
void ComandoTavelo(qint16 CodPer, const std::function<QString(const UnitaTavelo&)>& testo);
void TacitaTavelo(qint16 CodPer);
void ResettaTavelo(qint16 CodPer);
void EscludiTavelo(qint16 CodPer, const QString& c, qint16 Slot, qint16 l, const QString& t, qint16 nz);
int ComandiScartatiTavelo();

void TimerTavelo(int n);
void TickTavelo(PortaTavelo& p);
void GestisciRispostaTavelo(PortaTavelo& p, const QString& riga);

// "H", CodPer, line and slot digits, kind, code, zone and the name or values.
QString TestoConsoleTavelo(qint16 CodPer, int linea, int slot, QChar tipo, int codice, int zona, const QString& testo);

} // namespace velkor
