#include "console/events/riconoscimento.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "console/base/code_testi_console.h"
#include "console/base/parametri.h"
#include "console/shell/servizi_esterni.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/events/orologio_eventi.h"
#include "console/events/pesca_evento.h"
#include "console/events/verbali.h"
#include "console/events/windows/frmack.h"
#include "tests/console/events/prova_eventi.h"
#include "tests/console/events/prova_unita.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/tab_nel_testo.h"
#include "tests/support/tasto_esc.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace velkor::prova {
namespace {

constexpr qint16 kKey = 7;

class RiconoscimentoTest : public ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        Codici(122);
        DiZona({3, 38, 122});
        ResetParametri();
        ResetCodeTestiConsole();
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        LettureEventi().OperatoreCorrente = [] { return QStringLiteral("0042"); };
        ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0));

        // Panel 01-015, sector 2, on key 7: sensors 12 and 13 ask for acknowledgement.
        TPeriferica p;
        p.ServId = 1;
        p.CodPeriferica = 15;
        p.Tipo = 1;
        p.Descrizione = QStringLiteral("Banca Nord");
        p.Settori[2].Descrizione = QStringLiteral("Caveau");
        p.Sensori.Ridimensiona(13);
        p.NumSensori = 13;
        p.Sensori[12] = SensoreConAzioni(QStringLiteral("Chiamare la vigilanza"), QStringLiteral("Avvisare il direttore"));
        p.Sensori[13] = SensoreConAzioni(QStringLiteral("Verificare la telecamera"), QString());
        ChiaveSu(kKey, PerifericaInLinea(p), 2);
    }

    void TearDown() override
    {
        ResetRiconoscimento();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaOrologio({});
        ResetCodeTestiConsole();
        ResetParametri();
        AzzeraUnita();
        ProvaEventi::TearDown();
    }

    // A record of code 3 on sensor n of the key, raised at `ora`.
    static QString Record(qint16 sensore, const QTime& ora = QTime(8, 59, 0))
    {
        return ComponiRecordEvento(kRecordNuovo, 3, kKey, QStringLiteral("09%1").arg(sensore, 5, 10, QLatin1Char('0')),
                                   0, ora, QDate(2026, 12, 14));
    }

    void A(const QTime& ora, int giorniDopo = 0) { m_adesso = QDateTime(QDate(2026, 12, 14).addDays(giorniDopo), ora); }

    QList<RigaEventoLetta> Righe() const { return RigheEventi(m_dir.path()); }

    // The acknowledgement records queued as events.
    static QList<RecordEvento> EventiAccodati()
    {
        QList<RecordEvento> eventi;
        while (std::optional<RecordEvento> r = PrelevaEvento())
            eventi.append(*r);
        return eventi;
    }

    FrmAck* ApriFinestra()
    {
        MostraFrmAck();
        FrmAck* f = FrmAck::Aperta();
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(gAckAperto, -1);
        return f;
    }

    // The window open on the alarm of sensor 12, that of sensor 13 waiting
    // behind it, with the keyboard.
    FrmAck* ApriConDueInAttesa()
    {
        gCodaAck.Accoda(Record(12));
        gCodaAck.Accoda(Record(13));
        FrmAck* f = ApriFinestra();
        if (f) {
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
        }
        return f;
    }

    // The window closed itself: flag down, instance gone.
    static void AttendiChiusura()
    {
        QTest::qWaitFor(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return FrmAck::Aperta() == nullptr;
            },
            kAttesaAssestamento);
        EXPECT_EQ(FrmAck::Aperta(), nullptr);
        EXPECT_EQ(gAckAperto, 0);
    }

    QDateTime m_adesso;
    // The keeper's clock for the operator's keys, in milliseconds.
};

// The operator acknowledges: one row of code 38 for the acknowledged event,
// and an event of code 38 that carries the acknowledged code as its extra.
TEST_F(RiconoscimentoTest, AcknowledgeDellOperatoreScriveLaRigaEAccodaLEvento)
{
    // The kept live database of a stand-alone console, and the database
    // opened for the one row of a local terminal.
    for (qint16 ruolo : {RuoloWKS::StandAlone, RuoloWKS::TerminaleLocale}) {
        SCOPED_TRACE(ruolo);
        ChiudiDBEventi();
        QFile::remove(m_dir.filePath("evtres.mdb"));
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        Ruolo(ruolo);
        InitDBEventi();
        gCodaAck.Accoda(Record(12));

        FrmAck* f = ApriFinestra();
        ASSERT_NE(f, nullptr);
        A(QTime(9, 0, 5));
        QTest::mouseClick(f->AckCommand, Qt::LeftButton);
        AttendiChiusura();

        const QList<RigaEventoLetta> righe = Righe();
        ASSERT_EQ(righe.size(), 1);
        const RigaEventoLetta& r = righe[0];
        EXPECT_EQ(r.tipoEvento, 38);
        EXPECT_EQ(r.evAck, 3);
        EXPECT_EQ(r.zona, 12);
        EXPECT_EQ(r.servId, 1);
        EXPECT_EQ(r.codPeriferica, 15);
        EXPECT_EQ(r.settore, 2);
        EXPECT_EQ(r.stato, 1);
        EXPECT_EQ(r.operatore, "0042");
        EXPECT_EQ(r.ora, "09:00:05");
        EXPECT_EQ(r.data, "2026-12-14");

        const QList<RecordEvento> eventi = EventiAccodati();
        ASSERT_EQ(eventi.size(), 1);
        EXPECT_EQ(eventi[0].Tipo, "N");
        EXPECT_EQ(eventi[0].CodEvento, 38);
        EXPECT_EQ(eventi[0].Key, kKey);
        EXPECT_EQ(eventi[0].CodiceExtra, 3);
        EXPECT_EQ(eventi[0].Zona.Zona, 12);
        EXPECT_EQ(eventi[0].DataOra, "09:00:0514122026");
        EXPECT_EQ(gCodaAck.Conta(), 0);
    }
    EXPECT_TRUE(RigheLog().isEmpty());
}

