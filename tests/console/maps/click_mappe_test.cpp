// The click windows' rules against the command rings: which command each
// button queues for an item type and panel family, when the operator's
// rights ask for the password instead (and which pending code it gets), the
// buttons offered, the maps listed, and the panel click window's sectors and
// reception lines.
#include "tests/console/maps/prova_click.h"

#include "console/events/liste_ricezione.h"

namespace velkor::prova {
namespace {

using ClickMappeTest = ProvaClick;

// Output items: (item type, panel type, button) -> command and item number.
TEST_F(ClickMappeTest, OgniPulsanteDelleUsciteAccodaIlComandoDelTipo)
{
    // numero is the number stored on the clicked item, while voce is the number expected in the
    // ring entry. They are separate fields because some item types convert it. With comando 0 the
    // call must return false and leave the ring empty.
    struct Caso {
        const char* nome;
        qint16 tipoItem;
        qint16 tipoPeriferica;
        qint16 tipoIndirizzo;
        qint16 numero;
        PulsanteRele pulsante;
        int comando; // 0: nothing queued
        int voce;
    };
    // For item type 5 the command follows the panel: panel types 7 and 8 give 10 to activate and
    // 11 to deactivate, panel types 1 and 4 give 31 and 32. Item types 1 and 2 pass their number
    // unchanged (102, 305), while types 3 and 4 arrive divided by 100, so 500 becomes 5 and 300
    // becomes 3.
    const QList<Caso> casi = {
        {"rele di centrale Orbex, attiva", 5, 7, 5, 3, PulsanteRele::Attiva, 10, 3},
        {"rele di centrale Orbex, disattiva", 5, 8, 5, 3, PulsanteRele::Disattiva, 11, 3},
        {"rele di centrale generale, attiva", 5, 1, 5, 4, PulsanteRele::Attiva, 31, 4},
        {"rele di centrale generale, disattiva", 5, 4, 5, 4, PulsanteRele::Disattiva, 32, 4},
        {"attuazione, attiva", 1, 4, 1, 102, PulsanteRele::Attiva, 62, 102},
        {"attuazione, escludi", 1, 4, 1, 102, PulsanteRele::Escludi, 56, 102},
        {"zona, includi", 2, 4, 2, 305, PulsanteRele::Includi, 60, 305},
        {"dispositivo, attiva", 3, 4, 3, 500, PulsanteRele::Attiva, 64, 5},
        {"rele in centesimi, escludi", 4, 4, 4, 300, PulsanteRele::Escludi, 52, 3},
        {"rele in centesimi, includi", 4, 4, 4, 300, PulsanteRele::Includi, 59, 3},
        {"uscita senza comandi", 6, 4, 6, 150, PulsanteRele::Attiva, 0, 0},
        {"disattiva su un punto", 1, 4, 1, 102, PulsanteRele::Disattiva, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Panel types with sectors need at least one to get a key, so they receive sector 1. Both
        // branches spell out the initializer_list type because a bare braced list cannot be an
        // operand of the conditional operator.
        const qint16 key = UnitaTipo(c.tipoPeriferica, TipoConSettori(c.tipoPeriferica) ? std::initializer_list<int>{1}
                                                                                        : std::initializer_list<int>{});
        Clicca(c.tipoItem, key, c.tipoIndirizzo, c.numero);
        // True means that a command went onto the ring. The sensor counterpart,
        // EseguiClickSensore, uses its result differently: there true means that the password
        // window was opened.
        EXPECT_EQ(EseguiClickRele(c.pulsante), c.comando != 0);
        // The whole ring is compared, so a second or stray command fails the case just as a wrong
        // one does.
        EXPECT_EQ(Ring(), c.comando == 0 ? QStringList{} : QStringList{S(key, c.comando, c.voce)});
        // Ring entries pile up from one click to the next. Without this reset and the new
        // initialisation, the second row would still find the first row's command in Ring().
        ResetStatoCollegamenti();
        InitStatoLink();
    }
}

// Types 1 to 4 offer activate, exclude and include; types 5 and 6 offer activate and deactivate.
// Type 6 shows its buttons even though pressing activate on it queues nothing, so visibility must
// not be read as proof that a command exists.
TEST_F(ClickMappeTest, IPulsantiDelleUsciteSeguonoIlTipo)
{
    const qint16 key = UnitaTipo(4);
    struct Caso {
        qint16 tipo;
        bool attiva, disattiva, escludi, includi;
        qint16 testoAttiva;
    };
    for (const Caso& c : QList<Caso>{{1, true, false, true, true, 356},
                                    {2, true, false, true, true, 642},
                                    {3, true, false, true, true, 356},
                                    {4, true, false, true, true, 628},
                                    {5, true, true, false, false, 256},
                                    {6, true, true, false, false, 256}}) {
        SCOPED_TRACE(c.tipo);
        Clicca(c.tipo, key, c.tipo, 101);
        const StatoClickRele s = PreparaClickRele();
        // The title shows the item's number as stored. Type 4 also reads "Punto 101", although its
        // commands carry the number divided by 100.
        EXPECT_EQ(s.Titolo, "Punto 101");
        EXPECT_EQ(s.AttivaVisibile, c.attiva);
        EXPECT_EQ(s.DisattivaVisibile, c.disattiva);
        EXPECT_EQ(s.EscludiVisibile, c.escludi);
        EXPECT_EQ(s.IncludiVisibile, c.includi);
        EXPECT_EQ(s.TestoAttiva, c.testoAttiva);
        EXPECT_EQ(s.TestoDisattiva, 257);
    }
}

// A point shown on a map of each neighbouring level, and one shown only on
// maps of its own level.
TEST_F(ClickMappeTest, ZoomERiduciPortanoAlleMappeVicineDelPunto)
{
    const qint16 key = UnitaTipo(1, {1});
    IndirizzoZona a;
    // One key is built for point 4 of type 9 and reused for the four items below. Sharing the unit
    // and this key is what makes the maps candidates for zooming in and out from the point.
    CreaChiaveZonaTipo(a, 9, 4);
    const qint16 sotto = Mappa(1);
    const qint16 mostrata = Mappa(2);
    const qint16 sopra = Mappa(3);
    const qint16 pari = Mappa(2);
    for (const qint16 m : {sotto, mostrata, sopra, pari})
        Item(m, 9, key, a.Chiave);
    // The Prepara functions take no arguments: they read the displayed map, the current unit and
    // the selected item from these globals. Item 1 is the first one placed on the displayed map.
    gMappaVisualizzata = mostrata;
    gMappaCorrente.Key = key;
    gItemSelezionato = 1;
    StatoClickSensore s = PreparaClickSensore();
    // The displayed map is at level 2, so the level 1 map is the lower neighbour and the level 3
    // map the upper one. The other level 2 map also shows the point but must not be offered in
    // either direction.
    EXPECT_EQ(s.MappaInferiore, sotto);
    EXPECT_EQ(s.MappaSuperiore, sopra);

    gMappe[sotto].Abilitato = false;
    gMappe[sopra].Abilitato = false;
    s = PreparaClickSensore();
    // With the level 1 and level 3 maps disabled no neighbour is left. The two directions report
    // this with different values, 0 for the lower map and -1 for the upper, so a caller cannot
    // test both in the same way.
    EXPECT_EQ(s.MappaInferiore, 0);
    EXPECT_EQ(s.MappaSuperiore, -1);
    EXPECT_EQ(PreparaClickRele().MappaSuperiore, -1);

    // Set to a non-zero value first, so that the check below proves that MostraMappaVicina itself
    // clears it when it changes the map.
    gGiroMappeAttivo = -1;
    MostraMappaVicina(pari);
    EXPECT_EQ(gMappaVisualizzata, pari);
    EXPECT_EQ(gGiroMappeAttivo, 0);
}

// Sensor items: (panel family, rights, button) -> the command queued, the
// exclusion request, or the pending code of the password window.
TEST_F(ClickMappeTest, IPulsantiDelSensoreSeguonoFamigliaEDiritti)
{
    // A row expects at most one of three outcomes: a password window, a ring command or an
    // exclusion request. Rows with none of them state that the button does nothing for that panel
    // type.
    struct Caso {
        const char* nome;
        qint16 tipoPeriferica;
        qint16 tipoIndirizzo;
        qint16 numero;
        bool password;
        PulsanteSensore pulsante;
        QString aperta;      // the password window's pending code, or ""
        int comando;         // 0: nothing queued on the ring
        int voce;
        int esclusioni;      // exclusion requests waiting
    };
    // Panel types 3, 5 and 6 queue 16, 17 or 18 with the full number 12005. Types 7 and 8 queue 8
    // or 9 with the number less one, so point 5 becomes 4. Types 1 and 4 put nothing on the ring,
    // and exclusion becomes a separate request. The pending code is 151 for exclusion on the first
    // group, 152 for exclusion elsewhere and 153 for inclusion. Command 18 is queued even when the
    // rights ask for the password.
    const QList<Caso> casi = {
        {"Tavelo, escludi", 5, 7, 12005, false, PulsanteSensore::Escludi, "", 16, 12005, 0},
        {"Tavelo, escludi con password", 5, 7, 12005, true, PulsanteSensore::Escludi, "FPassword(151)", 0, 0, 0},
        {"Tavelo, includi", 5, 7, 12005, false, PulsanteSensore::Includi, "", 17, 12005, 0},
        {"Tavelo, includi con password", 6, 7, 12005, true, PulsanteSensore::Includi, "FPassword(153)", 0, 0, 0},
        {"Tavelo, valori senza test dei diritti", 3, 7, 12005, true, PulsanteSensore::Valori, "", 18, 12005, 0},
        {"Orbex, escludi", 7, 9, 5, false, PulsanteSensore::Escludi, "", 8, 4, 0},
        {"Orbex, includi", 8, 9, 5, false, PulsanteSensore::Includi, "", 9, 4, 0},
        {"Orbex, escludi con password", 9, 9, 5, true, PulsanteSensore::Escludi, "FPassword(152)", 0, 0, 0},
        {"Orbex, includi con password", 10, 9, 5, true, PulsanteSensore::Includi, "FPassword(153)", 0, 0, 0},
        {"generale, escludi", 1, 9, 7, false, PulsanteSensore::Escludi, "", 0, 0, 1},
        {"generale, escludi con password", 4, 9, 7, true, PulsanteSensore::Escludi, "FPassword(152)", 0, 0, 0},
        {"generale, includi", 4, 9, 7, false, PulsanteSensore::Includi, "", 0, 0, 0},
        {"generale, valori", 4, 9, 7, false, PulsanteSensore::Valori, "", 0, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The operator's rights are shared state, so a password row would otherwise make the rows
        // after it ask for the password too.
        gOperatoreCorrente.SoloConPassword.fill(0);
        if (c.password)
            ConPassword(0);
        m_aperte.clear();
        const qint16 key = UnitaTipo(c.tipoPeriferica, TipoConSettori(c.tipoPeriferica) ? std::initializer_list<int>{1}
                                                                                        : std::initializer_list<int>{});
        Clicca(9, key, c.tipoIndirizzo, c.numero);
        // The result tells whether the password window was opened, not whether something was
        // queued: the first row puts command 16 on the ring and still expects false.
        EXPECT_EQ(EseguiClickSensore(c.pulsante), !c.aperta.isEmpty());
        EXPECT_EQ(m_aperte, c.aperta.isEmpty() ? QStringList{} : QStringList{c.aperta});
        EXPECT_EQ(Ring(), c.comando == 0 ? QStringList{} : QStringList{S(key, c.comando, c.voce)});
        EXPECT_EQ(ContaEsclusioni(), c.esclusioni);
        // Both the exclusion requests and the ring have to start empty for the next row. The row
        // that leaves one request waiting is followed by one that expects zero.
        ResetCodaComandi();
        ResetStatoCollegamenti();
        InitStatoLink();
    }
}

// The password typed, the pending code queues what the button would have.
TEST_F(ClickMappeTest, DopoLaPasswordIlComandoInAttesaUsaIlPuntoCliccato)
{
    ConPassword(0);
    const qint16 orbex = UnitaTipo(7, {1});
    Clicca(9, orbex, 9, 5);
    // This must hold before going on, because the refused click is what leaves the pending code
    // that EseguiComandoInAttesa carries out.
    ASSERT_TRUE(EseguiClickSensore(PulsanteSensore::Includi));
    // False here does not mean that nothing happened: the next check finds command 9 on the ring,
    // with point 5 sent as 4 exactly as a direct click would send it.
    EXPECT_FALSE(EseguiComandoInAttesa());
    EXPECT_EQ(Ring(), QStringList{S(orbex, 9, 4)});

    const qint16 generale = UnitaTipo(4);
    Clicca(8, generale, 9, 7);
    ASSERT_TRUE(EseguiClickSensore(PulsanteSensore::Escludi));
    EXPECT_EQ(gComandoInAttesa, 152);
    EseguiComandoInAttesa();
    EXPECT_EQ(ContaEsclusioni(), 1);

    // The starting values differ from the expected results, so the checks below prove that the
    // function filled in its output arguments.
    qint16 key = -1, punto = 0;
    QString chiave;
    ASSERT_TRUE(ElementoMappaSelezionato(key, punto, chiave));
    EXPECT_EQ(key, generale);
    EXPECT_EQ(punto, 7);
    // The key is two digits of address type followed by five digits of number: 9 and 7 give
    // "0900007". The item was clicked with item type 8, so the address type is what goes into the
    // key.
    EXPECT_EQ(chiave, "0900007");
    // An index with no item behind it must give false rather than a point read from an empty slot.
    gItemSelezionato = 9;
    EXPECT_FALSE(ElementoMappaSelezionato(key, punto, chiave));
}

TEST_F(ClickMappeTest, IPulsantiDelSensoreOffertiSeguonoFamigliaStatoEDiritti)
{
    // prepara changes the unit or the operator once the unit's key exists and before the window
    // state is computed. Rows that need no change leave it empty.
    struct Caso {
        const char* nome;
        qint16 tipoPeriferica;
        qint16 tipoIndirizzo;
        qint16 numero;
        std::function<void(qint16 key)> prepara;
        bool escludiVisibile, escludiAbilitato, includiVisibile, includiAbilitato, valori;
    };
    // Visible and enabled are checked apart. Flag 115 hides and disables exclusion on panel type
    // 1, only disables it on type 5, and changes nothing on types 2 and 8. Level 0, or level 2
    // without its flag, leaves the buttons visible but disabled. The values button depends on the
    // number as well: 12005 has it and 12105 does not, with address type 7 or 8.
    const QList<Caso> casi = {
        {"generale", 4, 9, 7, {}, true, true, false, true, false},
        {"Orbex", 7, 9, 7, {}, true, true, true, true, false},
        {"Tavelo, modulo 1", 5, 7, 12005, {}, true, true, true, true, true},
        {"Tavelo, modulo 2", 5, 7, 12105, {}, true, true, true, true, false},
        {"Tavelo, ingresso del modulo 1", 6, 8, 12005, {}, true, true, true, true, true},
        {"Tavelo, ingresso del modulo 2", 6, 8, 12105, {}, true, true, true, true, false},
        {"disinserita, tipo 1", 1, 9, 7, [](qint16 k) { Flag(k, 115); }, false, false, false, true, false},
        {"disinserita, tipo 2", 2, 9, 7, [](qint16 k) { Flag(k, 115); }, true, true, false, true, false},
        {"disinserita, Orbex", 8, 9, 7, [](qint16 k) { Flag(k, 115); }, true, true, true, true, false},
        {"disinserita, Tavelo", 5, 7, 12005, [](qint16 k) { Flag(k, 115); }, true, false, true, true, true},
        {"categoria 0 a livello 0", 7, 9, 7, [](qint16) { gOperatoreCorrente.Livello[0] = 0; },
         true, false, true, false, false},
        {"categoria 0 a livello 2 senza il flag", 7, 9, 7, [](qint16) { gOperatoreCorrente.Livello[0] = 2; },
         true, false, true, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The last rows lower or raise the operator's level, which outlives the row, so it goes
        // back to 1 before a new case is prepared.
        gOperatoreCorrente.Livello.fill(1);
        const qint16 key = UnitaTipo(c.tipoPeriferica, TipoConSettori(c.tipoPeriferica) ? std::initializer_list<int>{1}
                                                                                        : std::initializer_list<int>{});
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (c.prepara)
            c.prepara(key);
        Clicca(9, key, c.tipoIndirizzo, c.numero);
        const StatoClickSensore s = PreparaClickSensore();
        EXPECT_EQ(s.Titolo, QStringLiteral("Punto %1").arg(c.numero));
        EXPECT_EQ(s.EscludiVisibile, c.escludiVisibile);
        EXPECT_EQ(s.EscludiAbilitato, c.escludiAbilitato);
        EXPECT_EQ(s.IncludiVisibile, c.includiVisibile);
        EXPECT_EQ(s.IncludiAbilitato, c.includiAbilitato);
        EXPECT_EQ(s.ValoriVisibile, c.valori);
    }
}

// States 0, 3 and 5 of the item are raised with -1, but just panels 0 and 3 may light up. Code 117
// is given icon -1 and the other codes get icons 0 to 4, so no two of them share a picture.
TEST_F(ClickMappeTest, IPannelliDiStatoMostranoGliStatiDelPunto)
{
    const qint16 key = UnitaTipo(4);
    const qint16 i = Clicca(9, key, 9, 7);
    gCodiciEvento[12].IconaEvento = 0;
    gCodiciEvento[11].IconaEvento = 1;
    gCodiciEvento[10].IconaEvento = 2;
    gCodiciEvento[3].IconaEvento = 3;
    gCodiciEvento[14].IconaEvento = 4;
    gCodiciEvento[117].IconaEvento = -1;
    gMappe[gMappaVisualizzata].Item[i].Stato[5] = -1;
    gMappe[gMappaVisualizzata].Item[i].Stato[0] = -1;
    gMappe[gMappaVisualizzata].Item[i].Stato[3] = -1;
    const StatoClickSensore s = PreparaClickSensore();
    EXPECT_TRUE(s.StatoSensore[0]);
    EXPECT_TRUE(s.StatoSensore[3]);
    for (size_t k : {1u, 2u, 4u, 5u})
        EXPECT_FALSE(s.StatoSensore[k]) << k;
}

// Each map left out of the list fails for one reason: it is the displayed map, it is disabled, or
// it shows another unit. The two that remain come back in the order in which they were created.
TEST_F(ClickMappeTest, LaFinestraDellUnitaElencaLeAltreMappeEITelecomandi)
{
    const qint16 key = UnitaTipo(4);
    const qint16 altro = UnitaTipo(1, {1});
    const qint16 prima = Mappa(1);
    const qint16 mostrata = Mappa(1);
    const qint16 spenta = Mappa(1, false);
    const qint16 senza = Mappa(1);
    const qint16 ultima = Mappa(2);
    for (const qint16 m : {prima, mostrata, spenta, ultima})
        Item(m, 10, key);
    Item(senza, 10, altro);
    gMappe[prima].Descrizione = "Piano terra";
    gMappe[ultima].Descrizione = "Primo piano";
    gMappaVisualizzata = mostrata;
    const QList<MappaUnita> mappe = LoadListaMappe(key);
    ASSERT_EQ(mappe.size(), 2);
    EXPECT_EQ(mappe[0].Descrizione, "Piano terra");
    EXPECT_EQ(mappe[0].Mappa, prima);
    EXPECT_EQ(mappe[1].Mappa, ultima);

    // The remote commands are offered here for panel type 4 and refused for types 5, 7 and 11.
    EXPECT_TRUE(TelecomandiVisibili(key));
    EXPECT_FALSE(TelecomandiVisibili(UnitaTipo(5)));
    EXPECT_FALSE(TelecomandiVisibili(UnitaTipo(7, {1})));
    EXPECT_FALSE(TelecomandiVisibili(UnitaTipo(11)));
}

TEST_F(ClickMappeTest, ITelecomandiChiedonoLaPasswordQuandoIDirittiLoVogliono)
{
    const qint16 key = UnitaTipo(4);
    // No map item is clicked in this test: the unit reaches ApriTelecomandiClick through
    // gKeyRicezione, with the reception window registered as active on the same key.
    gKeyRicezione = key;
    AddFinestraAttiva(kIdFinestraRicezione, key);
    ConPassword(3);
    EXPECT_TRUE(ApriTelecomandiClick(23));
    EXPECT_EQ(m_aperte, QStringList{"FPassword(23)"});
    // The link is recorded along with the pending code, so the request stays tied to the unit's
    // link while the password is being typed.
    EXPECT_EQ(gLinkRichiestaPassword, m_link);
}

// The panel click window on a unit with sectors 1 and 3.
TEST_F(ClickMappeTest, LaFinestraDelPannelloOffreISettoriEsistenti)
{
    const qint16 s1 = UnitaTipo(1, {1, 3});
    const qint16 s3 = GetKeyPAD(m_link, m_slot, 3);
    // Starting from sector 3 shows that the sectors and keys are worked out for the whole unit,
    // not from the current key onwards.
    gKeyPannello = s3;
    std::array<bool, 9> settori = SettoriPanClick();
    // The array has nine places so that the index is the sector number; place 0 stays false.
    EXPECT_EQ(QList<bool>(settori.begin(), settori.end()),
              (QList<bool>{false, true, false, true, false, false, false, false, false}));
    EXPECT_EQ(KeysPanClick(), (QList<qint16>{s1, s3}));
    EXPECT_EQ(TitoloPanClick(), gKeys[s1].NomePeriferica);
    SelezionaSettorePanClick(1);
    EXPECT_EQ(gKeyPannello, s1);

    // In sector mode the window stands for one key: no sector is offered, the key list shrinks to
    // s3 and the title changes from the unit's name to the key's own.
    gModoSettore = true;
    gKeyPannello = s3;
    settori = SettoriPanClick();
    EXPECT_EQ(std::count(settori.begin(), settori.end(), true), 0);
    EXPECT_EQ(KeysPanClick(), QList<qint16>{s3});
    EXPECT_EQ(TitoloPanClick(), gKeys[s3].NomeKey);
}

TEST_F(ClickMappeTest, LeRigheDelPannelloSonoQuelleDeiSuoiSettori)
{
    const qint16 s1 = UnitaTipo(1, {1, 3});
    // The key is looked up before the next unit is created, because m_slot follows the unit
    // created last.
    const qint16 s3 = GetKeyPAD(m_link, m_slot, 3);
    const qint16 altra = UnitaTipo(1, {1});
    gCodiciEvento[40].EventoTuttiSettori = -1;
    auto riga = [](qint16 key, int codice, const QString& testo) {
        VoceRicezione v;
        v.Testo = testo;
        v.TE = Str(codice);
        v.Key = key;
        // Lines go in at the top, so the expected lists below read in the reverse order of these
        // insertions.
        Ricezione().InserisciInCima(v);
    };
    riga(s1, 11, "vecchia s1");
    riga(altra, 11, "altra");
    riga(s3, 12, "s3");
    riga(-1, 11, "senza chiave");
    riga(s1, 40, "tutti i settori");

    gKeyPannello = s1;
    QStringList testi;
    for (const RigaEventoPannello& r : EventiPannello())
        testi << r.Testo;
    // The other unit's line and the one with key -1 are dropped, while the line of sector 3 stays
    // although the current key is sector 1.
    EXPECT_EQ(testi, (QStringList{"tutti i settori", "s3", "vecchia s1"}));
    EXPECT_EQ(EventiPannello().first().Indice, 0);

    gModoSettore = true;
    gKeyPannello = s3;
    testi.clear();
    for (const RigaEventoPannello& r : EventiPannello())
        testi << r.Testo;
    // In sector mode the plain line of sector 1 disappears, but its line with code 40 stays
    // because that code is marked as valid for all sectors.
    EXPECT_EQ(testi, (QStringList{"tutti i settori", "s3"}));

    // A key of -1 never matches, neither as the event's key nor in the list, even with code 40.
    // For two sectors of one unit, code 40 matches and code 11 does not.
    EXPECT_FALSE(DellaCentrale(-1, {s1}, 11));
    EXPECT_FALSE(DellaCentrale(s1, {-1}, 40));
    EXPECT_TRUE(DellaCentrale(s3, {s1}, 40));
    EXPECT_FALSE(DellaCentrale(s3, {s1}, 11));
}

TEST_F(ClickMappeTest, UnEventoAggiornaLaFinestraDelPannelloSoloSeLaRiguarda)
{
    const qint16 s1 = UnitaTipo(1, {1, 3});
    const qint16 s3 = GetKeyPAD(m_link, m_slot, 3);
    const qint16 altra = UnitaTipo(1, {1});
    gCodiciEvento[40].EventoTuttiSettori = -1;
    int ricariche = 0;
    bool visibile = true;
    FinestreClickMappe().PanClickVisibile = [&] { return visibile; };
    // The port is replaced with a counter, so the test sees whether a reload was requested without
    // needing a real window.
    FinestreClickMappe().LoadEventiPannello = [&] { ++ricariche; };
    gFrmPannelloAperto = true;
    gKeyPannello = s1;
    PannelloAggiorna(s3, 11);
    PannelloAggiorna(altra, 11);
    // The event of sector 3 concerns the same unit as gKeyPannello and reloads the list; the other
    // unit's event does not.
    EXPECT_EQ(ricariche, 1);

    gModoSettore = true;
    PannelloAggiorna(s3, 11);
    PannelloAggiorna(s3, 40);
    PannelloAggiorna(s1, 11);
    // gKeyPannello is still sector 1. Code 11 on sector 3 is now ignored, while code 40 on sector
    // 3 and code 11 on sector 1 count, which takes the total from 1 to 3.
    EXPECT_EQ(ricariche, 3);

    // Either condition alone must stop the reload: first the window is hidden with the panel open,
    // then the panel is closed with the window reported visible.
    visibile = false;
    PannelloAggiorna(s1, 11);
    gFrmPannelloAperto = false;
    visibile = true;
    PannelloAggiorna(s1, 11);
    EXPECT_EQ(ricariche, 3);
}

TEST_F(ClickMappeTest, ChiudiClickMappaChiudeUnaSolaFinestraNellOrdine)
{
    QStringList chiuse;
    PorteClickMappe& porte = FinestreClickMappe();
    porte.ChiudiClickSensore = [&] { chiuse << "sensore"; };
    porte.ChiudiClickRele = [&] { chiuse << "rele"; };
    porte.ChiudiClickPeriferica = [&] { chiuse << "periferica"; };
    porte.ChiudiPanClick = [&] { chiuse << "pannello"; };
    porte.PanClickVisibile = [] { return true; };
    gClickReleAperta = true;
    gClickPerifericaAperta = true;
    ChiudiClickMappa();
    gClickSensoreAperta = true;
    ChiudiClickMappa();
    EXPECT_EQ(chiuse, (QStringList{"rele", "sensore"}));

    chiuse.clear();
    gFrmPannelloAperto = true;
    // This call closes the open windows together, and in another order: the unit's window first
    // and the panel click window last.
    ChiudiFinestreClick();
    EXPECT_EQ(chiuse, (QStringList{"periferica", "rele", "sensore", "pannello"}));
}

} // namespace
} // namespace velkor::prova
