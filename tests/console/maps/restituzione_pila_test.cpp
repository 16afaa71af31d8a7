// Every window that takes a place on the window stack gives it back: the
// window is opened as the console opens it (over the main window, or over a
// site card when it acts on the unit below it), another window is opened over
// it (the reception window, and the password window, which disables the one
// below) and closed; the window is on top again at the same depth, enabled,
// with the focus, and the main window under it stays disabled.
#include "tests/console/maps/prova_click.h"
#include "tests/support/attesa_finestre.h"

#include "common/platform/database.h"
#include "console/devices/windows/frmtelecomandi.h"
#include "console/events/elenco_archivio.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/ricerca_archivio.h"
#include "console/events/scheda_sito.h"
#include "console/events/windows/fpassword.h"
#include "console/events/windows/frmcomandi.h"
#include "console/events/windows/frmelenco.h"
#include "console/events/windows/frmesclusione.h"
#include "console/events/windows/frmmultipli.h"
#include "console/events/windows/frmpesclusione.h"
#include "console/events/windows/frmrelecomandi.h"
#include "console/events/windows/frmricezione.h"
#include "console/events/windows/frmscheda.h"
#include "console/events/windows/registra_finestra.h"
#include "console/installation/windows/frmdestrosensore.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/windows/finestre_click.h"
#include "console/maps/windows/finestre_mappe.h"
#include "console/maps/windows/frmclickperiferica.h"
#include "console/maps/windows/frmclickrele.h"
#include "console/maps/windows/frmclicksensore.h"
#include "console/maps/windows/frmmappabmp.h"
#include "console/maps/windows/frmmappadwg.h"
#include "console/maps/windows/frmpannello.h"
#include "console/maps/windows/frmpannellorelay.h"
#include "console/maps/windows/frmpannellotelecamere.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

namespace velkor::prova {
namespace {

// Parameter: a window id the console pushes.
class RestituzionePilaTest : public ProvaClick, public testing::WithParamInterface<qint16> {
public:
    using CartellaProva::Percorso;
    using CartellaProva::ScriviFile;
    using ProvaClick::Clicca;
    using ProvaClick::UnitaTipo;
    using MappeProva::Item;
    using MappeProva::Mappa;

    // A unit's site card, the window below those that act on the unit below them.
    static void Scheda(qint16 key)
    {
        // A fatal assertion needs a function returning void and leaves just that function. A card
        // that fails to open is reported here, and Apri still carries on with its next statement.
        ASSERT_TRUE(MostraSchedaSito(key));
    }

    // One event in the live database, found by a search of everything.
    void RisultatoRicerca()
    {
        // The search takes its archive from this global while the row is inserted through
        // gPathDati, so both must lead to the same file for the event to be found.
        gArchivioRicerca = Percorso(QStringLiteral("evtres.mdb"));
        Database db = Database::Apri(gPathDati, QStringLiteral("evtres.mdb"));
        db.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, TipoEvento, NumZona, stato, "
                                  "OperatoreEvento) VALUES ('2026-12-05', '10:00:00', 5, 1, 1, '0000')"));
        // Default criteria set no filter that would leave the event out; without a result the list
        // window would have nothing to show.
        ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    }

protected:
    void SetUp() override
    {
        ProvaClick::SetUp();
        // The real windows, as the console wires them.
        CablaPorteComandi(m_porte);
        // The base fixture left the map windows unwired and replaced the command windows with
        // recorders. These assignments and the line above put the real ones in place, and they
        // must follow the base SetUp, which would undo them.
        FinestreClickMappe() = PorteFinestreClick();
        FinestreMappe() = PorteFinestreMappe();
        InitGiroMappe();
        gDimIcone = 0;
        ResetRicercaArchivio();
        ResetElencoArchivio();
        // The main window, busy under the windows opened from it.
        m_principale = std::make_unique<QWidget>();
        m_principale->show();
        // Two separate steps: the id is tied to the widget, then the same id is put on the stack
        // as the floor under the windows opened later.
        RegistraFinestra(kIdFinestraPrincipale, m_principale.get());
        AddFinestraAttiva(kIdFinestraPrincipale, -1);
        // The main window is left disabled, as it is beneath an open window, so that the test can
        // notice if closing an upper window wrongly enables it.
        m_principale->setEnabled(false);
    }

