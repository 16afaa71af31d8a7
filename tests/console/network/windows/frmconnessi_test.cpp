/*
 * Works the FrmConnessi window as an operator would: a test builds a link in gCollegamenti, opens
 * the window with a click on the link's icon and then presses its buttons. The buttons act on the
 * live Schedino, so results are read from its flags as well as from the widgets, from what the
 * other end receives and from the rows of evtres.mdb. In the terminal and TCP tests the upper grid
 * (index 0) takes the enabled slots in session and the lower one (index 1) the others. States are
 * set before the window opens, because grids and buttons show what held at the last load.
 */
#include "console/network/windows/frmconnessi.h"

#include "common/platform/porta_seriale.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/devices/operatori.h"
#include "console/network/windows/wrimsgterminali.h"
#include "tests/console/network/prova_connessi.h"
#include "tests/support/adattatore_centrale.h"

#include <QPushButton>
#include <QTableWidget>

namespace velkor::prova {
namespace {

class FrmConnessiTest : public ProvaFinestreRete {
protected:
    void TearDown() override
    {
        // The operator is a global that outlives the fixture. The reset keeps the 0012 set by one
        // test out of the event rows of another, which expects 0000.
        gOperatoreCorrente = TOperatore();
        ProvaFinestreRete::TearDown();
    }

    // Gives nullptr when the click opens nothing, as with AccessoCollegamenti false, so callers
    // assert on the result before using it.
    FrmConnessi* Apri(int link)
    {
        ClickIcona(link);
        return FrmConnessi::Aperta();
    }
    static void ClickRiga(QTableWidget* griglia, int riga)
    {
        // Cell rectangles are in viewport coordinates, so the click has to go to the viewport and
        // not to the table itself. The row counts from 0.
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(riga, 1)).center());
    }
    static QString Testo(qint16 n) { return TestiLingua::Istanza().Testo(n); }
    // The buttons shown: "A" Abilita, "D" Disabilita, "R" ResetButton, "M" MsgButton.
    static QString Bottoni(const FrmConnessi& f)
    {
        // The letters come in the fixed order A, D, R, M, so a served terminal gives "DM".
        // isHidden() looks at the button's own state, whether or not its parent is on screen.
        QString b;
        for (auto [bottone, lettera] : {std::pair{f.Abilita, 'A'}, std::pair{f.Disabilita, 'D'},
                                        std::pair{f.ResetButton, 'R'}, std::pair{f.MsgButton, 'M'}})
            if (!bottone->isHidden())
                b += QLatin1Char(lettera);
        return b;
    }
    // Rows of the live event table: type, ServId, terminal number, operator.
    QStringList EventiSistema() const
    {
        // The number in a row is the terminal's, not the slot's: disabling slot 1 of
        // LinkTerminali({3, 4}) gives "48 1-3 0000".
        QStringList righe;
        Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringLiteral("%1 %2-%3 %4")
                         .arg(rs.Intero("TipoEvento"))
                         .arg(rs.Intero("ServId"))
                         .arg(rs.Intero("CodPeriferica"))
                         .arg(rs.Testo("OperatoreEvento"));
        return righe;
    }
};

TEST_F(FrmConnessiTest, UnLinkTERSenzaSessioniMetteTuttoNellaGrigliaBassaEScegliePrimaRiga)
{
    const qint16 ter = LinkTerminali({3, 4});
    // Set before the window opens, so the first load already finds slot 2 waiting for its login.
    gCollegamenti[ter].Schedini[2].AttesaLogin = true;

    // Without this permission the icon click must open nothing; the same click works once it is
    // given back.
    m_principale->AccessoCollegamenti = false;
    EXPECT_EQ(Apri(ter), nullptr);
    m_principale->AccessoCollegamenti = true;
    FrmConnessi* f = Apri(ter);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    // This flag is -1 while the window is open and 0 once it is closed, so it must not be compared
    // with 1.
    EXPECT_EQ(gConnessiAperto, -1);
    EXPECT_EQ(gIdxCollegamentoSel, ter);

    EXPECT_TRUE(f->GridConnessi[0]->isHidden());
    ASSERT_EQ(f->RigheGriglia(1), 2);
    EXPECT_EQ(f->GridConnessi[1]->item(0, 1)->text(), "01-03");
    EXPECT_EQ(f->GridConnessi[1]->item(1, 2)->text(), kLocaleProvaRete);
    EXPECT_EQ(f->GridConnessi[1]->item(1, 3)->text(), " " + Testo(570));
    EXPECT_EQ(f->GrigliaSelezionata(), 1);
    EXPECT_EQ(f->GridConnessi[1]->currentRow(), 0);
    EXPECT_EQ(f->ImageConnessi->property("immagine").toInt(), 13);
    // An enabled terminal whose session is not up: 569 with Disabilita.
    EXPECT_EQ(Bottoni(*f), "AD");
    EXPECT_EQ(f->Abilita->text(), Testo(569));
    // While its login is awaited, neither.
    ClickRiga(f->GridConnessi[1], 1);
    // Rows count from 0 and slots from 1: row 1 of this grid is slot 2.
    EXPECT_EQ(f->SlotSelezionato(), 2);
    EXPECT_EQ(Bottoni(*f), "");

    f->ChiudiButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_EQ(gConnessiAperto, 0);
    EXPECT_EQ(FrmConnessi::Aperta(), nullptr);
}

