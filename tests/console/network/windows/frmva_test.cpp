/*
 * Checks how an analog value report of a detector goes from queued text to the window that shows
 * it. Reports are built as fixed-width strings; some tests queue them and run the main tick, which
 * opens the window, while others hand them straight to the parsing, state and scale functions. The
 * fixture's panel gives the card and sensor descriptions, and its key is written into each report.
 * The link tables, the report queue and the open-window flag are global, so the fixture resets
 * services and tick around each test.
 */
#include "console/network/windows/frmva.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "console/shell/servizi_esterni.h"
#include "console/shell/tick_principale.h"
#include "tests/console/network/prova_connessi.h"
#include "tests/support/attesa_finestre.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// A TVL link whose slot carries Tavelo panel 7 ("Centrale 7"): slot card 2
// "Scheda ottici", sensor 5 of module 1 of its line 1 "Sala server".
class FrmVATest : public ProvaFinestreRete {
protected:
    void SetUp() override
    {
        // The base fixture goes first and, in TearDown, last: the link and panel built below live
        // in global tables.
        ProvaFinestreRete::SetUp();
        ResetServiziEsterni();
        ResetTickPrincipale();
        LinkConUnita(TipoLink::TVL, 3);
        m_key = gCollegamenti[1].Schedini[1].KeySettore[0];
        TPeriferica& p = PerifericaKey(m_key);
        p.Slot[2].Descrizione = QStringLiteral("Scheda ottici");
        TModuloLinea& modulo = p.Slot[2].Linee[1].Moduli[1];
        // The table counts from 1, so it is sized to 5 before sensor 5 is written.
        modulo.Num = 5;
        modulo.Sensori.Ridimensiona(5);
        modulo.Sensori[5].Descrizione = QStringLiteral("Sala server");
    }
    void TearDown() override
    {
        ResetServiziEsterni();
        ResetTickPrincipale();
        ProvaFinestreRete::TearDown();
    }

    // A report as the TVL decoder queues it (16-character time stamp) or as
    // the TTV decoder does (13 characters).
    QString Voce(const QString& gruppi, bool ttv = false, const QString& zona = QStringLiteral("12005")) const
    {
        // Widths are fixed: key 3 (7 becomes "007"), zone 5, time stamp 16 or 13, then four groups
        // of three digits. The whole is 36 characters for a TVL and 33 for a TTV. The key is read
        // at the call, so a test that changes m_key must do it before calling this.
        return Format(m_key, QStringLiteral("000")) + zona
            + (ttv ? QStringLiteral("12:3014122026") : QStringLiteral("12:30:4514122026")) + gruppi;
    }
    // Goes through the queue and one main tick, as in operation; the result is null if the tick
    // opened no window, so callers assert it first.
    static frmVA* Apri(const QString& voce)
    {
        gCodaValoriAnalogici.Accoda(voce);
        Tick();
        return frmVA::Aperta();
    }
    static QColor Colore(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

    qint16 m_key = 0;
};

TEST_F(FrmVATest, UnRivelatoreOtticoNormale)
{
    // The groups are measure, type, dynamic and theoretical threshold. All but the type are in
    // tens: 120, 150 and 200 show as 1200, 1500 and 2000, while type 350 stays as it is and
    // selects the optical picture.
    frmVA* f = Apri(Voce("120350150200"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gVAAperto, -1);
    EXPECT_EQ(f->LValoreAnalogico[0]->text(), "1200");
    EXPECT_EQ(f->LValoreAnalogico[1]->text(), "1500");
    EXPECT_EQ(f->LValoreAnalogico[2]->text(), "2000");
    EXPECT_EQ(f->Label7->text(), TestiLingua::Istanza().Testo(600));
    EXPECT_EQ(Colore(f->Label7), QColor(Qt::white));
    EXPECT_TRUE(f->Label8->isHidden());
    EXPECT_FALSE(f->ImageOttico->isHidden());
    EXPECT_TRUE(f->ImageTermico->isHidden());
    EXPECT_EQ(f->Label1->text(), "12:30:45 " + Format(QDate(2026, 12, 14), "ddddd"));
    EXPECT_EQ(f->Label2->text(), "Centrale 7 Scheda ottici");
    EXPECT_EQ(f->Label3->text(), "Sala server");
    // Mark 1 is the dynamic threshold: 1500 / 3600 * 5710 + 240 is about 2619.
    EXPECT_DOUBLE_EQ(f->PosizioneMarca(1), 1500.0 / 3600 * 5710 + 240);

    f->VACommand->click();
    // The flag is -1 while the window is up and 0 once closed; the shown report must also have
    // left the queue, or a later tick would find it again.
    EXPECT_EQ(gVAAperto, 0);
    EXPECT_EQ(frmVA::Aperta(), nullptr);
    EXPECT_EQ(gCodaValoriAnalogici.Conta(), 0);
}

// The report comes by itself from the main tick: an answer window, in front
// of the windows the operator works in, whatever he clicks, until he closes it.
TEST_F(FrmVATest, ComeFinestraDiRispostaStaDavantiAlLavoroFinoAllaChiusura)
{
    CustodisciFinestre();
    QWidget lavoro(nullptr, Qt::Window);
    lavoro.resize(200, 100);
    SegnaFinestraLibera(&lavoro);
    lavoro.show();
    frmVA* f = Apri(Voce("120350150200"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->isVisible(); }, kAttesaAssestamento));
    // The last window in the list is the topmost.
    EXPECT_EQ(OrdineDelleFinestre().value(OrdineDelleFinestre().size() - 1), f);
    EXPECT_TRUE(CopertaDaRisposta(&lavoro));
    lavoro.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lavoro; }, kAttesaAssestamento));
    // Activation alone is not enough: the pending window events must settle first, or a late raise
    // of the working window would go unnoticed.
    ASSERT_TRUE(Assesta());
    EXPECT_EQ(OrdineDelleFinestre().value(OrdineDelleFinestre().size() - 1), f)
        << "the working window came over the analog values";
    f->VACommand->click();
    EXPECT_FALSE(CopertaDaRisposta(&lavoro));
}

