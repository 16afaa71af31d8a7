/*
 * Feeds panel records to a link and checks what they do to active events, the event queue and the
 * archive. A record such as "0010E012" holds a three-digit address, a sector digit, a letter and a
 * three-digit event code, optionally followed by a zone and a time stamp. Most tests place the
 * record in the link's received ring and run the dispatch, then look at the state it left. Setup
 * also queues events, so the queue is emptied before the record under test wherever leftovers
 * would blur the result.
 */
#include "console/protocols/pad/record_pad.h"

#include "console/events/data_ora_evento.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "tests/console/links/ricevuti_prova.h"

namespace velkor::prova {
namespace {

class RecordPADTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        // Marks event 12 for the archive, so that the first test finds a row for it there; event
        // 21, restored by the same record, leaves none.
        gCodiciEvento[12].EventoinArchivio = -1;
    }

    // The queued event records, whole, oldest first; the queue is emptied.
    static QList<RecordEvento> Eventi()
    {
        QList<RecordEvento> eventi;
        // Preleva removes each record, so a second call sees only events queued since.
        while (gCodaEventi.Conta() > 0)
            eventi << LeggiRecordEvento(gCodaEventi.Preleva());
        return eventi;
    }

    // A TCP link whose panel (address 1) lost communication: event 21 up.
    static qint16 TcpSenzaTrasmissione(qint16& key)
    {
        const qint16 tcp = LinkConUnita("TCP", 0);
        key = gCollegamenti[tcp].Schedini[1].KeySettore[0];
        // Raising event 21 queues an event of its own, which is emptied at once so that tests
        // count only what their record causes.
        AttivaEvento(GetDataOra(), key, 21);
        gCodaEventi.Svuota();
        return tcp;
    }

    qint16 Ricevi(qint16 link, const QString& record)
    {
        // The record takes the same road as received data, ring first and dispatch after, and is
        // handled by the time the call returns.
        Metti(link, record);
        ElaboraRicevuti(link);
        return link;
    }
};

TEST_F(RecordPADTest, UnRecordCortoRipristinaLaTrasmissioneEAlzaIlCodiceAdesso)
{
    qint16 key = 0;
    const qint16 tcp = TcpSenzaTrasmissione(key);

    Ricevi(tcp, "0010E012");
    EXPECT_TRUE(EventoAttivo(key, 12));
    EXPECT_FALSE(EventoAttivo(key, 21));
    const QList<RecordEvento> eventi = Eventi();
    ASSERT_EQ(eventi.size(), 2);
    // Order matters: the restore of event 21 is queued before the new event 12, because any record
    // from the panel proves that it communicates again.
    EXPECT_EQ(eventi[0].Tipo, "R");
    EXPECT_EQ(eventi[0].CodEvento, 21);
    EXPECT_EQ(eventi[1].Tipo, "N");
    EXPECT_EQ(eventi[1].CodEvento, 12);
    // Without a zone in the record the zone key is all zeros, and without a time stamp the current
    // time is used, here allowed to differ by five seconds.
    EXPECT_EQ(eventi[1].ChiaveZona, "0000000");
    EXPECT_LE(qAbs(QDateTime(eventi[1].Data, eventi[1].Ora).secsTo(QDateTime::currentDateTime())), 5);
    ASSERT_EQ(Righe().size(), 1);
    EXPECT_EQ(Righe()[0].tipoEvento, 12);
    EXPECT_EQ(Righe()[0].zona, 0);
    EXPECT_TRUE(gStatoCollegamenti[tcp].Attivo);
}

TEST_F(RecordPADTest, IlRecordLocaleDiMancataRispostaAlzaSoloIlSuoCodice)
{
    qint16 key = 0;
    const qint16 tcp = TcpSenzaTrasmissione(key);

    Ricevi(tcp, "0019X124");
    EXPECT_TRUE(EventoAttivo(key, 124));
    // The 'X' record is produced on the console's side and does not come from the panel, so it
    // must not restore communication: event 21 stays up.
    EXPECT_TRUE(EventoAttivo(key, 21));
    // Coda writes an event as its type, code, zone after '@' and key after '#'.
    EXPECT_EQ(Coda(), QStringList{"N124@0#" + QString::number(key)});
}

