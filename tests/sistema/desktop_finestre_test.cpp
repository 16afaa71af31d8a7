// The console program on a real X server, as an operator meets it: each
// window of the main menu is opened from the keyboard (its accelerators),
// must come up as the top window of the console and take the focus, must not
// cover the main window's menu bar and toolbar, and, closed through the
// window manager (Alt+F4 of openbox), must give the focus back to the main
// window, which then opens the next one. The same opening check runs on a
// bare X server, as a kiosk session runs the console. The X server is an
// Xvfb that picks a free display itself; the stacking and the focus are read
// from the server (_NET_CLIENT_LIST_STACKING and _NET_ACTIVE_WINDOW of the
// window manager; the tree of the root window and the input focus without
// one). Without Xvfb (or openbox) the test is skipped and says why.
#include "tests/sistema/desktop_prova.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <optional>

namespace velkor::prova {
namespace {

TEST_F(DesktopFinestreTest, SottoOpenboxOgniFinestraVieneDavantiNonCopreIMenuEChiusaRestituisceLaPrincipale)
{
    QString motivo;
    if (!AvviaServerX(motivo) || !AvviaGestore(motivo))
        GTEST_SKIP() << "no X server with a window manager: " << motivo.toStdString();
    m_conGestore = true;
    AvviaConsoleSuX();
    NessunaSulMenu("start-up");
    for (const Apertura& v : kVoci)
        ApriEChiudi(v.nome, QString::fromLatin1(v.tasti), QStringLiteral("alt+F4"));
    // After the last close the main window still answers.
    ApriEChiudi("FrmLPeriferiche again", QStringLiteral("alt+i Return"), QStringLiteral("Escape"));
}

TEST_F(DesktopFinestreTest, SuUnServerXSenzaGestoreOgniFinestraVieneDavantiEPrendeIlFuoco)
{
    QString motivo;
    if (!AvviaServerX(motivo))
        GTEST_SKIP() << "no X server: " << motivo.toStdString();
    m_conGestore = false;
    AvviaConsoleSuX();
    NessunaSulMenu("start-up");
    // Escape presses each window's close or cancel button; the reception,
    // the operator's working window, stays on Escape and closes by its button.
    for (const Apertura& v : kVoci)
        ApriEChiudi(v.nome, QString::fromLatin1(v.tasti),
                    QLatin1String(v.nome) == QLatin1String("FrmRicezione") ? QString() : QStringLiteral("Escape"));
}

} // namespace
} // namespace velkor::prova

// ---- NEW TEST CASES ---------------------------------------------------------------------------

namespace velkor::prova {
namespace {

// Every window the operator opens from the menus has a title bar with a
// title that names it: not the program's name, no "&" of a menu text.
TEST_F(DesktopFinestreOperatoreTest, OgniFinestraHaUnaBarraDelTitoloCheLaNomina)
{
    AvviaConsoleSuX();
    for (const Apertura& a : kAperture) {
        SCOPED_TRACE(a.nome);
        const quint32 id = Apri(QString::fromLatin1(a.tasti));
        ASSERT_NE(id, 0u) << a.nome << " did not open";
        TitoloCheLaNomina(id, a.nome);
        Tasti(QStringLiteral("alt+F4"));
        Assestato();
        if (Presenti().contains(id)) {
            // A window without a close box closes by its own cancel button.
            Tasti(QStringLiteral("Escape"));
            EXPECT_TRUE(Attendi([&] { return !Presenti().contains(id); }, kScadenza)) << a.nome << " did not close";
        }
    }
}

// The full-screen windows lie inside the screen below the toolbar, title
// bar included: the panel of peripherals (its sector strip at the bottom),
// the camera panel and the link-slot dialog.
TEST_F(DesktopFinestreOperatoreTest, IPannelliStannoNelloSchermoSottoLaBarra)
{
    AvviaConsoleSuX();
    const quint32 pannello = Apri(QStringLiteral("alt+i Right Right Right Return"));
    ASSERT_NE(pannello, 0u);
    NelloSchermo(pannello, "FrmPannello");
    Tasti(QStringLiteral("Escape"));
    ASSERT_TRUE(Attendi([&] { return !Presenti().contains(pannello); }, kScadenza));
    const quint32 collega = Apri(QStringLiteral("alt+c Down Return"));
    ASSERT_NE(collega, 0u);
    NelloSchermo(collega, "frmcollega");
    Tasti(QStringLiteral("Escape"));
    ASSERT_TRUE(Attendi([&] { return !Presenti().contains(collega); }, kScadenza));
    // The camera panel: its button on the toolbar.
    const QSet<quint32> prima = Presenti();
    X({"xdotool", "windowactivate", QString::number(m_principale.id)});
    X({"xdotool", "mousemove", "620", "47", "click", "1"});
    const quint32 telecamere = Aperta(prima);
    ASSERT_NE(telecamere, 0u);
    NelloSchermo(telecamere, "FrmPannelloTelecamere");
}

// The peripherals window, opened by its own letter of the Impostazione menu,
// comes up centred on the screen, frame and all, at its first opening as at
// every later one.
TEST_F(DesktopFinestreOperatoreTest, LePerifericheSiApronoSempreAlCentro)
{
    AvviaConsoleSuX();
    const QRect schermo = Schermo();
    std::optional<QRect> prima;
    for (int volta = 1; volta <= 3; ++volta) {
        SCOPED_TRACE(volta);
        const quint32 id = Apri(QStringLiteral("alt+i p"));
        ASSERT_NE(id, 0u) << "the peripherals window did not open";
        const QRect cornice = Geometria(id).cornice;
        EXPECT_LE(std::abs(cornice.center().x() - schermo.center().x()), 1) << cornice.x() << "," << cornice.y();
        EXPECT_LE(std::abs(cornice.center().y() - schermo.center().y()), 1) << cornice.x() << "," << cornice.y();
        if (prima)
            EXPECT_EQ(cornice.topLeft(), prima->topLeft()) << "opening " << volta;
        prima = cornice;
        Tasti(QStringLiteral("Escape"));
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(id); }, kScadenza)) << "the peripherals window did not close";
    }
}

// Escape on an open drop-down list closes the list, not its window; a
// second Escape presses the window's cancel button.
TEST_F(DesktopFinestreOperatoreTest, EscChiudePrimaLaListaApertaPoiLaFinestra)
{
    AvviaConsoleSuX();
    const quint32 collega = Apri(QStringLiteral("alt+c Down Return"));
    ASSERT_NE(collega, 0u);
    const int liste = Liste();
    // The list of links, at the top of the right-hand frame.
    Clic(collega, 0.77, 0.085);
    ASSERT_TRUE(Attendi([&] { return Liste() > liste; }, kScadenza)) << "the list of links did not open";
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Attendi([&] { return Liste() == liste; }, kScadenza)) << "the list did not close";
    // The window would go with the same key.
    EXPECT_TRUE(Risposto() && Visibile(collega)) << "Escape on the open list closed the window";
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(collega); }, kScadenza)) << "Escape did not cancel the window";
    EXPECT_TRUE(Attendi([&] { return Attiva() == m_principale.id; }, kScadenza));
}

// The acknowledgement window of the demo's first zone alarm stays open on
// Escape: it closes only by acknowledgement.
TEST_F(DesktopFinestreOperatoreTest, EscLasciaApertaLaFinestraDiRiconoscimento)
{
    const quint32 ack = AttendiRiconoscimento();
    ASSERT_NE(ack, 0u) << "the acknowledgement window did not open";
    // Asked again while it has not come: the keeper leaves the keyboard
    // where it was for a moment after the window came by itself.
    const auto attiva = [&] {
        if (Attiva() != ack)
            X({"xdotool", "windowactivate", QString::number(ack)});
        return Attiva() == ack;
    };
    ASSERT_TRUE(Attendi(attiva, kScadenza));
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Risposto() && Visibile(ack)) << "Escape closed the acknowledgement window";
}

// ---- NEW TEST CASES: the windows the operator works in ------------------------------------
//
// The window that holds the main window disabled stays the console's top
// window whatever the operator clicks; the live camera window sits beside the
// reception's event list; the login takes the focus at start; the main menu's
// keys work from the reception window.

TEST_F(DesktopLavoroTest, UnClicSullaRicezioneOSullaTelecameraLasciaDavantiLaFinestraCheTieneLaConsole)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const FinestraX camera = PerTitolo(QStringLiteral("^\\d\\d-"));
    // The menu windows that disable the main window, Stampanti among them:
    // some chosen with the mouse on the menu bar while the operator was in
    // the live camera window, the others with the menu's keys from the
    // reception window.
    struct VoceMenu {
        const char* nome;
        bool dallaBarra;
        const char* tasti;
    };
    const VoceMenu voci[] = {
        {"FrmLOperatori", true, "o"},
        {"FrmEventi", true, "e"},
        {"FrmLPeriferiche", false, "alt+i Return"},
        {"Stampanti", false, "alt+i t"},
        {"FrmArchivio", false, "alt+a Return"},
        {"FrmVerbale", false, "alt+a Down Return"},
    };
    for (const VoceMenu& v : voci) {
        SCOPED_TRACE(v.nome);
        const QSet<quint32> prima = Presenti();
        if (v.dallaBarra) {
            if (camera.id != 0)
                Clic(QPoint(camera.cornice.center().x(), camera.cornice.top() + 6));
            // The title "Impostazione", first on the main window's menu bar:
            // its menu opens (a window outside the window manager's list).
            const int finestre = TutteLeFinestre();
            Clic(m_principale.cornice.topLeft() + QPoint(30, 9));
            Attendi([&] { return TutteLeFinestre() > finestre; }, kScadenza);
            QTest::qWait(300);
        } else {
            X({"xdotool", "windowactivate", QString::number(ricezione.id)});
            Attendi([&] { return Attiva() == ricezione.id; }, kScadenza);
        }
        Tasti(QString::fromLatin1(v.tasti));
        const quint32 nuova = Aperta(prima);
        ASSERT_NE(nuova, 0u) << v.nome << " did not open";
        const FinestraX finestra = Geometria(nuova);
        EXPECT_FALSE(Titolo(nuova).contains(QLatin1Char('&'))) << Titolo(nuova).toStdString();
        const std::optional<QPoint> punto = PuntoLibero(ricezione, finestra.cornice);
        ASSERT_TRUE(punto.has_value()) << v.nome << " covers the whole event list";
        Clic(*punto);
        EXPECT_TRUE(Attendi([&] { return Sopra(nuova); }, kScadenza))
            << "after a click in the reception window " << v.nome << " is not the console's top window: " << Pila();
        if (camera.id != 0 && !Geometria(camera.id).cornice.intersects(finestra.cornice)) {
            Clic(QPoint(Geometria(camera.id).cornice.center().x(), Geometria(camera.id).cornice.top() + 6));
            EXPECT_TRUE(Attendi([&] { return Sopra(nuova); }, kScadenza))
                << "after a click on the live camera window " << v.nome << " is not the console's top window: "
                << Pila();
        }
        Chiudi(nuova, ricezione.id);
    }
}

