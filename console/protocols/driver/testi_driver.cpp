/*
 * Turns the texts waiting in a link's ring into panel events. An Arrivato function takes one text
 * with PrelevaTesto, splits it by position (a Leggi function of its family, or the server record
 * readers for the direct link), finds the panel's key and hands the event to ApplicaEventoPAD. The
 * text leaves the ring before it is decoded, so one refused afterwards is not retried. Tavelo
 * texts can also carry analogue values, which are queued instead of applied, or a zone name, which
 * ImparaNomeZona stores after the event.
 */
#include "console/protocols/driver/testi_driver.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/base/stato_console.h"
#include "console/events/codici_evento.h"
#include "console/events/data_ora_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/archivio_sensori.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/modifica_periferica.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/network/rete.h"
#include "console/protocols/pad/record_pad.h"
#include "console/protocols/tcp/record_server.h"

namespace velkor {

namespace {

// The highest zone number an event carries.
constexpr int kZonaMassimaDriver = 32767;
// Elements from this number up are not applied.
constexpr qint16 kElementoMassimo = 100;

// A 12-character stamp as a date/time text: "hh:" and its last ten characters.
QString DaStamp(const QString& stamp)
{
    // A text cut short gives a shorter stamp, which yields an empty date instead of a partial one.
    // "143025122024" becomes "14:3025122024".
    if (stamp.size() != 12)
        return QString();
    return Left(stamp, 2) + QLatin1Char(':') + Mid(stamp, 3, 10);
}

bool PrelevaTesto(qint16 link, QString& testo)
{
    // The link number is checked before it indexes gStatoCollegamenti, and an empty ring leaves
    // `testo` untouched.
    if (!gStatoCollegamenti.Valido(link))
        return false;
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    if (ring.Conta <= 0)
        return false;
    testo = PrelevaBuffer(ring);
    return true;
}

// A zone that a text makes too large for an event is logged and the text
// dropped: one line a minute for the link, with the count of the others.
bool ZonaAccettabile(int zona, qint16 link, const QString& testo)
{
    // Callers cast the zone to qint16 after this test; a larger number would wrap to another zone.
    if (zona >= 0 && zona <= kZonaMassimaDriver)
        return true;
    LogContato(0, link, 0, QStringLiteral("driver text of link %1: zone %2 out of range, dropped: %3").arg(link).arg(zona).arg(testo),
               QStringLiteral("driver text: zone out of range"), FonteCollegamento(link));
    return false;
}

qint16 KeyPropria(qint16 CodPeriferica, qint16 settore)
{
    // Looks only among the panels of this workstation's own ServId, because these texts carry no
    // server number.
    return FindKeyServCod(gPostazione.ServId, CodPeriferica, settore);
}

// The text's event on the key; false for no key.
bool ApplicaTesto(qint16 key, const TestoDriver& t)
{
    if (key == -1)
        return false;
    ApplicaEventoPAD(t.DataOra, key, t.Tipo, t.Codice, static_cast<qint16>(t.Zona));
    return true;
}

// TVL and TTV: the same decoding but for the key and the stamp.
bool ArrivatoTavelo(qint16 link, bool tcp)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const TestoDriver t = LeggiTestoTavelo(testo, tcp);
    // On TCP the Id is the address of a slot, so the key depends on the link; on serial links it
    // is the panel code itself.
    const qint16 key = tcp ? GetKeyPAD(link, t.Id, kTuttiSettori) : KeyPropria(t.Id, kTuttiSettori);
    if (key == -1 || !ZonaAccettabile(t.Zona, link, testo))
        return false;
    // Analogue values raise no event: they are queued as key (3 digits), zone (5 digits), date and
    // values. Key 7 and zone 1203 start the entry with "00701203". The result is false although
    // the text has been used.
    if (t.Tipo == QLatin1String("V")) {
        gCodaValoriAnalogici.Accoda(Format(key, QStringLiteral("000")) + Format(t.Zona, QStringLiteral("00000")) + t.DataOra
                                    + t.Resto);
        return false;
    }
    ApplicaEventoPAD(t.DataOra, key, t.Tipo, t.Codice, static_cast<qint16>(t.Zona));
    if (!t.Resto.trimmed().isEmpty())
        ImparaNomeZona(key, t.Zona, t.Resto.trimmed());
    return true;
}

// The point a zone number names on a slot-card panel; nullptr when the
// number names none that can learn a name.
TSensore* PuntoDaZona(TPeriferica& rec, int zona, qint16& numero, qint16& slot, qint16& linea, qint16& modulo)
{
    numero = static_cast<qint16>(zona);
    qint16 tipo = 0;
    // `numero` goes in as the whole zone number and comes back as the number within its slot and
    // line, so the range tests below apply to the reduced value.
    SplitIndirizzoZona(numero, slot, linea, tipo);
    if (slot < 1 || slot > kMaxSlot)
        return nullptr;
    TSlot& scheda = rec.Slot[slot];
    if (linea == 0) {
        modulo = 0;
        if (numero < 1 || numero > kIngressiSlot)
            return nullptr;
        return &scheda.Ingressi[static_cast<size_t>(numero)];
    }
    if (linea > kLineeSlot || (tipo != 1 && tipo != 2))
        return nullptr;
    modulo = tipo;
    numero = static_cast<qint16>(numero % 100);
    if (numero < 1)
        return nullptr;
    TModuloLinea& m = scheda.Linee[static_cast<size_t>(linea)].Moduli[static_cast<size_t>(modulo)];
    // The module is extended before Sensori is indexed, and the pointer is taken only afterwards.
    // It points into `rec`, so it is usable only while that record stays in place.
    if (m.Num < numero)
        NewSensoreAna(numero, slot, linea, modulo, rec);
    return &m.Sensori[numero];
}

} // namespace

