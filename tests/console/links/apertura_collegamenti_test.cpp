/*
 * Exercises the opening of links, from the choice of network ports to the device lists and the
 * active flags. Most tests create links with NuovoLink, bind panels with Lega, call InitStatoLink
 * and then run OpenMultiCom, LoadEnquireLista or both. Configuration is kept in gCollegamenti and
 * running state in gStatoCollegamenti, both indexed by the same link number from 1. Serial ports
 * are played by pseudo terminals mapped in porte.ini, and driver components by fakes that record
 * their calls.
 */
#include "tests/console/links/collegamenti_prova.h"

#include "console/shell/avvio.h"
#include "tests/support/pty.h"
#include "console/base/stato_console.h"

#include <algorithm>
#include <vector>

namespace velkor::prova {
namespace {

// Adds to the common links fixture a map of COM ports and the reset of the restricted console
// flag.
class AperturaTest : public CollegamentiProva {
protected:
    void TearDown() override
    {
        // The flag is global and the presence test leaves it at the value of its last case, so it
        // is put back before another test can see it.
        gConsoleRistretta = 0;
        CollegamentiProva::TearDown();
    }

    // porte.ini with the given COM port on a device path.
    void MappaPorta(int numero, const QString& dispositivo)
    {
        // The file is rewritten in full at every call, so the lines gathered so far are kept here.
        // Without them a second mapping would erase the first.
        m_porte += QStringLiteral("%1=%2\n").arg(numero).arg(dispositivo);
        ScriviFile("porte.ini", m_porte.toLocal8Bit());
    }

