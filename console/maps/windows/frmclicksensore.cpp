/*
 * Builds the sensor click window in code and keeps it in step with the sensor that was clicked.
 * Mostra replaces any open instance; the constructor then lays out the labels and buttons, takes
 * title and neighbour maps from PreparaClickSensore, joins the window stack and lets
 * ImpostaStatoSensore decide what is visible and enabled. Button clicks go either through Comando
 * to EseguiClickSensore or through MappaVicina to another map.
 */
#include "console/maps/windows/frmclicksensore.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/stato_console.h"
#include "console/base/windows/griglia_pulsanti.h"
#include "console/events/stack_finestre.h"
#include "console/maps/click_mappe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmClickSensore> g_clickSensore;
// Text numbers in label order: entry k captions StatoSensore[k], which the flag s.StatoSensore[k]
// later shows or hides, so the two orders must change together.
constexpr std::array<qint16, 6> kTestiStatoSensore = {114, 113, 112, 111, 108, 395};
} // namespace

FrmClickSensore* FrmClickSensore::Mostra()
{
    if (g_clickSensore)
        g_clickSensore->close();
    g_clickSensore = new FrmClickSensore();
    MostraDavanti(g_clickSensore, true);
    return g_clickSensore;
}

FrmClickSensore* FrmClickSensore::Aperta()
{
    return g_clickSensore;
}

FrmClickSensore::FrmClickSensore()
    : FinestraClick("FrmClickSensore", &gClickSensoreAperta, true)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(107), this);
    Frame->setObjectName(QStringLiteral("Frame"));
    auto* griglia = new QGridLayout(Frame);
    for (size_t k = 0; k < kTestiStatoSensore.size(); ++k) {
        auto* stato = new QLabel(testi.Testo(kTestiStatoSensore[k]), Frame);
        stato->setObjectName(QStringLiteral("StatoSensore(%1)").arg(k));
        stato->setFrameShape(QFrame::Panel);
        stato->setFrameShadow(QFrame::Sunken);
        stato->setAlignment(Qt::AlignCenter);
        StatoSensore.push_back(stato);
        // Three labels to a row: k = 4 lands in row 1, column 1. The six labels fill rows 0 and 1,
        // which is why the buttons start at row 2.
        griglia->addWidget(stato, static_cast<int>(k / 3), static_cast<int>(k % 3));
    }
    PulsantiInGriglia(griglia, {{&EscludiSensoreButton, "EscludiSensoreButton", testi.Testo(109), 2, 0},
                                {&IncludiButton, "IncludiButton", testi.Testo(572), 2, 1},
                                {&ValoriButton, "ValoriButton", testi.Testo(596), 2, 2},
                                {&ZoomButton, "ZoomButton", testi.Testo(110), 3, 0},
                                {&RiduciButton, "RiduciButton", testi.Testo(115), 3, 1},
                                {&ChiudiSensoreButton, "ChiudiSensoreButton", testi.Testo(116), 3, 2}});
    (new QVBoxLayout(this))->addWidget(Frame);
    std::initializer_list<QWidget*> controlli = {Frame, EscludiSensoreButton, IncludiButton, ValoriButton,
                                                 ZoomButton, RiduciButton, ChiudiSensoreButton};
    ImpostaFontLingua(controlli);
    for (QLabel* stato : StatoSensore)
        ImpostaFontLingua({stato});

    const StatoClickSensore s = PreparaClickSensore();
    Frame->setTitle(s.Titolo);
    setWindowTitle(s.Titolo.trimmed());
    m_inferiore = s.MappaInferiore;
    m_superiore = s.MappaSuperiore;
    // Only a positive map number counts as a neighbour; with 0 or -1 the button stays disabled, so
    // MappaVicina is not reached by a click without a target.
    ZoomButton->setEnabled(m_superiore > 0);
    RiduciButton->setEnabled(m_inferiore > 0);

    MettiInPila(kIdFinestraClickSensore, -1);
    // Needs the labels and buttons created above, since it dereferences them all. It asks
    // PreparaClickSensore again instead of reusing s.
    ImpostaStatoSensore();

    connect(EscludiSensoreButton, &QPushButton::clicked, this,
            [this] { Comando(static_cast<int>(PulsanteSensore::Escludi)); });
    connect(IncludiButton, &QPushButton::clicked, this, [this] { Comando(static_cast<int>(PulsanteSensore::Includi)); });
    connect(ValoriButton, &QPushButton::clicked, this, [this] { Comando(static_cast<int>(PulsanteSensore::Valori)); });
    connect(ZoomButton, &QPushButton::clicked, this, [this] { MappaVicina(m_superiore); });
    connect(RiduciButton, &QPushButton::clicked, this, [this] { MappaVicina(m_inferiore); });
    connect(ChiudiSensoreButton, &QPushButton::clicked, this, &FrmClickSensore::ChiudiSensoreClickAttiva);
    PulsanteEsc(this, ChiudiSensoreButton);
}

void FrmClickSensore::ImpostaStatoSensore()
{
    const StatoClickSensore s = PreparaClickSensore();
    for (size_t k = 0; k < StatoSensore.size(); ++k)
        StatoSensore[k]->setVisible(s.StatoSensore[k]);
    EscludiSensoreButton->setVisible(s.EscludiVisibile);
    EscludiSensoreButton->setEnabled(s.EscludiAbilitato);
    IncludiButton->setVisible(s.IncludiVisibile);
    IncludiButton->setEnabled(s.IncludiAbilitato);
    ValoriButton->setVisible(s.ValoriVisibile);
}

void FrmClickSensore::Comando(int pulsante)
{
    // The window leaves the stack first: the password window, when the
    // rights ask for it, opens over the map.
    Prosegui([pulsante] { return EseguiClickSensore(static_cast<PulsanteSensore>(pulsante)); });
}

void FrmClickSensore::MappaVicina(qint16 mappa)
{
    // The map tour flag is reset and this window closed before the other map is shown. The target
    // number arrives by value, so closing first does not lose it.
    gGiroMappeAttivo = 0;
    ChiudiSensoreClickAttiva();
    MostraMappaVicina(mappa);
}

void FrmClickSensore::ChiudiSensoreClickAttiva()
{
    close();
}

void FrmClickSensore::Dimentica()
{
    // Clears the pointer only while it still names this window, so a call from an older instance
    // cannot make Aperta forget a newer one.
    if (g_clickSensore == this)
        g_clickSensore.clear();
}

} // namespace velkor
