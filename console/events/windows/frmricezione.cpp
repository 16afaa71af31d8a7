/*
 * Runs the reception window, which shows events, devices, category icons and cameras and lets the
 * operator act on the chosen one. The data belongs to the shared lists behind Ricezione(): their
 * signals redraw the widgets, and clicks write back to them. A click also stores its target in
 * gKeyRicezione and gZonaRicezione, or in m_registratore and m_telecamera for a camera, and the
 * buttons act on what is stored there. The window is created on demand; closing only hides it, and
 * Distruggi deletes it. MostraRicezione shows it, while the refresh functions after it skip a
 * window that does not exist.
 */
#include "console/events/windows/frmricezione.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/custode_finestre.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/base/parametri.h"
#include "console/events/zone_aperte.h"
#include "console/base/routine_comuni.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/suoni_eventi.h"
#include "console/maps/click_mappe.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/base/windows/tasti_menu.h"
#include "console/base/interfaccia.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/icone.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Assigned only when the constructor has returned, so Esistente() still gives null to code the
// constructor calls.
QPointer<FrmRicezione> g_istanzaFrmRicezione;

// Design size of the window and of its icons, in twips, for a 9600 x 7320
// twip main window.
constexpr double kLarghezzaFinestra = 9600;
constexpr double kAltezzaFinestra = 6600;
constexpr double kLatoIcona = 480;

// The pictures of the icon panel: the event categories and the camera list.
constexpr int kIconeCategorie[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kIconaTelecamere};

// The kind of tooltip of the category icons: the name of the general state.

// The camera list's item data: recorder index x 100 + camera number.
constexpr int kFattoreRegistratore = 100;

// Rounds to the nearest pixel and never returns less than 1, so a strongly reduced scale cannot
// make a size vanish. At 15 twips per pixel, 480 twips give 32.
int Pixel(double twips)
{
    return qMax(1, qRound(twips / kTwipsPerPixel));
}

void ImpostaCarattere(QWidget* controllo, const QString& famiglia)
{
    if (famiglia.isEmpty())
        return;
    QFont carattere = controllo->font();
    carattere.setFamily(famiglia);
    controllo->setFont(carattere);
}

} // namespace

// Creates the window at the first call and again after Distruggi; code that must not create it
// uses Esistente.
FrmRicezione* FrmRicezione::Istanza()
{
    if (!g_istanzaFrmRicezione)
        g_istanzaFrmRicezione = new FrmRicezione();
    return g_istanzaFrmRicezione;
}

FrmRicezione* FrmRicezione::Esistente()
{
    return g_istanzaFrmRicezione.data();
}

// Deleting a null pointer does nothing, so this also works without a window. QPointer turns null
// by itself, and the open-zone state is reset in both cases.
void FrmRicezione::Distruggi()
{
    delete g_istanzaFrmRicezione.data();
    ResetZoneAperte();
}

// The controls must exist before Collega connects them, and the texts come before the lists
// because MostraPeriferiche may replace the frame title that RefreshVersione sets. Everything is
// loaded here once, since the signals report only later changes.
FrmRicezione::FrmRicezione()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FrmRicezione"));
    CreaControlli();
    Collega();
    RegistraFinestra(kIdFinestraRicezione, this);

    // Loading: the tooltip hidden, the open-zone timer started, the lists shown.
    Lbl->setVisible(false);
    // The timer itself runs from start-up: loading sets its interval again.
    AvviaTimerZoneAperte();
    RefreshVersione();
    AdattaRisoluzione();
    MostraEventi();
    MostraPeriferiche();
    MostraIcone();
    LoadListaCamere();
    LoadListaMappe();
    FrmListaTelecamere->setVisible(false);
    CentraForm(this);
    // Beside the operator's work: the events stay in sight, and the main
    // menu's keys work from here.
    SegnaFinestraLibera(this);
    InoltraTastiMenuPrincipale(this);
    // A function rather than a rectangle, so the area is worked out when it is asked for and
    // follows moves and resizing.
    ImpostaZonaDiLavoro(this, [this] { return ZonaEventi(); });
}

