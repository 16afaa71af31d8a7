/*
 * Draws the map logic's state, held in gVistaMappa, onto widgets built once in the constructor,
 * and passes clicks back to the logic through EseguiProtetto. Apri puts the window on the stack,
 * rebuilds the map area through Aggiorna(true) and then raises the window according to what caused
 * the opening. Aggiorna(false) is the cheaper path, which keeps the item icons and only renews
 * their pictures and visibility. Mouse events of the icons and the map area come through
 * eventFilter, which finds the item or legend image by comparing pointers. m_chiusa keeps stack
 * entry and exit paired across Apri and closeEvent.
 */
#include "console/maps/windows/finestra_mappa.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/events/stack_finestre.h"
#include "console/events/suoni_eventi.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/windows/area_mappa.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace velkor {

namespace {

// Passed to TestoEtichettaIcona as the label kind of the legend images; item icons take theirs
// from TipoEtichetta instead.
constexpr qint16 kEtichettaStato = 3;
constexpr int kNumBottoniGiro = 2;
// Legend image n sits at this design Left (twips), all at Top 120.
constexpr int kLeftLegenda[kNumLegenda] = {3120, 7080, 6480, 7800, 5880, 960, 1680, 2400, 120, 5280, 3840, 4560};

// Adding 0.5 before the cast rounds to the nearest pixel: a quotient of 7.4 gives 7 and 7.5 gives
// 8. This holds for values from zero up, as the cast cuts toward zero.
int Px(double twips)
{
    return static_cast<int>(twips / kTwipsPerPixel + 0.5);
}

// Scaling comes before rounding, so the result is rounded only once. Used for positions across the
// window; icon sizes go through Px alone and so stay unscaled.
int PxX(double twips)
{
    return Px(ScalaX(twips));
}

int PxY(double twips)
{
    return Px(ScalaY(twips));
}

} // namespace

// The window starts with m_chiusa true, so building it puts nothing on the stack; that waits for
// Apri. What is registered is the address of gMappaCorrente.Key, not the key's present value.
FinestraMappa::FinestraMappa(qint16 idFinestra, QWidget* area)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , PictMappa(area)
{
    CreaControlli();
    m_id = idFinestra;
    RegistraKeyFinestra(idFinestra, &gMappaCorrente.Key);
    RegistraFinestra(idFinestra, this, RiabilitaMappa);
    SegnaFinestraLibera(this);
}

void FinestraMappa::Apri()
{
    // Apri also runs on a window already on the screen, when the map changes; the flag keeps it
    // from being stacked a second time.
    if (m_chiusa) {
        m_chiusa = false;
        AddFinestraAttiva(m_id, -1);
    }
    // The map area is rebuilt before the window is shown, so it does not come up with the previous
    // map's picture.
    Aggiorna(true);
    if (QScreen* schermo = screen())
        setGeometry(schermo->availableGeometry());
    showMaximized();
    // The tour's next map comes up in its place without the focus: the
    // window the operator works in keeps it, and stays in front of the map.
    const CausaFinestra causa = CausaCorrente(CausaFinestra::Operatore);
    if (causa == CausaFinestra::Timer || causa == CausaFinestra::Evento) {
        // Another map put in its place by an event or the tour: one the
        // operator has not turned to yet.
        AttendeDiNuovoLOperatore(this);
    }
    // A timer opening takes RialzaFinestra, which leaves the focus where it is. An event opening
    // goes through PortaDavanti like the operator's own, though it too is marked above as not yet
    // seen.
    if (causa == CausaFinestra::Timer)
        RialzaFinestra(this, causa);
    else
        PortaDavanti(this, causa);
}

