/*
 * Shows the commands of one supervised unit in a single window object that is hidden and reused,
 * not rebuilt. CaricaComandi puts it on the stack of active windows, reads the rights for
 * gKeyComando and lets AggiornaComandi apply the rules to the buttons. Click and
 * ChiudiComandiAttiva take it off the stack, then Nascondi hides it and gives control back to the
 * window below. gComandiAperto ties these together: -1 while open, 0 when closed, and the entry
 * points test it before acting.
 */
#include "console/events/windows/frmcomandi.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<frmComandi> g_istanzafrmComandi;

// Divisor from twips to pixels: at 96 pixels per inch, 1440 twips per inch make 15 per pixel.
constexpr int kTwip = 15;
// Places in twips: columns and rows of the buttons.
constexpr int kSinistra = 360;
constexpr int kDestra = 4200;
// Entry 0 only lets the rows in kPosti count from 1.
constexpr std::array<int, 6> kRighe = {0, 600, 1320, 2040, 2760, 3480};
constexpr int kLarghezza = 3255;
constexpr int kAltezza = 615;

// Several buttons share a place, for example 4 and 11 at {1, 1}, so the rules must not show two of
// them together or one would cover the other.
struct Posto {
    int colonna; // 0 left, 1 right, 2 right half left, 3 right half right
    int riga;
};

// The place of every button (the hidden 7, 8, 10 and 33 share the first).
constexpr std::array<Posto, kPulsantiComandi> kPosti = {{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {1, 2}, {0, 5}, {0, 1}, {0, 1}, {1, 4}, {0, 1}, {1, 1},
    {0, 1}, {2, 3}, {3, 3}, {0, 2}, {1, 2}, {0, 3}, {1, 5}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1},
    {1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 2}, {0, 2}, {0, 3}, {0, 1}, {1, 3}, {0, 1}, {1, 1},
}};

// Converts a place to pixels. For {3, 3}, x is 5880 / 15 = 392, y is 2040 / 15 = 136, the width
// 105 and the height 41. Its left neighbour {2, 3} starts at 280 and is equally wide, which leaves
// a gap of 7 pixels. A row outside kRighe throws.
QRect Rettangolo(const Posto& p)
{
    int x = kSinistra, larghezza = kLarghezza;
    if (p.colonna == 1) {
        x = kDestra;
    } else if (p.colonna >= 2) {
        larghezza = 1575;
        x = p.colonna == 2 ? kDestra : 5880;
    }
    return {x / kTwip, kRighe.at(static_cast<size_t>(p.riga)) / kTwip, larghezza / kTwip, kAltezza / kTwip};
}

} // namespace

frmComandi* frmComandi::Istanza()
{
    if (!g_istanzafrmComandi)
        g_istanzafrmComandi = new frmComandi();
    return g_istanzafrmComandi;
}

// Goes by gComandiAperto, since the object still exists after the window has been hidden.
frmComandi* frmComandi::Aperta()
{
    return g_istanzafrmComandi && gComandiAperto != 0 ? g_istanzafrmComandi.data() : nullptr;
}

frmComandi::frmComandi()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmComandi"));
    setFixedSize(7815 / kTwip, 5055 / kTwip);
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setGeometry(rect());
    for (int n = 0; n < kPulsantiComandi; ++n) {
        auto* b = new QPushButton(Frame);
        b->setObjectName(QStringLiteral("ComandoButton_%1").arg(n));
        b->setGeometry(Rettangolo(kPosti.at(static_cast<size_t>(n))));
        // Stays hidden until AggiornaComandi has rules for a unit.
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, n] {
            EseguiProtetto([this, n] { Click(n); }, QStringLiteral("error frmComandi"));
        });
        // The position in the vector is the command number; Click, Didascalie and the rules all
        // rely on this order.
        ComandoButton.push_back(b);
    }
    ChiudiComandiButton = new QPushButton(Frame);
    PulsanteEsc(this, ChiudiComandiButton);
    ChiudiComandiButton->setObjectName(QStringLiteral("ChiudiComandiButton"));
    ChiudiComandiButton->setGeometry(2280 / kTwip, 4200 / kTwip, kLarghezza / kTwip, kAltezza / kTwip);
    connect(ChiudiComandiButton, &QPushButton::clicked, this, [this] { ChiudiComandiAttiva(); });
    Didascalie();
    CentraForm(this);
    // Once is enough, as the same object serves every opening.
    RegistraFinestra(kIdFinestraComandi, this);
}

