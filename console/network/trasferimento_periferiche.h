// Panel configurations between consoles: the server sends a terminal slot the
// records of one peripheral (DownLoadDato, DownLoadPeriferica) when the
// terminal asks for it (201); a remote terminal receives them (202 .. 203)
// into its list of all peripherals, one panel at a time, and then subscribes
// to the panels of its list six at a time (121 / 122).
//
// The panel in transfer is kept per MON link with its ServId and
// CodPeriferica: a field record applies only when it names that panel, and a
// new list, a loss of the session or the end of the transfer closes it.
#pragma once

#include <QString>

namespace velkor {

struct TPeriferica;

// Writes `codice` as three digits into characters 6-8 of `intestazione` (the
// caller's text changes), then sends intestazione & dati through the network
// object of slot `slot` of link `link`. Logs "errore DownLoadDato".
void DownLoadDato(qint16 link, qint16 slot, qint16 codice, QString& intestazione, const QString& dati);
// Every record of `rec`, 202 to 203. Logs "errore DownLoadPeriferica".
void DownLoadPeriferica(qint16 link, qint16 slot, const TPeriferica& rec);

// One panel configuration message (200..299, "Q" or "U") received on `link`.
void RiceviDatiPeriferica(qint16 link, const QString& testo);

// Terminal: asks the configuration of the first listed panel whose copy is
// not aligned (201), or, when all are, goes on with the subscriptions.
void RichiediAllineamento(qint16 link);
// Terminal: up to six subscriptions (121) for the listed panels neither
// confirmed nor asked.
void RichiediStatoPeriferiche(qint16 link);
// Terminal: the first listed panel with that pair is aligned / its
// subscription confirmed.
void SegnaPerifericaAllineata(qint16 link, qint16 ServId, qint16 CodPeriferica);
void SegnaPerifericaConfermata(qint16 link, qint16 ServId, qint16 CodPeriferica);

// Closes the transfer open on `link` (its end, a new list, a lost session).
// The records refused in it are logged in one line, with their count.
void ChiudiTrasferimentoPeriferica(qint16 link);
// Forgets every open transfer (tests).
void ResetTrasferimentoPeriferiche();

// The payload of a configuration request: a fixed filler, never a stamp.
inline const QString kRiempitivoRichiesta = QStringLiteral("0000000000000");

} // namespace velkor
