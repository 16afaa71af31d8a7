/*
 * Drives the check that restores entries of zones left open, with a clock chosen by the test.
 * Entries go into the received-event list with a time stamp, the check is ticked at a given time,
 * and the restore records it queues are drained and compared as code/zone. The check keeps its
 * phase between ticks, so the fixture resets it around each test. The last test instead takes the
 * timer from the console's start-up steps and uses the current time.
 */
#include "console/events/zone_aperte.h"

#include "console/shell/avvio.h"
#include "console/base/buffer_circolare.h"
#include "console/events/coda_eventi.h"
#include "console/events/windows/frmricezione.h"
#include "console/base/parametri.h"
#include "common/platform/timer.h"
#include "tests/console/events/prova_ricezione.h"
#include "console/base/stato_console.h"

namespace velkor {
namespace {

class ZoneAperteTest : public prova::ProvaRicezione {
protected:
    void SetUp() override
    {
        ProvaRicezione::SetUp();
        // After this reset the first tick is an acting one: SoloLinkLIREDIRESoloAUnTickSuDue ticks
        // once and already expects a restore.
        ResetZoneAperte();
        gCodiciEvento[3].EventodiZona = -1;
        PassiLink().RichiediZoneAperte = [this](qint16 k) { m_richieste << k; };
    }
    void TearDown() override
    {
        ResetZoneAperte();
        // Left at 3, this global would let codes 9 and 18 be restored in later tests too.
        gUsaVaeViene = 0;
        ProvaRicezione::TearDown();
    }
    static void Voce(qint16 key, qint16 codice, qint16 zona, const QString& ora)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, 3, codice, zona);
        AddEventoInLista(ora + "01012024", key, codice, a);
    }
    // Two ticks at the same time: the timer acts on every second one.
    static void Tick(const char* ora)
    {
        TickZoneAperte(QTime::fromString(QString::fromLatin1(ora), "hh:mm:ss"));
        TickZoneAperte(QTime::fromString(QString::fromLatin1(ora), "hh:mm:ss"));
    }
    // The restores queued, as code/zone ("3/5", "9/0").
    static QStringList Ripristini()
    {
        QStringList out;
        // Draining the whole queue drops the other record types as well, so a second call shows
        // only what was queued since the first.
        while (const auto r = PrelevaEvento())
            if (r->Tipo == kRecordRipristino)
                out << QStringLiteral("%1/%2").arg(r->CodEvento).arg(r->Zona.Zona);
        return out;
    }
    QList<qint16> m_richieste;
};

TEST_F(ZoneAperteTest, EtaDelleVociDiCodice3)
{
    struct Caso {
        const char* voce;
        const char* adesso;
        bool vecchia;
    };
    // The entry's seconds do not count: 10:05:30 falls due at 10:07:00, its minute plus 2, so
    // 10:06:59 is still too early. 10:59:10 falls due at 11:01:00, across the hour.
    const Caso casi[] = {
        {"10:05:30", "10:06:59", false}, {"10:05:30", "10:07:00", true}, {"10:59:10", "11:00:45", false},
        {"10:59:10", "11:01:00", true},  {"10:30:00", "11:00:00", true}, {"10:30:00", "10:31:59", false},
    };
    const qint16 k = Centrale(TipoLink::LIR);
    for (const Caso& c : casi) {
        // An entry that was too fresh in one case would otherwise still be listed and be restored
        // under the later clock of the next.
        SvuotaListeEventiRicezione();
        Voce(k, 3, 5, QString::fromLatin1(c.voce));
        Tick(c.adesso);
        EXPECT_EQ(Ripristini(), c.vecchia ? QStringList({"3/5"}) : QStringList()) << c.voce << " at " << c.adesso;
    }
}

TEST_F(ZoneAperteTest, SoloLinkLIREDIRESoloAUnTickSuDue)
{
    const qint16 tvl = Centrale("TVL");
    const qint16 dir = Centrale(TipoLink::DIR);
    Voce(tvl, 3, 5, "10:00:00");
    Voce(dir, 3, 6, "10:00:00");
    TickZoneAperte(QTime(10, 30));
    EXPECT_EQ(Ripristini(), QStringList({"3/6"}));
    TickZoneAperte(QTime(10, 30)); // the other tick of the pair does nothing
    EXPECT_TRUE(Ripristini().isEmpty());
}

