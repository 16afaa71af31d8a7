#include "console/network/messaggi_console.h"

#include "common/collegamento_rete.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/network/gestori_rete.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/rete_prova.h"

#include <QRegularExpression>
#include <tuple>

namespace velkor {
namespace {

const QString kChiave = QStringLiteral("K3y!r3te");
const QString kLocale = QStringLiteral("127.0.0.1");

constexpr qint16 kLinkTer = 1;
constexpr qint16 kLinkMon = 2;

using prova::AttendiConTick;
using prova::PortaLibera;

// A server's TER link (link 1) with two terminal slots, 01-03 and 01-04, each
// connected over loopback to a terminal's MON object; the first terminal's
// MON object is also link 2 of this console's table, so that both sides of
// one connection can be read through the same link table. The handlers are
// replaced by a recorder of every call, in order.
class LeggiMsgReteTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetCollegamenti();
        ResetStatoCollegamenti();
        ResetGestoriRete();

        const int portaServer = PortaLibera();
        const int portaT1 = PortaLibera();
        const int portaT2 = PortaLibera();

        Collegamento ter;
        ter.tipo = TipoLink::TER;
        for (qint16 terminale : {3, 4}) {
            Schedino s;
            s.ServId = 1;
            s.NumTerminale = terminale;
            s.IdScheda = static_cast<qint16>(100 + terminale);
            s.OggettoRete = std::make_shared<CollegamentoRete>();
            s.OggettoRete->Init(TipoLink::TER, terminale == 3 ? portaT1 : portaT2, portaServer, kLocale, kLinkTer, 1,
                                terminale, 1, 0, 0, kChiave);
            ter.Schedini.Aggiungi(s);
        }
        gCollegamenti.Aggiungi(ter);

        Collegamento mon;
        mon.tipo = TipoLink::MON;
        mon.Porta = 100;
        mon.OggettoRete = NuovoMon(portaServer, portaT1, kLinkMon);
        gCollegamenti.Aggiungi(mon);
        m_mon2 = NuovoMon(portaServer, portaT2, 3);

        gStatoCollegamenti.Ridimensiona(2);
        for (StatoCollegamento& st : gStatoCollegamenti)
            InitBuffer(st.ricevuti, kCapacitaRicevuti);

        ASSERT_TRUE(AttendiConTick([&] {
            return Slot(1).Connesso() && Slot(2).Connesso() && Mon().Connesso() && m_mon2->Connesso();
        }));

        InsiemeGestoriRete& g = GestoriRete();
        g.ComunicazioneDiServizio = [this](qint16 l, const QString& t) { Annota(QStringLiteral("Q"), l, t); };
        g.ComunicazioneListaCentrali = [this](qint16 l, const QString& t) { Annota(QStringLiteral("L"), l, t); };
        g.RiceviDatiPeriferica = [this](qint16 l, const QString& t) { Annota(QStringLiteral("U"), l, t); };
        g.EseguiComandoVideo = [this](const QString& t) { Annota(QStringLiteral("W"), 0, t); };
        g.EseguiComandiTerminali = [this](qint16 l) { Annota(QStringLiteral("comandi"), l, Ring(l).join(',')); };
        g.ElaboraRicevutiRete = [this](qint16 l) { Annota(QStringLiteral("ricevuti"), l, Ring(l).join(',')); };
    }

    void TearDown() override
    {
        ResetGestoriRete();
        m_mon2.reset();
        ResetCollegamenti();
        ResetStatoCollegamenti();
        ResetRete();
        CartellaProva::TearDown();
    }

    static std::shared_ptr<CollegamentoRete> NuovoMon(int portaServer, int portaPropria, qint16 link)
    {
        auto o = std::make_shared<CollegamentoRete>();
        o->Init(TipoLink::MON, portaServer, portaPropria, kLocale, link, 1, 0, 1, 0, 0, kChiave);
        return o;
    }

    static CollegamentoRete& Slot(int i) { return *gCollegamenti[kLinkTer].Schedini[i].OggettoRete; }
    static CollegamentoRete& Mon() { return *gCollegamenti[kLinkMon].OggettoRete; }

    // The records waiting in a link's ring, oldest first, left in place.
    static QStringList Ring(qint16 link)
    {
        const BufferCircolare& r = gStatoCollegamenti[link].ricevuti;
        QStringList voci;
        for (int k = 0; k < r.Conta; ++k) {
            // A TER link keeps each line with the slot that delivered it.
            QString voce = r.Voci[(r.Testa - 1 + k) % r.Capacita + 1];
            TogliMarcaSlot(voce);
            voci << voce;
        }
        return voci;
    }

