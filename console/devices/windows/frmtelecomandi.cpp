/*
 * Shows the small window that sends one remote-control command to the unit of gKeyTelecomandi.
 * Mostra needs ApriTelecomandi to succeed before it builds the window, because the constructor
 * reads that key for the title and the rows. A button click runs Comando through EseguiProtetto: a
 * refused command beeps and leaves the window open, an accepted one closes it. closeEvent then
 * forgets the instance and calls ChiudiTelecomandi.
 */
#include "console/devices/windows/frmtelecomandi.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/senza_chiusura.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/telecomandi.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velkor {

namespace {

// A QPointer turns null by itself when the window is destroyed, so Aperta never returns a dangling
// pointer.
QPointer<FrmTelecomandi> g_istanzaFrmTelecomandi;

// Lower limits in twips: the constructor divides them by kTwipsPerPixel and takes the size hint
// where that is larger.
constexpr int kLarghezzaTwips = 7815;
constexpr int kAltezzaTwips = 2895;
constexpr qint16 kTestoChiudi = 255;
// The position in this array is the button index that Comando receives, so reordering the texts
// would put a caption on the wrong command.
constexpr qint16 kTestiComandi[] = {256, 257, 258};
constexpr qint16 kTestoIstanti = 259;

} // namespace

FrmTelecomandi* FrmTelecomandi::Mostra()
{
    // Stays null when the window is already open, so a second call looks for no further window to
    // hold.
    QWidget* sotto = nullptr;
    if (!g_istanzaFrmTelecomandi) {
        // The window it opens over (the reception, the card, a map) waits,
        // disabled, and takes the focus back when it closes.
        sotto = qobject_cast<QWidget*>(FinestraDaTenere());
        // On failure no window has been built or registered and MostraTenendo has not run, so
        // there is nothing to undo here.
        if (!ApriTelecomandi())
            return nullptr;
        g_istanzaFrmTelecomandi = new FrmTelecomandi();
        RegistraFinestra(kIdFinestraTelecomandi, g_istanzaFrmTelecomandi);
    }
    MostraTenendo(g_istanzaFrmTelecomandi, sotto);
    return g_istanzaFrmTelecomandi;
}

FrmTelecomandi* FrmTelecomandi::Aperta()
{
    return g_istanzaFrmTelecomandi.data();
}

FrmTelecomandi::FrmTelecomandi()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmTelecomandi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No close box: it closes by its own buttons (or when the console closes it).
    SenzaChiusura(this);
    TestiLingua& testi = TestiLingua::Istanza();

    PanelTeleComandi = new QGroupBox(TitoloTelecomandi(gKeyTelecomandi), this);
    PanelTeleComandi->setObjectName(QStringLiteral("PanelTeleComandi"));
    ListaTelecomandi = new QListWidget(PanelTeleComandi);
    ListaTelecomandi->setObjectName(QStringLiteral("ListaTelecomandi"));
    ListaTelecomandi->addItems(RigheTelecomandi(gKeyTelecomandi));
    // The list starts with no row chosen: until the operator picks one, Comando passes -1 as the
    // row.
    ListaTelecomandi->setCurrentRow(-1);
    ListaTelecomandi->clearSelection();

    auto* bottoni = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(testi.Testo(kTestiComandi[i]), PanelTeleComandi);
        b->setObjectName(QStringLiteral("ComandoButton%1").arg(i));
        connect(b, &QPushButton::clicked, this,
                [this, i] { EseguiProtetto([this, i] { Comando(i); }, QStringLiteral("error FrmTelecomandi")); });
        ComandoButton.push_back(b);
        bottoni->addWidget(b);
    }
    LabelIst = new QLabel(testi.Testo(kTestoIstanti), PanelTeleComandi);
    LabelIst->setObjectName(QStringLiteral("LabelIst"));
    NumIstanti = new QLineEdit(PanelTeleComandi);
    NumIstanti->setObjectName(QStringLiteral("NumIstanti"));
    NumIstanti->setMaxLength(3);
    // The pattern also matches empty text, so Comando can read an empty count.
    NumIstanti->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), NumIstanti));
    connect(NumIstanti, &QLineEdit::textChanged, this, [this](const QString& testo) {
        const QString limitato = IstantiLimitati(testo);
        // setText emits textChanged again; the comparison ends that recursion once IstantiLimitati
        // returns its input unchanged.
        if (limitato != testo)
            NumIstanti->setText(limitato);
    });
    auto* conteggio = new QHBoxLayout;
    conteggio->addWidget(LabelIst);
    conteggio->addWidget(NumIstanti);
    bottoni->addLayout(conteggio);

    auto* pannello = new QHBoxLayout(PanelTeleComandi);
    pannello->addWidget(ListaTelecomandi, 1);
    pannello->addLayout(bottoni);

    ChiudiTelecomandiButton = new QPushButton(testi.Testo(kTestoChiudi), this);
    PulsanteEsc(this, ChiudiTelecomandiButton);
    ChiudiTelecomandiButton->setObjectName(QStringLiteral("ChiudiTelecomandiButton"));
    connect(ChiudiTelecomandiButton, &QPushButton::clicked, this, [this] { ChiudiDaSe(this); });

    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(PanelTeleComandi, 1);
    esterno->addWidget(ChiudiTelecomandiButton, 0, Qt::AlignRight);

    setWindowTitle(PanelTeleComandi->title());
    // Indexes ComandoButton directly, so it has to come after the loop that fills the vector.
    ImpostaFontLingua({PanelTeleComandi, ListaTelecomandi, ComandoButton[0], ComandoButton[1], ComandoButton[2],
                       NumIstanti, LabelIst, ChiudiTelecomandiButton});
    // Measured last, when layouts, texts and fonts are in place, so that longer captions in
    // another language can widen the window.
    setFixedSize(qMax(static_cast<int>(kLarghezzaTwips / kTwipsPerPixel), sizeHint().width()),
                 qMax(static_cast<int>(kAltezzaTwips / kTwipsPerPixel), sizeHint().height()));
    CentraForm(this);
}

void FrmTelecomandi::Comando(int i)
{
    // Reads the selection and not the current row, which can exist without being selected. With
    // the second row selected, the third button calls ComandoTelecomandi(2, 1, text).
    const QList<QListWidgetItem*> scelte = ListaTelecomandi->selectedItems();
    const int riga = scelte.isEmpty() ? -1 : ListaTelecomandi->row(scelte.first());
    if (!ComandoTelecomandi(i, riga, NumIstanti->text())) {
        Interfaccia().Beep();
        return;
    }
    ChiudiDaSe(this);
}

void FrmTelecomandi::closeEvent(QCloseEvent* evento)
{
    // WA_DeleteOnClose destroys the object only after this event. Clearing the pointer now makes
    // Aperta return null at once and lets Mostra build a new window in the meantime.
    if (g_istanzaFrmTelecomandi == this)
        g_istanzaFrmTelecomandi.clear();
    ChiudiTelecomandi();
    QWidget::closeEvent(evento);
}

} // namespace velkor