QRect FrmRicezione::ZonaEventi() const
{
    // Once laid out, the frame of the event list; before, its share of the
    // window (three fifths of the width, beside the lists of the right).
    if (FrmEventi->width() > 1 && FrmEventi->height() > 1)
        return QRect(FrmEventi->mapToGlobal(QPoint(0, 0)), FrmEventi->size());
    // The fallback starts at the window's corner: a frame 1000 pixels wide gives 600 for the
    // events, the same 3 to 2 ratio as the stretch factors in CreaControlli.
    const QRect cornice = frameGeometry();
    return QRect(cornice.topLeft(), QSize(cornice.width() * 3 / 5, cornice.height()));
}

// Builds the widgets without captions, which RefreshVersione sets. Event filters are installed
// while some members are still null; eventFilter allows for this.
void FrmRicezione::CreaControlli()
{
    PanelRicezione = new QFrame(this);
    PanelRicezione->setObjectName(QStringLiteral("PanelRicezione"));
    PanelRicezione->setFrameShape(QFrame::StyledPanel);
    // Without tracking, moves reach the panel only while a button is held, and eventFilter could
    // not hide the label over the gaps between icons.
    PanelRicezione->setMouseTracking(true);
    PanelRicezione->installEventFilter(this);
    auto* icone = new QHBoxLayout(PanelRicezione);
    icone->setContentsMargins(4, 4, 4, 4);
    // Img is indexed by category number, so places not named in kIconeCategorie stay null; loops
    // over it go through that array.
    Img.assign(kNumIconeRicezione, nullptr);
    for (int i : kIconeCategorie) {
        auto* img = new QLabel(PanelRicezione);
        img->setObjectName(QStringLiteral("Img(%1)").arg(i));
        // The category icons are the general-state pictures of the icon store;
        // a standard picture stands in while the store has none.
        QPixmap immagine = i < kIconaTelecamere ? IconaGenerale(static_cast<qint16>(i)) : QPixmap();
        // The camera icon is not looked up in the store, so it takes this branch each time and
        // gets the play picture.
        if (immagine.isNull()) {
            const auto icona = i == kIconaTelecamere ? QStyle::SP_MediaPlay : QStyle::SP_MessageBoxWarning;
            immagine = style()->standardIcon(icona).pixmap(32, 32);
        }
        img->setPixmap(immagine);
        img->setScaledContents(true);
        img->setVisible(false);
        img->installEventFilter(this);
        icone->addWidget(img);
        Img[i] = img;
    }
    icone->addStretch();
    // The tooltip label floats under the icon it names.
    Lbl = new QLabel(this);
    // A child of the window and in no layout, so it can be moved over the other controls.
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->setFrameShape(QFrame::Box);
    Lbl->setAutoFillBackground(true);

    FrmEventi = new QGroupBox(this);
    FrmEventi->setObjectName(QStringLiteral("FrmEventi"));
    ListaEventi = new QListWidget(FrmEventi);
    ListaEventi->setObjectName(QStringLiteral("ListaEventi"));
    ListaEventi->viewport()->installEventFilter(this);
    (new QVBoxLayout(FrmEventi))->addWidget(ListaEventi);

    frmperiferiche = new QGroupBox(this);
    frmperiferiche->setObjectName(QStringLiteral("frmperiferiche"));
    ListaPeriferiche = new QListWidget(frmperiferiche);
    ListaPeriferiche->setObjectName(QStringLiteral("ListaPeriferiche"));
    (new QVBoxLayout(frmperiferiche))->addWidget(ListaPeriferiche);

    FrmListaTelecamere = new QGroupBox(this);
    FrmListaTelecamere->setObjectName(QStringLiteral("FrmListaTelecamere"));
    ListaTelecamere = new QListWidget(FrmListaTelecamere);
    ListaTelecamere->setObjectName(QStringLiteral("ListaTelecamere"));
    // Sorted by text, so a row number says nothing about the loading order; clicks rely on the
    // item data instead.
    ListaTelecamere->setSortingEnabled(true);
    (new QVBoxLayout(FrmListaTelecamere))->addWidget(ListaTelecamere);

    scheda = new QLineEdit(this);
    scheda->setObjectName(QStringLiteral("scheda"));
    scheda->setReadOnly(true);
    scheda->installEventFilter(this);
    ListaMappe = new QComboBox(this);
    ListaMappe->setObjectName(QStringLiteral("ListaMappe"));

    auto bottone = [this](const char* nome) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    SchedaButton = bottone("SchedaButton");
    ComandiButton = bottone("ComandiButton");
    TelecomandiButton = bottone("TelecomandiButton");
    MultiButton = bottone("MultiButton");
    MappaButton = bottone("MappaButton");
    MappaPerButton = bottone("MappaPerButton");
    SpegniButton = bottone("SpegniButton");
    ChiudiButton = bottone("ChiudiButton");
    PannelloButton = bottone("PannelloButton");
    PannelloButton->setVisible(false);

    auto* destra = new QVBoxLayout;
    destra->addWidget(frmperiferiche, 1);
    destra->addWidget(FrmListaTelecamere, 1);
    destra->addWidget(scheda);
    destra->addWidget(ListaMappe);
    auto* centro = new QHBoxLayout;
    centro->addWidget(FrmEventi, 3);
    centro->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    for (QPushButton* b : {SchedaButton, ComandiButton, TelecomandiButton, MultiButton, MappaButton, MappaPerButton,
                           SpegniButton, PannelloButton})
        bottoni->addWidget(b);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(PanelRicezione);
    colonna->addLayout(centro, 1);
    colonna->addLayout(bottoni);
}

