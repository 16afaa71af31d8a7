/*
 * Shows one queued operator message at a time and lets the operator pass to the next, answer or
 * close. SetCurrentMsgTerminali takes an entry out of gCodaMsgTerminali, keeps it raw in m_voce
 * and decoded in m_messaggio, and fills the controls from the latter. While shown, a message is
 * therefore no longer in the queue: ProssimoMessaggio has to put m_voce back, and Chiudi loses it
 * by not doing so. Timer1 runs from construction, stops while an answer is being written and
 * starts again in RiprendiDopoRisposta.
 */
#include "console/network/windows/frmmsgterminali.h"

#include "common/windows/custode_finestre.h"
#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/network/windows/wrimsgterminali.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace velkor {

namespace {

QPointer<frmMsgTerminali> g_frmMsgTerminali;

// Milliseconds between two returns to the front.
constexpr int kFuocoMsgRicevuti = 10000;
// The chords of the picture buttons: answer, close.
constexpr qint16 kTestoRispondi = 718;
constexpr qint16 kTestoChiudiMessaggio = 719;

} // namespace

frmMsgTerminali* frmMsgTerminali::Mostra()
{
    if (!g_frmMsgTerminali) {
        // Checked only when a window must be built: one already open may have emptied the queue by
        // taking its last entry, and it is still shown.
        if (gCodaMsgTerminali.Conta() <= 0)
            return nullptr;
        // The result is not stored here because the constructor sets g_frmMsgTerminali itself.
        new frmMsgTerminali();
    }
    // Comes by itself, from the main tick: the keeper puts it in front.
    ConCausa(CausaFinestra::Timer, [] { g_frmMsgTerminali->show(); });
    return g_frmMsgTerminali;
}

frmMsgTerminali* frmMsgTerminali::Aperta()
{
    return g_frmMsgTerminali.data();
}

frmMsgTerminali::frmMsgTerminali()
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Timer1(QStringLiteral("error frmMsgTerminali:Timer1"))
{
    setObjectName(QStringLiteral("frmMsgTerminali"));
    setAttribute(Qt::WA_DeleteOnClose);
    SegnaFinestraDiRisposta(this, kLivelloMsgTerminali);
    // Known before the first message is shown: the indicator's refresh finds it.
    g_frmMsgTerminali = this;
    // -1 while the window is open, 0 again in Chiudi.
    gMsgTerminaliAperto = -1;
    const ControlliMsgTerminali c = CreaControlliMsgTerminali(this, "MessaggioRicevuto");
    Image1 = c.Image1;
    Label1 = c.Label1;
    Label2 = c.Label2;
    MessaggioRicevuto = c.Testo;
    MessaggioRicevuto->setReadOnly(true);
    IconeMsgTerminali = new QPushButton(this);
    IconeMsgTerminali->setObjectName(QStringLiteral("IconeMsgTerminali"));
    IconeMsgTerminali->setFlat(true);
    IconeMsgTerminali->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    IconeMsgTerminali->setGeometry(PixelDaTwip(7320), PixelDaTwip(120), PixelDaTwip(600), PixelDaTwip(600));
    LabelMsgTerminali = new QLabel(this);
    LabelMsgTerminali->setObjectName(QStringLiteral("LabelMsgTerminali"));
    LabelMsgTerminali->setAlignment(Qt::AlignCenter);
    QPalette giallo = LabelMsgTerminali->palette();
    giallo.setColor(QPalette::WindowText, Qt::yellow);
    LabelMsgTerminali->setPalette(giallo);
    LabelMsgTerminali->setGeometry(PixelDaTwip(7200), PixelDaTwip(720), PixelDaTwip(840), PixelDaTwip(285));
    MsgButton = new QPushButton(this);
    MsgButton->setObjectName(QStringLiteral("MsgButton"));
    MsgButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    MsgButton->setGeometry(PixelDaTwip(7320), PixelDaTwip(1200), PixelDaTwip(600), PixelDaTwip(600));
    MsgTerminaliCommand = new QPushButton(this);
    MsgTerminaliCommand->setObjectName(QStringLiteral("MsgTerminaliCommand"));
    MsgTerminaliCommand->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    MsgTerminaliCommand->setGeometry(PixelDaTwip(7320), PixelDaTwip(1920), PixelDaTwip(600), PixelDaTwip(600));
    // Starts hidden; the refresh made with the first message shows it if others wait.
    NascondiLedMsgTerminali();
    connect(IconeMsgTerminali, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { ProssimoMessaggio(); }, QStringLiteral("error frmMsgTerminali:IconeMsgTerminali"));
    });
    connect(MsgButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Rispondi(); }, QStringLiteral("error frmMsgTerminali:MsgButton")); });
    connect(MsgTerminaliCommand, &QPushButton::clicked, this, [this] { Chiudi(); });
    // Every 10 s in front with the focus, unless the operator is writing a
    // message: the writing window, at the same level, keeps his keys, and
    // its own timer keeps it in front.
    Timer1.SetHandler([this] {
        const WriMsgTerminali* scrittura = WriMsgTerminali::Aperta();
        if (scrittura != nullptr && scrittura->isVisible())
            return;
        PortaDavanti(this, CausaFinestra::Timer);
    });
    // The interval is what sets the timer going, so it comes after the handler is in place.
    Timer1.SetInterval(kFuocoMsgRicevuti);
    // No default button: Return, Enter and space press only the button that
    // has the keyboard, and a click beside the buttons takes it off them.
    InvioSuiBottoni(this);
    ClicFuoriDaiBottoni(this);
    CentraForm(this);
    RefreshLingua();
    // Last, because it writes into the controls built above and refreshes the indicator.
    SetCurrentMsgTerminali();
}

