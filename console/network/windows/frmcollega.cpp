/*
 * Lets the operator assign panels to the slots of a link. The right list shows the slots of the
 * link chosen in ListaSeriali, the left one the panels still available, and the arrow buttons move
 * a panel between them. Choosing a link reloads both lists; each move goes through
 * ImpostaSlotCollega and then reloads the slot rows, so the list shows what was stored. Registra
 * hands the remaining panels to RegistraCollegamenti and closes, while Annulla closes without that
 * call. A single instance is tracked in g_frmcollega, and the main window is given back on every
 * way out.
 */
#include "console/network/windows/frmcollega.h"

#include "common/windows/custode_finestre.h"
#include "common/windows/area_libera.h"
#include "common/windows/tasto_esc.h"
#include "console/network/windows/elenchi_affiancati.h"

#include "common/testi_lingua.h"
#include "common/platform/timer.h"
#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/network/collega_periferiche.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace velkor {

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so Mostra and Aperta never see a
// dangling address.
QPointer<frmcollega> g_frmcollega;

// The design size of the window, in twips.
constexpr int kLarghezzaCollega = 8970;
constexpr int kAltezzaCollega = 6615;

int PxX(double twip)
{
    // Scaled while still in twips and converted to pixels last, so rounding happens once.
    return PixelDaTwip(ScalaX(twip));
}

int PxY(double twip)
{
    return PixelDaTwip(ScalaY(twip));
}

void Metti(QWidget* w, int x, int y, int l, int a)
{
    w->setGeometry(PxX(x), PxY(y), PxX(l), PxY(a));
}

// The line helpers of the terminal dialogs serve this dialog's lists too.
int RigaScelta(const QListWidget* lista)
{
    return ElenchiAffiancati::RigaSelezionata(lista);
}

void ScegliRiga(QListWidget* lista, int riga)
{
    ElenchiAffiancati::SelezionaRiga(lista, riga);
}

qint16 DatoRiga(const QListWidget* lista, int riga)
{
    return static_cast<qint16>(ElenchiAffiancati::DatoRiga(lista, riga));
}

void AggiungiRiga(QListWidget* lista, const RigaCollega& riga)
{
    auto* voce = new QListWidgetItem(riga.testo);
    // The number is what the dialog works with later: a panel code on the left, and on the right
    // the slot's content, where 0 means empty.
    voce->setData(Qt::UserRole, riga.dato);
    lista->addItem(voce);
}

QPushButton* BottoneCollega(QWidget* padre, const char* nome)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

frmcollega* frmcollega::Mostra()
{
    // A second call brings the open dialog forward and keeps the choices already made in it.
    if (!g_frmcollega) {
        g_frmcollega = new frmcollega();
        TieniInAreaLibera(g_frmcollega);
    }
    g_frmcollega->show();
    PortaDavanti(g_frmcollega, CausaCorrente(CausaFinestra::Operatore));
    return g_frmcollega;
}

frmcollega* frmcollega::Aperta()
{
    return g_frmcollega.data();
}

frmcollega::frmcollega()
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmcollega"));
    setAttribute(Qt::WA_DeleteOnClose);
    TieniFinoAllaChiusura(this, FinestraPrincipale());
    // Stays 0 for as long as the dialog is open; RestituisciPrincipale puts it back to -1.
    gNessunDialogoAperto = 0;

    for (int n = 0; n < 2; ++n) {
        QGroupBox* cornice = new QGroupBox(this);
        cornice->setObjectName(QStringLiteral("FrmElenchi(%1)").arg(n));
        FrmElenchi[static_cast<size_t>(n)] = cornice;
        QListWidget* lista = new QListWidget(cornice);
        lista->setObjectName(QStringLiteral("ListaAlcune(%1)").arg(n));
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        ListaAlcune[static_cast<size_t>(n)] = lista;
        connect(lista, &QListWidget::itemSelectionChanged, this,
                [this] { EseguiProtetto([this] { AggiornaBottoni(); }, QStringLiteral("error frmcollega:ListaAlcune")); });
    }
    // Only the left list is sorted. The right one must keep the order of RigheSlotCollega, because
    // its row number plus one is used as the slot number.
    ListaAlcune[0]->setSortingEnabled(true);
    ListaSeriali = new QComboBox(FrmElenchi[1]);
    ListaSeriali->setObjectName(QStringLiteral("ListaSeriali"));
    ListaSeriali->setEditable(false);
    AggiungiButton = BottoneCollega(this, "AggiungiButton");
    AggiungiButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    TogliButton = BottoneCollega(this, "TogliButton");
    TogliButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    RegistraButton = BottoneCollega(this, "RegistraButton");
    AnnullaButton = BottoneCollega(this, "AnnullaButton");
    PulsanteEsc(this, AnnullaButton);
    // Both arrows start hidden; AggiornaBottoni shows one when the selection allows its move.
    AggiungiButton->setVisible(false);
    TogliButton->setVisible(false);

    // Connected before LoadListaSeriali runs, because its last step relies on this signal to fill
    // both lists for the first link.
    connect(ListaSeriali, &QComboBox::currentIndexChanged, this,
            [this] { EseguiProtetto([this] { SceltaLink(); }, QStringLiteral("error frmcollega:ListaSeriali")); });
    connect(AggiungiButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { AggiungiPeriferica(); }, QStringLiteral("error frmcollega:AggiungiButton")); });
    connect(TogliButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { TogliPeriferica(); }, QStringLiteral("error frmcollega:TogliButton")); });
    connect(RegistraButton, &QPushButton::clicked, this, [this] { Registra(); });
    connect(AnnullaButton, &QPushButton::clicked, this, [this] { Chiudi(); });

    const QString testoLog = QStringLiteral("error frmcollega:Form_Load");
    // Each loading step has its own protected call, so the steps do not share one failure. The
    // links are copied before LoadListaSeriali, which starts the first reading of the rows.
    EseguiProtetto([this] { InitDim(); }, testoLog);
    EseguiProtetto([this] { CentraForm(this); }, testoLog);
    EseguiProtetto([this] { RefreshLingua(); }, testoLog);
    EseguiProtetto([] { CopiaLinks(gCollegamenti, gCollegamentiTmp); }, testoLog);
    EseguiProtetto([this] { LoadListaSeriali(); }, testoLog);
}

