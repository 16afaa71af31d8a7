/*
 * Shows one link's slots in two grids and turns the operator's clicks into actions on them. The
 * constructor builds and connects the controls, then clears and loads the grids; loading takes the
 * buttons allowed for the link, spreads the rows over the grids and, where rows can be chosen,
 * selects the first. A selection goes through SetBottoni, which records the grid in m_grigliaSel
 * before the buttons are worked out for its slot. The link is read from the shared
 * gIdxCollegamentoSel at each use. ClearGridConnessi must run before LoadGridConnessi, since
 * loading only appends rows.
 */
#include "console/network/windows/frmconnessi.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/network/windows/wrimsgterminali.h"
#include "common/platform/timer.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace velkor {

namespace {

// Goes null by itself when the window is destroyed, so Mostra can test it whichever way the window
// went.
QPointer<FrmConnessi> g_frmConnessi;

constexpr int kColonneConnessi = 4;

// The picture of a link type (the main window's image list); the neutral
// link picture for the base image.
QPixmap ImmagineTipoLink(int numero, const QString& tipo)
{
    if (numero == 0)
        return QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32);
    QPixmap immagine(32, 32);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    // Neighbouring numbers get hues 37 degrees apart, wrapped at 360: number 3 gives 111, number
    // 10 gives 370 and so 10.
    p.setBrush(QColor::fromHsv((numero * 37) % 360, 160, 200));
    p.setPen(Qt::black);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    QFont carattere = p.font();
    carattere.setPixelSize(10);
    carattere.setBold(true);
    p.setFont(carattere);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, tipo);
    return immagine;
}

// x, y, l and a are left, top, width and height in twips; the button belongs to padre, which
// deletes it.
QPushButton* BottoneConnessi(QWidget* padre, const char* nome, const QString& testo, int x, int y, int l, int a)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(PixelDaTwip(x), PixelDaTwip(y), PixelDaTwip(l), PixelDaTwip(a));
    return b;
}

} // namespace

FrmConnessi* FrmConnessi::Mostra()
{
    // The pointer is set only after the constructor returns, so Aperta still answers null during
    // the first load.
    if (!g_frmConnessi)
        g_frmConnessi = new FrmConnessi();
    g_frmConnessi->show();
    PortaDavanti(g_frmConnessi, CausaCorrente(CausaFinestra::Operatore));
    return g_frmConnessi;
}

FrmConnessi* FrmConnessi::Aperta()
{
    return g_frmConnessi.data();
}

FrmConnessi::FrmConnessi()
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmConnessi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // While the window is open the first flag is -1 and the second 0; Chiudi turns both round, so
    // the two must change together.
    gConnessiAperto = -1;
    gNessunDialogoAperto = 0;
    TieniFinoAllaChiusura(this, FinestraPrincipale());
    setFixedSize(PixelDaTwip(7695), PixelDaTwip(6585));

    TestiLingua& testi = TestiLingua::Istanza();
    ImageConnessi = new QLabel(this);
    ImageConnessi->setObjectName(QStringLiteral("ImageConnessi"));
    ImageConnessi->setGeometry(PixelDaTwip(120), PixelDaTwip(120), 32, 32);
    Abilita = BottoneConnessi(this, "Abilita", testi.Testo(383), 1200, 120, 1500, 495);
    Disabilita = BottoneConnessi(this, "Disabilita", testi.Testo(384), 2820, 120, 1500, 495);
    ResetButton = BottoneConnessi(this, "ResetButton", testi.Testo(207), 4440, 120, 1200, 495);
    MsgButton = BottoneConnessi(this, "MsgButton", QString(), 5760, 120, 495, 495);
    MsgButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ChiudiButton = BottoneConnessi(this, "ChiudiButton", testi.Testo(224), 6000, 6000, 1500, 405);
    PulsanteEsc(this, ChiudiButton);
    for (int g = 0; g < 2; ++g) {
        // One row from the start, the same state ClearGridConnessi leaves: AggiungiRiga fills that
        // row before it adds others.
        QTableWidget* griglia = new QTableWidget(1, kColonneConnessi, this);
        griglia->setObjectName(QStringLiteral("GridConnessi(%1)").arg(g));
        // The first grid ends at 780 + 2520 = 3300, just above the second at 3420, which ends at
        // 5940, just above ChiudiButton at 6000; a taller grid would overlap what is below it.
        griglia->setGeometry(PixelDaTwip(120), PixelDaTwip(g == 0 ? 780 : 3420), PixelDaTwip(7455), PixelDaTwip(2520));
        griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
        griglia->setSelectionMode(QAbstractItemView::SingleSelection);
        griglia->horizontalHeader()->setVisible(false);
        griglia->verticalHeader()->setVisible(false);
        GridConnessi[static_cast<size_t>(g)] = griglia;
        connect(griglia, &QTableWidget::cellClicked, this, [this, g](int riga, int) {
            // On a link whose rows cannot be chosen, a click leaves m_grigliaSel at -1, so the
            // actions go on getting slot 0.
            if (RigheSceglibiliConnessi(gIdxCollegamentoSel))
                EseguiProtetto([&] { SetBottoni(g, riga); }, QStringLiteral("error FrmConnessi:GridConnessi"));
        });
    }
    ImpostaFontLingua({this, Abilita, Disabilita, ResetButton, MsgButton, ChiudiButton, GridConnessi[0], GridConnessi[1]});

    connect(Abilita, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { ClickAbilita(); }, QStringLiteral("error FrmConnessi:Abilita")); });
    connect(Disabilita, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { ClickDisabilita(); }, QStringLiteral("error FrmConnessi:Disabilita")); });
    connect(ResetButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { ClickReset(); }, QStringLiteral("error FrmConnessi:ResetButton")); });
    connect(MsgButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { ClickMsg(); }, QStringLiteral("error FrmConnessi:MsgButton")); });
    connect(ChiudiButton, &QPushButton::clicked, this, [this] { Chiudi(); });

    CentraForm(this);
    for (QTableWidget* griglia : GridConnessi) {
        griglia->setColumnWidth(0, 1);
        // Hidden but still filled: SlotSelezionato reads the slot number back from this column.
        griglia->setColumnHidden(0, true);
    }
    EseguiProtetto(
        [this] {
            ClearGridConnessi();
            LoadGridConnessi();
        },
        QStringLiteral("error FrmConnessi:Load"));
}

