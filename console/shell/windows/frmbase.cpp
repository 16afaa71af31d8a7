/*
 * Builds the console's main window and carries out what the rest of the program asks of it. The
 * constructor creates the menus first, then the toolbar and the link icons that hang on them, and
 * only then publishes the window through g_principale; Carica afterwards sets the start timer and
 * runs the console's start-up. Menu choices go through EseguiProtetto to the window or function
 * they open, and many toolbar buttons just trigger the matching menu entry. The free functions at
 * the end act on g_principale and do nothing while there is no main window. Entries are shown or
 * hidden by those functions, but enabled or disabled by the operator's access flags in
 * ApplicaAccessi.
 */
#include "console/network/messaggi_terminali.h"
#include "console/network/rete.h"
#include "console/shell/windows/frmbase.h"

#include "common/errore.h"
#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "console/links/apertura_collegamenti.h"
#include "console/maps/posizioni_pannello.h"
#include "console/shell/avvio.h"
#include "console/shell/conferma.h"
#include "console/base/descrizioni_link.h"
#include "common/platform/timer.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/figure_link.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/shell/lingua.h"
#include "common/componenti/stampa.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/devices/editore_relay.h"
#include "console/devices/editori_video.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmeloperatori.h"
#include "console/devices/windows/frmloperatori.h"
#include "console/links/driver_componenti.h"
#include "console/shell/windows/frmguida.h"
#include "console/installation/windows/frmelperiferiche.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/windows/friconerelay.h"
#include "console/maps/windows/frmlmappe.h"
#include "console/maps/windows/frmpannellorelay.h"
#include "console/maps/windows/frmpannellotelecamere.h"
#include "console/maps/windows/mappaperifericheedit.h"
#include "console/maps/windows/frmtipisensori.h"
#include "console/maps/windows/frmpannello.h"
#include "console/maps/windows/iconedimensione.h"
#include "console/maps/windows/iconemappa.h"
#include "console/maps/windows/iconepannello.h"
#include "console/network/connessi.h"
#include "console/network/windows/frmconnessi.h"
#include "console/network/windows/frmterminali.h"
#include "console/network/windows/frmcollega.h"
#include "console/events/windows/archauto.h"
#include "console/events/windows/frmarchivio.h"
#include "console/events/windows/frmeventi.h"
#include "console/events/windows/frmverbale.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/shell/tick_principale.h"
#include "console/shell/uscita.h"
#include "console/shell/windows/frmconferma.h"
#include "console/shell/windows/frminfo.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/events/simulazione_eventi.h"
#include "console/protocols/pad/windows/frmpad.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QPointer>
#include <QStyle>
#include <QSvgRenderer>
#include <QToolBar>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Set by the constructor once menus and bars exist, so a function that finds it non-null can use
// the actions and labels without further checks. Being a QPointer it also turns null by itself
// when the window is destroyed.
QPointer<frmbase> g_principale;

// Links are numbered from 1, so the icon and label vectors are one element longer than this and
// slot 0 stays null. Every index coming from outside has to be checked against 1..kIndicatoriLink
// before use.
constexpr int kIndicatoriLink = kNumIndicatoriLink;
constexpr int kLatoFiguraLink = 20; // pixels of a link icon's picture
constexpr int kBottoniToolbar = 19;
constexpr int kIntervalloStart = 20;

// One clickable toolbar button. numero is its 1-based slot in Buttons, and testo is the number of
// its text in TestiLingua, read again at each language change.
struct BottoneToolbar {
    int numero;
    const char* chiave;
    qint16 testo; // tool tip; 0 none
    QStyle::StandardPixmap icona;
};

// The entries must stay in ascending order with exactly one number skipped between neighbours:
// CreaBarre puts a separator in each skipped slot, so 1 and 3 leave slot 2 for a separator. Other
// code addresses the slots by number (15 and 16 for the cameras, 1 to 4, 10 and 11 in the
// restricted menus), so renumbering here means changing those places too.
constexpr BottoneToolbar kBottoni[] = {
    {1, "a", 93, QStyle::SP_FileDialogDetailedView},
    {3, "b", 90, QStyle::SP_DirIcon},
    {5, "c", 100, QStyle::SP_DialogOkButton},
    {7, "d", 220, QStyle::SP_FileDialogListView},
    {9, "e", 98, QStyle::SP_MessageBoxWarning},
    {11, "f", 99, QStyle::SP_DialogSaveButton},
    {13, "g", 455, QStyle::SP_ComputerIcon},
    {15, "t", 516, QStyle::SP_MediaPlay},
    {17, "i", 454, QStyle::SP_MessageBoxInformation},
    {19, "h", 0, QStyle::SP_TitleBarContextHelpButton},
};

// Finds the set-up window by comparing the visible top-level windows before and after the call,
// since ImpostaStampante is not asked here for a window to hold on to.
void ImpostaStampanti()
{
    // Without a printer component the menu entry does nothing, and the main window has not been
    // disabled yet.
    IStampa* stampa = gStampa();
    if (!stampa)
        return;
    // The printer component's set-up window holds the main window as every
    // window of the menus does, until it closes: the main window disabled
    // first, the window comes up over it.
    QWidget* principale = FinestraPrincipale();
    // The snapshot has to be taken before the component is called; taken later it would already
    // contain the new window, which would then not be recognised as new.
    QSet<QWidget*> prima;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            prima.insert(w);
    if (principale)
        principale->setEnabled(false);
    // The argument follows access flag 6, the same flag that enables the printer entry in
    // ApplicaAccessi.
    stampa->ImpostaStampante(gOperatoreCorrente.Accessi[6] != 0);
    // Popups and tool tips are skipped because they may appear by chance during the call and
    // vanish at once; holding the main window on one of them would release it too early. The first
    // window that passes the test is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !prima.contains(w) && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            // From here the re-enabling of the main window is handed over, which is why the
            // function returns without reaching the line that enables it below.
            TieniFinoAllaChiusura(w, principale);
            return;
        }
    // No window came up: nothing holds the main window.
    if (principale)
        principale->setEnabled(true);
}