// The road of a zone event of a sensor that asks for acknowledgement: the
// dispatcher queues it, the main tick's window shows it; a sensor that does
// not ask is not queued.
TEST_F(RiconoscimentoTest, DalDispatcherAllaFinestra)
{
    gCodiciEvento[3].EventodiGruppo = 111;
    gListaPerOnLine[1].Sensori[13].RichiestoAck = 0;
    AccodaEvento("085900" "14122026", kRecordNuovo, kKey, 3, 13, 0);
    AccodaEvento("085901" "14122026", kRecordNuovo, kKey, 3, 12, 0);
    PescaEvento();
    PescaEvento();
    ASSERT_EQ(gCodaAck.Conta(), 1);

    Servizi().MostraFrmAck();
    FrmAck* f = FrmAck::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(LeggiRecordEvento(f->RecordMostrato()).Zona.Zona, 12);
    EXPECT_EQ(f->Label3->text(), "Chiamare la vigilanza");
    EXPECT_EQ(gCodaAck.Conta(), 0);
}

// Without a live database the row waits for the next write and the failure
// is logged, but the acknowledgement is still raised as an event at once.
TEST_F(RiconoscimentoTest, RigaNonScrittaLAckDiventaEventoLoStesso)
{
    QFile::remove(m_dir.filePath("evtres.mdb"));
    RegAcknoledge(Record(12), kCodiceAckOperatore);
    EXPECT_TRUE(LogContiene({"RegAcknoledge"}));
    const QList<RecordEvento> eventi = EventiAccodati();
    ASSERT_EQ(eventi.size(), 1);
    EXPECT_EQ(eventi[0].CodEvento, 38);
    EXPECT_EQ(eventi[0].CodiceExtra, 3);
}

