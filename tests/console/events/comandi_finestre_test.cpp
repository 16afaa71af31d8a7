/*
 * Checks how an operator's command gets from a button to the queue of the link. RegoleComandi
 * turns the unit's family, event flags and rights into shown and enabled buttons.
 * EseguiPulsanteComando then queues a record, opens a window, or leaves a pending code that
 * EseguiComandoInAttesa carries out once the password is accepted. These steps talk through
 * globals such as gKeyComando and gComandoInAttesa, which must be set before the call, and the
 * link's queue has to be emptied between cases. The remaining tests cover the rows, item numbers
 * and command codes of the relay, exclusion and multiple-commands windows.
 */
#include "console/events/comandi_finestre.h"

#include "console/events/comandi_centrale.h"
#include "console/events/liste_ricezione.h"
#include "tests/console/events/prova_comandi.h"

namespace velkor::prova {
namespace {

// Window ports are swapped for recorders, so no dialog opens and m_aperte tells which window was
// asked for, with what argument and in which order.
class ComandiFinestreTest : public ProvaComandi {
protected:
    void SetUp() override
    {
        ProvaComandi::SetUp();
        PorteComandi& porte = PorteFinestreComandi();
        // The port takes no arguments: the pending code and the link are read from globals, so the
        // recorded text also proves that both were set before the password window was asked for.
        porte.MostraPassword = [this] {
            m_aperte << QStringLiteral("FPassword(%1,%2)").arg(gComandoInAttesa).arg(gLinkRichiestaPassword);
            return true;
        };
        porte.MostraEsclusione = [this](qint16 modo) {
            m_aperte << QStringLiteral("Esclusione(%1)").arg(modo);
            return true;
        };
        porte.MostraPEsclusione = [this](qint16 modo) {
            m_aperte << QStringLiteral("PEsclusione(%1)").arg(modo);
            return true;
        };
        // The relay window gets its request through gComandoRichiesto rather than a parameter, so
        // the recorder notes the value it holds at the moment of the call.
        porte.MostraRelecomandi = [this] {
            m_aperte << QStringLiteral("Relecomandi(%1)").arg(gComandoRichiesto);
            return true;
        };
        porte.AttivaComandiMultipli = [this] { m_aperte << QStringLiteral("AttivaComandiMultipli"); };
    }
    void TearDown() override
    {
        // The recorders capture this, so the saved ports go back before the fixture is destroyed;
        // otherwise a later call through them would reach a dead object.
        CablaPorteComandi(m_porte);
        ProvaComandi::TearDown();
    }

    // The operator's rights entry for the key's peripheral, with the flags given (1..9).
    static void Voce(qint16 key, std::initializer_list<int> flag)
    {
        // The entry is tied to the unit by ServId and CodPeriferica together, not by key. Flags
        // not listed keep the default of the structure; a granted one is stored as -1.
        TDirittiPeriferica voce;
        voce.ServId = gKeys[key].ServId;
        voce.CodPeriferica = gKeys[key].CodPeriferica;
        for (const int f : flag)
            voce.Tide[static_cast<size_t>(f)] = -1;
        // NumAlcune is kept apart from the size of the container, so both have to grow together.
        // With element 0 already in place, the first entry lands at index 1, where the count of 1
        // points.
        gOperatoreCorrente.Alcune.push_back(voce);
        ++gOperatoreCorrente.NumAlcune;
    }

    // Lists the visible buttons whose enabled state equals the argument, in ascending order.
    // Hidden buttons are left out of both answers, so the two calls together give exactly the
    // visible set.
    static QList<int> Dove(const StatoComandi& s, bool abilitati)
    {
        QList<int> n;
        for (int i = 0; i < kPulsantiComandi; ++i)
            if (s.Visibile[static_cast<size_t>(i)] && s.Abilitato[static_cast<size_t>(i)] == abilitati)
                n << i;
        return n;
    }

