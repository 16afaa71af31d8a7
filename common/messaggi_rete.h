// The texts that consoles exchange over their network links, as far as they
// are plain text: the service message "Q" with its 13-character header and
// the panel-list texts "L". The network link class raises its own connection
// reports in the service-message form, and the console composes and reads
// every other service message with the same helpers.
#pragma once

#include <QString>

namespace velkor {

// Service-message codes that the network link object raises by itself, and
// the session request that a terminal sends when its link opens.
namespace CodiceServizio {
constexpr qint16 ApriSessione = 104;          // terminal -> server: open a session
constexpr qint16 ChiusoDalServer = 107;       // at a terminal: the server closed the connection
constexpr qint16 PersoTerminale = 108;        // at a server: a terminal's connection was lost
constexpr qint16 PersaScheda = 109;           // at a TCP panel link: one slot's connection was lost
constexpr qint16 RiapertoDopoChiusura = 110;  // at a terminal: the connection can be used again
constexpr qint16 RitornatoTerminale = 111;    // at a server: a lost terminal is reachable again
constexpr qint16 RitornataScheda = 112;       // at a TCP panel link: one slot's connection is back
constexpr qint16 PersoServer = 115;           // at a terminal: the connection to the server was lost
constexpr qint16 ChiusoDalTerminale = 120;    // at a server: a terminal closed its connection on purpose
} // namespace CodiceServizio

// Panel-list codes of the "L" texts.
namespace CodiceLista {
constexpr qint16 Inizio = 91;
constexpr qint16 Centrale = 92;
constexpr qint16 Fine = 93;
constexpr qint16 Modificata = 94;
} // namespace CodiceLista

// "Q", ss as "00", tt as "00", codice as "000", xx as "00", yyy as "000",
// then the payload. A value wider than its field widens the text (the
// receivers do not support it).
QString ComponiMsgServizio(qint16 codice, qint16 ss, qint16 tt, qint16 xx, qint16 yyy,
                           const QString& payload);

// "L" and the list code as "000"; for the codes that name a panel (92, 94,
// 95) its ServId as "00", its CodPeriferica as "000" and the stamp.
QString ComponiMsgListaCentrali(qint16 codiceLista, qint16 ServId = 0, qint16 CodPeriferica = 0,
                                const QString& stamp = QString());

// The camera text: "W", "S" to show the camera or "H" to hide it, the
// video recorder's id as "000" and the camera number on it as "000".
QString ComponiMsgVideoCameraTerminale(bool mostra, qint16 idRegistratore, qint16 camera);

// The fields of a camera text: any action letter other than "S" hides; a
// number that is not a number reads as 0.
struct CampiMsgVideoCamera {
    bool mostra = false;
    qint16 idRegistratore = 0;
    qint16 camera = 0;
};
CampiMsgVideoCamera LeggiMsgVideoCameraTerminale(const QString& testo);

// The fields of a service message, each read as a number from its positions
// (a field that is not a number reads as 0); the payload is everything after
// position 13.
struct CampiMsgServizio {
    qint16 ss = 0;
    qint16 tt = 0;
    qint16 codice = 0;
    qint16 xx = 0;
    qint16 yyy = 0;
    QString payload;
};
CampiMsgServizio LeggiMsgServizio(const QString& testo);

} // namespace velkor
