/*
 * Shows the current camera's page and tours the list on a timer. The list belongs to the component
 * and is shared by reference, so the window both reads and moves its current position. m_giro
 * records that a tour is wanted, while m_timerGiro runs only when there is something to tour; the
 * two can differ. Showing a camera goes through MostraLedGiroTeleCamere, which refreshes the count
 * and buttons and restarts the interval.
 */
#include "video/telecam/windows/telec.h"

#include "common/windows/custode_finestre.h"
#include "video/telecam/windows/vista_pagina.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace velkor::telecam {

namespace {

constexpr int kTwips = 15; // twips to a pixel
constexpr int kGiroMs = 30000;

} // namespace

Telec::Telec(ListaTelecamere& lista, VistaPagina* vista, QWidget* parent)
    : QWidget(parent), m_lista(lista), m_vista(vista), m_timerGiro(new QTimer(this)), m_timerFuoco(new QTimer(this))
{
    setObjectName(QStringLiteral("Telec"));
    // The children do not exist yet: Qt holds back the resize event of a hidden widget until it is
    // shown, so resizeEvent finds them made.
    setGeometry(7800 / kTwips, 360 / kTwips, 3975 / kTwips, 4710 / kTwips);
    m_vista->setParent(this);
    m_vista->setObjectName(QStringLiteral("WebBrowser1"));
    m_numero = new QLabel(this);
    m_numero->setObjectName(QStringLiteral("Label1"));
    QFont grassetto = m_numero->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(8.25);
    m_numero->setFont(grassetto);
    m_numero->setAlignment(Qt::AlignCenter);
    m_numero->setAttribute(Qt::WA_TranslucentBackground);
    m_icona = new QToolButton(this);
    m_icona->setObjectName(QStringLiteral("IconeTelecamera"));
    m_icona->setAutoRaise(true);
    m_icona->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    m_icona->setIconSize(QSize(480 / kTwips, 480 / kTwips));
    m_icona->resize(480 / kTwips, 480 / kTwips);
    m_icona->hide();
    m_numero->hide();
    const QStyle::StandardPixmap simboli[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaStop};
    for (int i = 0; i < 2; ++i) {
        m_comandi[i] = new QPushButton(this);
        m_comandi[i]->setObjectName(QStringLiteral("ComandoGiroTelecamere%1").arg(i));
        m_comandi[i]->setIcon(style()->standardIcon(simboli[i]));
        m_comandi[i]->resize(375 / kTwips, 375 / kTwips);
        m_comandi[i]->hide();
    }
    m_comandi[0]->setToolTip(QStringLiteral("Start tour"));
    m_comandi[1]->setToolTip(QStringLiteral("Stop tour"));
    m_timerGiro->setObjectName(QStringLiteral("TimerGiroTeleCamere"));
    m_timerFuoco->setObjectName(QStringLiteral("HiTime1"));
    // Telecamera::AddTelecam takes interval 0 as "not started" and then sets the real one.
    m_timerFuoco->setInterval(0);

    connect(m_comandi[0], &QPushButton::clicked, this, &Telec::IniziaGiroTeleCamere);
    connect(m_comandi[1], &QPushButton::clicked, this, [this] {
        // FermaGiroTeleCamere stops only the timer. m_giro must be cleared as well, or the next
        // MostraLedGiroTeleCamere would start the tour again.
        FermaGiroTeleCamere();
        m_giro = false;
    });
    // A click on the icon ends the tour and steps one camera ahead by hand.
    connect(m_icona, &QToolButton::clicked, this, [this] {
        FermaGiroTeleCamere();
        m_giro = false;
        MostraNextTelecamera();
    });
    connect(m_timerGiro, &QTimer::timeout, this, &Telec::TickGiro);
    connect(m_timerFuoco, &QTimer::timeout, this, &Telec::TickFuoco);
}

QString Telec::Didascalia(const VoceTelecamera& voce, bool conDescrizione)
{
    const std::optional<QUrl> pagina = IndirizzoPagina(voce.Indirizzo, voce.Coda);
    // The caption gets the address without password parameters, while Naviga receives the full
    // one; a refused address gives an empty text.
    const QString indirizzo = pagina ? TestoIndirizzo(*pagina) : QString();
    return conDescrizione ? voce.Descrizione + QLatin1Char(' ') + indirizzo : indirizzo;
}

