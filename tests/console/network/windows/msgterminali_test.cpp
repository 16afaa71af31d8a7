#include "console/network/windows/frmmsgterminali.h"
#include "console/network/windows/wrimsgterminali.h"
#include "console/network/windows/frmconnessi.h"

#include "common/messaggi_rete.h"
#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/frmpassw.h"

#include "console/network/messaggi_console.h"
#include "console/network/messaggi_terminali.h"
#include "console/shell/servizi_esterni.h"
#include "console/shell/tick_principale.h"
#include "console/network/login_server.h"
#include "tests/support/righe_eventi.h"
#include "tests/console/network/prova_connessi.h"
#include "tests/support/tab_nel_testo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <functional>

namespace velkor::prova {
namespace {

// Two consoles in one test: server 01 with a "TER" link whose slot serves
// terminal 05-02 ("Sala <i>nord</i>"), and terminal 05-02 with a "MON" link
// to server 01 ("Centrale"), the two connections up over loopback. The
// workstation record says which console is acting.
class MsgTerminaliTest : public ProvaFinestreRete {
protected:
    void SetUp() override
    {
        ProvaFinestreRete::SetUp();
        ResetServiziEsterni();
        ResetTickPrincipale();
        m_ter = NuovoLink(TipoLink::TER);
        m_mon = NuovoLink(TipoLink::MON);
        const int portaServer = PortaLibera();
        const int portaT = PortaLibera();
        AggiungiSlot(2, QStringLiteral("Sala <i>nord</i>"), portaServer, portaT);
        Collegamento& mon = gCollegamenti[m_mon];
        mon.ServIdPeer = 1;
        mon.TerminalePeer = 0;
        mon.Descrizione = QStringLiteral("Centrale");
        // Logged in on its server: messages go at once.
        mon.LoginAccettato = true;
        mon.OggettoRete = std::make_shared<CollegamentoRete>();
        mon.OggettoRete->Init(TipoLink::MON, portaServer, portaT, kLocaleProvaRete, m_mon, 1, 0, 1, 0, 0, kChiaveProvaRete);
        InitStatoLink();
        ASSERT_TRUE(AttendiConTick([&] { return Slot().OggettoRete->Connesso() && Mon().OggettoRete->Connesso(); }));
    }
    void TearDown() override
    {
        ResetOperatori();
        ResetAccessoOperatori();
        ResetServiziEsterni();
        ResetTickPrincipale();
        ProvaFinestreRete::TearDown();
    }

    // A slot of the server for terminal 05-`terminale`, in session, whose
    // connection listens on `portaServer` for the terminal's `portaT`.
    void AggiungiSlot(qint16 terminale, const QString& descrizione, int portaServer, int portaT)
    {
        Schedino s;
        s.ServId = 5;
        s.NumTerminale = terminale;
        s.IdScheda = static_cast<qint16>(500 + terminale);
        s.Descrizione = descrizione;
        s.Connesso = true;
        s.OggettoRete = std::make_shared<CollegamentoRete>();
        s.OggettoRete->Init(TipoLink::TER, portaT, portaServer, kLocaleProvaRete, m_ter, 5, terminale, 1, 0, 0,
                            kChiaveProvaRete);
        gCollegamenti[m_ter].Schedini.Aggiungi(s);
    }
    Schedino& Slot() { return gCollegamenti[m_ter].Schedini[1]; }
    Collegamento& Mon() { return gCollegamenti[m_mon]; }
    static void Come(qint16 servId, qint16 terminale)
    {
        gPostazione.ServId = servId;
        gPostazione.NumTerminale = terminale;
    }
    // The link reads its connections until a message is queued.
    static bool Consegna(qint16 link)
    {
        const int prima = gCodaMsgTerminali.Conta();
        return AttendiConTick([&] {
            LeggiMsgRete(link);
            return gCodaMsgTerminali.Conta() > prima;
        });
    }
    static QString Voce(const QString& stazione, const QString& testo)
    {
        return stazione + QStringLiteral("10:0014-12-2026") + testo;
    }
    // The operator's click on a window: the press, and the window activated.
    static void Clic(QWidget* w)
    {
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &premuto);
        w->activateWindow();
        Assesta();
    }
    static bool Attiva(const QWidget* w)
    {
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, kAttesaAssestamento);
    }
    static bool Sopra(const QWidget* sopra, const QWidget* sotto)
    {
        const QList<QWidget*> ordine = OrdineDelleFinestre();
        return ordine.contains(const_cast<QWidget*>(sotto))
            && ordine.indexOf(const_cast<QWidget*>(sopra)) > ordine.indexOf(const_cast<QWidget*>(sotto));
    }

    // A message from terminal 05-02 shown to the server's operator, under the keeper.
    frmMsgTerminali* ArrivaUnMessaggio()
    {
        CustodisciFinestre();
        ApplicaRegoleFinestre();
        Come(1, 0);
        gCodaMsgTerminali.Accoda(Voce("0502", "Serve aiuto"));
        Tick();
        return frmMsgTerminali::Aperta();
    }

    // The server's operator writes `bozza` to the terminal from the
    // connected-links window, under the keeper, when that terminal's message
    // arrives: `w` the writing window, `r` the message window. `siFerma`: he
    // has stopped typing since the writing window's last tick when it arrives.
    void ScrivendoArrivaUnMessaggio(const QString& bozza, WriMsgTerminali*& w, frmMsgTerminali*& r,
                                    bool siFerma = true)
    {
        CustodisciFinestre();
        ApplicaRegoleFinestre();
        Come(1, 0);
        w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
        ASSERT_TRUE(Attiva(w));
        QTest::keyClicks(w->MessaggioDaInviare, bozza);
        if (siFerma)
            w->Timer1.Tick();
        gCodaMsgTerminali.Accoda(Voce("0502", "Serve aiuto"));
        Tick();
        r = frmMsgTerminali::Aperta();
        ASSERT_NE(r, nullptr);
    }