// The diagnostic window of a driver component, when a link of its type exists.
template <typename Driver>
void MostraDebugDriver(qint16 haLink, Driver* driver)
{
    // Both conditions count: the flag says that a link of this type exists, the pointer that its
    // driver object does. The menu handlers fetch the driver before this test, so a null pointer
    // is a normal argument here.
    if (haLink && driver)
        driver->ShowDebug();
}

// The peripheral directory, by name (-1) or by code (0).
void MostraElencoPeriferiche(qint16 alfabetico)
{
    // The order is passed through a global that the operators' directory uses as well, so it has
    // to be written just before the window opens; a value left by the other directory would
    // otherwise decide the order.
    gElencoAlfabetico = alfabetico;
    FrmElPeriferiche::Mostra();
}

// Only asks: the confirmation window is opened for AzioneConferma::Uscita and this function ends
// nothing itself. Both the exit entry and a refused close of the main window lead here.
void ApriConfermaUscita()
{
    // Messages still waiting for their session would be lost: the operator
    // is told how many before he confirms.
    const int trattenuti = ContaMsgTerminaliTrattenuti();
    // The second text is empty when nothing is waiting. With 3 messages held back it is text 727,
    // a space and "3".
    MostraConferma(AzioneConferma::Uscita, TestiLingua::Istanza().Testo(10),
                   trattenuti > 0 ? TestiLingua::Istanza().Testo(727) + QLatin1Char(' ') + QString::number(trattenuti)
                                  : QString());
}

// The windows that stay on top (the confirmation, the acknowledgement) go
// above the others again: where no window manager keeps them there (a bare X
// server), the window just brought back from the stack would cover them.
void RialzaFinestreInPrimoPiano()
{
    // Visibility is tested first so that a hidden window with the stay-on-top flag is not raised.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->isVisible() && finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            RialzaFinestra(finestra, CausaFinestra::Chiusura);
}

} // namespace

// The main picture, scaled into the window's free area with its proportions.
class frmbase::Immagine : public QWidget {
public:
    using QWidget::QWidget;

    // Loads an SVG or a bitmap and keeps at most one of the two. Throws Errore with the path when
    // the file cannot be read.
    void Carica(const QString& percorso)
    {
        // Both are cleared before the new file is tried. Without this a bitmap loaded after an SVG
        // would never show, because painting prefers m_svg.
        m_svg.reset();
        m_pixmap = QPixmap();
        // The extension alone chooses the loader, in either case of letters: "base.SVG" goes to
        // QSvgRenderer, anything else to QPixmap.
        if (percorso.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            auto svg = std::make_unique<QSvgRenderer>(percorso);
            if (!svg->isValid())
                throw Errore(NumErrore::FileNonTrovato, percorso);
            // The renderer becomes the member only after it has proved valid, so a failed load
            // leaves the widget empty rather than with an unusable renderer.
            m_svg = std::move(svg);
        } else if (!m_pixmap.load(percorso)) {
            throw Errore(NumErrore::FileNonTrovato, percorso);
        }
        update();
    }
    bool Vuota() const { return !m_svg && m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The background is filled on every paint because the scaled picture usually leaves bands
        // free at the sides or above and below.
        painter.fillRect(rect(), palette().window());
        if (Vuota())
            return;
        const QSize origine = m_svg ? m_svg->defaultSize() : m_pixmap.size();
        // A picture without a size has no proportions to keep, so only the background is shown.
        if (origine.isEmpty())
            return;
        // KeepAspectRatio takes the largest size that fits. An 800x600 picture in a 1000x900
        // widget is scaled by 1.25 to 1000x750, and centring it leaves 75 pixels above and below.
        QRect area(QPoint(0, 0), origine.scaled(size(), Qt::KeepAspectRatio));
        area.moveCenter(rect().center());
        if (m_svg)
            m_svg->render(&painter, area);
        else
            painter.drawPixmap(area, m_pixmap);
    }

private:
    std::unique_ptr<QSvgRenderer> m_svg;
    QPixmap m_pixmap;
};