// `posizione` must be from 1 to Numero(): Voce throws outside that range, after the current
// position has already been changed.
void Telec::MostraTelecamera(int posizione, const QString& didascalia)
{
    m_lista.SetCorrente(posizione);
    const VoceTelecamera& voce = m_lista.Voce(posizione);
    if (const std::optional<QUrl> pagina = IndirizzoPagina(voce.Indirizzo, voce.Coda))
        m_vista->Naviga(*pagina);
    setWindowTitle(didascalia);
    MostraLedGiroTeleCamere();
    PrendiFuoco();
}

void Telec::CaricaListaTelec()
{
    m_numero->setText(QString::number(m_lista.Numero()));
}

bool Telec::PulsantiVisibili() const
{
    // isHidden() tells whether the icon itself was hidden, even while the window is not on screen;
    // isVisible() would be false then.
    return m_lista.Numero() > 1 || (m_lista.Numero() == 1 && !m_icona->isHidden());
}

// The icon is shown first because PulsantiVisibili reads its state. Stopping and restarting gives
// the new camera a full 30 s. With one camera everything is hidden again, but m_giro is kept, so a
// tour resumes when a second camera is added and the window is enabled.
void Telec::MostraLedGiroTeleCamere()
{
    m_icona->show();
    CaricaListaTelec();
    m_numero->show();
    FermaGiroTeleCamere();
    if (m_giro && isEnabled())
        IniziaGiroTeleCamere();
    if (m_lista.Numero() == 1)
        NascondiLedGiroTeleCamere();
}

void Telec::NascondiLedGiroTeleCamere()
{
    // Hidden before the stop: with one camera, FermaGiroTeleCamere would otherwise leave the start
    // button visible.
    m_icona->hide();
    m_numero->hide();
    FermaGiroTeleCamere();
}

void Telec::IniziaGiroTeleCamere()
{
    m_timerGiro->start(kGiroMs);
    m_giro = true;
    m_comandi[0]->hide();
    m_comandi[1]->setVisible(PulsantiVisibili());
}

void Telec::FermaGiroTeleCamere()
{
    m_timerGiro->stop();
    m_timerGiro->setInterval(0);
    m_comandi[0]->setVisible(PulsantiVisibili());
    m_comandi[1]->hide();
}

void Telec::MostraNextTelecamera()
{
    if (m_lista.Numero() == 0)
        return;
    const int prossima = m_lista.Prossima();
    // True with a single camera, where Prossima() returns 1 again. In a list of 3 the tour goes
    // from 3 to 1.
    if (prossima == m_lista.Corrente()) {
        NascondiLedGiroTeleCamere();
        return;
    }
    m_lista.SetCorrente(prossima);
    MostraLedGiroTeleCamere();
    const VoceTelecamera& voce = m_lista.Voce(prossima);
    if (const std::optional<QUrl> pagina = IndirizzoPagina(voce.Indirizzo, voce.Coda))
        m_vista->Naviga(*pagina);
    setWindowTitle(Didascalia(voce, false));
}

void Telec::TickGiro()
{
    // The window comes to the front on each tour tick, whether or not the camera then changes.
    PrendiFuoco();
    if (m_giro)
        MostraNextTelecamera();
}

void Telec::TickFuoco()
{
    PortaDavanti(this, CausaFinestra::Timer);
}

void Telec::PrendiFuoco()
{
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
}

// Pixels are turned into twips and back. At the initial 265 pixels, w is 3975: the view is (3975 -
// 360) / 15 = 241 wide, the buttons stand at 130, the icon at 170 and the count at 210. The max
// keeps a very small window from giving the view a negative size.
void Telec::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The layout in twips of the window's width W and height H.
    const int w = width() * kTwips;
    const int h = height() * kTwips;
    m_vista->setGeometry(120 / kTwips, 600 / kTwips, std::max(0, w - 360) / kTwips, std::max(0, h - 1080) / kTwips);
    m_numero->setGeometry((w - 825) / kTwips, 120 / kTwips, 705 / kTwips, 480 / kTwips);
    m_icona->move((w - 1425) / kTwips, 60 / kTwips);
    // Both buttons share one place, since starting or stopping the tour hides one of them.
    for (QPushButton* comando : m_comandi)
        comando->move((w - 2025) / kTwips, 120 / kTwips);
}

} // namespace velkor::telecam
