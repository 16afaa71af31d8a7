/*
 * Lists the result of a search that is already open, one page at a time, for events or for
 * reports. Callers set gElencoVerbali before Mostra, and the constructor copies it, so a window
 * keeps its kind for life. The page loaders supply the rows, while gPaginaCorrente and gNumPagine
 * decide which paging buttons appear. Closing the list also ends the search, closes its search
 * window and any open report, and removes the list from the stack of active windows.
 */
#include "console/events/windows/frmelenco.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/elenco_archivio.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/frmarchivio.h"
#include "console/events/windows/frmverbale.h"
#include "console/events/windows/registra_finestra.h"
#include "console/events/windows/frmreport.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmElenco> g_istanzaFrmElenco;
} // namespace

FrmElenco* FrmElenco::Esistente()
{
    return g_istanzaFrmElenco;
}

// Returns null when the first page has no rows. That window is deleted before it is shown,
// registered or put on the stack, so there is nothing to undo, and closeEvent does not run for it.
FrmElenco* FrmElenco::Mostra(const QStringList& operatori)
{
    if (g_istanzaFrmElenco)
        g_istanzaFrmElenco->close();
    auto* finestra = new FrmElenco(operatori);
    if (finestra->Elenco->count() == 0) {
        delete finestra;
        return nullptr;
    }
    // Set before the window joins the stack, because closeEvent leaves the stack only for the
    // window held here.
    g_istanzaFrmElenco = finestra;
    // The list fills the screen, also where no window manager maximises it.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        finestra->setGeometry(schermo->availableGeometry());
    finestra->showMaximized();
    PortaDavanti(finestra, CausaCorrente(CausaFinestra::Operatore));
    // Repeated at each opening, since every list is a new object.
    RegistraFinestra(kIdFinestraElenco, finestra);
    AddFinestraAttiva(kIdFinestraElenco, -1);
    return finestra;
}

FrmElenco::FrmElenco(const QStringList& operatori)
    : QWidget(nullptr, Qt::Window)
    , m_operatori(operatori)
    , m_verbali(gElencoVerbali)
{
    setObjectName(QStringLiteral("FrmElenco"));
    // The object goes away after closing, and the QPointer keeps Esistente from returning a
    // dangling pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();
    FrmElencoArchivio = new QGroupBox(lingua.Testo(m_verbali ? 563 : 85), this);
    setWindowTitle(FrmElencoArchivio->title());
    Elenco = new QListWidget(FrmElencoArchivio);
    Elenco->setObjectName(QStringLiteral("Elenco"));
    // Fixed pitch keeps text columns aligned from row to row. A list font named by the language
    // replaces only the family.
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!lingua.FontNameLista().isEmpty())
        fisso.setFamily(lingua.FontNameLista());
    Elenco->setFont(fisso);
    (new QVBoxLayout(FrmElencoArchivio))->addWidget(Elenco);
    CmdPagIndietro = new QPushButton(lingua.Testo(402), this);
    CmdPagAvanti = new QPushButton(lingua.Testo(401), this);
    MostraVerbale = new QPushButton(lingua.Testo(564), this);
    ChiudiElencoArchivio = new QPushButton(lingua.Testo(84), this);
    PulsanteEsc(this, ChiudiElencoArchivio);
    auto* bottoni = new QHBoxLayout;
    for (QPushButton* b : {CmdPagIndietro, CmdPagAvanti, MostraVerbale, ChiudiElencoArchivio})
        bottoni->addWidget(b);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(FrmElencoArchivio, 1);
    colonna->addLayout(bottoni);
    // Only report rows can open a report.
    MostraVerbale->setVisible(m_verbali);
    connect(CmdPagIndietro, &QPushButton::clicked, this, &FrmElenco::PaginaIndietro);
    connect(CmdPagAvanti, &QPushButton::clicked, this, &FrmElenco::PaginaAvanti);
    connect(MostraVerbale, &QPushButton::clicked, this, &FrmElenco::MostraVerbaleSelezionato);
    connect(ChiudiElencoArchivio, &QPushButton::clicked, this, &QWidget::close);

    // Loaded before the buttons are set, because AggiornaBottoni reads the page counters, and
    // before Mostra tests the row count.
    Elenco->addItems(m_verbali ? LoadPrimaPaginaVerbali(m_operatori) : LoadPrimaPaginaEventi(m_operatori));
    AggiornaBottoni();
}

// Clearing also drops the selection, so a report must be selected again on the new page. The page
// number is not stored here; the buttons follow gPaginaCorrente as it stands after loading.
void FrmElenco::MostraPagina(qint16 pagina)
{
    Elenco->clear();
    Elenco->addItems(m_verbali ? LoadPaginaVerbali(pagina, m_operatori) : LoadPaginaEventi(pagina, m_operatori));
    AggiornaBottoni();
}

// With three pages, page 1 offers only forward, page 2 both and page 3 only back. A single page
// shows neither button.
void FrmElenco::AggiornaBottoni()
{
    CmdPagIndietro->setVisible(gPaginaCorrente > 1);
    CmdPagAvanti->setVisible(gPaginaCorrente < gNumPagine);
}

void FrmElenco::PaginaIndietro()
{
    // Keeps the requested page at 1 or above, even if the slot runs while the button should be
    // hidden.
    if (gPaginaCorrente >= 2)
        MostraPagina(static_cast<qint16>(gPaginaCorrente - 1));
}

void FrmElenco::PaginaAvanti()
{
    if (gPaginaCorrente < gNumPagine)
        MostraPagina(static_cast<qint16>(gPaginaCorrente + 1));
}

void FrmElenco::MostraVerbaleSelezionato()
{
    const int riga = Elenco->currentRow();
    // The row is used as an index into gVerbaliPagina, so it is checked against its size; -1 means
    // no current row. A row can be current without being selected, hence the separate selection
    // test.
    if (!m_verbali || riga < 0 || riga >= static_cast<int>(gVerbaliPagina.size()) || Elenco->selectedItems().isEmpty())
        return;
    frmReport::Mostra(gVerbaliPagina[riga], this);
}

void FrmElenco::closeEvent(QCloseEvent* evento)
{
    // Each kind ends its own search and closes the search window it came from, if that still
    // exists.
    if (m_verbali) {
        ChiudiRicercaVerbali();
        if (FrmVerbale* ricerca = FrmVerbale::Esistente())
            ricerca->close();
    } else {
        ChiudiRicerca();
        if (FrmArchivio* ricerca = FrmArchivio::Esistente())
            ricerca->close();
    }
    if (frmReport* report = frmReport::Esistente())
        report->close();
    // Balances AddFinestraAttiva in Mostra. Clearing the pointer first means a second close event
    // cannot take another window off the stack.
    if (g_istanzaFrmElenco == this) {
        g_istanzaFrmElenco.clear();
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

} // namespace velkor