// Runs again at each opening, so a hidden window picks up a changed language.
void frmComandi::Didascalie()
{
    TestiLingua& testi = TestiLingua::Istanza();
    for (int n = 0; n < kPulsantiComandi; ++n) {
        ComandoButton[static_cast<size_t>(n)]->setText(testi.Testo(Pulsante(n).Didascalia));
        ImpostaFontLingua({ComandoButton[static_cast<size_t>(n)]});
    }
    ChiudiComandiButton->setText(testi.Testo(248));
    setWindowTitle(testi.Testo(240));
    ImpostaFontLingua({this, Frame, ChiudiComandiButton});
}

bool frmComandi::CaricaComandi()
{
    // Already open over its window: brought in front, nothing opened again
    // (it would hold itself, wholly disabled).
    if (gComandiAperto != 0 && isVisible()) {
        PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
        return false;
    }
    Didascalie();
    // Marks a dialog as open; Nascondi sets it back to -1 only if the operator closed the window.
    gNessunDialogoAperto = 0;
    m_chiusaDaOperatore = false;
    gComandiAperto = -1;
    // Reset first so that no key of an earlier opening survives. Registering its address and
    // joining the stack come before the title and the rights, which both read it.
    gKeyComando = -1;
    RegistraKeyFinestra(kIdFinestraComandi, &gKeyComando);
    DisabilitaFinestraSotto(this);
    AddFinestraAttiva(kIdFinestraComandi, -1);
    Frame->setTitle(TestiLingua::Istanza().Testo(240) + QLatin1Char(' ') + NomeKeyComandi(gKeyComando));
    // Needed before AggiornaComandi, which combines these rights with the unit's state.
    GetDirittiPeriferica(gKeyComando, gDirittiPerifericaCorrente);
    show();
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
    AggiornaComandi();
    gKeyEsclusione = gKeyComando;
    gKeyPEsclusione = gKeyComando;
    ChiudiComandiButton->setFocus();
    return true;
}

// Works only from gKeyComando and the current rights, and sets visibility and enabling for every
// button. Call it again when either input or the unit's state changes.
void frmComandi::AggiornaComandi()
{
    RegoleComandi(gKeyComando, gDirittiPerifericaCorrente, m_stato);
    for (int n = 0; n < kPulsantiComandi; ++n) {
        QPushButton* b = ComandoButton[static_cast<size_t>(n)];
        b->setVisible(m_stato.Visibile[static_cast<size_t>(n)]);
        b->setEnabled(m_stato.Abilitato[static_cast<size_t>(n)]);
    }
}

void frmComandi::Click(int n)
{
    if (gComandiAperto == 0)
        return;
    // Stored before anything closes, so the number is in place when EseguiPulsanteComando runs.
    gComandoInAttesa = static_cast<qint16>(n);
    if (n == 5 || n == 19 || n == 20) {
        // The exclusion window follows at once over the same window below.
        TogliFinestraAttiva();
    } else {
        // Left false for 5, 19 and 20, so Nascondi keeps the dialog flag at 0 for the window that
        // follows.
        m_chiusaDaOperatore = true;
        ChiudiFinestraAttiva();
    }
    // Hidden first, so that a window the command opens owns the dialog flag.
    Nascondi();
    EseguiPulsanteComando(n);
}

void frmComandi::ChiudiComandiAttiva()
{
    if (gComandiAperto == 0)
        return;
    m_chiusaDaOperatore = true;
    ChiudiFinestraAttiva();
    Nascondi();
}

void frmComandi::Nascondi()
{
    for (int n = 1; n <= 17; ++n)
        ComandoButton[static_cast<size_t>(n)]->setVisible(false);
    ChiudiComandiButton->setFocus();
    // Cleared before hide, so a further click or close request returns at once instead of leaving
    // the stack twice.
    gComandiAperto = 0;
    hide();
    if (m_chiusaDaOperatore)
        gNessunDialogoAperto = -1;
    // Hands back the window that CaricaComandi disabled, once this one is out of sight.
    RiattivaFinestraSotto();
    RestituisciFinestraSotto(this);
}

void frmComandi::closeEvent(QCloseEvent* evento)
{
    // The window manager's close is the close button.
    ChiudiComandiAttiva();
    // The window has no WA_DeleteOnClose, so accepting the close leaves the object alive for
    // Istanza.
    QWidget::closeEvent(evento);
}

} // namespace velkor
