// The module of the panel-bus driver: the table of ports and their panels,
// shared by every object of the component in the process, and the procedures
// that serve them (port and panel set-up, the state machine of each port, the
// reading of replies, the decoding into console texts, the command items).
// Everything runs on the user-interface thread.
#pragma once

#include "common/coda_testi.h"
#include "common/componenti/porta_driver.h"
#include "common/componenti/serie_errori.h"
#include "common/formato.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace velkor {

constexpr int kNumUsciteOrbex = 256;
// Sequence byte of a new panel.
constexpr qint16 kSequenzaInizialeOrbex = 17;

// Timing of the state machine, in ticks of the port's 10 ms timer.
constexpr int kTickIntervalloOrbex = 10;   // ms
constexpr int kTickMinimiInvio = 6;        // state 1: ticks before a request is written
constexpr int kTickAttesaRisposta = 50;    // state 2: more than this and the request goes again
constexpr int kRinviiPrimaDelGuasto = 10;  // the 11th time-out reports the failure
constexpr int kTickAttesaTrama = 100;      // state 3: more than this without a frame, back to state 1
constexpr int kPassoSequenza = 16;
constexpr int kBlocchiSaltatiDopoComando = 2;
// A data block longer than this is no panel's: every record of every kind fits
// well within it. A panel that keeps saying that more data follows would
// otherwise grow the gathered block without end.
constexpr int kMaxBloccoOrbex = 16384;

// States of a port.
namespace StatoOrbex {
constexpr qint16 Scegli = 0;
constexpr qint16 Invio = 1;
constexpr qint16 Attesa = 2;
constexpr qint16 Risposta = 3;
} // namespace StatoOrbex

// One panel on a port.
struct CentraleOrbex {
    qint16 CodPer = 0;                // 0: not served
    qint16 Address = 0;
    QByteArray RichiestaTenuta;       // unscrambled, type byte first; empty = none
    QByteArray UltimaTrama;           // last wire frame built for the panel
    qint16 Sequenza = kSequenzaInizialeOrbex;
    QByteArray UltimaRisposta;        // last checksummed frame received
    qint16 IndirizzoRisposta = 0;
    qint16 TipoRisposta = 0;
    QByteArray DatiRisposta;          // descrambled payload of the last reply
    qint16 SB = 0;
    QByteArray UltimoBlocco;          // last data block decoded
    qint16 Salta = 0;                 // complete data blocks still to pass over
    qint16 FlagTastiera = 0;
    QByteArray Blocco;                // data block being gathered
    bool BloccoScartato = false;      // the block went past its cap: its frames are dropped
    std::array<bool, kNumUsciteOrbex + 1> Polarita{}; // 1..256, true = inverted
    std::array<bool, kNumUsciteOrbex + 1> Abilitato{}; // 1..256, true = reported
    qint16 Tentativi = 0;             // resends since the last answer
    bool Guasto = false;              // the link to the panel is reported failed
    std::vector<qint32> ValoriStato;  // the state reported last
    std::shared_ptr<CodaByte> Comandi; // command items waiting for the next data request
};

// One serial port with the panels behind it.
struct PortaOrbex {
    qint16 Indice = 0;                // its place in the table, and its control elements
    qint16 CentraleCorrente = 0;      // 0 = none: the port's timer does nothing
    qint16 ics = 0;                   // the console's link index
    bool Aperta = false;
    qint16 Stato = StatoOrbex::Scegli;
    qint16 Ticks = 0;
    bool TramaPronta = false;
    QByteArray TramaRicevuta;
    QByteArray BufferRicezione;
    bool Libera = true;
    Tabella1<CentraleOrbex> Centrali;
    std::shared_ptr<CodaTesti> Uscita; // texts for the console
    LogRipetuto LogScrittura;         // failed writes, logged once then one in a hundred
    LogRipetutoPerTipo LogPasso;      // failed steps and replies that cannot be read, by kind
    SerieErrori Apertura;             // a port that will not open: tried again after a pause

    CentraleOrbex& Corrente() { return Centrali[CentraleCorrente]; }
};

// The port table, 1-based; NumPorteOrbex() is its length.
Tabella1<PortaOrbex>& PorteOrbex();
int NumPorteOrbex();
// The serial port and timer of port n (loaded by AddOrbex).
ElementiPorte& ElementiOrbex();
ElementoPorta* ElementoOrbex(int n);

// Port table emptied (the control elements stay, for the next AddOrbex).
void InitOrbex();
// Everything forgotten, control elements included (tests).
void RilasciaOrbex();

void InitPortaOrbex(PortaOrbex& p, qint16 ics);
void InitCentraleOrbex(CentraleOrbex& c);

// A new port record for COM port `porta` and link `ics`; its index.
qint16 AddOrbex(qint16 porta, qint16 ics);
void AddCentraleOrbex(PortaOrbex& p, qint16 Address, qint16 CodPer);
void SetPolaritaOrbex(PortaOrbex& p, qint16 Address, qint16 NumeroRele, bool Pol);
void SetAbilitatoOrbex(PortaOrbex& p, qint16 Address, qint16 NumeroRele, bool Valore);

// The timer event of port n: one step of its state machine when it has a
// current panel; any error is logged and the port freed.
void TimerOrbex(int n);
// One step of the state machine of a port (frame reading and the current
// state's step).
void TickOrbex(PortaOrbex& p);
void SetStato(PortaOrbex& p, qint16 s);

// Frames of the current panel.
void InvioComandoOrbex(PortaOrbex& p, const QByteArray& richiesta);
void RinviaTrama(PortaOrbex& p);
void RiceviTrama(PortaOrbex& p);
void LeggiRisposta(CentraleOrbex& c);
void DividiMessaggio(PortaOrbex& p);

// Decoding of the current panel's data block and keypad flags into texts.
void InterpretaRXREP(PortaOrbex& p);
void GeneraEventoConsole(PortaOrbex& p, QChar lettera, qint32 valore);
void FlagTastieraOrbex(PortaOrbex& p, quint8 f);
// A record whose index reaches 1000 is skipped and logged once per process;
// this lets the next one be logged again (tests).
void AzzeraSegnalazioniDecodifica();

// The three-byte item of a console command; throws Errore 6 (overflow) when
// a byte falls outside 0..255; empty for a command the bus does not know.
QByteArray VoceComandoOrbex(qint16 Comando, qint16 Parametro);
// Queues the item on every panel with that CodPer on every port.
void ComandaOrbex(qint16 CodPer, qint16 Comando, qint16 Parametro);

// The text "G", CodPer in three digits, the letter, the code, sector and element.
QString TestoConsoleOrbex(qint16 CodPer, QChar lettera, const QString& codice, const QString& settore,
                          const QString& elemento);

} // namespace velkor
