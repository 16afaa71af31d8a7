/*
 * Lets the operator drag icons over a picture in a scrolling area. The subclass gives the number,
 * pictures, places and texts of the icons and stores a new place in SpostaIcona; PosizionaIcone
 * builds the labels from these answers. eventFilter turns mouse events into Premi, Etichetta and
 * Rilascia, with m_trascina and m_selezionato carrying the drag from press to release. Places are
 * kept in twips and become pixels only for the widgets. PiazzaItemMappa applies all this to the
 * items of gMappaInModifica.
 */
#include "console/maps/windows/piazza_icone.h"

#include "common/windows/custode_finestre.h"
#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/base/routine_comuni.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/windows/area_mappa.h"
#include "console/events/messaggio_evento.h"
#include "console/maps/icone.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace velkor {

namespace {

// Adds half a pixel before cutting, so places from 0 up go to the nearest pixel: 6.7 gives 7 and
// 6.4 gives 6.
int PxIcona(double twips)
{
    return static_cast<int>(twips / kTwipsPerPixel + 0.5);
}

} // namespace

// With these flags the window has a title bar but no close button in it, so the operator leaves
// through ChiudiMappaButton or the window's other buttons.
PiazzaIcone::PiazzaIcone(QWidget* area)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , PictMappa(area)
{
    setWindowTitle(TestiLingua::Istanza().Testo(431));
    QLabel* modello = nullptr;
    m_scorrimento = CreaAreaMappa(this, PictMappa, this, modello);
    // CreaAreaMappa hands the template icon back through modello. It becomes element 0, which
    // SetDimIcone at the end of this constructor resizes, so that call cannot come earlier.
    ImgSensMappa.assign(1, modello);
    Lbl = CreaEtichettaIcone(PictMappa, "Lbl");
    SensoreSelezionato = new QLabel(this);
    SensoreSelezionato->setObjectName(QStringLiteral("SensoreSelezionato"));
    QFont grassetto = SensoreSelezionato->font();
    grassetto.setBold(true);
    SensoreSelezionato->setFont(grassetto);
    SensoreSelezionato->installEventFilter(this);
    ChiudiMappaButton = new QPushButton(this);
    PulsanteEsc(this, ChiudiMappaButton);
    ChiudiMappaButton->setObjectName(QStringLiteral("ChiudiMappaButton"));
    ChiudiMappaButton->installEventFilter(this);
    m_bottoni.push_back(ChiudiMappaButton);
    installEventFilter(this);
    SetDimIcone();
}

QPushButton* PiazzaIcone::AggiungiBottone(const char* nome)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->installEventFilter(this);
    m_bottoni.push_back(b);
    return b;
}

void PiazzaIcone::MostraMassimizzata()
{
    if (QScreen* schermo = screen())
        setGeometry(schermo->availableGeometry());
    showMaximized();
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
}

void PiazzaIcone::SetDimIcone()
{
    // A side of 0 or less is ignored and the one in use stays, so the icons cannot shrink to
    // nothing.
    const double lato = LatoIconaMappa(gDimIcone);
    if (lato > 0)
        m_lato = lato;
    // Resizes the template only; icons already on the picture take the new side at the next
    // PosizionaIcone.
    ImgSensMappa[0]->resize(PxIcona(m_lato), PxIcona(m_lato));
}

void PiazzaIcone::PassoCaricamento(const std::function<void()>& passo)
{
    // The failure ends here with a message, so the caller goes on with its next step.
    if (Intrappola(passo) != 0)
        MostraMessaggio(QStringLiteral("errore in caricamento mappa"));
}

// The label gets its picture and size before the error is thrown: a caller that traps it is left
// with an empty box of 640 by 480 and can still place icons. An empty name gives the same box but
// is no error.
void PiazzaIcone::CaricaFigura(QLabel* figura, const QString& nome, const QString& chi)
{
    QPixmap immagine;
    const QString percorso = nome.isEmpty() ? QString() : PercorsoImmagineSicuro(nome, chi);
    if (!percorso.isEmpty() && QFile::exists(percorso))
        immagine.load(percorso);
    figura->setPixmap(immagine);
    figura->resize(immagine.isNull() ? QSize(640, 480) : immagine.size());
    if (immagine.isNull() && !nome.isEmpty())
        throw Errore(NumErrore::FileNonTrovato, chi + QStringLiteral(": picture not readable: ") + nome);
}