    QString m_porte;
};

// The two ends of a connection must mirror each other. A server's TER slot uses remote 1503 and
// local 1500, while a local terminal's MON link uses remote 1500 and local 1502, its own terminal
// number being 2.
TEST_F(AperturaTest, PianoDellePorteDelleConnessioniDiRete)
{
    Postazione w;
    w.ServId = 4;
    w.NumTerminale = 2;
    w.livello = 1;
    w.conferma = 0;
    w.MK = "postazio";
    Collegamento ter;
    ter.tipo = TipoLink::TER;
    Schedino slot;
    slot.IdScheda = 1203;
    slot.ServId = 12;
    slot.NumTerminale = 3;
    slot.IndirizzoIP = "10.0.0.3";
    slot.timeout = 7;
    slot.livello = 2;
    slot.conferma = -1;
    slot.MK = "schedino";
    Collegamento mon;
    mon.tipo = TipoLink::MON;
    mon.Porta = 1205;
    mon.ServIdPeer = 12;
    mon.TerminalePeer = 5;
    mon.IndirizzoIP = "10.0.0.12";
    mon.TimeOut = 9;
    mon.livello = 3;
    mon.MK = "collegam";

    struct Caso {
        const char* nome;
        PianoPorte piano;
        int remota, locale;
        QString tipo, MK;
        qint16 servIdPeer, terminalePeer, timeout;
    };
    // Works on a copy of w, so each case differs from the others in the role alone and no role
    // leaks into the next.
    auto conRuolo = [&w](qint16 ruolo) {
        Postazione p = w;
        p.tipoWKS = ruolo;
        return p;
    };
    // Becomes slot 2 of the TER link and differs from slot 1 just in Remoto. That flag alone moves
    // the connection to ports 1712 and 1604, where 12 is the peer's server number and 4 this
    // station's.
    Schedino remoto = slot;
    remoto.Remoto = -1;
    ter.Schedini.Aggiungi(slot);
    ter.Schedini.Aggiungi(remoto);
    Collegamento monRemoto = mon;
    monRemoto.Remoto = -1;
    // For a panel slot both ports are 1000 plus the card number: 21 gives 1021. The copied peer
    // numbers 12 and 3 must not show in the plan, which has 0 for both.
    Schedino pannello = slot;
    pannello.IdScheda = 21;
    Collegamento tcp;
    tcp.tipo = "TCP";
    tcp.Schedini.Aggiungi(pannello);
    Collegamento tbs = tcp;
    tbs.tipo = "TBS";
    // The remote cases take the key from the slot or the link, and the others take it from the
    // workstation. The timeout comes from the slot or the link in every case.
    const Caso casi[] = {
        {"TER stand-alone", PianoPorteSlot(ter, 1, 3, conRuolo(RuoloWKS::StandAlone)), 1503, 1500, "TER", "postazio", 12, 3, 7},
        {"TER server", PianoPorteSlot(ter, 1, 3, conRuolo(RuoloWKS::Server)), 1503, 1500, "TER", "postazio", 12, 3, 7},
        {"TER slave server", PianoPorteSlot(ter, 1, 3, conRuolo(RuoloWKS::SlaveServer)), 1800, 1802, "TER", "postazio", 12, 3, 7},
        {"TER remote", PianoPorteSlot(ter, 2, 3, conRuolo(RuoloWKS::Server)), 1712, 1604, "TER", "schedino", 12, 3, 7},
        {"MON remote", PianoPorteMON(monRemoto, 3, conRuolo(RuoloWKS::TerminaleRemoto)), 1612, 1704, "MON", "collegam", 12, 5, 9},
        {"MON on a server", PianoPorteMON(mon, 3, conRuolo(RuoloWKS::Server)), 1805, 1800, "MON", "postazio", 12, 5, 9},
        {"MON local terminal", PianoPorteMON(mon, 3, conRuolo(RuoloWKS::TerminaleLocale)), 1500, 1502, "MON", "postazio", 12, 5, 9},
        {"TCP panel slot", PianoPorteSlot(tcp, 1, 3, w), 1021, 1021, "TCP", "postazio", 0, 0, 7},
        {"TBS panel slot", PianoPorteSlot(tbs, 1, 3, w), 1021, 1021, "TBS", "postazio", 0, 0, 7},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(c.piano.portaRemota, c.remota) << c.nome;
        EXPECT_EQ(c.piano.portaLocale, c.locale) << c.nome;
        EXPECT_EQ(c.piano.tipo, c.tipo) << c.nome;
        EXPECT_EQ(c.piano.MK, c.MK) << c.nome;
        EXPECT_EQ(c.piano.ServIdPeer, c.servIdPeer) << c.nome;
        EXPECT_EQ(c.piano.terminalePeer, c.terminalePeer) << c.nome;
        EXPECT_EQ(c.piano.timeout, c.timeout) << c.nome;
        EXPECT_EQ(c.piano.link, 3) << c.nome;
    }
    // These checks pick cases by position: 3 is the remote TER slot, 4 the remote MON link and 0
    // the stand-alone TER. A case inserted before them would shift the indexes.
    EXPECT_EQ(casi[3].piano.livello, 2);
    EXPECT_EQ(casi[3].piano.conferma, -1);
    EXPECT_EQ(casi[3].piano.indirizzoIP, "10.0.0.3");
    EXPECT_EQ(casi[4].piano.livello, 3);
    EXPECT_EQ(casi[4].piano.indirizzoIP, "10.0.0.12");
    EXPECT_EQ(casi[0].piano.livello, 1);
}

TEST_F(AperturaTest, FlagDiPresenzaDeiTipiDiLink)
{
    struct Caso {
        QStringList tipi;
        bool ristretta;
        // Addresses of the flags that must end at -1. Every other flag listed in tutti must be 0,
        // so a case also catches a flag raised by mistake.
        std::vector<qint16*> accesi;
    };
    const Caso casi[] = {
        {{"LIR", "SCH", "PAD", "REL", "CMD"}, false, {}},
        {{"DIR"}, false, {&gHaLinkDiretto}},
        {{"TVL", "OBX", "BRK"}, false, {&gHaLinkTavelo, &gHaLinkOrbex, &gHaLinkBrisko}},
        {{"TCP"}, false, {&gHaLinkRete}},
        {{"TTV", "TOB"}, false, {&gHaLinkTTV, &gHaLinkTOB, &gHaLinkRete}},
        {{"TBK"}, false, {&gHaLinkTBK, &gHaLinkRete}},
        {{"TBS"}, false, {&gHaLinkRete}},
        {{"MON"}, true, {&gHaLinkRete}},
        {{"TER"}, false, {&gHaLinkRete}},
        {{"TER"}, true, {}},
        {{"TLC"}, false, {&gVideoAttivo}},
    };
    // A flag missing from this list is never checked, even when a case names it in accesi.
    qint16* tutti[] = {&gHaLinkRete, &gHaLinkTavelo, &gHaLinkOrbex, &gHaLinkBrisko, &gHaLinkDiretto,
                       &gHaLinkTTV, &gHaLinkTOB, &gHaLinkTBK, &gVideoAttivo};
    for (const Caso& c : casi) {
        // Links and flags are global: without a fresh start, the types of one case would still
        // raise their flags in the next.
        ResetCollegamenti();
        ResetAperturaCollegamenti();
        gConsoleRistretta = c.ristretta ? -1 : 0;
        for (const QString& tipo : c.tipi)
            NuovoLink(tipo);
        AbilitaFunzioniLink();
        for (qint16* flag : tutti) {
            const bool atteso = std::find(c.accesi.begin(), c.accesi.end(), flag) != c.accesi.end();
            EXPECT_EQ(*flag, atteso ? -1 : 0) << c.tipi.join(',').toStdString() << (c.ristretta ? " restricted" : "");
        }
    }
}

// Out of eight slots two carry a panel, and the list holds those two, in slot order, with the slot
// number as address.
TEST_F(AperturaTest, ListaDiUnLinkLIRConPannelliSuiSettori1E0)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 8);
    // The key is on sector 1, so the device is polled for that sector. Panel 22 has no sector keys
    // and gets sector 0.
    Lega(*Periferica(21, 1, {1, 4}, "0042"), lir, 3);
    Lega(*Periferica(22, 0), lir, 7);
    InitStatoLink();
    LoadEnquireLista(lir);

