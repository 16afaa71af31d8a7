/*
 * Turns a queued event record into the texts shown to the operator and, once acknowledged, into a
 * row of the event table and a new event. AccodaAck puts a record on the waiting queue,
 * DescriviRecordAck builds its labels, and RegAcknoledge registers the answer. The last two
 * functions work out when a record left unanswered is due for automatic acknowledgement; they only
 * calculate, and the caller has to act on the result.
 */
#include "console/events/riconoscimento.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/links/chiavi.h"
#include "console/base/code_testi_console.h"
#include "console/base/parametri.h"
#include "console/events/allarmi_ripresi.h"
#include "console/events/letture_eventi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/orologio_eventi.h"
#include "console/events/pesca_evento.h"
#include "console/installation/periferica.h"

namespace velkor {

qint16 gAckAperto = 0;

namespace {

// The site and the zone part of the event line, by the kind of address.
void DescriviZona(const KeyPeriferica& k, const TPeriferica& p, const IndirizzoZona& a, TestiAck& t)
{
    // Inputs and module sensors: the peripheral and its slot card.
    const auto conScheda = [&] {
        // The slot number is checked before it is used as an index; outside 1 to kMaxSlot the
        // peripheral's name stands without a card description.
        const bool valida = a.Slot >= 1 && a.Slot <= kMaxSlot;
        return k.NomePeriferica + QLatin1Char(' ') + (valida ? p.Slot[static_cast<size_t>(a.Slot)].Descrizione : QString());
    };
    switch (a.Tipo) {
    case TipoIndirizzo::ElementoZona: {
        const qint16 z = a.ZonaBrisko;
        t.Label1 = k.NomePeriferica;
        t.Label2 += QLatin1Char(' ');
        // Label2 is extended, not set, because the caller has already put time, date and event
        // name in it. A zone number outside the peripheral's zones is shown with code 0 instead of
        // being looked up.
        if (z >= 1 && z <= p.NumZoneBrisko && p.ZoneBrisko.Valido(z))
            t.Label2 += QString::number(p.ZoneBrisko[z].Codice) + QLatin1Char('-') + Str(a.ElementoZona);
        else
            t.Label2 += QStringLiteral(" 0-") + QString::number(a.ElementoZona);
        break;
    }
    case TipoIndirizzo::Sensore:
        t.Label1 = k.NomeKey;
        t.Label2 += QLatin1Char(' ') + Str(a.Sensore);
        break;
    case TipoIndirizzo::IngressoSlot:
    case TipoIndirizzo::SensoreSlot:
        t.Label1 = conScheda();
        t.Label2 += QLatin1Char(' ') + Str(a.Sensore);
        break;
    default:
        // No sensor to name: the unit, so that no text of an earlier record stays.
        t.Label1 = k.NomeKey;
        // Leaves before the sensor lookup, so both action texts stay empty.
        return;
    }
    if (const TSensore* sensore = SensoreDiZona(p, a)) {
        t.Label3 = sensore->Azione1;
        t.Label4 = sensore->Azione2;
    }
}

} // namespace

void AccodaAck(const QString& record)
{
    gCodaAck.Accoda(record);
    // Refreshed after the record is queued, so that the indicator counts it.
    UpdateLedAck();
}

TestiAck DescriviRecordAck(const QString& record)
{
    TestiAck t;
    try {
        const RecordEvento r = LeggiRecordEvento(record);
        // Built before the key is looked up, so if that lookup fails the operator still sees the
        // moment and the event name.
        t.Label2 = Format(r.Ora, QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
                   + Format(r.Data, QStringLiteral("ddddd")) + QLatin1Char(' ') + GetDescrEvento(r.CodEvento);
        const KeyPeriferica& k = gKeys[r.Key];
        DescriviZona(k, PerifericaKey(r.Key), r.Zona, t);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("SetCurrentAck"));
    }
    return t;
}

void RegAcknoledge(const QString& record, qint16 codice)
{
    // Outside the try block: an exception from reading the record reaches the caller, and nothing
    // is written or queued.
    const RecordEvento r = LeggiRecordEvento(record);
    // Taken once, so that the table row and the queued event carry the same moment.
    const QDateTime adesso = Adesso();
    RicordaChiesto(r);
    try {
        RigaEventi riga;
        riga.CodPeriferica = CodPerifericaKey(r.Key);
        riga.ServId = ServIdKey(r.Key);
        riga.NumSettore = SettoreKey(r.Key);
        // The row's type is the acknowledgement and EvAck the event it answers: code 38 given for
        // an event of code 5 is stored as TipoEvento 38, EvAck 5.
        riga.TipoEvento = codice;
        riga.EvAck = r.CodEvento;
        riga.NumZona = r.Zona.Zona;
        // Rebuilt without milliseconds: 10:15:42.730 is stored as 10:15:42.
        riga.oraEvento = QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second());
        riga.dataEvento = adesso.date();
        riga.stato = 1;
        riga.OperatoreEvento = LettureEventi().OperatoreCorrente();
        ScriviRigaEventi(riga);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("RegAcknoledge"));
    }
    // The acknowledgement is an event of its own, shown, filtered, printed
    // and forwarded like any other, also when its row could not be written.
    AccodaEvento(TestoDataOra(adesso), kRecordNuovo, r.Key, codice, r.Zona.Zona, r.CodEvento);
}

int SecondiAckAutomatico()
{
    // Valido comes first because the parameter may not be loaded, and the index would then be out
    // of range.
    if (!gParametri.Valido(kParametroMinutiAck) || gParametri[kParametroMinutiAck] <= 0)
        return 0;
    return gParametri[kParametroMinutiAck] * 60;
}

bool AckAutomaticoScaduto(const QDateTime& inizio, const QDateTime& adesso)
{
    const int secondi = SecondiAckAutomatico();
    // Without this test a timeout of 0 would count as expired at once, since 0 seconds elapsed
    // already satisfies the comparison below.
    if (secondi <= 0)
        return false;
    // With 3 minutes the limit is 180: false after 179 seconds, true at 180. If the clock was set
    // back, secsTo is negative and the answer is false.
    return inizio.secsTo(adesso) >= secondi;
}

} // namespace velkor
