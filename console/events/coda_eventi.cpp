/*
 * Builds, queues and reads back the fixed-width event records that travel from the code raising an
 * event to the dispatcher. AccodaEvento checks the widths, resolves the time and the zone key and
 * appends the text made by ComponiRecordEvento to gCodaEventi; PrelevaEvento takes one out and
 * LeggiRecordEvento cuts it at the same positions. The writer, the reader and the pattern in
 * RecordEventoLeggibile share one layout, so a change of width must reach all three.
 */
#include "console/events/coda_eventi.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/links/chiavi.h"
#include "console/events/codici_evento.h"
#include "console/events/data_ora_evento.h"

#include <QRegularExpression>

namespace velkor {

namespace {

CodaTesti NuovaCodaEventi()
{
    CodaTesti coda(QStringLiteral("gCodaEventi"));
    coda.Dimensione(kCapacitaCodaEventi);
    return coda;
}

bool InTreCifre(qint16 n)
{
    return n >= 0 && n <= kMaxCodiceRecord;
}

const QString k000 = QStringLiteral("000");

} // namespace

CodaTesti gCodaEventi = NuovaCodaEventi();

void InitCodaEventi()
{
    gCodaEventi = NuovaCodaEventi();
}

// Code 38 with key 5 and kind N begins the text N038005, and day 3 of month 2 is written 0302: the
// zero padding keeps each later field at its position.
QString ComponiRecordEvento(const QString& tipo, qint16 codice, qint16 key, const QString& chiaveZona, qint16 extra,
                            const QTime& ora, const QDate& data)
{
    return tipo + Format(codice, k000) + Format(key, k000) + chiaveZona + Format(extra, k000)
           + Format(ora, QStringLiteral("hh:mm:ss")) + Format(data.day(), QStringLiteral("00"))
           + Format(data.month(), QStringLiteral("00")) + Format(data.year(), QStringLiteral("0000"))
           + QStringLiteral("1");
}

void AccodaEvento(const QString& dataOra, const QString& tipo, qint16 key, qint16 codice, qint16 zona, qint16 extra)
{
    // A fourth digit or a minus sign would push the later fields off their positions, so such
    // values are refused before anything is built. Code 0 passes, because a restore may use it for
    // the whole key.
    if (tipo.size() != 1 || !InTreCifre(codice) || !InTreCifre(key) || !InTreCifre(extra)) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("error AccodaEvento: record not queued, kind \"%1\" code %2 key %3 zone %4 extra %5")
                      .arg(tipo)
                      .arg(codice)
                      .arg(key)
                      .arg(zona)
                      .arg(extra));
        return;
    }
    QTime ora;
    QDate data;
    GetOraeData(dataOra, ora, data);

    // Without the key's peripheral the event still goes on, its zone read as
    // on a panel of no particular family.
    qint16 tipoPeriferica = -1;
    try {
        tipoPeriferica = TipoPerifericaKey(key);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error AccodaEvento"));
    }
    IndirizzoZona indirizzo;
    CreaChiaveZona(indirizzo, tipoPeriferica, codice, zona);

    gCodaEventi.Accoda(ComponiRecordEvento(tipo, codice, key, indirizzo.Chiave, extra, ora, data));
}

void AccodaAggiornamento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona)
{
    AccodaEvento(dataOra, kRecordAggiornamento, key, codice, zona, 0);
}

RecordEvento LeggiRecordEvento(const QString& testo)
{
    RecordEvento r;
    r.Testo = testo;
    r.Tipo = Left(testo, 1);
    // Positions count from 1: in N038005 the code is characters 2 to 4, giving 38, and the key
    // characters 5 to 7, giving 5.
    r.CodEvento = static_cast<qint16>(Val(Mid(testo, 2, 3)));
    r.Key = static_cast<qint16>(Val(Mid(testo, 5, 3)));
    r.ChiaveZona = Mid(testo, 8, 7);
    LeggiChiaveZona(r.ChiaveZona, r.Zona);
    r.CodiceExtra = static_cast<qint16>(Val(Mid(testo, 15, 3)));
    r.DataOra = Mid(testo, 18, 16);
    GetOraeData(r.DataOra, r.Ora, r.Data);
    return r;
}

bool RecordEventoLeggibile(const QString& testo)
{
    // The sixteen digits are code, key, zone key and extra code (3+3+7+3). The pattern alone would
    // accept 25:00:00 or day 31 of month 2, so the time and the date are also parsed.
    static const QRegularExpression forma(QStringLiteral("^[NRU][0-9]{16}([0-9]{2}:[0-9]{2}:[0-9]{2})([0-9]{8})[0-9]$"));
    const QRegularExpressionMatch m = forma.match(testo);
    return m.hasMatch() && QTime::fromString(m.captured(1), QStringLiteral("hh:mm:ss")).isValid()
        && QDate::fromString(m.captured(2), QStringLiteral("ddMMyyyy")).isValid();
}

std::optional<RecordEvento> PrelevaEvento()
{
    if (gCodaEventi.Conta() == 0)
        return std::nullopt;
    return LeggiRecordEvento(gCodaEventi.Preleva());
}

} // namespace velkor
