/*
 * Edits, for the terminals of one link, which panels each may supervise, working on
 * gCollegamentiTmp, which the constructor refreshes from gCollegamenti. A choice in ListaTerminali
 * sets m_slot; from then on Terminale() turns m_link and m_slot into the slot being edited, and
 * both lists are filled from it. A row on the left carries an index into gListaTotalePeriferiche,
 * a row on the right the number of an entry in ListaCentrali; Aggiungi and Togli use these numbers
 * to change the slot and then bring the lists into line. Registra hands the link to
 * RegistraTerminali, and both buttons at the bottom end in Chiudi.
 */
#include "console/network/windows/frmterminali.h"

#include "common/windows/custode_finestre.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/base/routine_comuni.h"
#include "console/installation/liste_periferiche.h"
#include "console/network/pannelli_terminali.h"
#include "console/network/windows/frmtermeventi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace velkor {

namespace {

QPointer<FrmTerminali> g_frmTerminali;

// The design size of the dialog, in twips of the 9600 x 7320 design.
constexpr double kLarghezzaTerminali = 8970;
constexpr double kAltezzaTerminali = 6615;

} // namespace

FrmTerminali* FrmTerminali::Mostra()
{
    // The working copy is made in the constructor, so calling this while the dialog is open keeps
    // the edits in progress.
    if (!g_frmTerminali) {
        g_frmTerminali = new FrmTerminali();
        TieniFinoAllaChiusura(g_frmTerminali, FinestraPrincipale());
    }
    MostraDavanti(g_frmTerminali, false);
    return g_frmTerminali;
}

FrmTerminali* FrmTerminali::Aperta()
{
    return g_frmTerminali.data();
}

FrmTerminali::FrmTerminali()
    : ElenchiAffiancati("frmTerminali", kLarghezzaTerminali, kAltezzaTerminali)
{
    CreaElenchi(Panel, false);
    ListaTerminali = new QComboBox(FrmElenchi[1]);
    ListaTerminali->setObjectName(QStringLiteral("ListaTerminali"));
    ListaTerminali->setEditable(false);
    FiltroEventiButton = new QPushButton(FrmElenchi[1]);
    FiltroEventiButton->setObjectName(QStringLiteral("FiltroEventiButton"));
    FiltroEventiButton->setEnabled(false);
    // Hidden until a row is selected; UpdateTogliAggiungi decides from then on.
    AggiungiButton->setVisible(false);
    TogliButton->setVisible(false);

    const QString errore = QStringLiteral("error frmTerminali:");
    // Connected before LoadListaTerminali runs below, because the first filling of the lists
    // depends on this signal. The prefix errore is captured by value, as the local string ends
    // with the constructor.
    connect(ListaTerminali, &QComboBox::currentIndexChanged, this,
            [this, errore] { EseguiProtetto([this] { SceltaTerminale(); }, errore + QStringLiteral("ListaTerminali")); });
    for (QListWidget* lista : ListaAlcune)
        connect(lista, &QListWidget::itemSelectionChanged, this, [this] { UpdateTogliAggiungi(); });
    connect(AggiungiButton, &QPushButton::clicked, this, [this] { Aggiungi(); });
    connect(TogliButton, &QPushButton::clicked, this,
            [this, errore] { EseguiProtetto([this] { Togli(); }, errore + QStringLiteral("Togli")); });
    connect(FiltroEventiButton, &QPushButton::clicked, this, [this, errore] {
        EseguiProtetto([this] { ClickFiltroEventi(); }, errore + QStringLiteral("FiltroEventiButton"));
    });
    connect(RegistraButton, &QPushButton::clicked, this, [this] { Registra(); });
    connect(AnnullaButton, &QPushButton::clicked, this, [this] { Chiudi(); });

    InitDim();
    CentraForm(this);
    RefreshLingua();
    // Must precede LoadListaTerminali, which reads the terminals from the working copy.
    CopiaLinks(gCollegamenti, gCollegamentiTmp);
    m_link = -1;
    m_slot = -1;
    EseguiProtetto([this] { LoadListaTerminali(); }, errore + QStringLiteral("LoadListaTerminali"));
}

FrmTerminali::~FrmTerminali()
{
    // Chiudi makes this call too; here it covers a dialog destroyed without passing through
    // Chiudi.
    RiabilitaPrincipale();
}

