/*
 * Shows the actions for one point of the reception window in a pop-up of which one at most is
 * current. Opening copies the key, the zone number and the zone key, sets gDestroSensoreAperto and
 * puts the window on the stack; closeEvent reverses the last two. Each button hands the copied
 * values to a function outside the window and closes it.
 */
#include "console/installation/windows/frmdestrosensore.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/base/windows/griglia_pulsanti.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/installation/destro_sensore.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmDestroSensore> g_destro;
} // namespace

FrmDestroSensore* FrmDestroSensore::Mostra(qint16 key, qint16 zona)
{
    // close() runs closeEvent at once, so the old pop-up leaves the stack before the constructor
    // of the new one adds its own entry.
    if (g_destro)
        g_destro->close();
    g_destro = new FrmDestroSensore(key, zona);
    MostraDavanti(g_destro, true);
    return g_destro;
}

FrmDestroSensore* FrmDestroSensore::Aperta()
{
    return g_destro;
}

// gChiaveZonaRicezione is copied on opening, so a later change of the global cannot turn the
// include button to another zone.
FrmDestroSensore::FrmDestroSensore(qint16 key, qint16 zona)
    : QWidget(nullptr, Qt::Dialog)
    , m_key(key)
    , m_zona(zona)
    , m_chiaveZona(gChiaveZonaRicezione)
{
    setObjectName(QStringLiteral("FrmDestroSensore"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(107), this);
    auto* griglia = new QGridLayout(Frame);
    PulsantiInGriglia(griglia, {{&EscludiSensoreButton, "EscludiSensoreButton", testi.Testo(109), 0, 0},
                                {&IncludiButton, "IncludiButton", testi.Testo(572), 0, 1},
                                {&ValoriButton, "ValoriButton", testi.Testo(596), 1, 0},
                                {&ChiudiSensoreButton, "ChiudiSensoreButton", testi.Testo(116), 1, 1}});
    (new QVBoxLayout(this))->addWidget(Frame);
    ImpostaFontLingua({Frame, EscludiSensoreButton, IncludiButton, ValoriButton, ChiudiSensoreButton});

    // The frame names the pressed line's point.
    const QString descrizione = DescrizionePuntoDestro(key, m_chiaveZona);
    // An empty description leaves the general caption from the language text; the window title is
    // taken afterwards, so it matches either way.
    if (!descrizione.isEmpty())
        Frame->setTitle(descrizione);
    setWindowTitle(Frame->title().trimmed());

    gDestroSensoreAperto = -1;
    RegistraFinestra(kIdFinestraDestroSensore, this);
    AddFinestraAttiva(kIdFinestraDestroSensore, key);

    ValoriButton->setVisible(ValoriDisponibili(zona));
    const bool abilitato = EsclusioneAbilitata(key);
    EscludiSensoreButton->setEnabled(abilitato);
    IncludiButton->setEnabled(abilitato);

    connect(EscludiSensoreButton, &QPushButton::clicked, this, [this] {
        // Closed first, so the pop-up is off the stack when the action starts. The members can
        // still be read because WA_DeleteOnClose leaves the deletion to the event loop.
        close();
        EscludiDaDestro(m_key, m_zona);
    });
    connect(IncludiButton, &QPushButton::clicked, this, [this] {
        close();
        IncludiDaDestro(m_key, m_chiaveZona);
    });
    connect(ValoriButton, &QPushButton::clicked, this, [this] {
        // Here the request goes out before the close, while the pop-up is still on the stack.
        ValoriTavelo(m_key, m_zona);
        close();
    });
    connect(ChiudiSensoreButton, &QPushButton::clicked, this, &FrmDestroSensore::close);
    PulsanteEsc(this, ChiudiSensoreButton);
}

void FrmDestroSensore::closeEvent(QCloseEvent* evento)
{
    gDestroSensoreAperto = 0;
    // Only the current pop-up may take an entry off the stack. The pointer is cleared first, so a
    // repeated close event finds it null and does not remove another window's entry.
    if (g_destro == this) {
        g_destro.clear();
        ChiudiFinestraAttiva();
    }
    evento->accept();
}

} // namespace velkor
