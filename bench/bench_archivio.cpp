// Receiver records through the whole road to the archive: decoding of the
// status record, the event raised on the unit's key, and its row appended to
// an on-disk live event table. The CPU per archived row, with the rows of a
// link tick committed together (as the console runs) and row by row.
#include "common/record_collegamenti.h"
#include "console/base/buffer_circolare.h"
#include "console/links/chiavi.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "tests/support/codici_evento_prova.h"
#include "console/events/db_eventi.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "common/platform/database.h"

#include <QTemporaryDir>
#include <optional>
#include <benchmark/benchmark.h>

namespace velkor::banco {
namespace {

constexpr int kRecordPerTick = 10;

int InBCD(int n)
{
    return (n / 10) * 16 + n % 10;
}

// The status record of sector 1 of the unit at address 1, binary framing:
// zone `zona` in alarm (state 4 with B2.2), or quiet.
QString Record(int zona, bool allarme)
{
    QString r;
    for (int b : {254, InBCD(1), 0, 1, 0x08, allarme ? 0x02 : 0, allarme ? 4 : 0, InBCD(zona), 255})
        r += QChar(b);
    return r;
}

// A stand-alone console with every event code archived, the live event
// table in a temporary folder, and one receiver link whose slot 1 carries an
// intrusion panel with sector 1.
class Centrale {
public:
    Centrale()
    {
        gPathApp = m_cartella.path() + QLatin1Char('/');
        gPathDati = gPathApp;
        gPostazione = Postazione();
        gPostazione.ServId = 1;
        gPostazione.IdWKS = 100;
        gPostazione.tipoWKS = RuoloWKS::StandAlone;
        gMaxCodEvento = 124;
        prova::CodiciEventoDiCentrale(true);
        CreaDatabaseEventi(m_cartella.path(), QStringLiteral("evtres.mdb"));
        InitDBEventi();
        ResetDecodificatori();
        ImpostaCodiciTrama(false);

        Collegamento c;
        c.tipo = TipoLink::LIR;
        c.IDseriale = 1;
        c.Porta = 1;
        Schedino s;
        s.IDseriale = 1;
        s.IdScheda = 1;
        s.ServId = 1;
        c.Schedini.Aggiungi(s);
        m_link = static_cast<qint16>(gCollegamenti.Aggiungi(c));
        TPeriferica rec;
        clearperiferica(1, 7, rec);
        rec.Tipo = 1;
        rec.Settori[0].Attivo = 0;
        rec.Settori[1].Attivo = -1;
        gCollegamenti[m_link].Schedini[1].CodPeriferica = 7;
        AddKeyTerminale(rec, m_link, 1);
        InitStatoLink();
    }

    ~Centrale()
    {
        ResetDBEventi();
        ResetChiavi();
        ResetListePeriferiche();
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ResetCodiciEvento();
        gCodaEventi.Svuota();
    }

    // One link tick's worth of records; the zones go round 1..99, each
    // raised and then quiet again.
    void Tick(bool inGruppo)
    {
        std::optional<GruppoRigheEventi> gruppo;
        if (inGruppo)
            gruppo.emplace();
        for (int i = 0; i < kRecordPerTick; ++i) {
            m_zona = m_zona % 99 + 1;
            AccodaBuffer(gStatoCollegamenti[m_link].ricevuti, Record(m_zona, m_allarme));
            ElaboraRicevuti(m_link);
            if (m_zona == 99)
                m_allarme = !m_allarme;
        }
        gCodaEventi.Svuota();
        Ricezione().SvuotaEventi();
    }

    qint64 Righe() const
    {
        Database db = Database::Apri(m_cartella.path(), QStringLiteral("evtres.mdb"));
        return db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM eventi")).Intero(QStringLiteral("n"));
    }

private:
    QTemporaryDir m_cartella;
    qint16 m_link = 0;
    int m_zona = 0;
    bool m_allarme = true;
};

void Archivio(benchmark::State& state, bool perTick)
{
    Centrale centrale;
    for (auto _ : state)
        centrale.Tick(perTick);
    const double righe = static_cast<double>(centrale.Righe());
    state.counters["righe"] = righe;
    // CPU time divided by the rows archived: the cost of one row.
    state.counters["cpu_per_riga"] = benchmark::Counter(righe, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cpu_per_record"] = benchmark::Counter(static_cast<double>(state.iterations() * kRecordPerTick),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ArchivioPerTick(benchmark::State& state) { Archivio(state, true); }
void ArchivioRigaPerRiga(benchmark::State& state) { Archivio(state, false); }

BENCHMARK(ArchivioPerTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(ArchivioRigaPerRiga)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace velkor::banco