// Builds a complete but idle window: the timers get their handlers here, while the start timer
// gets its interval in Carica.
frmbase::frmbase(QWidget* parent)
    : QMainWindow(parent)
    , start(QStringLiteral("frmbase:start"))
    , Tick(QStringLiteral("frmbase:Tick"))
{
    setObjectName(QStringLiteral("frmbase"));
    // The lowest of the console's windows, never raised over another.
    DichiaraPrincipale(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    start.SetHandler(TickAvvio);
    // The qualification is needed: inside the class plain Tick is the timer member, which hides
    // the function of the same name.
    Tick.SetHandler(velkor::Tick);

    // The menus must come before the bars, because CreaBarre connects toolbar buttons to menu
    // actions that have to exist by then.
    CreaMenu();
    CreaBarre();
    // Published only now, so that no function working through g_principale meets a window whose
    // actions or labels are still missing.
    g_principale = this;
    RegistraFinestra(kIdFinestraPrincipale, this);
    // The other windows open between the menu bar and toolbar above and the
    // bottom bar with the link icons below, so that both stay usable.
    ImpostaAreaLibera([this] {
        // Without a screen the rectangle is invalid and is returned as it is, so whoever asks for
        // the free area must be ready for an invalid one.
        QRect area = screen() ? screen()->availableGeometry() : QRect();
        if (!area.isValid())
            return area;
        // Before the window is laid out (the start-up opens windows before
        // it shows it) the bars take their natural heights from the edges.
        const bool disposta = isVisible() && PanelOra->height() > 0 && PannelloSeriali->height() > 0;
        // mapToGlobal of the panel's height gives the first row below it. Before layout, on a
        // screen starting at 0 with a menu bar of 24 and a panel of 60 pixels, fondo is 24 + 60 =
        // 84.
        const int fondo = disposta ? PanelOra->mapToGlobal(QPoint(0, PanelOra->height())).y()
                                   : area.top() + menuBar()->sizeHint().height() + PanelOra->sizeHint().height();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen with
        // rows 0 to 1079 and a bar of 30 pixels, barraBassa is 1079 + 1 - 30 = 1050, the bar's
        // first row.
        const int barraBassa = disposta ? PannelloSeriali->mapToGlobal(QPoint(0, 0)).y()
                                        : area.bottom() + 1 - PannelloSeriali->sizeHint().height();
        // One row is left free below the upper bar: with fondo 84 the area starts at 85. The max
        // and min keep the result within the screen when the main window reaches beyond its
        // available part.
        area.setTop(std::max(area.top(), fondo + 1));
        area.setBottom(std::min(area.bottom(), barraBassa - 1));
        return area;
    });
    // The panels fill the free area with their title bar and title strip on
    // top: the live cameras open below both, off the panels' Chiudi and close
    // box. The window manager draws the title bar: reckoned at its tallest.
    constexpr int kBarraDelTitolo = 32;
    RiservaStrisciaInCima(std::max(kBarraDelTitolo, style()->pixelMetric(QStyle::PM_TitleBarHeight))
                          + PixelDaTwip(kAltezzaTitoloPannelliDispositivi));
    // The runtime record of each link makes its indicator visible.
    SetMostraIndicatoreLink([this](int i) {
        // Link numbers above the number of icons are legal and simply have no indicator, so they
        // are ignored here. The picture is drawn before the label is made visible, so that the
        // icon does not first appear with the default one.
        if (i >= 1 && i <= kIndicatoriLink) {
            DisegnaLink(i, ImmagineCorrenteLink(static_cast<qint16>(i)));
            ImgRicevitore[i]->setVisible(true);
            LblRicevitore[i]->setVisible(true);
        }
    });
    SetMostraImmagineLink([this](int i, int immagine) {
        if (i >= 1 && i <= kIndicatoriLink)
            DisegnaLink(i, immagine);
    });
}

// Draws the icon of link i. The caller guarantees that i lies in 1..kIndicatoriLink, as no check
// is made here.
void frmbase::DisegnaLink(int i, int immagine)
{
    // A link that is closed or failed shows the picture of its type greyed.
    const bool giu = immagine == ImmagineLink::Base;
    // Three cases: another picture than Base is drawn as requested; Base on a valid link becomes
    // the picture of the link's type, greyed; Base on a number without a valid link stays Base,
    // greyed.
    const int figura = giu && gCollegamenti.Valido(i) ? ImmagineDelTipo(gCollegamenti[i].tipo) : immagine;
    ImgRicevitore[i]->setPixmap(FiguraLink(figura, kLatoFiguraLink));
    ImgRicevitore[i]->setProperty("figura", PercorsoFiguraLink(figura));
    // QLabel paints its pixmap greyed while it is disabled, so no second set of pictures is
    // needed.
    ImgRicevitore[i]->setEnabled(!giu);
    // Keeps the picture that was requested, which differs from the one drawn when Base is replaced
    // by the type's picture; the "figura" property holds the path of the drawn one.
    ImgRicevitore[i]->setProperty("immagine", immagine);
}

frmbase::~frmbase()
{
    start.SetInterval(0);
    Tick.SetInterval(0);
    // The callbacks below are released only by the window that is currently registered. Had a
    // second frmbase been built meanwhile, they would belong to it and must survive this
    // destructor.
    if (g_principale == this) {
        g_principale = nullptr;
        // The callbacks capture this, so they must be withdrawn before the object goes; a link
        // changing state afterwards would otherwise draw on a destroyed window.
        SetMostraIndicatoreLink(nullptr);
        SetMostraImmagineLink(nullptr);
        ImpostaAreaLibera(nullptr);
        RiservaStrisciaInCima(0);
    }
}

// Must be called after construction, as the start-up reaches the window through the free functions
// below. Showing the window is left to the caller.
void frmbase::Carica()
{
    // Set before the start-up runs, so that a change made during AvviaConsole through TimerStart()
    // is not overwritten afterwards.
    start.SetInterval(kIntervalloStart);
    AvviaConsole();
}

// Adds an entry to a menu, or directly to the menu bar when menu is null. The menu or bar owns the
// action; the members of frmbase only point to it.
QAction* frmbase::Voce(QMenu* menu, const char* nome, const QString& testo)
{
    QAction* voce = menu ? menu->addAction(testo) : menuBar()->addAction(testo);
    voce->setObjectName(QString::fromLatin1(nome));
    return voce;
}

// Returns the QMenu for adding entries, and gives back through voce the action that stands for it
// in its parent. Texts, visibility and access rights are applied to that action, so voce must not
// be null.
QMenu* frmbase::Sottomenu(QMenu* menu, const char* nome, const QString& testo, QAction** voce)
{
    QMenu* sotto = menu ? menu->addMenu(testo) : menuBar()->addMenu(testo);
    sotto->setObjectName(QString::fromLatin1(nome));
    sotto->menuAction()->setObjectName(QString::fromLatin1(nome));
    *voce = sotto->menuAction();
    return sotto;
}

// Unlike Voce and Sottomenu this needs a real menu: a null pointer is not taken as the menu bar.
QAction* frmbase::Separatore(QMenu* menu, const char* nome)
{
    QAction* separatore = menu->addSeparator();
    separatore->setObjectName(QString::fromLatin1(nome));
    return separatore;
}

// The texts given here are only the initial ones: AggiornaTesti replaces those listed in its
// table. Entries missing there, such as LedMnu, PADmnu, mnuinfo and the debug menu, keep the text
// written here.
void frmbase::CreaMenu()
{
    QMenu* impostazione = Sottomenu(nullptr, "mnuImpostazione", QStringLiteral("&Impostazione"), &mnuImpostazione);
    mnuImpostaPeriferiche = Voce(impostazione, "mnuImpostaPeriferiche", QStringLiteral("&Periferiche"));
    QMenu* elencoPer = Sottomenu(impostazione, "mnuElencoPeriferiche", QStringLiteral("Elenco Periferiche"), &mnuElencoPeriferiche);
    mnuElPerAlfabetico = Voce(elencoPer, "mnuElPerAlfabetico", QStringLiteral("Alfabetico"));
    mnuElPerCodice = Voce(elencoPer, "mnuElPerCodice", QStringLiteral("Codice"));
    // The string passed with each handler names the menu entry, so that a failure can be traced to
    // the choice that caused it.
    connect(mnuImpostaPeriferiche, &QAction::triggered, this,
            [] { EseguiProtetto(FrmLPeriferiche::MostraDaMenu, QStringLiteral("error mnuImpostaPeriferiche")); });
    connect(mnuElPerAlfabetico, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraElencoPeriferiche(-1); }, QStringLiteral("error mnuElPerAlfabetico"));
    });
    connect(mnuElPerCodice, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraElencoPeriferiche(0); }, QStringLiteral("error mnuElPerCodice"));
    });
    mnuImpostaOperatori = Voce(impostazione, "mnuImpostaOperatori", QStringLiteral("&Operatori"));
    QMenu* elencoOp = Sottomenu(impostazione, "mnuElencoOperatori", QStringLiteral("Elenco Operatori"), &mnuElencoOperatori);
    mnuElOpAlfabetico = Voce(elencoOp, "mnuElOpAlfabetico", QStringLiteral("Alfabetico"));
    mnuElOpCodice = Voce(elencoOp, "mnuElOpCodice", QStringLiteral("Codice"));
    connect(mnuImpostaOperatori, &QAction::triggered, this,
            [] { EseguiProtetto(FrmLOperatori::Mostra, QStringLiteral("error mnuImpostaOperatori")); });
    connect(mnuElOpAlfabetico, &QAction::triggered, this, [] {
        // The same global as for the peripherals' directory: -1 for alphabetical order, 0 for
        // order by code, written before the window opens.
        gElencoAlfabetico = -1;
        EseguiProtetto([] { FrmElOperatori::Mostra(); }, QStringLiteral("error mnuElOpAlfabetico"));
    });
    connect(mnuElOpCodice, &QAction::triggered, this, [] {
        gElencoAlfabetico = 0;
        EseguiProtetto([] { FrmElOperatori::Mostra(); }, QStringLiteral("error mnuElOpCodice"));
    });
    relaymnu = Voce(impostazione, "relaymnu", QStringLiteral("Relay"));
    connect(relaymnu, &QAction::triggered, this, [] { EseguiProtetto([] { MostraFrmLRelay(); }, QStringLiteral("error relaymnu")); });
    VideoCameramnu = Voce(impostazione, "VideoCameramnu", QStringLiteral("TeleCamere"));
    connect(VideoCameramnu, &QAction::triggered, this,
            [] { EseguiProtetto([] { MostraFrmLVideoCamera(); }, QStringLiteral("error VideoCameramnu")); });
    VideoTapeMnu = Voce(impostazione, "VideoTapeMnu", QStringLiteral("Video Tape"));
    connect(VideoTapeMnu, &QAction::triggered, this,
            [] { EseguiProtetto([] { MostraFrmLVideoTape(); }, QStringLiteral("error VideoTapeMnu")); });
    separatore2 = Separatore(impostazione, "separatore2");
    Mappamnu = Voce(impostazione, "Mappamnu", QStringLiteral("Mappa"));
    connect(Mappamnu, &QAction::triggered, this, [] {
        EseguiProtetto([] { MappaPerifericheEdit::Mostra(gPostazione.ServId); }, QStringLiteral("error Mappamnu"));
    });
    mnuMappe = Voce(impostazione, "mnuMappe", QStringLiteral("Mappe"));
    connect(mnuMappe, &QAction::triggered, this, [] { EseguiProtetto([] { FrmLMappe::Mostra(); }, QStringLiteral("error mnuMappe")); });
    separatore3 = Separatore(impostazione, "separatore3");
    mnuEventi = Voce(impostazione, "mnuEventi", QStringLiteral("&Eventi"));
    connect(mnuEventi, &QAction::triggered, this, [] { EseguiProtetto(FrmEventi::Mostra, QStringLiteral("error mnuEventi")); });
    QMenu* icone = Sottomenu(impostazione, "MnuIcone", QStringLiteral("&Icone"), &MnuIcone);
    mnuImpostaSensori = Voce(icone, "mnuImpostaSensori", QStringLiteral("Sensori"));
    mnuMappaIcone = Voce(icone, "mnuMappaIcone", QStringLiteral("Mappa"));
    mnuMappaPannello = Voce(icone, "mnuMappaPannello", QStringLiteral("Pannello"));
    mnurelayicone = Voce(icone, "mnurelayicone", QStringLiteral("Relay"));
    MnuDimensione = Voce(icone, "MnuDimensione", QStringLiteral("Dimensione"));
    connect(mnuImpostaSensori, &QAction::triggered, this,
            [] { EseguiProtetto([] { FrmTipiSensori::Mostra(); }, QStringLiteral("mnuImpostaSensori")); });
    connect(mnuMappaIcone, &QAction::triggered, this, [] { EseguiProtetto([] { IconeMappa::Mostra(); }, QStringLiteral("MappaIcone")); });
    connect(mnuMappaPannello, &QAction::triggered, this,
            [] { EseguiProtetto([] { IconePannello::Mostra(); }, QStringLiteral("mnuMappaPannello")); });
    connect(mnurelayicone, &QAction::triggered, this, [] { EseguiProtetto([] { FrIconeRelay::Mostra(); }, QStringLiteral("mnurelayicone")); });
    connect(MnuDimensione, &QAction::triggered, this,
            [] { EseguiProtetto([] { IconeDimensione::Mostra(); }, QStringLiteral("MnuDimensione")); });
    Separatore4 = Separatore(impostazione, "Separatore4");
    mnuImpostaStampanti = Voce(impostazione, "mnuImpostaStampanti", QStringLiteral("Stam&panti"));
    connect(mnuImpostaStampanti, &QAction::triggered, this, [] { EseguiProtetto(ImpostaStampanti, QStringLiteral("MnuStampanti")); });
    QMenu* versione = Sottomenu(impostazione, "mnuImpostaVersione", QStringLiteral("&Versione"), &mnuImpostaVersione);
    // Eleven slots for ten languages, so that the index equals the language number; slot 0 stays
    // null.
    mnuLingua.assign(11, nullptr);
    for (qint16 n = 1; n <= 10; ++n) {
        const QByteArray nome = "mnuLingua" + QByteArray::number(n);
        mnuLingua[n] = Voce(versione, nome.constData(), QString::number(n));
        // n is captured by value, because the loop has moved on by the time the entry is chosen.
        connect(mnuLingua[n], &QAction::triggered, this, [n] { CambiaLingua(n); });
    }

    QMenu* collegamenti = Sottomenu(nullptr, "MnuCollegamenti", QStringLiteral("&Collegamenti"), &MnuCollegamenti);
    mnuTerminali = Voce(collegamenti, "mnuTerminali", QStringLiteral("Terminali"));
    connect(mnuTerminali, &QAction::triggered, this,
            [] { EseguiProtetto([] { FrmTerminali::Mostra(); }, QStringLiteral("error mnuTerminali")); });
    MnuCollegamento = Voce(collegamenti, "MnuCollegamento", QStringLiteral("Collegamento"));
    connect(MnuCollegamento, &QAction::triggered, this,
            [] { EseguiProtetto([] { frmcollega::Mostra(); }, QStringLiteral("error MnuCollegamento")); });

    mnuricezione = Voce(nullptr, "mnuricezione", QStringLiteral("&Ricezione"));
    connect(mnuricezione, &QAction::triggered, this, [] { EseguiProtetto(MostraRicezione, QStringLiteral("error mnuricezione")); });
    LedMnu = Voce(nullptr, "LedMnu", QStringLiteral("Relay"));
    connect(LedMnu, &QAction::triggered, this, [] { EseguiProtetto([] { MostraFrmPannelloRelay(); }, QStringLiteral("error LedMnu")); });
    mnuPannello = Voce(nullptr, "mnuPannello", QStringLiteral("Pannello"));
    connect(mnuPannello, &QAction::triggered, this,
            [] { EseguiProtetto([] { FrmPannello::Mostra(); }, QStringLiteral("error mnuPannello")); });

    QMenu* archivio = Sottomenu(nullptr, "mnuArchivio", QStringLiteral("&Archivio"), &mnuArchivio);
    MnuRicerca = Voce(archivio, "MnuRicerca", QStringLiteral("Ricerca"));
    MnuVerbali = Voce(archivio, "MnuVerbali", QStringLiteral("Verbali"));
    // Only index 1 is used; slot 0 stays null and must not be dereferenced.
    separatore.assign(2, nullptr);
    separatore[1] = Separatore(archivio, "separatore(1)");
    mnuArchAuto = Voce(archivio, "mnuArchAuto", QStringLiteral("Archiviazione automatica"));
    connect(MnuRicerca, &QAction::triggered, this, [] { EseguiProtetto(FrmArchivio::Mostra, QStringLiteral("error MnuRicerca")); });
    connect(MnuVerbali, &QAction::triggered, this, [] { EseguiProtetto(FrmVerbale::Mostra, QStringLiteral("error MnuVerbali")); });
    connect(mnuArchAuto, &QAction::triggered, this, [] { EseguiProtetto(ArchAuto::Mostra, QStringLiteral("error mnuArchAuto")); });
    mnuCancellaEventi = Voce(archivio, "mnuCancellaEventi", QStringLiteral("Cancella eventi"));

    mnuPassword = Voce(nullptr, "mnuPassword", QStringLiteral("Pass&word"));
    connect(mnuPassword, &QAction::triggered, this, [] { EseguiProtetto(RichiestaLogin, QStringLiteral("error mnuPassword")); });
    mnuUscita = Voce(nullptr, "mnuUscita", QStringLiteral("&Uscita"));
    connect(mnuUscita, &QAction::triggered, this, [] { EseguiProtetto(ApriConfermaUscita, QStringLiteral("error mnuUscita")); });
    mnuhelp = Voce(nullptr, "mnuhelp", QStringLiteral("?"));
    connect(mnuhelp, &QAction::triggered, this, [] { EseguiProtetto(MostraGuida, QStringLiteral("error mnuhelp")); });

    QMenu* debug = Sottomenu(nullptr, "mnuDebug", QStringLiteral("DEBUG"), &mnuDebug);
    mnuDebugTCPIP = Voce(debug, "mnuDebugTCPIP", QStringLiteral("TCP/IP"));
    connect(mnuDebugTCPIP, &QAction::triggered, this, [] { EseguiProtetto(ShowDebugRete, QStringLiteral("error mnuDebugTCPIP")); });
    mnuDebugOrbex = Voce(debug, "mnuDebugOrbex", QStringLiteral("Orbex"));
    connect(mnuDebugOrbex, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraDebugDriver(gHaLinkOrbex, DriverOrbex()); }, QStringLiteral("error mnuDebugOrbex"));
    });
    mnuDebugTavelo = Voce(debug, "mnuDebugTavelo", QStringLiteral("Tavelo"));
    connect(mnuDebugTavelo, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraDebugDriver(gHaLinkTavelo, DriverTavelo()); }, QStringLiteral("error mnuDebugTavelo"));
    });
    mnuDebugBrisko = Voce(debug, "mnuDebugBrisko", QStringLiteral("Brisko"));
    connect(mnuDebugBrisko, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraDebugDriver(gHaLinkBrisko, DriverBrisko()); }, QStringLiteral("error mnuDebugBrisko"));
    });
    mnuDebugDiretto = Voce(debug, "mnuDebugDiretto", QStringLiteral("Diretto"));
    connect(mnuDebugDiretto, &QAction::triggered, this, [] {
        EseguiProtetto([] { MostraDebugDriver(gHaLinkDiretto, DriverDiretto()); }, QStringLiteral("error mnuDebugDiretto"));
    });
    mnuDebugVRX = Voce(debug, "mnuDebugVRX", QStringLiteral("VRX"));
    connect(mnuDebugVRX, &QAction::triggered, this, [] { EseguiProtetto(ShowDebugVideo, QStringLiteral("error mnuDebugVRX")); });
    mnusimula = Voce(debug, "mnusimula", QStringLiteral("Simula"));
    connect(mnusimula, &QAction::triggered, this, [] { EseguiProtetto(AvviaSimulazione, QStringLiteral("error mnusimula")); });

    mnuinfo = Voce(nullptr, "mnuinfo", QStringLiteral("Info"));
    connect(mnuinfo, &QAction::triggered, this, [this] {
        EseguiProtetto([this] { FrmInfo::Mostra(this); }, QStringLiteral("error mnuinfo"));
    });
    PADmnu = Voce(nullptr, "PADmnu", QStringLiteral("PAD"));
    connect(PADmnu, &QAction::triggered, this, [] { EseguiProtetto([] { FRMPAD::Mostra(); }, QStringLiteral("error PADmnu")); });

    // Hidden by design: shown by the modules that need them.
    for (QAction* nascosta : {relaymnu, VideoCameramnu, VideoTapeMnu, mnuTerminali, LedMnu, mnuCancellaEventi, mnuDebug})
        nascosta->setVisible(false);
    mnuCancellaEventi->setEnabled(false);
}