// Builds each control once, at design positions turned into pixels. The legend, the tour controls
// and their count start hidden, and Aggiorna shows those the logic asks for.
void FinestraMappa::CreaControlli()
{
    TestiLingua& testi = TestiLingua::Istanza();
    Menu = new QMenuBar(this);
    SpegniMnu = Menu->addAction(testi.Testo(225));
    SpegniMnu->setObjectName(QStringLiteral("SpegniMnu"));
    mnuChiudi = Menu->addAction(testi.Testo(212));
    PulsanteEsc(this, mnuChiudi);
    mnuChiudi->setObjectName(QStringLiteral("mnuChiudi"));
    connect(SpegniMnu, &QAction::triggered, this, [] { EseguiProtetto(SpegniSuono, QStringLiteral("SpegniMnu")); });
    connect(mnuChiudi, &QAction::triggered, this, [] { EseguiProtetto(ChiudiMappaAttiva, QStringLiteral("mnuChiudi")); });
    // The menu bar is a plain child outside any layout, so its height has to be added to the top
    // of each control placed below it.
    const int menu = Menu->sizeHint().height();

    Img.assign(kNumLegenda, nullptr);
    for (int i = 0; i < kNumLegenda; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Img(%1)").arg(i));
        img->setScaledContents(true);
        img->setPixmap(IconaStore(TipoIcona::Generale, static_cast<qint16>(i)));
        img->setGeometry(PxX(kLeftLegenda[i]), menu + PxY(120), Px(480), Px(480));
        // Without tracking Qt sends moves only while a button is held, and the label would not
        // follow a mere hover.
        img->setMouseTracking(true);
        img->installEventFilter(this);
        img->setVisible(false);
        Img[static_cast<size_t>(i)] = img;
    }
    Lbl = CreaEtichettaIcone(this, "Lbl");

    ComandoGiroMappe.assign(kNumBottoniGiro, nullptr);
    const QStyle::StandardPixmap immagini[kNumBottoniGiro] = {QStyle::SP_MediaPlay, QStyle::SP_MediaStop};
    for (int i = 0; i < kNumBottoniGiro; ++i) {
        auto* b = new QPushButton(style()->standardIcon(immagini[i]), QString(), this);
        b->setObjectName(QStringLiteral("ComandoGiroMappe(%1)").arg(i));
        // Both tour buttons get the same rectangle; AvvioGiroVisibile and StopGiroVisibile decide
        // which of them is seen.
        b->setGeometry(PxX(8520), menu + PxY(120), Px(375), Px(375));
        b->setVisible(false);
        ComandoGiroMappe[static_cast<size_t>(i)] = b;
    }
    connect(ComandoGiroMappe[0], &QPushButton::clicked, this, [] { EseguiProtetto(AvviaGiroMappe, QStringLiteral("ComandoGiroMappe")); });
    connect(ComandoGiroMappe[1], &QPushButton::clicked, this, [] { EseguiProtetto(InterrompiGiroMappe, QStringLiteral("ComandoGiroMappe")); });
    IconeMappa = new QLabel(this);
    IconeMappa->setObjectName(QStringLiteral("IconeMappa"));
    IconeMappa->setScaledContents(true);
    IconeMappa->setPixmap(ImmagineFissa(22));
    IconeMappa->setGeometry(PxX(9000), menu + PxY(120), Px(480), Px(480));
    IconeMappa->installEventFilter(this);
    IconeMappa->setVisible(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(PxX(9000), menu + PxY(540), Px(480), Px(240));
    Label1->setVisible(false);

    ListaEventi = new QComboBox(this);
    ListaEventi->setObjectName(QStringLiteral("ListaEventi"));
    // An empty font name keeps the widget's default font.
    const QString font = testi.FontNameLista();
    if (!font.isEmpty())
        ListaEventi->setFont(QFont(font));
    ListaEventi->setGeometry(PxX(120), menu + PxY(840), PxX(9375), ListaEventi->sizeHint().height());

    QLabel* modello = nullptr;
    m_scorrimento = CreaAreaMappa(this, PictMappa, this, modello);
    LblMappa = CreaEtichettaIcone(PictMappa, "LblMappa");
    // Entry 0 is the template that CreaAreaMappa hands back through modello, so item n of the map
    // sits at index n with no offset.
    ImgSensMappa.assign(1, modello);
    setMouseTracking(true);
}

// Only the menu bar and the scroll area follow the window's size; the other controls keep the
// places given in CreaControlli.
void FinestraMappa::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Menu->setGeometry(0, 0, width(), Menu->sizeHint().height());
    const int top = ListaEventi->geometry().bottom() + 4;
    // The margins are taken off both sides, and qMax keeps a very small window from giving a
    // negative width or height.
    m_scorrimento->setGeometry(PxX(120), top, qMax(0, width() - 2 * PxX(120)), qMax(0, height() - top - 4));
}

