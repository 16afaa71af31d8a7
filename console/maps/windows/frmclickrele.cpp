/*
 * Offers the commands for the clicked relay and the moves to a neighbouring map. The constructor
 * builds the buttons, then SetButton asks PreparaClickRele which of them apply and keeps the two
 * neighbour map numbers. A command or a move closes the window, so its state is read once per
 * opening. Dimentica empties the shared pointer.
 */
#include "console/maps/windows/frmclickrele.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/stato_console.h"
#include "console/base/windows/griglia_pulsanti.h"
#include "console/events/stack_finestre.h"
#include "console/maps/click_mappe.h"
#include "console/maps/vista_mappa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmClickRele> g_clickRele;
} // namespace

// The old window is closed before the new one is created, so the new one is built from the relay
// clicked now.
FrmClickRele* FrmClickRele::Mostra()
{
    if (g_clickRele)
        g_clickRele->close();
    g_clickRele = new FrmClickRele();
    MostraDavanti(g_clickRele, true);
    return g_clickRele;
}

FrmClickRele* FrmClickRele::Aperta()
{
    return g_clickRele;
}

FrmClickRele::FrmClickRele()
    : FinestraClick("FrmClickRele", &gClickReleAperta, true)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Pannello = new QGroupBox(this);
    Pannello->setObjectName(QStringLiteral("Pannello"));
    auto* griglia = new QGridLayout(Pannello);
    // The numbers are row and column, then the optional row and column spans: the close button in
    // row 3 covers both columns, under three rows of paired buttons.
    PulsantiInGriglia(griglia, {{&ZoomButton, "ZoomButton", testi.Testo(110), 2, 0},
                                {&RiduciButton, "RiduciButton", testi.Testo(115), 2, 1},
                                {&AttivaButton, "AttivaButton", testi.Testo(256), 0, 0},
                                {&DisattivaButton, "DisattivaButton", testi.Testo(257), 0, 1},
                                {&EscludiButton, "EscludiButton", testi.Testo(251), 1, 0},
                                {&IncludiButton, "IncludiButton", testi.Testo(572), 1, 1},
                                {&ChiudiReleButton, "ChiudiReleButton", testi.Testo(227), 3, 0, 1, 2}});
    (new QVBoxLayout(this))->addWidget(Pannello);
    ImpostaFontLingua({Pannello, ZoomButton, RiduciButton, AttivaButton, DisattivaButton, EscludiButton,
                       IncludiButton, ChiudiReleButton});

    // Has to follow the creation of the buttons, whose texts and visibility it sets.
    SetButton();
    MettiInPila(kIdFinestraClickRele, gMappaCorrente.Key);

    connect(AttivaButton, &QPushButton::clicked, this, [this] { Comando(static_cast<int>(PulsanteRele::Attiva)); });
    connect(DisattivaButton, &QPushButton::clicked, this,
            [this] { Comando(static_cast<int>(PulsanteRele::Disattiva)); });
    connect(EscludiButton, &QPushButton::clicked, this, [this] { Comando(static_cast<int>(PulsanteRele::Escludi)); });
    connect(IncludiButton, &QPushButton::clicked, this, [this] { Comando(static_cast<int>(PulsanteRele::Includi)); });
    // m_superiore is read at the click and passed by value, so MappaVicina still has the number
    // after the window closes.
    connect(ZoomButton, &QPushButton::clicked, this, [this] { MappaVicina(m_superiore); });
    connect(RiduciButton, &QPushButton::clicked, this, [this] { MappaVicina(m_inferiore); });
    connect(ChiudiReleButton, &QPushButton::clicked, this, &FrmClickRele::ChiudiReleClickAttiva);
    PulsanteEsc(this, ChiudiReleButton);
}

// Commands that do not apply are hidden, while the two map buttons stay in place and are only
// disabled.
void FrmClickRele::SetButton()
{
    const StatoClickRele s = PreparaClickRele();
    TestiLingua& testi = TestiLingua::Istanza();
    Pannello->setTitle(s.Titolo);
    setWindowTitle(s.Titolo.trimmed());
    AttivaButton->setText(testi.Testo(s.TestoAttiva));
    DisattivaButton->setText(testi.Testo(s.TestoDisattiva));
    AttivaButton->setVisible(s.AttivaVisibile);
    DisattivaButton->setVisible(s.DisattivaVisibile);
    EscludiButton->setVisible(s.EscludiVisibile);
    IncludiButton->setVisible(s.IncludiVisibile);
    m_inferiore = s.MappaInferiore;
    m_superiore = s.MappaSuperiore;
    // Only numbers above zero lead to a map: with m_superiore 0 the zoom button is disabled, with
    // 5 it opens map 5.
    ZoomButton->setEnabled(m_superiore > 0);
    RiduciButton->setEnabled(m_inferiore > 0);
}

// The command is carried out while the window is still open, and the window closes whatever the
// outcome, as no result is looked at.
void FrmClickRele::Comando(int pulsante)
{
    EseguiClickRele(static_cast<PulsanteRele>(pulsante));
    ChiudiReleClickAttiva();
}

void FrmClickRele::MappaVicina(qint16 mappa)
{
    // Set to zero before the move, so the map chosen by hand is not opened with the tour still
    // marked as active.
    gGiroMappeAttivo = 0;
    ChiudiReleClickAttiva();
    MostraMappaVicina(mappa);
}

void FrmClickRele::ChiudiReleClickAttiva()
{
    close();
}

// Clears the pointer only if it still names this window, so a replacement already stored by Mostra
// is kept.
void FrmClickRele::Dimentica()
{
    if (g_clickRele == this)
        g_clickRele.clear();
}

} // namespace velkor
