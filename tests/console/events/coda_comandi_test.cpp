/*
 * Checks how commands to the units are queued and sent. A command becomes a string of fixed-width
 * fields in the ring of its unit's link; PescaComando takes it out, splits it again and calls the
 * sender of the unit's family. The fixture replaces the senders with functions that note their
 * arguments, so both the queued text and the resulting call can be compared. Exclusion requests
 * wait in a separate queue until a timer moves them to the ring as a group. Queue, senders and
 * timer are shared, so the fixture resets the queue and the senders around each test.
 */
#include "console/events/coda_comandi.h"

#include "common/registro_errori.h"
#include "console/events/comandi_centrale.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "tests/console/links/collegamenti_prova.h"

#include <QTimer>

namespace velkor {
namespace {

// A LIR link with twenty slots; each unit is a peripheral of its own bound to
// the next slot, so that the key indexes come out as the tests name them.
class CodaComandiTest : public prova::CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ResetCodaComandi();
        ResetSpeditori();
        // The link must exist before InitStatoLink prepares the link states, whose ring the tests
        // read through m_link.
        m_link = NuovoLink(TipoLink::LIR, 20);
        InitStatoLink();
        // Cleared last, so that entries made while the fixture is set up cannot satisfy a later
        // search of the log.
        RegistroErrori::Istanza().Reset();
        // Each replacement notes its family's letter and then its arguments in order. The flag
        // prints as 1 or 0, and an empty operator code leaves two spaces in a row, which the
        // expected texts must contain.
        SpeditoriComandi& sp = Speditori();
        sp.InviaComandoZona = [this](qint16 k, qint16 c, qint16 i, bool w, const QString& t, qint16 x) {
            m_inviati << QStringLiteral("C %1 %2 %3 %4 %5 %6").arg(k).arg(c).arg(i).arg(w).arg(t).arg(x);
        };
        sp.InviaComandoTavelo = [this](qint16 k, qint16 c, qint16 i, bool w, const QString& t, qint16 x) {
            m_inviati << QStringLiteral("H %1 %2 %3 %4 %5 %6").arg(k).arg(c).arg(i).arg(w).arg(t).arg(x);
        };
        sp.InviaComandoOrbex = [this](qint16 k, qint16 c, qint16 i, bool w, const QString& t, qint16 x) {
            m_inviati << QStringLiteral("G %1 %2 %3 %4 %5 %6").arg(k).arg(c).arg(i).arg(w).arg(t).arg(x);
        };
        sp.InviaComandoBrisko = [this](qint16 k, qint16 c, qint16 i, qint16 g, qint16 e, bool w, const QString& t,
                                       qint16 x) {
            m_inviati << QStringLiteral("A %1 %2 %3 %4 %5 %6 %7 %8").arg(k).arg(c).arg(i).arg(g).arg(e).arg(w).arg(t).arg(x);
        };
        sp.InviaTestoCentrale = [this](qint16 k, qint16 a, qint16 b, qint16 c, qint16 d, const QString& t, qint16 x) {
            m_inviati << QStringLiteral("T %1 %2 %3 %4 %5 %6 %7").arg(k).arg(a).arg(b).arg(c).arg(d).arg(t).arg(x);
        };
    }

    void TearDown() override
    {
        ResetCodaComandi();
        // The noting functions hold this fixture's address, so they must not outlive it.
        ResetSpeditori();
        CollegamentiProva::TearDown();
    }

    // A new unit of the given type on the next slot; its key index.
    qint16 Unita(qint16 tipo, std::initializer_list<int> settori = {})
    {
        ++m_slot;
        auto rec = Periferica(m_slot, tipo, settori);
        if (tipo == 11) {
            // Zone n of the unit is the nth code in this list, so index 3 is 1207. These codes and
            // activation code 77 turn up in the expected "A" strings.
            for (qint16 codice : {1201, 1205, 1207, 1209}) {
                TZonaBrisko z;
                z.Codice = codice;
                z.Numero = static_cast<qint16>(rec->ZoneBrisko.Conta() + 1);
                rec->ZoneBrisko.Aggiungi(z);
            }
            rec->NumZoneBrisko = 4;
            TAttuazione a;
            a.Codice = 77;
            rec->Attuazioni.Aggiungi(a);
            rec->NumAttuazioni = 1;
        }
        Lega(*rec, m_link, m_slot);
        // Binding adds the unit as the newest key, so the count of keys is also its index.
        return gNumKeys;
    }