TestoDriver LeggiTestoTavelo(const QString& testo, bool conStamp)
{
    TestoDriver t;
    t.Id = CampoNumerico(testo, 2, 3);
    t.Tipo = Mid(testo, 7, 1);
    t.Codice = CampoNumerico(testo, 8, 3);
    // The zone number an event carries is 16-bit: a line and slot that would
    // take it past that leave the text's own three-digit zone.
    const int zona = CampoNumerico(testo, 11, 3);
    // Digits 1 and 2 with zone 034 give 34 + 2000 + 10000 = 12034. Digits 3 and 2 with zone 800
    // would give 32800, above 32767, so the zone stays 800.
    t.Zona = zona + 1000 * CampoNumerico(testo, 6, 1) + 10000 * CampoNumerico(testo, 5, 1);
    if (t.Zona > kZonaMassimaDriver)
        t.Zona = zona;
    t.DataOra = conStamp ? DaStamp(Mid(testo, 14, 12)) : GetDataOra();
    t.Resto = Mid(testo, conStamp ? 26 : 14);
    return t;
}

TestoDriver LeggiTestoBrisko(const QString& testo, bool conStamp)
{
    TestoDriver t;
    t.Id = CampoNumerico(testo, 2, 3);
    t.Tipo = Mid(testo, 5, 1);
    t.Codice = CampoNumerico(testo, 6, 3);
    t.Zona = CampoNumerico(testo, 9, 4);
    t.Elemento = CampoNumerico(testo, 13, 3);
    // Zone 0000 with element 012 becomes zone 12, element 0, so the decoders treat it as a zone
    // without an element.
    if (t.Zona == 0) {
        t.Zona = t.Elemento;
        t.Elemento = 0;
    }
    t.DataOra = conStamp ? DaStamp(Mid(testo, 16, 12)) : GetDataOra();
    return t;
}

TestoDriver LeggiTestoOrbex(const QString& testo, bool conStamp)
{
    TestoDriver t;
    t.Id = CampoNumerico(testo, 2, 3);
    t.Tipo = Mid(testo, 5, 1);
    t.Codice = CampoNumerico(testo, 6, 3);
    t.Settore = CampoNumerico(testo, 9, 2);
    // A sector number beyond the range is read as the whole panel, which is how 99 gets its
    // meaning.
    if (t.Settore > kSettoreMassimo)
        t.Settore = kTuttiSettori;
    t.Zona = CampoNumerico(testo, 11, 3);
    t.DataOra = conStamp ? DaStamp(Mid(testo, 14, 12)) : GetDataOra();
    return t;
}

bool ArrivatoTVL(qint16 link)
{
    return ArrivatoTavelo(link, false);
}

bool ArrivatoTTV(qint16 link)
{
    return ArrivatoTavelo(link, true);
}

bool ArrivatoBRK(qint16 link)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const TestoDriver t = LeggiTestoBrisko(testo, false);
    const qint16 key = KeyPropria(t.Id, kTuttiSettori);
    if (key == -1)
        return false;
    // Must come before IsTastoClasse1 and Codice, which are given the code. An unknown code counts
    // as handled, though no event is applied.
    if (!CodiceValido(t.Codice))
        return true;
    const bool classe1 = IsTastoClasse1(t.Codice) != 0;
    int linea = 0;
    qint16 elemento = 0;
    // The event zone is line * 100 + element. With an element, the line is the index looked up for
    // the zone: index 3 and element 12 give 312. Without one, the zone itself is the line unless
    // the code is class 1: zone 12 gives 1200. Codes that are not zone events keep 0.
    if (Codice(t.Codice).EventodiZona != 0) {
        elemento = t.Elemento;
        if (elemento > 0)
            linea = classe1 ? GetIndiceAttuazione(key, static_cast<qint16>(t.Zona)) : GetIndiceZona(key, static_cast<qint16>(t.Zona));
        else if (!classe1)
            linea = t.Zona;
    }
    if (elemento < kElementoMassimo && ZonaAccettabile(linea * 100 + elemento, link, testo))
        ApplicaEventoPAD(t.DataOra, key, t.Tipo, t.Codice, static_cast<qint16>(linea * 100 + elemento));
    return true;
}