// Stacks three rows: the toolbar with the text label at its right, the main picture, and the
// bottom bar with the link icons. Only the picture has a stretch factor, so it takes all the
// height the two bars leave.
void frmbase::CreaBarre()
{
    auto* centrale = new QWidget(this);
    auto* colonna = new QVBoxLayout(centrale);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    PanelOra = new QFrame(centrale);
    PanelOra->setObjectName(QStringLiteral("PanelOra"));
    PanelOra->setFrameShape(QFrame::StyledPanel);
    auto* riga = new QHBoxLayout(PanelOra);
    riga->setContentsMargins(2, 2, 6, 2);
    Toolbar1 = new QToolBar(PanelOra);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Buttons.assign(kBottoniToolbar + 1, nullptr);
    // successivo is the next slot still to fill. After button 1 it is 2; button 3 finds 2 < 3, so
    // slot 2 gets a separator, slot 3 the button, and successivo becomes 4.
    int successivo = 1;
    for (const BottoneToolbar& b : kBottoni) {
        if (successivo < b.numero)
            Buttons[successivo] = Toolbar1->addSeparator();
        QAction* bottone = Toolbar1->addAction(style()->standardIcon(b.icona), QString());
        bottone->setData(QString::fromLatin1(b.chiave));
        Buttons[b.numero] = bottone;
        successivo = b.numero + 1;
    }
    // Relies on every slot from 1 to 19 having been filled above; a gap of two numbers in kBottoni
    // would leave a null pointer here.
    for (int n = 1; n <= kBottoniToolbar; ++n)
        Buttons[n]->setObjectName(QStringLiteral("Toolbar1_%1").arg(n));
    // Button 19 has text number 0, so AggiornaTesti skips it and this text stays in every
    // language.
    Buttons[19]->setText(QStringLiteral("?"));
    // The camera button and its separator appear when video recorders exist.
    Buttons[15]->setVisible(false);
    Buttons[16]->setVisible(false);
    // Forwarding to the menu action keeps one handler for both ways in. Buttons 3, 7 and 15 have
    // handlers of their own; number 3 differs from its menu entry by opening the list through
    // MostraDaToolbar.
    connect(Buttons[1], &QAction::triggered, mnuImpostaOperatori, &QAction::trigger);
    connect(Buttons[3], &QAction::triggered, this,
            [] { EseguiProtetto(FrmLPeriferiche::MostraDaToolbar, QStringLiteral("error Toolbar1")); });
    connect(Buttons[5], &QAction::triggered, mnuPassword, &QAction::trigger);
    connect(Buttons[7], &QAction::triggered, this, [] {
        // gMappaPrincipale is read at the click and not when the connection is made, so a main map
        // chosen later is the one that opens.
        EseguiProtetto([] { VisualizzaMappa(gMappaPrincipale); }, QStringLiteral("error Toolbar1 7"));
    });
    connect(Buttons[9], &QAction::triggered, mnuricezione, &QAction::trigger);
    connect(Buttons[11], &QAction::triggered, MnuRicerca, &QAction::trigger);
    connect(Buttons[13], &QAction::triggered, mnuPannello, &QAction::trigger);
    connect(Buttons[15], &QAction::triggered, this,
            [] { EseguiProtetto([] { FrmPannelloTelecamere::Mostra(); }, QStringLiteral("error Toolbar1 15")); });
    connect(Buttons[19], &QAction::triggered, mnuhelp, &QAction::trigger);
    riga->addWidget(Toolbar1);
    riga->addStretch();
    PanelOraTesto = new QLabel(PanelOra);
    PanelOraTesto->setObjectName(QStringLiteral("PanelOraTesto"));
    riga->addWidget(PanelOraTesto);
    colonna->addWidget(PanelOra);

    m_immagine = new Immagine(centrale);
    m_immagine->setObjectName(QStringLiteral("ImmagineBase"));
    colonna->addWidget(m_immagine, 1);

    PannelloSeriali = new QFrame(centrale);
    PannelloSeriali->setObjectName(QStringLiteral("PannelloSeriali"));
    PannelloSeriali->setFrameShape(QFrame::StyledPanel);
    auto* basso = new QHBoxLayout(PannelloSeriali);
    basso->setContentsMargins(4, 2, 4, 2);
    ImgRicevitore.assign(kIndicatoriLink + 1, nullptr);
    LblRicevitore.assign(kIndicatoriLink + 1, nullptr);
    const QPixmap iconaLink = FiguraLink(ImmagineLink::Base, kLatoFiguraLink);
    for (int n = 1; n <= kIndicatoriLink; ++n) {
        ImgRicevitore[n] = new QLabel(PannelloSeriali);
        ImgRicevitore[n]->setObjectName(QStringLiteral("ImgRicevitore(%1)").arg(n));
        ImgRicevitore[n]->setPixmap(iconaLink);
        LblRicevitore[n] = new QLabel(QString::number(n), PannelloSeriali);
        LblRicevitore[n]->setObjectName(QStringLiteral("LblRicevitore(%1)").arg(n));
        // The icons are plain labels without a click signal; eventFilter turns a mouse release on
        // them into opening the link's window.
        ImgRicevitore[n]->installEventFilter(this);
        basso->addWidget(ImgRicevitore[n]);
        basso->addWidget(LblRicevitore[n]);
        // Shown when the link's runtime record is created.
        ImgRicevitore[n]->setVisible(false);
        LblRicevitore[n]->setVisible(false);
    }
    basso->addStretch();
    PerifericaSelezionata = new QLabel(PannelloSeriali);
    PerifericaSelezionata->setObjectName(QStringLiteral("PerifericaSelezionata"));
    basso->addWidget(PerifericaSelezionata);
    colonna->addWidget(PannelloSeriali);

    // The main window takes ownership of centrale, and with it of the panels, labels and picture
    // created above.
    setCentralWidget(centrale);
}