frmcollega::~frmcollega()
{
    // However the dialog goes, the console gets its main window back.
    RestituisciPrincipale();
}

// Runs twice on a normal close, from Chiudi and again from the destructor, so whatever is added
// here must bear repetition.
void frmcollega::RestituisciPrincipale()
{
    gNessunDialogoAperto = -1;
    RiabilitaPrincipale();
}

void frmcollega::InitDim()
{
    setFixedSize(PxX(kLarghezzaCollega), PxY(kAltezzaCollega));
    Metti(FrmElenchi[0], 120, 120, 3855, 5640);
    Metti(ListaAlcune[0], 120, 300, 3615, 5220);
    Metti(AggiungiButton, 4080, 2280, 810, 495);
    Metti(TogliButton, 4080, 2940, 810, 495);
    Metti(FrmElenchi[1], 4995, 120, 3855, 5640);
    Metti(ListaSeriali, 120, 300, 3615, 315);
    Metti(ListaAlcune[1], 120, 780, 3615, 4740);
    Metti(RegistraButton, 5595, 5940, 1575, 495);
    Metti(AnnullaButton, 7275, 5940, 1575, 495);
}

void frmcollega::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    FrmElenchi[0]->setTitle(testi.Testo(291));
    setWindowTitle(testi.Testo(291));
    FrmElenchi[1]->setTitle(testi.Testo(292));
    RegistraButton->setText(testi.Testo(167));
    AnnullaButton->setText(testi.Testo(168));
    ImpostaFontLingua({FrmElenchi[0], FrmElenchi[1], AggiungiButton, TogliButton, RegistraButton, AnnullaButton});
}

void frmcollega::LoadListaSeriali()
{
    {
        // Adding the first entry to an empty combo box selects it and would signal at once. With
        // signals blocked and the index put back to -1, the setCurrentIndex(0) below is a real
        // change and runs SceltaLink exactly once, with the combo box complete.
        const QSignalBlocker blocco(ListaSeriali);
        ListaSeriali->clear();
        for (const RigaCollega& riga : RigheLinkCollega())
            ListaSeriali->addItem(riga.testo, riga.dato);
        ListaSeriali->setCurrentIndex(-1);
    }
    // With no link there is nothing to assign to: the right side is hidden and the left list
    // emptied, so neither arrow can appear.
    if (ListaSeriali->count() == 0) {
        ListaSeriali->setVisible(false);
        ListaAlcune[1]->setVisible(false);
        ListaAlcune[0]->clear();
        AggiornaBottoni();
        return;
    }
    ListaSeriali->setCurrentIndex(0);
}

qint16 frmcollega::LinkSelezionato() const
{
    // 0 stands for no link chosen, and the callers test for it before touching a slot.
    return ListaSeriali->currentIndex() < 0 ? qint16(0) : static_cast<qint16>(ListaSeriali->currentData().toInt());
}

void frmcollega::SceltaLink()
{
    const qint16 link = LinkSelezionato();
    if (link == 0)
        return;
    // The slots come first; LoadListaDisponibili then preselects a panel, and the buttons are
    // worked out with both lists filled.
    LoadListaQuali(link);
    LoadListaDisponibili();
}