TEST_F(DesktopLavoroTest, LaTelecameraDalVivoNonCopreLaListaEventiDellaRicezione)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    FinestraX camera;
    ASSERT_TRUE(Attendi([&] { return (camera = PerTitolo(QStringLiteral("^\\d\\d-"))).id != 0; }, kScadenza))
        << "the live camera window did not open";
    // Above the reception, whose right-hand lists it covers.
    EXPECT_TRUE(Attendi(
        [&] {
            const QList<FinestraX> finestre = FinestreConsole();
            qsizetype r = -1, c = -1;
            for (qsizetype i = 0; i < finestre.size(); ++i) {
                if (finestre[i].id == ricezione.id)
                    r = i;
                if (finestre[i].id == camera.id)
                    c = i;
            }
            return c > r;
        },
        3000))
        << "the camera window is under the reception: " << Pila();
    EXPECT_FALSE(camera.cornice.intersects(ListaEventi(ricezione)))
        << "the camera window at " << camera.cornice.x() << "," << camera.cornice.y() << " (" << camera.cornice.width()
        << "x" << camera.cornice.height() << ") covers the reception's event list at " << ricezione.cornice.x() << ","
        << ricezione.cornice.y() << " (" << ListaEventi(ricezione).width() << "x" << ricezione.cornice.height() << ")";
}

TEST_F(DesktopLavoroTest, ConOperatoriIlLoginPrendeIlFuocoAllAvvio)
{
    const bool avviata = AvviaSottoOpenbox([this] { UnOperatore(); });
    if (!avviata)
        return SaltaSenzaDesktop();
    FinestraX login;
    ASSERT_TRUE(Attendi([&] { return (login = PerTitolo(QStringLiteral("^Inserire codice operatore"))).id != 0; },
                        10000))
        << "the login window did not open";
    // Start-up has ended (the live camera window opened): the login still has the focus.
    EXPECT_TRUE(Attendi([&] { return Attiva() == login.id; }, kScadenza)) << "the login window has not the focus";
    EXPECT_TRUE(Sopra(login.id)) << "the login window is not the console's top window";
    // What the operator types goes into its boxes: the login closes.
    X({"xdotool", "type", "--delay", "50", "0001"});
    Tasti(QStringLiteral("Return"));
    X({"xdotool", "type", "--delay", "50", "pass"});
    Tasti(QStringLiteral("Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(login.id); }, kScadenza)) << "the typed login was not taken";
}

TEST_F(DesktopLavoroTest, AltIDallaRicezioneApreIlMenuDellaFinestraPrincipale)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    X({"xdotool", "windowactivate", QString::number(ricezione.id)});
    ASSERT_TRUE(Attendi([&] { return Attiva() == ricezione.id; }, kScadenza)) << "the reception window has not the focus";
    const QSet<quint32> prima = Presenti();
    Tasti(QStringLiteral("alt+i Return"));
    const quint32 nuova = Aperta(prima);
    ASSERT_NE(nuova, 0u) << "Alt+I Return from the reception window opened nothing";
    EXPECT_EQ(Titolo(nuova), QStringLiteral("Periferiche"));
    // Opened from the main menu, it holds the main window: a click in the
    // reception leaves it in front.
    const std::optional<QPoint> punto = PuntoLibero(ricezione, Geometria(nuova).cornice);
    ASSERT_TRUE(punto.has_value());
    Clic(*punto);
    EXPECT_TRUE(Attendi([&] { return Sopra(nuova); }, kScadenza)) << "the window opened from the reception was buried";
    Chiudi(nuova, ricezione.id);
}

// The reception opens inside the screen, title bar and borders included,
// below the main window's toolbar and above its bottom bar, whose link icons
// stay in sight and can be clicked with the reception open.
TEST_F(DesktopLavoroTest, LaRicezioneStaNelloSchermoSopraLeIconeDeiLink)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    // The bottom bar: a link icon's picture (20 pixels) and its margins.
    constexpr int kBarraLink = 20;
    const QRect schermo = m_principale.cornice;
    const QRect libero(QPoint(schermo.left(), schermo.top() + kBandaMenu),
                       QPoint(schermo.right(), schermo.bottom() - kBarraLink));
    QRect cornice;
    // Fitted once the window manager's frame around it is known.
    EXPECT_TRUE(Attendi([&] { return libero.contains(cornice = Geometria(ricezione.id).cornice); }, kScadenza))
        << "frame " << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x" << cornice.height()
        << " outside " << libero.x() << "," << libero.y() << " " << libero.width() << "x" << libero.height();
}

// The acknowledgement window (the demo's first zone alarm opens it) closes
// only by acknowledgement. It tells the window manager it has no close
// (_MOTIF_WM_HINTS: the functions named, close not among them), which most
// window managers follow by showing no close box; openbox keeps its close
// box and Alt+F4 for every titled window whatever the hints say
// (_NET_WM_ALLOWED_ACTIONS keeps _NET_WM_ACTION_CLOSE), so the window refuses
// the close they ask for: it stays, the same window with the same record.
TEST_F(DesktopFinestreOperatoreTest, LaFinestraDiRiconoscimentoNonSiChiudeDalGestore)
{
    const quint32 ack = AttendiRiconoscimento();
    ASSERT_NE(ack, 0u) << "the acknowledgement window did not open";

    // flags, functions, decorations: the functions are named (flag 1) and
    // close (0x20) is not one of them.
    const QStringList motif = X({"xprop", "-id", QString::number(ack), "_MOTIF_WM_HINTS"})
                                  .section(QLatin1Char('='), 1)
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_GE(motif.size(), 3) << "no _MOTIF_WM_HINTS";
    EXPECT_TRUE(motif[0].trimmed().toUInt(nullptr, 0) & 0x1) << "the functions are not named";
    EXPECT_FALSE(motif[1].trimmed().toUInt(nullptr, 0) & 0x20) << "close is among the functions";

    // Asked again while it has not come: the keeper leaves the keyboard
    // where it was for a moment after the window came by itself.
    const auto attiva = [&] {
        if (Attiva() != ack)
            X({"xdotool", "windowactivate", QString::number(ack)});
        return Attiva() == ack;
    };
    ASSERT_TRUE(Attendi(attiva, kScadenza));
    Tasti(QStringLiteral("alt+F4"));
    // The window manager has taken the keys and asked the window to close,
    // the console has answered, and the window manager has done what it
    // then asked.
    ASSERT_TRUE(Assestato());
    EXPECT_TRUE(Visibile(ack)) << "Alt+F4 closed the acknowledgement window";
}

// An alarm comes in front of the set-up window the operator is in, the
// reception and the site card both, and stays there, a click on the
// reception included, until the operator goes back to the set-up window.
TEST_F(DesktopAllarmeTest, UnAllarmeVieneDavantiAllaFinestraDiImpostazioneFinoAlRitornoDellOperatore)
{
    // The demo's alarms come once Periferiche is open.
    if (!AvviaConAllarmiTrattenuti(QStringLiteral("2"), "1"))
        return SaltaSenzaDesktop();
    const QSet<quint32> prima = Presenti();
    X({"xdotool", "windowactivate", QString::number(m_principale.id)});
    Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
    Tasti(QStringLiteral("alt+i Return"));
    const quint32 periferiche = AttendiNuova(prima, kScadenza);
    ASSERT_NE(periferiche, 0u) << "Periferiche did not open";
    ASSERT_EQ(Ricezione().id, 0u) << "the alarm came before Periferiche opened";
    ASSERT_NO_FATAL_FAILURE(ViaAgliAllarmi());
    FinestraX ricezione;
    ASSERT_TRUE(Attendi([&] { return (ricezione = Ricezione()).id != 0; }, 60000)) << "no alarm showed the reception";
    EXPECT_TRUE(Attendi([&] { return SopraA(ricezione.id, periferiche); }, kScadenza))
        << "the reception is not over Periferiche: " << Pila();
    // Not put back under it a moment later.
    Assestato();
    EXPECT_FALSE(Attendi([&] { return SopraA(periferiche, ricezione.id); }, 1500))
        << "Periferiche came back over the reception: " << Pila();
    // A click in the reception's event list leaves it over Periferiche.
    ricezione = Geometria(ricezione.id);
    const std::optional<QPoint> punto = PuntoLibero(ricezione, Geometria(periferiche).cornice);
    ASSERT_TRUE(punto.has_value());
    Clic(*punto);
    Assestato();
    EXPECT_FALSE(Attendi([&] { return SopraA(periferiche, ricezione.id); }, 1500))
        << "a click on the reception raised Periferiche over it: " << Pila();
}

