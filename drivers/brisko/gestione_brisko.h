// The module of the Brisko receiver driver: the table of ports, shared by
// every object of the component in the process, the panels bound to each
// port, the commands waiting for the receiver, and the state machine that
// opens the exchange (INIT, STATUS, TIME, EVAL), polls the receiver with ENQ,
// confirms its event records, sends the console's commands and reports a
// receiver that stopped answering. Everything runs on the user-interface
// thread.
#pragma once

#include "common/coda_testi.h"
#include "common/componenti/porta_driver.h"
#include "common/formato.h"
#include "drivers/brisko/trame_brisko.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <memory>
#include <optional>

namespace velkor {

// Timer interval that a numtick of 0 stands for.
constexpr qint16 kTickPredefinitoBrisko = 50; // ms

// Timing of the state machine, in ticks of the port's timer.
constexpr int kTickComandoBrisko = 15;      // idle: more than this, the oldest command
constexpr int kTickEnqBrisko = 20;          // idle: more than this, an ENQ
constexpr int kTickAttesaEnqBrisko = 50;    // waiting for the answer to a command or ENQ
constexpr int kRinviiEnqBrisko = 4;
constexpr int kTickAttesaAltriBrisko = 40;  // waiting for the answer to the other requests
constexpr int kRinviiAltriBrisko = 10;

// The event code that reports a command carried out by the receiver.
constexpr qint16 kEventoComandoEseguitoBrisko = 39;

namespace StatoBrisko {
constexpr qint16 Apertura = 0; // the opening requests, INIT first
constexpr qint16 Inattivo = 1; // commands and ENQ
constexpr qint16 Attesa = 2;   // a request waits for its answer
} // namespace StatoBrisko

struct PortaBrisko {
    qint16 Indice = 0;
    qint16 ics = 0;
    bool Aperta = false;
    qint16 Stato = StatoBrisko::Apertura;
    qint16 Ticks = 0;
    // Opening step: 0 INIT, 1 STATUS, 2 TIME, 3 EVAL.
    qint16 Fase = 0;
    bool Libera = true;
    bool Guasto = false;               // the failure text was given
    QList<qint16> CodPer;              // the panel served by the receiver on this port (none or one)
    std::optional<MessaggioBrisko> Richiesta; // sent, waiting for its answer
    qint16 Tentativi = 0;              // resends of the request
    std::optional<ComandoBrisko> ComandoSospeso; // a command whose answer never came
    std::deque<ComandoBrisko> Comandi; // waiting for the receiver
    // The receiver's frames; nothing it sends is longer than an event record.
    LettoreTramaBrisko Lettore {kMaxCorpoRicevitoreBrisko};
    // Tag of the last record confirmed since the exchange opened: the same
    // record handed out again (an answer to a resent request) is confirmed
    // again but reaches the console once.
    std::optional<quint8> UltimoRt;
    std::shared_ptr<CodaTesti> Uscita; // texts for the console
    int Scartati = 0;                  // messages received and dropped
    LogRipetuto LogScrittura;
    LogRipetuto LogPasso;
    LogRipetuto LogCrc;
    LogRipetuto LogMessaggi;
};

Tabella1<PortaBrisko>& PorteBrisko();
int NumPorteBrisko();
ElementiPorte& ElementiBrisko();
ElementoPorta* ElementoBrisko(int n);

void InitBrisko();
// Everything forgotten, control elements and diagnostic lines included (tests).
void RilasciaBrisko();

qint16 AddBrisko(qint16 porta, qint16 ics);
void SetCodPerifericaBrisko(PortaBrisko& p, qint16 CodPer);
// Queues the command on every port that serves CodPer; dropped, counted and
// logged when none does.
void ComandaBrisko(qint16 CodPer, qint16 Comando, qint16 Parametro1, qint16 Parametro2);
// Commands dropped because no port served their panel.
int ComandiScartatiBrisko();

void TimerBrisko(int n);
void TickBrisko(PortaBrisko& p);
// Handles one message of the receiver.
void DividiMessaggioBrisko(PortaBrisko& p, const MessaggioBrisko& m);

// "A"/"H", CodPer in three digits, the letter, code, zone and element.
QString TestoConsoleBrisko(QChar famiglia, qint16 CodPer, QChar lettera, qint16 codice, qint16 zona, qint16 elemento);

} // namespace velkor
