// The network link class: one object per TCP/IP connection of the console
// (each slot of a TCP, TTV, TOB, TBK, TBS or TER link, each MON link), plus one
// object that the console uses for the library as a whole (InitRete,
// NotificaCentrale, InoltraRecord, ShowDebug, Uscita, ProntoPerUscire). The
// library-wide members may be called on any object; they act on the one
// network library of the program.
//
// Who listens and who connects:
// - a TER slot (server side) listens on its local port and accepts, on that
//   port, only the terminal at the slot's peer address whose announced local
//   port is the slot's remote port. Slots that share a local port (all the
//   local terminals of a server share 1500) share one listening socket.
//   A connection from an address that no slot of the port names is closed
//   as soon as it is accepted, before anything is read; the others share 16
//   handshake places, of which one address holds 2 for each slot naming it
//   (never fewer than 4 nor more than 8); a connection that sends nothing
//   within 2 s, or has not proved its key within 10 s, is closed. A refusal
//   reaches the error log at most once a minute for each address. After
//   three wrong master keys from one address, every new connection from it
//   is closed unread for 1 s, then 2 s after the next wrong key, doubling up
//   to a minute; the spell is logged once and ends with a proof that holds.
// - a MON link (terminal side) and the slots of the TCP panel links connect to
//   the peer address on their remote port and announce their local port; they
//   reconnect on their own after a loss, waiting 1, 2, 4 ... up to 32 ticks
//   (8 s) between attempts.
// Both ends prove that they hold the master key (through a key derived from
// it with PBKDF2 and the listening station's salt) before any text is taken,
// and every frame after that is encrypted and authenticated under keys of
// that session (see common/protocollo_rete.h and doc/rete.md); a peer that
// fails a check, or a frame that does not decrypt, is closed and logged, and
// nothing it sent reaches the console. The key is never logged or
// shown. A link without a master key opens no connection.
//
// What the object reports by itself, as service messages queued to Ricevi
// after the texts that came before (ss/tt: the peer station of Init; yyy: the
// slot's IdScheda on a panel link):
// - MON: 115 when the connection to the server is lost, 107 when the server
//   closed it on purpose, 110 when a connection comes back after either;
// - TER: 108 when a terminal's connection is lost, 111 when that terminal is
//   back; 120 when the terminal closed it on purpose (then nothing when it
//   connects again: it asks for its session itself);
// - TCP panel slots: 109 when the connection is lost, or has not come up by
//   the first connection test, 112 when it is back.
// The connection is tested every `timeout` minutes: an unanswered test
// (20 s) counts as a loss.
//
// Texts handed to Invia while the connection is not up are kept (at most
// 1000) and sent in order once it is up, as long as the object has not
// reported a loss or been closed since it was set up (Init, SetCodPeriferica):
// the console binds an object with SetCodPeriferica before it sends on a
// connection whose session is down, and texts written for a lost connection
// are dropped rather than delivered into a later session.
//
// Everything runs on the user-interface thread; the library's work between
// socket events is done by TickRete, which its own timer calls every 250 ms.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace velkor {

class CollegamentoRete {
public:
    CollegamentoRete();
    ~CollegamentoRete();
    CollegamentoRete(const CollegamentoRete&) = delete;
    CollegamentoRete& operator=(const CollegamentoRete&) = delete;

    // ---- per connection -------------------------------------------------

    // Sets the connection up by the port plan and opens it: a TER slot starts
    // listening, the others start connecting. A second Init sets it up anew.
    // `livello` and `conferma` are kept and shown; every connection is
    // checked with the master key whatever their value.
    void Init(const QString& tipo, int portaRemota, int portaLocale, const QString& indirizzoIP,
              qint16 link, qint16 ServIdPeer, qint16 terminalePeer, qint16 timeout, qint16 livello,
              qint16 conferma, const QString& MK);
    // The link type text (slot 1 of a TCP-family link); it does not change
    // who listens.
    void SetTipo(const QString& tipo);
    // The panel the connection carries, (0, 0) for none. Enables a disabled
    // object and makes it keep texts for its next connection.
    void SetCodPeriferica(qint16 CodPeriferica, qint16 IdScheda);
    // The code of module slot n (1..7) of a Tavelo panel; kept and shown.
    void SetSlot(qint16 n, const QString& codEprom);
    // Stops exchanging texts: closes the connection and neither accepts nor
    // makes another until SetCodPeriferica or Init.
    void Disabilita();
    bool DatiPresenti() const;
    // The oldest received text, whole; "" when none waits.
    QString Ricevi();
    // Sends one text; the texts of one object arrive in the order sent. A
    // text longer than the frame allows is not sent (logged).
    void Invia(const QString& testo);
    // The panel list: "L091", one "L092" with ServId, CodPeriferica and stamp
    // per panel, "L093". The list also tells InoltraRecord which panels the
    // peer follows.
    void InizioListaCentrali();
    void AddCentraleLista(qint16 ServId, qint16 CodPeriferica, const QString& stamp);
    void FineListaCentrali();
    // Closes the present connection, telling the peer it is closed on
    // purpose; the object then accepts or makes a new one. A Chiudi that
    // comes while a restoration message of this object is still unread is
    // about a connection already replaced, and is ignored.
    void Chiudi();

    // ---- the library ------------------------------------------------------

    // Station code (ServId x 100 + terminal number) announced to the peers,
    // and parameters 13, 9, 14, 15, 16 of the console (kept and shown).
    void InitRete(qint16 codiceStazione, int parametro13, int parametro9, int parametro14,
                  int parametro15, int parametro16);
    // Every terminal of this console (TER slots) receives "L094" for the
    // panel, with the stamp.
    void NotificaCentrale(qint16 ServId, qint16 CodPeriferica, const QString& stamp);
    // The text goes to the terminals whose last panel list holds the panel.
    void InoltraRecord(qint16 ServId, qint16 CodPeriferica, const QString& testo);
    void ShowDebug();
    // Closes every connection with a closing notice and stops listening and
    // reconnecting; connections that do not close within 2 s are cut.
    void Uscita();
    // True once no connection and no listening socket is left.
    bool ProntoPerUscire();

    // ---- state for the console's windows and tests -------------------------

    // The connection is up and both ends proved the key.
    bool Connesso() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// One tick of the library: reconnection attempts, handshake and connection
// test time-outs, listening sockets that could not be opened, the end of the
// exit. Its timer calls it; tests call it directly.
void TickRete();
// Interval of the library's timer in ms (250 by default); 0 stops it (tests).
void ImpostaIntervalloTickRete(int ms);
// For tests, which cannot stand between two consoles on the wire (the hello
// names the port it was sent to): every frame written after a handshake
// passes, whole, through `filtro` just before the socket, which may read or
// alter it. An empty function removes it.
using FiltroTrameRete = std::function<void(QByteArray& trama)>;
void ImpostaFiltroTrameRete(FiltroTrameRete filtro);
// Back to the state of a new program: listening sockets and closing
// connections dropped, station code, exit flag, frame filter and diagnostic
// record cleared.
// The objects themselves belong to their owners (tests destroy them first).
void ResetRete();

} // namespace velkor
