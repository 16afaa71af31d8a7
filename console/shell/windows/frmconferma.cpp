#include "console/shell/windows/frmconferma.h"

#include "common/windows/custode_finestre.h"
#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/tasto_esc.h"
#include "console/shell/conferma.h"
#include "console/base/finestra_principale.h"
#include "console/shell/lingua.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmConferma> g_istanzaFrmConferma;
}

FrmConferma* FrmConferma::Istanza()
{
    if (!g_istanzaFrmConferma)
        g_istanzaFrmConferma = new FrmConferma();
    return g_istanzaFrmConferma;
}

bool FrmConferma::Aperta()
{
    return !g_istanzaFrmConferma.isNull();
}

FrmConferma::FrmConferma()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_azione(gAzioneConferma)
{
    setObjectName(QStringLiteral("FrmConferma"));
    setAttribute(Qt::WA_DeleteOnClose);

    Immagine = new QLabel(this);
    Immagine->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    LabelMessaggio = new QLabel(this);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    LabelMessaggio->setWordWrap(true);
    LabelCosa = new QLabel(this);
    LabelCosa->setObjectName(QStringLiteral("LabelCosa"));
    LabelCosa->setWordWrap(true);
    ContinuaButton = new QPushButton(this);
    ContinuaButton->setObjectName(QStringLiteral("ContinuaButton"));
    AnnullaButton = new QPushButton(this);
    PulsanteEsc(this, AnnullaButton);
    AnnullaButton->setObjectName(QStringLiteral("AnnullaButton"));
    AnnullaButton->setDefault(true);

    auto* testi = new QVBoxLayout;
    testi->addWidget(LabelMessaggio);
    testi->addWidget(LabelCosa);
    auto* alto = new QHBoxLayout;
    alto->addWidget(Immagine, 0, Qt::AlignTop);
    alto->addLayout(testi, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ContinuaButton);
    bottoni->addWidget(AnnullaButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(alto);
    colonna->addLayout(bottoni);
    setMinimumWidth(360);

    TestiLingua& lingua = TestiLingua::Istanza();
    AnnullaButton->setText(lingua.Testo(17));
    ContinuaButton->setText(lingua.Testo(16));
    ImpostaFontLingua({AnnullaButton, ContinuaButton, LabelMessaggio, LabelCosa});
    connect(ContinuaButton, &QPushButton::clicked, this, &FrmConferma::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmConferma::Annulla);

    Adatta();

    gNessunDialogoAperto = 0;
    DisabilitaFinestraDellAzione();
}

void FrmConferma::Adatta()
{
    // As tall as its texts need at its width (a count line under the
    // question wraps), centred on the main window (on the screen when there
    // is none). The layout first takes the new texts in.
    if (layout())
        layout()->activate();
    adjustSize();
    if (QWidget* principale = FinestraPrincipale()) {
        QRect area = rect();
        area.moveCenter(principale->frameGeometry().center());
        move(area.topLeft());
    }
}

void FrmConferma::DisabilitaFinestraDellAzione()
{
    // The window that asked waits for the answer, held until this one closes
    // however it closes.
    m_disabilitata = FinestraDellAzione(m_azione);
    TieniFinoAllaChiusura(this, m_disabilitata);
}

void FrmConferma::CambiaAzione(qint16 azione)
{
    if (azione == m_azione)
        return;
    // The window asks another question now: the window of the old action
    // comes back and the one of the new action waits for the answer.
    QPointer<QWidget> vecchia = m_disabilitata;
    m_azione = azione;
    DisabilitaFinestraDellAzione();
    if (vecchia && vecchia != m_disabilitata && !vecchia->isEnabled())
        RestituisciFinestra(vecchia);
}

namespace {

// The caption of the menu entry or button that asks the question.
qint16 TestoTitolo(qint16 azione)
{
    switch (azione) {
    case AzioneConferma::CancellaPeriferica:
        return 165;
    case AzioneConferma::Uscita:
        return 101;
    case AzioneConferma::StampaSchedaOperatore:
        return 377;
    case AzioneConferma::StampaPeriferica:
        return 63;
    default:
        return 61;
    }
}

} // namespace

void MostraConferma(qint16 azione, const QString& messaggio, const QString& cosa)
{
    gAzioneConferma = azione;
    // An open window is reused for the new question, and its action with it.
    FrmConferma* conferma = FrmConferma::Istanza();
    conferma->CambiaAzione(azione);
    conferma->LabelMessaggio->setText(messaggio);
    conferma->LabelCosa->setText(cosa);
    conferma->setWindowTitle(SenzaAcceleratore(TestiLingua::Istanza().Testo(TestoTitolo(azione))));
    conferma->Adatta();
    conferma->show();
    PortaDavanti(conferma, CausaCorrente(CausaFinestra::Operatore));
}

void FrmConferma::Continua()
{
    // The action of the question on screen, whatever the window was opened
    // for; the window that asked is the action's to give back (the exit
    // leaves the main window disabled while the console closes).
    TieniFinoAllaChiusura(this, nullptr);
    EseguiAzioneConferma(gAzioneConferma);
    close();
}

void FrmConferma::Annulla()
{
    close();
}

void FrmConferma::closeEvent(QCloseEvent* evento)
{
    gNessunDialogoAperto = -1;
    // Forgotten now; the object itself goes once the event is over.
    if (g_istanzaFrmConferma == this)
        g_istanzaFrmConferma.clear();
    evento->accept();
}

} // namespace velkor
