/*
 * Builds the control window of the selected camera and turns clicks, presses and releases on its
 * buttons into calls on the component. The constructor creates and wires the buttons once;
 * Update_ComandiVRX then reads the selection, the recorder's state and the rights from the
 * component and sets what is visible, enabled and red. The window keeps no copy of the selection,
 * so an update must follow a change for the buttons to show it. Commands to the camera leave
 * through Telemetria as a pair of numbers, with no camera named.
 */
#include "video/vrx/windows/comandi_vrx.h"

#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "video/vrx/telecamera_vrx.h"
#include "video/vrx/windows/pulsanti_camere.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::vrx {

namespace {

constexpr int kTwipPerPixelComandi = 15;

// Press and release pairs of the move buttons, by index (4 opens the preset
// prompt instead).
constexpr std::array<int, 9> kMuoviPremuto = {1280, 1024, 1536, 256, 0, 512, 2304, 2048, 2560};

void Colora(QPushButton* b, bool rosso)
{
    // The empty style sheet takes the red off again, so an update has to call this for the buttons
    // that are not chosen too.
    b->setStyleSheet(rosso ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
}

} // namespace

ComandiVRX::ComandiVRX(TelecameraVRX& componente, QWidget* parent)
    : QWidget(parent, Qt::Window), m_componente(componente)
{
    setObjectName(QStringLiteral("ComandiVRX"));
    auto* layout = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    m_camere = new PulsantiCamere(
        this, griglia, [this](int n) { m_componente.CambiaCamera(n); },
        [this](int n) { m_componente.MostraCameraPriorita3(m_componente.Selezione().first, n); });
    layout->addLayout(griglia);
    auto* risoluzioni = new QHBoxLayout;
    const char* nomi[] = {"Low", "Med", "Hi"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(nomi[i]), this);
        m_risoluzioni[i] = b;
        risoluzioni->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_componente.ImpostaRisoluzione(i);
            // The refresh reads the resolution back from the recorder, so the red follows the
            // component's state and not the click itself.
            Update_ComandiVRX();
        });
    }
    layout->addLayout(risoluzioni);
    m_telemetria = new QWidget(this);
    auto* comandi = new QGridLayout(m_telemetria);
    comandi->setContentsMargins(0, 0, 0, 0);
    const char* testi[] = {"Auto", "Zoom +", "Zoom -", "Wiper", "Focus +", "Focus -",
                           "Aux 1", "Aux 2", "Aux 3", "Iris +", "Iris -"};
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(testi[i]), m_telemetria);
        m_comandi[i] = b;
        // Four to a row from row 3 on, below the move buttons in rows 0 to 2: i = 5 lands in row
        // 4, column 1.
        comandi->addWidget(b, 3 + i / 4, i % 4);
        // Held buttons: a pair on press, another on release; the others on click.
        struct Coppie { int premuto, parPremuto, rilasciato, parRilasciato; };
        // One row per button, in the order of testi, so the two lists must change together. A
        // rilasciato of -1 marks a button that sends once per click. Zoom + (i = 1) sends 4, 16384
        // when pressed and 4, 8 when let go.
        static const std::array<Coppie, 11> coppie = {{{8, 2, -1, 0},
                                                       {4, 16384, 4, 8},
                                                       {4, -32768, 4, 8},
                                                       {7, 1, 7, 0},
                                                       {4, 8192, 4, 4},
                                                       {4, 4096, 4, 4},
                                                       {9, 2, -1, 0},
                                                       {5, 2, -1, 0},
                                                       {6, 2, -1, 0},
                                                       {4, 64, 4, 4},
                                                       {4, 128, 4, 4}}};
        const Coppie c = coppie[i];
        if (c.rilasciato < 0) {
            connect(b, &QPushButton::clicked, this, [this, c] { Telemetria(c.premuto, c.parPremuto); });
        } else {
            connect(b, &QPushButton::pressed, this, [this, c] { Telemetria(c.premuto, c.parPremuto); });
            connect(b, &QPushButton::released, this, [this, c] { Telemetria(c.rilasciato, c.parRilasciato); });
        }
    }
    for (int i = 0; i <= 8; ++i) {
        auto* b = new QPushButton(i == 4 ? QStringLiteral("P") : QString(), m_telemetria);
        m_muovi[i] = b;
        // A 3 x 3 block in columns 4 to 6, right of the other commands: i = 5 goes to row 1,
        // column 6.
        comandi->addWidget(b, i / 3, 4 + i % 3);
        if (i == 4) {
            connect(b, &QPushButton::released, this, [this] { m_componente.ApriPreset(); });
            continue;
        }
        // A corner sends the sum of its two neighbours on the edges: index 0 sends 1280, which is
        // 1024 (index 1) plus 256 (index 3). The 0 at index 4 is not sent, because the loop has
        // already moved on.
        connect(b, &QPushButton::pressed, this, [this, i] { Telemetria(4, kMuoviPremuto[i]); });
        // One release pair serves the eight directions, so it needs no index.
        connect(b, &QPushButton::released, this, [this] { Telemetria(4, 3); });
    }
    layout->addWidget(m_telemetria);
    m_tape = new QPushButton(QStringLiteral("Tape"), this);
    m_tape->setObjectName(QStringLiteral("TapeButton"));
    layout->addWidget(m_tape);
    connect(m_tape, &QPushButton::clicked, this, [this] { m_componente.PassaAPlayback(); });
}

QPushButton* ComandiVRX::CameraButton(int n) const
{
    return m_camere->Pulsante(n);
}

void ComandiVRX::Telemetria(int comando, qint32 parametro)
{
    m_componente.TelemetriaSelezionata(comando, parametro);
}

void ComandiVRX::Update_ComandiVRX()
{
    const auto [r, camera] = m_componente.Selezione();
    // Recorders and cameras count from 1. Without a selection the window stays as it is and is not
    // shown.
    if (r < 1 || camera < 1)
        return;
    const RegistratoreVRX& reg = m_componente.Registratore(r);
    setWindowTitle(reg.descrizione);
    // Right 6 governs the camera buttons, 7 the resolution and telemetry buttons, 8 the switch to
    // playback. The first two groups of buttons, cameras and resolutions, also need a connected
    // recorder.
    const bool diritto6 = m_componente.Diritto(reg.id, camera, 6);
    const bool diritto7 = m_componente.Diritto(reg.id, camera, 7);
    m_camere->Aggiorna(reg.numCamere, reg.connesso && diritto6, camera);
    for (int i = 0; i < 3; ++i) {
        m_risoluzioni[i]->setEnabled(reg.connesso && diritto7);
        Colora(m_risoluzioni[i], i == reg.resolution);
    }
    const bool presente = reg.camere[camera].presente;
    m_telemetria->setVisible(presente);
    m_telemetria->setEnabled(diritto7);
    m_tape->setVisible(!m_componente.PlaybackAperto());
    m_tape->setEnabled(m_componente.Diritto(reg.id, camera, 8));
    // In pixels 266 x 387 with the telemetry block and 266 x 210 without it, as the integer
    // division drops the remainder.
    resize(4000 / kTwipPerPixelComandi, (presente ? 5805 : 3150) / kTwipPerPixelComandi);
    // Opened in the middle of the screen, clear of the main window's menus;
    // an update while it is open leaves it where the operator put it.
    const bool apre = !isVisible();
    // Visibility had to be read before this call, which makes the window visible and would hide
    // the difference between opening and updating.
    show();
    if (apre)
        CentraForm(this);
    RialzaFinestra(this, CausaCorrente(CausaFinestra::Operatore));
}

} // namespace velkor::vrx