void FrmRicezione::Collega()
{
    ListeRicezione& liste = Ricezione();
    connect(&liste, &ListeRicezione::EventiCambiati, this, &FrmRicezione::MostraEventi);
    connect(&liste, &ListeRicezione::SelezioneCambiata, this, &FrmRicezione::MostraSelezione);
    connect(&liste, &ListeRicezione::PerifericheCambiate, this, &FrmRicezione::MostraPeriferiche);
    connect(&liste, &ListeRicezione::IconeCambiate, this, &FrmRicezione::MostraIcone);

    // Wraps a handler so that it runs inside EseguiProtetto under its own name. Only the pointer
    // nome is stored, so it has to be a string literal. Signals that carry an argument build the
    // wrapper on each emission and call it at once, hence the trailing parentheses.
    auto protetto = [](const char* nome, std::function<void()> fn) {
        return [nome, fn = std::move(fn)] { EseguiProtetto(fn, QStringLiteral("frmricezione:") + QLatin1String(nome)); };
    };
    connect(ListaEventi, &QListWidget::itemSelectionChanged, this, [this] {
        // Changes made by MostraEventi and MostraSelezione come from the shared list itself;
        // sending them back could start a loop or overwrite its selection.
        if (m_aggiornamento)
            return;
        const QList<QListWidgetItem*> scelte = ListaEventi->selectedItems();
        Ricezione().Seleziona(scelte.isEmpty() ? -1 : ListaEventi->row(scelte.first()));
    });
    connect(ListaEventi, &QListWidget::itemClicked, this, [this, protetto](QListWidgetItem* item) {
        protetto("ListaEventi_Click", [this, item] { ClickEvento(ListaEventi->row(item)); })();
    });
    connect(ListaPeriferiche, &QListWidget::itemClicked, this, [this, protetto](QListWidgetItem* item) {
        protetto("ListaPeriferiche_Click", [this, item] { ClickPeriferica(ListaPeriferiche->row(item)); })();
    });
    connect(ListaTelecamere, &QListWidget::itemClicked, this, [this, protetto](QListWidgetItem* item) {
        protetto("ListaTelecamere_Click", [this, item] { ClickTelecamera(ListaTelecamere->row(item)); })();
    });
    connect(ListaTelecamere, &QListWidget::itemDoubleClicked, this, [this, protetto](QListWidgetItem* item) {
        protetto("ListaTelecamere_DblClick", [this, item] { DoppioClickTelecamera(ListaTelecamere->row(item)); })();
    });
    connect(ListaMappe, &QComboBox::activated, this,
            [this, protetto](int i) { protetto("ListaMappe_Click", [this, i] { ClickMappa(i); })(); });
    connect(SchedaButton, &QPushButton::clicked, this, protetto("SchedaButton_Click", [this] { Scheda(); }));
    connect(ComandiButton, &QPushButton::clicked, this, protetto("ComandiButton_Click", [this] { Comandi(); }));
    connect(TelecomandiButton, &QPushButton::clicked, this,
            protetto("TelecomandiButton_Click", [this] { Telecomandi(); }));
    connect(MultiButton, &QPushButton::clicked, this, protetto("MultiButton_Click", [this] { Multi(); }));
    connect(MappaButton, &QPushButton::clicked, this, protetto("MappaButton_Click", [this] { Mappa(); }));
    connect(MappaPerButton, &QPushButton::clicked, this, protetto("MappaPerButton_Click", [this] { MappaPer(); }));
    connect(SpegniButton, &QPushButton::clicked, this, protetto("SpegniButton_Click", [] { SpegniSuono(); }));
    connect(ChiudiButton, &QPushButton::clicked, this, protetto("ChiudiButton_Click", [this] { Chiudi(); }));
}

