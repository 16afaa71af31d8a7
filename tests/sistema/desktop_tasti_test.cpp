// Where the operator's presses and keys count, on a real X server under
// openbox: a press on a window that came by itself counts only once he could
// have seen it there, and a console that reads his keys late does not take
// the keyboard from him at a tick. The times that decide are the X server's;
// the test watches the server itself for the moment a window comes.
#include "tests/sistema/desktop_prova.h"

#include <QElapsedTimer>

#include <algorithm>
#include <csignal>

namespace velkor::prova {
namespace {

class DesktopTastiTest : public DesktopSequenzeTest {
protected:
    // The console under openbox, the receiver's alarms shown in the
    // reception; the acknowledgement window as the server maps it for the
    // alarm the test raises (zone 1), once `prima` has run: false when the
    // desktop could not be had or no window came (the test then skipped or
    // failed).
    bool RiconoscimentoCheViene(const std::function<void()>& prima = {})
    {
        if (!AvviaConAllarmiDelTest(QStringLiteral("1"))) {
            SaltaSenzaDesktop();
            return false;
        }
        if (prima) {
            prima();
            if (HasFatalFailure())
                return false;
        }
        Comparse comparse(m_x.Display());
        EXPECT_TRUE(comparse.Valida()) << "no connection of the test's own to the X server";
        Allarme(1, 0x01);
        ack = comparse.Attendi(QStringLiteral("Riconoscimento evento"), 90000, venuto, cornice);
        EXPECT_NE(ack, 0u) << "the alarm opened no acknowledgement window";
        return ack != 0;
    }

    // The acknowledgement window, the moment it came, its frame.
    quint32 ack = 0;
    QElapsedTimer venuto;
    QRect cornice;
};

// The operator's pointer is on its way where the acknowledgement window
// comes: he presses there 0.4 s after it came and then types Return. The
// press counts for nothing (he could not have seen the window there), so the
// Return acknowledges nothing. A second after the window came, a click inside
// it turns him to it, and Tab to Riconosci and Return acknowledge.
TEST_F(DesktopTastiTest, UnaPressioneMenoDiUnSecondoDopoCheLaFinestraEVenutaNonConta)
{
    if (!RiconoscimentoCheViene())
        return;
    // Inside the window, near its lower left corner (beside its buttons).
    const QPoint dentro = cornice.bottomLeft() + QPoint(14, -14);
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 400 - venuto.elapsed())));
    X({"xdotool", "mousemove", QString::number(dentro.x()), QString::number(dentro.y()), "click", "1"});
    const qint64 premuto = venuto.elapsed();
    Tasti(QStringLiteral("Return"));
    ASSERT_TRUE(Risposto());
    // The press landed on the window, which had not moved.
    EXPECT_TRUE(Geometria(ack).cornice.contains(dentro)) << "the press did not land on the acknowledgement window";
    EXPECT_TRUE(Visibile(ack)) << "a press " << premuto << " ms after the window came, then Return, acknowledged";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written after a press " << premuto
                                     << " ms after the window came";
    // A second after it came in sight, he has seen it: a click, then Tab and Return.
    ASSERT_TRUE(VistaDaUnSecondo(ack));
    ClicA(ack, 8, -8);
    Tasti(QStringLiteral("Tab Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(ack); }, kScadenza))
        << "a click a second after the window came, then Tab and Return, did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza)) << "no acknowledgement row";
}

// The operator works in another program when the acknowledgement window
// comes; on his way he presses inside it 0.4 s after it came. The press is
// refused, and the keyboard the window manager gave the window for it goes
// back to the other program, where it stays. Two seconds after the window
// came he clicks again at the same spot, the pointer moved to where it
// already is: that click counts, the window has the keyboard and is turned
// to (Tab to Riconosci and Return acknowledge).
TEST_F(DesktopTastiTest, UnaPressioneRifiutataRidaLaTastieraAllAltroProgrammaELaSuccessivaConta)
{
    QProcess altro;
    quint32 idAltro = 0;
    if (!RiconoscimentoCheViene([&] {
            idAltro = AltroProgramma(altro);
            ASSERT_NE(idAltro, 0u) << "the other program's window did not appear";
        }))
        return;
    const QPoint dentro = cornice.bottomLeft() + QPoint(14, -14);
    const QStringList clic = {"mousemove", QString::number(dentro.x()), QString::number(dentro.y()), "click", "1"};
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 400 - venuto.elapsed())));
    X(QStringList{"xdotool"} + clic);
    const qint64 premuto = venuto.elapsed();
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Geometria(ack).cornice.contains(dentro)) << "the press did not land on the acknowledgement window";
    EXPECT_TRUE(Attendi([&] { return Attiva() == idAltro; }, kScadenza))
        << "a press refused " << premuto << " ms after the window came left the keyboard on "
        << Titolo(Attiva()).toStdString();
    const QDeadlineTimer poi(1500);
    const quint32 tolta = TastieraTolta(idAltro, [&] { return !poi.hasExpired(); });
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the other program to " << Titolo(tolta).toStdString();
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 2400 - venuto.elapsed())));
    X(QStringList{"xdotool"} + clic);
    EXPECT_TRUE(Attendi([&] { return Attiva() == ack; }, kScadenza))
        << "his click at the same spot 2 s after the window came did not give it the keyboard";
    Tasti(QStringLiteral("Tab Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(ack); }, kScadenza))
        << "his click at the same spot 2 s after the window came did not turn him to it";
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza)) << "no acknowledgement row";
}