TEST_F(FrmConnessiTest, AbilitaUnTerminaleGliOffreUnaSessioneEScriveLEvento49)
{
    const qint16 ter = LinkTerminali({3});
    // A reference to the live slot, so the checks after the click see what the window changed.
    Schedino& s = gCollegamenti[ter].Schedini[1];
    s.Abilitato = false;
    // A leftover password, there to show that Abilita empties it before the new login.
    s.PasswordOperatore = QStringLiteral("vecchia");
    gOperatoreCorrente.CodOperatore = QStringLiteral("0012");
    FrmConnessi* f = Apri(ter);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GridConnessi[1]->item(0, 3)->text(), " " + Testo(386) + " " + Testo(570));
    EXPECT_EQ(Bottoni(*f), "AM");
    // The same button has two texts: 383 for a disabled terminal, 569 for an enabled one whose
    // session is not up.
    EXPECT_EQ(f->Abilita->text(), Testo(383));

    // The message button writes to the terminal of the row; closing the
    // writing window gives this window back.
    f->MsgButton->click();
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label2->text(), "Sala 3");
    EXPECT_FALSE(f->isEnabled());
    w->ChiudiButton->click();
    EXPECT_TRUE(f->isEnabled());

    f->Abilita->click();
    EXPECT_EQ(Codici(Arrivati(*s.OggettoRete, *m_peer[0])), QStringList{"106"});
    EXPECT_TRUE(s.Abilitato && s.AttesaLogin);
    // Enabling only offers the session. Both flags stay down while the terminal has yet to log in.
    EXPECT_FALSE(s.Connesso || s.OperatoreLoggato);
    EXPECT_TRUE(s.PasswordOperatore.isEmpty());
    EXPECT_EQ(EventiSistema(), QStringList{"49 1-3 0012"});
    // Reloaded: the login is awaited.
    EXPECT_EQ(f->GridConnessi[1]->item(0, 3)->text(), " " + Testo(570));
    EXPECT_EQ(Bottoni(*f), "");
}

TEST_F(FrmConnessiTest, DisabilitaUnTerminaleServitoOUnoInattivo)
{
    const qint16 ter = LinkTerminali({3, 4});
    Schedino& servito = gCollegamenti[ter].Schedini[1];
    Schedino& inattivo = gCollegamenti[ter].Schedini[2];
    // Both flags go up before the window opens, which puts this terminal in the upper grid and
    // leaves the idle one in the lower.
    servito.Connesso = true;
    servito.OperatoreLoggato = true;
    FrmConnessi* f = Apri(ter);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->RigheGriglia(0), 1);
    EXPECT_EQ(f->GrigliaSelezionata(), 0);
    EXPECT_EQ(Bottoni(*f), "DM");

    // A served terminal gets the empty lists and 105 and keeps its session
    // until it goes away.
    f->Disabilita->click();
    EXPECT_EQ(Codici(Arrivati(*servito.OggettoRete, *m_peer[0])), (QStringList{"L091", "L093", "105"}));
    EXPECT_FALSE(servito.Abilitato);
    EXPECT_TRUE(servito.Connesso && servito.OperatoreLoggato);
    EXPECT_EQ(EventiSistema(), QStringList{"48 1-3 0000"});

    // An idle one is closed at once: its terminal hears the server close.
    ASSERT_EQ(f->RigheGriglia(1), 2);
    // The terminal just disabled has moved to row 0 of this grid although its session is still up,
    // so the idle one is now row 1.
    ClickRiga(f->GridConnessi[1], 1);
    EXPECT_EQ(f->SlotSelezionato(), 2);
    f->Disabilita->click();
    EXPECT_FALSE(inattivo.Abilitato || inattivo.Connesso || inattivo.AttesaLogin);
    bool chiuso = false;
    AttendiConTick([&] {
        while (m_peer[1]->DatiPresenti())
            chiuso = chiuso || LeggiMsgServizio(m_peer[1]->Ricevi()).codice == CodiceServizio::ChiusoDalServer;
        return chiuso;
    });
    EXPECT_TRUE(chiuso);
}

