#include "video/vrx/windows/img_frm.h"

#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace velkor::vrx {

namespace {

constexpr int kTwipPerPixel = 15;
// The window manager's border around a window, reckoned before it has drawn one.
constexpr int kBordoCornice = 2;

} // namespace

ImgFrm::ImgFrm(int numero, QWidget* parent)
    : QWidget(parent, Qt::Window), m_numero(numero), m_immagineVista(new QLabel(this)),
      m_panelOra(new QLabel(this)), m_timerSalva(new QTimer(this))
{
    setObjectName(QStringLiteral("ImgFrm%1").arg(numero));
    m_immagineVista->setObjectName(QStringLiteral("Immagine"));
    m_panelOra->setObjectName(QStringLiteral("PanelOra"));
    m_immagineVista->setAlignment(Qt::AlignCenter);
    m_immagineVista->setScaledContents(true);
    m_immagineVista->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_immagineVista, 1);
    layout->addWidget(m_panelOra);
    setAutoFillBackground(true);
    ImpostaSelezionata(false);
    // Beside the work, above the reception's list it leaves uncovered.
    DichiaraTelecamera(this);
    connect(m_timerSalva, &QTimer::timeout, this, [this] {
        if (tickSalva)
            tickSalva(m_numero);
    });
}

void ImgFrm::UpdateTelecamera(const QString& didascalia, int twip, int secondiSalva)
{
    UpdateCaption(didascalia);
    const int larghezza = std::max(twip, 1) / kTwipPerPixel;
    resize(larghezza, larghezza * 3165 / 3735);
    // The picture fills the window less 255 x 880 twips.
    m_immagineVista->setMinimumSize(std::max(larghezza - 255 / kTwipPerPixel, 1),
                                    std::max(larghezza * 3165 / 3735 - 880 / kTwipPerPixel, 1));
    if (!isVisible()) {
        // Beside the operator's work, by window number; the frame is known
        // once the window has been shown, a title bar is reckoned before.
        QSize cornice = frameGeometry().size();
        if (cornice == size())
            cornice += QSize(2 * kBordoCornice, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * kBordoCornice);
        move(PosizioneAccanto(cornice, m_numero));
    }
    // Never over the console's menus and toolbar.
    PortaInAreaLibera(this);
    // The camera the operator asked for comes in front with the focus. One
    // the component shows by itself (at start-up, for an activation, for a
    // request that waited) takes its place beside the reception's list and
    // leaves the focus where it is: given to a window under the one in
    // front, the keys would go where nobody sees. The window the operator is
    // working in (one that holds another) keeps the front and the focus; an
    // answer window that came by itself (the acknowledgement) does not: he
    // asked for the camera, and the answer window stays in sight beside it.
    const CausaFinestra causa = CausaCorrente(CausaFinestra::Timer);
    const bool davanti = causa == CausaFinestra::Operatore && (!CeLavoroInCorso() || CopertaDaRisposta(this));
    setAttribute(Qt::WA_ShowWithoutActivating, !davanti);
    ConCausa(causa, [this] { show(); });
    if (davanti) {
        PortaDavanti(this, causa);
    } else {
        RialzaFinestra(this, causa);
        // Shown, it is the selected camera, the one the telemetry window and
        // the joystick command, as if it had taken the focus: once the events
        // of its showing are handled, when its activation would have come.
        QMetaObject::invokeMethod(
            this, [this] {
                if (isVisible() && attivata)
                    attivata(m_numero);
            },
            Qt::QueuedConnection);
    }
    if (secondiSalva > 0)
        m_timerSalva->start(secondiSalva * 1000);
    else
        m_timerSalva->stop();
}

void ImgFrm::UpdateCaption(const QString& didascalia)
{
    setWindowTitle(didascalia);
}

void ImgFrm::MostraImmagine(const QImage& immagine, const QString& testoOra)
{
    m_immagine = immagine;
    m_immagineVista->setPixmap(QPixmap::fromImage(immagine));
    m_panelOra->setText(testoOra);
}

void ImgFrm::MostraSfondo(const QImage& sfondo)
{
    m_immagine = QImage();
    m_panelOra->clear();
    if (sfondo.isNull())
        m_immagineVista->clear();
    else
        m_immagineVista->setPixmap(QPixmap::fromImage(sfondo));
}

void ImgFrm::ImpostaSelezionata(bool selezionata)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, selezionata ? QColor(255, 0, 0) : QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
}

void ImgFrm::Scarica()
{
    m_scaricando = true;
    m_timerSalva->stop();
    MostraSfondo(QImage());
    hide();
    m_scaricando = false;
}

QString ImgFrm::TestoOra() const
{
    return m_panelOra->text();
}

QSize ImgFrm::AreaImmagine() const
{
    return m_immagineVista->size();
}

void ImgFrm::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && attivata)
        attivata(m_numero);
}

void ImgFrm::closeEvent(QCloseEvent* evento)
{
    m_timerSalva->stop();
    MostraSfondo(QImage());
    QWidget::closeEvent(evento);
    if (!m_scaricando && chiusa)
        chiusa(m_numero);
}

void ImgFrm::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (doppioClick)
        doppioClick(m_numero, false);
    QWidget::mouseDoubleClickEvent(evento);
}

bool ImgFrm::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_immagineVista) {
        if (evento->type() == QEvent::MouseButtonDblClick && doppioClick) {
            doppioClick(m_numero, true);
            return true;
        }
        if (evento->type() == QEvent::MouseButtonPress && tastoNonSinistro
            && static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) {
            tastoNonSinistro(m_numero);
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace velkor::vrx