// The console is stopped for 10 s (SIGSTOP, as a busy machine may leave it
// without a core) across a tick of the acknowledgement window, while the
// operator, in the alarm's reception, types at a steady pace from before it
// went on: the tick it makes late finds no key it has read, but the X server
// has had his keys all along, so it leaves him the keyboard.
TEST_F(DesktopTastiTest, UnaConsoleFermaAUnTickNonPrendeLaTastieraAChiBatte)
{
    if (!RiconoscimentoCheViene())
        return;
    const FinestraX ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), kScadenza);
    ASSERT_NE(ricezione.id, 0u) << "the alarm showed no reception";
    // Its ticks come 8 s apart from its coming. He clicks the alarm's row in
    // the reception's list between its coming and its first tick, which so
    // leaves him the keyboard; the console stops between that tick and the
    // next, with no key of his read since.
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 3000 - venuto.elapsed())));
    ClicA(ricezione.id, 60, 132);
    ASSERT_TRUE(Attendi([&] { return Attiva() == ricezione.id; }, kScadenza))
        << "the reception has not the keyboard: " << Pila();
    ASSERT_LT(venuto.elapsed(), 7000) << "the click came after the window's first tick";
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 11000 - venuto.elapsed())));
    const pid_t console = static_cast<pid_t>(m_console.processId());
    ASSERT_EQ(::kill(console, SIGSTOP), 0);
    struct Riprende {
        pid_t pid;
        ~Riprende() { ::kill(pid, SIGCONT); }
    } riprende{console};
    // Up and down the list, a key every 150 ms, from the moment it stopped
    // until well past the late tick.
    Dattilografo dattilografo(m_x, {"Down", "Up"}, 150, 17000);
    QTest::qWait(10000);
    ASSERT_EQ(::kill(console, SIGCONT), 0);
    const quint32 tolta = TastieraTolta(ricezione.id, [&] { return venuto.elapsed() < 26500; });
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the reception he typed in to " << Titolo(tolta).toStdString()
                         << ": " << Pila();
    EXPECT_TRUE(Risposto() && Visibile(ack)) << "the acknowledgement window went";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
}

// The operator types in the note of a peripheral editor he opened, and the
// alarm's acknowledgement window comes beside it; his pointer on its way, he
// presses inside it 0.4 s after it came. The press counts for nothing: the
// keyboard the window manager gave that window with the press goes back to
// the note, and the keys he goes on typing land there, his Return among them,
// which acknowledges nothing.
TEST_F(DesktopTastiTest, DopoUnaPressioneRifiutataLaTastieraTornaDoveBatteva)
{
    quint32 editor = 0;
    if (!RiconoscimentoCheViene([&] {
            ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
            X({"xdotool", "type", "--delay", "60", "chiave "});
        }))
        return;
    ASSERT_NE(editor, 0u);
    const QPoint dentro = cornice.bottomLeft() + QPoint(14, -14);
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 400 - venuto.elapsed())));
    X({"xdotool", "mousemove", QString::number(dentro.x()), QString::number(dentro.y()), "click", "1"});
    const qint64 premuto = venuto.elapsed();
    X({"xdotool", "type", "--delay", "120", "in portineria"});
    Tasti(QStringLiteral("Return"));
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Attendi([&] { return Attiva() == editor; }, kScadenza))
        << "after a press " << premuto << " ms after the window came the keyboard is on "
        << Titolo(Attiva()).toStdString() << ", not in the note: " << Pila();
    QElapsedTimer dopo;
    dopo.start();
    const quint32 tolta = TastieraTolta(editor, [&] { return dopo.elapsed() < 3000; });
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the note to " << Titolo(tolta).toStdString() << ": " << Pila();
    EXPECT_TRUE(Visibile(ack)) << "a press " << premuto << " ms after the window came, then Return, acknowledged";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
}

