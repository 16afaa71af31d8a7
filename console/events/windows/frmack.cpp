#include "console/events/windows/frmack.h"

#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/senza_chiusura.h"
#include "console/base/code_testi_console.h"
#include "console/events/letture_eventi.h"
#include "console/links/chiavi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/messaggio_evento.h"
#include "console/events/orologio_eventi.h"
#include "console/events/riconoscimento.h"
#include "console/events/verbali.h"
#include "console/base/windows/finestre_comuni.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmAck> g_istanzaFrmAck;

constexpr int kIntervalloHiTime1Ms = 8000;
// Design heights, in twips, of the window and of the window with its report area.
constexpr int kAltezzaTwips = 2115;
constexpr int kAltezzaVerbaleTwips = 6255;
constexpr int kPixelPerTwip = 15;

// Texts of the window.
constexpr qint16 kTestoSalva = 167;
constexpr qint16 kTestoAnnulla = 168;
constexpr qint16 kTestoAck = 730;
constexpr qint16 kTestoVerbale = 731;
constexpr qint16 kTestoVerbaleNonSalvato = 732;
constexpr qint16 kTestoTitolo = 733;

QLabel* NuovaEtichetta(QWidget* padre, const QString& nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

QPushButton* NuovoBottone(QWidget* padre, const QString& nome)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(nome);
    return b;
}

} // namespace

FrmAck* FrmAck::Aperta()
{
    return g_istanzaFrmAck.data();
}

FrmAck* FrmAck::Apri()
{
    if (g_istanzaFrmAck)
        return g_istanzaFrmAck;
    g_istanzaFrmAck = new FrmAck();
    FrmAck* f = g_istanzaFrmAck;
    gAckAperto = -1;
    f->RefreshLingua();
    // The record first: the window is centred with the size its texts give
    // it, and opens there.
    f->SetCurrentAck();
    if (!g_istanzaFrmAck)
        return nullptr;
    CentraForm(f);
    // While the operator logs in, the alarm waits below the login window
    // without taking its focus: it is in front once he has logged in.
    const bool sotto = CopertaDaRisposta(f);
    f->TastieraSenzaBottoni();
    f->setAttribute(Qt::WA_ShowWithoutActivating, sotto);
    // It comes by itself, from the main tick: the keeper puts it in front,
    // and leaves the keyboard where the operator is typing.
    ConCausa(CausaFinestra::Timer, [f] { f->show(); });
    f->HiTime1->start();
    return g_istanzaFrmAck;
}