// Can be called again at each language change, since it sets every text anew from the current
// language.
void frmbase::AggiornaTesti()
{
    TestiLingua& testi = TestiLingua::Istanza();
    const QString fontName = testi.FontName();
    // Only the family changes and the size stays. An empty name keeps the font in use.
    if (!fontName.isEmpty()) {
        QFont carattere = font();
        carattere.setFamily(fontName);
        setFont(carattere);
    }
    // Pairs each action with the number of its text. Some numbers serve two entries, such as 375
    // for both alphabetical directories and 363 for both relay entries.
    const std::pair<QAction*, qint16> voci[] = {
        {mnuImpostazione, 89},     {mnuImpostaPeriferiche, 90}, {mnuElencoPeriferiche, 373}, {mnuElPerAlfabetico, 375},
        {mnuElPerCodice, 374},     {mnuImpostaOperatori, 93},   {mnuElencoOperatori, 376},   {mnuElOpAlfabetico, 375},
        {mnuElOpCodice, 374},      {relaymnu, 363},             {VideoCameramnu, 574},       {VideoTapeMnu, 576},
        {Mappamnu, 431},           {mnuMappe, 122},             {mnuEventi, 92},             {MnuIcone, 430},
        {mnuImpostaSensori, 91},   {mnuMappaIcone, 446},        {mnuMappaPannello, 452},     {mnurelayicone, 363},
        {MnuDimensione, 447},      {mnuImpostaStampanti, 102},  {mnuImpostaVersione, 95},    {MnuCollegamenti, 461},
        {mnuTerminali, 117},       {MnuCollegamento, 291},      {mnuricezione, 98},          {mnuPannello, 455},
        {mnuArchivio, 99},         {MnuRicerca, 274},           {MnuVerbali, 566},           {mnuArchAuto, 495},
        {mnuCancellaEventi, 275},  {mnuPassword, 100},          {mnuUscita, 101},
    };
    for (const auto& [voce, numero] : voci)
        voce->setText(testi.Testo(numero));
    // The language entries count from 1 and the table of names from 0: mnuLingua[1] takes
    // kTestiNomiLingue[0].
    for (int n = 1; n <= 10; ++n)
        mnuLingua[n]->setText(testi.Testo(kTestiNomiLingue[n - 1]));
    // Replaces a title set earlier through ImpostaTitoloPrincipale.
    setWindowTitle(TitoloFinestraPrincipale());
    for (const BottoneToolbar& b : kBottoni) {
        if (b.testo == 0)
            continue;
        // The menus' texts, without their accelerators.
        const QString testo = SenzaAcceleratore(testi.Testo(b.testo));
        Buttons[b.numero]->setToolTip(testo);
        Buttons[b.numero]->setText(testo);
    }
}

