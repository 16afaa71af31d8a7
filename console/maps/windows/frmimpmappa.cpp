/*
 * Edits one map of the configuration: its description, picture or drawing, level, enabling and
 * items. The constructor builds the controls, sets their texts and loads the chosen map into the
 * shared record gMappaInModifica. Item changes go into that record at once, through AddMItem and
 * TogliItem, while the fields of the settings page are gathered by Registra. Choosing a file runs
 * through frmFiles and comes back in ImpostaFile, which refreshes layouts and preview. On closing,
 * the maps list is reloaded if it is open.
 */
#include "console/maps/windows/frmimpmappa.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/scelta_item.h"
#include "console/maps/windows/disegno_mappa.h"
#include "console/maps/windows/frmfiles.h"
#include "console/maps/windows/frmimpitem.h"
#include "console/maps/windows/frmlmappe.h"
#include "console/maps/windows/frmmappadwgedititem.h"
#include "console/maps/windows/frmmappaedititem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmImpMappa> g_istanzaFrmImpMappa;

constexpr int kColonneGriglia = 4;
// Column 0 carries the item's index in the map record and is hidden; the other three show its
// texts. Widths are divided by 15 to get pixels, so 2000 becomes 133 and 3600 becomes 240.
constexpr int kLarghezzeGriglia[kColonneGriglia] = {1, 2000, 3600, 5120}; // twips

} // namespace

FrmImpMappa* FrmImpMappa::Mostra(qint16 selezionata, QWidget* tenuta)
{
    if (g_istanzaFrmImpMappa) {
        // Marks the old editor as already closed, so its closeEvent skips reloading the maps list
        // while a new editor takes its place.
        g_istanzaFrmImpMappa->m_chiuso = true;
        g_istanzaFrmImpMappa->close();
    }
    // Created only after the old one was told to close, because the constructor reloads
    // gMappaInModifica, which both would share.
    g_istanzaFrmImpMappa = new FrmImpMappa(selezionata);
    MostraTenendo(g_istanzaFrmImpMappa, tenuta, true);
    return g_istanzaFrmImpMappa;
}

FrmImpMappa* FrmImpMappa::Aperta()
{
    return g_istanzaFrmImpMappa && g_istanzaFrmImpMappa->isVisible() ? g_istanzaFrmImpMappa.data() : nullptr;
}