TEST_F(ZoneAperteTest, Codici9E18SoloConIlParametro6)
{
    const qint16 k = Centrale(TipoLink::LIR);
    // Code 4 is the control: its entry is as old and its state set like the others, yet it is not
    // restored even with the parameter at 3.
    for (qint16 c : {9, 18, 4}) {
        gKeys[k].StatoEventi[c] = -1;
        Voce(k, c, 0, "10:00:00");
    }
    Tick("10:30:00");
    EXPECT_TRUE(Ripristini().isEmpty());
    gUsaVaeViene = 3;
    Tick("10:30:00");
    EXPECT_EQ(Ripristini(), QStringList({"9/0", "18/0"})); // oldest entry first
}

TEST_F(ZoneAperteTest, ContatoriAzzeratiERichiesteDiZoneAperteInAttesa)
{
    const qint16 k = Centrale(TipoLink::LIR);
    InitStatoLink();
    KeyPeriferica& key = gKeys[k];
    key.Contatore18 = 4;
    key.Contatore9 = 2;
    key.RichiestaZone = true;
    // A command still queued on the link holds the open-zone request back. The counters are
    // cleared all the same, and the request flag stays set until an acting tick finds the queue
    // empty.
    AccodaBuffer(gStatoCollegamenti[key.Link].CodaComandi, QStringLiteral("frame"));
    Tick("10:00:00");
    EXPECT_EQ(key.Contatore18, 0);
    EXPECT_EQ(key.Contatore9, 0);
    EXPECT_TRUE(m_richieste.isEmpty());
    EXPECT_TRUE(key.RichiestaZone);

    PrelevaBuffer(gStatoCollegamenti[key.Link].CodaComandi);
    Tick("10:00:00");
    EXPECT_EQ(m_richieste, QList<qint16>({k}));
    EXPECT_FALSE(key.RichiestaZone);
}

// The console loads its reception window at start-up, which starts the
// timer: with the window never shown, a code-3 entry of a LIR link with no
// restore is still restored at the first acting tick at or after its minute
// plus 2, and a fresh one stays.
TEST_F(ZoneAperteTest, IlTimerGiraDallAvvioSenzaLaFinestraDiRicezione)
{
    gParametri.Ridimensiona(20);
    gParametri[12] = 500;
    const std::vector<PassoAvvio> passi = PassiAvvio();
    const auto passo = std::find_if(passi.begin(), passi.end(), [](const PassoAvvio& p) { return p.nome == "TimerZoneAperte"; });
    ASSERT_NE(passo, passi.end());
    const auto parametri = std::find_if(passi.begin(), passi.end(), [](const PassoAvvio& p) { return p.nome == "LoadParametri"; });
    // Iterator order is list order: the parameters must be loaded before the timer step runs. A
    // missing LoadParametri fails here too, since end() is not before passo.
    EXPECT_LT(parametri, passo);
    passo->esegui();
    EXPECT_TRUE(TimerZoneAperte().Attivo());
    EXPECT_EQ(TimerZoneAperte().Interval(), 1000);
    EXPECT_EQ(FrmRicezione::Esistente(), nullptr);

    const qint16 k = Centrale(TipoLink::LIR);
    const QTime adesso = QTime::currentTime();
    // Exactly 120 seconds back is due whatever the current second: at 10:07:40 the entry reads
    // 10:05:40 and fell due at 10:07:00. The entry stamped now has over a minute left.
    Voce(k, 3, 5, adesso.addSecs(-120).toString(QStringLiteral("hh:mm:ss")));
    Voce(k, 3, 6, adesso.toString(QStringLiteral("hh:mm:ss")));
    TimerZoneAperte().Tick();
    TimerZoneAperte().Tick();
    EXPECT_EQ(Ripristini(), QStringList({"3/5"}));
    EXPECT_EQ(FrmRicezione::Esistente(), nullptr);
}

} // namespace
} // namespace velkor