// ---- following the lists ------------------------------------------------------------

void FrmRicezione::MostraEventi()
{
    m_aggiornamento = true;
    ListaEventi->clear();
    for (const VoceRicezione& voce : Ricezione().Voci()) {
        auto* item = new QListWidgetItem(voce.Testo, ListaEventi);
        item->setData(Qt::UserRole, voce.Key);
    }
    // The flag is a plain bool that MostraSelezione sets and clears itself, so the selection is
    // restored only after the refill is over.
    m_aggiornamento = false;
    MostraSelezione(Ricezione().Selezionata());
}

void FrmRicezione::MostraSelezione(int indice)
{
    m_aggiornamento = true;
    if (indice >= 0 && indice < ListaEventi->count()) {
        ListaEventi->setCurrentRow(indice);
    } else {
        // Selection and current row are separate in Qt: both are dropped, or the old row would
        // remain current.
        ListaEventi->clearSelection();
        ListaEventi->setCurrentRow(-1);
    }
    m_aggiornamento = false;
}

void FrmRicezione::MostraPeriferiche()
{
    ListaPeriferiche->clear();
    for (const RigaPeriferica& riga : Ricezione().Periferiche()) {
        auto* item = new QListWidgetItem(riga.Testo, ListaPeriferiche);
        item->setData(Qt::UserRole, riga.Key);
    }
    // An empty category title keeps the caption already shown.
    if (!Ricezione().TitoloCategoria().isEmpty())
        frmperiferiche->setTitle(Ricezione().TitoloCategoria());
}

void FrmRicezione::MostraIcone()
{
    // Visibility is read from the shared lists; ClickImg changes it there through MostraIcona and
    // not on the labels.
    for (int i : kIconeCategorie)
        Img[i]->setVisible(Ricezione().IconaVisibile(i));
}

// ---- the camera list --------------------------------------------------------------------

void FrmRicezione::LoadListaCamere()
{
    ListaTelecamere->clear();
    for (const TelecameraRicezione& t : ChiamateRicezione().ElencoTelecamere()) {
        const QString testo = Format(t.IdRegistratore, QStringLiteral("00")) + QLatin1Char('-')
            + Format(t.Numero, QStringLiteral("00")) + QLatin1Char(' ') + t.Descrizione;
        auto* item = new QListWidgetItem(testo, ListaTelecamere);
        // Recorder index 2 and camera 7 give 207, which ClickTelecamera splits into 207 / 100 = 2
        // and 207 % 100 = 7. Camera numbers must stay below 100 or they would spill into the
        // index.
        item->setData(Qt::UserRole, t.IndiceRegistratore * kFattoreRegistratore + t.Numero);
        // The recorder's id is kept apart from its index: the double click needs the id, the map
        // search the index.
        item->setData(Qt::UserRole + 1, t.IdRegistratore);
    }
}

void FrmRicezione::LoadListaMappe()
{
    ListaMappe->clear();
    for (const auto& [descrizione, mappa] : ChiamateRicezione().ElencoMappe())
        ListaMappe->addItem(descrizione, mappa);
}

// Undoes the camera branch of ClickImg: the list goes, its icon returns if there are recorders,
// and the chosen camera is forgotten so that Mappa no longer uses it.
void FrmRicezione::SpegniListaTelecamere()
{
    FrmListaTelecamere->setVisible(false);
    Ricezione().SetListaTelecamereVisibile(false);
    if (ChiamateRicezione().EsistonoRegistratori())
        Ricezione().MostraIcona(kIconaTelecamere, true);
    m_registratore = 0;
    m_telecamera = 0;
}

// ---- the operator's clicks ----------------------------------------------------------------