TEST_F(FrmConnessiTest, UnoSlotTCPRiceveSoloNoveEPuntoEVirgolaESiDisabilitaERiabilita)
{
    const int portaPannello = PortaLibera();
    const int portaConsole = PortaLibera();
    // Both ends need the same pair of ports and the same key: what is given here is repeated in
    // the Init of the slot's network object below.
    AdattatoreCentrale pannello(portaPannello, portaConsole, kChiaveProvaRete);
    // Two slots, of which just the first gets a panel, so that the row count below shows the empty
    // one being left out.
    const qint16 tcp = NuovoLink(TipoLink::TCP, 2);
    Schedino& s = gCollegamenti[tcp].Schedini[1];
    s.OggettoRete = std::make_shared<CollegamentoRete>();
    s.OggettoRete->Init(TipoLink::TCP, portaPannello, portaConsole, kLocaleProvaRete, tcp, 0, 0, 1, 0, 0,
                        kChiaveProvaRete);
    // Waits for both ends, since the reset command checked later travels over this connection.
    ASSERT_TRUE(AttendiConTick([&] { return pannello.Connesso() && s.OggettoRete->Connesso(); }));
    const auto centrale = Periferica(7, 0);
    UpdateListaTotalePeriferiche(*centrale, -1);
    Lega(*centrale, tcp, 1);
    // The slot's flag is separate from the Connesso() of its network object. The test raises it by
    // hand so that the row loads in the upper grid.
    s.Connesso = true;
    InitStatoLink();

    FrmConnessi* f = Apri(tcp);
    ASSERT_NE(f, nullptr);
    // Only the slot that holds a panel is listed.
    EXPECT_EQ(f->RigheGriglia(0) + f->RigheGriglia(1), 1);
    EXPECT_EQ(f->GridConnessi[0]->item(0, 3)->text(), "007 Centrale 7");
    EXPECT_EQ(Bottoni(*f), "DR");
    f->ResetButton->click();
    EXPECT_EQ(pannello.Ricevi(), "9;");

    // Disabled: the connection stops and the panel is reported lost.
    const qint16 key = s.KeySettore[0];
    // The key is what ties event 21 to this panel.
    f->Disabilita->click();
    EXPECT_FALSE(s.Abilitato);
    EXPECT_TRUE(EventoAttivo(key, 21));
    EXPECT_TRUE(AttendiConTick([&] { return !pannello.Connesso(); }));
    ASSERT_EQ(f->RigheGriglia(1), 1);
    EXPECT_EQ(Bottoni(*f), "A");
    // Enabled again: the connection comes back.
    f->Abilita->click();
    // Checked straight after the click, without waiting; the panel's own side of the connection is
    // awaited below.
    EXPECT_TRUE(s.Abilitato && s.Connesso);
    EXPECT_EQ(ImmagineCorrenteLink(tcp), 12);
    EXPECT_TRUE(AttendiConTick([&] { return pannello.Connesso(); }));
}