TEST_F(FrmVATest, UnRivelatoreTermicoHaUnaSolaMarca)
{
    // Type 200 is thermal, as 340 is in the state table below; the threshold groups are still in
    // the report but get no mark or label.
    frmVA* f = Apri(Voce("300200150200"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ImageTermico->isHidden());
    EXPECT_FALSE(f->ValoreAnalogico[0]->isHidden());
    for (size_t i : {1, 2}) {
        EXPECT_TRUE(f->ValoreAnalogico[i]->isHidden());
        EXPECT_TRUE(f->LValoreAnalogico[i]->isHidden());
    }
    EXPECT_TRUE(f->Label5->isHidden() && f->Label6->isHidden());
    EXPECT_EQ(f->LValoreAnalogico[0]->text(), "3000");
    EXPECT_DOUBLE_EQ(f->PosizioneMarca(0), 5705);
    // Scale units are 15 to a pixel, so 5705 puts the centre of the mark near pixel 380; one pixel
    // is allowed for rounding.
    EXPECT_NEAR(f->ValoreAnalogico[0]->geometry().center().x(), 5705 / 15.0, 1);
    EXPECT_EQ(f->Label7->text(), TestiLingua::Istanza().Testo(600));
}

TEST_F(FrmVATest, LeScaleNonSaltano)
{
    // Each scale changes slope at a break, 3600 for optical and 3000 for thermal, and both end at
    // 8640. One unit past the break must land within 1 of the break's position, which shows that
    // the two pieces join.
    EXPECT_DOUBLE_EQ(PosizioneOttico(0), 240);
    EXPECT_DOUBLE_EQ(PosizioneOttico(3600), 5950);
    EXPECT_NEAR(PosizioneOttico(3601), 5950, 1);
    EXPECT_DOUBLE_EQ(PosizioneOttico(10000), 8640);
    EXPECT_DOUBLE_EQ(PosizioneTermico(3000), 5705);
    EXPECT_NEAR(PosizioneTermico(3001), 5705, 1);
    EXPECT_DOUBLE_EQ(PosizioneTermico(10000), 8640);
}

TEST_F(FrmVATest, IlTestoDiStatoSecondoValoreESoglie)
{
    struct Caso {
        const char* gruppi;
        qint16 testo;
        ColoreStatoVA colore;
        bool sogliaAnomala;
    };
    // The range check wins over the threshold: 7000 and 300 are yellow although both exceed their
    // theoretical thresholds, 2000 and 200. For thermal types the report's thresholds do not
    // count: 3000 is white against a theoretical 2000, and a dynamic 600, anomalous for an optical
    // type, is not flagged.
    const Caso casi[] = {
        {"120350150200", 600, ColoreStatoVA::Bianco, false},
        {"700350150200", 601, ColoreStatoVA::Giallo, false}, // 7000: out of range whatever the thresholds
        {"030350150020", 601, ColoreStatoVA::Giallo, false}, // 300
        {"250350150200", 603, ColoreStatoVA::Rosso, false},  // beyond the theoretical threshold
        {"120350060200", 600, ColoreStatoVA::Bianco, true},  // dynamic threshold 600
        {"120350250200", 600, ColoreStatoVA::Bianco, true},  // dynamic threshold 2500
        {"300340060200", 600, ColoreStatoVA::Bianco, false}, // thermal 3000
        {"301340150200", 603, ColoreStatoVA::Rosso, false},  // thermal 3010
        {"500340150200", 601, ColoreStatoVA::Giallo, false}, // thermal 5000
    };
    for (const Caso& c : casi) {
        const ValoreAnalogico v = LeggiValoreAnalogico(Voce(QString::fromLatin1(c.gruppi)));
        const StatoVA stato = StatoValoreAnalogico(v);
        EXPECT_EQ(stato.Testo, c.testo) << c.gruppi;
        EXPECT_EQ(stato.Colore, c.colore) << c.gruppi;
        EXPECT_EQ(SogliaDinamicaAnomala(v), c.sogliaAnomala) << c.gruppi;
    }
}

TEST_F(FrmVATest, UnTVLEUnTTVDannoGliStessiNumeri)
{
    const ValoreAnalogico tvl = LeggiValoreAnalogico(Voce("120350150200"));
    const ValoreAnalogico ttv = LeggiValoreAnalogico(Voce("120350150200", true));
    for (const ValoreAnalogico& v : {tvl, ttv}) {
        EXPECT_EQ(v.Misura, 1200);
        EXPECT_EQ(v.Tipo, 350);
        EXPECT_EQ(v.Dinamica, 1500);
        EXPECT_EQ(v.Teorica, 2000);
        EXPECT_EQ(v.Data, QDate(2026, 12, 14));
        // Compared to the minute, since the 13-character stamp carries no seconds.
        EXPECT_EQ(v.Ora.toString("hh:mm"), "12:30");
        EXPECT_EQ(v.Scheda, 2);
        EXPECT_EQ(v.Linea, 1);
        EXPECT_EQ(v.Modulo, 1);
        EXPECT_EQ(v.Sensore, 5);
    }
}

TEST_F(FrmVATest, UnaChiaveCheNonCeMostraIValoriESegnala)
{
    // No panel has this key: the values still show, the description stays empty and the log names
    // the key.
    m_key = 999;
    frmVA* f = Apri(Voce("120350150200"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LValoreAnalogico[0]->text(), "1200");
    EXPECT_TRUE(f->Label2->text().isEmpty());
    EXPECT_TRUE(LogContiene({"SetCurrentVA", "999"}));
}

TEST_F(FrmVATest, UnaCentraleBriskoDivideLaZonaPerCento)
{
    const qint16 brk = LinkConUnita(TipoLink::BRK, 11);
    m_key = gCollegamenti[brk].Schedini[1].KeySettore[0];
    const ValoreAnalogico v = LeggiValoreAnalogico(Voce("120350150200", false, "01234"));
    // Integer division: 1234 / 100 gives sensor 12, and the card stays 0. Both descriptions must
    // then be null strings, which is stricter than empty.
    EXPECT_EQ(v.Sensore, 12);
    EXPECT_EQ(v.Scheda, 0);
    EXPECT_TRUE(DescrizioneSchedaVA(v).isNull());
    EXPECT_TRUE(DescrizioneSensoreVA(v).isNull());
}

} // namespace
} // namespace velkor::prova