// Carries m_bottoni to the widgets. The caption of Abilita is written each time because
// TestoAbilita may differ from the text given at construction.
void FrmConnessi::Applica()
{
    Abilita->setText(TestiLingua::Istanza().Testo(m_bottoni.TestoAbilita));
    Abilita->setVisible(m_bottoni.Abilita);
    Disabilita->setVisible(m_bottoni.Disabilita);
    ResetButton->setVisible(m_bottoni.Reset);
    MsgButton->setVisible(m_bottoni.Msg);
}

// A grid stays hidden until AggiungiRiga gives it a row, so an unused grid never shows. With
// m_grigliaSel at -1 no slot counts as chosen, whatever current row the grids still report.
void FrmConnessi::ClearGridConnessi()
{
    for (QTableWidget* griglia : GridConnessi) {
        griglia->clearContents();
        griglia->setRowCount(1);
        griglia->setVisible(false);
    }
    m_righe = {0, 0};
    m_bottoni.Abilita = false;
    m_bottoni.Disabilita = false;
    m_bottoni.Reset = false;
    Applica();
    m_grigliaSel = -1;
}

void FrmConnessi::AggiungiRiga(const RigaConnessi& riga)
{
    const size_t g = static_cast<size_t>(riga.Griglia);
    QTableWidget* griglia = GridConnessi[g];
    // The count of filled rows is also the index of the next one. The first row uses the one
    // already there; the third finds 2 here, grows the grid to 3 rows and is written at index 2.
    const int r = m_righe[g];
    if (r > 0)
        griglia->setRowCount(r + 1);
    const QString testi[kColonneConnessi] = {QString::number(riga.Numero), riga.Identita, riga.Indirizzo,
                                             riga.Descrizione};
    for (int col = 0; col < kColonneConnessi; ++col)
        griglia->setItem(r, col, new QTableWidgetItem(testi[col]));
    griglia->setVisible(true);
    ++m_righe[g];
}

void FrmConnessi::LarghezzeColonne(const QString& tipo)
{
    // The widths of the link type, the same in both grids; the identity column
    // widens to its widest text (the design widths were made for a narrower
    // font) and the description column gives up as much, so a row still fits.
    const LarghezzeConnessi larghezze = LarghezzeColonneConnessi(tipo);
    const int identita = PixelDaTwip(larghezze.Colonna1);
    int colonna1 = identita;
    // Both grids are measured before either is set, so the widest identity of the two decides and
    // their columns line up.
    for (QTableWidget* griglia : GridConnessi) {
        griglia->resizeColumnToContents(1);
        colonna1 = std::max(colonna1, griglia->columnWidth(1));
    }
    for (QTableWidget* griglia : GridConnessi) {
        griglia->setColumnWidth(1, colonna1);
        // A design width of 0 leaves the column at the width it has.
        if (larghezze.Colonna2 > 0)
            griglia->setColumnWidth(2, PixelDaTwip(larghezze.Colonna2));
        // With design widths of 100 and 200 pixels and an identity 130 wide, column 1 becomes 130
        // and this one 200 - 30 = 170. The floor of 1 keeps a very long identity from asking for a
        // zero or negative width.
        if (larghezze.Colonna3 > 0)
            griglia->setColumnWidth(3, std::max(1, PixelDaTwip(larghezze.Colonna3) - (colonna1 - identita)));
    }
}

