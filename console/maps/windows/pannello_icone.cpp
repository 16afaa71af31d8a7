/*
 * Draws one icon and one short label for each entry of a table owned elsewhere, below a title
 * strip, and passes the mouse events on to the subclass by entry number. ImpostaModello has to
 * come before CreaIcone, which copies the template's picture and side. Index k means the same
 * entry in Icone, Etichette and m_voci, and m_voci is only a pointer, so the table must live as
 * long as the icons. Apri puts the window on the window stack and closeEvent takes it off.
 */
#include "console/maps/windows/pannello_icone.h"

#include "common/errore_pendente.h"
#include "common/platform/timer.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/messaggio_evento.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/icone.h"
#include "console/maps/windows/area_mappa.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace velkor {

namespace {

// All in twips at the design size; they become pixels only where a geometry is set.
constexpr double kTopBottoneTitolo = 120;
constexpr double kAltezzaBottoneTitolo = 495;
constexpr double kLeftDidascalia = 240;
constexpr double kTopDidascalia = 240;
constexpr double kLarghezzaDidascalia = 3495;
constexpr double kAltezzaEtichettaPannello = 240;

int PxPannello(double twips)
{
    return PixelDaTwip(twips);
}

} // namespace

PannelloIcone::PannelloIcone(qint16 idFinestra, const char* nomeIcone, const char* nomeEtichette, qint16 tipoEtichetta)
    : QWidget(nullptr, Qt::Window)
    , m_id(idFinestra)
    , m_tipoEtichetta(tipoEtichetta)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt reports moves only while a button is held, and the tooltip could not
    // follow the mouse.
    setMouseTracking(true);
    installEventFilter(this);
    SegnaFinestraLibera(this);
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setMouseTracking(true);
    SSPanel1->setGeometry(0, 0, PxPannello(kLarghezzaProgetto), PxPannello(kAltezzaTitoloPannelliDispositivi));
    SSPanel1->installEventFilter(this);
    // Possible only now that SSPanel1 exists, since BottoneTitolo makes the button its child.
    ChiudiPannelloButton = BottoneTitolo("ChiudiPannelloButton", 7800, 1575);
    PulsanteEsc(this, ChiudiPannelloButton);
    connect(ChiudiPannelloButton, &QPushButton::clicked, this, &QWidget::close);

    auto* icona = new QLabel(this);
    icona->setObjectName(QStringLiteral("%1(0)").arg(QLatin1String(nomeIcone)));
    icona->setScaledContents(true);
    icona->setVisible(false);
    Icone.assign(1, icona);
    auto* etichetta = new QLabel(this);
    etichetta->setObjectName(QStringLiteral("%1(0)").arg(QLatin1String(nomeEtichette)));
    etichetta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // CreaIcone starts from this font and changes just the point size, so the bold set here
    // reaches every label.
    QFont grassetto = etichetta->font();
    grassetto.setBold(true);
    etichetta->setFont(grassetto);
    etichetta->setVisible(false);
    Etichette.assign(1, etichetta);
    Lbl = CreaEtichettaIcone(this, "Lbl");
    RegistraFinestra(idFinestra, this);
}

void PannelloIcone::Apri()
{
    // Apri also runs when an open window is brought up again. The flag keeps it to one stack
    // entry, matching the single removal in closeEvent.
    if (!m_inPila) {
        m_inPila = true;
        AddFinestraAttiva(m_id, -1);
    }
    // The whole free area below the main window's bars, title bar included.
    RiempiAreaLibera(this);
    show();
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
}

QPushButton* PannelloIcone::BottoneTitolo(const char* nome, double left, double larghezza)
{
    auto* b = new QPushButton(SSPanel1);
    b->setObjectName(QString::fromLatin1(nome));
    // Across, the buttons follow the panel's width; down, they keep the
    // strip's own height, as the strip and the icons below it do.
    b->setGeometry(PxPannello(ScalaX(left)), PxPannello(kTopBottoneTitolo), PxPannello(ScalaX(larghezza)),
                   PxPannello(kAltezzaBottoneTitolo));
    return b;
}

QLabel* PannelloIcone::DidascaliaTitolo(const char* nome)
{
    auto* l = new QLabel(SSPanel1);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(PxPannello(ScalaX(kLeftDidascalia)), PxPannello(kTopDidascalia), PxPannello(ScalaX(kLarghezzaDidascalia)),
                   PxPannello(kAltezzaBottoneTitolo));
    return l;
}

void PannelloIcone::ImpostaModello(const QPixmap& immagine, double lato)
{
    // Kept in twips, because the tooltip placement works in twips; only the label is sized in
    // pixels.
    m_lato = lato;
    Icone[0]->setPixmap(immagine);
    Icone[0]->resize(PxPannello(lato), PxPannello(lato));
}