    // Units of the general family until the next unit gets key `key`.
    void FinoA(qint16 key)
    {
        // Stops one short of the wanted key: FinoA(3) fills up to key 2, and the unit created next
        // gets 3. If that many keys exist already, it adds nothing, which is why the tests assert
        // the index they get.
        while (gNumKeys < key - 1)
            Unita(4);
    }

    QStringList Ring() const
    {
        QStringList voci;
        // Taking entries out is destructive, so a copy is emptied and the link's own ring stays as
        // it was. A test can look at the ring and then still send from it.
        BufferCircolare copia = gStatoCollegamenti[m_link].comandiAttesa;
        while (copia.Conta > 0)
            voci << PrelevaBuffer(copia);
        return voci;
    }

    static bool Registrato(const QString& parte)
    {
        for (const QString& r : RegistroErrori::Istanza().UltimeRighe())
            if (r.contains(parte))
                return true;
        return false;
    }

    qint16 m_link = 0;
    qint16 m_slot = 0;
    QStringList m_inviati;
};

TEST_F(CodaComandiTest, LeStringheHannoIlLayoutDellaFamiglia)
{
    FinoA(3);
    const qint16 tavelo = Unita(5);
    FinoA(7);
    const qint16 generale = Unita(4);
    const qint16 orbex = Unita(7, {2});
    const qint16 brisko = Unita(11);
    ASSERT_EQ(tavelo, 3);
    ASSERT_EQ(generale, 7);

    struct Caso {
        qint16 key, comando, voce;
        bool conCodice;
        QString atteso;
    };
    // The first string reads C, key 007, command 12, item 000, flag 1, operator 0042, extra 0101.
    // With the flag at 0 the string ends there, without operator and extra. An "H" string has the
    // same fields, but its item takes five digits.
    const QList<Caso> casi = {
        {generale, 12, 0, true, QStringLiteral("C00712000100420101")},
        {generale, 12, 0, false, QStringLiteral("C007120000")},
        {tavelo, 16, 13205, true, QStringLiteral("H0031613205100420101")},
        {orbex, 3, 45, false, QStringLiteral("G") + Format(orbex, "000") + QStringLiteral("030450")},
        // the third type-11 zone has code 1207; element 5
        {brisko, 60, 305, true, QStringLiteral("A") + Format(brisko, "000") + QStringLiteral("601207005003051004201" "01")},
        // zone index 9 of four zones, and a command that names no group
        {brisko, 60, 905, false, QStringLiteral("A") + Format(brisko, "000") + QStringLiteral("600000005009050")},
        {brisko, 58, 305, false, QStringLiteral("A") + Format(brisko, "000") + QStringLiteral("580000005003050")},
        // an activation-group command names activation 1
        {brisko, 61, 102, false, QStringLiteral("A") + Format(brisko, "000") + QStringLiteral("610077002001020")},
    };
    for (const Caso& c : casi) {
        // A new ring for each case, so that the single expected string is all it can hold.
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        // For an "A" string, item 305 means index 3 and element 5. The string gives the command
        // 60, the group code 1207, the element 005 and then the whole item as 00305. Index 9 has
        // no zone, so its group is 0000.
        NuovoComandoInCoda(c.key, c.comando, c.voce, c.conCodice, QStringLiteral("0042"), 101);
        EXPECT_EQ(Ring(), QStringList{c.atteso}) << c.key << " " << c.comando << " " << c.voce;
    }
}

TEST_F(CodaComandiTest, LaRichiestaDiTelecomandoHaIlLayoutT)
{
    FinoA(12);
    ASSERT_EQ(Unita(4), 12);
    NuovoTelecomandoInCoda(12, 66, 5, 2, 3, QStringLiteral("0042"), 101);
    // Unlike the other layouts, this one gives the command three digits: key 012, command 066, the
    // three values 005, 002 and 003, operator 0042, extra 0101. There is no flag, so operator and
    // extra are part of the string.
    EXPECT_EQ(Ring(), QStringList{QStringLiteral("T012066005002003" "0042" "0101")});
    PescaComando(m_link);
    EXPECT_EQ(m_inviati, QStringList{QStringLiteral("T 12 66 5 2 3 0042 101")});
}