// The live camera stays in sight over the reception while a window opened by
// Alt keys from it is in front, and over the main window once the reception
// is closed.
TEST_F(DesktopAllarmeTest, LaTelecameraStaInVistaSopraLaRicezioneDopoUnaFinestraApertaConAlt)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const FinestraX camera = TelecameraDalVivo();
    ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    X({"xdotool", "windowactivate", QString::number(ricezione.id)});
    Attendi([&] { return Attiva() == ricezione.id; }, kScadenza);
    const QSet<quint32> prima = Presenti();
    Tasti(QStringLiteral("alt+i Return"));
    const quint32 periferiche = AttendiNuova(prima, kScadenza);
    ASSERT_NE(periferiche, 0u) << "Periferiche did not open";
    EXPECT_TRUE(Attendi([&] { return SopraA(camera.id, ricezione.id); }, kScadenza))
        << "after a window opened by Alt keys the camera is under the reception: " << Pila();
    Chiudi(periferiche, ricezione.id);
    Chiudi(ricezione.id);
    EXPECT_TRUE(Attendi([&] { return SopraA(camera.id, m_principale.id); }, kScadenza))
        << "with the reception closed the camera is under the main window: " << Pila();
}

// Clicks in the reception's event list, at an operator's different paces,
// never leave the live camera under the reception: after each one it is
// back over it within a moment.
TEST_F(DesktopAllarmeTest, OgniClicNellaListaDellaRicezioneLasciaLaTelecameraSopra)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const FinestraX camera = TelecameraDalVivo();
    ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    ASSERT_TRUE(Attendi([&] { return SopraA(camera.id, ricezione.id); }, kScadenza)) << Pila();
    const std::optional<QPoint> punto = PuntoLibero(ricezione, Geometria(camera.id).cornice);
    ASSERT_TRUE(punto.has_value()) << "the camera covers the whole event list";
    const int pause[] = {100, 700, 250, 1500, 50, 400, 900, 150, 2000, 300};
    int n = 0;
    for (int pausa : pause) {
        SCOPED_TRACE(++n);
        X({"xdotool", "mousemove", QString::number(punto->x() + 10 * (n % 3)), QString::number(punto->y() + 20 * (n % 4)),
           "click", "1"});
        QTest::qWait(pausa);
        EXPECT_TRUE(Attendi([&] { return SopraA(camera.id, ricezione.id); }, kScadenza))
            << "after a click in the reception's list the camera is under it: " << Pila();
    }
}

// The live camera keeps off the title bar and title strip of a full-screen
// panel, where its Chiudi and its close box are.
TEST_F(DesktopAllarmeTest, LaTelecameraNonCopreIBottoniDelPannello)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX camera = TelecameraDalVivo();
    ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    const QSet<quint32> prima = Presenti();
    X({"xdotool", "windowactivate", QString::number(m_principale.id)});
    Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
    Tasti(QStringLiteral("alt+i Right Right Right Return"));
    const quint32 pannello = AttendiNuova(prima, kScadenza);
    ASSERT_NE(pannello, 0u) << "FrmPannello did not open";
    // Its title bar (the frame above the window) and its title strip (735
    // twips, 49 pixels) hold its buttons.
    FinestraX p;
    ASSERT_TRUE(Attendi([&] { return (p = Geometria(pannello)).cornice.isValid(); }, kScadenza));
    const int cimaFinestra = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"))
                                 .match(X({"xwininfo", "-id", QString::number(pannello)}))
                                 .captured(1)
                                 .toInt();
    const QRect bottoni(p.cornice.left(), p.cornice.top(), p.cornice.width(), cimaFinestra - p.cornice.top() + 49);
    const QRect cornice = Geometria(camera.id).cornice;
    EXPECT_FALSE(cornice.intersects(bottoni))
        << "the camera at " << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x" << cornice.height()
        << " covers the panel's title buttons in " << bottoni.x() << "," << bottoni.y() << " " << bottoni.width()
        << "x" << bottoni.height();
}

// Closing a dialog buries nothing: the maximised main window never comes
// over the reception or the live camera, neither when Stampanti or the
// operator list closes nor when its greyed toolbar is clicked meanwhile.
TEST_F(DesktopAllarmeTest, ChiudendoUnDialogoLaPrincipaleNonCopreRicezioneETelecamera)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const FinestraX camera = TelecameraDalVivo();
    const auto Sepolte = [&] {
        return !SopraA(ricezione.id, m_principale.id) || (camera.id != 0 && !SopraA(camera.id, m_principale.id));
    };
    for (const char* tasti : {"alt+i t", "alt+i o"}) {
        SCOPED_TRACE(tasti);
        const QSet<quint32> prima = Presenti();
        X({"xdotool", "windowactivate", QString::number(ricezione.id)});
        Attendi([&] { return Attiva() == ricezione.id; }, kScadenza);
        Tasti(QString::fromLatin1(tasti));
        const quint32 dialogo = AttendiNuova(prima, kScadenza);
        ASSERT_NE(dialogo, 0u) << "the dialog did not open";
        // The greyed toolbar clicked.
        Clic(m_principale.cornice.topLeft() + QPoint(60, kBandaMenu - 10));
        Assestato();
        EXPECT_FALSE(Attendi(Sepolte, 1500)) << "a click on the greyed toolbar raised the main window: " << Pila();
        Chiudi(dialogo, ricezione.id);
        Assestato();
        EXPECT_FALSE(Attendi(Sepolte, 1500)) << "closing the dialog raised the main window: " << Pila();
    }
}

// ---- the desktop's own restacking ---------------------------------------------------------

// The window manager raises the main window by itself (as it does for a
// window it activates, or for the owner of a window it raises): the
// reception and the live camera come back over it, the camera over the
// reception.
TEST_F(DesktopAllarmeTest, LaPrincipaleAlzataDalGestoreTornaSottoRicezioneETelecamera)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const FinestraX camera = TelecameraDalVivo();
    ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    const auto InOrdine = [&] {
        return SopraA(ricezione.id, m_principale.id) && SopraA(camera.id, ricezione.id);
    };
    ASSERT_TRUE(Attendi(InOrdine, kScadenza)) << Pila();
    X({"xdotool", "windowraise", QString::number(m_principale.id)});
    EXPECT_TRUE(Attendi([&] { return SopraA(m_principale.id, camera.id) || InOrdine(); }, kScadenza));
    EXPECT_TRUE(Attendi(InOrdine, kScadenza)) << "the main window raised by the window manager stays over: " << Pila();
}

} // namespace
} // namespace velkor::prova

// ---- NEW TEST CASES: the operator's sequences with an alarm, the command window and the editors --------

