#include "console/network/windows/wrimsgterminali.h"

#include "common/windows/custode_finestre.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/messaggio_finestra.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/windows/frmconnessi.h"
#include "console/network/windows/frmmsgterminali.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>

namespace velkor {

namespace {

QPointer<WriMsgTerminali> g_wriMsgTerminali;

constexpr int kFuocoWriMsg = 8000;
// "The link cannot carry these characters, the message was not sent:".
constexpr qint16 kTestoCaratteriNonPortati = 725;

} // namespace

ControlliMsgTerminali CreaControlliMsgTerminali(QWidget* finestra, const char* nomeTesto)
{
    finestra->setFixedSize(PixelDaTwip(8445), PixelDaTwip(2730));
    QPalette fondo = finestra->palette();
    fondo.setColor(QPalette::Window, Qt::black);
    finestra->setPalette(fondo);
    finestra->setAutoFillBackground(true);
    ControlliMsgTerminali c;
    c.Image1 = new QLabel(finestra);
    c.Image1->setObjectName(QStringLiteral("Image1"));
    c.Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    c.Image1->setGeometry(PixelDaTwip(120), PixelDaTwip(120), 32, 32);
    c.Label1 = new QLabel(finestra);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.Label1->setGeometry(PixelDaTwip(840), PixelDaTwip(120), PixelDaTwip(3000), PixelDaTwip(285));
    c.Label2 = new QLabel(finestra);
    c.Label2->setObjectName(QStringLiteral("Label2"));
    c.Label2->setGeometry(PixelDaTwip(840), PixelDaTwip(420), PixelDaTwip(6200), PixelDaTwip(285));
    for (auto [etichetta, colore] : {std::pair{c.Label1, Qt::yellow}, std::pair{c.Label2, Qt::cyan}}) {
        etichetta->setTextFormat(Qt::PlainText);
        QPalette p = etichetta->palette();
        p.setColor(QPalette::WindowText, colore);
        etichetta->setPalette(p);
    }
    c.Testo = new QPlainTextEdit(finestra);
    c.Testo->setObjectName(QString::fromLatin1(nomeTesto));
    c.Testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TabEsceDalTesto(c.Testo);
    c.Testo->setGeometry(PixelDaTwip(840), PixelDaTwip(780), PixelDaTwip(6200), PixelDaTwip(1800));
    return c;
}

WriMsgTerminali* WriMsgTerminali::Mostra(bool risposta, qint16 link, qint16 slot, const QString& descr)
{
    // A message is written by the operator logged in: while the console
    // waits for the login nobody can write one.
    if (NessunOperatoreInServizio()) {
        Interfaccia().Beep();
        return nullptr;
    }
    if (!g_wriMsgTerminali)
        g_wriMsgTerminali = new WriMsgTerminali();
    // Open already with a text not sent (an answer asked for while writing):
    // the text is set aside for the addressee it was written for, so that
    // nothing the operator typed is lost and none of it goes to another
    // console; the window opens on the draft kept for its new addressee (the
    // same one, when he answers the console he was writing to), else empty.
    WriMsgTerminali* w = g_wriMsgTerminali;
    if (w->isVisible())
        MettiDaParteBozzaMsg(w->m_link, w->m_slot, w->m_stazione, w->MessaggioDaInviare->toPlainText());
    w->SetCurrentMsgTerminali(risposta, link, slot, descr);
    if (const QString bozza = RiprendiBozzaMsg(w->m_link, w->m_slot); !bozza.isEmpty()) {
        w->MessaggioDaInviare->setPlainText(bozza);
        w->MessaggioDaInviare->moveCursor(QTextCursor::End);
    }
    // It holds the window it was opened from: an answer to a received
    // message stays with that answer window, above it; a message from the
    // links window holds that window.
    if (risposta) {
        SegnaFinestraDiRisposta(g_wriMsgTerminali, kLivelloMsgTerminali);
        TieniFinoAllaChiusura(g_wriMsgTerminali, frmMsgTerminali::Aperta());
    } else {
        TieniFinoAllaChiusura(g_wriMsgTerminali, FrmConnessi::Aperta());
    }
    g_wriMsgTerminali->show();
    PortaDavanti(g_wriMsgTerminali, CausaCorrente(CausaFinestra::Operatore));
    g_wriMsgTerminali->MessaggioDaInviare->setFocus();
    return g_wriMsgTerminali;
}

WriMsgTerminali* WriMsgTerminali::Aperta()
{
    return g_wriMsgTerminali.data();
}

WriMsgTerminali::WriMsgTerminali()
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Timer1(QStringLiteral("error WriMsgTerminali:Timer1"))
{
    setObjectName(QStringLiteral("WriMsgTerminali"));
    setAttribute(Qt::WA_DeleteOnClose);
    const ControlliMsgTerminali c = CreaControlliMsgTerminali(this, "MessaggioDaInviare");
    Image1 = c.Image1;
    Label1 = c.Label1;
    Label2 = c.Label2;
    MessaggioDaInviare = c.Testo;
    MsgTerminaliCommand = new QPushButton(this);
    MsgTerminaliCommand->setObjectName(QStringLiteral("MsgTerminaliCommand"));
    MsgTerminaliCommand->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    MsgTerminaliCommand->setGeometry(PixelDaTwip(7200), PixelDaTwip(780), PixelDaTwip(600), PixelDaTwip(600));
    ChiudiButton = new QPushButton(this);
    PulsanteEsc(this, ChiudiButton);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    ChiudiButton->setGeometry(PixelDaTwip(7080), PixelDaTwip(2160), PixelDaTwip(1200), PixelDaTwip(405));
    connect(MsgTerminaliCommand, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Invia(); }, QStringLiteral("error WriMsgTerminali:MsgTerminaliCommand")); });
    connect(ChiudiButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Chiudi(); }, QStringLiteral("error WriMsgTerminali:ChiudiButton")); });
    Timer1.SetHandler([this] { PortaDavanti(this, CausaFinestra::Timer); });
    Timer1.SetInterval(kFuocoWriMsg);
    InvioSuiBottoni(this);
    CentraForm(this);
    RefreshLingua();
}