TEST_F(CodaComandiTest, UnCampoCheNonStaNellaSuaLarghezzaVieneRifiutatoERegistrato)
{
    const qint16 generale = Unita(4);
    const qint16 tavelo = Unita(5);
    struct Caso {
        qint16 key, comando, voce;
        QString codice;
        qint16 extra;
    };
    // The fields have no separators, so one digit too many would shift all that follow it. Each
    // case breaks one width: 100 in a two-digit command, 1000 in a three-digit item, a minus sign,
    // a two-character operator code, or 10000 in a four-digit extra.
    const QList<Caso> casi = {
        {1000, 12, 0, QStringLiteral("0042"), 101}, // no such key: and none could be written
        {generale, 100, 0, QStringLiteral("0042"), 101},
        {generale, 12, 1000, QStringLiteral("0042"), 101},
        {generale, 12, -1, QStringLiteral("0042"), 101},
        {generale, 12, 0, QStringLiteral("42"), 101},
        {generale, 12, 0, QStringLiteral("0042"), 10000},
        {tavelo, 16, -5, QStringLiteral("0042"), 101},
    };
    for (const Caso& c : casi) {
        // The log is cleared for each case, so that the entry found must come from this call.
        RegistroErrori::Istanza().Reset();
        NuovoComandoInCoda(c.key, c.comando, c.voce, true, c.codice, c.extra);
        EXPECT_TRUE(Ring().isEmpty()) << c.key << " " << c.comando << " " << c.voce;
        EXPECT_TRUE(Registrato(QStringLiteral("NuovoComandoInCoda"))) << c.key << " " << c.comando;
    }
    // The command has three digits in this layout, so 100 would fit and 1000 is the first value
    // that does not.
    NuovoTelecomandoInCoda(generale, 1000, 0, 0, 0, QStringLiteral("0042"), 101);
    EXPECT_TRUE(Ring().isEmpty());
    EXPECT_TRUE(Registrato(QStringLiteral("NuovoTelecomandoInCoda")));
}

TEST_F(CodaComandiTest, IlComando6SuUnitaConSettoriHaIlSuoMarcatore)
{
    const qint16 settori = Unita(1, {1});
    const qint16 senza = Unita(4);
    // On a unit with sectors, command 6 queues two strings: a marker with item 000, then the zone
    // itself with flag, operator and extra. On the unit without sectors the same call queues only
    // the zone.
    NuovoComandoInCoda(settori, 6, 45, true, QStringLiteral("0042"), 101);
    NuovoComandoInCoda(senza, 6, 45, true, QStringLiteral("0042"), 101);
    // Item 0: the marker and the zones selected in the exclusion window (none open).
    NuovoComandoInCoda(senza, 6, 0, true, QStringLiteral("0042"), 101);
    // Already expanded: queued as it stands.
    NuovoComandoInCoda(settori, -6, 7, false, QString(), 0);
    const QString ks = Format(settori, "000");
    const QString kn = Format(senza, "000");
    EXPECT_EQ(Ring(), (QStringList{"C" + ks + "060000", "C" + ks + "06045100420101", "C" + kn + "06045100420101",
                                   "C" + kn + "060000", "C" + ks + "060070"}));
}

