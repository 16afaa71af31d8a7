/*
 * Shows the card of one unit and keeps it in step with the reception lists. MostraSchedaLivello
 * checks the key, closes an open card, writes gKeyScheda and gLivelloScheda, then calls Carica;
 * the constructor reads gKeyScheda, so the key must be set before the window is built. The
 * constructor also enters the card on the window stack, and closeEvent calls ChiudiFinestraAttiva
 * in turn. While the card is open, EventiCambiati refills its entries and icons. The map and
 * remote-control buttons read gKeyScheda at the click, not a copy kept in the window.
 */
#include "console/events/windows/frmscheda.h"

#include "common/windows/custode_finestre.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "common/windows/tasto_esc.h"
#include "console/links/chiavi.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/liste_ricezione.h"
#include "console/events/scheda_sito.h"
#include "console/events/stack_finestre.h"
#include "console/installation/periferica.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/icone.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmScheda> g_istanzaFrmScheda;

// The rights category of remote controls, and the pending command code of
// the remote controls asked from a card.
constexpr qint16 kCategoriaTelecomandi = 3;
constexpr qint16 kComandoTelecomandiScheda = 24;

constexpr qint16 kTestoComandi = 221;
constexpr qint16 kTestoTelecomandi = 222;
constexpr qint16 kTestoMappa = 223;
constexpr qint16 kTestoChiudi = 224;

QPushButton* NuovoBottone(QWidget* padre, const QString& nome, qint16 testo)
{
    auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), padre);
    b->setObjectName(nome);
    return b;
}

} // namespace

FrmScheda* FrmScheda::Aperta()
{
    return g_istanzaFrmScheda.data();
}

FrmScheda* FrmScheda::Carica()
{
    // Closing runs closeEvent at once, which clears g_istanzaFrmScheda; the old widget itself is
    // deleted a little later through WA_DeleteOnClose.
    if (g_istanzaFrmScheda)
        g_istanzaFrmScheda->ChiudiSchedaAttiva();
    g_istanzaFrmScheda = new FrmScheda();
    PortaInAreaLibera(g_istanzaFrmScheda);
    g_istanzaFrmScheda->show();
    return g_istanzaFrmScheda;
}

FrmScheda::FrmScheda()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmScheda"));
    SegnaFinestraLibera(this);
    setAttribute(Qt::WA_DeleteOnClose);

    LabelDescr = new QLabel(this);
    LabelDescr->setObjectName(QStringLiteral("LabelDescr"));
    QFont grassetto = LabelDescr->font();
    grassetto.setBold(true);
    LabelDescr->setFont(grassetto);
    auto* icone = new QHBoxLayout;
    // The general-state icons 0..11; a standard picture while the icon set
    // has none.
    const QPixmap riserva = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24);
    for (int i = 0; i < kNumIconeScheda; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Img%1").arg(i));
        const QPixmap immagine = IconaGenerale(static_cast<qint16>(i));
        img->setPixmap(immagine.isNull() ? riserva : immagine);
        // The name of the general state, as the icons of the maps show it.
        img->setToolTip(ChiamateRicezione().TestoEtichettaIcona(TipoIcona::Generale, static_cast<qint16>(i)));
        // Hidden until UpdateIconeScheda finds the state active. The position in Img must stay
        // equal to the index used by IconeScheda.
        img->hide();
        Img.push_back(img);
        icone->addWidget(img);
    }
    icone->addStretch();
    ListaEventiScheda = new QListWidget(this);
    ListaEventiScheda->setObjectName(QStringLiteral("ListaEventiScheda"));
    NoteScheda = new QPlainTextEdit(this);
    NoteScheda->setObjectName(QStringLiteral("NoteScheda"));
    NoteScheda->setReadOnly(true);
    NoteScheda->setFocusPolicy(Qt::NoFocus);
    MappaButton = NuovoBottone(this, QStringLiteral("MappaButton"), kTestoMappa);
    ComandiButton = NuovoBottone(this, QStringLiteral("ComandiButton"), kTestoComandi);
    TelecomandiButton = NuovoBottone(this, QStringLiteral("TelecomandiButton"), kTestoTelecomandi);
    ChiudiButton = NuovoBottone(this, QStringLiteral("ChiudiButton"), kTestoChiudi);
    PulsanteEsc(this, ChiudiButton);

    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    for (QPushButton* b : {MappaButton, ComandiButton, TelecomandiButton, ChiudiButton})
        bottoni->addWidget(b);
    bottoni->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(LabelDescr);
    colonna->addLayout(icone);
    colonna->addWidget(ListaEventiScheda, 3);
    colonna->addWidget(NoteScheda, 1);
    colonna->addLayout(bottoni);
    resize(520, 420);

    ImpostaFontLingua({LabelDescr, ListaEventiScheda, NoteScheda, MappaButton, ComandiButton, TelecomandiButton,
                       ChiudiButton});

    connect(MappaButton, &QPushButton::clicked, this, &FrmScheda::Mappa);
    connect(ComandiButton, &QPushButton::clicked, this, &FrmScheda::Comandi);
    connect(TelecomandiButton, &QPushButton::clicked, this, &FrmScheda::Telecomandi);
    connect(ChiudiButton, &QPushButton::clicked, this, &FrmScheda::ChiudiSchedaAttiva);
    InvioSuiBottoni(this);
    // The list's item data are indexes into the reception lists: every change
    // there refills the card.
    connect(&Ricezione(), &ListeRicezione::EventiCambiati, this, [this] {
        LoadEventiScheda();
        UpdateIconeScheda();
    });

    // The flag is -1 while the card is open and goes to 0 when it closes. The stack entry made
    // here must exist before AbilitatoComandoCorrente is asked below.
    gSchedaAperta = -1;
    RegistraKeyFinestra(kIdFinestraScheda, &gKeyScheda);
    RegistraFinestra(kIdFinestraScheda, this);
    AddFinestraAttiva(kIdFinestraScheda, gKeyScheda);
    // A failure here is logged and the card still opens, with the texts not yet set left empty.
    // Notes are read only when Periferica is above 0.
    try {
        const KeyPeriferica& k = gKeys[gKeyScheda];
        setWindowTitle(k.NomeKey);
        LabelDescr->setText(k.NomeKey);
        if (k.Periferica > 0)
            NoteScheda->setPlainText(PerifericaKey(gKeyScheda).Note);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error frmScheda"));
    }
    LoadEventiScheda();
    UpdateIconeScheda();
    // The stack gives the card's key to the rights of the current key.
    TelecomandiButton->setEnabled(ChiamateRicezione().AbilitatoComandoCorrente(kCategoriaTelecomandi));
}