    // Operators AB12 Rossi Anna (password "Segreto") and DB01 Bianchi Ugo
    // ("Tuve") in operator.mdb of the data folder.
    void OperatoriNelDatabase()
    {
        CreaDatabaseDaSchema(m_dir.path(), kFileOperatori);
        Database db = Database::Apri(m_dir.path(), kFileOperatori);
        const QString sql = QStringLiteral("INSERT INTO operatori (CodOperatore, Cognome, Nome, Password, Accessi, Nessuna) "
                                           "VALUES (?, ?, ?, ?, ?, '111111111')");
        const int n = kIterazioniMinimePasswordOperatore;
        db.Execute(sql, {"AB12", "Rossi", "Anna", HashPasswordOperatore("Segreto", n), QString(26, QLatin1Char('1'))});
        db.Execute(sql, {"DB01", "Bianchi", "Ugo", HashPasswordOperatore("Tuve", n), QString(26, QLatin1Char('1'))});
    }
    // They are the operators of the console, the list loaded: a login is
    // asked for.
    void DueOperatori()
    {
        OperatoriNelDatabase();
        LoadListaOperatori();
        ASSERT_EQ(NumeroOperatori(), 2);
    }
    // The operator logs in on the login window that is up.
    static void Login(const QString& codice, const QString& password)
    {
        frmpassw* f = frmpassw::Aperta();
        ASSERT_NE(f, nullptr);
        f->Codice->setText(codice);
        f->Password->setText(password);
        QTest::keyClick(f->Password, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmpassw::Aperta(), nullptr) << "login of " << codice.toStdString() << " refused";
    }

    // Terminal 05-02 is a remote one without operators of its own: its
    // operators are those of the server's operator.mdb (the same folder
    // here), the list of this console left empty.
    void TerminaleRemoto()
    {
        OperatoriNelDatabase();
        ASSERT_EQ(NumeroOperatori(), 0);
        Mon().Remoto = -1;
        Mon().Aperto = true;
        Slot().Remoto = -1;
    }
    // At the remote terminal the operator types his server code and password
    // (the server-login window's confirmation); the server checks them,
    // accepts the login as a new one and sends him with his rights. A
    // message the server sends behind them tells when the terminal has read
    // all of it.
    void EntraDalServer(const QString& codice, const QString& password)
    {
        Come(5, 2);
        ASSERT_TRUE(ConfermaPasswordServer(m_mon, codice, password));
        ChiusaPasswordServer(m_mon);
        Come(1, 0);
        Slot().CodiceOperatore = kNessunOperatore;
        ASSERT_TRUE(AttendiConTick([&] {
            LeggiMsgRete(m_ter);
            return Slot().CodiceOperatore == codice;
        })) << "the server did not accept " << codice.toStdString();
        Slot().OggettoRete->Invia(IntestazioneMsgTerminali(QDateTime::currentDateTime()) + QStringLiteral("Accettato"));
        Come(5, 2);
        ASSERT_TRUE(Consegna(m_mon));
        // The notice taken out of the queue both consoles share here; what
        // the server received meanwhile stays there, in its order.
        QStringList altri;
        bool accettato = false;
        while (gCodaMsgTerminali.Conta() > 0) {
            const QString voce = gCodaMsgTerminali.Preleva();
            if (!accettato && Left(voce, 4) == "0100" && Mid(voce, 20) == "Accettato")
                accettato = true;
            else
                altri << voce;
        }
        for (const QString& voce : altri)
            gCodaMsgTerminali.Accoda(voce);
        ASSERT_TRUE(accettato);
    }
    // The rows of the live event table of type `tipo`, as "operator/station".
    QStringList Righe(int tipo) const
    {
        QStringList righe;
        for (const RigaEventoLetta& r : RigheEventi(m_dir.path()))
            if (r.tipoEvento == tipo)
                righe << r.operatore + QLatin1Char('/') + r.jolly.toString();
        return righe;
    }

    qint16 m_ter = 0;
    qint16 m_mon = 0;
};

TEST_F(MsgTerminaliTest, DalTerminaleAlServerERispostaIndietro)
{
    Come(5, 2);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    const QString intestazione = w->Intestazione();
    EXPECT_EQ(Left(intestazione, 13), "Q0502131" "00000");
    EXPECT_TRUE(QTime::fromString(Mid(intestazione, 14, 5), "hh:mm").isValid());
    EXPECT_EQ(Mid(intestazione, 19, 10), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(w->Label1->text(), Mid(intestazione, 14, 5) + " " + Mid(intestazione, 19, 10));
    EXPECT_EQ(w->Label2->text(), "Centrale");
    const QString testo = QStringLiteral("Apertura\nporta <b>nord</b>\n");
    w->MessaggioDaInviare->setPlainText(testo);
    w->MsgTerminaliCommand->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr);

    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(gMsgTerminaliAperto, -1);
    EXPECT_EQ(r->Label1->text(), Mid(intestazione, 14, 5) + " " + Mid(intestazione, 19, 10));
    EXPECT_EQ(r->Label2->text(), "05-02 Sala <i>nord</i>");
    EXPECT_EQ(r->Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), testo);
    EXPECT_TRUE(r->IconeMsgTerminali->isHidden());
    ASSERT_FALSE(r->MsgButton->isHidden());

    r->MsgButton->click();
    WriMsgTerminali* risposta = WriMsgTerminali::Aperta();
    ASSERT_NE(risposta, nullptr);
    EXPECT_EQ(risposta->Label2->text(), "Sala <i>nord</i>");
    EXPECT_FALSE(r->isEnabled());
    EXPECT_EQ(r->Timer1.Interval(), 0);
    risposta->MessaggioDaInviare->setPlainText("Ricevuto");
    risposta->MsgTerminaliCommand->click();
    EXPECT_TRUE(r->isEnabled());
    EXPECT_EQ(r->Timer1.Interval(), 10000);
    r->MsgTerminaliCommand->click();
    EXPECT_EQ(gMsgTerminaliAperto, 0);

    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    const QString voce = gCodaMsgTerminali.Preleva();
    EXPECT_EQ(Left(voce, 4), "0100");
    EXPECT_EQ(Mid(voce, 20), "Ricevuto");
}

TEST_F(MsgTerminaliTest, UnSoloCarattereArrivaInUnaVoceDiVentiCaratteri)
{
    Come(5, 2);
    ASSERT_TRUE(InviaMsgTerminali(m_mon, 0, IntestazioneMsgTerminali(QDateTime::currentDateTime()), "x"));
    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    const QString voce = gCodaMsgTerminali.Preleva();
    EXPECT_EQ(voce.size(), 20);
    EXPECT_EQ(Right(voce, 1), "x");
}

TEST_F(MsgTerminaliTest, UnTestoVuotoNonParte)
{
    Come(5, 2);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    w->MsgTerminaliCommand->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr);
    EXPECT_TRUE(Arrivati(*Mon().OggettoRete, *Slot().OggettoRete).isEmpty());
}