FrmAck::FrmAck()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAck"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It closes only by an acknowledgement (the operator's or the automatic
    // one) or when nothing waits: a close asked from outside (the window
    // manager's close box, Alt+F4) is refused, so the record stays shown and
    // a report being typed stays in its box.
    SenzaChiusura(this);
    SegnaFinestraDiRisposta(this, kLivelloRiconoscimento);

    Label1 = NuovaEtichetta(this, QStringLiteral("Label1"));
    Label2 = NuovaEtichetta(this, QStringLiteral("Label2"));
    Label3 = NuovaEtichetta(this, QStringLiteral("Label3"));
    Label4 = NuovaEtichetta(this, QStringLiteral("Label4"));
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    Label2->setFont(grassetto);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    IconeAck = new QToolButton(this);
    IconeAck->setObjectName(QStringLiteral("IconeAck"));
    IconeAck->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    IconeAck->setAutoRaise(true);
    LabelAck = new QLabel(this);
    LabelAck->setObjectName(QStringLiteral("LabelAck"));
    // The waiting indicator keeps its room hidden: the window does not grow
    // when more records come to wait.
    for (QWidget* indicatore : std::initializer_list<QWidget*>{IconeAck, LabelAck}) {
        QSizePolicy regola = indicatore->sizePolicy();
        regola.setRetainSizeWhenHidden(true);
        indicatore->setSizePolicy(regola);
    }
    AckCommand = NuovoBottone(this, QStringLiteral("AckCommand"));
    // The button with the keyboard is told from the others at a glance, once
    // the operator has turned to the window (a click, or Alt+N): a Tab to
    // Riconosci shows it ready then, and only then.
    setStyleSheet(QStringLiteral("#frmAck[velkorRivolta=\"true\"] QPushButton:focus { border: 2px solid"
                                 " palette(highlight); border-radius: 3px; padding: 3px 10px; }"));
    VerbaleButton = NuovoBottone(this, QStringLiteral("VerbaleButton"));

    AreaVerbale = new QWidget(this);
    AreaVerbale->setObjectName(QStringLiteral("AreaVerbale"));
    Verbale = new QPlainTextEdit(AreaVerbale);
    Verbale->setObjectName(QStringLiteral("Verbale"));
    TabEsceDalTesto(Verbale);
    LabelEsitoVerbale = NuovaEtichetta(AreaVerbale, QStringLiteral("LabelEsitoVerbale"));
    LabelEsitoVerbale->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LabelEsitoVerbale->hide();
    SalvaVerbaleButton = NuovoBottone(AreaVerbale, QStringLiteral("SalvaVerbaleButton"));
    AnnullaVerbaleButton = NuovoBottone(AreaVerbale, QStringLiteral("AnnullaVerbaleButton"));

    auto* indicatore = new QVBoxLayout;
    indicatore->addWidget(Image1, 0, Qt::AlignHCenter);
    auto* attesa = new QHBoxLayout;
    attesa->addWidget(IconeAck);
    attesa->addWidget(LabelAck);
    indicatore->addLayout(attesa);
    indicatore->addStretch();
    auto* testi = new QVBoxLayout;
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        testi->addWidget(l);
    testi->addStretch();
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(AckCommand);
    bottoni->addWidget(VerbaleButton);
    bottoni->addStretch();
    auto* alto = new QHBoxLayout;
    alto->addLayout(indicatore);
    alto->addLayout(testi, 1);
    alto->addLayout(bottoni);

    auto* bottoniVerbale = new QHBoxLayout;
    bottoniVerbale->addWidget(LabelEsitoVerbale, 1);
    bottoniVerbale->addWidget(SalvaVerbaleButton);
    bottoniVerbale->addWidget(AnnullaVerbaleButton);
    auto* verbale = new QVBoxLayout(AreaVerbale);
    verbale->setContentsMargins(0, 0, 0, 0);
    verbale->addWidget(Verbale, 1);
    verbale->addLayout(bottoniVerbale);
    AreaVerbale->hide();

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(alto);
    colonna->addWidget(AreaVerbale, 1);
    setMinimumWidth(420);
    setFixedHeight(qMax(kAltezzaTwips / kPixelPerTwip, sizeHint().height()));

    // The first Tab from the window reaches Riconosci: the operator's keys,
    // Tab then Enter or space, acknowledge from the keyboard.
    QWidget::setTabOrder(VerbaleButton, IconeAck);

    HiTime1 = new QTimer(this);
    HiTime1->setObjectName(QStringLiteral("HiTime1"));
    HiTime1->setInterval(kIntervalloHiTime1Ms);
    connect(HiTime1, &QTimer::timeout, this, &FrmAck::TickHiTime1);
    connect(AckCommand, &QPushButton::clicked, this, &FrmAck::Acknowledge);
    connect(IconeAck, &QToolButton::clicked, this, &FrmAck::Rimanda);
    connect(VerbaleButton, &QPushButton::clicked, this, &FrmAck::ApriVerbale);
    connect(SalvaVerbaleButton, &QPushButton::clicked, this, &FrmAck::SalvaVerbale);
    connect(AnnullaVerbaleButton, &QPushButton::clicked, this, &FrmAck::AnnullaVerbale);
    // The window has no default button: Return, Enter and space press only
    // the button that has the keyboard, and a click beside the buttons takes
    // it off them. An alarm is acknowledged only by an act on Riconosci: a
    // click on it, its chord, or a key on it after a Tab.
    InvioSuiBottoni(this);
    ClicFuoriDaiBottoni(this);
    NascondiLedAck();
}

void FrmAck::RefreshLingua()
{
    TestiLingua& lingua = TestiLingua::Istanza();
    setWindowTitle(lingua.Testo(kTestoTitolo));
    AnnullaVerbaleButton->setText(lingua.Testo(kTestoAnnulla));
    SalvaVerbaleButton->setText(lingua.Testo(kTestoSalva));
    AckCommand->setText(lingua.Testo(kTestoAck));
    VerbaleButton->setText(lingua.Testo(kTestoVerbale));
    ImpostaFontLingua({Label1, Label2, Label3, Label4, Verbale, AckCommand, VerbaleButton, SalvaVerbaleButton,
                       AnnullaVerbaleButton});
}

void FrmAck::SetCurrentAck()
{
    if (gCodaAck.Conta() == 0) {
        // Nothing waits (the queue was emptied meanwhile): nothing to show.
        m_record.clear();
        Chiudi();
        return;
    }
    m_record = gCodaAck.Preleva();
    const TestiAck testi = DescriviRecordAck(m_record);
    Label1->setText(testi.Label1);
    Label2->setText(testi.Label2);
    Label3->setText(testi.Label3);
    Label4->setText(testi.Label4);
    UpdateLedAck();
    SetIconeAck(LeggiRecordEvento(m_record).CodEvento);
    m_inizio = Adesso();
}

void FrmAck::RegAcknoledge(qint16 codice)
{
    velkor::RegAcknoledge(m_record, codice);
}

void FrmAck::MostraLedAck()
{
    LabelAck->setText(QString::number(gCodaAck.Conta() + 1));
    IconeAck->show();
    LabelAck->show();
}

void FrmAck::NascondiLedAck()
{
    IconeAck->hide();
    LabelAck->hide();
}

void FrmAck::SetIconeAck(qint16 codice)
{
    // The event's general-state icon, as the pop-up message shows it; the
    // picture stays as it was for a code without one.
    const QPixmap immagine = ImmagineIconaMessaggio(codice);
    if (!immagine.isNull())
        Image1->setPixmap(immagine);
}

