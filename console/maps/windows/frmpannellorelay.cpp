/*
 * Shows one icon per relay and keeps its picture in step with the relay's state. Carica loads the
 * relay list, fills m_stati with "not drawn yet" marks, creates the icons and only then sets the
 * timer interval. TickRelay compares each relay's state with m_stati and redraws the icons that
 * differ. A click leaves the relay's number in gRelaySelezionato, which connects the icons to the
 * on and off buttons.
 */
#include "console/maps/windows/frmpannellorelay.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/stack_finestre.h"
#include "console/maps/icone.h"
#include "console/maps/pannello_relay.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<FrmPannelloRelay> g_istanzaFrmPannelloRelay;

constexpr int kIntervalloRelay = 1500;
constexpr qint16 kEtichettaRelay = 6;
const QString kErroreCaricamentoRelay = QStringLiteral("errore in caricamento Pannello RELAY");

} // namespace

bool MostraFrmPannelloRelay()
{
    return FrmPannelloRelay::Mostra() != nullptr;
}

FrmPannelloRelay* FrmPannelloRelay::Mostra()
{
    return MostraUnica<FrmPannelloRelay>(g_istanzaFrmPannelloRelay, [] { return new FrmPannelloRelay(); });
}

FrmPannelloRelay* FrmPannelloRelay::Aperto()
{
    return g_istanzaFrmPannelloRelay.data();
}

FrmPannelloRelay::FrmPannelloRelay()
    : PannelloIcone(kIdFinestraPannelloRelay, "ImgRelay", "DescrBreveRelay", kEtichettaRelay)
    , TimerRelay(QStringLiteral("error FrmPannelloRelay:TimerRelay"))
{
    setObjectName(QStringLiteral("FrmPannelloRelay"));
    ResetButton = BottoneTitolo("ResetButton", 3840, 1215);
    AccendiButton = BottoneTitolo("AccendiButton", 5160, 1215);
    SpegniButton = BottoneTitolo("SpegniButton", 6480, 1215);
    CurrentRelay = DidascaliaTitolo("CurrentRelay");
    // Without a click there is no relay chosen in this window, so both buttons stay hidden until
    // ClickIcona shows them.
    AccendiButton->setVisible(false);
    SpegniButton->setVisible(false);
    connect(ResetButton, &QPushButton::clicked, this,
            [] { EseguiProtetto(ResetPannelloRelay, QStringLiteral("error FrmPannelloRelay:ResetButton")); });
    connect(AccendiButton, &QPushButton::clicked, this,
            [] { EseguiProtetto(AccendiRelaySelezionato, QStringLiteral("error FrmPannelloRelay:AccendiButton")); });
    connect(SpegniButton, &QPushButton::clicked, this,
            [] { EseguiProtetto(SpegniRelaySelezionato, QStringLiteral("error FrmPannelloRelay:SpegniButton")); });
    TimerRelay.SetHandler([this] { TickRelay(); });
}

void FrmPannelloRelay::Carica()
{
    PassoCaricamento(kErroreCaricamentoRelay, [this] {
        setEnabled(true);
        Apri();
    });
    PassoCaricamento(kErroreCaricamentoRelay, [this] {
        TestiLingua& testi = TestiLingua::Istanza();
        setWindowTitle(testi.Testo(363));
        ResetButton->setText(testi.Testo(355));
        AccendiButton->setText(testi.Testo(356));
        SpegniButton->setText(testi.Testo(357));
        ChiudiPannelloButton->setText(testi.Testo(224));
        ImpostaFontLingua({ResetButton, AccendiButton, SpegniButton, ChiudiPannelloButton});
        // The rights are read once per load, so a change of operator while the panel is open does
        // not alter the buttons.
        const bool abilitati = ComandiRelayAbilitati();
        for (QPushButton* b : {ResetButton, AccendiButton, SpegniButton})
            b->setEnabled(abilitati);
    });
    PassoCaricamento(kErroreCaricamentoRelay,
                     [this] { ImpostaModello(IconaStore(TipoIcona::Relay, 0), LatoIconaPannelloPiccola(gDimIcone)); });
    PassoCaricamento(kErroreCaricamentoRelay, [this] {
        CaricaPannelloRelay();
        // Icons are numbered from 1, so the list has one entry more than there are relays: 3
        // relays give entries 0..3, and TickRelay leaves entry 0 alone.
        m_stati.assign(static_cast<size_t>(gNumPannelloRelay) + 1, -1);
        CreaIcone(gPannelloRelay, gNumPannelloRelay, [](int n) { return EtichettaRelay(n); });
    });
    // Set last, so that ticks begin after the relay list, m_stati and the icons have been
    // prepared.
    PassoCaricamento(kErroreCaricamentoRelay, [this] { TimerRelay.SetInterval(kIntervalloRelay); });
}

void FrmPannelloRelay::TickRelay()
{
    // The relay count, Icone and m_stati are filled by separate calls, so the loop ends at the
    // shortest of the three.
    for (int n = 1; n <= gNumPannelloRelay && static_cast<size_t>(n) < Icone.size() && static_cast<size_t>(n) < m_stati.size();
         ++n) {
        // With -1 remembered, a state of 0 is drawn on the first tick; later ticks skip the icon
        // until the state becomes, say, 1.
        const qint16 stato = IconaRelay(n);
        if (stato == m_stati[static_cast<size_t>(n)])
            continue;
        m_stati[static_cast<size_t>(n)] = stato;
        Icone[static_cast<size_t>(n)]->setPixmap(IconaStore(TipoIcona::Relay, stato));
        Icone[static_cast<size_t>(n)]->setProperty("icona", stato);
    }
}

void FrmPannelloRelay::ClickIcona(int n)
{
    CurrentRelay->setText(DescrizioneRelay(n));
    gRelaySelezionato = static_cast<qint16>(n);
    AccendiButton->setVisible(true);
    SpegniButton->setVisible(true);
}

// Only the selection changes here; the caption and the visibility of the buttons are left to
// ClickIcona.
void FrmPannelloRelay::DoppioClickIcona(int n)
{
    gRelaySelezionato = static_cast<qint16>(n);
}

void FrmPannelloRelay::Scarica()
{
    // Zeroed before the relay list and m_stati go, since TickRelay reads both.
    TimerRelay.SetInterval(0);
    ScaricaPannelloRelay();
    m_stati.clear();
}

} // namespace velkor
