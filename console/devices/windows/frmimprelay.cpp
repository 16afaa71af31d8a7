/*
 * Edits one point of a relay card in a window obtained through g_impRelay. Mostra checks the
 * indexes, then Carica fills m_lavoro and the boxes from the point before MostraDavanti brings the
 * window up. Registra collects the boxes back into m_lavoro and passes it to SalvaRelayEditato
 * with the card and point that Carica remembered, so Carica must have run before a save.
 */
#include "console/devices/windows/frmimprelay.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editore_relay.h"
#include "console/devices/windows/editor_entrate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaDispositivo<FrmImpRelay> g_impRelay;
constexpr qint16 kTestoModo = 433;
constexpr qint16 kTestiLed[] = {434, 435, 436};
constexpr qint16 kTestoSecondi = 437;
} // namespace

FrmImpRelay* FrmImpRelay::Mostra(QWidget* chiamante, qint16 scheda, qint16 punto, std::function<void()> registrato)
{
    // The card is tested first because || stops there: gSchedeRelay[scheda] must not be indexed
    // with a bad card number. A refusal returns before any window is opened.
    if (!gSchedeRelay.Valido(scheda) || !gSchedeRelay[scheda].Relays.Valido(punto))
        return nullptr;
    FrmImpRelay* f = g_impRelay.Apri(chiamante);
    f->ImpostaDopoRegistrazione(std::move(registrato));
    f->Carica(scheda, punto);
    MostraDavanti(f, true);
    return f;
}

FrmImpRelay* FrmImpRelay::Esistente()
{
    return g_impRelay.Esistente();
}

FrmImpRelay::FrmImpRelay()
    : EditorDispositivo("FrmImpRelay", "PanelRelays", "RegistraRelayButton", "ChiudiRelayButton", false)
{
    PanelRelays = Pannello;
    RegistraRelayButton = RegistraButton;
    ChiudiRelayButton = ChiudiButton;
    TestiLingua& testi = TestiLingua::Istanza();
    FrmLed = new QGroupBox(testi.Testo(kTestoModo), this);
    FrmLed->setObjectName(QStringLiteral("FrmLed"));
    auto* modi = new QVBoxLayout(FrmLed);
    for (int i = 0; i < 3; ++i) {
        auto* opzione = new QRadioButton(testi.Testo(kTestiLed[i]), FrmLed);
        opzione->setObjectName(QStringLiteral("Led%1").arg(i));
        connect(opzione, &QRadioButton::toggled, this, [this] { MostraSecondi(); });
        Led.push_back(opzione);
        modi->addWidget(opzione);
    }
    LabelSecondi = new QLabel(testi.Testo(kTestoSecondi), FrmLed);
    LabelSecondi->setObjectName(QStringLiteral("LabelSecondi"));
    Secondi = new QLineEdit(FrmLed);
    Secondi->setObjectName(QStringLiteral("Secondi"));
    Secondi->setMaxLength(5);
    auto* durata = new QHBoxLayout;
    durata->addWidget(LabelSecondi);
    durata->addWidget(Secondi);
    durata->addStretch();
    modi->addLayout(durata);
    Scheda0()->addWidget(FrmLed);
    Scheda0()->addStretch();
    ImpostaFontLingua({FrmLed, Led[0], Led[1], Led[2], LabelSecondi, Secondi});
}

void FrmImpRelay::Carica(qint16 scheda, qint16 punto)
{
    m_scheda = scheda;
    m_punto = punto;
    GetRelay(scheda, punto, m_lavoro);
    ImpostaTitolo(TitoloRelay(scheda, punto, m_lavoro.Descrizione));
    Descrizione->setText(m_lavoro.Descrizione);
    Abilitato->setChecked(m_lavoro.abilitato != 0);
    // The three buttons share one parent and so exclude each other; if a record has several flags
    // set, the last one wins. With BLed and TLed both -1, pulse stays selected and a save writes
    // 0, 0, -1.
    Led[0]->setChecked(m_lavoro.FLed != 0);
    Led[1]->setChecked(m_lavoro.BLed != 0);
    Led[2]->setChecked(m_lavoro.TLed != 0);
    Secondi->setText(QString::number(m_lavoro.SLed));
    Entrate->DisAuto->setChecked(m_lavoro.DisAuto != 0);
    // Called explicitly because toggled is emitted only on a change: a window whose Led[2] was
    // already off would get no signal from it.
    MostraSecondi();
    Entrate->Carica(&m_lavoro.Auto, &m_lavoro.NumAuto);
}

void FrmImpRelay::MostraSecondi()
{
    // The size test keeps Led[2] from being read while the constructor is still filling the
    // vector.
    const bool impulso = Led.size() == 3 && Led[2]->isChecked();
    Secondi->setVisible(impulso);
    LabelSecondi->setVisible(impulso);
}

bool FrmImpRelay::Registra()
{
    m_lavoro.Descrizione = Descrizione->text();
    m_lavoro.abilitato = Abilitato->isChecked() ? -1 : 0;
    m_lavoro.FLed = Led[0]->isChecked() ? -1 : 0;
    m_lavoro.BLed = Led[1]->isChecked() ? -1 : 0;
    m_lavoro.TLed = Led[2]->isChecked() ? -1 : 0;
    // Read even when the box is hidden, so a steady or blinking point keeps its stored pulse
    // length.
    LeggiNumeroCasella(Secondi, m_lavoro.SLed);
    m_lavoro.DisAuto = Entrate->DisAuto->isChecked() ? -1 : 0;
    return SalvaRelayEditato(m_scheda, m_punto, m_lavoro);
}

} // namespace velkor