    void TearDown() override
    {
        // The list holds guarded pointers, since closing one window may delete another; a deleted
        // one reads as null and is skipped. The main window is left out because the fixture owns
        // it.
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w->isVisible() && w != m_principale.get())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reception window has its own call to destroy its instance, made after the closing
        // loop and followed by another round of deferred deletions.
        FrmRicezione::Distruggi();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The main window goes after the windows opened over it, and before the base fixture
        // resets the stack.
        m_principale.reset();
        ResetRicercaArchivio();
        ResetElencoArchivio();
        ProvaClick::TearDown();
    }

    std::unique_ptr<QWidget> m_principale;
};

// A window opened over the one on top, as the operator opens it; the window.
struct FinestraSopra {
    // nome labels a failure, id lets the test skip a window opened over itself, and apri opens the
    // window and returns it.
    const char* nome;
    qint16 id;
    std::function<QWidget*()> apri;
};

const FinestraSopra kRicezione{"FrmRicezione", kIdFinestraRicezione, [] {
                                   MostraRicezione();
                                   return static_cast<QWidget*>(FrmRicezione::Istanza());
                               }};
const FinestraSopra kPassword{"FPassword", kIdFinestraPassword, [] {
                                  FPassword::Mostra();
                                  return static_cast<QWidget*>(FPassword::Aperta());
                              }};

// Prepares what the window needs, opens it and returns it. An id without a case returns null and
// fails the test's first assertion, so an id added to the list of parameters needs a case here
// too.
QWidget* Apri(RestituzionePilaTest& t, qint16 id)
{
    switch (id) {
    case kIdFinestraScheda:
        RestituzionePilaTest::Scheda(t.UnitaTipo(5));
        return FrmScheda::Aperta();
    case kIdFinestraComandi:
        // The commands window acts on the unit of the card below it, so the card is opened first
        // and the stack is one place deeper than for a window opened straight over the main one.
        RestituzionePilaTest::Scheda(t.UnitaTipo(5));
        frmComandi::Istanza()->CaricaComandi();
        return frmComandi::Aperta();
    case kIdFinestraRicezione:
        return kRicezione.apri();
    case kIdFinestraTelecomandi:
        RestituzionePilaTest::Scheda(t.UnitaTipo(5));
        return FrmTelecomandi::Mostra();
    case kIdFinestraPannello:
        t.UnitaTipo(1);
        return FrmPannello::Mostra();
    case kIdFinestraPannelloRelay:
        return FrmPannelloRelay::Mostra();
    case kIdFinestraMultipli:
        FrmMultipli::Istanza()->Carica();
        return FrmMultipli::Aperta();
    case kIdFinestraEsclusione:
        // The window takes its unit from this global, which therefore has to be set before Mostra.
        gKeyEsclusione = t.UnitaTipo(5);
        FrmEsclusione::SetIncludi(0);
        FrmEsclusione::Mostra();
        return FrmEsclusione::Aperta();
    case kIdFinestraClickSensore:
        // The item is put on a map and selected first, then clicked. With false the click opens
        // the sensor window; the same item with true, further down, opens the peripheral's window.
        ClickItem(RestituzionePilaTest::Clicca(9, t.UnitaTipo(4), 9, 7), false);
        return FrmClickSensore::Aperta();
    case kIdFinestraPassword:
        return kPassword.apri();
    case kIdFinestraElenco:
        // The list shows the result of a search, so one with a single event is run before it
        // opens.
        t.RisultatoRicerca();
        return FrmElenco::Mostra({});
    case kIdFinestraPannelloTelecamere:
        return FrmPannelloTelecamere::Mostra();
    case kIdFinestraDestroSensore:
        return FrmDestroSensore::Mostra(t.UnitaTipo(5), 12005);
    case kIdFinestraPEsclusione:
        gKeyPEsclusione = t.UnitaTipo(5);
        FrmPEsclusione::SetIncludi(0);
        FrmPEsclusione::Mostra();
        return FrmPEsclusione::Aperta();
    case kIdFinestraRelecomandi:
        RestituzionePilaTest::Scheda(t.UnitaTipo(7, {1}));
        FrmRelecomandi::Mostra();
        return FrmRelecomandi::Aperta();
    case kIdFinestraMappaBmp: {
        const qint16 m = RestituzionePilaTest::Mappa(1);
        RestituzionePilaTest::Item(m, 10, t.UnitaTipo(1));
        VisualizzaMappa(m);
        return frmMappaBmp::Aperta();
    }
    case kIdFinestraMappaDwg: {
        // The folder is created before the drawing is written into it, and both exist before
        // VisualizzaMappa looks for the file.
        QDir().mkpath(t.Percorso(QStringLiteral("map")));
        // The group's id, piano1, is the name given to the map as its Layout below; the two must
        // stay the same.
        t.ScriviFile("map/pianta.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='60'>"
                                       "<g id='piano1'><rect width='20' height='10'/></g></svg>");
        // The last argument clears Bmp, which sends the map to the drawing window instead of the
        // bitmap one.
        const qint16 m = RestituzionePilaTest::Mappa(1, true, false, false);
        gMappe[m].NomeFile = "pianta.svg";
        gMappe[m].Layout = "piano1";
        RestituzionePilaTest::Item(m, 10, t.UnitaTipo(1));
        VisualizzaMappa(m);
        return frmMappaDwg::Aperta();
    }
    case kIdFinestraClickPeriferica:
        ClickItem(RestituzionePilaTest::Clicca(9, t.UnitaTipo(4), 9, 7), true);
        return FrmClickperiferica::Aperta();
    case kIdFinestraClickRele:
        // Clicca just selects the item here; the relay window is then opened directly, without
        // passing through ClickItem.
        RestituzionePilaTest::Clicca(5, t.UnitaTipo(7, {1}), 5, 3);
        MostraClickRele();
        return FrmClickRele::Aperta();
    default:
        return nullptr;
    }
}