namespace velkor::prova {
namespace {

// The operator types in the peripheral editor's note for half a minute while
// the alarm's acknowledgement window waits, at a typist's pace, with Tab,
// space and Return among his keys: at each of its ticks the window comes in
// front, but the keys stay in the note; the alarm is not acknowledged and no
// report opens. A click inside it then turns him to it.
TEST_F(DesktopSequenzeTest, ScrivendoNelleNoteIlRiconoscimentoVieneDavantiSenzaPrendereITasti)
{
    // The alarm comes once the editor is open and the typing has begun.
    if (!AvviaConAllarmiDelTest(QStringLiteral("2")))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    ASSERT_EQ(PerTitolo(QStringLiteral("^Riconoscimento evento$")).id, 0u) << "the alarm came before the editor";
    // A typist's keys at a steady pace, Tab, space and Return among them,
    // from before the alarm comes until 30 s after its window came: the
    // acknowledgement window ticks every 8 s meanwhile. The test watches
    // where the keyboard is.
    Dattilografo dattilografo(m_x, {"a", "b", "c", "space", "d", "e", "f", "Tab", "space", "Return"}, 130, 240000);
    int sguardi = 0;
    int altrove = 0;
    std::string dove;
    const auto guarda = [&] {
        ++sguardi;
        if (const quint32 attiva = Attiva(); attiva != editor && altrove++ == 0)
            dove = Titolo(attiva).toStdString() + " over " + Pila();
    };
    FinestraX ack;
    guarda();
    Allarme(1, 0x01);
    QDeadlineTimer attesa(90000);
    while ((ack = PerTitolo(QStringLiteral("^Riconoscimento evento$"))).id == 0 && !attesa.hasExpired())
        guarda();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    bool davanti = false;
    for (QDeadlineTimer fine(30000); !fine.hasExpired(); QTest::qWait(100)) {
        guarda();
        davanti = davanti || SopraA(ack.id, editor);
    }
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_EQ(altrove, 0) << "of " << sguardi << " looks while he typed, " << altrove
                          << " found the keyboard in another window, first: " << dove;
    EXPECT_TRUE(davanti) << "the acknowledgement window never came in front of the editor: " << Pila();
    // The alarm's reception fills the screen: no room beside the editor, so
    // it stays below it while he types there.
    const FinestraX ricezione = Ricezione();
    ASSERT_NE(ricezione.id, 0u) << "the alarm showed no reception";
    EXPECT_EQ(Attiva(), editor);
    EXPECT_TRUE(Attendi([&] { return !SopraA(ricezione.id, editor); }, kScadenza))
        << "the alarm's reception covers the editor he types in: " << Pila();
    EXPECT_TRUE(Risposto() && Visibile(ack.id)) << "keys typed in the note acknowledged the alarm";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
    // A click inside it (beside its buttons), the editor still with the
    // keyboard, turns him to it: the window manager gives it the keyboard,
    // and Tab then Return acknowledge.
    ClicA(ack.id, 8, -8);
    ASSERT_TRUE(Attendi([&] { return Attiva() == ack.id; }, kScadenza)) << "the acknowledgement window has not the focus";
    Tasti(QStringLiteral("Tab"));
    Tasti(QStringLiteral("Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(ack.id); }, kScadenza))
        << "Return after a click inside the window did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return !Righe(38).isEmpty(); }, kScadenza)) << "no acknowledgement row";
}

// The operator writes the peripheral editor's note while two alarms wait,
// at every pace and with the pauses people make (reading his paper, reading
// the line over), Tab, space and Return among his keys: nothing he types
// acknowledges the alarm or opens its report. Then he stops to think across
// the window's ticks: the note he opened and typed in keeps his keyboard (the
// second alarm's card and reception take nothing either), and the window asks
// for his attention. He clicks inside it, and the chord of Riconosci
// acknowledges at once; the next record's window comes with the keyboard,
// and the keys he types on blindly (Tab and space at once, a space held
// down, four Returns 0.7 s apart, Escape) press nothing there until his click
// or chord.
TEST_F(DesktopSequenzeTest, SoloIlClicOLAccordoRiconosconoAQualunqueRitmoEConOgniPausa)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2"), false, [this] { CaveauConRiconoscimento(); }))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    Allarme(2, 0x03);
    const int altezza = Geometria(ack.id).cornice.height();
    const auto nulla = [&](const char* dopo) {
        EXPECT_TRUE(Risposto()) << dopo;
        EXPECT_TRUE(Visibile(ack.id)) << dopo << ": the alarm was acknowledged";
        EXPECT_TRUE(Righe(38).isEmpty()) << dopo << ": an acknowledgement row was written";
        EXPECT_EQ(Geometria(ack.id).cornice.height(), altezza) << dopo << ": the report opened";
    };
    ClicA(editor, 200, -40);
    // "chiave", 4 s reading his paper, "in", Tab, "portineria", 1.2 s reading
    // the line over, Return.
    X({"xdotool", "type", "--delay", "120", "chiave "});
    QTest::qWait(4000);
    X({"xdotool", "type", "--delay", "120", "in"});
    AlRitmo({QStringLiteral("Tab")}, 120);
    X({"xdotool", "type", "--delay", "120", "portineria"});
    QTest::qWait(1200);
    AlRitmo({QStringLiteral("Return")}, 120);
    nulla("pauses of 4 s and 1.2 s");
    // Keys 1.6 s and 2.5 s apart.
    AlRitmo({"a", "b", "c", "Tab", "space"}, 1600);
    nulla("keys 1.6 s apart");
    AlRitmo({"x", "y", "Tab", "Return"}, 2500);
    nulla("keys 2.5 s apart");
    // 3-s pauses: "Via Roma", Tab, "12 bis".
    X({"xdotool", "type", "--delay", "120", "Via Roma"});
    QTest::qWait(3000);
    AlRitmo({QStringLiteral("Tab")}, 3000);
    X({"xdotool", "type", "--delay", "120", "12 bis"});
    AlRitmo({QStringLiteral("Return")}, 120);
    nulla("pauses of 3 s");
    for (const int passo : {200, 800, 1300}) {
        AlRitmo({"a", "Tab", "space", "Tab", "Return", "b"}, passo);
        nulla("keys at the operator's pace");
    }
    // He stops to think: the ticks that follow (every 8 s, the second finding
    // him idle) leave his keyboard in the note, the window asking for his
    // attention.
    EXPECT_TRUE(ChiedeAttenzione(ack.id)) << "the acknowledgement window did not ask the desktop for attention";
    QElapsedTimer pausa;
    pausa.start();
    const quint32 tolta = TastieraTolta(editor, [&] { return pausa.elapsed() < 20000; });
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the note he typed in to " << Titolo(tolta).toStdString() << ": "
                         << Pila();
    AlRitmo({"Tab", "space"}, 50);
    nulla("Tab and space after his pause");
    // He turns to the window with a click inside it (beside its buttons), in
    // sight for long.
    ClicA(ack.id, 8, -8);
    ASSERT_TRUE(Attendi([&] { return Attiva() == ack.id; }, kScadenza)) << "the acknowledgement window has not the focus";
    // The chord acknowledges at once; held down until the next record's
    // window has come with the keyboard and for a second more, its repeats
    // press nothing there.
    X({"xdotool", "keydown", "alt+n"});
    const bool riconosciuto = Attendi([&] { return !Presenti().contains(ack.id); }, kScadenza);
    // The next record's window continues his work: with the keyboard, and
    // still waiting for his click or chord.
    FinestraX prossimo;
    const bool venuto = Attendi(
        [&] {
            prossimo = PerTitolo(QStringLiteral("^Riconoscimento evento$"));
            return prossimo.id != 0 && Attiva() == prossimo.id;
        },
        kScadenza);
    QTest::qWait(1000);
    X({"xdotool", "keyup", "alt+n"});
    ASSERT_TRUE(riconosciuto) << "the chord did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza)) << "no acknowledgement row";
    ASSERT_NE(prossimo.id, 0u) << "the vault's record opened no window";
    EXPECT_TRUE(venuto) << "the next record's window came without the keyboard: " << Pila();
    const auto nullaSulProssimo = [&](const char* dopo) {
        EXPECT_TRUE(Risposto() && Visibile(prossimo.id)) << dopo << ": a key acknowledged the next record";
        EXPECT_EQ(Righe(38).size(), 1) << dopo << ": an acknowledgement row was written";
    };
    AlRitmo({"Return", "space", "Escape"}, 150);
    nullaSulProssimo("Return, space and Escape");
    AlRitmo({"Tab", "space"}, 50);
    nullaSulProssimo("Tab and space at once");
    X({"xdotool", "keydown", "space"});
    QTest::qWait(1500);
    X({"xdotool", "keyup", "space"});
    nullaSulProssimo("a space held down");
    AlRitmo({"Tab", "Return", "Return", "Return", "Return", "Escape"}, 700);
    nullaSulProssimo("four Returns 0.7 s apart, then Escape");
    // A click inside the window (beside its buttons), which has the keyboard
    // already, turns him to it with the keyboard on none of its buttons,
    // also after a Tab had reached Riconosci: Return presses nothing. A Tab
    // then reaches Riconosci, and Return acknowledges at once.
    Tasti(QStringLiteral("Tab"));
    ClicA(prossimo.id, 8, -8);
    Tasti(QStringLiteral("Return"));
    nullaSulProssimo("a Tab, a click beside the buttons, then Return");
    Tasti(QStringLiteral("Tab Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(prossimo.id); }, kScadenza))
        << "Return after a click inside the window did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 2; }, kScadenza)) << "the vault's record was not acknowledged";
}

// After the acknowledgement of an alarm whose map came over the set-up window
// the operator was in, he goes on in the set-up window: it is back in front
// of the map, and neither a click on the map nor the map tour he starts
// there once the next alarm has queued its map buries it.
// The demo's alarms come once Periferiche is open.
TEST_F(DesktopSequenzeTest, DopoIlRiconoscimentoLaFinestraDiImpostazioneNonSiPerdeSottoLaMappa)
{
    if (!AvviaConAllarmiTrattenuti(QStringLiteral("3"), "1"))
        return SaltaSenzaDesktop();
    const quint32 periferiche = ApriDalMenu(QStringLiteral("alt+i Return"));
    ASSERT_NE(periferiche, 0u) << "Periferiche did not open";
    ASSERT_EQ(PerTitolo(QStringLiteral("^Banca centro")).id, 0u) << "the alarm came before Periferiche opened";
    ASSERT_NO_FATAL_FAILURE(ViaAgliAllarmi());
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    const quint32 mappa = AttendiPerTitolo(QStringLiteral("^Banca centro$"), kScadenza).id;
    ASSERT_NE(mappa, 0u) << "the alarm showed no map";
    Riconosci(ack.id);
    if (HasFatalFailure())
        return;
    const auto Davanti = [&] { return SopraA(periferiche, mappa) && Attiva() == periferiche; };
    EXPECT_TRUE(Attendi(Davanti, kScadenza))
        << "after the acknowledgement Periferiche is not back in front of the map with the focus: " << Pila();
    // A corner of the map, away from Periferiche.
    ClicA(mappa, 20, -20);
    Assestato();
    EXPECT_FALSE(Attendi([&] { return SopraA(mappa, periferiche); }, 1500))
        << "a click on the map buried Periferiche: " << Pila();
    // The vault's alarm queues its map: the tour's start button comes up on
    // the map, top right (until then a click there is one more on the map).
    // Pressed, the tour shows the next map every 10 s in the same window.
    // A click lifts the map for a moment under openbox: Periferiche is put
    // back in front; from then on nothing may bury it.
    bool sepolta = false;
    const auto Giro = [&] {
        ClicA(mappa, kAvvioGiro.x(), kAvvioGiro.y());
        EXPECT_TRUE(Attendi(Davanti, kScadenza)) << "a click on the map buried Periferiche: " << Pila();
        return Attendi(
            [&] {
                sepolta = sepolta || SopraA(mappa, periferiche);
                return Titolo(mappa) != QStringLiteral("Banca centro");
            },
            12000);
    };
    ASSERT_TRUE(Attendi(Giro, 120000)) << "the map tour did not start";
    EXPECT_FALSE(sepolta) << "the map buried Periferiche: " << Pila();
    Assestato();
    EXPECT_FALSE(Attendi([&] { return SopraA(mappa, periferiche); }, 1500))
        << "the map tour buried Periferiche: " << Pila();
}

// The command window opened from the site card holds the card: clicks on the
// live camera and in the reception leave both in front of the reception,
// the command window over the card with the focus; Comandi pressed again in
// the reception brings the same window in front, usable (Escape closes it),
// and the card is usable again after it.
TEST_F(DesktopSequenzeTest, LaFinestraDiComandoTieneLaSchedaDaCuiSiApre)
{
    if (!AvviaConAllarmi(QStringLiteral("1"), "1", true))
        return SaltaSenzaDesktop();
    FinestraX ricezione, camera;
    ASSERT_NO_FATAL_FAILURE(RiconosciIlPrimoAllarme(ricezione, camera));
    // The alarm's row, at the top of the event list, then Scheda, the first
    // button of the reception's bottom row.
    ClicA(ricezione.id, 60, 132);
    QSet<quint32> prima = Presenti();
    ClicA(ricezione.id, 40, -20);
    const quint32 scheda = Aperta(prima);
    ASSERT_NE(scheda, 0u) << "Scheda opened no site card";
    // Comandi, the card's second button.
    prima = Presenti();
    Tasti(QStringLiteral("Tab Tab space"));
    const quint32 comandi = Aperta(prima);
    ASSERT_NE(comandi, 0u) << "the card's Comandi opened nothing";
    EXPECT_EQ(Titolo(comandi), QStringLiteral("Comandi"));
    const auto Tenuta = [&] {
        return SopraA(comandi, scheda) && SopraA(scheda, ricezione.id) && DavantiColFuoco(comandi);
    };
    EXPECT_TRUE(Attendi(Tenuta, kScadenza)) << "the command window is not in front over the card: " << Pila();
    const FinestraX c = Geometria(camera.id);
    Clic(QPoint(c.cornice.center().x(), c.cornice.top() + 6));
    EXPECT_TRUE(Attendi(Tenuta, kScadenza)) << "after a click on the camera: " << Pila();
    const std::optional<QPoint> punto =
        PuntoLibero(ricezione, Geometria(scheda).cornice.united(Geometria(comandi).cornice));
    ASSERT_TRUE(punto.has_value());
    Clic(*punto);
    EXPECT_TRUE(Attendi(Tenuta, kScadenza)) << "after a click in the reception: " << Pila();
    // Comandi, the reception's second button, pressed again.
    prima = Presenti();
    ClicA(ricezione.id, 135, -20);
    ASSERT_TRUE(Assestato());
    EXPECT_EQ(Nuova(prima), 0u) << "Comandi opened a second window: " << Pila();
    EXPECT_TRUE(Attendi(Tenuta, kScadenza)) << "after Comandi pressed again: " << Pila();
    // Usable: Escape presses its Chiudi, and then the card's.
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(comandi); }, kScadenza))
        << "Escape did not close the command window: it is not usable";
    EXPECT_TRUE(Attendi([&] { return Attiva() == scheda; }, kScadenza)) << "the card did not take the focus back, it is on " << Titolo(Attiva()).toStdString() << ": " << Pila();
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(scheda); }, kScadenza))
        << "Escape did not close the card: it was not given back";
}