TEST_F(MsgTerminaliTest, LIndicatoreContaIMessaggiEUnClickPassaAlSuccessivo)
{
    CustodisciFinestre();
    gCodaMsgTerminali.Accoda(Voce("0502", "uno"));
    gCodaMsgTerminali.Accoda(Voce("0502", "due"));
    gCodaMsgTerminali.Accoda(Voce("0901", "tre"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "uno");
    EXPECT_FALSE(r->IconeMsgTerminali->isHidden());
    EXPECT_EQ(r->LabelMsgTerminali->text(), "3");

    QTest::mouseClick(r->IconeMsgTerminali, Qt::LeftButton);
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "due");
    EXPECT_EQ(r->LabelMsgTerminali->text(), "3");
    QTest::mouseClick(r->IconeMsgTerminali, Qt::LeftButton);
    // A sender no link knows: its station only, and no answer.
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "tre");
    EXPECT_EQ(r->Label2->text(), "09-01");
    EXPECT_TRUE(r->MsgButton->isHidden());
    QTest::mouseClick(r->IconeMsgTerminali, Qt::LeftButton);
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "uno");
    // Each message put in the window by the indicator is another one: the
    // operator's click on the indicator turned him to the one before, not
    // to it, and his space on the close button drops nothing until he
    // clicks it.
    EXPECT_FALSE(RivoltaDallOperatore(r)) << "the next message inherited the operator's turn to the window";
    r->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r, kAttesaAssestamento));
    r->MsgTerminaliCommand->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r->MsgTerminaliCommand, Qt::Key_Space);
    ASSERT_EQ(frmMsgTerminali::Aperta(), r) << "a key closed a message the operator had not turned to";
    EXPECT_EQ(gCodaMsgTerminali.Conta(), 2);

    // Closing drops the shown message; the tick opens the next.
    r->MsgTerminaliCommand->click();
    EXPECT_EQ(gCodaMsgTerminali.Conta(), 2);
    Tick();
    ASSERT_NE(frmMsgTerminali::Aperta(), nullptr);
    EXPECT_EQ(frmMsgTerminali::Aperta()->MessaggioRicevuto->toPlainText(), "due");
    // A message arriving meanwhile updates the indicator.
    gCodaMsgTerminali.Accoda(Voce("0502", "quattro"));
    UpdateLedMsgTerminali();
    EXPECT_EQ(frmMsgTerminali::Aperta()->LabelMsgTerminali->text(), "3");
}

TEST_F(MsgTerminaliTest, SiAccodaSoloDaUnTerminaleInSessioneODalServerDelLink)
{
    const auto msg = [](qint16 ss, qint16 tt, const QString& testo) {
        return ComponiMsgServizio(131, ss, tt, 0, 0, QStringLiteral("10:0014-12-2026") + testo);
    };
    const qint16 tcp = NuovoLink(TipoLink::TCP, 1);
    InitStatoLink();
    struct Caso {
        const char* nome;
        qint16 link;
        QString testo;
        bool inSessione;
        bool accodato;
    };
    const Caso casi[] = {
        {"terminal in session", m_ter, msg(5, 2, "ok"), true, true},
        {"longest text", m_ter, msg(5, 2, QString(kMaxTestoMsgTerminali, 'a')), true, true},
        {"text too long", m_ter, msg(5, 2, QString(kMaxTestoMsgTerminali + 1, 'a')), true, false},
        {"terminal not in session", m_ter, msg(5, 2, "ok"), false, false},
        {"no slot for the station", m_ter, msg(5, 3, "ok"), true, false},
        {"the link's server", m_mon, msg(1, 0, "ok"), true, true},
        {"another station on a MON link", m_mon, msg(2, 0, "ok"), true, false},
        {"a TCP panel link", tcp, msg(5, 2, "ok"), true, false},
    };
    for (const Caso& c : casi) {
        gCodaMsgTerminali.Svuota();
        Slot().Connesso = c.inSessione;
        ComunicazioneDiServizio(c.link, c.testo);
        EXPECT_EQ(gCodaMsgTerminali.Conta(), c.accodato ? 1 : 0) << c.nome;
    }
    EXPECT_TRUE(LogContiene({"operator message from 05-02", "dropped", "not in session"}));
}