void WriMsgTerminali::RefreshLingua()
{
    ChiudiButton->setText(TestiLingua::Istanza().Testo(224));
    setWindowTitle(TestiLingua::Istanza().Testo(170));
    ImpostaFontLingua({this, Label1, Label2, MessaggioDaInviare, ChiudiButton});
}

void WriMsgTerminali::SetCurrentMsgTerminali(bool Risposta, qint16 idxconnessi, qint16 j, const QString& descr)
{
    EseguiProtetto(
        [&] {
            m_risposta = Risposta;
            const QDateTime adesso = QDateTime::currentDateTime();
            m_intestazione = IntestazioneMsgTerminali(adesso);
            Label1->setText(Mid(m_intestazione, 14, 5) + QLatin1Char(' ') + Mid(m_intestazione, 19, 10));
            Label2->setText(descr);
            MessaggioDaInviare->clear();
            m_link = idxconnessi;
            m_slot = j;
            m_stazione = StazioneMsgTerminali(idxconnessi, j);
        },
        QStringLiteral("SetCurrentMsgTerminali"));
}

void WriMsgTerminali::Invia()
{
    const QString testo = MessaggioDaInviare->toPlainText();
    // A character the link cannot carry is never changed silently: the
    // operator is told which, and the text stays in the box to be mended.
    if (const QString rifiutati = CaratteriNonPortati(testo); !rifiutati.isEmpty()) {
        QMessageBox* avviso = NuovoMessaggio(
            this, QMessageBox::Warning, TestiLingua::Istanza().Testo(kTestoCaratteriNonPortati) + QLatin1Char(' ') + rifiutati);
        avviso->setAttribute(Qt::WA_DeleteOnClose);
        avviso->show();
        return;
    }
    // Written to a terminal that no longer holds the slot: the terminal that
    // holds it now does not get it, and the text stays in the box.
    if (StazioneMsgTerminali(m_link, m_slot) != m_stazione) {
        LogErrore(m_link, m_slot, 0,
                  QStringLiteral("operator message to link %1 slot %2 not sent: the slot leads to another console since "
                                 "the message was begun")
                      .arg(m_link)
                      .arg(m_slot));
        Interfaccia().Beep();
        return;
    }
    InviaMsgTerminali(m_link, m_slot, m_intestazione, testo);
    Chiudi();
}

void WriMsgTerminali::Chiudi()
{
    Timer1.SetInterval(0);
    // The message window gets its timer back whether this window is still
    // its answer or was turned since to another addressee from the
    // connected-links window (which gave the message window back).
    if (frmMsgTerminali* ricevuti = frmMsgTerminali::Aperta())
        ricevuti->RiprendiDopoRisposta();
    g_wriMsgTerminali.clear();
    ChiudiFinestra();
}

} // namespace velkor