// The window acknowledges by itself (code 122) at the first tick at or after
// the minutes of parameter 20; the report area holds it back, and closing
// the area restarts the wait.
TEST_F(RiconoscimentoTest, AckAutomaticoDopoIMinutiDelParametro)
{
    struct Passo {
        QTime ora;
        int giorno;       // days after the first
        const char* fare; // "" tick, "verbale" open the report area, "annulla" cancel it
        bool chiusa;      // the window has acknowledged by itself after this step
    };
    struct Caso {
        const char* nome;
        int minuti;
        QTime mostrato;
        std::vector<Passo> passi;
    };
    const std::vector<Caso> casi = {
        {"three minutes", 3, QTime(10, 0, 0),
         {{QTime(10, 2, 59), 0, "", false}, {QTime(10, 3, 0), 0, "", true}}},
        {"across midnight", 5, QTime(23, 58, 0),
         {{QTime(23, 59, 59), 0, "", false}, {QTime(0, 2, 59), 1, "", false}, {QTime(0, 3, 0), 1, "", true}}},
        {"report area suspends and restarts", 3, QTime(10, 0, 0),
         {{QTime(10, 2, 0), 0, "verbale", false},
          {QTime(10, 4, 0), 0, "", false},
          {QTime(10, 5, 0), 0, "annulla", false},
          {QTime(10, 7, 59), 0, "", false},
          {QTime(10, 8, 0), 0, "", true}}},
        {"never at 0", 0, QTime(10, 0, 0), {{QTime(18, 0, 0), 0, "", false}, {QTime(9, 0, 0), 3, "", false}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gParametri[kParametroMinutiAck] = c.minuti;
        gCodaAck.Accoda(Record(12));
        A(c.mostrato);
        FrmAck* f = ApriFinestra();
        ASSERT_NE(f, nullptr);
        bool chiusa = false;
        for (const Passo& p : c.passi) {
            SCOPED_TRACE(p.ora.toString().toStdString());
            ASSERT_FALSE(chiusa);
            A(p.ora, p.giorno);
            if (QLatin1String(p.fare) == QLatin1String("verbale"))
                QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
            else if (QLatin1String(p.fare) == QLatin1String("annulla"))
                QTest::mouseClick(f->AnnullaVerbaleButton, Qt::LeftButton);
            else
                f->TickHiTime1();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            chiusa = FrmAck::Aperta() == nullptr;
            EXPECT_EQ(chiusa, p.chiusa);
        }
        const QList<RecordEvento> eventi = EventiAccodati();
        if (c.passi.back().chiusa) {
            EXPECT_EQ(gAckAperto, 0);
            ASSERT_EQ(eventi.size(), 1);
            EXPECT_EQ(eventi[0].CodEvento, 122);
            EXPECT_EQ(eventi[0].CodiceExtra, 3);
            ASSERT_FALSE(Righe().isEmpty());
            EXPECT_EQ(Righe().back().tipoEvento, 122);
            EXPECT_EQ(Righe().back().evAck, 3);
        } else {
            EXPECT_TRUE(eventi.isEmpty());
            ResetRiconoscimento();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(RiconoscimentoTest, IndicatoreEAttesaDietroGliAltri)
{
    const QString primo = Record(12, QTime(8, 0, 1));
    const QString secondo = Record(13, QTime(8, 0, 2));
    const QString terzo = Record(12, QTime(8, 0, 3));
    for (const QString& r : {primo, secondo, terzo})
        gCodaAck.Accoda(r);

    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    // The timer of the automatic acknowledgement runs while the window is open.
    EXPECT_TRUE(f->HiTime1->isActive());
    EXPECT_EQ(f->HiTime1->interval(), 8000);
    EXPECT_EQ(f->RecordMostrato(), primo);
    EXPECT_FALSE(f->LabelAck->isHidden());
    EXPECT_EQ(f->LabelAck->text(), "3");

    // Put behind the others: the next one is shown, the count stays.
    QTest::mouseClick(f->IconeAck, Qt::LeftButton);
    EXPECT_EQ(f->RecordMostrato(), secondo);
    EXPECT_EQ(f->LabelAck->text(), "3");
    EXPECT_EQ(f->Label3->text(), "Verificare la telecamera");

    // A record queued by the dispatcher while the window is open is counted.
    ChiamateDispatcher().AccodaAck(Record(13, QTime(8, 0, 4)));
    EXPECT_EQ(f->LabelAck->text(), "4");

    // Acknowledged one by one, the last one alone hides the indicator; put
    // behind nobody, it shows again.
    gCodaAck.Svuota();
    QTest::mouseClick(f->IconeAck, Qt::LeftButton);
    EXPECT_EQ(f->RecordMostrato(), secondo);
    EXPECT_TRUE(f->LabelAck->isHidden());
    EXPECT_TRUE(f->IconeAck->isHidden());
}

// An alarm that arrives while the operator logs in waits below the login
// window: it neither covers it nor takes its focus, not even at its timer's
// tick; once the operator has logged in it is in front, with the focus.
TEST_F(RiconoscimentoTest, ArrivatoDuranteIlLoginAspettaSottoEPoiVieneDavanti)
{
    CustodisciFinestre();
    QWidget login(nullptr, Qt::Dialog);
    SegnaFinestraDiRisposta(&login, kLivelloLogin);
    login.show();
    login.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &login; }, kAttesaAssestamento));

    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &login);
    EXPECT_GT(OrdineDelleFinestre().indexOf(&login), OrdineDelleFinestre().indexOf(f))
        << "the login is not above the acknowledgement";
    f->TickHiTime1();
    Assesta();
    EXPECT_EQ(QApplication::activeWindow(), &login);

    login.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
}

// The window comes in front by itself, when it opens and at its timer's tick,
// while the operator may be typing in another window: it takes the keyboard
// only at a tick that finds him idle since the one before, and the keys he
// types then press none of its buttons until he turns to it, so no alarm is
// acknowledged or postponed by a stray space or Enter. A report being typed
// keeps the keyboard.
TEST_F(RiconoscimentoTest, ITastiBattutiAltroveNonPremonoIBottoniDellaFinestraVenutaDaSe)
{
    CustodisciFinestre();
    // His work in a window that came by itself (the reception's list, a site
    // card): a tick that finds him idle takes its keyboard, as it would not
    // from a window he opened himself and typed in.
    QWidget lavoro;
    lavoro.setWindowTitle(QStringLiteral("Lavoro"));
    auto* testo = new QLineEdit(&lavoro);
    ConCausa(CausaFinestra::Evento, [&] { lavoro.show(); });
    const auto scrivi = [&] {
        lavoro.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lavoro; }, kAttesaAssestamento));
        testo->setFocus();
        QTest::keyClicks(testo, QStringLiteral("nota"));
    };
    const auto battiAncora = [] {
        for (const Qt::Key tasto : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape})
            if (QWidget* fuoco = QApplication::focusWidget())
                QTest::keyClick(fuoco, tasto);
    };
    // He types in his work, then stops for a tick: the window that came by
    // itself then takes the keyboard.
    const auto fermo = [&](FrmAck* f) {
        f->TickHiTime1();
        Assesta();
        EXPECT_NE(QApplication::activeWindow(), f) << "the window took the keyboard from a typist";
        f->TickHiTime1();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
    };
    scrivi();
    gCodaAck.Accoda(Record(12));
    gCodaAck.Accoda(Record(13));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &lavoro);
    scrivi();
    ASSERT_NO_FATAL_FAILURE(fermo(f));
    battiAncora();
    ASSERT_EQ(FrmAck::Aperta(), f) << "a stray key acknowledged the alarm as the window opened";
    EXPECT_EQ(f->RecordMostrato(), Record(12)) << "a stray key postponed the alarm";
    EXPECT_FALSE(f->VerbaleAperto());

    // A report being typed keeps the keyboard when the window comes back.
    QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
    QTest::keyClicks(f->Verbale, QStringLiteral("Verificato"));
    scrivi();
    ASSERT_NO_FATAL_FAILURE(fermo(f));
    EXPECT_EQ(QApplication::focusWidget(), f->Verbale);
    QTest::mouseClick(f->AnnullaVerbaleButton, Qt::LeftButton);

    // The operator tabs to the acknowledge button, then goes back to his work:
    // at the tick the window comes back, its button without the keyboard.
    f->AckCommand->setFocus(Qt::TabFocusReason);
    scrivi();
    ASSERT_NO_FATAL_FAILURE(fermo(f));
    battiAncora();
    ASSERT_EQ(FrmAck::Aperta(), f) << "a stray key acknowledged the alarm at the timer's tick";
    EXPECT_EQ(f->RecordMostrato(), Record(12));
    EXPECT_TRUE(EventiAccodati().isEmpty());

    // A Tab reaches Riconosci, whose frame shows it ready only once he has
    // turned to the window with a click: the click beside the buttons takes
    // the keyboard off it, a Tab brings it back, and then Return presses it
    // at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->AckCommand);
    const QImage nonRivolta = f->AckCommand->grab().toImage();
    QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->AckCommand);
    EXPECT_NE(f->AckCommand->grab().toImage(), nonRivolta) << "Riconosci looks the same before the click";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    AttendiChiusura();
    const QList<RecordEvento> eventi = EventiAccodati();
    ASSERT_EQ(eventi.size(), 1);
    EXPECT_EQ(eventi[0].CodEvento, 38);
}

