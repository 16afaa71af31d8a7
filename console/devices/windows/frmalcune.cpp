/*
 * Picks the peripherals or cameras that one category of the operator under edit may use. Carica
 * fills list 0 with what the category offers, then shifts the entries already chosen to list 1.
 * Sposta carries selected rows between the two lists, and Registra hands the numbers in list 1
 * over for the shared record gOperatoreInModifica. gCategoriaAlcune has to be set before Mostra
 * creates the window, because the constructor reads it once. Closing without Registra passes
 * nothing on.
 */
#include "console/devices/windows/frmalcune.h"

#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmimpoperatori.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

namespace {

// Null while no window is open; closeEvent clears it, and a QPointer also turns null by itself
// once its object is destroyed.
QPointer<FrmAlcune> g_istanzaFrmAlcune;

constexpr qint16 kTestiCategorieAlcune[kCategorieComando] = {283, 284, 285, 286, 359, 358, 605, 606, 607};

// A move between the lists builds a new item here, so the number must travel with the text: Carica
// and Registra identify an entry by that number alone.
void AggiungiVoce(QListWidget* lista, const QString& testo, int dato)
{
    auto* voce = new QListWidgetItem(testo);
    voce->setData(Qt::UserRole, dato);
    lista->addItem(voce);
}

} // namespace

FrmAlcune* FrmAlcune::Mostra()
{
    // The category is fixed at construction. A call while the window is open returns that same
    // window, with its own category and lists, even if gCategoriaAlcune has changed since.
    if (!g_istanzaFrmAlcune)
        g_istanzaFrmAlcune = new FrmAlcune();
    MostraTenendo(g_istanzaFrmAlcune, FrmImpOperatori::Aperta());
    return g_istanzaFrmAlcune;
}

FrmAlcune* FrmAlcune::Aperta()
{
    return g_istanzaFrmAlcune.data();
}

qint16 FrmAlcune::IsTIDE(const QString& testo, int x)
{
    // The qualifier is needed: a plain IsTIDE would find this member first and call itself without
    // end.
    return velkor::IsTIDE(testo, x);
}

// gCategoriaAlcune counts from 1 and m_categoria from 0, so 4 gives 3. The clamp keeps the index
// inside the caption table: 0 gives 0, and 12 gives 8, the last of the nine categories.
FrmAlcune::FrmAlcune()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_categoria(std::clamp<int>(gCategoriaAlcune - 1, 0, kCategorieComando - 1))
{
    setObjectName(QStringLiteral("FrmAlcune"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmlistaAlcune = new QGroupBox(this);
    frmlistaAlcune->setObjectName(QStringLiteral("frmlistaAlcune"));
    FrmElenchi.assign(2, nullptr);
    ListaAlcune.assign(2, nullptr);
    for (int n = 0; n < 2; ++n) {
        FrmElenchi[n] = new QGroupBox(frmlistaAlcune);
        FrmElenchi[n]->setObjectName(QStringLiteral("FrmElenchi(%1)").arg(n));
        ListaAlcune[n] = new QListWidget(FrmElenchi[n]);
        ListaAlcune[n]->setObjectName(QStringLiteral("ListaAlcune(%1)").arg(n));
        ListaAlcune[n]->setSortingEnabled(true);
        ListaAlcune[n]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ListaAlcune[n]->setMinimumSize(240, 260);
        auto* l = new QVBoxLayout(FrmElenchi[n]);
        l->addWidget(ListaAlcune[n]);
        // Goes through the same Sposta as the buttons, so it moves the whole selection of list n.
        connect(ListaAlcune[n], &QListWidget::itemDoubleClicked, this, [this, n] {
            if (ListaAlcune[n]->currentItem())
                EseguiProtetto([this, n] { Sposta(n); }, QStringLiteral("error ListaAlcune"));
        });
    }
    TestiLingua& testi = TestiLingua::Istanza();
    auto bottone = [this](const char* nome, qint16 testo) {
        auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    AggiungiButton = bottone("AggiungiButton", 293);
    TogliButton = bottone("TogliButton", 294);
    RegistraButton = bottone("RegistraButton", 167);
    AnnullaButton = bottone("AnnullaButton", 168);
    PulsanteEsc(this, AnnullaButton);
    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(AggiungiButton);
    centro->addWidget(TogliButton);
    centro->addStretch();
    auto* elenchi = new QHBoxLayout(frmlistaAlcune);
    elenchi->addWidget(FrmElenchi[0]);
    elenchi->addLayout(centro);
    elenchi->addWidget(FrmElenchi[1]);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(RegistraButton);
    bottoni->addWidget(AnnullaButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(frmlistaAlcune);
    colonna->addLayout(bottoni);

    const bool video = CategoriaVideo(m_categoria);
    FrmElenchi[0]->setTitle(testi.Testo(video ? 574 : 291));
    FrmElenchi[1]->setTitle(testi.Testo(video ? 608 : 292));
    frmlistaAlcune->setTitle(testi.Testo(kTestiCategorieAlcune[m_categoria]) + QStringLiteral(" - ")
                             + testi.Testo(video ? 574 : 291));
    setWindowTitle(frmlistaAlcune->title());
    ImpostaFontLingua({frmlistaAlcune, FrmElenchi[0], FrmElenchi[1], ListaAlcune[0], ListaAlcune[1], AggiungiButton,
                       TogliButton, RegistraButton, AnnullaButton});

    connect(AggiungiButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Sposta(0); }, QStringLiteral("error AggiungiButton")); });
    connect(TogliButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Sposta(1); }, QStringLiteral("error TogliButton")); });
    connect(RegistraButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Registra(); }, QStringLiteral("error FrmAlcune")); });
    connect(AnnullaButton, &QPushButton::clicked, this, &QWidget::close);

    Carica();
    adjustSize();
    CentraForm(this);
}