// Deletes from index 1, as the template must outlive each map. The shrink to one entry drops the
// deleted pointers, which eventFilter and Aggiorna would otherwise still walk. The label is hidden
// because it may belong to an item now gone.
void FinestraMappa::RimuoviIconeItem()
{
    for (size_t i = 1; i < ImgSensMappa.size(); ++i)
        delete ImgSensMappa[i];
    ImgSensMappa.resize(1);
    LblMappa->setVisible(false);
}

// Appends to ImgSensMappa, so RimuoviIconeItem must have run first or the index would no longer
// equal the item number. A map with 3 items leaves 4 entries: the template and items 1 to 3. With
// no valid map only the template remains.
void FinestraMappa::PosizionaIcone()
{
    if (!MappaValida(gMappaVisualizzata))
        return;
    const RecMappa& mappa = gMappe[gMappaVisualizzata];
    const int lato = Px(gVistaMappa.LatoIcona);
    ImgSensMappa[0]->resize(lato, lato);
    for (int i = 1; i <= mappa.Item.Conta(); ++i) {
        auto* img = new QLabel(PictMappa);
        img->setObjectName(QStringLiteral("ImgSensMappa(%1)").arg(i));
        img->setScaledContents(true);
        // Item coordinates are only converted to pixels, not scaled to the window, since they are
        // relative to PictMappa and scroll with it.
        img->setGeometry(Px(mappa.Item[i].Left), Px(mappa.Item[i].Top), lato, lato);
        img->setMouseTracking(true);
        img->installEventFilter(this);
        ImgSensMappa.push_back(img);
    }
}

// With `immagine` the order matters: old icons go, the picture is loaded, then the new map's icons
// are created. The loop after it makes them visible, as children added to a window already shown
// stay hidden until told otherwise.
void FinestraMappa::Aggiorna(bool immagine)
{
    if (immagine) {
        setWindowTitle(gVistaMappa.Titolo);
        RimuoviIconeItem();
        CaricaImmagine();
        PosizionaIcone();
    }
    for (size_t i = 1; i < ImgSensMappa.size(); ++i) {
        QLabel* img = ImgSensMappa[i];
        // Visibile may be shorter than the icon list; an item without an entry counts as hidden.
        const bool visibile = i < gVistaMappa.Visibile.size() && gVistaMappa.Visibile[i];
        if (visibile)
            img->setPixmap(ImmagineItem(static_cast<qint16>(i)));
        img->setVisible(visibile);
        img->raise(); // an item's picture over the map's own picture, not a window
    }
    ListaEventi->clear();
    for (int i = 0; i < gVistaMappa.ListaEventi.size(); ++i)
        ListaEventi->addItem(gVistaMappa.ListaEventi[i], gVistaMappa.KeyEventi.value(i));
    // Filling an empty combo box makes Qt select its first line, so the logic's selection is set
    // only after the last line is added. An index of -1 leaves no line selected.
    ListaEventi->setCurrentIndex(gVistaMappa.EventoSelezionato);
    for (int i = 0; i < kNumLegenda; ++i) {
        Img[static_cast<size_t>(i)]->setPixmap(IconaStore(TipoIcona::Generale, static_cast<qint16>(i)));
        Img[static_cast<size_t>(i)]->setVisible(gVistaMappa.Legenda[static_cast<size_t>(i)]);
    }
    IconeMappa->setVisible(gVistaMappa.LedGiroVisibile);
    Label1->setVisible(gVistaMappa.LedGiroVisibile);
    Label1->setText(QString::number(gVistaMappa.NumMappeInCoda));
    ComandoGiroMappe[0]->setVisible(gVistaMappa.AvvioGiroVisibile);
    ComandoGiroMappe[1]->setVisible(gVistaMappa.StopGiroVisibile);
    setEnabled(gVistaMappa.Abilitata);
}