void FrmTerminali::InitDim()
{
    // Positions are relative to each control's parent. In the right frame, the combo ends at 300 +
    // 315 = 615, the list runs from 720 to 4995 and the filter button from 5085 to 5520, inside
    // the frame's height of 5655.
    resize(PixelDaTwip(ScalaX(kLarghezzaTerminali)), PixelDaTwip(ScalaY(kAltezzaTerminali)));
    Disponi({
        {Panel, 0, 0, 8970, 6615},
        {FrmElenchi[0], 120, 120, 3735, 5655},
        {ListaAlcune[0], 120, 300, 3495, 5235},
        {AggiungiButton, 3975, 2280, 975, 495},
        {TogliButton, 3975, 2940, 975, 495},
        {FrmElenchi[1], 5070, 120, 3780, 5655},
        {ListaTerminali, 120, 300, 3540, 315},
        {ListaAlcune[1], 120, 720, 3540, 4275},
        {FiltroEventiButton, 120, 5085, 3540, 435},
        {RegistraButton, 5640, 5940, 1455, 495},
        {AnnullaButton, 7215, 5940, 1455, 495},
    }, true);
}

void FrmTerminali::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    FrmElenchi[0]->setTitle(testi.Testo(291));
    // The caption of the menu entry that opens it.
    setWindowTitle(testi.Testo(117));
    FrmElenchi[1]->setTitle(testi.Testo(292));
    FiltroEventiButton->setText(testi.Testo(315));
    RegistraButton->setText(testi.Testo(167));
    AnnullaButton->setText(testi.Testo(168));
    ImpostaFontLingua({FrmElenchi[0], FrmElenchi[1], FiltroEventiButton, AggiungiButton, TogliButton, RegistraButton,
                       AnnullaButton});
}

Schedino* FrmTerminali::Terminale()
{
    // Link and slot numbers start at 1, so the initial -1 gives null. The link is checked before
    // it is used to reach its Schedini. Callers ask again each time instead of keeping the
    // pointer, and must handle null.
    if (m_link <= 0 || m_slot <= 0 || !gCollegamentiTmp.Valido(m_link)
        || !gCollegamentiTmp[m_link].Schedini.Valido(m_slot))
        return nullptr;
    return &gCollegamentiTmp[m_link].Schedini[m_slot];
}

void FrmTerminali::LoadListaTerminali()
{
    const qint16 link = PrimoLinkTerminali(gCollegamentiTmp);
    {
        // Filling an empty combo box makes its first item current and emits the signal; unblocked,
        // SceltaTerminale would run on a half-filled list before m_link is set.
        const QSignalBlocker blocco(ListaTerminali);
        ListaTerminali->clear();
        if (link > 0) {
            const Collegamento& c = gCollegamentiTmp[link];
            for (int i = 1; i <= c.NumSchedini(); ++i)
                ListaTerminali->addItem(RigaTerminale(c, c.Schedini[i]), i);
        }
        // Leaves no row current, so that choosing row 0 below is a real change. Were row 0 already
        // current, no signal would come and the lists would stay empty.
        ListaTerminali->setCurrentIndex(-1);
    }
    // With no terminals m_link is not set; it keeps the constructor's -1, and Registra then
    // applies nothing.
    if (ListaTerminali->count() == 0) {
        ListaTerminali->setVisible(false);
        ListaAlcune[1]->setVisible(false);
        return;
    }
    // Set before the choice below, because the signal runs SceltaTerminale at once and Terminale()
    // needs the link.
    m_link = link;
    // Choosing the first terminal fills the lists (SceltaTerminale).
    ListaTerminali->setCurrentIndex(0);
}

void FrmTerminali::SceltaTerminale()
{
    const int riga = ListaTerminali->currentIndex();
    if (riga < 0)
        return;
    // The item data holds the slot number, which starts at 1 while rows start at 0: row 0 is slot
    // 1.
    m_slot = static_cast<qint16>(ListaTerminali->itemData(riga).toInt());
    const Schedino* t = Terminale();
    FiltroEventiButton->setEnabled(t && t->Remoto != 0);
    LoadListaQuali();
    LoadListaDisponibili();
}

void FrmTerminali::LoadListaQuali()
{
    EseguiProtetto([this] {
        ListaAlcune[1]->clear();
        if (const Schedino* t = Terminale())
            for (int i = 1; i <= t->NumCentrali(); ++i)
                AddListaQuali(i);
        SelezionaRiga(ListaAlcune[1], -1);
    }, QStringLiteral("error frmTerminali:LoadListaQuali"));
    UpdateTogliAggiungi();
}