// A message arrives while the acknowledgement window is up and its report
// being typed: the message window waits below it, and neither the desktop's
// activation of the new window, nor its timer, nor a press on its frame takes
// the keyboard from the report. A press inside its text does: the operator
// turns to the message, which comes over the acknowledgement with his
// keyboard, and keeps it at the acknowledgement's tick while he works in it.
TEST_F(MsgTerminaliTest, UnMessaggioAspettaSottoLaFinestraDiRiconoscimentoSenzaPrenderleIlFuoco)
{
    CustodisciFinestre();
    ApplicaRegoleFinestre();
    QWidget ack(nullptr, Qt::Dialog);
    ack.setObjectName(QStringLiteral("frmAck"));
    SegnaFinestraDiRisposta(&ack, kLivelloRiconoscimento);
    auto* verbale = new QPlainTextEdit(&ack);
    ack.show();
    Clic(&ack);
    ASSERT_TRUE(Attiva(&ack));
    verbale->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Allarme "));

    gCodaMsgTerminali.Accoda(Voce("0502", "Serve aiuto"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    // Tied to it, the window manager would keep the message above it.
    EXPECT_NE(r->windowHandle()->transientParent(), ack.windowHandle())
        << "the message opens from the acknowledgement window";
    const struct {
        const char* cosa;
        std::function<void()> passo;
    } casi[] = {
        {"shown (and activated by the desktop)", [] {}},
        {"its timer", [r] { r->Timer1.Tick(); }},
        {"a press on its frame (the desktop activates it)", [r] { r->activateWindow(); }},
        {"raised by code", [r] { r->raise(); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        caso.passo();
        Assesta();
        EXPECT_TRUE(Sopra(&ack, r)) << "the message came over the acknowledgement window";
        EXPECT_TRUE(Attiva(&ack)) << "the message took the focus from the report";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    }
    EXPECT_EQ(verbale->toPlainText(), "Allarme xxxx");
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "Serve aiuto");
    // The desktop activates the window he clicks, then gives it the press.
    r->activateWindow();
    QTest::mouseClick(r->MessaggioRicevuto->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Assesta();
    EXPECT_TRUE(Attiva(r)) << "a press inside the message's text left the keyboard to the acknowledgement";
    EXPECT_TRUE(Sopra(r, &ack)) << "the message he turned to stays under the acknowledgement";
    EXPECT_TRUE(RivoltaDallOperatore(r));
    PortaDavanti(&ack, CausaFinestra::Timer);
    Assesta();
    EXPECT_TRUE(Attiva(r)) << "the acknowledgement's tick took the keyboard back from the message he clicked";
    EXPECT_EQ(verbale->toPlainText(), "Allarme xxxx");
    // The acknowledgement closed: the message is in front, with the focus.
    ack.hide();
    EXPECT_TRUE(Attiva(r));
}

// A message waits under the acknowledgement window, which keeps the
// keyboard; the operator answers the message with its button: the writing
// window he opened comes above the acknowledgement with the keyboard, and
// every key he types lands in it. The acknowledgement stays shown.
TEST_F(MsgTerminaliTest, LaRispostaChiestaMentreAttendeUnRiconoscimentoVieneSopraColFuoco)
{
    CustodisciFinestre();
    ApplicaRegoleFinestre();
    Come(1, 0);
    QWidget ack(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    ack.setObjectName(QStringLiteral("frmAck"));
    ack.setWindowTitle(QStringLiteral("Allarme"));
    SegnaFinestraDiRisposta(&ack, kLivelloRiconoscimento);
    ack.show();
    Clic(&ack);
    ASSERT_TRUE(Attiva(&ack));
    gCodaMsgTerminali.Accoda(Voce("0502", "Serve aiuto"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(Sopra(&ack, r));
    Clic(r);
    r->MsgButton->click();
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Attiva(w)) << "the writing window came without the keyboard";
    EXPECT_TRUE(Sopra(w, &ack)) << "the writing window came under the acknowledgement";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Arrivo"));
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "Arrivo");
    EXPECT_TRUE(ack.isVisible());
    // He stops to think across the acknowledgement's ticks, the second of
    // which finds him idle: the window he opened and typed in keeps his
    // keyboard, and what he types next goes into it.
    for (int tick = 0; tick < 2; ++tick) {
        PortaDavanti(&ack, CausaFinestra::Timer);
        Assesta();
        EXPECT_TRUE(Attiva(w)) << "the acknowledgement's tick " << tick + 1 << " took the writing window's keyboard";
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" subito"));
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "Arrivo subito");
    w->ChiudiButton->click();
}

// `ack` as the acknowledgement comes: centred, at its level (it is shown by
// itself).
void ComeIlRiconoscimento(QWidget& ack)
{
    ack.setObjectName(QStringLiteral("frmAck"));
    ack.setWindowTitle(QStringLiteral("Riconoscimento evento"));
    ack.resize(420, 141);
    SegnaFinestraDiRisposta(&ack, kLivelloRiconoscimento);
    CentraForm(&ack);
}

// The acknowledgement and a terminal's message, both centred by their code,
// never take the same place, whichever comes first: the one that comes goes
// where the other leaves room, and the message's text and answer button stay
// in sight. Nor once the operator has turned to the acknowledgement and
// opened its report, which grows it where it is (as the window does, to the
// report's 417 px) over the message: the message he has not turned to goes
// beside it, and the acknowledgement stays under his pointer.
TEST_F(MsgTerminaliTest, IlMessaggioEIlRiconoscimentoNonPrendonoLoStessoPosto)
{
    // Away from where the windows come.
    QCursor::setPos(QPoint(2, 2));
    for (const bool ackPrima : {true, false}) {
        SCOPED_TRACE(ackPrima ? "the acknowledgement first" : "the message first");
        QWidget ack(nullptr, Qt::Dialog);
        ComeIlRiconoscimento(ack);
        const auto viene = [&ack] { ConCausa(CausaFinestra::Timer, [&ack] { ack.show(); }); };
        if (ackPrima)
            viene();
        frmMsgTerminali* r = ArrivaUnMessaggio();
        ASSERT_NE(r, nullptr);
        if (!ackPrima)
            viene();
        Assesta();
        EXPECT_FALSE(ack.frameGeometry().intersects(r->frameGeometry()))
            << "the acknowledgement at " << ack.x() << "," << ack.y() << " on the message at " << r->x() << ","
            << r->y();
        QCursor::setPos(ack.frameGeometry().center());
        Clic(&ack);
        ack.setFixedHeight(417);
        PortaInAreaLibera(&ack);
        Assesta();
        EXPECT_TRUE(ack.frameGeometry().contains(QCursor::pos())) << "the report moved the acknowledgement off his pointer";
        EXPECT_FALSE(ack.frameGeometry().intersects(r->frameGeometry()))
            << "the acknowledgement grown to " << ack.x() << "," << ack.y() << " " << ack.width() << "x" << ack.height()
            << " on the message at " << r->x() << "," << r->y() << " " << r->width() << "x" << r->height();
        QCursor::setPos(QPoint(2, 2));
        r->MsgTerminaliCommand->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmMsgTerminali::Aperta(), nullptr);
    }
}

// Where the screen has no room beside the grown acknowledgement for the
// message (800x600), the message stays where it lay: it is moved only to
// where it comes clear of the acknowledgement.
TEST_F(MsgTerminaliTest, SenzaPostoAccantoAlRiconoscimentoCresciutoIlMessaggioNonSiSposta)
{
    ImpostaAreaLibera([] { return QRect(0, 0, 800, 600); });
    struct Ripristina {
        ~Ripristina() { ImpostaAreaLibera(nullptr); }
    } ripristina;
    QCursor::setPos(QPoint(2, 2));
    QWidget ack(nullptr, Qt::Dialog);
    ComeIlRiconoscimento(ack);
    ConCausa(CausaFinestra::Timer, [&ack] { ack.show(); });
    frmMsgTerminali* r = ArrivaUnMessaggio();
    ASSERT_NE(r, nullptr);
    Assesta();
    ASSERT_FALSE(ack.frameGeometry().intersects(r->frameGeometry()));
    QCursor::setPos(ack.frameGeometry().center());
    Clic(&ack);
    ack.setFixedHeight(417);
    PortaInAreaLibera(&ack);
    const QRect dovEra = r->frameGeometry();
    Assesta();
    ASSERT_TRUE(ack.frameGeometry().intersects(dovEra));
    EXPECT_TRUE(ack.frameGeometry().contains(QCursor::pos()));
    EXPECT_EQ(r->frameGeometry().topLeft(), dovEra.topLeft())
        << "the message moved, still under the acknowledgement grown to " << ack.y() << "-" << ack.frameGeometry().bottom();
    QCursor::setPos(QPoint(2, 2));
    r->MsgTerminaliCommand->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The message window has no default button. Once the operator has turned to
// it with a click beside its buttons (its text, its sender), Return, Enter or
// space answer nothing and close nothing, also when a Tab had reached a
// button before the click; a key presses only the button he moved to: the
// answer, Chiudi of the writing window, the close of the message window.
TEST_F(MsgTerminaliTest, DopoUnClicUnTastoPremeSoloIlBottoneColFuoco)
{
    frmMsgTerminali* r = ArrivaUnMessaggio();
    ASSERT_NE(r, nullptr);
    // Not turned to yet: Return in its text answers nothing.
    r->activateWindow();
    ASSERT_TRUE(Attiva(r));
    r->MessaggioRicevuto->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(r->MessaggioRicevuto, Qt::Key_Return);
    ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "Return answered a message the operator had not turned to";
    for (QWidget* dove : {static_cast<QWidget*>(r->MessaggioRicevuto->viewport()), static_cast<QWidget*>(r->Label2)}) {
        SCOPED_TRACE(dove->objectName().toStdString());
        r->MsgButton->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(dove, Qt::LeftButton);
        ASSERT_TRUE(RivoltaDallOperatore(r));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(QApplication::focusWidget()), nullptr)
            << "the click left the keyboard on a button";
        for (const auto& [tasto, modi] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                          std::pair{Qt::Key_Enter, Qt::KeypadModifier},
                                          std::pair{Qt::Key_Space, Qt::NoModifier}})
            QTest::keyClick(QApplication::focusWidget(), tasto, modi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "a key beside the buttons answered the message";
        ASSERT_EQ(frmMsgTerminali::Aperta(), r) << "a key beside the buttons closed the message";
    }
    r->MsgButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r->MsgButton, Qt::Key_Return);
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr) << "Return on the answer button did not answer the message";
    ASSERT_TRUE(Attiva(w));
    w->ChiudiButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->ChiudiButton, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "Enter on Chiudi did not close the writing window";
    ASSERT_TRUE(r->isEnabled());
    ASSERT_TRUE(Attiva(r));
    r->MsgTerminaliCommand->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r->MsgTerminaliCommand, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMsgTerminali::Aperta(), nullptr) << "Return on the close button did not close the message";
}