// The operator works in another window (the peripheral editor's note) when
// the alarm comes and at each of its timer's ticks, typing on at a typist's
// pace, Tab, space and Return among his keys: the window comes in front each
// time, and every key lands in his note; none acknowledges, postpones or
// opens a report.
TEST_F(RiconoscimentoTest, ITastiBattutiAltroveAlTickRestanoNellaNotaENonRiconosconoLAllarme)
{
    CustodisciFinestre();
    Ruolo(RuoloWKS::StandAlone);
    InitDBEventi();
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("Periferica"));
    auto* note = new QPlainTextEdit(&editor);
    editor.resize(300, 200);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; }, kAttesaAssestamento));
    note->setFocus();
    QString atteso;
    // A key every 150 ms where the keyboard is.
    const auto batti = [&](const QString& testo, std::initializer_list<Qt::Key> tasti) {
        for (QChar c : testo) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        for (Qt::Key tasto : tasti) {
            QTest::keyClick(QApplication::focusWidget(), tasto);
        }
    };
    batti(QStringLiteral("Sensore"), {});
    atteso += QStringLiteral("Sensore");
    gCodaAck.Accoda(Record(12));
    gCodaAck.Accoda(Record(13));
    const QPointer<FrmAck> f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    Assesta();
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        batti(QStringLiteral("abc"), {Qt::Key_Tab, Qt::Key_Space});
        ASSERT_NE(f, nullptr) << "keys typed in the note acknowledged the alarm";
        f->TickHiTime1();
        Assesta();
        ASSERT_NE(f, nullptr) << "keys typed in the note acknowledged the alarm";
        EXPECT_EQ(OrdineDelleFinestre().last(), f.data()) << "the alarm is not in front";
        batti(QStringLiteral("abc"), {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return});
        atteso += QStringLiteral("abc\t abc\t \t\n");
    }
    ASSERT_EQ(FrmAck::Aperta(), f.data()) << "keys typed in the note acknowledged the alarm";
    EXPECT_EQ(f->RecordMostrato(), Record(12)) << "keys typed in the note postponed the alarm";
    EXPECT_FALSE(f->VerbaleAperto()) << "keys typed in the note opened a report";
    EXPECT_TRUE(EventiAccodati().isEmpty());
    EXPECT_TRUE(Righe().isEmpty()) << "an acknowledgement row was written";
    EXPECT_EQ(note->toPlainText(), atteso);
    EXPECT_EQ(QApplication::activeWindow(), &editor);
}

// The operator turned to the window and put its alarm behind the others
// (with a click, or a space on the postpone button): the window now shows
// another alarm, which he has not looked at yet. His next Return or space
// acknowledges nothing until he turns to it again (a click, or Alt+N).
TEST_F(RiconoscimentoTest, IlRecordMessoDietroLasciaIlSuccessivoInAttesaDelClic)
{
    CustodisciFinestre();
    for (const bool conTasto : {false, true}) {
        SCOPED_TRACE(conTasto ? "postponed with a space" : "postponed with a click");
        FrmAck* f = ApriConDueInAttesa();
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        ASSERT_TRUE(RivoltaDallOperatore(f));
        if (conTasto) {
            f->IconeAck->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->IconeAck, Qt::Key_Space);
        } else {
            f->AckCommand->setFocus(Qt::TabFocusReason);
            QTest::mouseClick(f->IconeAck, Qt::LeftButton);
        }
        ASSERT_EQ(f->RecordMostrato(), Record(13));
        EXPECT_FALSE(RivoltaDallOperatore(f)) << "the next alarm inherited the operator's turn to the window";
        f->AckCommand->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->AckCommand, Qt::Key_Return);
        QTest::keyClick(f->AckCommand, Qt::Key_Space);
        ASSERT_EQ(FrmAck::Aperta(), f) << "a key acknowledged an alarm the operator had not turned to";
        EXPECT_TRUE(EventiAccodati().isEmpty());
        QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);
        AttendiChiusura();
        const QList<RecordEvento> eventi = EventiAccodati();
        ASSERT_EQ(eventi.size(), 1);
        gCodaAck.Svuota();
    }
}

