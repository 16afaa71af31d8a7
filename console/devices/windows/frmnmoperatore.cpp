/*
 * Asks for the code of a new operator and, once CodiceNuovoOperatoreValido accepts it, passes it
 * to the operator editor through gCodOperatoreSelezionato. The list window sets gNuovoOperatore
 * before opening this prompt; continuing leaves it set, any other way of closing resets it to 0.
 * The window deletes itself on closing, so each new request starts with an empty box.
 */
#include "console/devices/windows/frmnmoperatore.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmimpoperatori.h"
#include "console/devices/windows/frmloperatori.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmNmOperatore> g_istanzaFrmNmOperatore;
}

FrmNmOperatore* FrmNmOperatore::Mostra()
{
    // A prompt that is still open is reused, together with what has been typed in it.
    if (!g_istanzaFrmNmOperatore)
        g_istanzaFrmNmOperatore = new FrmNmOperatore();
    MostraTenendo(g_istanzaFrmNmOperatore, FrmLOperatori::Caricata());
    g_istanzaFrmNmOperatore->NmOperatore->setFocus();
    return g_istanzaFrmNmOperatore;
}

FrmNmOperatore* FrmNmOperatore::Aperta()
{
    return g_istanzaFrmNmOperatore.data();
}

FrmNmOperatore::FrmNmOperatore()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmNmOperatore"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    FrmNumOperatore = new QGroupBox(testi.Testo(308), this);
    setWindowTitle(FrmNumOperatore->title());
    FrmNumOperatore->setObjectName(QStringLiteral("FrmNumOperatore"));
    NmOperatore = new QLineEdit(FrmNumOperatore);
    NmOperatore->setObjectName(QStringLiteral("NmOperatore"));
    NmOperatore->setMaxLength(4);
    NmOperatore->clear();
    ContinuaNumOperatoreButton = new QPushButton(testi.Testo(130), FrmNumOperatore);
    ContinuaNumOperatoreButton->setObjectName(QStringLiteral("ContinuaNumOperatoreButton"));
    ContinuaNumOperatoreButton->setDefault(true);
    AnnullaNumOperatoreButton = new QPushButton(testi.Testo(131), FrmNumOperatore);
    PulsanteEsc(this, AnnullaNumOperatoreButton);
    AnnullaNumOperatoreButton->setObjectName(QStringLiteral("AnnullaNumOperatoreButton"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(ContinuaNumOperatoreButton);
    riga->addWidget(AnnullaNumOperatoreButton);
    auto* interno = new QVBoxLayout(FrmNumOperatore);
    interno->addWidget(NmOperatore);
    interno->addLayout(riga);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(FrmNumOperatore);
    ImpostaFontLingua({FrmNumOperatore, NmOperatore, ContinuaNumOperatoreButton, AnnullaNumOperatoreButton});

    connect(ContinuaNumOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Continua(); }, QStringLiteral("error ContinuaNumOperatoreButton")); });
    // This is a plain QWidget, not a QDialog, so Enter in the box does not reach the default
    // button by itself and is connected to its click.
    connect(NmOperatore, &QLineEdit::returnPressed, ContinuaNumOperatoreButton, &QPushButton::click);
    // Cancel goes straight to close, so m_continuato is not set and closeEvent treats it as a
    // cancellation.
    connect(AnnullaNumOperatoreButton, &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
    CentraSuPrincipale(this);
}

void FrmNmOperatore::Continua()
{
    const QString codice = NmOperatore->text();
    // A refused code leaves the prompt open with the text in place, so it can be corrected.
    if (!CodiceNuovoOperatoreValido(codice)) {
        Interfaccia().Beep();
        NmOperatore->setFocus();
        return;
    }
    gCodOperatoreSelezionato = codice;
    // Must be set before close, which runs closeEvent at once; otherwise the new-operator flag
    // would be cleared before the editor opens.
    m_continuato = true;
    // Closed first: the editor that follows holds the list in its place.
    close();
    // Deletion on close is deferred to the event loop, so this method can still finish after
    // close.
    FrmImpOperatori::Mostra();
}

void FrmNmOperatore::closeEvent(QCloseEvent* evento)
{
    // Cancelled: no new operator, the list window comes back.
    if (!m_continuato)
        gNuovoOperatore = 0;
    // Cleared by hand because the object lives on until the deferred deletion. Without this, a
    // call to Mostra in between would reuse a window about to be destroyed.
    if (g_istanzaFrmNmOperatore == this)
        g_istanzaFrmNmOperatore.clear();
    evento->accept();
}

} // namespace velkor