TEST_F(CodaComandiTest, PescaComandoChiamaIlMittenteDellaFamiglia)
{
    const qint16 generale = Unita(4);
    const qint16 tavelo = Unita(5);
    const qint16 orbex = Unita(7, {2});
    const qint16 brisko = Unita(11);
    NuovoComandoInCoda(generale, 12, 3, true, QStringLiteral("0042"), 101);
    NuovoComandoInCoda(tavelo, 16, 13205, false, QString(), 0);
    NuovoComandoInCoda(orbex, 3, 45, true, QStringLiteral("0042"), 101);
    NuovoComandoInCoda(brisko, 60, 305, true, QStringLiteral("0042"), 101);
    // One call more than there are commands: the fifth finds the ring empty and must send nothing.
    for (int i = 0; i < 5; ++i)
        PescaComando(m_link);
    // The senders get numbers, not the padded text. For the "A" unit, item 305 arrives whole,
    // followed by the group 1207 and the element 5 read from the string.
    EXPECT_EQ(m_inviati, (QStringList{QStringLiteral("C %1 12 3 1 0042 101").arg(generale),
                                      QStringLiteral("H %1 16 13205 0  0").arg(tavelo),
                                      QStringLiteral("G %1 3 45 1 0042 101").arg(orbex),
                                      QStringLiteral("A %1 60 305 1207 5 1 0042 101").arg(brisko)}));
}

TEST_F(CodaComandiTest, UnEsclusioneEsceInteraEUnComandoSuccessivoTieneIlSuoPosto)
{
    const qint16 generale = Unita(4);
    const qint16 tavelo = Unita(5);
    NuovoComandoInCoda(generale, -6, 0, false, QString(), 0);
    NuovoComandoInCoda(generale, -6, 4, false, QString(), 0);
    NuovoComandoInCoda(tavelo, 16, 13205, false, QString(), 0);
    NuovoComandoInCoda(generale, -6, 9, false, QString(), 0);
    // One call sends the marker and the zones of the same key that directly follow it, so an
    // exclusion goes out whole. It ends at the first string that does not belong to it, here the
    // "H" command.
    PescaComando(m_link);
    EXPECT_EQ(m_inviati, (QStringList{QStringLiteral("C %1 6 0 0  0").arg(generale),
                                      QStringLiteral("C %1 6 4 0  0").arg(generale)}));
    // The "H" string stays ahead of the zone queued after it.
    EXPECT_EQ(Ring(), (QStringList{"H" + Format(tavelo, "000") + "16132050", "C" + Format(generale, "000") + "060090"}));
}

TEST_F(CodaComandiTest, UnDisinserimentoInCodaDietroUnEsclusioneEscePrimaDellInserimentoSuccessivo)
{
    const qint16 generale = Unita(4);
    NuovoComandoInCoda(generale, -6, 0, false, QString(), 0);
    NuovoComandoInCoda(generale, -6, 4, false, QString(), 0);
    NuovoComandoInCoda(generale, 2, 0, false, QString(), 0); // disarm
    NuovoComandoInCoda(generale, 1, 0, false, QString(), 0); // arm
    // Loops until the ring is empty because the number of calls is not the number of strings: the
    // first call takes both exclusion strings.
    while (gStatoCollegamenti[m_link].comandiAttesa.Conta > 0)
        PescaComando(m_link);
    const QString k = QString::number(generale);
    // The disarm is the string that ends the exclusion run. Were it taken out and put back at the
    // end of the ring, the arm would go out first and the unit would finish disarmed.
    EXPECT_EQ(m_inviati, (QStringList{"C " + k + " 6 0 0  0", "C " + k + " 6 4 0  0", "C " + k + " 2 0 0  0",
                                      "C " + k + " 1 0 0  0"}));
}

TEST_F(CodaComandiTest, UnRingPienoPerdeIlPiuVecchioERegistraUnaVoltaSola)
{
    const qint16 generale = Unita(4);
    // Room for two strings only. Items 1 and 2 fill the ring, 3 pushes out 1, and 4 pushes out 2,
    // so 3 and 4 remain.
    InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 2);
    for (int i = 1; i <= 4; ++i)
        NuovoComandoInCoda(generale, 12, static_cast<qint16>(i), false, QString(), 0);
    const QString k = Format(generale, "000");
    EXPECT_EQ(Ring(), (QStringList{"C" + k + "120030", "C" + k + "120040"}));
    int righe = 0;
    for (const QString& r : RegistroErrori::Istanza().UltimeRighe())
        righe += r.contains(QStringLiteral("full"));
    // Two strings were lost but only the first loss is logged, so a ring that stays full does not
    // flood the log.
    EXPECT_EQ(righe, 1);
}