// The index comes from the icon list, so it is checked against the map displayed now before the
// item is read.
void FinestraMappa::EtichettaItem(int i)
{
    if (!MappaValida(gMappaVisualizzata) || !gMappe[gMappaVisualizzata].Item.Valido(i))
        return;
    const RecItemMappa& item = gMappe[gMappaVisualizzata].Item[i];
    MostraEtichettaSuArea(LblMappa, PictMappa, i, item.Top, item.Left, gVistaMappa.LatoIcona, TipoEtichetta());
}

// Centres the label under its legend image and keeps it inside the window. An image at x 100, 32
// wide, with a label 60 wide gives 100 + 16 - 30 = 86; the same image at x 0 gives -14, which is
// raised to 0.
void FinestraMappa::EtichettaLegenda(int i)
{
    const QString testo = TestoEtichettaIcona(kEtichettaStato, i);
    if (testo.isEmpty())
        return;
    QLabel* img = Img[static_cast<size_t>(i)];
    Lbl->setText(testo);
    // The size must be fitted to the new text first, because the centring below uses the label's
    // width.
    Lbl->adjustSize();
    int left = img->x() + img->width() / 2 - Lbl->width() / 2;
    // When the label is wider than the window the upper bound becomes 0, so its beginning stays
    // readable.
    left = qBound(0, left, qMax(0, width() - Lbl->width()));
    Lbl->move(left, img->geometry().bottom() + 2);
    Lbl->setVisible(true);
    Lbl->raise(); // a label over the window's own controls, not a window
}

// Returning true stops the event there, as done for presses that were handled; hover events return
// false so the widget still receives them.
bool FinestraMappa::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // A move that reaches the map area itself is over no icon, so the item label goes away.
    if (oggetto == PictMappa && tipo == QEvent::MouseMove) {
        LblMappa->setVisible(false);
        return false;
    }
    if (oggetto == IconeMappa && tipo == QEvent::MouseButtonPress) {
        EseguiProtetto(ClickIndicatoreGiro, QStringLiteral("IconeMappa"));
        return true;
    }
    // Starts at 1 because the template is not an item of the map.
    for (size_t i = 1; i < ImgSensMappa.size(); ++i) {
        if (oggetto != ImgSensMappa[i])
            continue;
        if (tipo == QEvent::MouseButtonPress) {
            const bool destro = static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton;
            const auto item = static_cast<qint16>(i);
            EseguiProtetto([item, destro] { ClickItem(item, destro); }, QStringLiteral("ImgSensMappa"));
            return true;
        }
        // Enter is taken besides MouseMove, so the label appears as soon as the pointer arrives on
        // the icon.
        if (tipo == QEvent::MouseMove || tipo == QEvent::Enter)
            EtichettaItem(static_cast<int>(i));
        return false;
    }
    for (int i = 0; i < kNumLegenda; ++i) {
        if (oggetto == Img[static_cast<size_t>(i)] && (tipo == QEvent::MouseMove || tipo == QEvent::Enter)) {
            EtichettaLegenda(i);
            return false;
        }
    }
    if (tipo == QEvent::MouseMove && oggetto == this)
        Lbl->setVisible(false);
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraMappa::closeEvent(QCloseEvent* evento)
{
    if (!m_chiusa) {
        // Set before the logic is called: should that call close this window again, the nested
        // event finds the flag set and does not leave the stack twice.
        m_chiusa = true;
        // Closed by the operator: the logic forgets the window; closed by the
        // logic: it already has.
        if (ApertaPerLaLogica())
            ChiudiMappaAttiva();
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

} // namespace velkor
