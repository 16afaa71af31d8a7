/*
 * Runs the language text editor and the windows opened from it on a real LangC9.mdb in a test
 * folder. The usual path is to insert rows of EvId, open the file in the main window, move or
 * search, and read the texts back from its boxes; a changed text is saved by moving to another
 * row. Modal windows are handled by callbacks registered before the click that opens them, while
 * Find and Copy/Move/Swap return at once and hold the main window disabled until they go. The name
 * check, the chooser and the placement of dialogs are tested without a database.
 */
#include "utilities/panellang/windows/frmlingue.h"

#include "common/platform/schema.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/finestre_modali.h"
#include "tests/support/finestre_utilita.h"
#include "utilities/comune/windows/frmopen.h"
#include "utilities/panellang/lingue.h"
#include "utilities/panellang/windows/centra_su_lingue.h"
#include "utilities/panellang/windows/frmfind.h"
#include "utilities/panellang/windows/frmmove.h"
#include "utilities/panellang/windows/frmnmevent.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

namespace velkor::panellang {
namespace {

// Makes an empty LangC9.mdb and a main window that is neither shown nor connected to it. A test
// inserts its rows first and then calls ApriDatabase. Beeps from the tool windows land in m_beep
// too, as they sound through the main window's hook.
class FrmLingueTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        m_percorso = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("LangC9.mdb"));
        m_finestra = std::make_unique<FrmLingue>();
        m_finestra->suona = [this] { ++m_beep; };
    }

    // Inserts rows with a text in the first language alone, "t" and the code: 600 gives "t600".
    // The other language columns stay NULL and show as empty boxes, so a text found there was put
    // there by the test.
    void Codici(std::initializer_list<int> codici)
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("LangC9.mdb"));
        for (const int c : codici)
            db.Execute(QStringLiteral("INSERT INTO EvId (EventCode, OutputEvId1) VALUES (?, ?)"),
                       {c, QStringLiteral("t%1").arg(c)});
    }

    // The main window shown on rows 600, 650 and 700.
    void MostraConCodici()
    {
        Codici({600, 650, 700});
        // ASSERT leaves just this helper, not the test that called it. Callers therefore wrap the
        // call in ASSERT_NO_FATAL_FAILURE, or they would go on with a window that has no rows.
        ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
        m_finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get(), prova::kAttesaAssestamento));
    }

    QString m_percorso;
    std::unique_ptr<FrmLingue> m_finestra;
    int m_beep = 0;
};

// A name can be refused in two ways: "abc", too short, with a beep; "LANG.MDB" without one. Case
// counts here, unlike in NomeDatabaseAccettato, which takes "A.MDB".
TEST(EsaminaNome, TreCaratteriSuonanoMaiuscoleTacciono)
{
    EXPECT_EQ(EsaminaNome(QStringLiteral("abc")), EsameNome::RifiutatoConBeep);
    EXPECT_EQ(EsaminaNome(QStringLiteral("LANG.MDB")), EsameNome::RifiutatoSilenzioso);
    EXPECT_EQ(EsaminaNome(QStringLiteral("lang.mdb")), EsameNome::Accettato);
}

// With no current row, Enter in a text box and the moves to the next and last row must do nothing,
// and the code shown is 0. The signal is emitted by hand because the window is not shown and has
// no focus.
TEST_F(FrmLingueTest, UnaTabellaVuotaNonFallisce)
{
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    Q_EMIT m_finestra->Testo(1)->returnPressed();
    m_finestra->Successivo();
    m_finestra->Ultimo();
    EXPECT_EQ(m_finestra->CodiceMostrato(), 0);
}

TEST_F(FrmLingueTest, UnaRigaCambiataSiSalvaSpostandosi)
{
    Codici({600, 601});
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    EXPECT_EQ(m_finestra->CodiceMostrato(), 600);
    m_finestra->Testo(3)->setText(QStringLiteral("nuovo"));
    // QLineEdit clears this flag in setText, while typing sets it. It is set by hand so that the
    // row counts as changed by a person when the move comes to save it.
    m_finestra->Testo(3)->setModified(true);
    m_finestra->Successivo();
    EXPECT_EQ(m_finestra->CodiceMostrato(), 601);
    // Going to 601 and back fills the boxes again from the table, so the text read below is the
    // stored one. The first language still has "t600": saving one box does not disturb another.
    m_finestra->Primo();
    EXPECT_EQ(m_finestra->Testo(3)->text(), QStringLiteral("nuovo"));
    EXPECT_EQ(m_finestra->Testo(1)->text(), QStringLiteral("t600"));
}

