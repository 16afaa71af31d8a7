#include "console/events/allarmi_ripresi.h"

#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/data_ora_evento.h"
#include "console/links/chiavi.h"

#include <map>
#include <tuple>

namespace velkor {

namespace {

constexpr qint16 kGruppoDaRiconoscere = 111;
// Alarms remembered at most: a console that runs for months acknowledges
// alarms whose restore never comes. One forgotten is asked again after a
// cut, as every alarm was before, never lost.
constexpr size_t kMaxRicordati = 4096;

// An alarm as its server gave it.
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

// Alarms in the order this console learnt them: past kMaxRicordati the one
// learnt first is forgotten, whatever the time stamp its panel's clock gave
// it (a panel whose clock is behind would otherwise lose first the alarm it
// has just raised). `unico`: an alarm is held once, and learnt again it
// counts as learnt now; otherwise each time it is learnt is held apart.
class AllarmiRicordati {
public:
    explicit AllarmiRicordati(bool unico)
        : m_unico(unico)
    {
    }

    void Impara(const AllarmeServer& a)
    {
        if (m_unico)
            Togli(a);
        if (m_voci.size() >= kMaxRicordati)
            Dimentica(m_ordine.begin()->second);
        const auto voce = m_voci.emplace(a, m_prossimo);
        m_ordine.emplace(m_prossimo++, voce);
    }
    bool Conosce(const AllarmeServer& a) const { return m_voci.count(a) > 0; }
    // Forgets the one learnt first of those equal to `a`; false when none is.
    bool Togli(const AllarmeServer& a)
    {
        // Equal alarms keep the order they were learnt in.
        const auto voce = m_voci.lower_bound(a);
        if (voce == m_voci.end() || a < voce->first)
            return false;
        Dimentica(voce);
        return true;
    }
    template <typename Condizione>
    void TogliSe(Condizione condizione)
    {
        for (auto it = m_voci.begin(); it != m_voci.end();) {
            const auto prossimo = std::next(it);
            if (condizione(it->first))
                Dimentica(it);
            it = prossimo;
        }
    }
    bool Vuoto() const { return m_voci.empty(); }
    void Svuota()
    {
        m_voci.clear();
        m_ordine.clear();
    }

private:
    using Voci = std::multimap<AllarmeServer, quint64>;
    void Dimentica(Voci::iterator voce)
    {
        m_ordine.erase(voce->second);
        m_voci.erase(voce);
    }

    bool m_unico;
    Voci m_voci;                                // each alarm and when it was learnt
    std::map<quint64, Voci::iterator> m_ordine; // the alarms by when they were learnt
    quint64 m_prossimo = 0;
};

QString Momento(const QTime& ora, const QDate& data)
{
    return data.toString(QStringLiteral("yyyyMMdd")) + ora.toString(QStringLiteral("hhmmss"));
}

AllarmeServer AllarmeDelRecord(const RecordEvento& r)
{
    return {Momento(r.Ora, r.Data), ServIdKey(r.Key), CodPerifericaKey(r.Key), r.CodEvento, r.Zona.Zona};
}

// The replay marks not yet taken by the dispatcher: an alarm replayed twice
// before it is dispatched has two.
AllarmiRicordati& Ripresi()
{
    static AllarmiRicordati ripresi(false);
    return ripresi;
}

// The alarms asked of the operator.
AllarmiRicordati& Chiesti()
{
    static AllarmiRicordati chiesti(true);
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
    Ripresi().Impara({Momento(ora, data), ServId, CodPeriferica, codice, zona});
}

void RicordaChiesto(const RecordEvento& r)
{
    const AllarmeServer a = AllarmeDelRecord(r);
    // A unit taken down with its list meanwhile names no panel any more.
    if (a.CodPeriferica <= 0)
        return;
    Chiesti().Impara(a);
}

bool RipresoGiaChiesto(const RecordEvento& r)
{
    if (Ripresi().Vuoto())
        return false;
    const AllarmeServer a = AllarmeDelRecord(r);
    return Ripresi().Togli(a) && Chiesti().Conosce(a);
}

void DimenticaRiconosciuti(const RecordEvento& r)
{
    if (r.CodEvento == 0 || Chiesti().Vuoto())
        return;
    const qint16 ServId = ServIdKey(r.Key);
    const qint16 CodPeriferica = CodPerifericaKey(r.Key);
    Chiesti().TogliSe([&](const AllarmeServer& a) {
        return a.ServId == ServId && a.CodPeriferica == CodPeriferica && a.Codice == r.CodEvento
               && (r.Zona.Zona == 0 || a.Zona == r.Zona.Zona);
    });
}

void ResetAllarmiRipresi()
{
    Ripresi().Svuota();
    Chiesti().Svuota();
}

} // namespace velkor