    const StatoCollegamento& stato = gStatoCollegamenti[lir];
    ASSERT_EQ(stato.NumDispositivi, 2);
    EXPECT_EQ(stato.Dispositivi[1].Indirizzo, 3);
    EXPECT_EQ(stato.Dispositivi[1].Settore, 1);
    // The digits of the code 0042 are sent as character values 0, 0, 4 and 2, not as the printable
    // digits.
    EXPECT_EQ(stato.Dispositivi[1].TestoPoll, QString(QChar(0)) + QChar(0) + QChar(4) + QChar(2));
    EXPECT_EQ(stato.Dispositivi[2].Indirizzo, 7);
    EXPECT_EQ(stato.Dispositivi[2].Settore, 0);
    for (int d = 1; d <= 2; ++d)
        EXPECT_EQ(stato.Dispositivi[d].CodaDispositivo.Capacita, 130);
    // One place more than the number of devices: two devices give 3, and the DIR link with one
    // device in a later test gives 2.
    EXPECT_EQ(stato.CodaPoll.Capacita, 3);
    // No port open: the link stays inactive.
    EXPECT_FALSE(stato.Attivo);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(AperturaTest, RicostruireLaListaNonPerdeIComandiInAttesaDiUnaScheda)
{
    const qint16 sch = NuovoLink(TipoLink::SCH, 4);
    Lega(*Periferica(21, 0), sch, 2);
    InitStatoLink();
    LoadEnquireLista(sch);
    ASSERT_EQ(gStatoCollegamenti[sch].NumDispositivi, 1);
    // Two frames wait for the card in slot 2, which at this point is device 1 of the list.
    AccodaBuffer(gStatoCollegamenti[sch].Dispositivi[1].CodaDispositivo, "frame1");
    AccodaBuffer(gStatoCollegamenti[sch].Dispositivi[1].CodaDispositivo, "frame2");

    // Binding slot 1 puts a new device ahead of the old one. The queue must follow the card's
    // address to position 2; kept by position, the frames would go to the wrong card.
    Lega(*Periferica(22, 0), sch, 1);
    LoadEnquireLista(sch);
    const StatoCollegamento& stato = gStatoCollegamenti[sch];
    ASSERT_EQ(stato.NumDispositivi, 2);
    EXPECT_EQ(stato.Dispositivi[1].Indirizzo, 1);
    EXPECT_EQ(stato.Dispositivi[1].CodaDispositivo.Conta, 0);
    // The state is read through a const reference and taking a frame changes the queue, so the
    // frames are drawn from a copy.
    BufferCircolare coda = stato.Dispositivi[2].CodaDispositivo;
    EXPECT_EQ(PrelevaBuffer(coda), "frame1");
    EXPECT_EQ(PrelevaBuffer(coda), "frame2");
}

// For a PAD link, building the list already queues one request per device, so the queue is not
// empty before the first poll.
TEST_F(AperturaTest, LinkPADMetteLaRichiestaInOgniDispositivo)
{
    const qint16 pad = NuovoLink(TipoLink::PAD, 2);
    Lega(*Periferica(21, 0), pad, 2);
    InitStatoLink();
    LoadEnquireLista(pad);
    ASSERT_EQ(gStatoCollegamenti[pad].NumDispositivi, 1);
    BufferCircolare coda = gStatoCollegamenti[pad].Dispositivi[1].CodaDispositivo;
    EXPECT_EQ(coda.Conta, 1);
    EXPECT_EQ(PrelevaBuffer(coda), "9?");
}

TEST_F(AperturaTest, PortaCheNonSiApreRegistrataEConsoleProsegue)
{
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    // The directory in this path does not exist, so opening COM 5 fails, while COM 6 leads to a
    // working pseudo terminal.
    MappaPorta(5, Percorso("manca/tty"));
    MappaPorta(6, pty.PercorsoSlave());
    const qint16 guasto = NuovoLink(TipoLink::LIR, 1, 5);
    const qint16 buono = NuovoLink(TipoLink::PAD, 1, 6);
    InitStatoLink();
    // Set beforehand so that the later check proves the failed opening clears the flag, rather
    // than finding it never set.
    gStatoCollegamenti[guasto].Attivo = true;

    OpenMultiCom();
    EXPECT_TRUE(LogContiene({"\t0\t28\t" + QString::number(NumErrore::PortaNonDisponibile) + "\t COM 5"}))
        << RigheLog().join('\n').toStdString();
    EXPECT_FALSE(gStatoCollegamenti[guasto].Attivo);
    EXPECT_EQ(ImmagineCorrenteLink(guasto), ImmagineLink::Base);
    EXPECT_FALSE(PortaCollegamentoAperta(guasto));
    // The next link is opened all the same.
    EXPECT_TRUE(PortaCollegamentoAperta(buono));
    EXPECT_TRUE(gStatoCollegamenti[buono].Attivo);
    EXPECT_EQ(ImmagineCorrenteLink(buono), ImmagineLink::PAD);
    // The link gets its timer even though its port did not open.
    ASSERT_NE(FrmComm::Istanza().TimerTick(guasto), nullptr);

    // Closing also lowers DTR and brings back the base image. The same link can then be opened
    // again by itself, without another OpenMultiCom.
    ChiudiPortaSeriale(buono);
    EXPECT_FALSE(PortaCollegamentoAperta(buono));
    EXPECT_FALSE(FrmComm::Istanza().Comunicazione(buono)->DTREnable());
    EXPECT_EQ(ImmagineCorrenteLink(buono), ImmagineLink::Base);
    ASSERT_TRUE(ApriPortaSeriale(buono));
    EXPECT_TRUE(PortaCollegamentoAperta(buono));
}

TEST_F(AperturaTest, ComponentiMancantiRegistratiAllaFineDiOpenMultiCom)
{
    // No driver has been registered in this test, so the TVL component cannot be created. The link
    // stays closed with no driver, and the failure is logged with number 429.
    const qint16 tvl = NuovoLink(TipoLink::TVL, 1);
    NuovoLink(TipoLink::REL);
    InitStatoLink();
    OpenMultiCom();
    EXPECT_TRUE(LogContiene({"429", "Error OpenMultiCom"}));
    EXPECT_FALSE(gCollegamenti[tvl].Aperto);
    EXPECT_EQ(gCollegamenti[tvl].DriverTavelo, nullptr);
    EXPECT_EQ(ImmagineCorrenteLink(tvl), ImmagineLink::Base);
    EXPECT_EQ(FrmComm::Istanza().TimerTick(2), nullptr); // REL: nothing
}

TEST_F(AperturaTest, LinkDeiDriverApertiConIlParametro7RiscrittoDalComponente)
{
    RegistraDriverFinti();
    // Follows one value through two drivers: Tavelo is opened with 50 and writes 10 back into the
    // parameter, so Orbex, opened after it, receives 10. The order of the links therefore matters.
    gParametri[7] = 50;
    Driver().tickScritto = 10;
    const qint16 tvl = NuovoLink(TipoLink::TVL, 1, 3);
    const qint16 obx = NuovoLink(TipoLink::OBX, 1, 4);
    Driver().apriRiesce = true;
    InitStatoLink();
    OpenMultiCom();
    // The second argument of Add is the link number: both links have one slot, yet Orbex is added
    // with 2.
    EXPECT_EQ(Driver().chiamate,
              (QStringList{"Tavelo.Add(3,1)", "Tavelo.Apri(50)", "Orbex.Add(4,2)", "Orbex.Apri(10)"}));
    EXPECT_EQ(gParametri[7], 10);
    EXPECT_TRUE(gCollegamenti[tvl].Aperto);
    EXPECT_EQ(ImmagineCorrenteLink(tvl), ImmagineLink::TVL);
    EXPECT_EQ(ImmagineCorrenteLink(obx), ImmagineLink::OBX);
    EXPECT_NE(DriverTaveloLink(gCollegamenti[tvl]), nullptr);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// Building the lists is also what hands panel codes and settings to the drivers. The calls are
// compared as one exact sequence, so links must be handled in table order and slots in ascending
// order.
TEST_F(AperturaTest, ListeDeiLinkDeiDriver)
{
    RegistraDriverFinti();
    gParametri[6] = 3;
    gUsaVaeViene = 3;
    gParametri[10] = 4;
    const qint16 tvl = NuovoLink(TipoLink::TVL, 2, 3);
    const qint16 brk = NuovoLink(TipoLink::BRK, 1, 4);
    const qint16 obx = NuovoLink(TipoLink::OBX, 1, 5);
    const qint16 dir = NuovoLink(TipoLink::DIR, 1, 6);
    InitStatoLink();
    OpenMultiCom();

    auto tavelo = Periferica(31, 3);
    tavelo->NumSlot = 7;
    for (int n = 1; n <= 7; ++n)
        tavelo->Slot[n].CodEprom = QStringLiteral("e%1").arg(n);
    gCollegamenti[tvl].Schedini[1].IndPAD = "A1";
    // This slot has an address but no panel. The driver is still told about it, with panel code 0,
    // and it does not count as a device.
    gCollegamenti[tvl].Schedini[2].IndPAD = "A2";
    Lega(*tavelo, tvl, 1);
    Lega(*Periferica(32, 11), brk, 1);
    auto orbex = Periferica(33, 7, {2});
    // Just the relays that differ from a cleared record reach the driver: relay 5 gives
    // SetAbilitato(5) and relay 9 gives SetPolarita(9,1).
    orbex->Rele[5].abilitato = -1;
    orbex->Rele[9].Polarita = 1;
    Lega(*orbex, obx, 1);
    Lega(*Periferica(34, 0), dir, 1);

    // Drops the calls recorded while the links were opened, so the comparison covers the list
    // building alone.
    Driver().chiamate.clear();
    LoadEnquireListe();
    const QStringList attese = {
        "Tavelo.SetCodPeriferica(A1,31)", "Tavelo.SetSlotCodEprom(A1,1,e1)", "Tavelo.SetSlotCodEprom(A1,2,e2)",
        "Tavelo.SetSlotCodEprom(A1,3,e3)", "Tavelo.SetSlotCodEprom(A1,4,e4)", "Tavelo.SetSlotCodEprom(A1,5,e5)",
        "Tavelo.SetSlotCodEprom(A1,6,e6)", "Tavelo.SetSlotCodEprom(A1,7,e7)", "Tavelo.SetCodPeriferica(A2,0)",
        "Brisko.SetCodPeriferica(32)", "Orbex.SetCodPeriferica(17,33)", "Orbex.SetAbilitato(5)", "Orbex.SetPolarita(9,1)",
        "Diretto.Init(6,1,34,3,0,4)", "Diretto.Apri(0)"};
    EXPECT_EQ(Driver().chiamate, attese);
    for (qint16 l : {tvl, brk, obx, dir})
        EXPECT_EQ(gStatoCollegamenti[l].NumDispositivi, 1) << l;
    EXPECT_TRUE(gCollegamenti[dir].Aperto);
    EXPECT_EQ(ImmagineCorrenteLink(dir), ImmagineLink::DIR);
    EXPECT_EQ(gStatoCollegamenti[dir].CodaPoll.Capacita, 2);
    EXPECT_TRUE(gStatoCollegamenti[tvl].Attivo);

    // A DIR link whose panel went away closes the driver.
    gCollegamenti[dir].Schedini[1].CodPeriferica = 0;
    Driver().chiamate.clear();
    // Rebuilding the list is enough to release the driver; no separate close is called. The open
    // flag falls and the device list becomes empty.
    LoadEnquireLista(dir);
    EXPECT_EQ(Driver().chiamate, QStringList{"Diretto.Chiudi"});
    EXPECT_FALSE(gCollegamenti[dir].Aperto);
    EXPECT_EQ(gStatoCollegamenti[dir].NumDispositivi, 0);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(AperturaTest, SlotSenzaOggettoDiReteRegistratoDallaLista)
{
    const qint16 tob = NuovoLink(TipoLink::TOB, 2);
    Lega(*Periferica(33, 7, {3}), tob, 2);
    InitStatoLink();
    // The missing connection object is logged with number 91 but does not stop the work: the panel
    // is still listed, its slot marked connected and the image set.
    LoadEnquireLista(tob); // OpenMultiCom did not run: no connection objects
    EXPECT_TRUE(LogContiene({"91", "error LoadEnquireLista"}));
    // The slot with a key of any sector carries a panel.
    EXPECT_EQ(gStatoCollegamenti[tob].NumDispositivi, 1);
    EXPECT_TRUE(gCollegamenti[tob].Schedini[2].Connesso);
    EXPECT_FALSE(gCollegamenti[tob].Schedini[1].Connesso);
    EXPECT_EQ(ImmagineCorrenteLink(tob), ImmagineLink::TOB);
}

TEST_F(AperturaTest, SetLinkAttivoSuiLinkSerialiSoloConLaPortaAperta)
{
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    MappaPorta(2, pty.PercorsoSlave());
    NuovoLink(TipoLink::LIR, 0, 1);
    const qint16 sch = NuovoLink(TipoLink::SCH, 0, 2);
    // The type is in lower case on purpose. It must still count as serial: taken for another type,
    // the link would become active without an open port.
    NuovoLink(QStringLiteral("pad"), 0, 3);
    NuovoLink(TipoLink::TCP);
    NuovoLink(TipoLink::DIR);
    InitStatoLink();
    // Of the three serial links this is the one with an open port, so it is the one that
    // SetLinkAttivo may mark active. TCP and DIR need no serial port for that.
    ASSERT_TRUE(ApriPortaSeriale(sch));
    for (qint16 i = 1; i <= 5; ++i) {
        // Cleared first, so that a true value afterwards can come from nowhere but SetLinkAttivo.
        gStatoCollegamenti[i].Attivo = false;
        SetLinkAttivo(i);
    }
    EXPECT_FALSE(gStatoCollegamenti[1].Attivo);
    EXPECT_TRUE(gStatoCollegamenti[2].Attivo);
    EXPECT_FALSE(gStatoCollegamenti[3].Attivo);
    EXPECT_TRUE(gStatoCollegamenti[4].Attivo);
    EXPECT_TRUE(gStatoCollegamenti[5].Attivo);
    ResetBusyLink(2);
    EXPECT_FALSE(gStatoCollegamenti[2].Attivo);
    // Indexes outside the table are passed over.
    SetLinkAttivo(0);
    // Five links exist, so 6 is the first index past the end, as 0 is the one before the start.
    SetLinkAttivo(6);
    ResetBusyLink(-1);
    ResetBusyLink(6);
    // While the exit is pending no flag is set again (a record read by the
    // link's last ticks would hold the exit).
    gStatoCollegamenti[5].Attivo = false;
    gUscitaRichiesta = -1;
    SetLinkAttivo(5);
    EXPECT_FALSE(gStatoCollegamenti[5].Attivo);
    // The exit request is global and would block SetLinkAttivo in later tests. The check above is
    // an EXPECT, so this line runs even when it fails.
    gUscitaRichiesta = 0;
}

} // namespace
} // namespace velkor::prova
