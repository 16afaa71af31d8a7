#include "console/events/riconoscimento.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/core/chiavi.h"
#include "console/core/code_testi_console.h"
#include "console/core/parametri.h"
#include "console/events/agganci_eventi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/orologio_eventi.h"
#include "console/installation/periferica.h"

namespace velkor {

qint16 gAckAperto = 0;

namespace {

void AzioniSensore(const TSensore& s, TestiAck& t)
{
    t.Label3 = s.Azione1;
    t.Label4 = s.Azione2;
}

// The unit and the slot card of the address: Label1 of inputs and module
// sensors. A card outside the peripheral's cards gives no slot text.
const TSlot* SlotDellaPeriferica(const KeyPeriferica& k, const TPeriferica& p, qint16 s, TestiAck& t)
{
    const bool valida = s >= 1 && s <= p.NumSlot && s <= kMaxSlot;
    t.Label1 = k.NomePeriferica + QLatin1Char(' ') + (valida ? p.Slot[s].Descrizione : QString());
    return valida ? &p.Slot[s] : nullptr;
}

void DescriviZona(const KeyPeriferica& k, const TPeriferica& p, const IndirizzoZona& a, TestiAck& t)
{
    switch (a.Tipo) {
    case TipoIndirizzo::ElementoZona: {
        const qint16 z = a.ZonaBrisko;
        const qint16 e = a.ElementoZona;
        t.Label1 = k.NomePeriferica;
        const bool zonaValida = z >= 1 && z <= p.NumZoneBrisko && z <= p.ZoneBrisko.Conta();
        t.Label2 += QLatin1Char(' ');
        if (zonaValida)
            t.Label2 += QString::number(p.ZoneBrisko[z].Codice) + QLatin1Char('-') + Str(e);
        else
            t.Label2 += QStringLiteral(" 0-") + QString::number(e);
        if (zonaValida) {
            const TZonaBrisko& zona = p.ZoneBrisko[z];
            if (e >= 1 && e <= zona.NumElementi && e <= zona.Elementi.Conta())
                AzioniSensore(zona.Elementi[e], t);
        }
        break;
    }
    case TipoIndirizzo::Sensore: {
        const qint16 n = a.Sensore;
        t.Label1 = k.NomeKey;
        t.Label2 += QLatin1Char(' ') + Str(n);
        if (n >= 1 && n <= p.NumSensori && n <= p.Sensori.Conta())
            AzioniSensore(p.Sensori[n], t);
        break;
    }
    case TipoIndirizzo::IngressoSlot: {
        const qint16 n = a.Sensore;
        const TSlot* slot = SlotDellaPeriferica(k, p, a.Slot, t);
        t.Label2 += QLatin1Char(' ') + Str(n);
        if (slot && n >= 1 && n <= kIngressiSlot)
            AzioniSensore(slot->Ingressi[n], t);
        break;
    }
    case TipoIndirizzo::SensoreSlot: {
        const qint16 n = a.Sensore;
        const TSlot* slot = SlotDellaPeriferica(k, p, a.Slot, t);
        t.Label2 += QLatin1Char(' ') + Str(n);
        if (slot && a.Linea >= 1 && a.Linea <= kLineeSlot && a.Modulo >= 1 && a.Modulo <= kModuliLinea) {
            const TModuloLinea& modulo = slot->Linee[a.Linea].Moduli[a.Modulo];
            if (n >= 1 && n <= modulo.Num && n <= modulo.Sensori.Conta())
                AzioniSensore(modulo.Sensori[n], t);
        }
        break;
    }
    default:
        // No sensor to name: the unit, so that no text of an earlier record stays.
        t.Label1 = k.NomeKey;
        break;
    }
}

} // namespace

void AccodaAck(const QString& record)
{
    gCodaAck.Accoda(record);
    UpdateLedAck();
}

TestiAck DescriviRecordAck(const QString& record)
{
    TestiAck t;
    try {
        const RecordEvento r = LeggiRecordEvento(record);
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
    const RecordEvento r = LeggiRecordEvento(record);
    const QDateTime adesso = Adesso();
    try {
        RigaEventi riga;
        riga.CodPeriferica = Agganci().CodPerifericaKey(r.Key);
        riga.ServId = Agganci().ServIdKey(r.Key);
        riga.NumSettore = Agganci().SettoreKey(r.Key);
        riga.TipoEvento = codice;
        riga.EvAck = r.CodEvento;
        riga.NumZona = r.Zona.Zona;
        riga.oraEvento = QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second());
        riga.dataEvento = adesso.date();
        riga.stato = 1;
        riga.OperatoreEvento = Agganci().OperatoreCorrente();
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
    if (!gParametri.Valido(kParametroMinutiAck) || gParametri[kParametroMinutiAck] <= 0)
        return 0;
    return gParametri[kParametroMinutiAck] * 60;
}

bool AckAutomaticoScaduto(const QDateTime& inizio, const QDateTime& adesso)
{
    const int secondi = SecondiAckAutomatico();
    if (secondi <= 0)
        return false;
    return inizio.secsTo(adesso) >= secondi;
}

} // namespace velkor