// Sets each listed entry to enabled or disabled, so the rights of the previous operator do not
// linger. Enabling does not show anything: an entry hidden because its module is absent stays
// hidden even with its flag set.
void frmbase::ApplicaAccessi(const TOperatore& operatore)
{
    // Access flag -> the entries it enables.
    const std::pair<int, std::vector<QAction*>> tabella[] = {
        {0, {mnuImpostaOperatori, Buttons[1]}},
        {1, {mnuImpostaPeriferiche, Buttons[3]}},
        {2, {mnuEventi}},
        {5, {mnuUscita}},
        {6, {mnuImpostaStampanti}},
        {8, {MnuCollegamento}},
        {9, {mnuImpostaSensori, MnuIcone, mnuMappaPannello, mnuMappaIcone, MnuDimensione}},
        {10, {Buttons[15]}},
        {11, {mnuTerminali}},
        {12, {relaymnu}},
        {14, {mnuElencoPeriferiche}},
        {15, {mnuElencoOperatori}},
        {16, {mnuImpostaVersione}},
        {17, {Mappamnu, mnuMappe}},
        {18, {MnuRicerca, Buttons[11]}},
        {19, {mnuArchAuto}},
        {22, {MnuVerbali}},
        {23, {VideoCameramnu}},
        {24, {VideoTapeMnu}},
    };
    // Any value other than 0 grants the access. With Accessi[18] at 0 both MnuRicerca and toolbar
    // button 11 are disabled, so the search is closed from the menu and the toolbar alike.
    for (const auto& [accesso, voci] : tabella)
        for (QAction* voce : voci)
            voce->setEnabled(operatore.Accessi[static_cast<size_t>(accesso)] != 0);
    // The link icons are labels and not actions, so the table cannot cover them. eventFilter reads
    // this copy of flag 8, the one that also governs MnuCollegamento.
    AccessoCollegamenti = operatore.Accessi[8] != 0;
    mnuDebug->setVisible(operatore.Debug != 0);
}

