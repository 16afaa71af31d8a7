#include "console/events/allarmi_ripresi.h"

#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/data_ora_evento.h"
#include "console/links/chiavi.h"

#include <set>
#include <tuple>

namespace velkor {

namespace {

constexpr qint16 kGruppoDaRiconoscere = 111;
// Alarms remembered at most: a console that runs for months acknowledges
// alarms whose restore never comes. One forgotten is asked again after a
// cut, as every alarm was before, never lost.
constexpr size_t kMaxRicordati = 4096;

// Ordered by the alarm's date and time before anything else: the first of a
// set is its oldest alarm, the one forgotten past kMaxRicordati.
struct AllarmeServer {
    QString Momento; // "yyyyMMddhhmmss", read back as the record reads it
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    qint16 Codice = 0;
    qint16 Zona = 0;

    bool operator<(const AllarmeServer& o) const
    {
        return std::tie(Momento, ServId, CodPeriferica, Codice, Zona)
               < std::tie(o.Momento, o.ServId, o.CodPeriferica, o.Codice, o.Zona);
    }
};

QString Momento(const QTime& ora, const QDate& data)
{
    return data.toString(QStringLiteral("yyyyMMdd")) + ora.toString(QStringLiteral("hhmmss"));
}

AllarmeServer AllarmeDelRecord(const RecordEvento& r)
{
    return {Momento(r.Ora, r.Data), ServIdKey(r.Key), CodPerifericaKey(r.Key), r.CodEvento, r.Zona.Zona};
}

std::multiset<AllarmeServer>& Ripresi()
{
    static std::multiset<AllarmeServer> ripresi;
    return ripresi;
}

std::set<AllarmeServer>& Chiesti()
{
    static std::set<AllarmeServer> chiesti;
    return chiesti;
}

} // namespace

bool CodiceDaRiconoscere(qint16 codice)
{
    return CodiceValido(codice) && gCodiciEvento[codice].EventodiZona != 0
           && gCodiciEvento[codice].EventodiGruppo == kGruppoDaRiconoscere;
}

void SegnaAllarmeRipreso(qint16 ServId, qint16 CodPeriferica, qint16 codice, qint16 zona, const QString& dataOra)
{
    if (!CodiceDaRiconoscere(codice))
        return;
    QTime ora;
    QDate data;
    GetOraeData(dataOra, ora, data);
    if (Ripresi().size() >= kMaxRicordati)
        Ripresi().erase(Ripresi().begin());
    Ripresi().insert({Momento(ora, data), ServId, CodPeriferica, codice, zona});
}

void RicordaChiesto(const RecordEvento& r)
{
    const AllarmeServer a = AllarmeDelRecord(r);
    // A unit taken down with its list meanwhile names no panel any more.
    if (a.CodPeriferica <= 0)
        return;
    if (Chiesti().size() >= kMaxRicordati && !Chiesti().count(a))
        Chiesti().erase(Chiesti().begin());
    Chiesti().insert(a);
}

bool RipresoGiaChiesto(const RecordEvento& r)
{
    if (Ripresi().empty())
        return false;
    const AllarmeServer a = AllarmeDelRecord(r);
    const auto segno = Ripresi().find(a);
    if (segno == Ripresi().end())
        return false;
    Ripresi().erase(segno);
    return Chiesti().count(a) > 0;
}

void DimenticaRiconosciuti(const RecordEvento& r)
{
    if (r.CodEvento == 0 || Chiesti().empty())
        return;
    const qint16 ServId = ServIdKey(r.Key);
    const qint16 CodPeriferica = CodPerifericaKey(r.Key);
    std::erase_if(Chiesti(), [&](const AllarmeServer& a) {
        return a.ServId == ServId && a.CodPeriferica == CodPeriferica && a.Codice == r.CodEvento
               && (r.Zona.Zona == 0 || a.Zona == r.Zona.Zona);
    });
}

void ResetAllarmiRipresi()
{
    Ripresi().clear();
    Chiesti().clear();
}

} // namespace velkor