void PiazzaIcone::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    int destra = width() - 8;
    int basso = 8;
    // Works from the right edge inwards. In a window 1000 wide with three buttons of 97 by 25,
    // destra goes 992, 887, 782, 677, and the caption gets the remaining 661 pixels. The size hint
    // depends on the button's text, so a caption set later takes effect at the next resize.
    for (QPushButton* b : m_bottoni) {
        const QSize s = b->sizeHint().expandedTo(QSize(97, 25));
        b->setGeometry(destra - s.width(), 8, s.width(), s.height());
        destra -= s.width() + 8;
        basso = qMax(basso, 8 + s.height());
    }
    SensoreSelezionato->setGeometry(16, 8, qMax(0, destra - 16), basso - 8);
    // Starts 8 pixels below the buttons and ends 8 above the window's bottom edge: with basso at
    // 33 it begins at 41 and is the height less 49.
    m_scorrimento->setGeometry(8, basso + 8, qMax(0, width() - 16), qMax(0, height() - basso - 16));
}

void PiazzaIcone::PosizionaIcone()
{
    for (size_t i = 1; i < ImgSensMappa.size(); ++i)
        delete ImgSensMappa[i];
    // Drops the pointers just deleted and keeps the template, so that push_back puts icon i at
    // index i again.
    ImgSensMappa.resize(1);
    const int lato = PxIcona(m_lato);
    for (int i = 1; i <= NumIcone(); ++i) {
        auto* img = new QLabel(PictMappa);
        img->setObjectName(QStringLiteral("ImgSensMappa(%1)").arg(i));
        img->setScaledContents(true);
        img->setPixmap(ImmagineIcona(i));
        const QPointF p = PosizioneIcona(i);
        img->setGeometry(PxIcona(p.x()), PxIcona(p.y()), lato, lato);
        img->setMouseTracking(true);
        img->installEventFilter(this);
        // A child created when its parent is already on screen stays hidden until it is shown
        // explicitly. An item that is not visible still takes its index.
        img->setVisible(IconaVisibile(i));
        ImgSensMappa.push_back(img);
    }
    // Needed after each rebuild, since new children are stacked above the older ones and would
    // cover the tooltip.
    Lbl->raise(); // a label over the window's own controls, not a window
}

void PiazzaIcone::Premi(int i)
{
    // A press with another mouse button during a drag changes nothing, so the icon first pressed
    // remains the one dragged.
    if (m_trascina)
        return;
    m_selezionato = i;
    m_trascina = true;
    SensoreSelezionato->setText(DescrizioneIcona(i));
}

void PiazzaIcone::Rilascia(const QPoint& globale)
{
    if (!m_trascina)
        return;
    // Cleared before any of the returns below, so that the drag ends even when nothing is moved.
    m_trascina = false;
    Lbl->setVisible(false);
    const int i = m_selezionato;
    // The icons may have been rebuilt since the press, leaving fewer than the index remembered.
    if (i < 1 || static_cast<size_t>(i) >= ImgSensMappa.size())
        return;
    QLabel* trascinata = ImgSensMappa[static_cast<size_t>(i)];
    const QPoint nellaMappa = PictMappa->mapFromGlobal(globale);
    QPointF nuova;
    bool posata = false;
    // On another icon: from that icon's stored place.
    for (size_t k = 1; k < ImgSensMappa.size() && !posata; ++k) {
        QLabel* sotto = ImgSensMappa[k];
        if (sotto == trascinata || !sotto->isVisible() || !sotto->geometry().contains(nellaMappa))
            continue;
        const QPoint punto = sotto->mapFromGlobal(globale);
        // The stored place is exact in twips, while the widget's own has been rounded to pixels.
        const QPointF base = PosizioneIcona(static_cast<int>(k));
        nuova = QPointF(base.x() + punto.x() * kTwipsPerPixel - m_lato / 2, base.y() + punto.y() * kTwipsPerPixel - m_lato / 2);
        posata = true;
    }
    // On the picture, where the scroll box shows it.
    const QPoint nelloScorrimento = m_scorrimento->viewport()->mapFromGlobal(globale);
    // The picture can be larger than the part on view, so a point over the buttons may still lie
    // inside its rectangle; the viewport test rules that out.
    if (!posata && PictMappa->rect().contains(nellaMappa) && m_scorrimento->viewport()->rect().contains(nelloScorrimento)) {
        // The mouse point becomes the icon's centre: with a side of 480 twips, a point at 3000
        // gives a Left of 2760.
        nuova = QPointF(nellaMappa.x() * kTwipsPerPixel - m_lato / 2, nellaMappa.y() * kTwipsPerPixel - m_lato / 2);
        posata = true;
    }
    if (!posata) {
        // Outside the picture: nothing moves; on the window the icon size is set again.
        if (childAt(mapFromGlobal(globale)) == nullptr)
            SetDimIcone();
        trascinata->setVisible(true);
        return;
    }
    // The place is stored before the label moves, so if storing throws, the icon stays where it
    // was on screen.
    SpostaIcona(i, nuova);
    trascinata->move(PxIcona(nuova.x()), PxIcona(nuova.y()));
    trascinata->setVisible(true);
}