void FrmConnessi::LoadGridConnessi()
{
    // Read once, so title, picture, rows and buttons all belong to the same link.
    const qint16 link = gIdxCollegamentoSel;
    m_bottoni = BottoniLinkConnessi(link);
    Applica();
    setWindowTitle(DidascaliaConnessi(link));
    // An invalid link gives an empty type, without touching the table.
    const QString tipo = gCollegamenti.Valido(link) ? gCollegamenti[link].tipo.trimmed().toUpper() : QString();
    const int immagine = ImmagineConnessi(tipo);
    ImageConnessi->setPixmap(ImmagineTipoLink(immagine, tipo));
    ImageConnessi->setProperty("immagine", immagine);
    const QVector<RigaConnessi> righe = RigheConnessi(link);
    for (const RigaConnessi& riga : righe)
        AggiungiRiga(riga);
    LarghezzeColonne(tipo);
    // The first row of the list is also the first put in its own grid, hence row 0: with rows for
    // grids 1, 0, 1 the selection goes to row 0 of grid 1. Without a selection the buttons stay as
    // the link alone allows.
    if (!righe.isEmpty() && RigheSceglibiliConnessi(link))
        SetBottoni(righe.first().Griglia, 0);
}

void FrmConnessi::SetBottoni(int griglia, int riga)
{
    QTableWidget* g = GridConnessi[static_cast<size_t>(griglia)];
    // Column 1, because column 0 is hidden. The current row matters beyond the highlight:
    // SlotSelezionato reads it.
    g->setCurrentCell(riga, 1);
    g->selectRow(riga);
    // Set before UpdateBottoni, which asks SlotSelezionato for the slot of this grid.
    m_grigliaSel = griglia;
    QTableWidget* altra = GridConnessi[static_cast<size_t>(1 - griglia)];
    // Keeps one selection over the two grids; 1 - griglia turns 0 into 1 and 1 into 0. Before the
    // window itself is shown isVisible is false, so the first load skips this, when the other grid
    // has nothing selected yet.
    if (altra->isVisible()) {
        altra->clearSelection();
        // NoUpdate moves the current cell without selecting it again.
        altra->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    }
    UpdateBottoni(griglia);
}

void FrmConnessi::UpdateBottoni(int griglia)
{
    BottoniRigaConnessi(gIdxCollegamentoSel, griglia, SlotSelezionato(), m_bottoni);
    Applica();
}

qint16 FrmConnessi::SlotSelezionato() const
{
    if (m_grigliaSel < 0)
        return 0;
    const QTableWidget* g = GridConnessi[static_cast<size_t>(m_grigliaSel)];
    // With no current row the index is -1, item gives null and the answer is 0, as for no grid
    // chosen.
    const QTableWidgetItem* cella = g->item(g->currentRow(), 0);
    return cella ? static_cast<qint16>(cella->text().toInt()) : qint16(0);
}

// After Ricarica the rows are built anew and the selection returns to the first one; a value other
// than Ricarica and Chiudi leaves the window untouched.
void FrmConnessi::Esegui(DopoAzioneConnessi dopo)
{
    if (dopo == DopoAzioneConnessi::Ricarica) {
        ClearGridConnessi();
        LoadGridConnessi();
    } else if (dopo == DopoAzioneConnessi::Chiudi) {
        Chiudi();
    }
}

void FrmConnessi::ClickAbilita()
{
    Esegui(AbilitaConnessi(gIdxCollegamentoSel, SlotSelezionato()));
}

void FrmConnessi::ClickDisabilita()
{
    Esegui(DisabilitaConnessi(gIdxCollegamentoSel, SlotSelezionato()));
}

void FrmConnessi::ClickReset()
{
    ResetPannelloConnessi(gIdxCollegamentoSel, SlotSelezionato());
}

void FrmConnessi::ClickMsg()
{
    const qint16 link = gIdxCollegamentoSel;
    if (!gCollegamenti.Valido(link))
        return;
    const Collegamento& c = gCollegamenti[link];
    // Trimmed and in capitals, so a type stored as " ter " still matches.
    const QString tipo = c.tipo.trimmed().toUpper();
    if (tipo == TipoLink::TER) {
        const qint16 slot = SlotSelezionato();
        // A terminal is addressed by its slot; if the slot is not valid the description is left
        // empty, but the writing window is still asked for.
        WriMsgTerminali::Mostra(false, link, slot, c.Schedini.Valido(slot) ? c.Schedini[slot].Descrizione : QString());
    } else if (tipo == TipoLink::MON) {
        // Here the link itself is the addressee: slot 0 and the link's own description.
        WriMsgTerminali::Mostra(false, link, 0, c.Descrizione);
    } else {
        return;
    }
}

void FrmConnessi::Chiudi()
{
    // Cleared before closing, so from here Aperta answers null and a new Mostra builds a fresh
    // window instead of showing the one that is going away.
    g_frmConnessi.clear();
    gConnessiAperto = 0;
    gNessunDialogoAperto = -1;
    ChiudiFinestra();
}

} // namespace velkor