    void Annota(const QString& chi, qint16 link, const QString& testo)
    {
        m_chiamate << QStringLiteral("%1 %2 %3").arg(chi).arg(link).arg(testo);
    }

    // Runs the link's network step, driving socket events, until `n` texts
    // were routed (records count as they reach the ring).
    void LeggiFinoA(qint16 link, int n)
    {
        AttendiConTick([&] {
            LeggiMsgRete(link);
            return Instradati(link) >= n;
        });
    }

    int Instradati(qint16 link) const
    {
        int n = gStatoCollegamenti[link].ricevuti.Conta;
        for (const QString& c : m_chiamate)
            n += c.startsWith(QLatin1Char('Q')) || c.startsWith(QLatin1Char('L')) || c.startsWith(QLatin1Char('U'))
                 || c.startsWith(QLatin1Char('W'));
        return n;
    }

    QStringList m_chiamate;
    std::shared_ptr<CollegamentoRete> m_mon2;
};

TEST_F(LeggiMsgReteTest, OgniTipoDiTestoVaAlSuoGestoreEIRecordNelRingInOrdine)
{
    // The first letter decides, exactly: a lower-case "q" is a record.
    const QStringList testi = {QStringLiteral("Q010312101007"), QStringLiteral("C0102003\xfe\xff"),
                               QStringLiteral("L092010071"),    QStringLiteral("U010320201007"),
                               QStringLiteral("WS001002"),      QStringLiteral("q010311400000"),
                               QStringLiteral("T01020")};
    for (const QString& t : testi)
        Mon().Invia(t);
    LeggiFinoA(kLinkTer, testi.size());

    const QStringList attese = {QStringLiteral("Q 1 Q010312101007"), QStringLiteral("L 1 L092010071"),
                                QStringLiteral("U 1 U010320201007"), QStringLiteral("W 0 WS001002")};
    QStringList instradate = m_chiamate.filter(QRegularExpression(QStringLiteral("^[QLUW] ")));
    EXPECT_EQ(instradate, attese);
    EXPECT_EQ(Ring(kLinkTer), (QStringList{QStringLiteral("C0102003\xfe\xff"), QStringLiteral("q010311400000"),
                                          QStringLiteral("T01020")}));
    // A TER link's ring holds the terminals' command lines: they are executed,
    // not dispatched as records.
    EXPECT_TRUE(m_chiamate.filter(QStringLiteral("ricevuti")).isEmpty());
    EXPECT_FALSE(m_chiamate.filter(QStringLiteral("comandi 1")).isEmpty());
}

TEST_F(LeggiMsgReteTest, SuUnLinkMonIRecordDelServerVannoAlDispatch)
{
    Slot(1).Invia(QStringLiteral("E01007000N021000"));
    Slot(1).Invia(QStringLiteral("Q010012201007"));
    LeggiFinoA(kLinkMon, 2);

    EXPECT_EQ(Ring(kLinkMon), QStringList{QStringLiteral("E01007000N021000")});
    EXPECT_EQ(m_chiamate.filter(QStringLiteral("Q 2 ")), QStringList{QStringLiteral("Q 2 Q010012201007")});
    EXPECT_EQ(m_chiamate.last(), QStringLiteral("ricevuti 2 E01007000N021000"));
    EXPECT_TRUE(m_chiamate.filter(QStringLiteral("comandi")).isEmpty());
}

TEST_F(LeggiMsgReteTest, UnTickSenzaTestiNonChiamaNessunGestore)
{
    LeggiMsgRete(kLinkTer);
    LeggiMsgRete(kLinkMon);
    EXPECT_TRUE(m_chiamate.isEmpty());
    EXPECT_EQ(GetMsgRete(kLinkTer), QString());
}

TEST_F(LeggiMsgReteTest, IlPrimoSlotVieneServitoPerIntero)
{
    // The second slot's texts arrive first; the first slot's are read first
    // all the same, since every read starts again at the first slot.
    m_mon2->Invia(QStringLiteral("R2a"));
    m_mon2->Invia(QStringLiteral("R2b"));
    ASSERT_TRUE(AttendiConTick([] { return Slot(2).DatiPresenti(); }));
    Mon().Invia(QStringLiteral("R1a"));
    Mon().Invia(QStringLiteral("R1b"));
    ASSERT_TRUE(AttendiConTick([] { return Slot(1).DatiPresenti(); }));
    LeggiFinoA(kLinkTer, 4);

    EXPECT_EQ(Ring(kLinkTer), (QStringList{QStringLiteral("R1a"), QStringLiteral("R1b"), QStringLiteral("R2a"),
                                          QStringLiteral("R2b")}));
}