// Find starts with the code of the current row, 600, and knows the highest one, 700. "000" sounds
// and finds nothing, 800 is above the highest and disables the button, and 650 moves to its row
// and frees the main window.
TEST_F(FrmLingueTest, TrovaConZeroSuonaESenzaRigaRestaSullUltima)
{
    Codici({600, 650, 700});
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    auto* trova = new FrmFind(*m_finestra);
    EXPECT_FALSE(m_finestra->isEnabled());
    EXPECT_EQ(trova->NmFind()->text(), QStringLiteral("600"));
    EXPECT_EQ(trova->Massimo(), 700);
    trova->NmFind()->setText(QStringLiteral("000"));
    trova->Trova();
    EXPECT_EQ(m_beep, 1);
    trova->NmFind()->setText(QStringLiteral("800"));
    EXPECT_FALSE(trova->PulsanteTrova()->isEnabled());
    trova->NmFind()->setText(QStringLiteral("650"));
    trova->Trova();
    EXPECT_EQ(m_finestra->CodiceMostrato(), 650);
    EXPECT_TRUE(m_finestra->isEnabled());
    delete trova;

    trova = new FrmFind(*m_finestra);
    // 620 lies within the range but has no row. The search sounds no error: it ends on the last
    // row, 700.
    trova->NmFind()->setText(QStringLiteral("620"));
    trova->Trova();
    EXPECT_EQ(m_finestra->CodiceMostrato(), 700);
    delete trova;
    EXPECT_TRUE(m_finestra->isEnabled());
}

// The windows the main window's buttons open, as a person meets them: each
// with a title bar to move it by and its caption, without the close box
// where the window was drawn without a border; each above the main window.
TEST_F(FrmLingueTest, OgniFinestraHaLaSuaBarraDelTitoloSopraLaPrincipale)
{
    Codici({600});
    // The file has a name of its own, so the schema it is built from is named apart.
    const QString fonte = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("fonte.mdb"), QStringLiteral("langc9"));
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    m_finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get(), prova::kAttesaAssestamento));
    // Finds a window that is already open, by object name. It is needed for the two windows that
    // are not modal, since their click returns while they are still up; hidden ones of the same
    // name are passed over.
    const auto finestraAperta = [](const QString& nome) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nome && w->isVisible())
                return w;
        return nullptr;
    };
    struct Caso {
        const char* pulsante;
        QString finestra;
        QString titolo;
        bool chiusura;
        bool modale;
    };
    // The first flag says whether a close box is expected, which is so for "Event Code" alone. The
    // second picks the path below: a modal window is checked from a callback, the others after the
    // click.
    const Caso casi[] = {
        {"Select Database", "frmOpen", "Select DataBase", false, true},
        {"Add Code", "FrmNmEvent", "Event Code", true, true},
        {"Find", "FrmFind", "Message Number", false, false},
        {"Copy/Move/Swap", "frmmove", "Copy/Move/Swap", false, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.pulsante);
        bool vista = false;
        const auto guarda = [&](QWidget* w) {
            vista = true;
            EXPECT_TRUE(prova::BarraDelTitolo(w, caso.titolo, caso.chiusura));
            EXPECT_TRUE(prova::TenutaSopra(w, m_finestra.get()));
            EXPECT_TRUE(w->isEnabled());
        };
        if (caso.modale)
            prova::QuandoSiApre(caso.finestra, [&](QWidget* w) {
                guarda(w);
                static_cast<QDialog*>(w)->reject();
            });
        ASSERT_TRUE(prova::Clic(m_finestra.get(), QString::fromLatin1(caso.pulsante)));
        if (!caso.modale) {
            QWidget* w = finestraAperta(caso.finestra);
            ASSERT_NE(w, nullptr);
            guarda(w);
            w->close();
            // Closing may just queue the deletion, and the test doesn't return to an event loop
            // here. Handling the queued deletions at once makes the window go before the next case
            // and before the check that the main window is enabled.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(vista);
        EXPECT_TRUE(m_finestra->isEnabled());
    }
    // "Load From Database": the chooser, then frmload.
    bool vista = false;
    // One click leads through two modal windows, so both callbacks are set before it. The chooser
    // gets the full path of the source, and its acceptance opens frmload.
    prova::QuandoSiApre(QStringLiteral("frmOpen"), [&](QWidget* w) {
        EXPECT_TRUE(prova::BarraDelTitolo(w, QStringLiteral("Select DataBase"), false));
        auto* chooser = static_cast<utilita::FrmOpen*>(w);
        chooser->NomeFile()->setText(fonte);
        chooser->Seleziona();
    });
    prova::QuandoSiApre(QStringLiteral("frmload"), [&](QWidget* w) {
        vista = true;
        EXPECT_TRUE(prova::BarraDelTitolo(w, QStringLiteral("Load From Database"), false));
        EXPECT_TRUE(prova::TenutaSopra(w, m_finestra.get()));
        EXPECT_TRUE(prova::Clic(w, QStringLiteral("&Cancel")));
    });
    ASSERT_TRUE(prova::Clic(m_finestra.get(), QStringLiteral("Load From Database")));
    EXPECT_TRUE(vista);
}