void frmbase::ImpostaImmagine(const QString& percorso)
{
    // May throw on an unreadable file; the path is recorded after the load, so only a picture that
    // was really loaded is remembered.
    m_immagine->Carica(percorso);
    m_percorsoImmagine = percorso;
}

// Receives the events of the link icons, on which CreaBarre installed this filter.
bool frmbase::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (int n = 1; n <= kIndicatoriLink; ++n) {
            if (oggetto != ImgRicevitore[n])
                continue;
            // A link beyond the bottom bar's icons has no way into the window.
            if (AccessoCollegamenti && isEnabled() && gCollegamenti.Valido(n)) {
                EseguiProtetto(
                    [n] {
                        // The window learns which link to show from this global, so it must be set
                        // before Mostra. The cast loses nothing, as n never exceeds the number of
                        // icons.
                        gIdxCollegamentoSel = static_cast<qint16>(n);
                        FrmConnessi::Mostra();
                    },
                    QStringLiteral("error ImgRicevitore"));
            }
            // The release is consumed even when nothing opens, whether for lack of access, a
            // disabled main window or a number without a link.
            return true;
        }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

// Does two separate jobs: bringing the window below back to the top when the main window is
// activated, and keeping the main window maximised.
void frmbase::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // The event is sent on losing activation as well, so isActiveWindow() is needed to react only
    // to gaining it.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (m_primaAttivazione)
            m_primaAttivazione = false;
        // Disabled and held by a window opened over it (a window of its
        // menus, the login), which gets the focus back: activating it gives
        // it back neither its controls nor the window stack's top.
        else if (isEnabled() || !CeLavoroInCorso())
            EseguiProtetto([] {
                // The order matters: the stack's window is brought back first, then the
                // stay-on-top windows are lifted over it.
                RiattivaFinestraSotto();
                RialzaFinestreInPrimoPiano();
            }, QStringLiteral("error RiattivaFinestraSotto"));
    } else if (evento->type() == QEvent::WindowStateChange && isVisible()
               && !(windowState() & Qt::WindowMaximized)) {
        // The main window is never restored nor minimised.
        setWindowState(Qt::WindowMaximized);
    }
}