// The command window opened from an item of the bitmap map holds the map:
// a click on the greyed map leaves the command window in front with the focus.
TEST_F(DesktopSequenzeTest, LaFinestraDiComandoTieneLaMappaDaCuiSiApre)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    // The toolbar's Mappa: the main map, maximised.
    QSet<quint32> prima = Presenti();
    X({"xdotool", "windowactivate", QString::number(m_principale.id)});
    Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
    Clic(m_principale.cornice.topLeft() + QPoint(kBottoneMappa, 47));
    const quint32 mappa = Aperta(prima);
    ASSERT_NE(mappa, 0u) << "the toolbar's Mappa opened no map";
    EXPECT_EQ(Titolo(mappa), QStringLiteral("Banca centro"));
    // The unit's item, in the offices.
    prima = Presenti();
    ClicA(mappa, kItemMappa.x(), kItemMappa.y());
    const quint32 comandi = Aperta(prima);
    ASSERT_NE(comandi, 0u) << "the map's item opened nothing";
    EXPECT_EQ(Titolo(comandi), QStringLiteral("Comandi"));
    const auto Davanti = [&] { return SopraA(comandi, mappa) && DavantiColFuoco(comandi); };
    EXPECT_TRUE(Attendi(Davanti, kScadenza)) << "the command window is not in front of the map: " << Pila();
    // A corner of the greyed map.
    ClicA(mappa, 20, -20);
    EXPECT_TRUE(Attendi(Davanti, kScadenza)) << "a click on the map buried the command window: " << Pila();
    Assestato();
    EXPECT_FALSE(Attendi([&] { return !Davanti(); }, 1500)) << "a click on the map buried the command window: " << Pila();
}

// The new operator's editor opens above the operator list it holds, stays
// there and keeps the focus when the reception is clicked and when it is
// closed, and the main window stays held: its menus do not open.
TEST_F(DesktopSequenzeTest, LEditorDelNuovoOperatoreStaSopraLaListaCheTiene)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    const FinestraX ricezione = ApriRicezione();
    ASSERT_NE(ricezione.id, 0u) << "the reception window did not open";
    const quint32 lista = ApriDalMenu(QStringLiteral("alt+i o"));
    ASSERT_NE(lista, 0u) << "Operatori did not open";
    // Nuova, the first button after the list; the code; Continua.
    QSet<quint32> prima = Presenti();
    Tasti(QStringLiteral("Tab space"));
    const quint32 codice = Aperta(prima);
    ASSERT_NE(codice, 0u) << "Nuova opened nothing";
    X({"xdotool", "type", "--delay", "50", "0099"});
    prima = Presenti();
    Tasti(QStringLiteral("Return"));
    const quint32 editor = Aperta(prima);
    ASSERT_NE(editor, 0u) << "Continua opened no editor";
    const auto InVista = [&] { return SopraA(editor, lista) && DavantiColFuoco(editor); };
    EXPECT_TRUE(Attendi(InVista, kScadenza)) << "the editor is not in front above the list: " << Pila();
    const std::optional<QPoint> punto =
        PuntoLibero(ricezione, Geometria(lista).cornice.united(Geometria(editor).cornice));
    ASSERT_TRUE(punto.has_value());
    Clic(*punto);
    EXPECT_TRUE(Attendi(InVista, kScadenza)) << "a click on the reception buried the editor: " << Pila();
    ClicSulChiudi(ricezione.id);
    ASSERT_TRUE(Attendi([&] { return !Presenti().contains(ricezione.id); }, kScadenza)) << "the reception did not close";
    EXPECT_TRUE(Attendi(InVista, kScadenza)) << "closing the reception buried the editor: " << Pila();
    // The main window's menu title "Impostazione": held, it opens no menu.
    Clic(m_principale.cornice.topLeft() + QPoint(30, 9));
    Risposto();
    EXPECT_FALSE(Attendi([&] { return MenuAperto(); }, 1500)) << "closing the reception gave the main window back";
}

// The operator works in another program (its window has the keyboard) when
// the alarm comes: the acknowledgement window comes in front, marked for the
// desktop as asking for his attention, and at its ticks it does not take the
// keyboard from that program: the keys he types there stay there. Turned to
// with a click, the window acknowledges with its chord.
TEST_F(DesktopSequenzeTest, UnAltroProgrammaTieneLaTastieraAiTickDelRiconoscimento)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2")))
        return SaltaSenzaDesktop();
    QProcess altro;
    const quint32 idAltro = AltroProgramma(altro);
    ASSERT_NE(idAltro, 0u) << "the other program's window did not appear";
    ASSERT_EQ(Attiva(), idAltro) << "the other program has not the keyboard";
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    EXPECT_TRUE(ChiedeAttenzione(ack.id)) << "the acknowledgement window did not ask the desktop for attention";
    // Its opening and the ticks that follow (every 8 s, the operator idle in
    // the other program), his keys typed there in between.
    const QDeadlineTimer ticks(20000);
    const quint32 tolta = TastieraTolta(idAltro, [&] { return !ticks.hasExpired(); });
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the other program to " << Titolo(tolta).toStdString();
    X({"xdotool", "key", "--clearmodifiers", "Return"});
    X({"xdotool", "key", "--clearmodifiers", "space"});
    EXPECT_TRUE(Presenti().contains(ack.id)) << "a key typed in the other program acknowledged the alarm";
    // The operator turns to the console: the acknowledgement, the last of his acts, awaited.
    ASSERT_NO_FATAL_FAILURE(Riconosci(ack.id));
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza)) << "no acknowledgement row";
    EXPECT_EQ(Righe(38).size(), 1) << "a key typed in the other program acknowledged the alarm";
}

// He holds the mouse button down, still, on the alarm's row of the
// reception's list (as on the list's arrow he keeps pressed while he reads)
// across two ticks of the acknowledgement: the desktop has no input of his
// meanwhile, but he is at work there; the reception keeps the keyboard, at
// the ticks and at his release.
TEST_F(DesktopSequenzeTest, UnBottoneTenutoGiuTieneLaTastieraAiTickDelRiconoscimento)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("1")))
        return SaltaSenzaDesktop();
    QPoint riga;
    const FinestraX ricezione = RicezioneCliccata(riga);
    ASSERT_NE(ricezione.id, 0u);
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    X({"xdotool", "mousedown", "1"});
    // Its ticks come every 8 s: two of them find no input of his since the
    // one before.
    const QDeadlineTimer ticks(20000);
    const quint32 tolta = TastieraTolta(ricezione.id, [&] { return !ticks.hasExpired(); });
    X({"xdotool", "mouseup", "1"});
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the reception, where he held the button down, to "
                         << Titolo(tolta).toStdString();
    // Nor does it go as he lets the button go: he has just worked there.
    ASSERT_TRUE(Assestato());
    EXPECT_EQ(Attiva(), ricezione.id) << "the keyboard went at his release to " << Titolo(Attiva()).toStdString();
}