// The message is written and sent from the keyboard alone: Tab leaves the
// text for the send button and then Chiudi, Shift+Tab comes back to the
// text, Ctrl+Tab writes a tab into it, and Return on the send button sends
// what was written.
TEST_F(MsgTerminaliTest, IlTabEsceDalTestoVersoIBottoniECtrlTabScriveUnaTabulazione)
{
    CustodisciFinestre();
    ApplicaRegoleFinestre();
    Come(5, 2);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Attiva(w));
    ASSERT_NO_FATAL_FAILURE(TabNelTesto(w->MessaggioDaInviare, w->MsgTerminaliCommand, w->ChiudiButton,
                                        QStringLiteral("Porta"), QStringLiteral("nord")));
    QTest::keyClick(w->MessaggioDaInviare, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->MsgTerminaliCommand);
    QTest::keyClick(w->MsgTerminaliCommand, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "Return on the send button did not send";
    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), QStringLiteral("Porta\tnord"));
}

// A message that came by itself is answered and closed from the keyboard
// alone: its picture buttons have chords of their own, shown in their
// tooltips. A Return held back before the operator turned to the window
// answers nothing; the answer's chord turns him to it and opens the answer,
// written and sent with Tab and Return; back on the message, the close's
// chord closes it.
TEST_F(MsgTerminaliTest, UnMessaggioArrivatoSiRispondeESiChiudeConGliAccordiDeiSuoiBottoni)
{
    frmMsgTerminali* r = ArrivaUnMessaggio();
    ASSERT_NE(r, nullptr);
    const QKeySequence rispondi = r->MsgButton->shortcut();
    const QKeySequence chiudi = r->MsgTerminaliCommand->shortcut();
    ASSERT_FALSE(rispondi.isEmpty()) << "the answer button has no chord";
    ASSERT_FALSE(chiudi.isEmpty()) << "the close button has no chord";
    EXPECT_NE(rispondi, chiudi);
    for (const auto& [bottone, accordo] : {std::pair{r->MsgButton, rispondi}, std::pair{r->MsgTerminaliCommand, chiudi}})
        EXPECT_TRUE(bottone->toolTip().contains(accordo.toString(QKeySequence::NativeText)))
            << "the chord is not shown: " << bottone->toolTip().toStdString();
    r->activateWindow();
    ASSERT_TRUE(Attiva(r));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "a Return held back answered the message";
    ASSERT_FALSE(RivoltaDallOperatore(r));

    QTest::keySequence(r, rispondi);
    ASSERT_TRUE(QTest::qWaitFor([] { return WriMsgTerminali::Aperta() != nullptr; }, kAttesaAssestamento))
        << "the chord did not answer the message";
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    EXPECT_TRUE(RivoltaDallOperatore(r));
    ASSERT_TRUE(Attiva(w));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ricevuto"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->MsgTerminaliCommand);
    QTest::keyClick(w->MsgTerminaliCommand, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WriMsgTerminali::Aperta(), nullptr) << "Return on the send button did not send";

    ASSERT_TRUE(Attiva(r));
    QTest::keySequence(r, chiudi);
    EXPECT_TRUE(QTest::qWaitFor([] { return frmMsgTerminali::Aperta() == nullptr; }, kAttesaAssestamento))
        << "the chord did not close the message";
    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), QStringLiteral("Ricevuto"));
}

// The operator writes to a terminal from the connected-links window when
// that terminal's message arrives, and answers it: the writing window
// already open now holds the message window, above it with the focus, and
// keeps the draft, to be sent to the message's sender. A click on the greyed
// message window leaves it in front.
TEST_F(MsgTerminaliTest, LaRispostaConLaFinestraDiScritturaGiaApertaVieneSopraColFuocoETieneLaBozza)
{
    WriMsgTerminali* w = nullptr;
    frmMsgTerminali* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(ScrivendoArrivaUnMessaggio(QStringLiteral("La pattuglia "), w, r));
    EXPECT_NE(r->windowHandle()->transientParent(), w->windowHandle()) << "the message opens from the writing window";
    Clic(r);
    r->MsgButton->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), w);
    EXPECT_FALSE(r->isEnabled());
    EXPECT_TRUE(TenutaDaUnaFinestra(r));
    for (const char* dopo : {"the answer button", "a click on the message window"}) {
        SCOPED_TRACE(dopo);
        EXPECT_TRUE(Sopra(w, r)) << "the writing window is under the message window";
        EXPECT_TRUE(Attiva(w));
        Clic(r);
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("arriva"));
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "La pattuglia arriva");
    EXPECT_EQ(w->Label2->text(), "Sala <i>nord</i>");

    w->MsgTerminaliCommand->click();
    EXPECT_TRUE(r->isEnabled());
    EXPECT_TRUE(Attiva(r));
    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), "La pattuglia arriva");
}

