#include "console/events/windows/frmmsg.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/senza_chiusura.h"
#include "console/base/routine_comuni.h"
#include "console/events/messaggio_evento.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<frmMsg> g_istanzafrmMsg;
// The side of the icon's square, in pixels.
constexpr int kLatoIconaMessaggio = 48;
}

frmMsg* frmMsg::Istanza()
{
    if (!g_istanzafrmMsg)
        g_istanzafrmMsg = new frmMsg();
    return g_istanzafrmMsg;
}

bool frmMsg::Aperto()
{
    return !g_istanzafrmMsg.isNull();
}

frmMsg::frmMsg()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmMsg"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It never takes the keyboard: not as it shows, nor for a click on it,
    // which the window manager would answer with the focus; the keys he
    // types meanwhile go on landing where he works.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // No close box: the window goes by its own countdown.
    SenzaChiusura(this);
    // It calls the operator's attention: the keeper of the window order
    // stacks it, in front of the other windows, below the one he types in
    // where it would cover it.
    SegnaAvviso(this);
    setWindowTitle(TestiLingua::Istanza().Testo(170));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kLatoIconaMessaggio, kLatoIconaMessaggio);
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);

    auto* testi = new QVBoxLayout;
    testi->addWidget(Label1);
    testi->addWidget(Label2);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(Image1, 0, Qt::AlignTop);
    riga->addLayout(testi, 1);
    setFixedSize(420, 80);

    CentraForm(this);
    Timer1.SetHandler([this] { Timer1_Timer(); });
    Timer1.SetInterval(kIntervalloMessaggio);
}

void frmMsg::ImpostaLabel1(const QString& testo)
{
    if (testo == Label1->text())
        return;
    Label1->setText(testo);
    m_conteggio = kConteggioMessaggio;
}

void frmMsg::ImpostaLabel2(const QString& testo)
{
    Label2->setText(testo);
}

void frmMsg::SetIconeAck(qint16 codice)
{
    const QPixmap immagine = ImmagineIconaMessaggio(codice);
    // The icon whole, brought to the size of its place.
    if (!immagine.isNull())
        Image1->setPixmap(immagine.scaled(Image1->size() * immagine.devicePixelRatio(), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
}

void frmMsg::Timer1_Timer()
{
    --m_conteggio;
    if (m_conteggio <= 0)
        ChiudiDaSe(this);
}

void frmMsg::closeEvent(QCloseEvent* evento)
{
    Timer1.SetInterval(0);
    if (g_istanzafrmMsg == this)
        g_istanzafrmMsg.clear();
    evento->accept();
}

namespace {

// Come by itself: the keeper places it where it opens, clear of the window
// the operator types in, of his pointer and of the answer windows; open
// already, it stays where it is, and comes in front when it tells another
// site (over the acknowledgement of the first site's alarm, opened over it
// since).
void MostraAlSuoPosto(frmMsg* finestra, bool altroSito)
{
    if (!finestra->isVisible())
        MostraPerEvento([finestra] { finestra->show(); });
    else if (altroSito)
        MostraPerEvento([finestra] { finestra->raise(); });
}

} // namespace

void MostraMessaggioEvento(const QString& sito, const QString& testo, qint16 codice)
{
    frmMsg* finestra = frmMsg::Istanza();
    const bool altroSito = finestra->Label1->text() != sito;
    finestra->ImpostaLabel1(sito);
    finestra->ImpostaLabel2(testo);
    finestra->SetIconeAck(codice);
    MostraAlSuoPosto(finestra, altroSito);
}

void MostraMessaggio(const QString& testo)
{
    frmMsg* finestra = frmMsg::Istanza();
    const bool altroTesto = finestra->Label1->text() != testo;
    finestra->ImpostaLabel1(testo);
    MostraAlSuoPosto(finestra, altroTesto);
}

} // namespace velkor
