/*
 * Decodes the records a server forwards and applies them to the matching panel key. ArrivatoMON
 * takes one record per call, finds the key from the head and then branches on the kind: events go
 * to ApplicaEventoPAD, status blocks to ApplicaStatoOSP. The record leaves the ring before
 * anything is checked, so one without a key or with an unknown kind is gone, not retried.
 */
#include "console/protocols/tcp/record_server.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/data_ora_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/links/chiavi.h"
#include "console/protocols/osp/stato_osp.h"
#include "console/protocols/pad/record_pad.h"

namespace velkor {

namespace {

constexpr qint16 kNumeroMassimoOSP = 145;
// The highest zone number an event carries.
constexpr int kZonaMassimaEvento = 32767;

// A pair of hexadecimal digits at pos; 0 when it is not one.
qint16 CoppiaEsa(const QString& testo, int pos)
{
    bool ok = false;
    const int v = Mid(testo, pos, 2).toInt(&ok, 16);
    // The sign test matters because toInt would read a pair such as "-5" as a negative number.
    return ok && v >= 0 ? static_cast<qint16>(v) : qint16(0);
}

qint16 DaBCD(qint16 v)
{
    // For example the pair "45" is read as 69, and 69 / 16 = 4 with remainder 5 gives 45.
    return static_cast<qint16>((v / 16) * 10 + v % 16);
}

// The status block of an "S" record as the receiver protocol reads it.
RecordOSP StatoDaServer(const QString& r, qint16 tipoPeriferica)
{
    RecordOSP s;
    s.Settore = CoppiaEsa(r, 9);
    s.P = CoppiaEsa(r, 11);
    s.B1 = CoppiaEsa(r, 13);
    s.B2 = CoppiaEsa(r, 15);
    const qint16 b3 = CoppiaEsa(r, 17);
    qint16 n = DaBCD(CoppiaEsa(r, 19));
    // Tested before the hundreds are added, so an out-of-range number loses its two low digits but
    // keeps the hundreds from B3.
    if (n > kNumeroMassimoOSP && n != kNumeroSpeciale)
        n = 0;
    s.K = static_cast<qint16>(b3 % 16);
    // The high half of B3 carries the hundreds and the low half is K: B3 0x21 with number 45 gives
    // K 1 and NumeroEsteso 245.
    s.NumeroEsteso = static_cast<qint16>(n + 100 * (b3 / 16));
    s.Numero = tipoPeriferica == 2 ? s.NumeroEsteso : n;
    return s;
}

} // namespace

EventoServer LeggiEventoServer(const QString& r)
{
    EventoServer e;
    e.tipo = Mid(r, 9, 1);
    e.codice = CampoNumerico(r, 10, 3);
    e.zona = r.size() == 27 || r.size() == 28 ? CampoNumerico(r, 13, 3) : qint16(0);
    // Each pair is a record length and the number of closing characters that hold the date and
    // time.
    e.dataOra = DataOraInCoda(r, {{24, 12}, {27, 12}, {25, 13}, {28, 13}, {31, 16}});
    return e;
}

qint16 SettoreServer(const QString& r)
{
    const qint16 settore = CampoNumerico(r, 7, 2);
    return settore > kSettoreMassimo ? kTuttiSettori : settore;
}

bool ArrivatoMON(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link))
        return false;
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    if (ring.Conta <= 0)
        return false;
    const QString r = PrelevaBuffer(ring);
    const QString tipo = Mid(r, 1, 1);
    const qint16 ServId = CampoNumerico(r, 2, 2);
    const qint16 CodPeriferica = CampoNumerico(r, 4, 3);
    qint16 settore = SettoreServer(r);
    // In an "H" record positions 7-8 are zone digits, so reading them as a sector would look up
    // the wrong key.
    if (tipo == QLatin1String("H") || tipo == QLatin1String("Q") || tipo == QLatin1String("U"))
        settore = kTuttiSettori;
    const qint16 key = FindKeyServCod(ServId, CodPeriferica, settore);
    if (key == -1)
        return false;
    const QString evento = Mid(r, 9, 1);
    const qint16 codice = CampoNumerico(r, 10, 3);
    if (tipo == QLatin1String("Z")) {
        IndirizzoZona a;
        LeggiChiaveZona(Mid(r, 13, 7), a);
        ApplicaEventoPAD(DataOraInCoda(r, {{31, 12}, {32, 13}, {35, 16}}), key, evento, codice, a.Zona);
        return true;
    }
    if (tipo == QLatin1String("H")) {
        // Summed as int because the digits can reach 99999, beyond a qint16. Digits 0 and 1 with
        // units 234 give zone 1234.
        const int zona = CampoNumerico(r, 13, 3) + 1000 * CampoNumerico(r, 8, 1) + 10000 * CampoNumerico(r, 7, 1);
        if (zona > kZonaMassimaEvento) {
            // One line a minute for the link, with the count of the others.
            LogContato(0, link, 0, QStringLiteral("ArrivatoMON: zone %1 out of range, record dropped: %2").arg(zona).arg(r),
                       QStringLiteral("ArrivatoMON: zone out of range"), FonteCollegamento(link));
            return false;
        }
        // The zone ends at position 15, so 13 more characters make exactly 28.
        const QString dataOra = r.size() == 28 ? Right(r, 13) : GetDataOra();
        ApplicaEventoPAD(dataOra, key, evento, codice, static_cast<qint16>(zona));
        return true;
    }
    if (tipo == QLatin1String("P") || tipo == QLatin1String("D")) {
        const EventoServer e = LeggiEventoServer(r);
        ApplicaEventoPAD(e.dataOra, key, e.tipo, e.codice, e.zona);
        return true;
    }
    if (tipo == QLatin1String("S")) {
        ApplicaStatoOSP(Right(r, 16), key, StatoDaServer(r, TipoPerifericaKey(key)));
        return true;
    }
    return false;
}

} // namespace velkor
