#include "tools/simulatore/scenario.h"

namespace velkor::simulatore {

namespace {

// Bit 2 of the panel byte (0x02) is the panel's tamper.
constexpr quint8 kPannelloManomesso = 0x02;

// The demo folder's receiver line: the intrusion panel "Banca centro" answers
// at address 1 with two sectors (sector 1 holds zones 1 and 2, sector 2 zone 3).
// Each round ends with both sectors reset at the panel, as the guard does
// after the alarms: the next round's alarms are then new to the console.
constexpr PassoScenario kDemo[] = {
    // after s  what               unit  sector  status                    panel  what the operator will see
    {0,  Azione::Stato,    1, 1, kRiposo,           0, "sector 1 of unit 1 at rest"},
    {0,  Azione::Stato,    1, 2, kRiposo,           0, "sector 2 of unit 1 at rest"},
    {10, Azione::Stato,    1, 1, AllarmeZona(0x01), 0, "zone 1 alarm (Porta ingresso)"},
    {20, Azione::Stato,    1, 1, kRiposo,           0, "zone 1 restored"},
    {20, Azione::Pannello, 1, 0, {},                kPannelloManomesso, "tamper: the box of unit 1 opened"},
    {20, Azione::Pannello, 1, 0, {},                0, "tamper restored"},
    {20, Azione::Stato,    1, 2, AllarmeZona(0x03), 0, "zone 3 alarm (Sismico caveau)"},
    {20, Azione::Stato,    1, 2, kRiposo,           0, "zone 3 restored"},
    {20, Azione::Silenzio, 1, 0, {},                0, "unit 1 falls silent (missing answers)"},
    {60, Azione::Risponde, 1, 0, {},                0, "unit 1 answers again"},
    {10, Azione::Stato,    1, 1, kAzzerato,         0, "sector 1 of unit 1 reset at the panel"},
    {0,  Azione::Stato,    1, 2, kAzzerato,         0, "sector 2 of unit 1 reset at the panel"},
    {10, Azione::Stato,    1, 1, kRiposo,           0, "the round starts again"},
};

// The same line at rest: the units answer and nothing happens.
constexpr PassoScenario kQuiete[] = {
    {0, Azione::Stato, 1, 1, kRiposo, 0, "sector 1 of unit 1 at rest"},
    {0, Azione::Stato, 1, 2, kRiposo, 0, "sector 2 of unit 1 at rest"},
};

constexpr Scenario kScenari[] = {
    {"demo", "every few tens of seconds a zone alarm, its restore, a tamper, a unit silent for a minute, its sectors reset", kDemo, true},
    {"quiete", "the units answer at rest", kQuiete, false},
};

} // namespace

std::span<const Scenario> Scenari()
{
    return kScenari;
}

const Scenario* TrovaScenario(const QString& nome)
{
    for (const Scenario& s : kScenari)
        if (nome.compare(QLatin1String(s.nome), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

Regista::Regista(const Scenario& scenario, SimulatoreRicevitore& linea, double ritmo)
    : m_scenario(scenario)
    , m_linea(linea)
    , m_ritmo(ritmo > 0 ? ritmo : 1.0)
{
    // A round that takes no time is played once, even when it repeats.
    double durata = 0;
    for (const PassoScenario& passo : m_scenario.passi)
        durata += passo.dopoSecondi;
    m_ripeti = m_scenario.ripeti && durata > 0;
    if (!m_scenario.passi.empty())
        m_scadenzaMs = Attesa(0);
}

double Regista::Attesa(std::size_t passo) const
{
    return m_scenario.passi[passo].dopoSecondi * 1000.0 / m_ritmo;
}

bool Regista::Finito() const
{
    return m_prossimo >= m_scenario.passi.size();
}

QStringList Regista::Avanza(qint64 ms)
{
    QStringList fatti;
    while (!Finito() && m_scadenzaMs <= static_cast<double>(ms)) {
        const PassoScenario& passo = m_scenario.passi[m_prossimo];
        Applica(passo);
        fatti << QString::fromUtf8(passo.descrizione);
        if (++m_prossimo == m_scenario.passi.size() && m_ripeti)
            m_prossimo = 0;
        if (!Finito())
            m_scadenzaMs += Attesa(m_prossimo);
    }
    return fatti;
}

void Regista::Applica(const PassoScenario& passo)
{
    switch (passo.azione) {
    case Azione::Stato:
        m_linea.ImpostaStato(passo.indirizzo, passo.settore, passo.stato);
        break;
    case Azione::Pannello:
        m_linea.ImpostaPannello(passo.indirizzo, passo.pannello);
        break;
    case Azione::Silenzio:
        m_linea.Silenzioso(passo.indirizzo, true);
        break;
    case Azione::Risponde:
        m_linea.Silenzioso(passo.indirizzo, false);
        break;
    }
}

} // namespace velkor::simulatore