void FrmTerminali::AddListaQuali(int i)
{
    EseguiProtetto([this, i] {
        const Schedino* t = Terminale();
        if (!t)
            return;
        // Entries without a panel get no row, so row and entry numbers can differ; the entry
        // number therefore travels as the row's data. If entries 1 and 3 are filled and 2 is
        // empty, the two rows carry 1 and 3.
        const VoceListaTerminale& v = t->ListaCentrali[i];
        if (v.IndicePeriferica > 0 && v.codperiferica > 0)
            AggiungiRiga(ListaAlcune[1], RigaPannelloTerminale(v.ServId, v.codperiferica, v.IndicePeriferica), i);
    }, QStringLiteral("error frmTerminali:AddListaQuali"));
}

void FrmTerminali::LoadListaDisponibili()
{
    ListaAlcune[0]->clear();
    if (const Schedino* t = Terminale()) {
        for (int k : PannelliOffribili(*t)) {
            const TPeriferica& p = gListaTotalePeriferiche[k];
            AggiungiRiga(ListaAlcune[0], RigaPannelloTerminale(p.ServId, p.CodPeriferica, k), k);
        }
    }
    SelezionaRiga(ListaAlcune[0], 0);
    UpdateTogliAggiungi();
}

void FrmTerminali::UpdateTogliAggiungi()
{
    // Runs after each change of selection or content. Entries count from 1, so a right-hand row
    // whose data is 0 stands for no entry and cannot be removed.
    AggiungiButton->setVisible(RigaSelezionata(ListaAlcune[0]) >= 0);
    const int riga = RigaSelezionata(ListaAlcune[1]);
    TogliButton->setVisible(riga >= 0 && DatoRiga(ListaAlcune[1], riga) != 0);
}

void FrmTerminali::Aggiungi()
{
    EseguiProtetto([this] {
        Schedino* t = Terminale();
        const int a = RigaSelezionata(ListaAlcune[0]);
        if (!t || a < 0)
            return;
        // Read before the row is removed, since the panel index is stored in that row.
        const int k = DatoRiga(ListaAlcune[0], a);
        TogliRiga(ListaAlcune[0], a);
        const int voce = AggiungiPannelloTerminale(*t, k);
        AddListaQuali(voce);
        SelezionaRiga(ListaAlcune[1], RigaDelDato(ListaAlcune[1], voce));
        // After the removal the next panel sits at row a, so repeated clicks walk down the list.
        // Of 4 rows, removing row 1 selects the former row 2; removing row 3 leaves 3 rows, and
        // nothing is selected here.
        if (a < ListaAlcune[0]->count())
            SelezionaRiga(ListaAlcune[0], a);
    }, QStringLiteral("error frmTerminali:Aggiungi"));
    UpdateTogliAggiungi();
}

void FrmTerminali::Togli()
{
    Schedino* t = Terminale();
    const int a = RigaSelezionata(ListaAlcune[1]);
    if (!t || a < 0)
        return;
    // The right list is not rebuilt here: the remaining rows keep the entry numbers they were
    // loaded with.
    const int voce = DatoRiga(ListaAlcune[1], a);
    TogliRiga(ListaAlcune[1], a);
    const int k = TogliPannelloTerminale(*t, voce);
    // The panel goes back among those offered by the rule that fills the
    // list, so a remote terminal is never offered another server's panel
    // even when its list held one.
    LoadListaDisponibili();
    // When the panel is not offered to this terminal it has no row, and the first row selected by
    // LoadListaDisponibili stays selected.
    const int riga = RigaDelDato(ListaAlcune[0], k);
    if (riga >= 0)
        SelezionaRiga(ListaAlcune[0], riga);
    if (a < ListaAlcune[1]->count())
        SelezionaRiga(ListaAlcune[1], a);
    UpdateTogliAggiungi();
}

void FrmTerminali::ClickFiltroEventi()
{
    const Schedino* t = Terminale();
    if (!t || t->Remoto == 0)
        return;
    // The filter dialog writes to the same working copy, so its changes too reach the live
    // terminals only through Registra here.
    TieniFinoAllaChiusura(FrmTermEventi::Mostra(m_link, m_slot), this);
}

void FrmTerminali::Registra()
{
    if (m_link > 0)
        EseguiProtetto([this] { RegistraTerminali(m_link); }, QStringLiteral("error frmTerminali:Registra"));
    Chiudi();
}

void FrmTerminali::Chiudi()
{
    // Forgotten before closing, so that a call to Mostra from here on builds a new dialog with a
    // fresh working copy instead of returning this one. Edits not registered need no undoing: the
    // next constructor overwrites them.
    g_frmTerminali.clear();
    RiabilitaPrincipale();
    ChiudiFinestra();
}

} // namespace velkor
