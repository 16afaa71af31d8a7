// The link, slot and workstation records, as the links database describes
// them. The console and the links configuration program share these records
// and the readers and writers of Links.mdb (common/links_db.h).
//
// A link (`Collegamento`) is one serial port, one driver component, one group
// of TCP/IP connections, the connection to a server, or a pseudo-link that only
// groups devices. Its slots (`Schedino`) are the addresses on it, each of which
// may carry one supervised peripheral. `Postazione` is this workstation and
// its role in the console network.
#pragma once

#include "common/formato.h"
#include "common/registro_componenti.h"

#include <QString>
#include <array>
#include <memory>

namespace velkor {

class CollegamentoRete;

// Roles of a workstation (`tipoWKS`).
namespace RuoloWKS {
constexpr qint16 StandAlone = 0;
constexpr qint16 Server = 1;
constexpr qint16 SlaveServer = 2;
constexpr qint16 TerminaleLocale = 3;
constexpr qint16 TerminaleRemoto = 4;
} // namespace RuoloWKS

// Sectors 0..32 of a slot, each with the index of its key.
constexpr int kNumSettori = 33;

// One panel of a terminal slot's panel list.
struct VoceListaTerminale {
    qint16 codperiferica = 0;    // 0 or -1: the entry is no longer valid
    qint16 ServId = 0;
    int IndicePeriferica = 0; // position in the list of all peripherals (32-bit: it may pass 32,767); 0 not found, -1 removed
    bool Sottoscritta = false;   // the terminal subscribed to the panel
};

// One slot of a link: a row of table Schedini or a default slot. The field
// initialisers are those of a new slot; InitSlot gives a slot the defaults.
struct Schedino {
    qint16 CodPeriferica = 0;                 // 0 none, -1 after the peripheral was removed
    std::array<qint16, kNumSettori> KeySettore{}; // per sector its key index; 0 no key
    QString Descrizione;
    qint16 IDseriale = 0;                     // owner link
    // Address; on a TER link the terminal's station code; on a MON link the
    // listed panel, CodPeriferica + ServId x 1000, which passes 32,767 from
    // ServId 33 on: 32-bit (that one is never sent to another console).
    qint32 IdScheda = 0;
    QString IndPAD = QStringLiteral("11111111");
    qint16 ServId = 0;
    qint16 NumTerminale = 0;
    std::array<qint16, 4> SA{255, 255, 255, 255};
    QString IndirizzoIP = QStringLiteral("255.255.255.255");
    qint16 PortaBase = 1001;
    qint16 Remoto = 0;                        // -1 a remote terminal (stored yes/no)
    bool Abilitato = true;
    bool Connesso = false;
    bool Guasto = false;
    bool AttesaLogin = false;
    qint16 timeout = 10;
    Tabella1<VoceListaTerminale> ListaCentrali;
    bool OperatoreLoggato = false;
    QString CodiceOperatore;
    QString PasswordOperatore;
    QString FiltroEventi = QStringLiteral("1");
    bool StatoRichiesto = false;
    bool StatoConfermato = false;
    bool Allineata = false;
    QString UltimaModifica = QStringLiteral("00:00:0000000000");
    qint16 livello = 0;
    qint16 conferma = 0;                      // -1 signed confirmation (stored yes/no)
    QString MK;                               // master key in clear
    std::shared_ptr<CollegamentoRete> OggettoRete;
    // Links program: the id the slot had before it was marked deleted (id -1).
    qint16 IdSchedaPrec = 0;