// Zone and time stamp by the record's length.
TEST_F(RecordPADTest, ZonaEOraSecondoLaLunghezza)
{
    struct Caso {
        QString record;
        qint16 zona;
        QString ora; // hh:mm of the event, "" for the current time
    };
    // The first eight characters are always address, sector, letter and code. Length 23 is 8 + 3
    // for the zone + 12 for the time stamp; length 20 is 8 + 12, so its digits after the code
    // belong to the time and not to a zone. Colons make the stamp longer: "09:15" plus the date
    // takes 13 characters, "07:08:09" plus the date takes 16.
    const QList<Caso> casi{
        {"0010E012005143012122026", 5, "14:30"},             // 23: zone, last 12
        {"0010E01200609:1512122026", 6, "09:15"},            // 24: zone, last 13
        {"0010E012143012122026", 0, "14:30"},                // 20: no zone, last 12
        {"0010E01200707:08:0912122026", 7, "07:08"},          // 27: last 16
        {"0010E0120071", 0, ""},                              // other length: now
        {"0010E012abc143012122026", 0, "14:30"},             // a zone that is no number reads 0
    };
    const qint16 tcp = LinkConUnita("TCP", 0);
    const qint16 key = gCollegamenti[tcp].Schedini[1].KeySettore[0];
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.record.toStdString());
        // Event 12 is taken down before each case so that every record raises it anew, and the
        // queue is emptied so that this restore is not mistaken for the result.
        RipristinaEvento(key, 12);
        gCodaEventi.Svuota();
        Ricevi(tcp, c.record);
        const QList<RecordEvento> eventi = Eventi();
        ASSERT_FALSE(eventi.isEmpty());
        const RecordEvento& e = eventi.last();
        EXPECT_EQ(e.Tipo, "N");
        EXPECT_EQ(e.CodEvento, 12);
        // The last five characters of the zone key hold the zone number.
        EXPECT_EQ(Val(e.ChiaveZona.right(5)), c.zona);
        if (c.ora.isEmpty())
            EXPECT_LE(qAbs(QDateTime(e.Data, e.Ora).secsTo(QDateTime::currentDateTime())), 5);
        else {
            EXPECT_EQ(e.Ora.toString("hh:mm"), c.ora);
            EXPECT_EQ(e.Data, QDate(2026, 12, 12));
        }
    }
}

TEST_F(RecordPADTest, UnRipristinoDiZonaLasciaLeAltreZone)
{
    const qint16 tcp = LinkConUnita("TCP", 0);
    const qint16 key = gCollegamenti[tcp].Schedini[1].KeySettore[0];
    // Event 12 is raised on zones 5 and 6 of the same key; the 'R' record names zone 5 only, so
    // zone 6 must get no restore.
    Ricevi(tcp, "0010E012005143012122026");
    Ricevi(tcp, "0010E012006143012122026");
    gCodaEventi.Svuota();
    Ricevi(tcp, "0010R012005143112122026");
    const QStringList coda = Coda();
    EXPECT_TRUE(coda.contains("R12@5#" + QString::number(key))) << coda.join(' ').toStdString();
    EXPECT_FALSE(coda.contains("R12@6#" + QString::number(key))) << coda.join(' ').toStdString();
}

TEST_F(RecordPADTest, UnRecordSenzaChiaveVieneScartato)
{
    const qint16 tcp = LinkConUnita("TCP", 0);
    // Address 002 has no panel on this link, so no key is found. The record is still taken out of
    // the ring, which keeps it from blocking those behind it.
    Metti(tcp, "0020E012");
    EXPECT_FALSE(ArrivatoPAD(tcp));
    EXPECT_EQ(gStatoCollegamenti[tcp].ricevuti.Conta, 0);
    EXPECT_FALSE(ArrivatoPAD(tcp)); // empty ring
    EXPECT_EQ(gCodaEventi.Conta(), 0);
}

TEST_F(RecordPADTest, LoStatoGeneraleDiUnaCentraleOrbex)
{
    const qint16 tcp = LinkConUnita("TCP", 7, {1});
    const qint16 key = gCollegamenti[tcp].Schedini[1].KeySettore[1];
    ASSERT_GT(key, 0);
    // Starts from the opposite of the expected state, event 2 up and event 1 down, so that both
    // changes must come from the record.
    AttivaEvento(GetDataOra(), key, 2);
    RipristinaEvento(key, 1);

    // A last event that leaves the panel quiet: event 1 up, 2 down.
    Ricevi(tcp, "0011E012003143012122026");
    EXPECT_TRUE(EventoAttivo(key, 1));
    EXPECT_FALSE(EventoAttivo(key, 2));
    // Event 3 keeps it busy: event 1 goes down.
    Ricevi(tcp, "0011E003");
    // Event 12 from the previous record does not count against the quiet state, while event 3
    // does; that is why restoring 3 alone brings event 1 back.
    EXPECT_FALSE(EventoAttivo(key, 1));
    // Restored, the panel is quiet again.
    Ricevi(tcp, "0011R003");
    EXPECT_TRUE(EventoAttivo(key, 1));
}

TEST_F(RecordPADTest, LaMancataRispostaDiUnDispositivoPADDiventaUnRecord)
{
    const qint16 pad = LinkConUnita("PAD", 0);
    LoadEnquireLista(pad);
    const qint16 key = gCollegamenti[pad].Schedini[1].KeySettore[0];
    ASSERT_EQ(gStatoCollegamenti[pad].NumDispositivi, 1);

    // No device served: nothing.
    gStatoCollegamenti[pad].DispositivoCorrente = 0;
    AccodaNonRispondePAD(pad, 124);
    EXPECT_FALSE(EventoAttivo(key, 124));

    gStatoCollegamenti[pad].DispositivoCorrente = 1;
    // Goes through the general link routine instead of the PAD one, and must end in the same
    // event. The empty ring shows that the record was already processed when the call returned.
    AccodaNonRispondeLink(pad, 124);
    EXPECT_TRUE(EventoAttivo(key, 124));
    EXPECT_EQ(gStatoCollegamenti[pad].ricevuti.Conta, 0);
}

} // namespace
} // namespace velkor::prova