// The acknowledgement window comes by itself over the set-up window the
// operator is in and takes the focus: an Escape meant for the set-up window
// gives nothing up, neither the alarm nor the set-up window.
TEST_F(DesktopSequenzeTest, EscSullaFinestraDiRiconoscimentoVenutaDaSeNonRinunciaANulla)
{
    // The demo's alarms come once Periferiche is open.
    if (!AvviaConAllarmiTrattenuti(QStringLiteral("1"), "1"))
        return SaltaSenzaDesktop();
    const quint32 periferiche = ApriDalMenu(QStringLiteral("alt+i Return"));
    ASSERT_NE(periferiche, 0u) << "Periferiche did not open";
    ASSERT_EQ(PerTitolo(QStringLiteral("^Riconoscimento evento$")).id, 0u) << "the alarm came before Periferiche opened";
    ASSERT_NO_FATAL_FAILURE(ViaAgliAllarmi());
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    ASSERT_TRUE(Attendi([&] { return Attiva() == ack.id; }, kScadenza)) << "the acknowledgement window took no focus";
    Tasti(QStringLiteral("Escape"));
    EXPECT_TRUE(Risposto() && Visibile(ack.id) && Visibile(periferiche))
        << "Escape gave up the acknowledgement window or Periferiche: " << Pila();
}

// ---- the live cameras in sight ------------------------------------------------------------

// A camera the operator asks for from the full-screen camera panel (a double
// click on its icon) comes in front of the panel with the focus, the one
// already shown beside the reception as the one opened again after its
// window was closed; a click on the panel then gives the panel the focus and
// leaves the camera in sight over it.
TEST_F(DesktopSequenzeTest, LaTelecameraChiestaDalPannelloVieneDavantiColFuoco)
{
    if (!AvviaSottoOpenbox())
        return SaltaSenzaDesktop();
    ASSERT_NE(ApriRicezione().id, 0u) << "the reception window did not open";
    ASSERT_NE(TelecameraDalVivo().id, 0u) << "the live camera window did not open";
    const quint32 pannello = ApriPannelloTelecamere();
    ASSERT_NE(pannello, 0u) << "the toolbar's Pannello telecamere opened nothing";
    ASSERT_EQ(Titolo(pannello), QStringLiteral("Pannello telecamere"));
    for (bool chiusa : {false, true}) {
        SCOPED_TRACE(chiusa ? "its window closed first" : "already shown");
        if (chiusa)
            Chiudi(PerTitolo(QStringLiteral("^\\d\\d-")).id, pannello);
        ClicA(pannello, kIconaTelecamera.x(), kIconaTelecamera.y(), 2);
        FinestraX camera;
        EXPECT_TRUE(Attendi(
            [&] {
                camera = PerTitolo(QStringLiteral("^\\d\\d-"));
                return camera.id != 0 && SopraA(camera.id, pannello) && Attiva() == camera.id;
            },
            kScadenza))
            << "the camera is not in front of the panel with the focus: " << Pila() << "; the focus on "
            << Titolo(Attiva()).toStdString();
        ASSERT_NE(camera.id, 0u) << "the double click showed no camera";
        // An empty spot of the panel, away from the camera at the top right.
        ClicA(pannello, 600, 500);
        EXPECT_TRUE(Attendi([&] { return Attiva() == pannello && SopraA(camera.id, pannello); }, kScadenza))
            << "after a click on the panel: " << Pila() << "; the focus on " << Titolo(Attiva()).toStdString();
    }
}

// The same while the alarm's acknowledgement window waits in front: the
// camera he asked for comes with the focus, and the acknowledgement stays in
// sight beside it.
TEST_F(DesktopSequenzeTest, LaTelecameraChiestaMentreAttendeIlRiconoscimentoVieneColFuoco)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2"), true))
        return SaltaSenzaDesktop();
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    // The alarm's reception and map shown, then the panel opened and
    // brought over them.
    const quint32 ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), kScadenza).id;
    const quint32 mappa = AttendiPerTitolo(QStringLiteral("^Banca Popolare"), kScadenza).id;
    ASSERT_NE(ricezione, 0u) << "the alarm showed no reception";
    ASSERT_NE(mappa, 0u) << "the alarm showed no map";
    const quint32 pannello = ApriPannelloTelecamere();
    ASSERT_NE(pannello, 0u) << "the toolbar's Pannello telecamere opened nothing";
    ASSERT_EQ(Titolo(pannello), QStringLiteral("Pannello telecamere"));
    // The camera shown at start-up closed: the double click opens its window anew.
    const FinestraX dalVivo = TelecameraDalVivo();
    ASSERT_NE(dalVivo.id, 0u) << "the live camera window did not open";
    X({"xdotool", "windowactivate", QString::number(dalVivo.id)});
    Attendi([&] { return Attiva() == dalVivo.id; }, kScadenza);
    Tasti(QStringLiteral("alt+F4"));
    ASSERT_TRUE(Attendi([&] { return !Presenti().contains(dalVivo.id); }, kScadenza)) << "the live camera did not close";
    // The focus the window manager and the console pass on as the camera
    // closes settled first: the panel is then brought as he would, not in
    // the same instant, when an activation with no click or key of his is
    // the desktop's own.
    ASSERT_TRUE(Assestato());
    X({"xdotool", "windowactivate", QString::number(pannello)});
    ASSERT_TRUE(Attendi([&] { return SopraA(pannello, ricezione) && SopraA(pannello, mappa); }, kScadenza))
        << "the panel is not over the alarm's windows: " << Pila();
    ClicA(pannello, kIconaTelecamera.x(), kIconaTelecamera.y(), 2);
    FinestraX camera;
    EXPECT_TRUE(Attendi(
        [&] {
            camera = PerTitolo(QStringLiteral("^\\d\\d-"));
            return camera.id != 0 && Attiva() == camera.id;
        },
        kScadenza))
        << "the camera asked for has not the focus: " << Pila() << "; the focus on " << Titolo(Attiva()).toStdString();
    ASSERT_NE(camera.id, 0u) << "the double click showed no camera";
    EXPECT_TRUE(Presenti().contains(ack.id)) << "the acknowledgement window went";
    EXPECT_TRUE(Attendi([&] { return !Geometria(ack.id).cornice.intersects(Geometria(camera.id).cornice); }, kScadenza))
        << "the acknowledgement window lies over the camera";
}

// The reception's command windows hold it: while Comandi, Telecomandi or
// Comandi multipli is open the live camera stays in sight directly above the
// disabled reception, below the command window, which keeps the front and
// the focus when the camera is clicked; closed, the camera is still over the
// reception, which has the focus back.
TEST_F(DesktopSequenzeTest, LaTelecameraRestaInVistaConLeFinestreDiComandoDellaRicezione)
{
    if (!AvviaConAllarmi(QStringLiteral("1"), "1", true))
        return SaltaSenzaDesktop();
    FinestraX ricezione, camera;
    ASSERT_NO_FATAL_FAILURE(RiconosciIlPrimoAllarme(ricezione, camera));
    // The buttons of the reception's bottom row, from its left, and the
    // titles of the windows they open (Telecomandi's a tool window on top,
    // which the window list of a new window leaves aside).
    struct Bottone {
        const char* nome;
        int dx;
        const char* titolo;
    };
    const Bottone bottoni[] = {
        {"Comandi", 135, "^Comandi$"},
        {"Telecomandi", 222, "^Telecomandi "},
        {"Comandi multipli", 325, "^Comandi multipli$"},
    };
    for (const Bottone& b : bottoni) {
        SCOPED_TRACE(b.nome);
        const quint32 comando = ApriDallaRicezione(ricezione, b.dx, QString::fromLatin1(b.titolo));
        ASSERT_NE(comando, 0u) << b.nome << " opened nothing: " << Pila();
        const auto InVista = [&] {
            return SopraA(camera.id, ricezione.id) && SopraA(comando, camera.id) && DavantiColFuoco(comando);
        };
        EXPECT_TRUE(Attendi(InVista, kScadenza)) << "the camera is not in sight between the reception and "
                                                 << b.nome << ": " << Pila();
        const FinestraX c = Geometria(camera.id);
        Clic(QPoint(c.cornice.center().x(), c.cornice.top() + 6));
        EXPECT_TRUE(Attendi(InVista, kScadenza)) << "after a click on the camera: " << Pila();
        Tasti(QStringLiteral("Escape"));
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(comando); }, kScadenza))
            << "Escape did not close " << b.nome;
        EXPECT_TRUE(Attendi([&] { return SopraA(camera.id, ricezione.id) && Attiva() == ricezione.id; }, kScadenza))
            << "after " << b.nome << " closed: " << Pila() << "; the focus on " << Titolo(Attiva()).toStdString();
    }
}