// The operator writes to a terminal from the connected-links window when a
// message arrives: it comes in front by itself, but the keys he goes on
// typing press none of its buttons (a space on its close button would drop
// the message unread); once he is back in the writing window its timer
// leaves him there, and the writing window's draft gets every key.
TEST_F(MsgTerminaliTest, UnMessaggioArrivatoNonTogliePiuITastiAllaFinestraDiScrittura)
{
    WriMsgTerminali* w = nullptr;
    frmMsgTerminali* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(ScrivendoArrivaUnMessaggio(QStringLiteral("La pattuglia"), w, r));
    ASSERT_TRUE(Attiva(r));
    for (const Qt::Key tasto : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClick(fuoco, tasto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmMsgTerminali::Aperta(), r) << "a stray key closed the message unread";
    EXPECT_TRUE(r->isEnabled()) << "a stray key opened the answer";

    Clic(w);
    w->MessaggioDaInviare->setFocus();
    for (int volta = 0; volta < 3; ++volta) {
        r->Timer1.Tick();
        Assesta();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" ok"));
    }
    EXPECT_TRUE(Attiva(w));
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "La pattuglia ok ok ok");
}

// The operator types on into the writing window when a terminal's message
// arrives, and across the writing window's own ticks, pausing as he thinks:
// the message comes in front beside it, never over it, and every key he
// types lands in his draft.
TEST_F(MsgTerminaliTest, ITickDellaFinestraDiScritturaLeLascianoITastiSottoIlMessaggioArrivato)
{
    WriMsgTerminali* w = nullptr;
    frmMsgTerminali* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(ScrivendoArrivaUnMessaggio(QStringLiteral("La pattuglia"), w, r, false));
    Assesta();
    EXPECT_TRUE(Sopra(r, w)) << "the message is not in front";
    EXPECT_FALSE(r->frameGeometry().intersects(w->frameGeometry())) << "the message covers the writing window";
    QString atteso = QStringLiteral("La pattuglia");
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" ok"));
        atteso += QStringLiteral(" ok");
        // A pause, then the writing window's tick, then a burst of keys.
        w->Timer1.Tick();
        r->Timer1.Tick();
        Assesta();
        EXPECT_TRUE(Attiva(w)) << "the writing window's tick gave the keyboard away";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" via"));
        atteso += QStringLiteral(" via");
    }
    EXPECT_FALSE(r->frameGeometry().intersects(w->frameGeometry())) << "the message covers the writing window";
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), atteso);
    EXPECT_EQ(r->MessaggioRicevuto->toPlainText(), "Serve aiuto");
}

// A terminal's message arrives while the operator types a note in another
// window (the peripheral editor's, which he opened): it comes in front, his
// keys stay in the note; he stops to think across its ticks, and the note
// keeps his keyboard: the keys he types on go into it, none reaches the
// message's buttons.
TEST_F(MsgTerminaliTest, UnMessaggioArrivatoMentreSiScriveUnaNotaLasciaITastiAllaNota)
{
    CustodisciFinestre();
    ApplicaRegoleFinestre();
    Come(1, 0);
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("Periferica"));
    SegnaFinestraLibera(&editor);
    auto* note = new QPlainTextEdit(&editor);
    editor.show();
    Clic(&editor);
    ASSERT_TRUE(Attiva(&editor));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Chiave "));
    gCodaMsgTerminali.Accoda(Voce("0502", "Serve aiuto"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    Assesta();
    EXPECT_TRUE(Sopra(r, &editor)) << "the message is not in front";
    EXPECT_TRUE(Attiva(&editor)) << "the message took the keys typed in the note";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("in portineria"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(note->toPlainText(), "Chiave in portineria\n");

    // At its next tick he is still at work since its coming; at the one after
    // he has stopped: the note he opened and typed in keeps the keyboard.
    r->Timer1.Tick();
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &editor);
    r->Timer1.Tick();
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &editor) << "the message's tick took the keyboard from the note";
    EXPECT_TRUE(Sopra(r, &editor)) << "the message is not in front";
    for (const Qt::Key tasto : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClick(fuoco, tasto);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMsgTerminali::Aperta(), r) << "a key meant for the note closed the message unread";
    EXPECT_EQ(note->toPlainText(), "Chiave in portineria\n \n\n");
}

// The server's operator writes to terminal "Sala nord" when a message of
// terminal "Sala sud" comes, and answers it: the answer opens on an empty
// text for Sala sud, and the draft stays with Sala nord, there again when he
// writes to it. Each terminal gets the text written for it.
TEST_F(MsgTerminaliTest, UnaRispostaAUnAltroTerminaleNonPrendeLaBozzaCheResta)
{
    // Slot 2 of the server: terminal 05-03, a terminal object of the test.
    const int portaServer = PortaLibera();
    const int portaSud = PortaLibera();
    AggiungiSlot(3, QStringLiteral("Sala sud"), portaServer, portaSud);
    CollegamentoRete terminaleSud;
    terminaleSud.Init(TipoLink::MON, portaServer, portaSud, kLocaleProvaRete, 1, 1, 0, 1, 0, 0, kChiaveProvaRete);
    ASSERT_TRUE(AttendiConTick([&] { return terminaleSud.Connesso(); }));

    CustodisciFinestre();
    ApplicaRegoleFinestre();
    Come(1, 0);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Per nord"));
    gCodaMsgTerminali.Accoda(Voce("0503", "Qui sud"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->MsgButton->isHidden());
    r->MsgButton->click();
    w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label2->text(), "Sala sud");
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "the answer took the draft of another terminal";
    w->MessaggioDaInviare->setPlainText(QStringLiteral("Per sud"));
    w->MsgTerminaliCommand->click();
    r->MsgTerminaliCommand->click();

    // Back to Sala nord: its draft is there.
    w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "Per nord");
    w->MsgTerminaliCommand->click();

    ASSERT_TRUE(AttendiConTick([&] { return terminaleSud.DatiPresenti(); }));
    EXPECT_EQ(Mid(terminaleSud.Ricevi(), 29), "Per sud");
    EXPECT_EQ(Arrivati(*gCollegamenti[m_ter].Schedini[2].OggettoRete, terminaleSud), QStringList())
        << "Sala sud got more than its answer";
    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), "Per nord");
    EXPECT_EQ(gCodaMsgTerminali.Conta(), 0);
}

// The operator answers a message, then turns the writing window to another
// terminal from the connected-links window: the message window is given
// back and, once the writing window closes, comes in front by its timer
// again, as after an answer.
TEST_F(MsgTerminaliTest, UnaRispostaVoltaDallaFinestraDeiCollegamentiRidaAlMessaggioIlSuoTimer)
{
    frmMsgTerminali* r = ArrivaUnMessaggio();
    ASSERT_NE(r, nullptr);
    r->MsgButton->click();
    ASSERT_EQ(r->Timer1.Interval(), 0);
    gIdxCollegamentoSel = m_ter;
    FrmConnessi* connessi = FrmConnessi::Mostra();
    ASSERT_NE(connessi, nullptr);
    connessi->MsgButton->click();
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(r->isEnabled());
    EXPECT_FALSE(connessi->isEnabled());
    w->ChiudiButton->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr);
    EXPECT_TRUE(connessi->isEnabled());
    EXPECT_GT(r->Timer1.Interval(), 0) << "the message window never comes in front by itself again";
    connessi->ChiudiButton->click();
}