// close() leads to closeEvent, which does the rest. Closing from the title bar reaches closeEvent
// without passing here, so the flag is reset there too.
void FrmScheda::ChiudiSchedaAttiva()
{
    gSchedaAperta = 0;
    close();
}

// Rebuilt from nothing each time, because a change in the lists can shift the indexes stored in
// the rows. Clearing also drops the selected row.
void FrmScheda::LoadEventiScheda()
{
    ListaEventiScheda->clear();
    for (int i : EventiScheda(gKeyScheda)) {
        auto* riga = new QListWidgetItem(GetTestoEvento(i), ListaEventiScheda);
        riga->setData(Qt::UserRole, i);
    }
}

// IconeScheda is computed whole before an icon is touched, so if it throws, the icons keep their
// previous state and the error is logged.
void FrmScheda::UpdateIconeScheda()
{
    try {
        const std::array<bool, kNumIconeScheda> icone = IconeScheda(gKeyScheda);
        for (int i = 0; i < kNumIconeScheda; ++i)
            Img[static_cast<size_t>(i)]->setVisible(icone[static_cast<size_t>(i)]);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error UpdateIconeScheda"));
    }
}

void FrmScheda::Mappa()
{
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    chiamate.VisualizzaMappa(chiamate.CercaMappaSettore(gKeyScheda));
}

void FrmScheda::ApriSopra(const std::function<bool()>& apri)
{
    // The window the button opens holds the card until it closes.
    try {
        // The result of apri tells whether a window opened. A std::exception is logged here
        // instead of running on into Qt's event loop.
        ApriDa(this, apri);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error frmScheda"));
    }
}

void FrmScheda::Comandi()
{
    ApriSopra(ChiamateRicezione().CaricaComandi);
}

void FrmScheda::Telecomandi()
{
    ChiamateRicezioneSet& chiamate = ChiamateRicezione();
    ApriSopra([&chiamate] {
        // When a password is required, the password window opens in place of the remote controls
        // and is given command code 24. The result of whichever call was made goes back to ApriDa.
        if (chiamate.RichiedePassword(gKeyScheda, kCategoriaTelecomandi))
            return chiamate.ApriPassword(kComandoTelecomandiScheda, 0, 0);
        return chiamate.MostraTelecomandi();
    });
}

void FrmScheda::closeEvent(QCloseEvent* evento)
{
    gSchedaAperta = 0;
    // Cleared before ChiudiFinestraAttiva, so code run from there already sees no open card. A
    // repeated close event fails this test and does not call it twice.
    if (g_istanzaFrmScheda == this) {
        g_istanzaFrmScheda.clear();
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

// ---- the functions the logic reaches the card through ----

void MostraSchedaLivello(qint16 key, qint16 livello)
{
    // A card needs a unit to show.
    if (!gKeys.Valido(key) || gKeys[key].Rimossa())
        return;
    // The order matters: the stack was given the address of gKeyScheda, so the old card is closed
    // before the new key is written over its own.
    if (FrmScheda* f = FrmScheda::Aperta())
        f->ChiudiSchedaAttiva();
    gKeyScheda = key;
    gLivelloScheda = livello;
    FrmScheda::Carica();
}

// Example: with the card of key 5 open, a call with an invalid key returns early from
// MostraSchedaLivello; card 5 stays open and the result is false, because gKeyScheda is still 5.
bool MostraSchedaSito(qint16 key)
{
    MostraSchedaLivello(key, 0);
    return FrmScheda::Aperta() != nullptr && gKeyScheda == key;
}

void ChiudiSchedaAttiva()
{
    if (FrmScheda* f = FrmScheda::Aperta())
        f->ChiudiSchedaAttiva();
}

void AggiornaSchedaAperta()
{
    if (FrmScheda* f = FrmScheda::Aperta()) {
        f->LoadEventiScheda();
        // The last row becomes current: row 2 with 3 entries, and row -1 with none, which Qt takes
        // as no current row.
        f->ListaEventiScheda->setCurrentRow(f->ListaEventiScheda->count() - 1);
        f->UpdateIconeScheda();
    }
}

// Drops the card without the close path: the pointer is cleared first and the widget deleted
// directly, so closeEvent does not run and ChiudiFinestraAttiva is not called. The globals are
// reset even when no card is open.
void ResetScheda()
{
    if (FrmScheda* f = FrmScheda::Aperta()) {
        g_istanzaFrmScheda.clear();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        delete f;
    }
    gKeyScheda = -1;
    gLivelloScheda = 0;
    gSchedaAperta = 0;
}

} // namespace velkor