// The operator types in the note of a peripheral editor he opened, and an
// alarm's acknowledgement, site card and reception come beside it asking for
// his attention; the next alarm's event closes that card for its own. A
// window the console closes by itself that had not his keyboard leaves it
// where it is: his keys go on landing in the note, across the
// acknowledgement's ticks that follow.
TEST_F(DesktopTastiTest, LaSchedaCheUnEventoSostituisceSenzaTastieraLasciaLaTastieraDovE)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2")))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    X({"xdotool", "type", "--delay", "60", "chiave "});
    const QSet<quint32> prima = Presenti();
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    quint32 scheda = 0;
    ASSERT_TRUE(Attendi(
        [&] {
            for (const quint32 id : Presenti() - prima)
                if (id != ack.id && Titolo(id) != QLatin1String("Ricezione eventi"))
                    scheda = id;
            return scheda != 0;
        },
        kScadenza))
        << "the alarm opened no site card: " << Pila();
    ASSERT_EQ(Attiva(), editor) << "the alarm's windows took the keyboard from the note: " << Pila();
    // He types on at a steady pace while the next alarm's card takes the
    // first one's place, and for two of the acknowledgement's ticks after.
    Dattilografo dattilografo(m_x, {"a", "BackSpace"}, 200, 40000);
    Allarme(2, 0x03);
    ASSERT_TRUE(Attendi([&] { return !Presenti().contains(scheda); }, kScadenza))
        << "the second alarm did not close the first card: " << Pila();
    QElapsedTimer dopo;
    dopo.start();
    const quint32 tolta = TastieraTolta(editor, [&] { return dopo.elapsed() < 18000; });
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the note he typed in to " << Titolo(tolta).toStdString()
                         << ": " << Pila();
    EXPECT_TRUE(Risposto() && Visibile(ack.id)) << "the acknowledgement window went";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
}

// The operator types in the note of a peripheral editor he opened when the
// vault's alarm shows the event's pop-up "Messaggio" beside it. Once it has
// been in sight a second he clicks it (to read it, or by mistake) and types
// on: the pop-up never takes the keyboard, the window manager gives it none
// for the click, and his keys go on landing in the note.
TEST_F(DesktopTastiTest, UnClicSulMessaggioDellEventoNonGliDaLaTastiera)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0"), false, [this] { ConMessaggioDegliAllarmi(); }))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    X({"xdotool", "type", "--delay", "60", "chiave "});
    Comparse comparse(m_x.Display());
    ASSERT_TRUE(comparse.Valida()) << "no connection of the test's own to the X server";
    Allarme(2, 0x03);
    QElapsedTimer venuto;
    QRect cornice;
    const quint32 messaggio = comparse.Attendi(QStringLiteral("Messaggio"), 90000, venuto, cornice);
    ASSERT_NE(messaggio, 0u) << "the alarm showed no pop-up";
    comparse.SeguiFuoco(messaggio);
    // In sight for more than a second: his click counts there.
    ASSERT_TRUE(VistaDaUnSecondo(messaggio));
    const QPoint dentro = cornice.center();
    X({"xdotool", "mousemove", QString::number(dentro.x()), QString::number(dentro.y()), "click", "1"});
    const qint64 premuto = venuto.elapsed();
    X({"xdotool", "type", "--delay", "60", "in sala"});
    bool andata = false;
    EXPECT_FALSE(comparse.HaAvutoIlFuoco(kScadenza, andata))
        << "a click on the pop-up " << premuto << " ms after it came gave it the keyboard";
    EXPECT_TRUE(andata) << "the pop-up did not go";
    ASSERT_TRUE(Risposto());
    EXPECT_EQ(Attiva(), editor) << "the keyboard is on " << Titolo(Attiva()).toStdString() << ", not in the note: "
                                << Pila();
}

} // namespace
} // namespace velkor::prova