// With the reception's Comandi open (it holds the full-screen reception), the
// toolbar's Pannello telecamere and Mappa open their window in front with
// the focus, not under the disabled reception; back in Comandi and Comandi
// closed, the window is still in sight over the reception.
TEST_F(DesktopSequenzeTest, DallaBarraConComandiApertoLaFinestraVieneDavantiERestaInVista)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("1"), true))
        return SaltaSenzaDesktop();
    // The demo's first alarm, once the live camera is shown as it is by the
    // time the demo plays it.
    Attendi([&] { return PerTitolo(QStringLiteral("^\\d\\d-")).id != 0; }, kScadenza);
    Allarme(1, 0x01);
    FinestraX ricezione, camera;
    ASSERT_NO_FATAL_FAILURE(RiconosciIlPrimoAllarme(ricezione, camera));
    // The toolbar's buttons, from the main window's left.
    const std::pair<const char*, int> bottoni[] = {{"Pannello telecamere", kBottoneTelecamere}, {"Mappa", kBottoneMappa}};
    for (const auto& [nome, dx] : bottoni) {
        SCOPED_TRACE(nome);
        const quint32 comandi = ApriDallaRicezione(ricezione, 135, QStringLiteral("^Comandi$"));
        ASSERT_NE(comandi, 0u) << "Comandi opened nothing: " << Pila();
        ASSERT_TRUE(Attendi([&] { return DavantiColFuoco(comandi); }, kScadenza)) << Pila();
        const QSet<quint32> prima = Presenti();
        Clic(m_principale.cornice.topLeft() + QPoint(dx, 47));
        quint32 aperta = 0;
        EXPECT_TRUE(Attendi(
            [&] {
                aperta = Nuova(prima);
                return aperta != 0 && DavantiColFuoco(aperta);
            },
            kScadenza))
            << nome << " is not in front with the focus: " << Pila() << "; the focus on "
            << Titolo(Attiva()).toStdString();
        ASSERT_NE(aperta, 0u) << "the toolbar's " << nome << " opened nothing";
        // Back in Comandi, closed by Escape.
        X({"xdotool", "windowactivate", QString::number(comandi)});
        ASSERT_TRUE(Attendi([&] { return Attiva() == comandi; }, kScadenza)) << "Comandi has not the focus";
        Tasti(QStringLiteral("Escape"));
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(comandi); }, kScadenza)) << "Escape did not close Comandi";
        EXPECT_TRUE(Attendi([&] { return SopraA(aperta, ricezione.id); }, kScadenza))
            << "after Comandi closed " << nome << " is under the reception: " << Pila();
        // Held in sight, not only for a moment.
        Assestato();
        EXPECT_FALSE(Attendi([&] { return !SopraA(aperta, ricezione.id); }, 1500)) << "after Comandi closed: " << Pila();
        Chiudi(aperta, ricezione.id);
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(aperta); }, kScadenza));
    }
}

} // namespace
} // namespace velkor::prova

// ---- the console never hangs in its windows --------------------------------------------------

namespace velkor::prova {
namespace {

// The alarm's map comes while the camera the operator asked for from the
// camera panel is in front; from the map he asks for the same camera by its
// item, closes it, asks for it again and leaves the map with Escape, the
// camera still in sight over the panel. Each
// window is kept above the one it is opened from: the map above the camera
// and then the camera above the map would be a loop of windows each kept
// above the other, in which the program looks for the top without end. The
// console goes on: Escape closes the map, and the next alarm (the vault's,
// which here asks for an acknowledgement too) shows its map and its
// acknowledgement window, and is acknowledged.
TEST_F(DesktopSequenzeTest, MappaETelecameraApertaDaLeiNonFermanoLaConsole)
{
    // On the main map "Banca centro", at 100,100 pixels of its picture, the
    // demo recorder's camera 1 (recorder 001, camera 01).
    const auto prepara = [this] {
        Database mappe = Database::Apri(m_dir.path(), QStringLiteral("Mappe.MDB"));
        mappe.Execute(QStringLiteral("INSERT INTO Item (idMappa, TipoItem, \"Left\", \"Top\", Dati) "
                                     "VALUES (1, 12, 1500, 1500, '00101')"));
        mappe.Chiudi();
        CaveauConRiconoscimento();
    };
    // The alarms come when the test raises them: the first once the camera
    // is asked for, the vault's once the map is left.
    if (!AvviaConAllarmiDelTest(QStringLiteral("3"), true, prepara))
        return SaltaSenzaDesktop();
    // The reception open under the panel: the cameras the console shows by
    // itself sit beside its event list.
    ASSERT_NE(ApriRicezione().id, 0u) << "the reception window did not open";
    const quint32 pannello = ApriPannelloTelecamere();
    ASSERT_NE(pannello, 0u) << "the toolbar's Pannello telecamere opened nothing";
    ClicA(pannello, kIconaTelecamera.x(), kIconaTelecamera.y(), 2);
    FinestraX camera;
    ASSERT_TRUE(Attendi([&] { return (camera = PerTitolo(QStringLiteral("^01-"))).id != 0 && Attiva() == camera.id; },
                        kScadenza))
        << "the double click on 01-01 gave no camera in front: " << Pila();
    ASSERT_EQ(PerTitolo(QStringLiteral("^Banca centro")).id, 0u) << "the alarm came before the camera was asked for";
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    const quint32 mappa = AttendiPerTitolo(QStringLiteral("^Banca centro$"), kScadenza).id;
    ASSERT_NE(mappa, 0u) << "the alarm showed no map";
    ASSERT_NO_FATAL_FAILURE(Riconosci(ack.id));
    // The map came while he worked in the camera he asked for from the
    // full-screen panel: it waits below the panel until he turns to it (the
    // window manager's switch to it).
    X({"xdotool", "windowactivate", QString::number(mappa)});
    ASSERT_TRUE(Attendi([&] { return SopraA(mappa, pannello); }, kScadenza))
        << "the alarm's map stayed below the camera panel: " << Pila();
    // He looks at the map come in front before he clicks on it: a press
    // within the second of its coming would not count there.
    ASSERT_TRUE(VistaDaUnSecondo(mappa));
    // The camera's item on the map, then an empty corner of the map.
    constexpr QPoint kItemCamera{456, 279};
    const auto ChiediCamera = [&] {
        ClicA(mappa, kItemCamera.x(), kItemCamera.y());
        EXPECT_TRUE(Attendi([&] { return (camera = PerTitolo(QStringLiteral("^01-"))).id != 0 && Attiva() == camera.id; },
                            kScadenza))
            << "the camera's item gave no camera in front: " << Pila();
        ClicA(mappa, 20, -20);
        EXPECT_TRUE(Attendi([&] { return Attiva() == mappa; }, kScadenza)) << "a click on the map left the focus on "
                                                                           << Titolo(Attiva()).toStdString();
    };
    ChiediCamera();
    X({"xdotool", "windowactivate", QString::number(camera.id)});
    Attendi([&] { return Attiva() == camera.id; }, kScadenza);
    Tasti(QStringLiteral("alt+F4"));
    ASSERT_TRUE(Attendi([&] { return PerTitolo(QStringLiteral("^01-")).id == 0; }, kScadenza)) << "the camera did not close";
    ChiediCamera();
    Tasti(QStringLiteral("Escape"));
    // A console that hangs answers nothing more: every wait below is bounded.
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(mappa); }, kScadenza))
        << "Escape did not close the map: the console does not answer";
    // The camera he asked for stays in sight over the full-screen panel.
    EXPECT_TRUE(Attendi([&] { return (camera = PerTitolo(QStringLiteral("^01-"))).id != 0 && SopraA(camera.id, pannello); },
                        kScadenza))
        << "the camera asked for went under the camera panel when the map closed: " << Pila();
    Allarme(2, 0x03);
    const FinestraX altro = AttendiRiconoscimento();
    ASSERT_NE(altro.id, 0u) << "the vault's alarm showed no acknowledgement window: the console does not answer";
    EXPECT_NE(AttendiPerTitolo(QStringLiteral("^Banca centro - caveau$"), kScadenza).id, 0u)
        << "the vault's alarm showed no map: " << Pila();
    const qsizetype riconosciuti = Righe(38).size();
    ASSERT_NO_FATAL_FAILURE(Riconosci(altro.id));
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() > riconosciuti; }, kScadenza))
        << "the vault's alarm was not acknowledged";
}

// The answer windows the console opens by itself stay in sight when the
// operator minimises the main window: the server password window (asked for
// by the toolbar's Password, for a link to a server that asks for it) and
// the acknowledgement window of the demo's first alarm. Tied to the main
// window, the window manager would hide them with it.
TEST_F(DesktopAllarmeTest, LeFinestreDiRispostaRestanoInVistaConLaPrincipaleRidotta)
{
    // A link to server 02, which asks for its operator's password; at an
    // address where nothing answers.
    const auto prepara = [this] {
        Database links = Database::Apri(m_dir.path(), kFileLinks);
        links.Execute(QStringLiteral("INSERT INTO Config (Tipo, Descrizione, IDSeriale, Porta, Baude, Parita, DataBit, "
                                     "StopBit, MA0, MA1, MA2, MA3, Remoto, TimeOut) VALUES ('MON', 'Server prova', 7, "
                                     "200, '9600', 'N', '8', '1', 127, 0, 0, 4, -1, 1)"));
        links.Chiudi();
    };
    // The alarm comes once the password window is open.
    if (!AvviaConAllarmiDelTest(QStringLiteral("1"), false, prepara))
        return SaltaSenzaDesktop();
    // The toolbar's Password, from the main window's left.
    constexpr int kBottonePassword = 212;
    X({"xdotool", "windowactivate", QString::number(m_principale.id)});
    Attendi([&] { return Attiva() == m_principale.id; }, kScadenza);
    Clic(m_principale.cornice.topLeft() + QPoint(kBottonePassword, 47));
    FinestraX password;
    ASSERT_TRUE(Attendi([&] { return (password = PerTitolo(QStringLiteral("^02 Server prova$"))).id != 0; }, kScadenza))
        << "Password opened no server password window: " << Pila();
    Allarme(1, 0x01);
    FinestraX ack;
    ASSERT_TRUE(Attendi([&] { return (ack = PerTitolo(QStringLiteral("^Riconoscimento evento$"))).id != 0; }, 90000))
        << "the alarm opened no acknowledgement window: " << Pila();
    // Minimised as the operator does it from the title bar (the window
    // manager may take a moment to take the first request).
    const auto Ridotta = [&](quint32 id) {
        return X({"xprop", "-id", QString::number(id), "_NET_WM_STATE"}).contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
    };
    ASSERT_TRUE(Attendi(
        [&] {
            X({"xdotool", "windowminimize", QString::number(m_principale.id)});
            return Attendi([&] { return Ridotta(m_principale.id); }, 2000);
        },
        kScadenza))
        << "the main window was not minimised";
    // The window manager has hidden what it hides with the main window, and
    // the console has done what it does then.
    ASSERT_TRUE(Assestato());
    for (const FinestraX& f : {password, ack}) {
        const std::string nome = Titolo(f.id).toStdString();
        EXPECT_TRUE(Visibile(f.id) && !Ridotta(f.id)) << nome << " went with the minimised main window";
        const QRect cornice = Geometria(f.id).cornice;
        EXPECT_TRUE(m_principale.cornice.intersects(cornice))
            << nome << " is out of sight at " << cornice.x() << "," << cornice.y();
    }
}

} // namespace
} // namespace velkor::prova

