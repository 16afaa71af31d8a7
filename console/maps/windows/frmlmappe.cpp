/*
 * Keeps at most one list window, tracked by a QPointer that Qt empties once the window has deleted
 * itself after closing, so a later opening builds a fresh one. Each row carries its index in
 * gMappe as item data, because the list sorts by title and a row's position says nothing about
 * which map it is. The buttons pass that index, or 0 for a new map, to the editor together with
 * this window, which the editor holds until it closes.
 */
#include "console/maps/windows/frmlmappe.h"

#include "common/windows/custode_finestre.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/mappe.h"
#include "console/maps/travaso_mappe.h"
#include "console/maps/windows/frmimpmappa.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmLMappe> g_istanzaFrmLMappe;

} // namespace

FrmLMappe* FrmLMappe::Mostra()
{
    if (!g_istanzaFrmLMappe)
        g_istanzaFrmLMappe = new FrmLMappe();
    TieniFinoAllaChiusura(g_istanzaFrmLMappe, FinestraPrincipale());
    // Filled on each call and not only on creation, so a list that is already open also picks up
    // changes in gMappe. The refill drops the selection.
    g_istanzaFrmLMappe->LoadLR();
    MostraDavanti(g_istanzaFrmLMappe, true);
    return g_istanzaFrmLMappe;
}

FrmLMappe* FrmLMappe::Aperta()
{
    // Deletion after a close is deferred, so the pointer can still be set for a window that is
    // already closed; the visibility test rules that case out.
    return g_istanzaFrmLMappe && g_istanzaFrmLMappe->isVisible() ? g_istanzaFrmLMappe.data() : nullptr;
}

FrmLMappe::FrmLMappe()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmLMappe"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmlistaMappe = new QGroupBox(this);
    frmlistaMappe->setObjectName(QStringLiteral("frmlistaMappe"));
    ListaMappe = new QListWidget(frmlistaMappe);
    ListaMappe->setObjectName(QStringLiteral("ListaMappe"));
    ListaMappe->setSortingEnabled(true);
    const auto bottone = [this](QPushButton*& b, const char* nome, QWidget* padre) {
        b = new QPushButton(padre);
        b->setObjectName(QString::fromLatin1(nome));
    };
    bottone(NuovaButton, "NuovaButton", frmlistaMappe);
    bottone(ApriMappaButton, "ApriMappaButton", frmlistaMappe);
    bottone(ChiudiButton, "ChiudiButton", frmlistaMappe);
    bottone(TravasaButton, "TravasaButton", this);
    TravasaButton->setText(QStringLiteral("Travasa"));
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(NuovaButton);
    bottoni->addWidget(ApriMappaButton);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* cornice = new QHBoxLayout(frmlistaMappe);
    cornice->addWidget(ListaMappe, 1);
    cornice->addLayout(bottoni);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(frmlistaMappe, 1);
    tutto->addWidget(TravasaButton, 0, Qt::AlignLeft);
    resize(460, 380);

    connect(NuovaButton, &QPushButton::clicked, this, &FrmLMappe::Nuova);
    connect(ApriMappaButton, &QPushButton::clicked, this, &FrmLMappe::Apri);
    connect(ListaMappe, &QListWidget::itemDoubleClicked, this, &FrmLMappe::Apri);
    connect(TravasaButton, &QPushButton::clicked, this, &FrmLMappe::Travasa);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, ChiudiButton);
    RefreshLingua();
}

void FrmLMappe::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    frmlistaMappe->setTitle(testi.Testo(122));
    setWindowTitle(frmlistaMappe->title());
    ChiudiButton->setText(testi.Testo(161));
    ApriMappaButton->setText(testi.Testo(163));
    NuovaButton->setText(testi.Testo(164));
    ImpostaFontLingua({frmlistaMappe, ListaMappe, ApriMappaButton, NuovaButton});
}

void FrmLMappe::LoadLR()
{
    ListaMappe->clear();
    // Maps count from 1, which leaves 0 free to mean "no map". Two maps with the same title stay
    // apart, as their rows carry different indexes.
    for (qint16 n = 1; n <= gNumMappe; ++n) {
        auto* voce = new QListWidgetItem(gMappe[n].Descrizione);
        voce->setData(Qt::UserRole, n);
        ListaMappe->addItem(voce);
    }
}

qint16 FrmLMappe::MappaSelezionata() const
{
    const QListWidgetItem* voce = ListaMappe->currentItem();
    // Qt can keep a current item that is no longer selected, so the current row counts only if it
    // is selected too.
    return voce && voce->isSelected() ? static_cast<qint16>(voce->data(Qt::UserRole).toInt()) : qint16(0);
}

void FrmLMappe::Nuova()
{
    ListaMappe->clearSelection();
    ListaMappe->setCurrentItem(nullptr);
    // The editor holds the list it was opened from, above it.
    FrmImpMappa::Mostra(0, this);
}

void FrmLMappe::Apri()
{
    const qint16 mappa = MappaSelezionata();
    // The editor takes 0 as a request for a new map, so an empty selection must stop here.
    if (mappa == 0) {
        Interfaccia().Beep();
        return;
    }
    FrmImpMappa::Mostra(mappa, this);
}

void FrmLMappe::Travasa()
{
    TravasaMappe();
    // The rows name map indexes: those of the maps just built.
    LoadLR();
}

void FrmLMappe::closeEvent(QCloseEvent* evento)
{
    // The main window is released here and not in a button handler, so closing by the window frame
    // releases it as well.
    RiabilitaPrincipale();
    evento->accept();
}

} // namespace velkor