void FrmRicezione::MostraEtichettaIcona(int i)
{
    const QString testo = ChiamateRicezione().TestoEtichettaIcona(TipoIcona::Generale, static_cast<qint16>(i));
    // An icon without a text shows no label, and one left from another icon goes away.
    if (testo.isEmpty()) {
        Lbl->setVisible(false);
        return;
    }
    // Remembers whose label is shown, so that a late Leave from another icon does not hide it.
    m_iconaEtichetta = i;
    Lbl->setText(testo);
    Lbl->adjustSize();
    const QWidget* img = Img[i];
    // Places the label at the icon's lower left corner, converted to window coordinates because
    // the label is a child of the window.
    Lbl->move(img->mapTo(this, QPoint(0, img->height())));
    Lbl->raise(); // a label over the window's own controls, not a window
    Lbl->setVisible(true);
}

// Showing the camera list hides its icon, so the two stand in for each other. Another icon loads
// its own category and puts the camera list away.
void FrmRicezione::ClickImg(int i)
{
    Lbl->setVisible(false);
    if (i == kIconaTelecamere) {
        LoadListaCamere();
        FrmListaTelecamere->setVisible(true);
        Ricezione().SetListaTelecamereVisibile(true);
        Ricezione().MostraIcona(kIconaTelecamere, false);
        // With no device key, Mappa turns to the chosen camera.
        gKeyRicezione = 0;
    } else {
        LoadListaPerifericheIcona(static_cast<qint16>(i));
        SpegniListaTelecamere();
    }
    if (i != kCategoriaTuttePeriferiche)
        Ricezione().MostraIcona(kCategoriaTuttePeriferiche, true);
}

// Closes the camera list, then makes the event the target of the buttons. The row is checked
// against the shared list, not the widget, because Voce reads from there.
void FrmRicezione::ClickEvento(int riga)
{
    if (riga < 0 || riga >= Ricezione().Conta())
        return;
    SpegniListaTelecamere();
    Ricezione().Seleziona(riga);
    const VoceRicezione& voce = Ricezione().Voce(riga);
    gKeyRicezione = voce.Key;
    gZonaRicezione = voce.NumZona();
}

// riga must be the row of an existing event; eventFilter meets this by passing only the selected
// row. ClickEvento runs first because it sets the zone tested below.
void FrmRicezione::DestroEvento(int riga)
{
    ClickEvento(riga);
    const VoceRicezione& voce = Ricezione().Voce(riga);
    gChiaveZonaRicezione = voce.ChiaveZona;
    if (gZonaRicezione != 0 && TipoTavelo(TipoPerifericaKey(voce.Key)))
        ChiamateRicezione().MostraDestroSensore(voce.Key, gZonaRicezione);
}

// A device chosen from this list comes without a zone, so the zone is set to 0, or one from an
// earlier event would be used with the new key.
void FrmRicezione::ClickPeriferica(int riga)
{
    QListWidgetItem* item = ListaPeriferiche->item(riga);
    if (!item)
        return;
    scheda->setText(item->text());
    gKeyRicezione = static_cast<qint16>(item->data(Qt::UserRole).toInt());
    gZonaRicezione = 0;
}

void FrmRicezione::ClickTelecamera(int riga)
{
    QListWidgetItem* item = ListaTelecamere->item(riga);
    if (!item)
        return;
    const int dato = item->data(Qt::UserRole).toInt();
    m_registratore = static_cast<qint16>(dato / kFattoreRegistratore);
    m_telecamera = static_cast<qint16>(dato % kFattoreRegistratore);
}

// The single-click step runs first because m_telecamera is used below. The right to the video is
// checked before a password is asked for, and the camera opens directly only if none is needed.
void FrmRicezione::DoppioClickTelecamera(int riga)
{
    ClickTelecamera(riga);
    QListWidgetItem* item = ListaTelecamere->item(riga);
    if (!item)
        return;
    const auto idRegistratore = static_cast<qint16>(item->data(Qt::UserRole + 1).toInt());
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    constexpr qint16 kCategoriaVideo = 6;
    constexpr qint16 kComandoTelecamera = 71;
    if (!chiamate.GetDirittoVideo(idRegistratore, m_telecamera, kCategoriaVideo))
        return;
    if (chiamate.RichiedePasswordVideo(kCategoriaVideo))
        chiamate.ApriPassword(kComandoTelecamera, idRegistratore, m_telecamera);
    else
        chiamate.ShowTelecam(idRegistratore, m_telecamera, 1);
}

void FrmRicezione::ClickMappa(int indice)
{
    if (indice < 0)
        return;
    ChiamateRicezione().VisualizzaMappa(static_cast<qint16>(ListaMappe->itemData(indice).toInt()));
}