void PiazzaIcone::Etichetta(int i)
{
    const QPointF p = PosizioneIcona(i);
    MostraEtichettaSuArea(Lbl, PictMappa, NumeroEtichetta(i), p.y(), p.x(), m_lato, TipoEtichetta());
}

bool PiazzaIcone::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // Tested before the object is looked up, so a release that reaches any watched widget ends the
    // drag, not just one on the dragged icon.
    if (tipo == QEvent::MouseButtonRelease) {
        if (m_trascina) {
            Rilascia(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    for (size_t i = 1; i < ImgSensMappa.size(); ++i) {
        if (oggetto != ImgSensMappa[i])
            continue;
        if (tipo == QEvent::MouseButtonPress) {
            Premi(static_cast<int>(i));
            return true;
        }
        if ((tipo == QEvent::MouseMove || tipo == QEvent::Enter) && !m_trascina)
            Etichetta(static_cast<int>(i));
        return false;
    }
    if (oggetto == PictMappa && tipo == QEvent::MouseMove && !m_trascina)
        Lbl->setVisible(false);
    return QWidget::eventFilter(oggetto, evento);
}

// ---- the items of the map being edited -------------------------------------------------

void PiazzaItemMappa::Carica()
{
    PassoCaricamento([this] {
        ChiudiMappaButton->setText(TestiLingua::Istanza().Testo(219));
        ImpostaFontLingua({ChiudiMappaButton, SensoreSelezionato});
    });
    // The side has to be known before PosizionaIcone, the last step, gives it to the icons.
    PassoCaricamento([this] { SetDimIcone(); });
    PassoCaricamento([this] { GetDescrItems(); });
    PassoCaricamento([this] { CaricaImmagine(); });
    PassoCaricamento([this] { PosizionaIcone(); });
}

void PiazzaItemMappa::GetDescrItems()
{
    // The qualifier is needed: the bare name would find this method, which takes no argument, and
    // not the free function.
    velkor::GetDescrItems(gMappaInModifica);
}

int PiazzaItemMappa::NumIcone() const
{
    // Takes the smaller of the declared number and the entries held, so that the base class does
    // not ask for a missing one: NumItem 12 with 10 entries gives 10 icons.
    return qMin<int>(gMappaInModifica.NumItem, gMappaInModifica.Item.Conta());
}

QPixmap PiazzaItemMappa::ImmagineIcona(int i) const
{
    return IconaNormaleItem(gMappaInModifica.Item[i]);
}

QPointF PiazzaItemMappa::PosizioneIcona(int i) const
{
    return {gMappaInModifica.Item[i].Left, gMappaInModifica.Item[i].Top};
}

bool PiazzaItemMappa::IconaVisibile(int i) const
{
    // An item of kind Nessuno has its icon hidden but not left out, so icon i is still item i.
    return gMappaInModifica.Item[i].TipoItem != TipoItem::Nessuno;
}

QString PiazzaItemMappa::DescrizioneIcona(int i) const
{
    return gMappaInModifica.Item[i].Descrizione;
}

void PiazzaItemMappa::SpostaIcona(int i, QPointF posizione)
{
    // The move goes straight into the shared map being edited, narrowed to float; the earlier
    // place is overwritten and not kept here.
    gMappaInModifica.Item[i].Left = static_cast<float>(posizione.x());
    gMappaInModifica.Item[i].Top = static_cast<float>(posizione.y());
}

} // namespace velkor