TEST_F(CodaComandiTest, LeRichiesteDiEsclusioneEsconoConUnMarcatorePerOgniSequenzaDiUnaKey)
{
    FinoA(4);
    ASSERT_EQ(Unita(4), 4);
    FinoA(9);
    ASSERT_EQ(Unita(4), 9);
    // The request goes to the exclusion queue, not to the ring, and starts the timer. Until the
    // timer's work is done, the ring stays empty.
    AccodaEsclusione(4, 3, false, QString(), 0);
    EXPECT_TRUE(TimerEsclusioni().isActive());
    EXPECT_EQ(TimerEsclusioni().interval(), Parametro(11));
    AccodaEsclusione(4, 5, false, QString(), 0);
    AccodaEsclusione(9, 1, false, QString(), 0);
    // Key 4 again, after a request for key 9. Requests keep their order and are not gathered by
    // key, so this one starts a new run.
    AccodaEsclusione(4, 7, true, QStringLiteral("0042"), 101);
    EXPECT_EQ(ContaEsclusioni(), 4);
    EXPECT_TRUE(Ring().isEmpty());

    // Called directly instead of waiting for the timer. It must also stop the timer and empty the
    // queue, as after a normal expiry.
    ElaboraCodaEsclusioni();
    EXPECT_FALSE(TimerEsclusioni().isActive());
    EXPECT_EQ(ContaEsclusioni(), 0);
    // Four requests make seven strings, because each of the three runs gets its own marker: 4 with
    // zones 3 and 5, 9 with zone 1, and 4 with zone 7. Only the last zone was asked for with the
    // code, so only it has flag 1 and the operator fields.
    EXPECT_EQ(Ring(), (QStringList{"C004060000", "C004060030", "C004060050", "C009060000", "C009060010", "C004060000",
                                   "C00406007100420101"}));
}

TEST_F(CodaComandiTest, UnaRichiestaMentreIlTimerCorreNonLoRiavvia)
{
    const qint16 generale = Unita(4);
    AccodaEsclusione(generale, 3, false, QString(), 0);
    // The odd interval serves as a mark: a restart would set the value of Parametro(11) again and
    // wipe it out. If every request restarted the timer, a steady flow of them could delay the
    // exclusions without end.
    TimerEsclusioni().setInterval(12345); // as if running since long
    AccodaEsclusione(generale, 4, false, QString(), 0);
    EXPECT_EQ(TimerEsclusioni().interval(), 12345);
}

TEST_F(CodaComandiTest, IComandiDellaCentraleHannoLOperatoreELaPostazione)
{
    const qint16 tavelo = Unita(5);
    const QString k = Format(tavelo, "000");
    IndirizzoZona zona;
    // IncludiSensore takes the zone's key, while EscludiSensore takes the number itself. The key
    // is built from 13205, and the same number must come back in the string.
    CreaChiaveZonaTipo(zona, TipoIndirizzo::SensoreSlot, 13205);
    struct Caso {
        std::function<void()> accoda;
        QString atteso;
    };
    // Nobody logged in: code "0000"; station ServId 1, terminal 0.
    const QList<Caso> casi = {
        {[&] { TacitaCentrale(tavelo); }, "H" + k + "1200000100000100"},
        {[&] { ResettaCentrale(tavelo); }, "H" + k + "1300000100000100"},
        {[&] { ComandoTavelo54(tavelo); }, "H" + k + "5400000100000100"},
        {[&] { ComandoTavelo63(tavelo); }, "H" + k + "6300000100000100"},
        // zone 5 of slot 3, line 1: a zone (kind 3) takes 26
        {[&] { EscludiSensore(tavelo, 13205); }, "H" + k + "2613205100000100"},
        // sensor 5 of the first module of the same slot takes 16
        {[&] { EscludiSensore(tavelo, 13005); }, "H" + k + "1613005100000100"},
        {[&] { IncludiSensore(tavelo, zona.Chiave); }, "H" + k + "2713205100000100"},
    };
    for (const Caso& c : casi) {
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        c.accoda();
        EXPECT_EQ(Ring(), QStringList{c.atteso});
    }
    // No map point is current: a point command queues nothing.
    InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
    // Without a current point there is no line or slot to build the item from, so the call ends
    // with the ring untouched.
    EscludiPunto(tavelo, 5);
    EXPECT_TRUE(Ring().isEmpty());
}