void FrmRicezione::Scheda()
{
    if (gKeyRicezione > 0)
        ChiamateRicezione().MostraSchedaSito(gKeyRicezione);
}

void FrmRicezione::ApriSopra(const std::function<bool()>& apri)
{
    // The window the button opens holds this one until it closes.
    ApriDa(this, apri);
}

void FrmRicezione::Comandi()
{
    if (gKeyRicezione > 0)
        ApriSopra(ChiamateRicezione().CaricaComandi);
}

void FrmRicezione::Telecomandi()
{
    // Without a device nothing happens and no sound is given; the beep is for a missing
    // permission.
    if (gKeyRicezione <= 0)
        return;
    constexpr qint16 kCategoriaTelecomandi = 3;
    constexpr qint16 kComandoTelecomandi = 21;
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    if (!chiamate.AbilitatoComandoCorrente(kCategoriaTelecomandi)) {
        Interfaccia().Beep();
        return;
    }
    // The choice is made inside the call, so the password window as well as the command window
    // opens through ApriSopra and holds this one.
    ApriSopra([&chiamate] {
        if (chiamate.RichiedePassword(GetKeyCorrente(), kCategoriaTelecomandi))
            return chiamate.ApriPassword(kComandoTelecomandi, 0, 0);
        return chiamate.MostraTelecomandi();
    });
}

void FrmRicezione::Multi()
{
    ApriSopra(ChiamateRicezione().MostraMultipli);
}

void FrmRicezione::Mappa()
{
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    // -1 stands for no map, and it is what remains when neither a device nor a camera is chosen.
    qint16 mappa = -1;
    // A device key wins over a camera. The zone is searched as five digits, so zone 12 becomes
    // 00012.
    if (gKeyRicezione > 0)
        mappa = chiamate.CercaMappaEvento(gKeyRicezione, Format(gZonaRicezione, QStringLiteral("00000")));
    else if (m_registratore > 0)
        mappa = chiamate.CercaMappaCamera(m_registratore, m_telecamera);
    if (mappa != -1)
        chiamate.VisualizzaMappa(mappa);
}

void FrmRicezione::MappaPer()
{
    ChiamateRicezione().VisualizzaMappa(ChiamateRicezione().MappaPrincipale());
}

// The button and the title bar both end here: hide first, then leave the window stack. The object
// and its lists stay for the next MostraRicezione.
void FrmRicezione::Chiudi()
{
    hide();
    ChiudiFinestraAttiva();
}