// An alarm is acknowledged only by an act on Riconosci: a click on it, its
// chord, or Return or space on it after a Tab. The window comes with the
// keyboard on itself and has no default button: a click beside its buttons
// (its texts) turns the operator to it with the keyboard on none of them,
// also when a Tab had reached Riconosci before, and Return, Enter or space
// then press nothing: no row, no report, the alarm neither acknowledged nor
// put behind the others, the window still open.
TEST_F(RiconoscimentoTest, SoloUnAttoSuRiconosciRiconosceLAllarme)
{
    CustodisciFinestre();
    Ruolo(RuoloWKS::StandAlone);
    InitDBEventi();
    enum class Atto { ClicAccanto, ClicSuRiconosci, Accordo, Tab, Invio, InvioTastierino, Spazio };
    struct Caso {
        const char* nome;
        std::vector<Atto> atti;
        bool riconosce;
    };
    const Caso casi[] = {
        {"a click beside the buttons, then Return", {Atto::ClicAccanto, Atto::Invio}, false},
        {"a click beside the buttons, then Enter", {Atto::ClicAccanto, Atto::InvioTastierino}, false},
        {"a click beside the buttons, then space", {Atto::ClicAccanto, Atto::Spazio}, false},
        {"a Tab to Riconosci, a click beside the buttons, then Return", {Atto::Tab, Atto::ClicAccanto, Atto::Invio},
         false},
        {"a click beside the buttons, a Tab to Riconosci, then Return", {Atto::ClicAccanto, Atto::Tab, Atto::Invio},
         true},
        {"a click beside the buttons, a Tab to Riconosci, then space", {Atto::ClicAccanto, Atto::Tab, Atto::Spazio},
         true},
        {"a click on Riconosci", {Atto::ClicSuRiconosci}, true},
        {"the chord of Riconosci", {Atto::Accordo}, true},
    };
    qsizetype righe = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FrmAck* f = ApriConDueInAttesa();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), f);
        for (const Atto atto : c.atti) {
            switch (atto) {
            case Atto::ClicAccanto:
                QTest::mouseClick(f->Label1, Qt::LeftButton);
                ASSERT_TRUE(RivoltaDallOperatore(f));
                EXPECT_EQ(QApplication::focusWidget(), f) << "the click left the keyboard on a button";
                break;
            case Atto::ClicSuRiconosci: QTest::mouseClick(f->AckCommand, Qt::LeftButton); break;
            case Atto::Accordo:
                QTest::keyClick(f, QKeySequence::mnemonic(f->AckCommand->text())[0].key(), Qt::AltModifier);
                break;
            case Atto::Tab:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), f->AckCommand);
                break;
            case Atto::Invio: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
            case Atto::InvioTastierino:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Atto::Spazio: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); break;
            }
        }
        if (c.riconosce) {
            AttendiChiusura();
            const QList<RecordEvento> eventi = EventiAccodati();
            ASSERT_EQ(eventi.size(), 1);
            EXPECT_EQ(eventi[0].CodEvento, 38);
            EXPECT_EQ(eventi[0].Zona.Zona, 12);
        } else {
            Assesta(kDopoLaPressioneAnimata);
            ASSERT_EQ(FrmAck::Aperta(), f) << "the alarm was acknowledged";
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->RecordMostrato(), Record(12)) << "the alarm was put behind the others";
            EXPECT_FALSE(f->VerbaleAperto()) << "a report opened";
            EXPECT_TRUE(EventiAccodati().isEmpty());
        }
        righe += c.riconosce ? 1 : 0;
        EXPECT_EQ(Righe().size(), righe) << "acknowledgement rows";
        ResetRiconoscimento();
        gCodaAck.Svuota();
    }
}

// Turned to the window, the operator moves with Tab and presses with Return
// or Enter the button he is on: Verbale opens the report area, Annulla closes
// it, and Verbale, where the keyboard goes back, opens it again.
TEST_F(RiconoscimentoTest, DopoIlClicInvioPremeIlBottoneColFuoco)
{
    CustodisciFinestre();
    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
    QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_TRUE(RivoltaDallOperatore(f));
    f->VerbaleButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->VerbaleButton, Qt::Key_Return);
    ASSERT_TRUE(f->VerbaleAperto()) << "Return on Verbale did not open the report";
    f->AnnullaVerbaleButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->AnnullaVerbaleButton, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_FALSE(f->VerbaleAperto()) << "Enter on Annulla did not close the report";
    ASSERT_EQ(QApplication::focusWidget(), f->VerbaleButton);
    QTest::keyClick(f->VerbaleButton, Qt::Key_Return);
    EXPECT_TRUE(f->VerbaleAperto()) << "Return on Verbale after Annulla did not open the report";
    EXPECT_EQ(FrmAck::Aperta(), f);
    EXPECT_TRUE(EventiAccodati().isEmpty());
}