// ---- NEW TEST CASES: the operator's trial ---------------------------------------------------

namespace velkor::prova {
namespace {

// The operator list, laid out by its contents and placed at the centre of
// the main window, opens there, frame and all, at its first opening as at
// every later one.
TEST_F(DesktopFinestreOperatoreTest, LaListaOperatoriSiApreSempreAlCentroDellaPrincipale)
{
    AvviaConsoleSuX();
    const QPoint centro = m_principale.cornice.center();
    std::optional<QRect> prima;
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        const quint32 id = Apri(QStringLiteral("alt+i o"));
        ASSERT_NE(id, 0u) << "the operator list did not open";
        const QRect cornice = Geometria(id).cornice;
        EXPECT_LE(std::abs(cornice.center().x() - centro.x()), 1) << cornice.x() << "," << cornice.y();
        EXPECT_LE(std::abs(cornice.center().y() - centro.y()), 1) << cornice.x() << "," << cornice.y();
        if (prima)
            EXPECT_EQ(cornice.topLeft(), prima->topLeft()) << "opening " << volta;
        prima = cornice;
        Tasti(QStringLiteral("Escape"));
        ASSERT_TRUE(Attendi([&] { return !Presenti().contains(id); }, kScadenza)) << "the operator list did not close";
    }
}

// A press on the acknowledgement window's title bar (where another
// program's pop-up may have lain a moment before, or on a console read late)
// brings it forward with the keyboard, but does not turn the operator to
// it: Tab then Return are held, with the hint that it waits for a click
// inside it or the chord. A click inside it turns him, with the keyboard on
// none of its buttons; Tab to Riconosci and Return acknowledge at once.
TEST_F(DesktopSequenzeTest, UnaPressioneSullaBarraDelTitoloPortaDavantiMaNonRivolgeAlRiconoscimento)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2")))
        return SaltaSenzaDesktop();
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    ClicSulTitolo(ack.id);
    ASSERT_TRUE(Attendi([&] { return Attiva() == ack.id; }, kScadenza))
        << "the press on the title bar did not bring the window forward with the keyboard";
    Tasti(QStringLiteral("Tab"));
    Tasti(QStringLiteral("Return"));
    // The console answers the Return: its hint shows that the key was held.
    EXPECT_TRUE(Attendi([&] { return MenuAperto() || !Presenti().contains(ack.id); }, kScadenza))
        << "no sign of the Return";
    EXPECT_TRUE(Presenti().contains(ack.id)) << "Return after a press on the title bar acknowledged";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written after a press on the title bar";
    ClicA(ack.id, 8, -8);
    Tasti(QStringLiteral("Tab Return"));
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(ack.id); }, kScadenza))
        << "Tab and Return after a click inside the window did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return !Righe(38).isEmpty(); }, kScadenza)) << "no acknowledgement row";
}

// The operator types in the peripheral editor's note, his pointer resting
// where he clicked in it, when the alarm's acknowledgement window comes: it
// comes beside the editor, its frame (the window manager's title bar
// included) clear of the editor's frame and of his pointer.
TEST_F(DesktopSequenzeTest, AccantoAllaFinestraDoveSiScriveLaCorniceNonLaCopre)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    X({"xdotool", "type", "--delay", "120", "nota"});
    Allarme(1, 0x01);
    const FinestraX ack = RiconoscimentoIncorniciato();
    ASSERT_NE(ack.id, 0u);
    const QString dove = X({"xdotool", "getmouselocation", "--shell"});
    const QPoint puntatore(QRegularExpression(QStringLiteral("X=(\\d+)")).match(dove).captured(1).toInt(),
                           QRegularExpression(QStringLiteral("Y=(\\d+)")).match(dove).captured(1).toInt());
    QRect cornice;
    QRect suo;
    // Placed once framed: its place is read when it has settled.
    const bool libera = Attendi(
        [&] {
            cornice = Geometria(ack.id).cornice;
            suo = Geometria(editor).cornice;
            return !cornice.intersects(suo) && !cornice.contains(puntatore);
        },
        kScadenza);
    EXPECT_TRUE(libera) << "the acknowledgement's frame at " << cornice.x() << "," << cornice.y() << " "
                        << cornice.width() << "x" << cornice.height() << " covers the editor's at " << suo.x() << ","
                        << suo.y() << " " << suo.width() << "x" << suo.height() << " or the pointer at "
                        << puntatore.x() << "," << puntatore.y();
}
// The console starts with operators, and an alarm that asks for an
// acknowledgement comes before anyone has logged in: its window opens beside
// the login, frames counted, not under it.
TEST_F(DesktopSequenzeTest, AllAvvioIlRiconoscimentoNonStaSottoIlLogin)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0"), false, [this] { UnOperatore(); }))
        return SaltaSenzaDesktop();
    const FinestraX login = AttendiPerTitolo(QStringLiteral("^Inserire codice operatore"), kScadenza);
    ASSERT_NE(login.id, 0u) << "the login window did not open";
    Allarme(1, 0x01);
    const FinestraX ack = RiconoscimentoIncorniciato();
    ASSERT_NE(ack.id, 0u);
    QRect cornice;
    QRect suo;
    EXPECT_TRUE(Attendi(
        [&] {
            cornice = Geometria(ack.id).cornice;
            suo = Geometria(login.id).cornice;
            return !cornice.intersects(suo);
        },
        kScadenza))
        << "the acknowledgement's frame at " << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x"
        << cornice.height() << " lies under the login's at " << suo.x() << "," << suo.y() << " " << suo.width()
        << "x" << suo.height();
    EXPECT_EQ(Attiva(), login.id) << "the acknowledgement took the keyboard from the login";
}
// The operator types in the peripheral editor, which lies over the middle of
// the screen, his pointer resting in its middle, when the vault's alarm
// shows the event's pop-up "Messaggio": it opens beside the editor, its
// frame clear of the editor's and of his pointer.
TEST_F(DesktopSequenzeTest, IlMessaggioDellEventoNonSiApreSullaFinestraDoveSiScriveNeSottoIlPuntatore)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0"), false, [this] { ConMessaggioDegliAllarmi(); }))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    const QRect suo = Geometria(editor).cornice;
    const QPoint puntatore = suo.center();
    X({"xdotool", "mousemove", QString::number(puntatore.x()), QString::number(puntatore.y())});
    X({"xdotool", "type", "--delay", "120", "nota"});
    // The pop-up goes by itself after a few seconds: its frame is read as
    // the X server maps it, where it opens.
    Comparse comparse(m_x.Display());
    ASSERT_TRUE(comparse.Valida()) << "no connection of the test's own to the X server";
    Allarme(2, 0x03);
    QElapsedTimer venuto;
    QRect cornice;
    ASSERT_NE(comparse.Attendi(QStringLiteral("Messaggio"), 90000, venuto, cornice), 0u) << "the alarm showed no pop-up";
    ASSERT_FALSE(cornice.isEmpty()) << "the pop-up went before its frame could be read";
    EXPECT_FALSE(cornice.intersects(suo)) << "the pop-up's frame at " << cornice.x() << "," << cornice.y() << " "
                                          << cornice.width() << "x" << cornice.height() << " covers the editor's at "
                                          << suo.x() << "," << suo.y() << " " << suo.width() << "x" << suo.height();
    EXPECT_FALSE(cornice.contains(puntatore)) << "the pop-up opened under his resting pointer";
}
// The operator rests his pointer in the middle of the screen, where the
// acknowledgement window centres, and types nothing: the window comes clear
// of his pointer, so the click he aims at what lay there lands there.
TEST_F(DesktopSequenzeTest, IlRiconoscimentoNonSiApreSottoIlPuntatoreFermo)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    const QPoint puntatore(640, 512);
    X({"xdotool", "mousemove", QString::number(puntatore.x()), QString::number(puntatore.y())});
    Allarme(1, 0x01);
    const FinestraX ack = RiconoscimentoIncorniciato();
    ASSERT_NE(ack.id, 0u);
    QRect cornice;
    EXPECT_TRUE(Attendi([&] { return !(cornice = Geometria(ack.id).cornice).contains(puntatore); }, kScadenza))
        << "the acknowledgement's frame at " << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x"
        << cornice.height() << " lies under the resting pointer";
}
} // namespace
} // namespace velkor::prova