    int NumCentrali() const { return ListaCentrali.Conta(); }
};

// One link, a row of table Config.
struct Collegamento {
    qint16 IDseriale = 0; // -1 in the links program: marked deleted
    QString tipo;         // link type code, see the TipoLink constants
    QString Descrizione;
    qint16 Porta = 0;     // COM port; on a MON link the peer station code
    QString Baude;
    QString Parita;
    QString DataBit;
    QString StopBit;
    qint16 Remoto = 0;    // -1: the peer is a remote station (stored yes/no)
    bool Modificato = false;
    bool LoggatoSuServer = false;
    bool PasswordRichiesta = false;
    bool Aperto = false;
    bool LoginAccettato = false;
    bool ChiusoDaServer = false;
    bool LoginInCorso = false;
    qint16 livello = 0;
    qint16 conferma = 0;  // -1 signed confirmation (stored yes/no)
    QString MK;           // master key in clear
    qint16 TimeOut = 0;   // at least 1 once read from the database
    qint16 ServIdPeer = 0;
    qint16 TerminalePeer = 0;
    std::array<qint16, 4> MA{};
    QString IndirizzoIP;
    Tabella1<Schedino> Schedini;
    qint16 IndiceInRicezione = 0;
    std::shared_ptr<Componente> DriverTavelo;
    std::shared_ptr<Componente> DriverOrbex;
    std::shared_ptr<Componente> DriverBrisko;
    std::shared_ptr<CollegamentoRete> OggettoRete;
    // Links program: the id the link had before it was marked deleted; -1 while live.
    qint16 IDserialePrec = -1;

    int NumSchedini() const { return Schedini.Conta(); }
};

// This workstation, the first row of table CfgWKS.
struct Postazione {
    QString Descrizione;
    QString DBPath;        // folder of the server databases, ending in "/", or empty
    qint16 IdWKS = 10;     // ServId x 100 + terminal number
    qint16 ServId = 0;
    qint16 NumTerminale = 10;
    QString DBServer;      // full path of this server's installation database
    qint16 tipoWKS = RuoloWKS::StandAlone;
    qint16 livello = 0;
    qint16 conferma = 0;   // -1 signed confirmation (stored yes/no)
    QString MK;            // master key in clear

    // The station code carried by commands and service messages.
    qint16 CodiceStazione() const { return static_cast<qint16>(ServId * 100 + NumTerminale); }
};

// Link type codes.
namespace TipoLink {
inline const QString LIR = QStringLiteral("LIR");
inline const QString DIR = QStringLiteral("DIR");
inline const QString PAD = QStringLiteral("PAD");
inline const QString SCH = QStringLiteral("SCH");
inline const QString TVL = QStringLiteral("TVL");
inline const QString BRK = QStringLiteral("BRK");
inline const QString OBX = QStringLiteral("OBX");
inline const QString TCP = QStringLiteral("TCP");
inline const QString TTV = QStringLiteral("TTV");
inline const QString TOB = QStringLiteral("TOB");
inline const QString TBK = QStringLiteral("TBK");
inline const QString TBS = QStringLiteral("TBS");
inline const QString TER = QStringLiteral("TER");
inline const QString MON = QStringLiteral("MON");
inline const QString REL = QStringLiteral("REL");
inline const QString TLC = QStringLiteral("TLC");
inline const QString CMD = QStringLiteral("CMD");
} // namespace TipoLink

// The four octets joined with ".", each as a plain decimal number.
QString TestoIndirizzoIP(const std::array<qint16, 4>& ottetti);

// A stand-alone workstation: server 1, terminal 0, station code 100.
Postazione PostazioneAutonoma(const QString& descrizione);
// A serial link at "9600,N,8,1" whose id is also its COM port number, with
// the open network address 255.255.255.255 and no slots.
Collegamento LinkSeriale(qint16 id, const QString& tipo, const QString& descrizione);

// Gives a slot the defaults of a new slot. The operator fields and the
// connection settings (livello, conferma, MK) are left as they are.
void InitSlot(Schedino& slot);
// Copies a slot field by field: its address, bindings, flags, filter, keys and
// terminal panel list. The operator fields, the subscription flags, the
// modification stamp, the connection settings and the connection object are
// not copied.
void CopiaSlot(const Schedino& sorgente, Schedino& destinazione);
// Makes `destinazione` a working copy of the link table: each link's
// configuration and its slots (each slot reset with InitSlot, then copied with
// CopiaSlot). Connection settings, connection flags and objects are not copied.
void CopiaLinks(const Tabella1<Collegamento>& sorgente, Tabella1<Collegamento>& destinazione);

// A remote terminal's event filter holds one character per event code from 1
// to kCodiciFiltroEventi. The filter dialog and the forwarding read it the same
// way: a filter shorter than the code lets that code through (a new slot's "1"
// forwards everything), a character counts as forwarded when its digit is odd,
// and a character that is no digit blocks the code.
constexpr int kCodiciFiltroEventi = 122;
bool CodiceInoltrato(const QString& filtro, int codice);

} // namespace velkor
