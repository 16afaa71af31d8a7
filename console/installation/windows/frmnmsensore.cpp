/*
 * Asks for the number of a new sensor and passes the caller on to the editor that fits it. The
 * width of the field and the upper limit come from the type in gPerifericaEdit, the proposal from
 * gNumSensoreEdit. Cambiato corrects the text while it is typed, and Continua has the final number
 * judged by AccettaNumeroSensore. Any close that does not come from an accepted number resets
 * gNuovoSensore.
 */
#include "console/installation/windows/frmnmsensore.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/sensore.h"
#include "console/installation/windows/frmsens.h"
#include "console/installation/windows/frmsensana.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<FrmNmSensore> g_nmSensore;

// The digits needed for the highest sensor number of the type; it sets both the field's length and
// the zeros of the proposal, so the two agree.
int CifrePrompt()
{
    return CifreNumeroSensore(MaxSensori(gPerifericaEdit.Tipo));
}
} // namespace

FrmNmSensore* FrmNmSensore::Mostra(QWidget* chiamante)
{
    FrmNmSensore* f = g_nmSensore.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmNmSensore* FrmNmSensore::Esistente()
{
    return g_nmSensore.Esistente();
}

FrmNmSensore::FrmNmSensore()
    : FinestraEditore("FrmNmSensore")
{
    TestiLingua& testi = TestiLingua::Istanza();
    // Caption 483 is used only on a module other than 1; module 1 and a prompt that is not on a
    // module share caption 129.
    Frame = new QGroupBox(testi.Testo(PromptSuModulo() && gModuloEdit != 1 ? 483 : 129), this);
    NmSensore = new QLineEdit(Frame);
    NmSensore->setObjectName(QStringLiteral("NmSensore"));
    NmSensore->setMaxLength(CifrePrompt());
    NmSensore->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NmSensore));
    (new QVBoxLayout(Frame))->addWidget(NmSensore);
    ContinuaButton = Bottone("ContinuaButton", 130);
    AnnullaButton = Bottone("AnnullaButton", 131);
    PulsanteEsc(this, AnnullaButton);
    Componi(Frame, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({Frame, NmSensore, ContinuaButton, AnnullaButton});

    // Set before the signal is connected, so the first proposal does not pass through Cambiato.
    NmSensore->setText(Proposta());
    connect(NmSensore, &QLineEdit::textChanged, this, &FrmNmSensore::Cambiato);
    connect(ContinuaButton, &QPushButton::clicked, this, &FrmNmSensore::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmNmSensore::close);
}

QString FrmNmSensore::Proposta() const
{
    return Format(gNumSensoreEdit, QString(CifrePrompt(), QLatin1Char('0')));
}

void FrmNmSensore::Cambiato()
{
    const qint64 n = Val(NmSensore->text());
    // Only a value above the type's maximum or below zero is replaced during typing; 0 and numbers
    // already in use are left for AccettaNumeroSensore to judge.
    if (n > MaxSensori(gPerifericaEdit.Tipo) || n < 0)
        NmSensore->setText(Proposta());
}

void FrmNmSensore::Continua()
{
    const qint16 n = static_cast<qint16>(Val(NmSensore->text()));
    if (!AccettaNumeroSensore(n)) {
        Interfaccia().Beep();
        NmSensore->setText(Format(gNumSensoreEdit));
        NmSensore->setFocus();
        return;
    }
    // Must be set before close(), because closeEvent would otherwise reset gNuovoSensore, which
    // frmSens reads in its constructor to tell a new entry from an existing one.
    m_continuato = true;
    QWidget* chiamante = Chiamante();
    // The caller is detached from this prompt before it closes, since the editor opened below
    // takes it over.
    ImpostaChiamante(nullptr);
    close();
    if (PromptSuModulo())
        frmSensAna::Mostra(chiamante);
    else
        frmSens::Mostra(chiamante);
}

void FrmNmSensore::closeEvent(QCloseEvent* evento)
{
    if (!m_continuato)
        gNuovoSensore = 0;
    FinestraEditore::closeEvent(evento);
}

} // namespace velkor