void frmcollega::LoadListaQuali(qint16 link)
{
    QListWidget* slot = ListaAlcune[1];
    slot->clear();
    // Only the reading of the rows is protected here, so the selection and the buttons below are
    // brought up to date as a step of their own.
    EseguiProtetto(
        [&] {
            for (const RigaCollega& riga : RigheSlotCollega(link))
                AggiungiRiga(slot, riga);
        },
        QStringLiteral("error frmcollega:LoadListaQuali"));
    // A reload drops the selection, so a caller that wants to stay on a slot must select its row
    // again.
    ScegliRiga(slot, -1);
    AggiornaBottoni();
}

void frmcollega::LoadListaDisponibili()
{
    QListWidget* disponibili = ListaAlcune[0];
    disponibili->clear();
    const qint16 link = LinkSelezionato();
    if (link != 0) {
        for (const RigaCollega& riga : RigheDisponibiliCollega(link))
            AggiungiRiga(disponibili, riga);
    }
    // The first panel is preselected, so choosing an empty slot is enough to make the add button
    // appear.
    ScegliRiga(disponibili, disponibili->count() > 0 ? 0 : -1);
    AggiornaBottoni();
}

// The arrows exclude each other: adding needs a panel on the left and an empty slot (0) on the
// right, removing needs an occupied slot. A slot holding -1 counts as occupied, so it can be
// emptied too.
void frmcollega::AggiornaBottoni()
{
    const int a = RigaScelta(ListaAlcune[0]);
    const int s = RigaScelta(ListaAlcune[1]);
    const qint16 dato = s >= 0 ? DatoRiga(ListaAlcune[1], s) : qint16(0);
    AggiungiButton->setVisible(a >= 0 && s >= 0 && dato == 0);
    TogliButton->setVisible(s >= 0 && dato != 0);
}

void frmcollega::AggiungiPeriferica()
{
    const qint16 link = LinkSelezionato();
    QListWidget* disponibili = ListaAlcune[0];
    const int a = RigaScelta(disponibili);
    const int s = RigaScelta(ListaAlcune[1]);
    // Repeats the condition that shows the button, so an occupied slot is not overwritten if the
    // call comes in another state.
    if (link == 0 || a < 0 || s < 0 || DatoRiga(ListaAlcune[1], s) != 0)
        return;
    // Rows count from 0 and slots from 1: the third row, s = 2, is slot 3.
    ImpostaSlotCollega(link, static_cast<qint16>(s + 1), DatoRiga(disponibili, a));
    LoadListaQuali(link);
    // The left list is not reloaded; only the assigned row is deleted, which keeps the others in
    // place and lets the same index a point at the next panel.
    delete disponibili->takeItem(a);
    ScegliRiga(ListaAlcune[1], s);
    // The panel that followed, when there is one; else none is chosen.
    ScegliRiga(disponibili, a < disponibili->count() ? a : -1);
    AggiornaBottoni();
}

void frmcollega::TogliPeriferica()
{
    const qint16 link = LinkSelezionato();
    const int s = RigaScelta(ListaAlcune[1]);
    if (link == 0 || s < 0)
        return;
    // Read before the slot is emptied, because LoadListaQuali rebuilds the rows and the old code
    // would be gone.
    const qint16 cod = DatoRiga(ListaAlcune[1], s);
    // The panel part of the line comes from the panel list by its code:
    // the code and description, or "" for a panel the list does not hold.
    const QString parte = ParteperifericaCollega(cod);
    ImpostaSlotCollega(link, static_cast<qint16>(s + 1), 0);
    LoadListaQuali(link);
    ScegliRiga(ListaAlcune[1], s);
    // A slot whose panel was deleted (-1) gives back no panel.
    if (cod > 0) {
        // The left list stays silent while the panel returns to its sorted place; AggiornaBottoni
        // is called once afterwards.
        const QSignalBlocker blocco(ListaAlcune[0]);
        AggiungiRiga(ListaAlcune[0], {parte, cod});
    }
    AggiornaBottoni();
}

void frmcollega::Registra()
{
    EseguiProtetto(
        [this] {
            // Collects the codes still in the left list, that is the panels without a slot on the
            // chosen link, in the order shown.
            QVector<qint16> disponibili;
            for (int i = 0; i < ListaAlcune[0]->count(); ++i)
                disponibili.append(DatoRiga(ListaAlcune[0], i));
            RegistraCollegamenti(disponibili);
        },
        QStringLiteral("error frmcollega:RegistraButton"));
    // Stands outside the protected block, so closing is not one of the steps of saving.
    Chiudi();
}

void frmcollega::Chiudi()
{
    // Cleared before the window closes, so Aperta already answers null and a new Mostra builds a
    // fresh dialog instead of reviving this one.
    g_frmcollega.clear();
    RestituisciPrincipale();
    ChiudiFinestra();
}

} // namespace velkor