// A click on the main window, greyed while Find holds it, gives the keyboard
// back to Find; Find gone, the main window has it again.
TEST_F(FrmLingueTest, UnClicSullaPrincipaleTenutaDaFindRidaLaTastieraAFind)
{
    CustodisciFinestre();
    ASSERT_NO_FATAL_FAILURE(MostraConCodici());
    ASSERT_TRUE(prova::Clic(m_finestra.get(), QStringLiteral("Find")));
    QPointer<FrmFind> trova;
    // The button created the window, so the test has to look for it. The QPointer turns null when
    // the window is deleted, which is how its end is recognised below.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmFind*>(w); f && f->isVisible())
            trova = f;
    ASSERT_FALSE(trova.isNull());
    // Where the keyboard goes is decided by the active window, so Find must have become active
    // before the click is tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(trova, prova::kAttesaAssestamento));
    EXPECT_FALSE(m_finestra->isEnabled());

    EXPECT_EQ(prova::FuocoDopoIlClic(m_finestra.get(), trova), trova.data());
    EXPECT_EQ(QApplication::focusWidget(), trova->NmFind());
    EXPECT_FALSE(m_finestra->isEnabled());

    ASSERT_TRUE(prova::Clic(trova, QStringLiteral("Cancel")));
    EXPECT_TRUE(trova.isNull());
    EXPECT_TRUE(m_finestra->isEnabled());
    // The window system hands over activation in its own time, so the test waits for it instead of
    // checking once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_finestra.get(); }, prova::kAttesaAssestamento));
}

// Escape on "Find" and on the copy tools presses their Cancel: the window
// closes and the main window is usable, on the row it stood on.
TEST_F(FrmLingueTest, EscPremeCancelDiFindEDegliStrumenti)
{
    ApplicaTastoEsc();
    ASSERT_NO_FATAL_FAILURE(MostraConCodici());

    QPointer<FrmFind> trova = new FrmFind(*m_finestra);
    // With this attribute closing deletes the window, so a null QPointer shows that Escape closed
    // it and did not just hide it.
    trova->setAttribute(Qt::WA_DeleteOnClose);
    trova->show();
    EXPECT_FALSE(m_finestra->isEnabled());
    trova->NmFind()->setText(QStringLiteral("650"));
    ASSERT_TRUE(prova::EscSu(trova));
    EXPECT_TRUE(trova.isNull());
    EXPECT_TRUE(m_finestra->isEnabled());
    // The 650 typed before Escape must not be searched for: the row shown is 700, the last one.
    EXPECT_EQ(m_finestra->CodiceMostrato(), 700);

    QPointer<FrmMove> strumenti = new FrmMove(*m_finestra, m_finestra.get());
    strumenti->setAttribute(Qt::WA_DeleteOnClose);
    QStringList messaggi;
    strumenti->mostra = [&](const QString& m) { messaggi << m; };
    // Source and destination are chosen but nothing is applied. After Escape there must be no
    // message, and language 2 of the first row must still be empty.
    strumenti->ScegliDa(1);
    strumenti->ScegliA(2);
    strumenti->show();
    ASSERT_TRUE(prova::EscSu(strumenti));
    EXPECT_TRUE(strumenti.isNull());
    EXPECT_TRUE(messaggi.isEmpty());
    m_finestra->Primo();
    EXPECT_EQ(m_finestra->Testo(2)->text(), QString());
}

// Source and destination 3 and 3 are refused with a beep and no message. With source 1 the same
// destination works, and Setta(2) moves: "t600" is now in language 3 and language 1 is empty.
TEST_F(FrmLingueTest, StrumentoConStessaLinguaSuona)
{
    Codici({600});
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    FrmMove strumenti(*m_finestra);
    QStringList messaggi;
    strumenti.mostra = [&](const QString& m) { messaggi << m; };
    strumenti.ScegliDa(3);
    strumenti.ScegliA(3);
    strumenti.Setta(1);
    EXPECT_EQ(m_beep, 1);
    EXPECT_TRUE(messaggi.isEmpty());
    strumenti.ScegliDa(1);
    strumenti.Setta(2);
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Move completed!")});
    EXPECT_EQ(m_finestra->Testo(3)->text(), QStringLiteral("t600"));
    EXPECT_EQ(m_finestra->Testo(1)->text(), QString());
}

