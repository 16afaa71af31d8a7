/*
 * Lists the sectors of the peripheral in gPerifericaEdit and opens the chosen one in the sector
 * editor. Mostra creates the single window on demand, and the constructor builds the controls and
 * fills the list through LoadLT. The button and a double click both lead to Apri, which takes the
 * sector number from the selected row's data. closeEvent closes the sector editor too and empties
 * the shared pointer, so the next Mostra builds a new window.
 */
#include "console/installation/windows/frmlsettori.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/elenco_periferiche.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmimpsettore.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmLSettori> g_istanzaFrmLSettori;
} // namespace

FrmLSettori* FrmLSettori::Mostra(QWidget* tenuta)
{
    // Read before the creation below, which fills the pointer; taken afterwards, the flag passed
    // to MostraTenendo would be false for a new window too.
    const bool nuova = !g_istanzaFrmLSettori;
    if (nuova)
        g_istanzaFrmLSettori = new FrmLSettori();
    MostraTenendo(g_istanzaFrmLSettori, tenuta, nuova);
    return g_istanzaFrmLSettori;
}

FrmLSettori* FrmLSettori::Esistente()
{
    return g_istanzaFrmLSettori;
}

FrmLSettori::FrmLSettori()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmLSettori"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame = new QGroupBox(this);
    ListaSettori = new QListWidget(Frame);
    ListaSettori->setObjectName(QStringLiteral("ListaSettori"));
    // Rows are ordered by their text, so a row's position must not be taken for the sector number;
    // that is why LoadLT stores the number in the row's data.
    ListaSettori->setSortingEnabled(true);
    (new QVBoxLayout(Frame))->addWidget(ListaSettori);
    ApriSettoreButton = new QPushButton(this);
    ApriSettoreButton->setObjectName(QStringLiteral("ApriSettoreButton"));
    ChiudiButton = new QPushButton(this);
    PulsanteEsc(this, ChiudiButton);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(ApriSettoreButton);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(Frame, 1);
    riga->addLayout(bottoni);
    resize(420, 380);

    connect(ApriSettoreButton, &QPushButton::clicked, this, &FrmLSettori::Apri);
    connect(ListaSettori, &QListWidget::itemDoubleClicked, this, &FrmLSettori::Apri);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
    RefreshLingua();
    LoadLT();
}

void FrmLSettori::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    Frame->setTitle(testi.Testo(320));
    setWindowTitle(Frame->title());
    ChiudiButton->setText(testi.Testo(161));
    ApriSettoreButton->setText(testi.Testo(163));
    ImpostaFontLingua({Frame, ListaSettori, ChiudiButton, ApriSettoreButton});
}

void FrmLSettori::LoadLT()
{
    const FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente();
    // The type chosen in the open editor has precedence over the one in the working copy, which
    // counts only when no editor exists.
    const qint16 t = editor ? editor->TipoScelto() : gPerifericaEdit.Tipo;
    ListaSettori->clear();
    // Sectors are numbered from 1, which leaves 0 free to mean "no selection" in
    // SettoreSelezionato.
    for (qint16 n = 1; n <= MaxSettori(t); ++n) {
        auto* voce = new QListWidgetItem(RigaSettore(t, n, gPerifericaEdit.Settori[n]));
        voce->setData(Qt::UserRole, n);
        ListaSettori->addItem(voce);
    }
}

qint16 FrmLSettori::SettoreSelezionato() const
{
    const QListWidgetItem* voce = ListaSettori->currentItem();
    // A list can keep a current row that is not selected, so both conditions are needed before its
    // number counts.
    return voce && voce->isSelected() ? static_cast<qint16>(voce->data(Qt::UserRole).toInt()) : qint16(0);
}

void FrmLSettori::Apri()
{
    const qint16 n = SettoreSelezionato();
    if (n == 0) {
        Interfaccia().Beep();
        return;
    }
    FrmImpSettore::Mostra(n, this);
}

void FrmLSettori::closeEvent(QCloseEvent* evento)
{
    // The sector editor is opened for this window by Apri and must not outlive it.
    if (FrmImpSettore* settore = FrmImpSettore::Esistente())
        settore->close();
    // Qt deletes a WA_DeleteOnClose window only later, from the event loop; until then the pointer
    // would still lead Mostra and Esistente to the closing window.
    if (g_istanzaFrmLSettori == this)
        g_istanzaFrmLSettori.clear();
    evento->accept();
}

} // namespace velkor