bool FrmRicezione::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Events that arrive while the controls are being created.
    if (!ListaEventi || !scheda || !SchedaButton)
        return QWidget::eventFilter(oggetto, evento);
    // Item views receive mouse presses on their viewport, and indexAt expects viewport
    // coordinates, so the position needs no conversion.
    if (oggetto == ListaEventi->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton) {
            const int riga = ListaEventi->indexAt(mouse->position().toPoint()).row();
            // Only on the selected entry; the right button never moves the selection.
            if (riga >= 0 && riga == Ricezione().Selezionata())
                EseguiProtetto([this, riga] { DestroEvento(riga); }, QStringLiteral("frmricezione:ListaEventi_MouseDown"));
            // Consumed whether or not an entry was hit, or Qt would select the row under the
            // pointer.
            return true;
        }
        return false;
    }
    if (oggetto == scheda && evento->type() == QEvent::FocusIn) {
        // The site card text is read-only: the focus goes on to its button.
        SchedaButton->setFocus();
        return false;
    }
    if (oggetto == PanelRicezione && evento->type() == QEvent::MouseMove) {
        Lbl->setVisible(false);
        return false;
    }
    for (int i : kIconeCategorie) {
        if (oggetto != Img[i])
            continue;
        if (evento->type() == QEvent::Enter) {
            EseguiProtetto([this, i] { MostraEtichettaIcona(i); }, QStringLiteral("frmricezione:Img_MouseMove"));
            return false;
        }
        // The pointer gone from the icon, or the icon hidden under it: its
        // name goes too (the pointer may leave straight to another control
        // or out of the window, where the panel sees no move).
        if ((evento->type() == QEvent::Leave || evento->type() == QEvent::Hide) && m_iconaEtichetta == i) {
            Lbl->setVisible(false);
            m_iconaEtichetta = -1;
            return false;
        }
        if (evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            EseguiProtetto([this, i] { ClickImg(i); }, QStringLiteral("frmricezione:Img_Click"));
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(oggetto, evento);
}

// Ignoring the event keeps Qt from closing the window by itself; Chiudi hides it instead, the same
// path as the button.
void FrmRicezione::closeEvent(QCloseEvent* evento)
{
    // Closed by the operator: hidden, never destroyed, and off the stack.
    evento->ignore();
    EseguiProtetto([this] { Chiudi(); }, QStringLiteral("frmricezione:Form_Unload"));
}

// ---- captions and scaling ----------------------------------------------------------------

void FrmRicezione::RefreshVersione()
{
    TestiLingua& testi = TestiLingua::Istanza();
    setWindowTitle(testi.Testo(226));
    const std::pair<QPushButton*, qint16> bottoni[] = {
        {MappaButton, 228},   {SchedaButton, 231}, {ComandiButton, 230}, {TelecomandiButton, 229},
        {SpegniButton, 225},  {ChiudiButton, 227}, {MappaPerButton, 220}, {MultiButton, 239},
    };
    for (const auto& [bottone, numero] : bottoni)
        bottone->setText(testi.Testo(numero));
    frmperiferiche->setTitle(testi.Testo(162));
    FrmListaTelecamere->setTitle(testi.Testo(574));
    FrmEventi->setTitle(testi.Testo(236));
    const QString famiglia = testi.FontName();
    ImpostaCarattere(this, famiglia);
    // Every child gets the general family first; the four lists are among them, so their own
    // family has to be set afterwards.
    for (QWidget* controllo : findChildren<QWidget*>())
        ImpostaCarattere(controllo, famiglia);
    const QString famigliaLista = testi.FontNameLista();
    for (QWidget* lista : {static_cast<QWidget*>(ListaEventi), static_cast<QWidget*>(ListaPeriferiche),
                           static_cast<QWidget*>(ListaTelecamere), static_cast<QWidget*>(ListaMappe)})
        ImpostaCarattere(lista, famigliaLista);
}

// Width and height are scaled separately, so the icons need not stay square. The sizes start from
// the design constants, so repeated calls do not add up.
void FrmRicezione::AdattaRisoluzione()
{
    resize(Pixel(ScalaX(kLarghezzaFinestra)), Pixel(ScalaY(kAltezzaFinestra)));
    const QSize lato(Pixel(ScalaX(kLatoIcona)), Pixel(ScalaY(kLatoIcona)));
    for (int i : kIconeCategorie)
        Img[i]->setFixedSize(lato);
}

// ---- what the console asks of the window ---------------------------------------------------

void MostraRicezione()
{
    FrmRicezione* f = FrmRicezione::Istanza();
    // Its frame within the free area, also once the window manager has put
    // its title bar and borders around it: the main window's toolbar and the
    // link icons of its bottom bar stay in sight and usable.
    if (!f->isVisible())
        TieniInAreaLibera(f);
    f->show();
    // Pairs with ChiudiFinestraAttiva in Chiudi. The call is made whether or not the window was
    // already in sight.
    AddFinestraAttiva(kIdFinestraRicezione, -1);
    RiattivaFinestraSotto();
}

bool RicezioneVisibile()
{
    const FrmRicezione* f = FrmRicezione::Esistente();
    return f && f->isVisible();
}

namespace {
// A member of the window when it exists; a window created later sets itself up.
void SeCreata(void (FrmRicezione::*membro)())
{
    // Does nothing without a window, while a hidden one is updated too. Only members without
    // arguments fit.
    if (FrmRicezione* f = FrmRicezione::Esistente())
        (f->*membro)();
}
} // namespace

// Same name as the member: inside the class an unqualified call means the member, outside it this
// function.
void LoadListaCamere()
{
    SeCreata(&FrmRicezione::LoadListaCamere);
}

void LoadListaMappe()
{
    SeCreata(&FrmRicezione::LoadListaMappe);
}

void SpegniListaTelecamere()
{
    SeCreata(&FrmRicezione::SpegniListaTelecamere);
}

void AdattaRisoluzioneRicezione()
{
    SeCreata(&FrmRicezione::AdattaRisoluzione);
}

void RefreshVersioneRicezione()
{
    SeCreata(&FrmRicezione::RefreshVersione);
}

} // namespace velkor