TEST(FrmOpen, UnNomeRifiutatoTieneApertoIlChooser)
{
    int beep = 0;
    int azioni = 0;
    // A folder of its own: the shared temporary folder changes under the
    // chooser's listing while other programs run.
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The chooser takes two functions: one judges the name, the other acts on it. Here a name
    // under four characters is refused with a beep and the window stays; the action returns false
    // on its first call and true on the second.
    utilita::FrmOpen chooser(QStringLiteral("Select DataBase"), QStringLiteral("&Select"), cartella.path(),
                             [](const QString& nome) {
                                 return utilita::FrmOpen::Esame{nome.size() < 4
                                                                    ? utilita::FrmOpen::Verdetto::RifiutatoResta
                                                                    : utilita::FrmOpen::Verdetto::Accettato,
                                                                nome.size() < 4};
                             },
                             [&](const QString&) { return ++azioni > 1; });
    chooser.suona = [&] { ++beep; };
    chooser.NomeFile()->setText(QStringLiteral("abc"));
    chooser.Seleziona();
    EXPECT_EQ(beep, 1);
    // A refused name does not reach the action, so its count is still 0 and the two calls below
    // are its first and second.
    EXPECT_EQ(azioni, 0);
    chooser.NomeFile()->setText(QStringLiteral("x.mdb"));
    chooser.Seleziona(); // the action refuses: the chooser stays
    EXPECT_TRUE(chooser.Scelto().isEmpty());
    chooser.Seleziona();
    // The temporary folder may be reached through a link, and the chosen path is compared in its
    // resolved form.
    EXPECT_EQ(chooser.Scelto(), QDir(cartella.path()).canonicalPath() + QStringLiteral("/x.mdb"));
}

// The dialog goes to half the difference of the sizes: (800 - 200) / 2 = 300 and (400 - 100) / 2 =
// 150. At a width of exactly 640 there is no position at all, while 641 already centres. A dialog
// larger than the main window gets negative values, which are not cut to 0.
TEST(PosizioneSuLingue, CentrataTranneAllaLarghezzaDiProgetto)
{
    struct Caso {
        QSize principale, dialogo;
        std::optional<QPoint> attesa;
    };
    const Caso casi[] = {
        {{640, 400}, {200, 100}, std::nullopt}, // 9600 twips: the design place
        {{800, 400}, {200, 100}, QPoint(300, 150)},
        {{641, 400}, {201, 100}, QPoint(220, 150)},
        {{300, 200}, {500, 300}, QPoint(-100, -50)}, // larger than the main window
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PosizioneSuLingue(c.principale, c.dialogo), c.attesa) << c.principale.width();
}