TEST_F(FrmConnessiTest, UnDriverCheNonSiApreLasciaAbilitaDopoLaRicarica)
{
    // Has to come before Crea, which looks the driver up by class name and must find the fake one.
    RegistraDriverFinti();
    const qint16 tvl = NuovoLink(TipoLink::TVL, 1);
    gCollegamenti[tvl].DriverTavelo = RegistroComponenti::Crea(kClasseTavelo);
    // Type 3 is the panel type that a TVL link accepts.
    Lega(*Periferica(7, 3), tvl, 1);
    InitStatoLink();
    const qint16 key = gCollegamenti[tvl].Schedini[1].KeySettore[0];
    gCollegamenti[tvl].Aperto = true;
    // Makes room for index 7. The parameter starts at 40 and the fake driver holds 55, so the 55
    // found after the failed opening can only have come from the driver.
    gParametri.Ridimensiona(20);
    gParametri[7] = 40;
    Driver().tickScritto = 55;

    FrmConnessi* f = Apri(tvl);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "TAVELO COM1 ");
    EXPECT_EQ(Bottoni(*f), "D");
    // A driver text waiting in the ring stays there.
    Metti(tvl, QStringLiteral("T00700E012001"));
    f->Disabilita->click();
    EXPECT_TRUE(Driver().chiamate.contains("Tavelo.Chiudi"));
    EXPECT_FALSE(gCollegamenti[tvl].Aperto);
    EXPECT_TRUE(EventoAttivo(key, 21));
    EXPECT_EQ(gStatoCollegamenti[tvl].ricevuti.Conta, 1);

    Driver().apriRiesce = false;
    EXPECT_EQ(Bottoni(*f), "D"); // the buttons wait for a reload
    // The operator is told which port refused the link, once; the icon shows it down.
    QStringList messaggi;
    // The handler is global and the replacement captures a local list by reference. It is put back
    // right after the click, before the ASSERT that could leave the test early.
    const auto messaggio = Interfaccia().MessaggioErrore;
    Interfaccia().MessaggioErrore = [&messaggi](const QString& t) { messaggi << t; };
    // Abilita is still hidden here, but click() works on a hidden button as long as it is enabled.
    f->Abilita->click();
    Interfaccia().MessaggioErrore = messaggio;
    ASSERT_EQ(messaggi.size(), 1);
    const qint16 porta = gCollegamenti[tvl].Porta;
    EXPECT_EQ(messaggi[0], TestiLingua::Istanza().Testo(744).arg(porta).arg(DispositivoPorta(porta)).arg(tvl));
    EXPECT_TRUE(messaggi[0].contains(DispositivoPorta(porta))) << messaggi[0].toStdString();
    EXPECT_EQ(ImmagineCorrenteLink(tvl), ImmagineLink::Base);
    EXPECT_EQ(gParametri[7], 55);
    // Clearing and loading again recomputes the buttons: the closed link now offers A where the
    // stale D stood.
    f->ClearGridConnessi();
    f->LoadGridConnessi();
    EXPECT_EQ(Bottoni(*f), "A");
    EXPECT_TRUE(EventoAttivo(key, 21));

    Driver().apriRiesce = true;
    f->Abilita->click();
    EXPECT_TRUE(gCollegamenti[tvl].Aperto);
    EXPECT_EQ(ImmagineCorrenteLink(tvl), 15);
    // Event 21 stayed active through the failed attempt and ends when the driver really opens.
    EXPECT_FALSE(EventoAttivo(key, 21));
}

TEST_F(FrmConnessiTest, UnLinkMONChiedeLaSessioneEChiudeLaFinestra)
{
    const qint16 mon = NuovoLink(TipoLink::MON);
    // The link is open but has no session, which is why the title carries text 570 and the button
    // offers 569.
    gCollegamenti[mon].Aperto = true;
    InitStatoLink();
    FrmConnessi* f = Apri(mon);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().contains(Testo(570)));
    EXPECT_EQ(Bottoni(*f), "A");
    EXPECT_EQ(f->Abilita->text(), Testo(569));
    f->Abilita->click();
    // Lets the pending events run before the window is looked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(FrmConnessi::Aperta(), nullptr);
    EXPECT_TRUE(m_principale->isEnabled());
    // Closing the window must leave the link itself open.
    EXPECT_TRUE(gCollegamenti[mon].Aperto);
}

// The identity column shows each slot's identity whole, for every width the
// link type gives it, and the row still fits the grid.
TEST_F(FrmConnessiTest, LaColonnaDellIdentitaMostraTuttoIlTesto)
{
    struct Caso {
        QString tipo;
        const char* identita;
    };
    // The texts differ in length, from three characters for LIR to six for MON, so a width fixed
    // for one type could cut another.
    const Caso casi[] = {{TipoLink::TER, "01-02"}, {TipoLink::MON, "01-001"}, {TipoLink::LIR, "001"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo.toStdString());
        qint16 link = 0;
        if (c.tipo == TipoLink::TER) {
            link = LinkTerminali({2});
        } else {
            link = NuovoLink(c.tipo, 1);
            // Gives the slot a panel code, since a slot without a panel can be left out of the
            // grids.
            gCollegamenti[link].Schedini[1].CodPeriferica = 1;
            InitStatoLink();
        }
        FrmConnessi* f = Apri(link);
        ASSERT_NE(f, nullptr);
        QTableWidget* griglia = f->GridConnessi[f->GridConnessi[0]->isHidden() ? 1 : 0];
        ASSERT_EQ(griglia->item(0, 1)->text(), c.identita);
        // Read before resizeColumnToContents, which overwrites the width the window chose.
        const int larghezza = griglia->columnWidth(1);
        EXPECT_LE(larghezza + griglia->columnWidth(2) + griglia->columnWidth(3), griglia->viewport()->width());
        // What the column takes to show its texts whole, as the grid measures it.
        griglia->resizeColumnToContents(1);
        EXPECT_GE(larghezza, griglia->columnWidth(1));
        // The window must be gone before the next case, or Aperta() could return the one of the
        // previous link.
        f->ChiudiButton->click();
        ASSERT_EQ(FrmConnessi::Aperta(), nullptr);
    }
}

} // namespace
} // namespace velkor::prova