// A point of the current map point's line and slot: points up to 100 are
// sensors of the first module, the others of the second; on slot 0 only the
// line is read.
TEST_F(CodaComandiTest, IComandiDiPuntoLeggonoLineaESlotDelPuntoCorrente)
{
    const qint16 tavelo = Unita(5);
    const QString k = Format(tavelo, "000");
    qint16 lineaCorrente = 2, slotCorrente = 3;
    // The function refers to the two local variables, so a case can change the point by assigning
    // to them. It returns true to say that a point is current.
    SorgentePuntoMappa() = [&](qint16& linea, qint16& slot) {
        linea = lineaCorrente;
        slot = slotCorrente;
        return true;
    };
    struct Caso {
        std::function<void()> accoda;
        QString atteso;
    };
    const QList<Caso> casi = {
        {[&] { EscludiPunto(tavelo, 7); }, "H" + k + "1623007100000100"},
        {[&] { IncludiPunto(tavelo, 7); }, "H" + k + "1723007100000100"},
        {[&] { IncludiPunto(tavelo, 105); }, "H" + k + "1723105100000100"},
        {[&] { LeggiValoriSensore(tavelo, 12); }, "H" + k + "1823012100000100"},
        {[&] {
             slotCorrente = 0;
             EscludiPunto(tavelo, 5);
         },
         "H" + k + "1600020100000100"},
    };
    for (const Caso& c : casi) {
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        c.accoda();
        EXPECT_EQ(Ring(), QStringList{c.atteso});
    }
    // The source must be removed before the test returns, since it refers to variables that end
    // with it.
    ResetSorgentePuntoMappa();
}

// Every excluded zone of the unit in the reception window is included again,
// from the oldest line to the newest; other codes and other units are left.
TEST_F(CodaComandiTest, IncludiTutteIncludeLeZoneEscluseDellaKeyDallaPiuVecchia)
{
    const qint16 tavelo = Unita(5);
    const qint16 altra = Unita(5);
    const QString k = Format(tavelo, "000");
    // Builds a line of the reception list with the three fields this test sets: the unit's key,
    // the event code as text and the zone's key.
    auto voce = [](qint16 key, qint16 codice, qint16 numero) {
        IndirizzoZona a;
        CreaChiaveZonaTipo(a, TipoIndirizzo::SensoreSlot, numero);
        VoceRicezione v;
        v.Key = key;
        v.TE = Str(codice);
        v.ChiaveZona = a.Chiave;
        return v;
    };
    ListeRicezione& lista = Ricezione();
    lista.SvuotaEventi();
    // Oldest first: each line goes on top of the list.
    lista.InserisciInCima(voce(tavelo, 10, 13205));
    lista.InserisciInCima(voce(altra, 10, 13206));
    lista.InserisciInCima(voce(tavelo, 11, 13207));
    lista.InserisciInCima(voce(tavelo, 51, 23004));
    // Of the four lines, only those of this unit with code 10 or 51 count as exclusions. The line
    // with code 11 and the one of the other unit are passed over.
    IncludiTutte(tavelo);
    // The zone 13205 is included with 27 and the sensor 23004 with 17. New lines go on top, so the
    // oldest exclusion is found by reading the list from the bottom.
    EXPECT_EQ(Ring(), (QStringList{"H" + k + "2713205100000100", "H" + k + "1723004100000100"}));
    lista.SvuotaEventi();
    InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
    IncludiTutte(tavelo);
    EXPECT_TRUE(Ring().isEmpty()) << "nothing excluded, nothing queued";
}

TEST_F(CodaComandiTest, LaVoceDiUnPuntoTaveloSiLeggeFinoAlPrimoSegnoNonCifra)
{
    EXPECT_EQ(VoceTavelo(1, 3, 2, 5), 13205);
    EXPECT_EQ(VoceTavelo(2, 0, -1, 5), 20); // slot 0: the line followed by 0
    EXPECT_EQ(VoceTavelo(0, 0, -1, 5), 0);
}

} // namespace
} // namespace velkor