    // Copied while the fixture is constructed, hence before SetUp overwrites the ports; taking the
    // copy later would save the recorders themselves.
    PorteComandi m_porte = PorteFinestreComandi();
    QStringList m_aperte;
};

// Families x event flags x levels: the buttons shown, and those of them disabled.
TEST_F(ComandiFinestreTest, LeRegoleDeiPulsantiSeguonoFamigliaFlagELivelli)
{
    // One row of the rule table. The function prepara changes flags, rights or unit data after the
    // common reset, and both lists must be in ascending order because they are compared element by
    // element.
    struct Caso {
        const char* nome;
        qint16 tipo;
        std::function<void(qint16 key, TPeriferica& p)> prepara;
        QList<int> visibili;
        QList<int> disabilitati;
    };
    // Buttons of a general unit without relay options. In the rows below, category 2 governs 1, 2,
    // 3 and 6, category 1 governs 0, and category 0 governs 4 and 5.
    const QList<int> generale = {0, 1, 2, 3, 4, 5, 6, 9};
    const QList<Caso> casi = {
        {"generale", 4, {}, generale, {}},
        {"generale con flag 2", 4, [](qint16 k, TPeriferica&) { Flag(k, 2); }, generale, {1, 2, 3, 6}},
        {"tipo 2 con flag 115", 2, [](qint16 k, TPeriferica&) { Flag(k, 115); }, generale, {4}},
        {"tipo 1 con flag 115", 1, [](qint16 k, TPeriferica&) { Flag(k, 115); }, generale, {4, 5}},
        {"livello 2 senza il terzo flag", 4,
         [](qint16 k, TPeriferica&) {
             // Level 2 makes the right depend on the unit's own entry. Category 2 looks at the
             // third flag, so an entry holding only flags 1 and 2 still disables its four buttons,
             // while the next row grants flag 3 and disables none.
             gOperatoreCorrente.Livello[2] = 2;
             Voce(k, {1, 2});
         },
         generale, {1, 2, 3, 6}},
        {"livello 2 con il terzo flag", 4,
         [](qint16 k, TPeriferica&) {
             gOperatoreCorrente.Livello[2] = 2;
             Voce(k, {3});
         },
         generale, {}},
        {"categoria 1 a livello 0", 4, [](qint16, TPeriferica&) { gOperatoreCorrente.Livello[1] = 0; }, generale, {0}},
        {"categoria 0 a livello 0", 4, [](qint16, TPeriferica&) { gOperatoreCorrente.Livello[0] = 0; }, generale, {4, 5}},
        {"rele della centrale", 4,
         [](qint16, TPeriferica& p) {
             // Each relay option is a stored yes/no, with -1 for yes. With all three set, buttons
             // 13, 14 and 18 join the general set.
             p.AbilitaReleCentrale = -1;
             p.AbilitaReleCentrale1 = -1;
             p.AbilitaReleCentrale2 = -1;
         },
         {0, 1, 2, 3, 4, 5, 6, 9, 13, 14, 18}, {}},
        {"Tavelo", 5, {}, {11, 12, 15, 16, 17}, {}},
        // Category 4 reads the sixth flag: the fifth alone does not allow it.
        {"Tavelo, tacitazione a livello 2 senza il sesto flag", 5,
         [](qint16 k, TPeriferica&) {
             // Both categories are put at level 2 to tell them apart: the entry with flag 5
             // satisfies category 5, so button 12 stays enabled, and only button 11 is refused.
             gOperatoreCorrente.Livello[4] = 2;
             gOperatoreCorrente.Livello[5] = 2;
             Voce(k, {5});
         },
         {11, 12, 15, 16, 17}, {11}},
        {"Tavelo, reset a livello 2 senza il quinto flag", 5,
         [](qint16 k, TPeriferica&) {
             // The mirror of the previous row: flag 6 does not help category 5, so button 12 is
             // disabled, while button 11 stays enabled because its category is still at level 1.
             gOperatoreCorrente.Livello[5] = 2;
             Voce(k, {6});
         },
         {11, 12, 15, 16, 17}, {12}},
        {"Tavelo, categoria 0 a livello 0", 6, [](qint16, TPeriferica&) { gOperatoreCorrente.Livello[0] = 0; },
         {11, 12, 15, 16, 17}, {15, 16, 17}},
        {"Orbex", 7, {}, {19, 20, 21, 22, 23, 24, 25, 26, 27}, {}},
        {"Orbex, categoria 2 a livello 0", 8, [](qint16, TPeriferica&) { gOperatoreCorrente.Livello[2] = 0; },
         {19, 20, 21, 22, 23, 24, 25, 26, 27}, {21, 22}},
        {"Orbex, categorie 0 e 1 a livello 0", 9,
         [](qint16, TPeriferica&) { gOperatoreCorrente.Livello[0] = gOperatoreCorrente.Livello[1] = 0; },
         {19, 20, 21, 22, 23, 24, 25, 26, 27}, {19, 20, 23}},
        {"Brisko con i rele", 11, [](qint16, TPeriferica& p) { p.AbilitaReleCentrale = -1; },
         {28, 29, 30, 31, 32, 34}, {}},
    };
    for (const Caso& c : casi) {
        // The operator is global and would carry rights from one row to the next. Level 1 allows
        // every category without an entry, and resize(1) drops added entries but keeps element 0,
        // matching a count of zero.
        gOperatoreCorrente.Livello.fill(1);
        gOperatoreCorrente.Alcune.resize(1);
        gOperatoreCorrente.NumAlcune = 0;
        const qint16 key = Unita(c.tipo);
        TPeriferica& p = PerifericaKey(key);
        // Rows written with {} hold an empty std::function, and calling one would throw, hence the
        // test.
        if (c.prepara)
            c.prepara(key, p);
        // The rights are read after prepara, since they depend on the levels and entries it has
        // just changed.
        TDirittiPeriferica diritti;
        GetDirittiPeriferica(key, diritti);
        StatoComandi s;
        RegoleComandi(key, diritti, s);
        // Enabled and disabled buttons come as two separately ordered runs, so the joined list is
        // sorted before it is compared with the expected one.
        QList<int> visibili = Dove(s, true);
        visibili << Dove(s, false);
        std::sort(visibili.begin(), visibili.end());
        EXPECT_EQ(visibili, c.visibili) << c.nome;
        EXPECT_EQ(Dove(s, false), c.disabilitati) << c.nome;
    }
}

// An alarm (flag 17) or a tamper (flag 42) keeps what the buttons were,
// except where a rule speaks.
TEST_F(ComandiFinestreTest, ConAllarmeIPulsantiSenzaRegolaRestanoComeErano)
{
    const qint16 key = Unita(4);
    StatoComandi s;
    // Both buttons start disabled to tell the two behaviours apart: button 9 has no rule that
    // speaks here and keeps its state during the alarm, while button 1 is decided by flag 2 and is
    // enabled again.
    s.Abilitato[9] = false;
    s.Abilitato[1] = false;
    Flag(key, 17);
    TDirittiPeriferica d;
    GetDirittiPeriferica(key, d);
    RegoleComandi(key, d, s);
    EXPECT_FALSE(s.Abilitato[9]);
    EXPECT_TRUE(s.Abilitato[1]); // flag 2 clear
    // With the alarm gone, the same state passed in again is no longer preserved: button 9 becomes
    // enabled although it came in disabled.
    Flag(key, 17, false);
    RegoleComandi(key, d, s);
    EXPECT_TRUE(s.Abilitato[9]);
}

// A click runs the command, or leaves the pending code when the password is
// needed; the buttons without a category never ask for one.
TEST_F(ComandiFinestreTest, IlClicEsegueOLasciaIlComandoInAttesa)
{
    const qint16 generale = Unita(4);
    const qint16 orbex = Unita(7);
    struct Caso {
        qint16 key;
        int pulsante;
        QStringList ring;
        QStringList aperte;
    };
    // Builds the expected G record: three digits of key, two of command, three of item, then a
    // fixed tail or a single 0. For key 2 and command 3 it gives G00203000100420312.
    auto G = [](qint16 key, int comando, int voce, bool conCodice = true) {
        return QStringLiteral("G") + Format(key, "000") + Format(comando, "00") + Format(voce, "000")
               + (conCodice ? QStringLiteral("100420312") : QStringLiteral("0"));
    };
    const QList<Caso> casi = {
        {generale, 0, {C(generale, 1, 0)}, {}},
        {generale, 3, {C(generale, 4, 0)}, {}},
        {generale, 6, {C(generale, 7, 0)}, {}},
        {generale, 4, {C(generale, 71, 0)}, {}},
        {generale, 5, {}, {"Esclusione(0)"}},
        {generale, 9, {C(generale, 10, 0)}, {}},
        {generale, 13, {C(generale, 11, 1)}, {}},
        {generale, 14, {C(generale, 11, 2)}, {}},
        {generale, 18, {}, {"Relecomandi(18)"}},
        {orbex, 19, {}, {"Esclusione(-1)"}},
        {orbex, 20, {}, {"Esclusione(0)"}},
        {orbex, 21, {G(orbex, 2, 0)}, {}},
        {orbex, 22, {G(orbex, 1, 0)}, {}},
        {orbex, 23, {G(orbex, 3, 0)}, {}},
        {orbex, 24, {G(orbex, 7, 0)}, {}},
        {orbex, 25, {G(orbex, 6, 0, false)}, {}},
        {orbex, 26, {G(orbex, 5, 0)}, {}},
        {orbex, 27, {G(orbex, 4, 0)}, {}},
    };
    for (const Caso& c : casi) {
        // The queue and the list of opened windows are cleared for each row, so a row can neither
        // pass nor fail on what an earlier one left behind.
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        m_aperte.clear();
        gKeyComando = c.key;
        EseguiPulsanteComando(c.pulsante);
        EXPECT_EQ(Ring(), c.ring) << c.pulsante;
        EXPECT_EQ(m_aperte, c.aperte) << c.pulsante;
    }

    // Every category asks for the password: the buttons with one leave their
    // pending code, those without queue at once.
    gOperatoreCorrente.SoloConPassword.fill(-1);
    // Emptied once, before the loop and not inside it, so that the check after the loop covers all
    // five clicks: none of them may queue before the password is given.
    InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
    // The third number is the pending code, which is not always the button's number: button 13
    // leaves 33 and button 23 leaves 100. A click on button 0 leaves 0, so zero is a real pending
    // code and cannot mean that nothing is waiting.
    for (const auto& [key, pulsante, attesa] : std::initializer_list<std::tuple<qint16, int, int>>{
             {generale, 0, 0}, {generale, 13, 33}, {generale, 5, 5}, {orbex, 23, 100}, {orbex, 19, 103}}) {
        m_aperte.clear();
        gKeyComando = key;
        EseguiPulsanteComando(pulsante);
        EXPECT_EQ(m_aperte, QStringList{QStringLiteral("FPassword(%1,%2)").arg(attesa).arg(m_link)}) << pulsante;
    }
    EXPECT_TRUE(Ring().isEmpty());
    gKeyComando = orbex;
    // These four run with every category asking for a password and no clearing in between, so the
    // single comparison also checks that the records queue in the order of the clicks.
    for (const int pulsante : {24, 25, 26, 27})
        EseguiPulsanteComando(pulsante);
    EXPECT_EQ(Ring(), (QStringList{G(orbex, 7, 0), G(orbex, 6, 0, false), G(orbex, 5, 0), G(orbex, 4, 0)}));
}

// Every row of the pending-command table that this console carries out.
TEST_F(ComandiFinestreTest, LaPasswordGiustaEsegueIlComandoInAttesa)
{
    const qint16 generale = Unita(4);
    const qint16 orbex = Unita(7);
    const qint16 tavelo = Unita(5);
    struct Caso {
        qint16 key;
        qint16 codice;
        QStringList ring;
        QStringList aperte;
    };
    // Builds the expected H record. The item is zero and the tail is fixed: for key 3 and command
    // 12 it gives H0031200000100420312.
    auto H = [](qint16 key, int comando) {
        return QStringLiteral("H") + Format(key, "000") + Format(comando, "00") + QStringLiteral("00000100420312");
    };
    // Codes 0, 33 and 100 must queue the same records as buttons 0, 13 and 23 do without a
    // password. The last row, code 99, must neither queue a record nor open a window.
    const QList<Caso> casi = {
        {generale, 0, {C(generale, 1, 0)}, {}},
        {orbex, 100, {QStringLiteral("G") + Format(orbex, "000") + QStringLiteral("03000100420312")}, {}},
        {generale, 2, {C(generale, 3, 0)}, {}},
        {generale, 101, {C(generale, 2, 0)}, {}},
        {generale, 102, {C(generale, 1, 0)}, {}},
        {generale, 4, {C(generale, 71, 0)}, {}},
        {generale, 104, {}, {"Esclusione(0)"}},
        {generale, 103, {}, {"Esclusione(-1)"}},
        {generale, 118, {}, {QStringLiteral("Esclusione(%1)").arg(kModoInvariato)}},
        {tavelo, 43, {}, {"PEsclusione(0)"}},
        {tavelo, 44, {}, {"PEsclusione(-1)"}},
        {generale, 114, {}, {"Relecomandi(114)"}},
        {generale, 12, {}, {"AttivaComandiMultipli"}},
        {generale, 33, {C(generale, 11, 1)}, {}},
        {generale, 34, {C(generale, 11, 2)}, {}},
        {tavelo, 41, {H(tavelo, 12)}, {}},
        {tavelo, 42, {H(tavelo, 13)}, {}},
        {tavelo, 131, {H(tavelo, 54)}, {}},
        {generale, 99, {}, {}},
    };
    for (const Caso& c : casi) {
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        m_aperte.clear();
        gKeyComando = c.key;
        // The key and the code are set directly, without a click, so each row can be run alone,
        // including codes that the button test does not produce.
        gComandoInAttesa = c.codice;
        EseguiComandoInAttesa();
        EXPECT_EQ(Ring(), c.ring) << c.codice;
        EXPECT_EQ(m_aperte, c.aperte) << c.codice;
    }
}

TEST_F(ComandiFinestreTest, LaPasswordDelMenuDelPuntoEsegueLaStessaEsclusioneDellaRigaDiRicezione)
{
    const qint16 tavelo = Unita(5);
    // The point menu works on the reception globals, so unit, zone and zone key must describe the
    // same point: the direct calls below receive these same values.
    gKeyRicezione = tavelo;
    gZonaRicezione = 12005;
    gChiaveZonaRicezione = QStringLiteral("0012005");
    for (const qint16 codice : {61, 62}) {
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        if (codice == 61)
            EscludiSensore(tavelo, 12005);
        else
            IncludiSensore(tavelo, gChiaveZonaRicezione);
        // The direct call gives the expected records, so the test compares the two paths and does
        // not fix the record layout itself.
        const QStringList senzaPassword = Ring();
        // Without this check, two paths that both queue nothing would compare equal and the test
        // would pass.
        ASSERT_FALSE(senzaPassword.isEmpty()) << codice;
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        gKeyComando = tavelo;
        gComandoInAttesa = codice;
        EseguiComandoInAttesa();
        EXPECT_EQ(Ring(), senzaPassword) << codice;
    }
}

TEST_F(ComandiFinestreTest, InserimentoEComandiCentraleRiarmanoIContatori)
{
    const qint16 key = Unita(4);
    gKeyComando = key;
    // A non-zero value is put in first, so that the later zero shows the counter was reset and not
    // merely untouched.
    gKeys[key].Ritenta4 = 2;
    ComandoInserimento(0);
    EXPECT_EQ(gKeys[key].Ritenta1, 5);
    EXPECT_EQ(gKeys[key].Ritenta4, 0);
    // The counter follows the command number plus one: command 0 sets Ritenta1 to 5 and command 6
    // sets Ritenta7. Arming one clears the one set before.
    ComandoCentrale(6);
    EXPECT_EQ(gKeys[key].Ritenta7, 5);
    EXPECT_EQ(gKeys[key].Ritenta1, 0);
    ComandoCentrale(101);
    EXPECT_EQ(gKeys[key].Ritenta7, 5) << "101 and 102 leave the counters alone";
}

TEST_F(ComandiFinestreTest, LaPasswordAttesaEQuellaDellOperatoreResponsabile)
{
    // The password of the server's operator is expected only when the requesting link is of type
    // MON and marked remote. Clearing Remoto on the same link brings back the current operator's
    // password.
    const qint16 mon = NuovoLink(TipoLink::MON, 1);
    gCollegamenti[mon].Remoto = -1;
    OperatoreServer(mon).Password = QStringLiteral("Remota");

    gLinkRichiestaPassword = m_link;
    EXPECT_EQ(PasswordAttesa(), QStringLiteral("Segreta"));
    gLinkRichiestaPassword = mon;
    EXPECT_EQ(PasswordAttesa(), QStringLiteral("Remota"));
    gCollegamenti[mon].Remoto = 0;
    EXPECT_EQ(PasswordAttesa(), QStringLiteral("Segreta"));

    // The comparison ignores case but needs the full length.
    EXPECT_TRUE(PasswordConfermata(QStringLiteral("sEGRETA"), QStringLiteral("Segreta")));
    EXPECT_FALSE(PasswordConfermata(QStringLiteral("Segret"), QStringLiteral("Segreta")));
    EXPECT_FALSE(PasswordConfermata(QString(), QString())) << "nobody's empty password confirms nothing";
}

TEST_F(ComandiFinestreTest, TitoliDellaPasswordPerCodice)
{
    const QList<std::pair<qint16, qint16>> casi = {{0, 247},  {11, 246}, {2, 245},  {13, 244}, {4, 249},
                                                   {152, 243}, {16, 242}, {7, 448}, {33, 560}, {34, 561},
                                                   {41, 359},  {42, 358}, {153, 593}, {18, 311}};
    for (const auto& [codice, testo] : casi)
        EXPECT_EQ(TestoTitoloPassword(codice), testo) << codice;
}

TEST_F(ComandiFinestreTest, RigheEComandiDeiRelecomandi)
{
    TPeriferica p;
    clearperiferica(3, 9, p);
    p.Tipo = 11;
    p.Rele[1].abilitato = -1;
    p.Rele[1].Descrizione = QStringLiteral("Sirena");
    p.Rele[3].abilitato = -1;
    p.Rele[3].Descrizione = QStringLiteral("Luci");
    // The groups of outputs are set up before the zone is added, so the lists for requests 114 and
    // 113 can be checked on the same unit.
    AttuazioniBrisko(p);
    NewZona(1, p);
    p.NumZoneBrisko = 1;
    p.ZoneBrisko[1].Codice = 1201;
    NewElementoZona(1, 2, p);
    p.ZoneBrisko[1].NumElementi = 2;
    p.ZoneBrisko[1].Elementi[1].NTipo = 1;
    p.ZoneBrisko[1].Elementi[1].Descrizione = QStringLiteral("Porta");
    // An element of type -1 counts in NumElementi but must not appear in the list, so request 113
    // gives only element 1.
    p.ZoneBrisko[1].Elementi[2].NTipo = -1;

    auto testi = [](const QList<RigaLista>& righe) {
        QStringList t;
        for (const RigaLista& r : righe)
            t << QStringLiteral("%1=%2").arg(r.Testo).arg(r.Dato);
        return t;
    };
    // The row's number is the index of the relay itself, not its place in the list: relay 2 is not
    // enabled, so the second row carries 3.
    EXPECT_EQ(testi(RigheRelecomandi(p, 18)), (QStringList{"Sirena=1", "Luci=3"}));
    // For grouped outputs the number is the group times 100 plus the element: group 2 with element
    // 4 gives 204, and zone 1 with element 1 gives 101.
    EXPECT_EQ(testi(RigheRelecomandi(p, 114)), (QStringList{"0002-01 Uscita 1=201", "0002-04 Uscita 4=204"}));
    EXPECT_EQ(testi(RigheRelecomandi(p, 113)), (QStringList{"1201-01 Porta=101"}));
    p.Tipo = 4;
    EXPECT_TRUE(RigheRelecomandi(p, 114).isEmpty()) << "only the Brisko family has groups";
    EXPECT_EQ(testi(RigheRelecomandi(p, 18)).size(), 2);

    using F = FamigliaPannello;
    // The arguments are family, request and button, counted from 0. A result of 0 means that the
    // button has no command there, as with the third button outside the Brisko family.
    EXPECT_EQ(ComandoRelecomandi(F::Generale, 18, 0), 31);
    EXPECT_EQ(ComandoRelecomandi(F::Tavelo, 18, 1), 32);
    EXPECT_EQ(ComandoRelecomandi(F::Generale, 18, 2), 0);
    EXPECT_EQ(ComandoRelecomandi(F::Orbex, 18, 1), 11);
    EXPECT_EQ(ComandoRelecomandi(F::Orbex, 18, 2), 0);
    EXPECT_EQ(ComandoRelecomandi(F::Brisko, 28, 2), 64);
    EXPECT_EQ(ComandoRelecomandi(F::Brisko, 113, 0), 60);
    EXPECT_EQ(ComandoRelecomandi(F::Brisko, 114, 2), 62);
    EXPECT_EQ(TestoPulsanteRelecomandi(F::Orbex, 18, 2), 0);
    EXPECT_EQ(TestoPulsanteRelecomandi(F::Brisko, 113, 2), 642);
    EXPECT_EQ(TestoListaRelecomandi(F::Brisko, 28), 633);
}

TEST_F(ComandiFinestreTest, RigheDellaFinestraDiEsclusione)
{
    auto sensori = [](TPeriferica& p) {
        NewSensore(4, p);
        p.NumSensori = 4;
        for (qint16 j = 1; j <= 4; ++j) {
            // Sensor 3 is marked absent and sensor 4 belongs to another sector, so one set of data
            // exercises both reasons for leaving a row out.
            p.Sensori[j].NTipo = j == 3 ? -1 : 1;
            p.Sensori[j].Settore = j == 4 ? 2 : 1;
            p.Sensori[j].Descrizione = QStringLiteral("S%1").arg(j);
        }
    };
    const qint16 settore1 = Unita(1, sensori); // sectored: sector 1 only
    const qint16 senzaSettori = Unita(4, sensori);
    auto testi = [](const QList<RigaLista>& righe) {
        QStringList t;
        for (const RigaLista& r : righe)
            t << r.Testo;
        return t;
    };
    // Sensor 4 drops out only on the sectored unit; the other unit ignores the sector and lists
    // it. The number is padded to two places, as in " 1 S1".
    EXPECT_EQ(testi(RigheEsclusione(settore1)), (QStringList{" 1 S1", " 2 S2"}));
    EXPECT_EQ(testi(RigheEsclusione(senzaSettori)), (QStringList{" 1 S1", " 2 S2", " 4 S4"}));
}

TEST_F(ComandiFinestreTest, RigheEVociDellEsclusioneParziale)
{
    TPeriferica p;
    clearperiferica(3, 9, p);
    p.Tipo = 3;
    p.NumSlot = 3;
    // Slots 1 and 2 stay as cleared, so only slot 3 should be listed, which shows that the row
    // carries the slot number and not its position.
    for (qint16 i = 1; i <= 3; ++i)
        clearslot(i, p.Slot[i]);
    p.Slot[3].Tipo = 1;
    // With no description, the row's text is built from CodEprom and the slot number.
    p.Slot[3].Descrizione.clear();
    p.Slot[3].CodEprom = QStringLiteral("ic");
    TLineaAna& linea = p.Slot[3].Linee[2];
    linea.NumZone = QStringLiteral("3");
    // Three names are reserved and the second is left empty, to cover both a zone without a name
    // and, from the fourth on, a zone past the end of the names.
    linea.NomiZone.Ridimensiona(3);
    linea.NomiZone[1] = QStringLiteral("Ingresso");
    linea.NomiZone[3] = QStringLiteral("Cucina");

    const QList<RigaLista> slot = RigheSlotPEsclusione(p);
    ASSERT_EQ(slot.size(), 1);
    EXPECT_EQ(slot[0].Testo, QStringLiteral("ic Slot 3"));
    EXPECT_EQ(slot[0].Dato, 3);
    EXPECT_EQ(RigheLineePEsclusione(p, 3).size(), 2);
    EXPECT_TRUE(RigheLineePEsclusione(p, 1).isEmpty());
    const QList<RigaLista> zone = RigheZonePEsclusione(p, 3, 2);
    // All 99 zones are listed even though the line declares 3. Row n - 1 holds zone n, and a zone
    // without a name gets a text ending in its two-digit number.
    ASSERT_EQ(zone.size(), 99);
    EXPECT_EQ(zone[0].Testo, QStringLiteral("Ingresso"));
    EXPECT_TRUE(zone[1].Testo.endsWith(QStringLiteral(" 02")));
    EXPECT_EQ(zone[2].Testo, QStringLiteral("Cucina"));
    EXPECT_TRUE(zone[3].Testo.endsWith(QStringLiteral(" 04")));

    // The item packs its parts in decimal: the first argument times 10000, the second times 1000,
    // an offset for the kind of list (0 sensor, 100 module, 200 zone) and the number. So 2, 3,
    // zone, 12 gives 20000 + 3000 + 200 + 12 = 23212.
    EXPECT_EQ(VocePEsclusione(2, 3, TipoListaZone::Sensore, 7), 23007);
    EXPECT_EQ(VocePEsclusione(2, 3, TipoListaZone::Zona, 12), 23212);
    EXPECT_EQ(VocePEsclusione(1, 1, TipoListaZone::Modulo, 5), 11105);
    EXPECT_EQ(ComandoPEsclusione(TipoListaZone::Sensore, false), 16);
    EXPECT_EQ(ComandoPEsclusione(TipoListaZone::Zona, true), 27);
    EXPECT_EQ(ComandoPEsclusione(TipoListaZone::Modulo, true), 17);
}

TEST_F(ComandiFinestreTest, IMultipliElencanoLeUnitaComandabili)
{
    const qint16 inserita = Unita(4);
    const qint16 tavelo = Unita(5);
    const qint16 disinserita = Unita(7);
    const qint16 vietata = Unita(4);
    Flag(inserita, 1);
    Flag(tavelo, 1);
    Flag(disinserita, 115);
    Flag(vietata, 1);
    // Category 2 now needs an entry for the unit, and only the first unit gets one. The two others
    // with flag 1 are therefore left out of the list for request 2.
    gOperatoreCorrente.Livello[2] = 2;
    TDirittiPeriferica voce;
    voce.ServId = gKeys[inserita].ServId;
    voce.CodPeriferica = gKeys[inserita].CodPeriferica;
    voce.Tide[3] = -1;
    gOperatoreCorrente.Alcune.push_back(voce);
    gOperatoreCorrente.NumAlcune = 1;

    EXPECT_EQ(ChiaviMultipli(2), QList<qint16>{inserita});
    // Request 1 picks the unit with flag 115 set and flag 1 clear; it is not held back by the
    // level just set on category 2.
    EXPECT_EQ(ChiaviMultipli(1), QList<qint16>{disinserita});

    // An Orbex unit for button 3 queues nothing, yet is counted and its counters reset.
    gKeys[disinserita].Ritenta2 = 3;
    EXPECT_EQ(AccodaMultipli(4, {disinserita}), 1);
    EXPECT_TRUE(Ring().isEmpty());
    EXPECT_EQ(gKeys[disinserita].Ritenta2, 0);
    EXPECT_EQ(gKeys[disinserita].Ritenta4, 5);
    // One request becomes a different record for each family: command 1 in a C record for the
    // general unit, command 3 in a G record for the Orbex one.
    EXPECT_EQ(AccodaMultipli(1, {inserita, disinserita}), 2);
    EXPECT_EQ(Ring(), (QStringList{C(inserita, 1, 0), QStringLiteral("G") + Format(disinserita, "000")
                                                             + QStringLiteral("03000100420312")}));
}

// The category each command is listed under is the one its window tests:
// every command a shown button queues, and every command of the relay,
// exclusion and multiple-commands windows those buttons open, on a unit of
// each family.
TEST_F(ComandiFinestreTest, OgniComandoDelleFinestreHaLaCategoriaDelSuoPulsante)
{
    const auto conRele = [](TPeriferica& p) {
        p.AbilitaReleCentrale = -1;
        p.AbilitaReleCentrale1 = -1;
        p.AbilitaReleCentrale2 = -1;
    };
    const qint16 unita[] = {Unita(4, conRele), Unita(7, conRele), Unita(3, conRele), Unita(11, conRele)};
    // Reads the command numbers and empties the queue, so that each call returns only what was
    // queued since the last one. Mid counts from 1: in G00203000100420312, two characters from
    // position 5 give 03.
    const auto comandiInCoda = [this] {
        QList<qint16> comandi;
        for (const QString& s : Ring())
            comandi << static_cast<qint16>(Val(Mid(s, 5, 2)));
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        return comandi;
    };
    int provati = 0;
    for (const qint16 key : unita) {
        const FamigliaPannello famiglia = FamigliaKey(key);
        // The expected value is wrapped in an optional, so a command with no category at all fails
        // the comparison just as a wrong category does.
        const auto verifica = [&](const QList<qint16>& comandi, qint16 categoria, const QString& da) {
            for (const qint16 comando : comandi) {
                ++provati;
                EXPECT_EQ(CategoriaComando(famiglia, comando), std::optional<qint16>(categoria))
                    << "type " << TipoPerifericaKey(key) << ", command " << comando << " of " << da.toStdString();
            }
        };
        StatoComandi stato;
        // Default rights are enough here: only the visible flags are read afterwards, and a button
        // that is shown but disabled is tested too.
        RegoleComandi(key, TDirittiPeriferica{}, stato);
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        for (int n = 0; n < kPulsantiComandi; ++n) {
            if (!stato.Visibile[static_cast<size_t>(n)])
                continue;
            const qint16 categoria = Pulsante(n).Categoria;
            const QString da = QStringLiteral("button %1").arg(n);
            m_aperte.clear();
            gKeyComando = key;
            // The click either queues directly or opens a window; both outcomes are checked
            // against the category of the button that started them.
            EseguiPulsanteComando(n);
            verifica(comandiInCoda(), categoria, da);
            if (m_aperte.isEmpty())
                continue;
            if (m_aperte.first().startsWith(QLatin1String("Relecomandi"))) {
                // The recorder opened nothing, so the window's three buttons are run by hand, with
                // the request that the click left in gComandoRichiesto.
                for (int pulsante = 0; pulsante <= 2; ++pulsante)
                    EseguiRelecomandi(key, gComandoRichiesto, pulsante, {1});
            } else if (m_aperte.first().startsWith(QLatin1String("Esclusione"))) {
                EseguiEsclusione(key, false, {1});
                EseguiEsclusione(key, true, {1});
            } else if (m_aperte.first().startsWith(QLatin1String("PEsclusione"))) {
                // All six pairs of list kind and direction are queued with item 1, since only the
                // command number matters for the category.
                for (const TipoListaZone tipo : {TipoListaZone::Zona, TipoListaZone::Sensore, TipoListaZone::Modulo})
                    for (const bool includi : {false, true})
                        AccodaComandoOperatore(key, ComandoPEsclusione(tipo, includi), 1);
            }
            verifica(comandiInCoda(), categoria, da + QStringLiteral(" through ") + m_aperte.first());
        }
        // The requests for several units at once are tried on every family but Tavelo, and
        // compared with the category of the request instead of that of a button.
        if (famiglia != FamigliaPannello::Tavelo) {
            for (const qint16 inAttesa : {1, 2, 3, 4, 7}) {
                AccodaMultipli(inAttesa, {key});
                verifica(comandiInCoda(), CategoriaMultipli(inAttesa), QStringLiteral("multiple %1").arg(inAttesa));
            }
        }
    }
    // The checks sit inside loops over what was queued, so an empty queue would pass in silence;
    // this minimum proves that commands really went through.
    EXPECT_GT(provati, 50);
    // Commands foreign to a family must give no category at all, though each belongs to another
    // one: 12 is sent to Tavelo units and 71 to general ones.
    EXPECT_FALSE(CategoriaComando(FamigliaPannello::Generale, 12).has_value()) << "silence is the Tavelo family's";
    EXPECT_FALSE(CategoriaComando(FamigliaPannello::Brisko, 71).has_value());
}

} // namespace
} // namespace velkor::prova
