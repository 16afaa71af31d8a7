/*
 * Asks for confirmation before an operator is deleted and carries the deletion out. Mostra puts
 * the two texts into the single window and shows it over the operator list. Continua then takes
 * the row current in that list, stores its code in gCodOperatoreSelezionato and calls the two
 * removal routines. Cancel just closes, so nothing is removed.
 */
#include "console/devices/windows/frmconfoper.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/frmloperatori.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmConfOper> g_istanzaFrmConfOper;
}

FrmConfOper* FrmConfOper::Mostra(const QString& messaggio, const QString& cosa)
{
    // An open window is reused, so the texts are set at each call, not in the constructor. Sizing
    // follows the texts and centring follows the sizing, since each depends on the step before.
    if (!g_istanzaFrmConfOper)
        g_istanzaFrmConfOper = new FrmConfOper();
    g_istanzaFrmConfOper->LabelMessaggio->setText(messaggio);
    g_istanzaFrmConfOper->LabelCosa->setText(cosa);
    g_istanzaFrmConfOper->adjustSize();
    CentraSuPrincipale(g_istanzaFrmConfOper);
    MostraTenendo(g_istanzaFrmConfOper, FrmLOperatori::Caricata());
    return g_istanzaFrmConfOper;
}

FrmConfOper* FrmConfOper::Aperta()
{
    return g_istanzaFrmConfOper.data();
}

FrmConfOper::FrmConfOper()
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmConfOper"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    // The caption of the operators list's delete button that asks it.
    setWindowTitle(testi.Testo(165));
    LabelMessaggio = new QLabel(this);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    LabelCosa = new QLabel(this);
    LabelCosa->setObjectName(QStringLiteral("LabelCosa"));
    ContinuaButton = new QPushButton(testi.Testo(16), this);
    ContinuaButton->setObjectName(QStringLiteral("ContinuaButton"));
    AnnullaButton = new QPushButton(testi.Testo(17), this);
    PulsanteEsc(this, AnnullaButton);
    AnnullaButton->setObjectName(QStringLiteral("AnnullaButton"));
    AnnullaButton->setDefault(true);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ContinuaButton);
    bottoni->addWidget(AnnullaButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(LabelMessaggio);
    colonna->addWidget(LabelCosa);
    colonna->addLayout(bottoni);
    ImpostaFontLingua({LabelMessaggio, LabelCosa, ContinuaButton, AnnullaButton});
    setMinimumWidth(320);

    connect(ContinuaButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Continua(); }, QStringLiteral("error FrmConfOper")); });
    connect(AnnullaButton, &QPushButton::clicked, this, &QWidget::close);
}

// Acts on the row current at the moment of the click, not on the text shown in LabelCosa. With no
// list window or no current row it deletes nothing and just closes.
void FrmConfOper::Continua()
{
    gNuovoOperatore = 0;
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    if (lista) {
        const int riga = lista->ListaOperatori->currentRow();
        // The names and the codes are two lists matched by row number. currentRow is -1 when there
        // is none, and item() returns null outside the list, so the row is checked against the
        // code list before use.
        if (riga >= 0 && riga < lista->ListaCodOperatore->count()) {
            // The code is read before the line is removed, while the row number still points at
            // it.
            gCodOperatoreSelezionato = lista->ListaCodOperatore->item(riga)->text();
            TogliOperatoreLista();
            DelOperatore();
        }
    }
    close();
}

void FrmConfOper::closeEvent(QCloseEvent* evento)
{
    // Cleared before the delayed deletion, so that the next Mostra does not pick up a window that
    // is closing.
    if (g_istanzaFrmConfOper == this)
        g_istanzaFrmConfOper.clear();
    evento->accept();
}

} // namespace velkor