bool ArrivatoTBK(qint16 link)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const TestoDriver t = LeggiTestoBrisko(testo, true);
    const qint16 key = KeyPropria(t.Id, kTuttiSettori);
    if (key == -1)
        return false;
    // Unlike BRK, the index here counts thousands: index 3 and element 12 give 3012.
    const int zona = t.Elemento + 1000 * GetIndiceZona(key, static_cast<qint16>(t.Zona));
    if (ZonaAccettabile(zona, link, testo))
        ApplicaEventoPAD(t.DataOra, key, t.Tipo, t.Codice, static_cast<qint16>(zona));
    return true;
}

bool ArrivatoOBX(qint16 link)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const TestoDriver t = LeggiTestoOrbex(testo, false);
    if (t.Codice > gMaxCodFiltro)
        return false;
    // CodiceValido stands first so that Codice is not asked about a number outside its range.
    const bool diZona = CodiceValido(t.Codice) && Codice(t.Codice).EventodiZona != 0
        && Codice(t.Codice).EventoTuttiSettori == 0;
    // When the text names the whole panel but the event belongs to a zone, the key is looked up
    // through the sensor, so that the event reaches the key owning that zone. Other texts use the
    // sector as given.
    const qint16 key = t.Settore == kTuttiSettori && diZona
        ? GetKeySensore(gPostazione.ServId, t.Id, static_cast<qint16>(t.Zona))
        : KeyPropria(t.Id, t.Settore);
    return ApplicaTesto(key, t);
}

bool ArrivatoTOB(qint16 link)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const TestoDriver t = LeggiTestoOrbex(testo, true);
    // The sector decides the key here even for zone events; there is no search by sensor as in
    // ArrivatoOBX.
    return ApplicaTesto(KeyPropria(t.Id, t.Settore), t);
}

bool ArrivatoDIR(qint16 link)
{
    QString testo;
    if (!PrelevaTesto(link, testo))
        return false;
    const qint16 ServId = CampoNumerico(testo, 2, 2);
    const qint16 CodPeriferica = CampoNumerico(testo, 4, 3);
    // The record names its own server, so the panel may belong to a workstation other than this
    // one.
    const qint16 key = FindKeyServCod(ServId, CodPeriferica, SettoreServer(testo));
    if (key == -1)
        return false;
    const EventoServer e = LeggiEventoServer(testo);
    ApplicaEventoPAD(e.dataOra, key, e.tipo, e.codice, e.zona);
    // The text is forwarded unchanged, after the event has been applied here. A record whose key
    // is not found is not forwarded.
    gRete().InoltraRecord(ServId, CodPeriferica, testo);
    return true;
}

void ImparaNomeZona(qint16 key, int zona, const QString& nome)
{
    try {
        TPeriferica& rec = PerifericaKey(key);
        qint16 numero = 0;
        qint16 slot = 0;
        qint16 linea = 0;
        qint16 modulo = 0;
        TSensore* punto = PuntoDaZona(rec, zona, numero, slot, linea, modulo);
        // A description already present is kept, so a name sent again with later events causes no
        // further saving or notification.
        if (!punto || !punto->Descrizione.isEmpty())
            return;
        punto->Descrizione = nome;
        if (punto->NTipo == -1)
            punto->NTipo = 1;
        SaveSensore(rec.ServId, rec.CodPeriferica, numero, slot, linea, modulo, *punto);
        // Comes before the two calls that pass on rec.UltimaModifica, so that they carry the new
        // modification stamp.
        SaveModificaPeriferica(rec, -1);
        AggSensoreListaTotale(rec.ServId, rec.CodPeriferica, numero, slot, linea, modulo, *punto, rec.UltimaModifica);
        if (gHaLinkRete != 0 && gConsoleRistretta == 0 && gHaTerminali != 0)
            gRete().NotificaCentrale(rec.ServId, rec.CodPeriferica, rec.UltimaModifica);
    } catch (const std::exception& e) {
        // The failure stops here: the event that brought the name has already been applied, and
        // its decoder still reports success.
        LogErrore(e, QStringLiteral("error ImparaNomeZona"));
    }
}

} // namespace velkor