void PannelloIcone::CreaIcone(const Tabella1<VocePannello>& voci, int n, const std::function<QString(int)>& etichetta)
{
    // With old icons still in the vectors, the new ones would be appended after them and index k
    // would no longer be entry k.
    RimuoviIcone();
    m_voci = &voci;
    const int lato = PxPannello(m_lato);
    // Cuts the template's name at the parenthesis: ImgRelay(0) gives ImgRelay, from which
    // ImgRelay(1), ImgRelay(2) and so on are made.
    const QString nomeIcona = Icone[0]->objectName().section(QLatin1Char('('), 0, 0);
    const QString nomeEtichetta = Etichette[0]->objectName().section(QLatin1Char('('), 0, 0);
    // Stops at the first index the table does not hold, so n = 10 on a table of 8 entries makes 8
    // icons.
    for (int k = 1; k <= n && voci.Valido(k); ++k) {
        const VocePannello& v = voci[k];
        auto* icona = new QLabel(this);
        icona->setObjectName(QStringLiteral("%1(%2)").arg(nomeIcona).arg(k));
        icona->setScaledContents(true);
        icona->setPixmap(Icone[0]->pixmap());
        icona->setGeometry(PxPannello(v.Left), PxPannello(v.Top), lato, lato);
        icona->setMouseTracking(true);
        icona->installEventFilter(this);
        // A hidden entry still gets both its labels, so that the indexes stay in step with the
        // table.
        icona->setVisible(v.Visibile);
        Icone.push_back(icona);

        const PostoEtichettaPannello posto = AggiustaDescrBreve(v, gDimIcone);
        // Without a text function the label stays empty but is created all the same. It gets no
        // event filter, so a press counts as a click on the entry only over the picture.
        auto* testo = new QLabel(etichetta ? etichetta(k) : QString(), this);
        testo->setObjectName(QStringLiteral("%1(%2)").arg(nomeEtichetta).arg(k));
        testo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont carattere = Etichette[0]->font();
        carattere.setPointSize(posto.Carattere);
        testo->setFont(carattere);
        testo->setGeometry(PxPannello(posto.Left), PxPannello(posto.Top), PxPannello(posto.Larghezza),
                           PxPannello(kAltezzaEtichettaPannello));
        testo->setVisible(v.Visibile);
        Etichette.push_back(testo);
    }
    Lbl->raise(); // a label over the window's own controls, not a window
}

void PannelloIcone::RimuoviIcone()
{
    // Unloaded from the last to the first.
    while (Icone.size() > 1) {
        // Element 0 survives the loop, because the next CreaIcone takes picture, name and font
        // from the templates.
        delete Icone.back();
        Icone.pop_back();
    }
    while (Etichette.size() > 1) {
        delete Etichette.back();
        Etichette.pop_back();
    }
    // The tooltip may name an icon that has just been deleted.
    Lbl->setVisible(false);
}

void PannelloIcone::PassoCaricamento(const QString& messaggio, const std::function<void()>& passo)
{
    if (Intrappola(passo) != 0)
        MostraMessaggio(messaggio);
}

void PannelloIcone::MostraEtichetta(int n)
{
    // Covers the time before CreaIcone and after closing, when there is no table, and an index
    // that lacks an entry or an icon.
    if (m_voci == nullptr || !m_voci->Valido(n) || static_cast<size_t>(n) >= Icone.size())
        return;
    const VocePannello& v = (*m_voci)[n];
    EtichettaIcona e;
    // The structure takes the present visibility in and brings the new text and place out.
    e.Visibile = Lbl->isVisible();
    const QFontMetrics metrica(Lbl->font());
    MostraEtichettaIcona(e, n, v.Top, v.Left, m_lato, m_tipoEtichetta, [&metrica](const QString& testo) {
        // Adds a margin of 6 by 4 pixels, so a text of 50 by 14 pixels counts as 56 by 18; the
        // result goes back in twips, like the place and side passed beside it.
        const QSize s = metrica.size(0, testo) + QSize(6, 4);
        return QSizeF(s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel);
    });
    if (!e.Visibile || e.Testo.isEmpty())
        return;
    Lbl->setText(e.Testo);
    Lbl->setGeometry(PxPannello(e.Left), PxPannello(e.Top), PxPannello(e.Larghezza), PxPannello(e.Altezza));
    Lbl->setVisible(true);
    Lbl->raise(); // a label over the window's own controls, not a window
}

int PannelloIcone::IndiceIcona(QObject* oggetto) const
{
    for (size_t k = 1; k < Icone.size(); ++k)
        if (Icone[k] == oggetto)
            return static_cast<int>(k);
    // 0 can stand for "not an icon" because element 0 is the template, which is hidden and has no
    // event filter.
    return 0;
}

bool PannelloIcone::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (const int n = IndiceIcona(oggetto)) {
        // Qt sends a press before the double-click event, so ClickIcona(n) has already run when
        // DoppioClickIcona(n) is called, and the subclass must allow for both.
        if (tipo == QEvent::MouseButtonPress) {
            EseguiProtetto([this, n] { ClickIcona(n); }, objectName() + QStringLiteral(":Click"));
            return true;
        }
        if (tipo == QEvent::MouseButtonDblClick) {
            EseguiProtetto([this, n] { DoppioClickIcona(n); }, objectName() + QStringLiteral(":DblClick"));
            return true;
        }
        if (tipo == QEvent::MouseMove || tipo == QEvent::Enter)
            MostraEtichetta(n);
        return false;
    }
    if (tipo == QEvent::MouseMove && (oggetto == this || oggetto == SSPanel1))
        Lbl->setVisible(false);
    return QWidget::eventFilter(oggetto, evento);
}

void PannelloIcone::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Only the strip follows the window's width; the controls on it and the icons keep the
    // geometry they got when they were made.
    SSPanel1->setGeometry(0, 0, width(), PxPannello(kAltezzaTitoloPannelliDispositivi));
}

void PannelloIcone::closeEvent(QCloseEvent* evento)
{
    // Trapped on its own, so that a failure in the subclass does not keep the window from removing
    // its icons and leaving the stack.
    EseguiProtetto([this] { Scarica(); }, objectName() + QStringLiteral(":Unload"));
    RimuoviIcone();
    // The subclass may have emptied its table in Scarica, so nothing may read entries through this
    // pointer any more.
    m_voci = nullptr;
    // A window that closes before Apri has run has no stack entry, and must not take off that of
    // another window.
    if (m_inPila) {
        m_inPila = false;
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

} // namespace velkor
