/*
 * Asks for a code and an element number before an element editor opens. Derived prompts supply the
 * captions, the rule in Accetta and the editor in ApriEditore, while this base owns the boxes and
 * the order of the steps. A refused element is replaced by gNumSensoreEdit and the prompt stays
 * open; an accepted one closes the prompt and then opens the editor. Leaving in any other way
 * clears gNuovoSensore.
 */
#include "console/installation/windows/prompt_elemento.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velkor {

PromptElemento::PromptElemento(const char* nome, qint16 testoFrame, qint16 testoZona, qint16 testoElemento)
    : FinestraEditore(nome)
{
    TestiLingua& testi = TestiLingua::Istanza();
    auto casella = [](QWidget* genitore, const char* nomeCasella, int lunghezza) {
        auto* c = new QLineEdit(genitore);
        c->setObjectName(QString::fromLatin1(nomeCasella));
        c->setMaxLength(lunghezza);
        c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c));
        return c;
    };
    Frame = new QGroupBox(testi.Testo(testoFrame), this);
    LabelZona = new QLabel(testi.Testo(testoZona), Frame);
    NmZona = casella(Frame, "NmZona", 4);
    LabelElemento = new QLabel(testi.Testo(testoElemento), Frame);
    NmSens = casella(Frame, "NmSens", 2);
    auto* griglia = new QGridLayout(Frame);
    griglia->addWidget(LabelZona, 0, 0);
    griglia->addWidget(NmZona, 0, 1);
    griglia->addWidget(LabelElemento, 1, 0);
    griglia->addWidget(NmSens, 1, 1);
    ContinuaButton = Bottone("ContinuaButton", 130);
    AnnullaButton = Bottone("AnnullaButton", 131);
    PulsanteEsc(this, AnnullaButton);
    Componi(Frame, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({Frame, LabelZona, NmZona, LabelElemento, NmSens, ContinuaButton, AnnullaButton});

    NmSens->setText(Format(gNumSensoreEdit, QStringLiteral("00")));
    NmZona->setText(Format(gZonaEdit, QStringLiteral("0000")));
    // Connected after the boxes are filled, so the proposals themselves do not trigger the check.
    connect(NmSens, &QLineEdit::textChanged, this, &PromptElemento::Cambiato);
    connect(ContinuaButton, &QPushButton::clicked, this, &PromptElemento::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &PromptElemento::close);
}

// setText emits textChanged again, and the nested call leaves a proposal within
// 0..kMaxElementoZona alone.
void PromptElemento::Cambiato()
{
    const qint64 e = Val(NmSens->text());
    if (e > kMaxElementoZona || e < 0)
        NmSens->setText(Format(gNumSensoreEdit, QStringLiteral("00")));
}

void PromptElemento::Continua()
{
    // Element first, code second. Box lengths of 2 and 4 digits keep them within 99 and 9999,
    // which fit a qint16.
    if (!Accetta(static_cast<qint16>(Val(NmSens->text())), static_cast<qint16>(Val(NmZona->text())))) {
        Interfaccia().Beep();
        NmSens->setText(Format(gNumSensoreEdit));
        NmSens->setFocus();
        return;
    }
    // Set before close(), or closeEvent would clear gNuovoSensore although the editor is about to
    // open.
    m_continuato = true;
    // The caller is taken over and detached before the prompt closes, so that it can be handed to
    // the element's editor.
    QWidget* chiamante = Chiamante();
    ImpostaChiamante(nullptr);
    close();
    ApriEditore(chiamante);
}

void PromptElemento::closeEvent(QCloseEvent* evento)
{
    if (!m_continuato)
        gNuovoSensore = 0;
    FinestraEditore::closeEvent(evento);
}

} // namespace velkor