// The window has no close box, and a close asked from outside (the window
// manager's close, Alt+F4) is refused, also while a report is being typed:
// the record stays shown and out of the queue, the report stays in its box.
// The acknowledgement still closes it.
TEST_F(RiconoscimentoTest, SenzaChiusuraDalGestoreRecordEVerbaleRestano)
{
    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (const bool conVerbale : {false, true}) {
        SCOPED_TRACE(conVerbale ? "with a report being typed" : "without a report");
        if (conVerbale) {
            QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
            QTest::keyClicks(f->Verbale, QStringLiteral("Allarme verificato"));
        }
        EXPECT_FALSE(f->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(FrmAck::Aperta(), f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(gAckAperto, -1);
        EXPECT_EQ(f->RecordMostrato(), Record(12));
        EXPECT_EQ(f->VerbaleAperto(), conVerbale);
        if (conVerbale) {
            EXPECT_EQ(f->Verbale->toPlainText(), QStringLiteral("Allarme verificato"));
        }
        EXPECT_EQ(gCodaAck.Conta(), 0);
        EXPECT_TRUE(EventiAccodati().isEmpty());
    }
    QTest::mouseClick(f->AnnullaVerbaleButton, Qt::LeftButton);
    QTest::mouseClick(f->AckCommand, Qt::LeftButton);
    AttendiChiusura();
    EXPECT_EQ(gCodaAck.Conta(), 0);
}

// Escape leaves the window as it is, also while a report is being written:
// it closes only by acknowledgement, and the record and the report stay.
TEST_F(RiconoscimentoTest, EscNonChiudeLaFinestraNeIlVerbale)
{
    RegoleFinestreDellaConsole();
    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(PremiEsc(f));
    ASSERT_EQ(FrmAck::Aperta(), f);
    EXPECT_TRUE(f->isVisible());
    QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
    f->Verbale->setFocus();
    QTest::keyClicks(f->Verbale, QStringLiteral("Allarme verificato"));
    ASSERT_TRUE(PremiEsc(f));
    ASSERT_EQ(FrmAck::Aperta(), f);
    EXPECT_EQ(gAckAperto, -1);
    EXPECT_TRUE(f->VerbaleAperto());
    EXPECT_EQ(f->Verbale->toPlainText(), QStringLiteral("Allarme verificato"));
    EXPECT_EQ(gCodaAck.Conta(), 0);
    EXPECT_TRUE(EventiAccodati().isEmpty());
}

class VerbaleTest : public RiconoscimentoTest {
protected:
    struct RigaVerbale {
        QString ora, data, titolo1, titolo2, operatore, testo;
        int servId, codPeriferica;
    };
    QList<RigaVerbale> Verbali() const
    {
        QList<RigaVerbale> righe;
        Database db = Database::Apri(m_dir.path(), kFileVerbali);
        Recordset rs = db.SnapshotTabella(QStringLiteral("Verbali"));
        for (; !rs.Eof(); rs.MoveNext())
            righe.append({rs.Testo("OraVerbale"), rs.Testo("DataVerbale"), rs.Testo("Titolo1"), rs.Testo("Titolo2"),
                          rs.Testo("Operatore"), rs.Testo("Verbale"), rs.Intero("ServId"),
                          rs.Intero("CodPeriferica")});
        return righe;
    }
};

// A report that cannot be saved stays in the box with the area open, the
// operator is told and the failure logged; the next try saves it.
TEST_F(VerbaleTest, SalvataggioFallitoTieneIlTestoERiprova)
{
    gParametri[kParametroMinutiAck] = 3;
    gCodaAck.Accoda(Record(12));
    A(QTime(10, 0, 0));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
    ASSERT_TRUE(f->VerbaleAperto());
    EXPECT_FALSE(f->AckCommand->isEnabled());
    QTest::keyClicks(f->Verbale, QStringLiteral("Porta forzata, intervenuta la pattuglia"));

    // No reports database in the data folder.
    A(QTime(10, 1, 0));
    QTest::mouseClick(f->SalvaVerbaleButton, Qt::LeftButton);
    EXPECT_TRUE(f->VerbaleAperto());
    EXPECT_EQ(f->Verbale->toPlainText(), "Porta forzata, intervenuta la pattuglia");
    EXPECT_FALSE(f->LabelEsitoVerbale->isHidden());
    EXPECT_EQ(f->LabelEsitoVerbale->text(), TestiLingua::Istanza().Testo(732));
    EXPECT_FALSE(f->LabelEsitoVerbale->text().isEmpty());
    EXPECT_TRUE(LogContiene({"error SaveVerbale"}));
    // While the text waits, the window does not acknowledge by itself.
    A(QTime(10, 30, 0));
    f->TickHiTime1();
    ASSERT_EQ(FrmAck::Aperta(), f);

    CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    A(QTime(10, 31, 0));
    QTest::mouseClick(f->SalvaVerbaleButton, Qt::LeftButton);
    EXPECT_FALSE(f->VerbaleAperto());
    EXPECT_TRUE(f->LabelEsitoVerbale->isHidden());
    EXPECT_TRUE(f->Verbale->toPlainText().isEmpty());
    EXPECT_TRUE(f->AckCommand->isEnabled());

    const QList<RigaVerbale> righe = Verbali();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].testo, "Porta forzata, intervenuta la pattuglia");
    EXPECT_EQ(righe[0].titolo1, f->Label1->text());
    EXPECT_EQ(righe[0].titolo2, f->Label2->text());
    EXPECT_EQ(righe[0].operatore, "0042");
    EXPECT_EQ(righe[0].servId, 1);
    EXPECT_EQ(righe[0].codPeriferica, 15);
    EXPECT_EQ(righe[0].ora, "10:31:00");
    EXPECT_EQ(righe[0].data, "2026-12-14");

    // The wait restarted at the save.
    A(QTime(10, 33, 59));
    f->TickHiTime1();
    EXPECT_EQ(FrmAck::Aperta(), f);
    A(QTime(10, 34, 0));
    f->TickHiTime1();
    AttendiChiusura();
}

