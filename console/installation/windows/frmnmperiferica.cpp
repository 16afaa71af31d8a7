/*
 * Asks for the number of a new peripheral and starts the peripheral editor on it. The constructor
 * proposes the number from PrimaPerLibera, and each change of the text passes through Cambiato,
 * which enables Continue only for three digits not in use on the server gPostazione.ServId.
 * Continua checks the number again, hands the peripherals list to the editor and then closes the
 * prompt. The window is single and is found through a shared pointer that closeEvent empties.
 */
#include "console/installation/windows/frmnmperiferica.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmlperiferiche.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmNmPeriferica> g_istanzaFrmNmPeriferica;
} // namespace

FrmNmPeriferica* FrmNmPeriferica::Mostra(QWidget* tenuta)
{
    if (!g_istanzaFrmNmPeriferica)
        g_istanzaFrmNmPeriferica = new FrmNmPeriferica();
    MostraTenendo(g_istanzaFrmNmPeriferica, tenuta, true);
    return g_istanzaFrmNmPeriferica;
}

FrmNmPeriferica* FrmNmPeriferica::Esistente()
{
    return g_istanzaFrmNmPeriferica;
}

FrmNmPeriferica::FrmNmPeriferica()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmNmPeriferica"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(128), this);
    setWindowTitle(Frame->title().trimmed());
    NmPeriferica = new QLineEdit(Frame);
    NmPeriferica->setObjectName(QStringLiteral("NmPeriferica"));
    NmPeriferica->setMaxLength(3);
    // Fewer than three digits must pass the validator, or the field could not be emptied and
    // retyped; the full length is asked for in Cambiato.
    NmPeriferica->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), NmPeriferica));
    (new QVBoxLayout(Frame))->addWidget(NmPeriferica);
    ContinuaNumPerButton = new QPushButton(testi.Testo(130), this);
    ContinuaNumPerButton->setObjectName(QStringLiteral("ContinuaNumPerButton"));
    AnnullaNumPerButton = new QPushButton(testi.Testo(131), this);
    PulsanteEsc(this, AnnullaNumPerButton);
    AnnullaNumPerButton->setObjectName(QStringLiteral("AnnullaNumPerButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ContinuaNumPerButton);
    bottoni->addWidget(AnnullaNumPerButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Frame);
    colonna->addLayout(bottoni);
    ImpostaFontLingua({Frame, NmPeriferica, ContinuaNumPerButton, AnnullaNumPerButton});

    connect(NmPeriferica, &QLineEdit::textChanged, this, &FrmNmPeriferica::Cambiato);
    connect(ContinuaNumPerButton, &QPushButton::clicked, this, &FrmNmPeriferica::Continua);
    connect(AnnullaNumPerButton, &QPushButton::clicked, this, &FrmNmPeriferica::Annulla);
    // The mask pads the proposal, so 7 is shown as 007 and has the three digits Cambiato asks for.
    NmPeriferica->setText(Format(PrimaPerLibera(), QStringLiteral("000")));
    // setText signals only when the text really changes, so the button's state is also set
    // directly.
    Cambiato();
}

void FrmNmPeriferica::Cambiato()
{
    const QString testo = NmPeriferica->text();
    // "07" leaves the button disabled because it has two digits. "000" has three and enables it
    // unless a peripheral 0 exists; that number is stopped in Continua.
    ContinuaNumPerButton->setEnabled(testo.size() == 3 && !EsistePeriferica(gPostazione.ServId, static_cast<qint16>(Val(testo))));
}

void FrmNmPeriferica::Continua()
{
    const qint16 n = static_cast<qint16>(Val(NmPeriferica->text()));
    // The button's state dates from the last change of the text, so the number is looked up again
    // at the click.
    if (n <= 0 || EsistePeriferica(gPostazione.ServId, n)) {
        Interfaccia().Beep();
        return;
    }
    // The editor takes the peripherals list over before this window goes.
    FrmImpPeriferiche::Mostra(FrmLPeriferiche::Istanza())->NewPeriferica(n);
    close();
}

void FrmNmPeriferica::Annulla()
{
    close();
}

void FrmNmPeriferica::closeEvent(QCloseEvent* evento)
{
    // The object survives until Qt's deferred deletion; clearing the pointer now makes a Mostra in
    // between create a new prompt instead of reusing this one.
    if (g_istanzaFrmNmPeriferica == this)
        g_istanzaFrmNmPeriferica.clear();
    evento->accept();
}

} // namespace velkor
