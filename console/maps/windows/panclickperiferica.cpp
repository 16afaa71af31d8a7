/*
 * Offers, for the unit clicked on the panel, its event lines, a choice of sector and the buttons
 * that lead on from it. Istanza only builds the window; CaricaPanClick then fills it and has to
 * run again for each new unit. The window stores no sector of its own: choosing one goes through
 * SelezionaSettorePanClick, which changes gKeyPannello, and the buttons read that key.
 */
#include "console/maps/windows/panclickperiferica.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/griglia_pulsanti.h"
#include "console/maps/click_mappe.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/pannello.h"
#include "console/maps/vista_mappa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<PanClickperiferica> g_panClick;
constexpr qint16 kTelecomandiDaPannello = 25;
} // namespace

PanClickperiferica* PanClickperiferica::Istanza()
{
    if (!g_panClick)
        g_panClick = new PanClickperiferica();
    return g_panClick;
}

PanClickperiferica* PanClickperiferica::Aperta()
{
    return g_panClick;
}

PanClickperiferica::PanClickperiferica()
    : FinestraClick("PanClickperiferica", nullptr, false)
{
    ListaEventi = new QListWidget(this);
    ListaEventi->setObjectName(QStringLiteral("ListaEventi"));
    FrameSettori = new QGroupBox(this);
    FrameSettori->setObjectName(QStringLiteral("FrameSettori"));
    auto* settori = new QHBoxLayout(FrameSettori);
    // Nine elements make the index equal to the sector number; element 0 stays null and must not
    // be used.
    Settore.assign(9, nullptr);
    for (qint16 s = 1; s <= 8; ++s) {
        Settore[static_cast<size_t>(s)] = new QRadioButton(QString::number(s), FrameSettori);
        Settore[static_cast<size_t>(s)]->setObjectName(QStringLiteral("Settore(%1)").arg(s));
        settori->addWidget(Settore[static_cast<size_t>(s)]);
        // The signal also comes from the button that loses the choice, so only the checked one
        // acts: going from sector 2 to 5 selects 5 once.
        connect(Settore[static_cast<size_t>(s)], &QRadioButton::toggled, this, [s](bool scelto) {
            if (scelto)
                SelezionaSettorePanClick(s);
        });
    }
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(ListaEventi, 0, 0, 1, 5);
    griglia->addWidget(FrameSettori, 1, 0, 1, 5);
    // Captioned at each load (CaricaPanClick).
    PulsantiInGriglia(griglia, {{&MappaButton, "MappaButton", {}, 2, 0},
                                {&SchedaButton, "SchedaButton", {}, 2, 1},
                                {&ComandiButton, "ComandiButton", {}, 2, 2},
                                {&TelecomandiButton, "TelecomandiButton", {}, 2, 3},
                                {&ChiudiPerifericaButton, "ChiudiPerifericaButton", {}, 2, 4}});

    // The key is passed as a function, so that it can be read when it is needed; a value taken
    // here would stay the one of the window's construction.
    CollegaPulsantiUnita(SchedaButton, ComandiButton, TelecomandiButton, [] { return gKeyPannello; },
                         kTelecomandiDaPannello);

    connect(MappaButton, &QPushButton::clicked, this, [this] {
        // Searched before Prosegui runs and captured by value, so the step works on the map of the
        // sector chosen at the click.
        const qint16 mappa = CercaMappaSettore(gKeyPannello);
        Prosegui([mappa] {
            // The step reports whether a map window is really open; with no valid map it returns
            // false and shows nothing.
            if (!MappaValida(mappa))
                return false;
            VisualizzaMappa(mappa);
            return MappaFinestraAperta();
        });
    });
    connect(ChiudiPerifericaButton, &QPushButton::clicked, this, &PanClickperiferica::ChiudiPanClickPeriferica);
    PulsanteEsc(this, ChiudiPerifericaButton);
}

void PanClickperiferica::CaricaPanClick()
{
    TestiLingua& testi = TestiLingua::Istanza();
    MappaButton->setText(testi.Testo(228));
    SchedaButton->setText(testi.Testo(231));
    ComandiButton->setText(testi.Testo(230));
    TelecomandiButton->setText(testi.Testo(229));
    ChiudiPerifericaButton->setText(testi.Testo(227));
    ImpostaFontLingua({ListaEventi, MappaButton, SchedaButton, ComandiButton, TelecomandiButton, ChiudiPerifericaButton});
    setWindowTitle(TitoloPanClick());
    LoadEventiPannello();
    // From sector 8 down: the lowest sector shown ends selected, and its key
    // becomes the panel's key.
    const std::array<bool, 9> mostrati = SettoriPanClick();
    // With sectors 2 and 5 shown, 5 is checked first and then 2, which unchecks 5 because radio
    // buttons with the same parent exclude each other.
    for (qint16 s = 8; s >= 1; --s) {
        QRadioButton* opzione = Settore[static_cast<size_t>(s)];
        // Hidden first, because the window is reused and an earlier unit may have left this sector
        // visible.
        opzione->setVisible(false);
        if (mostrati[static_cast<size_t>(s)]) {
            opzione->setVisible(true);
            opzione->setChecked(true);
            // Called directly as well, since setChecked sends toggled only on a change: when the
            // same sector is still checked from an earlier load, the handler above would not run.
            SelezionaSettorePanClick(s);
        }
    }
}

void PanClickperiferica::LoadEventiPannello()
{
    ListaEventi->clear();
    for (const RigaEventoPannello& riga : EventiPannello()) {
        // Giving the list as parent appends the item and makes the list its owner, so clear()
        // deletes it at the next load.
        auto* voce = new QListWidgetItem(riga.Testo, ListaEventi);
        voce->setData(Qt::UserRole, riga.Indice);
    }
}

void PanClickperiferica::ChiudiPanClickPeriferica()
{
    close();
}

void PanClickperiferica::Dimentica()
{
    // Clears the pointer only if it still names this window, so that a window unloaded late cannot
    // drop a newer one.
    if (g_panClick == this)
        g_panClick.clear();
    gModoSettore = false;
}

} // namespace velkor