// A dialog, so that the window manager keeps it over the maps list it is
// opened from; a title bar without close box: it closes by its own buttons.
FrmImpMappa::FrmImpMappa(qint16 selezionata)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_selezionata(selezionata)
{
    setObjectName(QStringLiteral("FrmImpMappa"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Has no parent to free it, unlike m_disegno, so the destructor deletes it.
    m_parte = new ParteDisegno;
    m_disegno = new QSvgRenderer(this);
    // The order matters: the texts need the controls, and RefreshLingua fills the Livello entries
    // from which Carica then selects one.
    CreaControlli();
    RefreshLingua();
    Carica();
}

FrmImpMappa::~FrmImpMappa()
{
    delete m_parte;
}

void FrmImpMappa::CreaControlli()
{
    PanelMappe = new QLabel(this);
    PanelMappe->setObjectName(QStringLiteral("PanelMappe"));
    PanelMappe->setFrameShape(QFrame::Panel);
    const auto bottone = [](QPushButton*& b, const char* nome, QWidget* padre) {
        b = new QPushButton(padre);
        b->setObjectName(QString::fromLatin1(nome));
    };
    bottone(RegistraMappaButton, "RegistraMappaButton", this);
    bottone(ChiudiMappaButton, "ChiudiMappaButton", this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(PanelMappe, 1);
    alto->addWidget(RegistraMappaButton);
    alto->addWidget(ChiudiMappaButton);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* impostazioni = new QWidget;
    Descrizione = new QLineEdit(impostazioni);
    Descrizione->setObjectName(QStringLiteral("Descrizione"));
    Descrizione->setMaxLength(30);
    FrmNomeFile = new QGroupBox(impostazioni);
    FrmNomeFile->setObjectName(QStringLiteral("FrmNomeFile"));
    for (int i = 0; i < 2; ++i) {
        Bmp[static_cast<size_t>(i)] = new QRadioButton(FrmNomeFile);
        Bmp[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Bmp(%1)").arg(i));
        // A switch between the two radio buttons emits toggled twice, once for the button going
        // off. Only the one going on is handled, so SceltoBmp runs once per switch.
        connect(Bmp[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool scelto) {
            if (scelto)
                SceltoBmp(i);
        });
    }
    NomeFile = new QLineEdit(FrmNomeFile);
    NomeFile->setObjectName(QStringLiteral("NomeFile"));
    NomeFile->setReadOnly(true);
    NomeFile->setMaxLength(100);
    bottone(CercaFileButton, "CercaFileButton", FrmNomeFile);
    Layout = new QComboBox(FrmNomeFile);
    Layout->setObjectName(QStringLiteral("Layout"));
    LblLayout = new QLabel(FrmNomeFile);
    LblLayout->setObjectName(QStringLiteral("LblLayout"));
    ImageBmp = new QLabel(FrmNomeFile);
    ImageBmp->setObjectName(QStringLiteral("ImageBmp"));
    ImageBmp->setScaledContents(true);
    ImageBmp->setMinimumSize(320, 220);
    ImageDwg = new AreaDisegno;
    ImageDwg->setParent(FrmNomeFile);
    ImageDwg->setObjectName(QStringLiteral("ImageDwg"));
    ImageDwg->setMinimumSize(320, 220);
    // The drawing area works on the same renderer and part that MostraAnteprima later fills, so a
    // new drawing needs only an update() and no new connection.
    ImageDwg->Collega(m_disegno, m_parte);
    auto* file = new QGridLayout(FrmNomeFile);
    file->addWidget(Bmp[0], 0, 0);
    file->addWidget(Bmp[1], 0, 1);
    file->addWidget(NomeFile, 1, 0, 1, 2);
    file->addWidget(CercaFileButton, 1, 2);
    file->addWidget(LblLayout, 2, 0);
    file->addWidget(Layout, 2, 1, 1, 2);
    file->addWidget(ImageBmp, 3, 0, 1, 3);
    // Placed in the same cells as ImageBmp on purpose; MostraAnteprima shows exactly one of the
    // two.
    file->addWidget(ImageDwg, 3, 0, 1, 3);
    Abilitato = new QCheckBox(impostazioni);
    Abilitato->setObjectName(QStringLiteral("Abilitato"));
    Livello = new QComboBox(impostazioni);
    Livello->setObjectName(QStringLiteral("Livello"));
    Livello->setEditable(false);
    auto* colonna = new QVBoxLayout(impostazioni);
    colonna->addWidget(Descrizione);
    colonna->addWidget(FrmNomeFile, 1);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(Abilitato);
    sotto->addStretch();
    sotto->addWidget(Livello);
    colonna->addLayout(sotto);
    SSTab1->addTab(impostazioni, QString());

    auto* item = new QWidget;
    bottone(AggiungiItemButton, "AggiungiItemButton", item);
    bottone(TogliItemButton, "TogliItemButton", item);
    bottone(ApriMappa, "ApriMappa", item);
    GridItem = new QTableWidget(0, kColonneGriglia, item);
    GridItem->setObjectName(QStringLiteral("GridItem"));
    GridItem->horizontalHeader()->setVisible(false);
    GridItem->verticalHeader()->setVisible(false);
    GridItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridItem->setSelectionMode(QAbstractItemView::SingleSelection);
    GridItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < kColonneGriglia; ++c)
        GridItem->setColumnWidth(c, static_cast<int>(kLarghezzeGriglia[c] / 15));
    GridItem->setColumnHidden(0, true);
    auto* bottoniItem = new QHBoxLayout;
    for (QPushButton* b : {AggiungiItemButton, TogliItemButton, ApriMappa})
        bottoniItem->addWidget(b);
    bottoniItem->addStretch();
    auto* colonnaItem = new QVBoxLayout(item);
    colonnaItem->addLayout(bottoniItem);
    colonnaItem->addWidget(GridItem, 1);
    SSTab1->addTab(item, QString());

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(alto);
    tutto->addWidget(SSTab1, 1);
    resize(768, 474);

    connect(RegistraMappaButton, &QPushButton::clicked, this, &FrmImpMappa::Registra);
    connect(ChiudiMappaButton, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, ChiudiMappaButton);
    connect(CercaFileButton, &QPushButton::clicked, this, &FrmImpMappa::CercaFile);
    // Runs on changes made in code as well, which Carica relies on to draw the saved layout.
    // LoadLayout blocks the signal while it refills the list.
    connect(Layout, &QComboBox::currentIndexChanged, this, [this] {
        if (Bmp[1]->isChecked())
            MostraAnteprima();
    });
    connect(TogliItemButton, &QPushButton::clicked, this, &FrmImpMappa::TogliItem);
    connect(AggiungiItemButton, &QPushButton::clicked, this, &FrmImpMappa::AggiungiItem);
    connect(ApriMappa, &QPushButton::clicked, this, &FrmImpMappa::Piazza);
    connect(GridItem, &QTableWidget::itemSelectionChanged, this,
            [this] { TogliItemButton->setEnabled(!GridItem->selectedItems().isEmpty()); });
}

void FrmImpMappa::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    SSTab1->setTabText(0, testi.Testo(472));
    SSTab1->setTabText(1, testi.Testo(700));
    FrmNomeFile->setTitle(testi.Testo(122));
    Bmp[0]->setText(testi.Testo(701));
    Bmp[1]->setText(testi.Testo(702));
    CercaFileButton->setText(testi.Testo(123));
    LblLayout->setText(testi.Testo(704));
    Abilitato->setText(testi.Testo(432));
    AggiungiItemButton->setText(testi.Testo(126));
    TogliItemButton->setText(testi.Testo(124));
    ApriMappa->setText(testi.Testo(125));
    RegistraMappaButton->setText(testi.Testo(138));
    ChiudiMappaButton->setText(testi.Testo(224));
    // Clearing also drops the selection, so a level has to be set again afterwards. The entry's
    // position is the stored level: 0 is the first text, and 1 to 4 are the numbered ones.
    Livello->clear();
    Livello->addItem(testi.Testo(703));
    for (int n = 1; n <= 4; ++n)
        Livello->addItem(testi.Testo(532) + QLatin1Char(' ') + QString::number(n));
    ImpostaFontLingua({SSTab1, FrmNomeFile, Bmp[0], Bmp[1], CercaFileButton, LblLayout, Abilitato,
                       AggiungiItemButton, TogliItemButton, ApriMappa, RegistraMappaButton, ChiudiMappaButton,
                       Livello, Layout, GridItem, Descrizione, NomeFile, PanelMappe});
}

void FrmImpMappa::Carica()
{
    // Everything below reads the shared record, so it must be loaded first; m_selezionata names
    // the same map again when Registra stores it.
    CaricaMappaInModifica(m_selezionata);
    const RecMappa& m = gMappaInModifica;
    PanelMappe->setText(QLatin1Char(' ') + m.Descrizione);
    // Titled as the maps list that opens it, with the map's title when it has one.
    const QString mappe = TestiLingua::Istanza().Testo(122);
    setWindowTitle(m.Descrizione.trimmed().isEmpty() ? mappe : mappe + QStringLiteral(" - ") + m.Descrizione.trimmed());
    Descrizione->setText(m.Descrizione);
    Abilitato->setChecked(m.Abilitato);
    NomeFile->setText(m.NomeFile);
    // Checking a radio button here fires SceltoBmp just as a click would. The flag keeps it from
    // opening the file chooser during loading, while the preview is still drawn. NomeFile is
    // already set because that preview reads it.
    m_impostaOpzioni = true;
    Bmp[0]->setChecked(m.Bmp);
    Bmp[1]->setChecked(!m.Bmp);
    m_impostaOpzioni = false;
    // Levels outside 0 to 4 select no entry: 3 selects index 3, whereas 7 gives -1.
    Livello->setCurrentIndex(m.Livello >= 0 && m.Livello <= 4 ? m.Livello : -1);
    if (!m.Bmp) {
        LoadLayout();
        // The first layout after "MODEL" of that name; none for "Model" itself.
        int scelto = -1;
        for (int i = 1; i < Layout->count() && scelto < 0; ++i)
            if (Layout->itemText(i) == m.Layout.trimmed())
                scelto = i;
        // Selecting a layout that was found emits the change signal and redraws the preview with
        // it. When scelto stays -1 nothing changes, and the preview drawn above with "Model"
        // remains.
        Layout->setCurrentIndex(scelto);
    }
    ClearGridItem();
    CaricaGrigliaItem();
}

void FrmImpMappa::CaricaGrigliaItem()
{
    // Items are numbered from 1, and the loop is bounded by both the declared count and the
    // table's real size. Entries of type Nessuno are skipped, so rows and indices drift apart:
    // with item 2 removed out of three, rows 0 and 1 hold items 1 and 3.
    for (int i = 1; i <= gMappaInModifica.NumItem && i <= gMappaInModifica.Item.Conta(); ++i) {
        const RecItemMappa& item = gMappaInModifica.Item[i];
        if (item.TipoItem != TipoItem::Nessuno)
            AggiungiRigaItem(i, TestiRigaItem(item));
    }
}

void FrmImpMappa::AggiungiRigaItem(int i, const QStringList& testi)
{
    const int riga = GridItem->rowCount();
    GridItem->insertRow(riga);
    GridItem->setItem(riga, 0, new QTableWidgetItem(Str(i)));
    // Column c takes text c - 1. QStringList::value returns an empty string past the end, so a
    // short list leaves blank cells instead of failing.
    for (int c = 1; c < kColonneGriglia; ++c)
        GridItem->setItem(riga, c, new QTableWidgetItem(testi.value(c - 1)));
    GridItem->setVisible(true);
}

void FrmImpMappa::ClearGridItem()
{
    GridItem->setRowCount(0);
    GridItem->setVisible(false);
    TogliItemButton->setEnabled(false);
}

void FrmImpMappa::AddMItem(const QString& s1, const QString& s2, const QString& s3, qint16 TipoItem,
                           qint16 CodPeriferica, qint16 settore, qint16 NumSensore, qint16 IdCamera, qint16 NumCamera,
                           qint16 SubMappa)
{
    GridItem->setVisible(true);
    // The record is changed first and returns the index for the hidden column. A result of 0 or
    // less means that nothing was added, and no row appears.
    const qint16 i = AggiungiItemInModifica(TipoItem, CodPeriferica, settore, NumSensore, IdCamera, NumCamera, SubMappa);
    if (i > 0)
        AggiungiRigaItem(i, {s1, s2, s3});
}

void FrmImpMappa::SceltoBmp(int opzione)
{
    MostraAnteprima();
    // A user's switch between picture and drawing goes straight on to choosing a file of the new
    // kind. During Carica the flag stops this after the preview.
    if (!m_impostaOpzioni && opzione >= 0)
        CercaFile();
}

void FrmImpMappa::MostraAnteprima()
{
    const bool bmp = Bmp[0]->isChecked();
    const QString percorso = PercorsoImmagineSicuro(NomeFile->text(), QStringLiteral("FrmImpMappa"));
    ImageBmp->setVisible(bmp);
    ImageDwg->setVisible(!bmp);
    // The layout choice makes sense only for a drawing in which layouts were found; otherwise
    // label and list are both hidden.
    LblLayout->setVisible(!bmp && Layout->count() > 0);
    Layout->setVisible(!bmp && Layout->count() > 0);
    if (bmp) {
        // A picture that cannot be read gives an empty preview.
        QPixmap immagine;
        if (!percorso.isEmpty() && QFile::exists(percorso))
            immagine.load(percorso);
        // Also run when nothing was loaded: the null pixmap wipes the previous picture, so the
        // preview does not show a file other than the one named.
        ImageBmp->setPixmap(immagine);
        return;
    }
    CaricaDisegnoMappa(m_disegno, percorso, LayoutScelto(), *m_parte, QStringLiteral("FrmImpMappa"));
    ImageDwg->update();
}

void FrmImpMappa::LoadLayout()
{
    // Clearing, filling and deselecting would each be able to emit an index change and redraw the
    // preview from a half-filled list. The blocker lasts until the method returns, so callers
    // refresh the preview themselves.
    const QSignalBlocker blocca(Layout);
    Layout->clear();
    Layout->addItems(LayoutDisegno(PercorsoImmagineSicuro(NomeFile->text(), QStringLiteral("FrmImpMappa"))));
    // Filling an empty combo box selects its first entry; this undoes it so that no layout is
    // preselected.
    Layout->setCurrentIndex(-1);
    const bool disegno = Bmp[1]->isChecked();
    LblLayout->setVisible(disegno && Layout->count() > 0);
    Layout->setVisible(disegno && Layout->count() > 0);
}

QString FrmImpMappa::LayoutScelto() const
{
    // Both no selection (-1) and the first entry (0) stand for the model space and yield "Model";
    // from index 1 on the entry's own text is used.
    return Layout->currentIndex() <= 0 ? QStringLiteral("Model") : Layout->currentText();
}

void FrmImpMappa::ImpostaFile(const QString& nome)
{
    NomeFile->setText(nome);
    // The layouts are reloaded before the preview, because LayoutScelto reads the list and would
    // otherwise apply a layout of the previous file to the new one.
    if (Bmp[1]->isChecked())
        LoadLayout();
    MostraAnteprima();
}

void FrmImpMappa::CercaFile()
{
    RichiestaFile richiesta;
    richiesta.Disegno = Bmp[1]->isChecked();
    richiesta.Richiedente = objectName();
    // The callback is held by the chooser and may run when this editor no longer exists. The
    // guarded pointer is then null and the chosen name is dropped, where a captured this would
    // dangle.
    QPointer<FrmImpMappa> editore(this);
    richiesta.Prendi = [editore](const QString& nome) {
        if (editore)
            editore->ImpostaFile(nome);
    };
    frmFiles::Mostra(richiesta, this);
}

void FrmImpMappa::TogliItem()
{
    const int riga = GridItem->currentRow();
    if (GridItem->rowCount() == 0 || riga < 0)
        return;
    // The row number is not the item's index once entries were skipped or removed, so the index is
    // read from the hidden column, and before the row disappears.
    const int i = static_cast<int>(Val(GridItem->item(riga, 0)->text()));
    // The item is marked as Nessuno and keeps its place instead of being erased, so the indices
    // held by the other rows remain right.
    if (gMappaInModifica.Item.Valido(i))
        gMappaInModifica.Item[i].TipoItem = TipoItem::Nessuno;
    GridItem->removeRow(riga);
    if (GridItem->rowCount() == 0) {
        GridItem->setVisible(false);
        TogliItemButton->setEnabled(false);
    }
}

void FrmImpMappa::AggiungiItem()
{
    // Both globals must be set before the dialog opens, since its constructor already asks for the
    // first step.
    gPercorsoItem = QStringLiteral("002");
    gModoItem = 2;
    FrmImpItem::Mostra();
}

void FrmImpMappa::Piazza()
{
    // The file name, and for a drawing the layout, are copied from the controls into the shared
    // record before the placement window opens, so the current choice is there without a prior
    // Registra.
    gMappaInModifica.NomeFile = NomeFile->text();
    if (Bmp[0]->isChecked()) {
        frmMappaEditItem::Mostra();
        return;
    }
    gMappaInModifica.Layout = LayoutScelto();
    frmMappaDwgEditItem::Mostra();
}

void FrmImpMappa::Registra()
{
    // Only the settings fields are copied here; the items are already in the record. Closing with
    // ChiudiMappaButton skips this method, so the map is not passed to RegistraMappaInModifica.
    RecMappa& m = gMappaInModifica;
    m.Descrizione = Descrizione->text();
    m.Abilitato = Abilitato->isChecked();
    m.NomeFile = NomeFile->text();
    m.Layout = LayoutScelto();
    m.Bmp = Bmp[0]->isChecked();
    m.Livello = static_cast<qint16>(Livello->currentIndex());
    // Stored before close(), because closeEvent reloads the maps list and should find the new
    // data.
    RegistraMappaInModifica(m_selezionata);
    close();
}

void FrmImpMappa::closeEvent(QCloseEvent* evento)
{
    // The flag limits the reload to the first close event, and Mostra raises it beforehand to
    // suppress the reload altogether.
    if (!m_chiuso) {
        m_chiuso = true;
        if (FrmLMappe* lista = FrmLMappe::Aperta())
            lista->LoadLR();
    }
    evento->accept();
}

} // namespace velkor