void FrmAck::TickHiTime1()
{
    try {
        // In front with the focus, unless the login is open over it.
        if (!CopertaDaRisposta(this)) {
            if (!isActiveWindow())
                TastieraSenzaBottoni();
            PortaDavanti(this, CausaFinestra::Timer);
        }
        const QDateTime adesso = Adesso();
        // A clock set back restarts the wait rather than stretching it.
        if (adesso < m_inizio)
            m_inizio = adesso;
        if (AckCommand->isEnabled() && AckAutomaticoScaduto(m_inizio, adesso)) {
            RegAcknoledge(kCodiceAckAutomatico);
            Chiudi();
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error HiTime1"));
    }
}

void FrmAck::TastieraSenzaBottoni()
{
    // The window comes in front by itself, at its opening and at its timer,
    // while the operator may be typing in another window: the keyboard goes
    // to the window, not to a button, so that the next space or Enter he
    // types acknowledges or postpones nothing. A report being typed keeps it;
    // a Tab (to Riconosci first) or a click reaches the buttons.
    QWidget* fuoco = focusWidget();
    if (fuoco == nullptr || qobject_cast<QAbstractButton*>(fuoco) != nullptr)
        setFocus(Qt::OtherFocusReason);
}

bool FrmAck::VerbaleAperto() const
{
    return !AreaVerbale->isHidden();
}

void FrmAck::Acknowledge()
{
    RegAcknoledge(kCodiceAckOperatore);
    Chiudi();
}

void FrmAck::Rimanda()
{
    gCodaAck.Accoda(m_record);
    SetCurrentAck();
    // Another alarm in the window: a click or Alt+N for it before a key
    // acknowledges it.
    AttendeDiNuovoLOperatore(this);
}

void FrmAck::ApriVerbale()
{
    AreaVerbale->show();
    LabelEsitoVerbale->hide();
    setFixedHeight(qMax(kAltezzaVerbaleTwips / kPixelPerTwip, sizeHint().height()));
    VerbaleButton->setEnabled(false);
    AckCommand->setEnabled(false);
    IconeAck->setEnabled(false);
    Verbale->clear();
    Verbale->setFocus(Qt::OtherFocusReason);
    // Grown where the operator sees it, as far inside the screen as it takes.
    PortaInAreaLibera(this);
}

void FrmAck::SalvaVerbale()
{
    // A report is stored only from the open area (a hidden button can still
    // be pressed by a key), and only when something was written: an empty
    // one closes the area as Annulla does.
    if (!VerbaleAperto())
        return;
    if (Verbale->toPlainText().trimmed().isEmpty()) {
        ChiudiVerbale();
        return;
    }
    const qint16 key = LeggiRecordEvento(m_record).Key;
    const bool salvato = SaveVerbale(ServIdKey(key), CodPerifericaKey(key), Label1->text(),
                                     Label2->text(), Verbale->toPlainText(), LettureEventi().OperatoreCorrente());
    if (!salvato) {
        // The report stays in the box, and the area open (which also holds
        // the automatic acknowledgement back), so that it can be saved again.
        LabelEsitoVerbale->setText(TestiLingua::Istanza().Testo(kTestoVerbaleNonSalvato));
        LabelEsitoVerbale->show();
        return;
    }
    ChiudiVerbale();
}

void FrmAck::AnnullaVerbale()
{
    ChiudiVerbale();
}

void FrmAck::ChiudiVerbale()
{
    AreaVerbale->hide();
    LabelEsitoVerbale->hide();
    setFixedHeight(qMax(kAltezzaTwips / kPixelPerTwip, sizeHint().height()));
    VerbaleButton->setEnabled(true);
    IconeAck->setEnabled(true);
    AckCommand->setEnabled(true);
    m_inizio = Adesso();
    Verbale->clear();
    // The keyboard goes back to the button that opened the area: left on a
    // button of the hidden area, a space would press it again.
    VerbaleButton->setFocus(Qt::OtherFocusReason);
}

void FrmAck::Chiudi()
{
    ChiudiDaSe(this);
}

void FrmAck::closeEvent(QCloseEvent* evento)
{
    HiTime1->stop();
    m_record.clear();
    gAckAperto = 0;
    if (g_istanzaFrmAck == this)
        g_istanzaFrmAck.clear();
    evento->accept();
}

// ---- the functions the logic reaches the window through ----

void MostraFrmAck()
{
    FrmAck::Apri();
}

void UpdateLedAck()
{
    FrmAck* f = FrmAck::Aperta();
    if (!f)
        return;
    if (gCodaAck.Conta() > 0)
        f->MostraLedAck();
    else
        f->NascondiLedAck();
}

void ResetRiconoscimento()
{
    if (FrmAck* f = FrmAck::Aperta()) {
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->HiTime1->stop();
        g_istanzaFrmAck.clear();
        delete f;
    }
    gAckAperto = 0;
}

} // namespace velkor