TEST_F(FrmLingueTest, EventCodeSiApreCentratoEAggiungeIlCodice)
{
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    // A width other than 640, or the dialog would not be centred. Position and size are taken
    // inside the callback, as the dialog is gone when AggiungiCodice returns.
    m_finestra->setFixedSize(800, 400);
    m_finestra->move(100, 50);
    QPoint posizione;
    QSize dimensione;
    prova::QuandoSiApre(QStringLiteral("FrmNmEvent"), [&](QWidget* finestra) {
        posizione = finestra->pos();
        dimensione = finestra->size();
        auto* dialogo = static_cast<FrmNmEvent*>(finestra);
        dialogo->NmEvent()->setText(QStringLiteral("600"));
        dialogo->Ok();
    });
    m_finestra->AggiungiCodice();
    EXPECT_EQ(posizione, QPoint(100 + (800 - dimensione.width()) / 2, 50 + (400 - dimensione.height()) / 2));
    EXPECT_EQ(m_finestra->CodiceMostrato(), 600);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "&Load" keeps frmload up with its gauge while the languages load, then
// closes it; the main window shows the loaded row.
TEST_F(FrmLingueTest, IlCaricamentoMostraLIndicatoreEPoiChiudeLaFinestra)
{
    // Code 600 exists in both files and 700 in the source alone, so the load has one row to fill
    // in and one to add.
    Codici({600});
    const QString fonte = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("fonte.mdb"), QStringLiteral("langc9"));
    Database::Apri(m_dir.path(), QStringLiteral("fonte.mdb"))
        .Execute(QStringLiteral("INSERT INTO EvId (EventCode, OutputEvId4) VALUES (600, 'quattro'), (700, 'sette')"));
    ASSERT_TRUE(m_finestra->ApriDatabase(m_percorso));
    m_finestra->show();
    QList<bool> visibileDurante;
    bool chiusaAllaFine = false;
    prova::QuandoSiApre(QStringLiteral("frmOpen"), [&](QWidget* finestra) {
        auto* chooser = static_cast<utilita::FrmOpen*>(finestra);
        chooser->NomeFile()->setText(fonte);
        chooser->Seleziona();
    });
    prova::QuandoSiApre(QStringLiteral("frmload"), [&](QWidget* finestra) {
        auto* indicatore = finestra->findChild<QProgressBar*>();
        ASSERT_TRUE(indicatore);
        EXPECT_FALSE(indicatore->isVisible());
        // Notes at each step of the gauge whether it and its window can be seen. The window is the
        // context of the connection, so the link ends with it.
        QObject::connect(indicatore, &QProgressBar::valueChanged, finestra, [&, finestra, indicatore] {
            visibileDurante << (finestra->isVisible() && indicatore->isVisible());
        });
        // True just when the gauge had moved before the window finished, which tells a close after
        // the load from a close ahead of it.
        QObject::connect(static_cast<QDialog*>(finestra), &QDialog::finished, finestra,
                         [&, finestra] { chiusaAllaFine = !visibileDurante.isEmpty(); });
        // Ticks language 4 and clears the others, whatever their initial state. The first language
        // keeps "t600" for that reason, while "quattro" arrives in the fourth.
        for (QCheckBox* casella : finestra->findChildren<QCheckBox*>())
            casella->setChecked(casella->text() == QStringLiteral("Language 4"));
        for (QPushButton* bottone : finestra->findChildren<QPushButton*>())
            if (bottone->text() == QStringLiteral("&Load"))
                bottone->click();
    });
    m_finestra->CaricaDaDatabase();
    // An empty list contains no false either, so the next check means something once at least one
    // step was noted.
    ASSERT_FALSE(visibileDurante.isEmpty());
    EXPECT_FALSE(visibileDurante.contains(false)) << visibileDurante.size();
    EXPECT_TRUE(chiusaAllaFine);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_finestra->CodiceMostrato(), 600);
    EXPECT_EQ(m_finestra->Testo(4)->text(), QStringLiteral("quattro"));
    EXPECT_EQ(m_finestra->Testo(1)->text(), QStringLiteral("t600"));
    m_finestra->Ultimo();
    EXPECT_EQ(m_finestra->CodiceMostrato(), 700);
}

// Each of the ten boxes carries its language's name, as the console's
// language menu names them.
TEST_F(FrmLingueTest, OgniCasellaPortaIlNomeDellaSuaLingua)
{
    // Set before this test makes a window of its own; the fixture's window already exists and was
    // built under the earlier setting. The object is shared by the whole program, so the language
    // goes back to 1 at the end.
    TestiLingua::Istanza().SetLingua(2);
    FrmLingue finestra;
    const QStringList nomi = {"Italian", "English", "French", "German", "Spanish",
                              "Portuguese", "Dutch", "Greek", "Polish", "Romanian"};
    // Boxes are numbered from 1 and the list from 0, so box 1 is compared with nomi[0], "Italian".
    // The buddy ties a label to the text box of the same number.
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(finestra.NomeLingua(n)) << n;
        EXPECT_EQ(finestra.NomeLingua(n)->text(), nomi[n - 1]);
        EXPECT_EQ(finestra.NomeLingua(n)->buddy(), finestra.Testo(n));
    }
    TestiLingua::Istanza().SetLingua(1);
}

TEST(CentraSuLingue, AllaLarghezzaDiProgettoIlDialogoRestaDovE)
{
    QWidget principale;
    principale.setFixedSize(640, 400); // 9600 twips
    principale.move(100, 50);
    QDialog dialogo(&principale);
    dialogo.resize(200, 100);
    CentraSuLingue(&dialogo, &principale);
    // Qt sets this attribute when a widget is moved explicitly, so it shows that no move took
    // place, which the position alone could not tell.
    EXPECT_FALSE(dialogo.testAttribute(Qt::WA_Moved));
    principale.setFixedSize(660, 400);
    CentraSuLingue(&dialogo, &principale);
    // At 660 wide the offsets are (660 - 200) / 2 = 230 and (400 - 100) / 2 = 150, added to the
    // main window's own corner at 100, 50.
    EXPECT_EQ(dialogo.pos(), QPoint(100 + 230, 50 + 150));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace velkor::panellang