// "€" and the other characters of Windows-1252 go both ways as written; a
// character the link cannot carry is refused in the writing window, which
// says so and keeps the text, and nothing is sent.
TEST_F(MsgTerminaliTest, IlSegnoDellEuroViaggiaEUnCarattereCheIlCollegamentoNonPortaVieneDetto)
{
    Come(5, 2);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    const QString andata = QStringLiteral("Fattura 120 € – “urgente” … Œuvre ÿ");
    w->MessaggioDaInviare->setPlainText(andata);
    w->MsgTerminaliCommand->click();
    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), andata);

    w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    const QString ritorno = QStringLiteral("Pagati 120 €");
    w->MessaggioDaInviare->setPlainText(ritorno);
    w->MsgTerminaliCommand->click();
    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), ritorno);

    // Ω and a control character of the C1 set are not in Windows-1252.
    for (const QString& rifiutato : {QStringLiteral("Ω"), QString(QChar(0x85))}) {
        SCOPED_TRACE(rifiutato.toStdString());
        w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
        const QString testo = QStringLiteral("Zona ") + rifiutato + QStringLiteral(" 120 €");
        w->MessaggioDaInviare->setPlainText(testo);
        w->MsgTerminaliCommand->click();
        EXPECT_EQ(WriMsgTerminali::Aperta(), w) << "the window closed on a text it did not send";
        EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), testo);
        QMessageBox* avviso = w->findChild<QMessageBox*>();
        ASSERT_NE(avviso, nullptr) << "the writing window said nothing";
        EXPECT_TRUE(avviso->isVisible());
        EXPECT_TRUE(avviso->text().startsWith(TestiLingua::Istanza().Testo(725))) << avviso->text().toStdString();
        EXPECT_TRUE(avviso->text().endsWith(QStringLiteral("%1 (U+%2)").arg(rifiutato).arg(rifiutato[0].unicode(), 4, 16, QLatin1Char('0')).toUpper()))
            << avviso->text().toStdString();
        delete avviso;
        w->ChiudiButton->click();
    }
    // A text sent after them: once it has come, none came before it.
    w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    w->MessaggioDaInviare->setPlainText(QStringLiteral("Fine"));
    w->MsgTerminaliCommand->click();
    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    EXPECT_EQ(gCodaMsgTerminali.Conta(), 1);
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), "Fine");
}

// Operator Anna writes to terminal "Sala nord", then answers a message of
// "Sala sud" (her text for Sala nord is set aside) and starts that answer.
// She leaves (menu Password): her writing window goes with her, nothing can
// be written or sent while the login window waits, and Ugo, who logs in
// next, finds no text of hers: what he writes to Sala nord is what arrives.
TEST_F(MsgTerminaliTest, LaBozzaVaViaConLOperatoreCheLaScrisse)
{
    AggiungiSlot(3, QStringLiteral("Sala sud"), PortaLibera(), PortaLibera());
    DueOperatori();
    Come(1, 0);
    MostraLogin();
    Login("AB12", "Segreto");
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Porta nord aperta"));
    gCodaMsgTerminali.Accoda(Voce("0503", "Qui sud"));
    Tick();
    frmMsgTerminali* r = frmMsgTerminali::Aperta();
    ASSERT_NE(r, nullptr);
    r->MsgButton->click();
    w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Label2->text(), "Sala sud");
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Arrivo"));

    RichiestaLogin();
    ASSERT_NE(frmpassw::Aperta(), nullptr);
    ASSERT_EQ(OperatoreCorrente(), kNessunOperatore);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "the writing window outlived its operator";
    if (WriMsgTerminali* rimasta = WriMsgTerminali::Aperta())
        rimasta->MsgTerminaliCommand->click();
    EXPECT_TRUE(r->isEnabled()) << "the message window stays held by the answer that was dropped";
    // Nobody at the console: the answer opens nothing, and nothing is sent.
    r->MsgButton->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "a message is being written with nobody logged in";
    if (WriMsgTerminali* risposta = WriMsgTerminali::Aperta())
        risposta->MsgTerminaliCommand->click();
    EXPECT_EQ(r->Timer1.Interval(), 10000);
    EXPECT_FALSE(InviaMsgTerminali(m_ter, 1, IntestazioneMsgTerminali(QDateTime::currentDateTime()), "Nessuno"));
    EXPECT_EQ(ContaMsgTerminaliTrattenuti(), 0);
    EXPECT_EQ(WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione), nullptr);
    r->MsgTerminaliCommand->click();

    Login("DB01", "Tuve");
    w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "Ugo's window holds Anna's text";
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral(" OK"));
    w->MsgTerminaliCommand->click();

    Come(5, 2);
    ASSERT_TRUE(Consegna(m_mon));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), " OK") << "the first text Sala nord received";
}

// A slot of the server given to another terminal does not hand the new
// terminal the text written for the old one.
TEST_F(MsgTerminaliTest, UnoSlotDatoAdUnAltroTerminaleNonNeEreditaLaBozza)
{
    AggiungiSlot(3, QStringLiteral("Sala sud"), PortaLibera(), PortaLibera());
    Come(1, 0);
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Per la 05-02"));
    w = WriMsgTerminali::Mostra(false, m_ter, 2, QStringLiteral("Sala sud"));
    w->ChiudiButton->click();

    Slot().NumTerminale = 4;
    Slot().IdScheda = 504;
    Slot().Descrizione = QStringLiteral("Sala est");
    w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "the new terminal's window holds the old terminal's text";
    w->ChiudiButton->click();
}