void frmbase::closeEvent(QCloseEvent* evento)
{
    // The console ends only through its exit; any other close asks for it.
    if (ProgrammaTerminato()) {
        evento->accept();
        return;
    }
    evento->ignore();
    // While another window holds the main window disabled, the close is refused without opening
    // the confirmation.
    if (isEnabled())
        mnuUscita->trigger();
}

// --- What the logic asks of the main window ---------------------------------

QWidget* FinestraPrincipale()
{
    // Null before the constructor has published the window and after it is destroyed, so callers
    // have to check.
    return g_principale.data();
}

Timer* TimerStart()
{
    // Points into the window object itself: it must not be kept beyond the window's life, and it
    // is null when there is no window. The same holds for TimerTick.
    return g_principale ? &g_principale->start : nullptr;
}

Timer* TimerTick()
{
    return g_principale ? &g_principale->Tick : nullptr;
}

void MostraMenuMappe()
{
    // The two map entries replace each other: the list of maps is shown and the single map goes.
    if (g_principale) {
        g_principale->mnuMappe->setVisible(true);
        g_principale->Mappamnu->setVisible(false);
    }
}

void NascondiMenuPAD()
{
    if (g_principale)
        g_principale->PADmnu->setVisible(false);
}

void MostraMenuPAD()
{
    if (g_principale)
        g_principale->PADmnu->setVisible(true);
}

// Shows both relay entries, the one in the settings menu and the panel entry on the menu bar.
// Whether relaymnu can be chosen still depends on access flag 12.
void MostraMenuRelay()
{
    if (g_principale) {
        g_principale->relaymnu->setVisible(true);
        g_principale->LedMnu->setVisible(true);
    }
}

void MostraMenuVideoCamere()
{
    if (g_principale)
        g_principale->VideoCameramnu->setVisible(true);
    // Slots 15 and 16 are the camera button and the separator after it; they change together so
    // that no stray separator remains.
    MostraBottoniVideoCamere(true);
}

void MostraBottoniVideoCamere(bool visibili)
{
    if (g_principale) {
        g_principale->Buttons[15]->setVisible(visibili);
        g_principale->Buttons[16]->setVisible(visibili);
    }
}

void MostraMenuVideoTape()
{
    if (g_principale)
        g_principale->VideoTapeMnu->setVisible(true);
}

void VisibilitaIndicatoreLink(int i, bool visibile)
{
    // Changes visibility only. The picture stays the last one drawn, unlike the callback set in
    // the constructor, which draws it before showing the icon.
    if (g_principale && i >= 1 && i <= kIndicatoriLink) {
        g_principale->ImgRicevitore[i]->setVisible(visibile);
        g_principale->LblRicevitore[i]->setVisible(visibile);
    }
}

void MostraMenuTerminali()
{
    if (g_principale)
        g_principale->mnuTerminali->setVisible(true);
}

// Calls made later can undo part of this: MostraMenuMappe, for one, shows mnuMappe again, so the
// order of the calls decides the result.
void NascondiMenuRistretti()
{
    if (!g_principale)
        return;
    frmbase* f = g_principale;
    // Hiding MnuCollegamenti takes its whole submenu away, so mnuTerminali cannot be reached even
    // if it is shown again later.
    for (QAction* voce : {f->MnuCollegamenti, f->mnuTerminali, f->mnuImpostaPeriferiche, f->Mappamnu, f->mnuMappe,
                          f->mnuImpostaOperatori, f->MnuIcone, f->mnuArchAuto, f->separatore2, f->separatore3})
        voce->setVisible(false);
    // Buttons 1, 3 and 11 go with the separators 2, 4 and 10. Separator 12 stays and still divides
    // button 9 from button 13.
    for (int n : {1, 2, 3, 4, 10, 11})
        f->Buttons[n]->setVisible(false);
}

void ImpostaTitoloPrincipale(const QString& titolo)
{
    if (g_principale)
        g_principale->setWindowTitle(titolo);
}

void AggiornaTestiFinestraPrincipale()
{
    if (g_principale)
        g_principale->AggiornaTesti();
}

void ImpostaImmagineBase(const QString& percorso)
{
    // An unreadable file makes this throw Errore, which the caller has to handle; without a main
    // window the path is not even looked at.
    if (g_principale)
        g_principale->ImpostaImmagine(percorso);
}

void ImpostaTestoPanelOra(const QString& testo)
{
    if (g_principale)
        g_principale->PanelOraTesto->setText(testo);
}

void ApplicaAccessiPrincipale(const TOperatore& operatore)
{
    // Nothing is stored when there is no window, so the rights have to be applied again once it
    // has been built.
    if (g_principale)
        g_principale->ApplicaAccessi(operatore);
}

void MostraMenuDebugPrincipale(bool visibile)
{
    // Sets the same visibility as ApplicaAccessi does from the operator's Debug field, so the
    // later of the two calls wins.
    if (g_principale && g_principale->mnuDebug)
        g_principale->mnuDebug->setVisible(visibile);
}


} // namespace velkor