void FrmAlcune::Carica()
{
    QList<VoceAlcune> voci;
    // A failed read is logged and leaves list 0 empty; the window still opens.
    try {
        voci = VociDisponibiliAlcune(m_categoria);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error FrmAlcune"));
    }
    for (const VoceAlcune& v : voci)
        AggiungiVoce(ListaAlcune[0], v.Testo, v.Dato);
    // Looks up each chosen number in list 0 and moves its row to list 1. A number without a row
    // there is passed over and shows in neither list.
    for (int dato : DatiScelti(gOperatoreInModifica, m_categoria)) {
        for (int r = 0; r < ListaAlcune[0]->count(); ++r) {
            QListWidgetItem* voce = ListaAlcune[0]->item(r);
            if (voce->data(Qt::UserRole).toInt() == dato) {
                AggiungiVoce(ListaAlcune[1], voce->text(), dato);
                // takeItem gives the item to the caller, hence the delete. The scan stops here
                // because the rows have shifted and one match per number is enough.
                delete ListaAlcune[0]->takeItem(r);
                break;
            }
        }
    }
    // The first item available is selected.
    if (ListaAlcune[0]->count() > 0) {
        // Sposta works on the selection, not on the current row, so selecting the row as well
        // makes Add usable at once.
        ListaAlcune[0]->setCurrentRow(0);
        ListaAlcune[0]->item(0)->setSelected(true);
    }
}

void FrmAlcune::Sposta(int da)
{
    QListWidget* sorgente = ListaAlcune[da];
    QListWidget* destinazione = ListaAlcune[1 - da];
    const QList<QListWidgetItem*> scelte = sorgente->selectedItems();
    if (scelte.isEmpty()) {
        Interfaccia().Beep();
        return;
    }
    // Runs from the bottom up because takeItem shifts the rows below the one removed. With rows 1
    // and 2 selected, going down would take row 1, bring the other to row 1 and then look at row
    // 2, missing it.
    for (int r = sorgente->count() - 1; r >= 0; --r) {
        QListWidgetItem* voce = sorgente->item(r);
        if (!voce->isSelected())
            continue;
        AggiungiVoce(destinazione, voce->text(), voce->data(Qt::UserRole).toInt());
        delete sorgente->takeItem(r);
    }
}

void FrmAlcune::Registra()
{
    QList<int> scelti;
    // Takes the whole of list 1; the selection plays no part in a save.
    for (int r = 0; r < ListaAlcune[1]->count(); ++r)
        scelti.append(ListaAlcune[1]->item(r)->data(Qt::UserRole).toInt());
    ImpostaAlcune(gOperatoreInModifica, m_categoria, scelti);
    close();
}

void FrmAlcune::closeEvent(QCloseEvent* evento)
{
    // WA_DeleteOnClose destroys the window only after this event, so the pointer is dropped now
    // and a Mostra in between builds a new one. The test leaves a newer instance alone.
    if (g_istanzaFrmAlcune == this)
        g_istanzaFrmAlcune.clear();
    evento->accept();
}

} // namespace velkor