TEST_P(RestituzionePilaTest, LaFinestraRiprendeIlSuoPostoQuandoSiChiudeQuellaSopra)
{
    const qint16 id = GetParam();
    QWidget* finestra = Apri(*this, id);
    ASSERT_NE(finestra, nullptr);
    ASSERT_EQ(gStackFinestre[gProfonditaStack], id);
    // The depth is taken after opening because it differs between windows: those that stand on a
    // site card have one more entry beneath them.
    const qint16 profondita = gProfonditaStack;
    for (const FinestraSopra* sopra : {&kRicezione, &kPassword}) {
        // The reception and password windows are themselves among the parameters; for these two a
        // single covering window is tried instead of two.
        if (sopra->id == id)
            continue;
        SCOPED_TRACE(sopra->nome);
        QWidget* coperta = sopra->apri();
        ASSERT_NE(coperta, nullptr);
        EXPECT_EQ(gProfonditaStack, profondita + 1);
        coperta->close();
        // Delivers the deletion that closing may have requested, so the checks below see the state
        // after the upper window is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(gProfonditaStack, profondita);
        EXPECT_EQ(gStackFinestre[gProfonditaStack], id);
        EXPECT_TRUE(finestra->isVisible());
        EXPECT_TRUE(finestra->isEnabled());
        // Activation is reported by the window system some time after the close, so the test waits
        // for it up to a limit instead of reading it at once.
        EXPECT_TRUE(QTest::qWaitForWindowActive(finestra, prova::kAttesaAssestamento));
        // Closing the upper window must enable the one directly beneath it and go no further down
        // the stack.
        EXPECT_FALSE(m_principale->isEnabled());
    }
}

// Every window id the console pushes; the main window (9) is the floor of
// every row.
INSTANTIATE_TEST_SUITE_P(
    OgniFinestra, RestituzionePilaTest,
    testing::Values(kIdFinestraScheda, kIdFinestraComandi, kIdFinestraRicezione, kIdFinestraTelecomandi,
                    kIdFinestraPannello, kIdFinestraPannelloRelay, kIdFinestraMultipli, kIdFinestraEsclusione,
                    kIdFinestraClickSensore, kIdFinestraPassword, kIdFinestraElenco, kIdFinestraPannelloTelecamere,
                    kIdFinestraDestroSensore, kIdFinestraPEsclusione, kIdFinestraRelecomandi, kIdFinestraMappaBmp,
                    kIdFinestraMappaDwg, kIdFinestraClickPeriferica, kIdFinestraClickRele),
    [](const testing::TestParamInfo<qint16>& info) { return "Finestra" + std::to_string(info.param); });

} // namespace
} // namespace velkor::prova