void frmMsgTerminali::RefreshLingua()
{
    setWindowTitle(TestiLingua::Istanza().Testo(170));
    // Answered and closed from the keyboard alone, as the acknowledgement is.
    AccordoDelBottone(MsgButton, TestiLingua::Istanza().Testo(kTestoRispondi));
    AccordoDelBottone(MsgTerminaliCommand, TestiLingua::Istanza().Testo(kTestoChiudiMessaggio));
    ImpostaFontLingua({this, Label1, Label2, MessaggioRicevuto, LabelMsgTerminali});
}

void frmMsgTerminali::SetCurrentMsgTerminali()
{
    EseguiProtetto(
        [this] {
            // From here m_voce holds the entry as it was queued. It must stay unchanged, since
            // ProssimoMessaggio gives back this text and not the decoded fields.
            m_voce = gCodaMsgTerminali.Preleva();
            m_messaggio = LeggiMsgTerminali(m_voce);
            Label1->setText(m_messaggio.Ora + QLatin1Char(' ') + m_messaggio.Data);
            Label2->setText(m_messaggio.Mittente);
            MessaggioRicevuto->setPlainText(m_messaggio.Testo);
            UpdateLedMsgTerminali();
            // Link 0 means no link of this console knows the sender, so there is nobody to answer.
            MsgButton->setVisible(m_messaggio.Link != 0);
        },
        QStringLiteral("SetCurrentMsgTerminali"));
}

void frmMsgTerminali::ProssimoMessaggio()
{
    // Put back before the next is taken. With A shown and B, C waiting the queue becomes B, C, A
    // and B is shown; with nothing waiting A goes in and comes straight out again. The other order
    // would find the queue empty in that case.
    gCodaMsgTerminali.Accoda(m_voce);
    SetCurrentMsgTerminali();
    // Another message in the window: a click for it before a key closes it.
    AttendeDiNuovoLOperatore(this);
}

void frmMsgTerminali::MostraLedMsgTerminali()
{
    // The shown message is out of the queue, hence the 1 added: two waiting are shown as 3.
    LabelMsgTerminali->setText(Format(gCodaMsgTerminali.Conta() + 1));
    IconeMsgTerminali->setVisible(true);
    LabelMsgTerminali->setVisible(true);
}

void frmMsgTerminali::NascondiLedMsgTerminali()
{
    IconeMsgTerminali->setVisible(false);
    LabelMsgTerminali->setVisible(false);
}

// Opens the writing window on the sender's link and slot. The link is looked up in the table at
// the click, and a link that is not valid, or of a type other than TER and MON, ends it without a
// message.
void frmMsgTerminali::Rispondi()
{
    const qint16 link = m_messaggio.Link;
    if (!gCollegamenti.Valido(link))
        return;
    const QString tipo = gCollegamenti[link].tipo.trimmed().toUpper();
    if (tipo != TipoLink::TER && tipo != TipoLink::MON)
        return;
    // The timer stops only if the writing window did open: RiprendiDopoRisposta, run when that
    // window closes, is what starts it again, and without a window the timer would stay stopped.
    if (WriMsgTerminali::Mostra(true, link, m_messaggio.Slot, m_messaggio.Destinatario))
        Timer1.SetInterval(0);
}

void frmMsgTerminali::RiprendiDopoRisposta()
{
    Timer1.SetInterval(kFuocoMsgRicevuti);
}

// The message shown is not queued again, so it ends with the window, while those still waiting
// stay in the queue for the next Mostra.
void frmMsgTerminali::Chiudi()
{
    RegMsgTerminali();
    gMsgTerminaliAperto = 0;
    // Stopped before closing, so that a late tick does not bring the closing window to the front.
    Timer1.SetInterval(0);
    // From here Mostra no longer finds this window and builds another for the next message.
    g_frmMsgTerminali.clear();
    ChiudiFinestra();
}

} // namespace velkor