TEST_F(LeggiMsgReteTest, UnaConnessioneDisabilitataNonPortaTesti)
{
    Slot(1).Disabilita();
    ASSERT_TRUE(AttendiConTick([] { return !Mon().Connesso(); }));
    Mon().Invia(QStringLiteral("Q010312101007"));
    m_mon2->Invia(QStringLiteral("R2a"));
    LeggiFinoA(kLinkTer, 1);

    // Only the enabled slot's text came through.
    EXPECT_EQ(Ring(kLinkTer), QStringList{QStringLiteral("R2a")});
    EXPECT_TRUE(m_chiamate.filter(QRegularExpression(QStringLiteral("^Q "))).isEmpty());
}

TEST_F(LeggiMsgReteTest, UnRingPienoLasciaITestiSullaConnessione)
{
    InitBuffer(gStatoCollegamenti[kLinkMon].ricevuti, 2);
    for (const QString& t : {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                             QStringLiteral("Q010012201007"), QStringLiteral("E4")})
        Slot(1).Invia(t);
    LeggiFinoA(kLinkMon, 2);
    ASSERT_TRUE(AttendiConTick([] { return Mon().DatiPresenti(); }));

    // The dispatch does not drain the ring here: the next texts wait in the
    // connection, nothing is overwritten, and the block is logged once.
    LeggiMsgRete(kLinkMon);
    LeggiMsgRete(kLinkMon);
    EXPECT_EQ(Ring(kLinkMon), (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));
    EXPECT_TRUE(Mon().DatiPresenti());
    EXPECT_EQ(RigheLog().filter(QStringLiteral("ring of received records full")).size(), 1);

    // With a dispatch that empties the ring, the rest follows in order.
    QStringList dispacciati;
    GestoriRete().ElaboraRicevutiRete = [&](qint16 l) {
        while (gStatoCollegamenti[l].ricevuti.Conta > 0)
            dispacciati << PrelevaBuffer(gStatoCollegamenti[l].ricevuti);
    };
    AttendiConTick([&] {
        LeggiMsgRete(kLinkMon);
        return dispacciati.size() >= 4;
    });
    EXPECT_EQ(dispacciati, (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                                        QStringLiteral("E4")}));
    EXPECT_EQ(m_chiamate.filter(QStringLiteral("Q 2 ")), QStringList{QStringLiteral("Q 2 Q010012201007")});
}

TEST(SlotRete, RicercaPerTerminaleEPerScheda)
{
    ResetCollegamenti();
    Collegamento c;
    c.tipo = TipoLink::TER;
    const std::tuple<int, int, int> righe[] = {{1, 3, 103}, {2, 0, 200}, {1, 3, 103}, {1, 4, 104}};
    for (auto [ServId, terminale, scheda] : righe) {
        Schedino s;
        s.ServId = static_cast<qint16>(ServId);
        s.NumTerminale = static_cast<qint16>(terminale);
        s.IdScheda = static_cast<qint16>(scheda);
        c.Schedini.Aggiungi(s);
    }
    gCollegamenti.Aggiungi(c);

    EXPECT_EQ(TrovaSlotTerminale(1, 1, 3), 1); // the first of two equal slots
    EXPECT_EQ(TrovaSlotTerminale(1, 2, 0), 2);
    EXPECT_EQ(TrovaSlotTerminale(1, 1, 4), 4);
    EXPECT_EQ(TrovaSlotTerminale(1, 3, 1), 0);
    EXPECT_EQ(TrovaSlotTerminale(2, 1, 3), 0); // no such link
    EXPECT_EQ(TrovaSlotScheda(1, 200), 2);
    EXPECT_EQ(TrovaSlotScheda(1, 103), 1);
    EXPECT_EQ(TrovaSlotScheda(1, 999), 0);
    EXPECT_EQ(TrovaSlotScheda(0, 103), 0);
    // Out of range or not a network link: nothing to read, nothing fails.
    EXPECT_EQ(GetMsgRete(5), QString());
    LeggiMsgRete(5);
    ResetCollegamenti();
}

} // namespace
} // namespace velkor