// The window opens centred on the screen with the size its record gives it.
// The report area grows it where the operator sees it, only as far up as
// keeps it on the screen; closed, by Salva or by Annulla, the window is back
// to its own height where it was, with nothing of the area left along its
// bottom edge.
TEST_F(VerbaleTest, IlVerbaleFaCrescereLaFinestraDoveStaEChiusoTornaAllaSuaAltezza)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    gCodaAck.Accoda(Record(12));
    // The pointer in a corner, away from where the window comes.
    QCursor::setPos(QPoint(2, 2));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, prova::kAttesaAssestamento));
    const QRect schermo = AreaLibera();
    const QRect aperta = f->frameGeometry();
    // Centred with the frame known when it opened: none, the test's first
    // framed window; the frame the platform puts round it after may shift it
    // by half its border.
    const QRect dentro = f->geometry();
    const QPoint mezzaCornice((aperta.width() - dentro.width()) / 2, (aperta.height() - dentro.height()) / 2);
    EXPECT_LE((aperta.center() - schermo.center()).manhattanLength(), 2 + mezzaCornice.manhattanLength())
        << aperta.x() << "," << aperta.y() << " " << aperta.width() << "x" << aperta.height() << " in " << schermo.width() << "x" << schermo.height() << "+" << schermo.x() << "+" << schermo.y();
    const int altezza = f->height();
    for (QPushButton* chiudi : {f->SalvaVerbaleButton, f->AnnullaVerbaleButton}) {
        SCOPED_TRACE(chiudi->objectName().toStdString());
        const QRect prima = f->frameGeometry();
        QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
        ASSERT_TRUE(f->VerbaleAperto());
        EXPECT_GT(f->height(), altezza);
        const QRect cresciuta = f->frameGeometry();
        EXPECT_EQ(cresciuta.left(), prima.left());
        EXPECT_EQ(cresciuta.top(), std::min(prima.top(), schermo.bottom() + 1 - cresciuta.height()));
        EXPECT_TRUE(schermo.contains(cresciuta));
        QTest::keyClicks(f->Verbale, QStringLiteral("Porta richiusa"));
        QTest::mouseClick(chiudi, Qt::LeftButton);
        ASSERT_FALSE(f->VerbaleAperto());
        QCoreApplication::processEvents();
        EXPECT_EQ(f->height(), altezza);
        EXPECT_EQ(f->minimumHeight(), altezza);
        EXPECT_EQ(f->frameGeometry().topLeft(), cresciuta.topLeft());
    }
}

// Once the report area is closed, by Salva or by Annulla, the keyboard is on
// the button that opened it: stray keys store no further report (a space
// opens an empty area again, Enter writes into it). Salva stores a report
// only with the area open and something written in it.
TEST_F(VerbaleTest, ChiusoIlVerbaleITastiNonRegistranoAltriVerbali)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
    struct Caso {
        QPushButton* chiudi;
        const char* testo;
        int righe; // reports stored so far
    };
    const Caso casi[] = {
        {f->SalvaVerbaleButton, "Porta richiusa", 1},
        {f->AnnullaVerbaleButton, "Falso allarme", 1},
        {f->SalvaVerbaleButton, "", 1},
        {f->SalvaVerbaleButton, "   ", 1},
        {f->SalvaVerbaleButton, "Pattuglia rientrata", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiudi->objectName().toStdString() + " \"" + c.testo + "\"");
        if (f->VerbaleAperto())
            QTest::mouseClick(f->AnnullaVerbaleButton, Qt::LeftButton);
        QTest::mouseClick(f->VerbaleButton, Qt::LeftButton);
        ASSERT_TRUE(f->VerbaleAperto());
        QTest::keyClicks(f->Verbale, QString::fromLatin1(c.testo));
        QTest::mouseClick(c.chiudi, Qt::LeftButton);
        EXPECT_FALSE(f->VerbaleAperto());
        EXPECT_EQ(Verbali().size(), c.righe);
        EXPECT_EQ(QApplication::focusWidget(), f->VerbaleButton);
        for (const Qt::Key tasto : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter})
            QTest::keyClick(static_cast<QWidget*>(nullptr), tasto);
        EXPECT_EQ(Verbali().size(), c.righe);
        ASSERT_EQ(FrmAck::Aperta(), f);
    }
    const QList<RigaVerbale> righe = Verbali();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].testo, "Porta richiusa");
    EXPECT_EQ(righe[1].testo, "Pattuglia rientrata");
}