// The slot's terminal changes while the writing window to it is open: the
// text written for the old terminal is neither sent to the new one nor set
// aside for it when the operator turns the window to another addressee;
// what he then writes to the new terminal is the first text it receives.
TEST_F(MsgTerminaliTest, UnoSlotDatoAdUnAltroTerminaleAFinestraApertaNonNeRiceveIlTesto)
{
    AggiungiSlot(3, QStringLiteral("Sala sud"), PortaLibera(), PortaLibera());
    Come(1, 0);
    const auto cambiaTerminale = [this](qint16 terminale, const QString& descrizione) {
        Slot().NumTerminale = terminale;
        Slot().IdScheda = static_cast<qint16>(500 + terminale);
        Slot().Descrizione = descrizione;
    };
    for (const bool inviando : {true, false}) {
        SCOPED_TRACE(inviando ? "sent" : "set aside");
        cambiaTerminale(2, QStringLiteral("Sala nord"));
        WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Per la 05-02"));
        cambiaTerminale(4, QStringLiteral("Sala est"));
        if (inviando) {
            w->MsgTerminaliCommand->click();
            if (WriMsgTerminali* rimasta = WriMsgTerminali::Aperta()) {
                EXPECT_EQ(rimasta->MessaggioDaInviare->toPlainText(), "Per la 05-02") << "the text is lost";
                rimasta->ChiudiButton->click();
            }
        } else {
            w = WriMsgTerminali::Mostra(false, m_ter, 2, QStringLiteral("Sala sud"));
            w->ChiudiButton->click();
        }
        w = WriMsgTerminali::Mostra(false, m_ter, 1, Slot().Descrizione);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "the new terminal's window holds the old terminal's text";
        w->MessaggioDaInviare->setPlainText(QStringLiteral("Per la 05-04"));
        w->MsgTerminaliCommand->click();
        Come(5, 4);
        ASSERT_TRUE(Consegna(m_mon));
        EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), "Per la 05-04") << "the first text Sala est received";
        while (gCodaMsgTerminali.Conta() > 0)
            gCodaMsgTerminali.Preleva();
        Come(1, 0);
    }
}

// An operator logged in at a remote terminal through its server is the
// terminal's operator: its status bar names him and the rows it writes carry
// his code (his login's row, the acknowledgements', the reports'), until he
// leaves with the toolbar's Password, which writes his logout. The same
// operator let in again (after a cut) is no second login.
TEST_F(MsgTerminaliTest, LOperatoreEntratoDalServerEQuelloDelTerminaleRemoto)
{
    ASSERT_NO_FATAL_FAILURE(TerminaleRemoto());
    ASSERT_NO_FATAL_FAILURE(EntraDalServer("AB12", "Segreto"));
    EXPECT_EQ(OperatoreCorrente(), "AB12") << "the terminal's rows carry nobody";
    EXPECT_TRUE(TestoPanelOra().contains("Rossi Anna")) << TestoPanelOra().toStdString();
    EXPECT_EQ(Righe(30), QStringList({"AB12/502"}));
    ASSERT_NO_FATAL_FAILURE(EntraDalServer("AB12", "Segreto"));
    EXPECT_EQ(OperatoreCorrente(), "AB12");
    EXPECT_EQ(Righe(30), QStringList({"AB12/502"})) << "the same operator let in again logged in twice";

    RichiestaLogin();
    EXPECT_EQ(OperatoreCorrente(), kNessunOperatore);
    EXPECT_EQ(Righe(29), QStringList({"AB12/502"}));
    ASSERT_NO_FATAL_FAILURE(EntraDalServer("DB01", "Tuve"));
    EXPECT_EQ(OperatoreCorrente(), "DB01");
    EXPECT_TRUE(TestoPanelOra().contains("Bianchi Ugo")) << TestoPanelOra().toStdString();

    // Bianchi's password changed at the server, which asks the terminal to
    // log in again: the pair the terminal holds is refused, and Bianchi
    // leaves the terminal.
    Database::Apri(m_dir.path(), kFileOperatori)
        .Execute(QStringLiteral("UPDATE operatori SET Password = ? WHERE CodOperatore = 'DB01'"),
                 {HashPasswordOperatore("Nuova", kIterazioniMinimePasswordOperatore)});
    Slot().OggettoRete->Invia(ComponiMsgServizio(145, 1, 0, 0, 0, QString()));
    EXPECT_TRUE(AttendiConTick([&] {
        Come(5, 2);
        LeggiMsgRete(m_mon);
        Come(1, 0);
        LeggiMsgRete(m_ter);
        Come(5, 2);
        return OperatoreCorrente() == kNessunOperatore;
    })) << "an operator the server refused is still the terminal's";
    EXPECT_EQ(Righe(29), QStringList({"AB12/502", "DB01/502"}));
}

// At a remote terminal Rossi, logged in through the server, writes to the
// server and leaves with the toolbar's Password: his writing window closes
// and his draft goes with him, a click where its send button was sends
// nothing, and nothing can be written or sent while the server login waits.
// What Bianchi writes once logged in is the first text the server receives.
TEST_F(MsgTerminaliTest, AlTerminaleRemotoLaBozzaVaViaConLOperatoreDelServer)
{
    ASSERT_NO_FATAL_FAILURE(TerminaleRemoto());
    ASSERT_NO_FATAL_FAILURE(EntraDalServer("AB12", "Segreto"));
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Bozza di Rossi"));

    RichiestaLogin();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "the writing window outlived its operator";
    if (WriMsgTerminali* rimasta = WriMsgTerminali::Aperta())
        rimasta->MsgTerminaliCommand->click();
    EXPECT_EQ(WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione), nullptr)
        << "a message is being written while the server login waits";
    if (WriMsgTerminali* aperta = WriMsgTerminali::Aperta()) {
        aperta->MessaggioDaInviare->setPlainText(QStringLiteral("Nessuno"));
        aperta->MsgTerminaliCommand->click();
    }
    EXPECT_FALSE(InviaMsgTerminali(m_mon, 0, IntestazioneMsgTerminali(QDateTime::currentDateTime()), "Nessuno"));

    ASSERT_NO_FATAL_FAILURE(EntraDalServer("DB01", "Tuve"));
    w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "Bianchi's window holds Rossi's text";
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Qui Bianchi"));
    w->MsgTerminaliCommand->click();
    Come(1, 0);
    ASSERT_TRUE(Consegna(m_ter));
    EXPECT_EQ(Mid(gCodaMsgTerminali.Preleva(), 20), "Qui Bianchi") << "the first text the server received";
}

// At a remote terminal Rossi, let in through the server, writes to the
// server; then the server lets Bianchi in on the terminal's slot with no
// logout of Rossi's at the terminal: Rossi's writing window and draft go
// with him, and Bianchi's window opens empty.
TEST_F(MsgTerminaliTest, UnAltroOperatoreDalServerNonEreditaLaBozza)
{
    ASSERT_NO_FATAL_FAILURE(TerminaleRemoto());
    ASSERT_NO_FATAL_FAILURE(EntraDalServer("AB12", "Segreto"));
    WriMsgTerminali* w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->MessaggioDaInviare, QStringLiteral("Bozza di Rossi"));

    ASSERT_NO_FATAL_FAILURE(EntraDalServer("DB01", "Tuve"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "Rossi's writing window stayed open for Bianchi";
    w = WriMsgTerminali::Mostra(false, m_mon, 0, Mon().Descrizione);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "Bianchi's window holds Rossi's text";
}

} // namespace
} // namespace velkor::prova
