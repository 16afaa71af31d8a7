// Every window the main window's menus and toolbar open gives the main window
// back however it is closed: here by close(), as the window manager's close
// button and Alt+F4 do (Escape, which needs an active window, is tried under
// a real X server by tests/sistema/desktop_finestre_test.cpp).
#include "tests/console/shell/shell_prova.h"
#include "tests/support/attesa_finestre.h"

#include "console/events/stack_finestre.h"
#include "console/shell/windows/frmbase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>

namespace velkor::prova {
namespace {

class ChiusuraFinestreTest : public ShellProva {
protected:
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w->isVisible() && !qobject_cast<frmbase*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellProva::TearDown();
    }

    static QSet<QWidget*> Visibili()
    {
        QSet<QWidget*> visibili;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visibili.insert(w);
        return visibili;
    }
};

// The windows a click opens over the main window, found as the visible
// top-level windows that were not there before the click.
QList<QWidget*> Nuove(const QSet<QWidget*>& prima)
{
    QList<QWidget*> nuove;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !prima.contains(w))
            nuove.append(w);
    return nuove;
}

// The menu entries and toolbar buttons of the main window that open a window.
std::vector<std::pair<const char*, QAction*>> VociCheApronoFinestre(frmbase& f)
{
    return {
        {"mnuImpostaPeriferiche", f.mnuImpostaPeriferiche}, {"mnuElPerAlfabetico", f.mnuElPerAlfabetico},
        {"mnuElPerCodice", f.mnuElPerCodice},               {"mnuImpostaOperatori", f.mnuImpostaOperatori},
        {"mnuElOpAlfabetico", f.mnuElOpAlfabetico},         {"mnuElOpCodice", f.mnuElOpCodice},
        {"relaymnu", f.relaymnu},                           {"VideoCameramnu", f.VideoCameramnu},
        {"VideoTapeMnu", f.VideoTapeMnu},                   {"mnuMappe", f.mnuMappe},
        {"mnuEventi", f.mnuEventi},                         {"mnuImpostaSensori", f.mnuImpostaSensori},
        {"mnuMappaIcone", f.mnuMappaIcone},                 {"mnuMappaPannello", f.mnuMappaPannello},
        {"mnurelayicone", f.mnurelayicone},                 {"MnuDimensione", f.MnuDimensione},
        {"mnuTerminali", f.mnuTerminali},                   {"MnuCollegamento", f.MnuCollegamento},
        {"mnuricezione", f.mnuricezione},                   {"LedMnu", f.LedMnu},
        {"mnuPannello", f.mnuPannello},                     {"MnuRicerca", f.MnuRicerca},
        {"MnuVerbali", f.MnuVerbali},                       {"mnuArchAuto", f.mnuArchAuto},
        {"mnuinfo", f.mnuinfo},                             {"Toolbar1_1", f.Buttons[1]},
        {"Toolbar1_3", f.Buttons[3]},                       {"Toolbar1_9", f.Buttons[9]},
        {"Toolbar1_11", f.Buttons[11]},                     {"Toolbar1_13", f.Buttons[13]},
        {"Toolbar1_15", f.Buttons[15]},
    };
}

TEST_F(ChiusuraFinestreTest, OgniFinestraDelMenuChiusaDalGestoreDelleFinestreRestituisceLaPrincipale)
{
    frmbase f;
    f.Carica();
    f.show();
    const qint16 profondita = gProfonditaStack;
    const auto voci = VociCheApronoFinestre(f);
    for (const auto& [nome, voce] : voci) {
        SCOPED_TRACE(nome);
        const QSet<QWidget*> prima = Visibili();
        voce->trigger();
        // Windows that a window without its data refuses to open (with a
        // message) are not part of this check.
        for (QWidget* finestra : Nuove(prima))
            finestra->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Windows without a close box close only by their own buttons.
        bool aperta = false;
        for (QWidget* finestra : Nuove(prima))
            aperta = aperta || (finestra->windowFlags().testFlag(Qt::CustomizeWindowHint)
                                && !finestra->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        if (aperta) {
            for (QWidget* finestra : Nuove(prima))
                delete finestra;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(Nuove(prima).isEmpty());
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(gProfonditaStack, profondita);
    }
}

// Every window a menu entry or toolbar button opens has a title bar that
// names it: a caption of its own (without one the window manager shows the
// program's name) without the menus' "&"; a window without a close box keeps
// its title bar. The exit question too, titled as its menu entry.
TEST_F(ChiusuraFinestreTest, OgniFinestraDelMenuHaUnaBarraDelTitoloCheLaNomina)
{
    frmbase f;
    f.Carica();
    f.show();
    auto voci = VociCheApronoFinestre(f);
    voci.emplace_back("mnuUscita", f.mnuUscita);
    for (const auto& [nome, voce] : voci) {
        SCOPED_TRACE(nome);
        const QSet<QWidget*> prima = Visibili();
        voce->trigger();
        for (QWidget* finestra : Nuove(prima)) {
            const QString titolo = finestra->windowTitle();
            SCOPED_TRACE(finestra->objectName().toStdString() + " \"" + titolo.toStdString() + "\"");
            EXPECT_FALSE(titolo.trimmed().isEmpty());
            EXPECT_NE(titolo, QCoreApplication::applicationName());
            EXPECT_FALSE(titolo.contains(QLatin1Char('&')));
            EXPECT_FALSE(finestra->windowFlags().testFlag(Qt::FramelessWindowHint));
        }
        for (QWidget* finestra : Nuove(prima))
            finestra->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* finestra : Nuove(prima))
            delete finestra;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every menu caption of the design that carries an accelerator keeps it in
// both languages, distinct within the menu bar and within the set-up menu
// ("S&tampanti" beside "&Periferiche" in Italian), and Alt with the
// letter opens the menu.
TEST_F(ChiusuraFinestreTest, IMenuHannoIlLoroAcceleratoreInEntrambeLeLingue)
{
    frmbase f;
    f.Carica();
    f.show();
    f.activateWindow();
    for (const qint16 lingua : {2, 1}) {
        SCOPED_TRACE(lingua);
        f.mnuLingua[lingua]->trigger();
        const std::vector<std::vector<QAction*>> gruppi = {
            {f.mnuImpostazione, f.MnuCollegamenti, f.mnuricezione, f.mnuArchivio, f.mnuPassword, f.mnuUscita},
            {f.mnuImpostaPeriferiche, f.mnuImpostaOperatori, f.mnuEventi, f.MnuIcone, f.mnuImpostaStampanti,
             f.mnuImpostaVersione},
        };
        for (const auto& gruppo : gruppi) {
            QSet<QChar> lettere;
            for (QAction* voce : gruppo) {
                const QString testo = voce->text();
                const qsizetype segno = testo.indexOf(QLatin1Char('&'));
                ASSERT_TRUE(segno >= 0 && segno + 1 < testo.size()) << testo.toStdString();
                const QChar lettera = testo[segno + 1].toLower();
                EXPECT_FALSE(lettere.contains(lettera)) << testo.toStdString();
                lettere.insert(lettera);
            }
        }
        // The tool tips read the same texts without the sign.
        EXPECT_FALSE(f.Buttons[9]->toolTip().contains(QLatin1Char('&')));
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, prova::kAttesaAssestamento));
    QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(f.mnuImpostazione->menu()->isVisible());
    f.mnuImpostazione->menu()->close();
}

} // namespace
} // namespace velkor::prova