// The report is written and saved from the keyboard alone: Tab leaves the
// box for Salva and then Annulla, Shift+Tab comes back to the text, Ctrl+Tab
// writes a tab into it, and Return on Salva stores what was written.
TEST_F(VerbaleTest, IlTabEsceDalVerbaleVersoIBottoniECtrlTabScriveUnaTabulazione)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    CustodisciFinestre();
    gCodaAck.Accoda(Record(12));
    FrmAck* f = ApriFinestra();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, kAttesaAssestamento));
    QTest::keyClick(f, QKeySequence::mnemonic(f->VerbaleButton->text())[0].key(), Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->VerbaleAperto(); }, kAttesaAssestamento))
        << "the chord of Verbale did not open the report";
    ASSERT_NO_FATAL_FAILURE(TabNelTesto(f->Verbale, f->SalvaVerbaleButton, f->AnnullaVerbaleButton,
                                        QStringLiteral("Porta"), QStringLiteral("richiusa")));
    QTest::keyClick(f->Verbale, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->SalvaVerbaleButton);
    QTest::keyClick(f->SalvaVerbaleButton, Qt::Key_Return);
    EXPECT_FALSE(f->VerbaleAperto());
    const QList<RigaVerbale> righe = Verbali();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].testo, QStringLiteral("Porta\trichiusa"));
}

// What the window shows for each kind of address. A number follows a blank
// and keeps its own leading blank, as on the system's own heading lines.
TEST_F(RiconoscimentoTest, TestiPerTipoDiIndirizzo)
{
    TPeriferica p;
    p.ServId = 1;
    p.CodPeriferica = 20;
    p.Tipo = 11;
    p.Descrizione = QStringLiteral("Museo");
    // Type-11 zone 1 with code 40 and element 2.
    p.ZoneBrisko.Ridimensiona(1);
    p.NumZoneBrisko = 1;
    p.ZoneBrisko[1].Codice = 40;
    p.ZoneBrisko[1].Elementi.Ridimensiona(2);
    p.ZoneBrisko[1].NumElementi = 2;
    p.ZoneBrisko[1].Elementi[2] = SensoreConAzioni("Sala 2", "Chiudere");
    // Slot card 3: input 5, and sensor 7 of module 1 of line 1.
    p.NumSlot = 3;
    p.Slot[3].Descrizione = QStringLiteral("Scheda 3");
    p.Slot[3].Ingressi[5] = SensoreConAzioni("Ingresso", "Porta");
    TModuloLinea& modulo = p.Slot[3].Linee[1].Moduli[1];
    modulo.Sensori.Ridimensiona(7);
    modulo.Num = 7;
    modulo.Sensori[7] = SensoreConAzioni("Fumo", "Evacuare");
    ChiaveSu(9, PerifericaInLinea(p), 0);

    struct Caso {
        qint16 key;
        const char* chiaveZona;
        QString label1, coda2, label3, label4;
    };
    const QString nomeSettore = "Banca Nord Caveau";
    const std::vector<Caso> casi = {
        {kKey, "0900012", nomeSettore, "  12", "Chiamare la vigilanza", "Avvisare il direttore"},
        {kKey, "0900014", nomeSettore, "  14", "", ""},   // beyond the sensors
        {9, "0200102", "Museo", " 40- 2", "Sala 2", "Chiudere"},
        {9, "0200502", "Museo", "  0-2", "", ""},        // a zone the panel lacks
        {9, "0803005", "Museo Scheda 3", "  5", "Ingresso", "Porta"},
        {9, "0713007", "Museo Scheda 3", "  7", "Fumo", "Evacuare"},
        {9, "0709007", "Museo ", "  7", "", ""},          // a card beyond any panel's
        {kKey, "0300100", nomeSettore, "", "", ""},      // no sensor in the address
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiaveZona);
        const QString record = ComponiRecordEvento(kRecordNuovo, 3, c.key, QString::fromLatin1(c.chiaveZona), 0,
                                                   QTime(8, 59, 0), QDate(2026, 12, 14));
        const TestiAck t = DescriviRecordAck(record);
        EXPECT_EQ(t.Label1.toStdString(), c.label1.toStdString());
        const QString inizio = "08:59:00 " + Format(QDate(2026, 12, 14), "ddddd") + " " + GetDescrEvento(3);
        EXPECT_EQ(t.Label2.toStdString(), (inizio + c.coda2).toStdString());
        EXPECT_EQ(t.Label3.toStdString(), c.label3.toStdString());
        EXPECT_EQ(t.Label4.toStdString(), c.label4.toStdString());
    }
    EXPECT_TRUE(RigheLog().isEmpty());

    // A key that names no unit: logged, the time and event still shown.
    const TestiAck t = DescriviRecordAck(
        ComponiRecordEvento(kRecordNuovo, 3, 99, "0900012", 0, QTime(8, 59, 0), QDate(2026, 12, 14)));
    EXPECT_TRUE(t.Label2.startsWith("08:59:00"));
    EXPECT_TRUE(LogContiene({"SetCurrentAck"}));
}

} // namespace
} // namespace velkor::prova
