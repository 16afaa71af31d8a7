/*
 * Sets up the shared icon window for the sensor kind, with the whole range of types in columns of
 * seven. The base class does the editing; this code chooses the icons, texts and button names.
 */
#include "console/maps/windows/frmtipisensori.h"

#include "common/windows/tasto_esc.h"
#include "console/maps/icone.h"

#include <QPushButton>
#include <numeric>

namespace velkor {

namespace {

QPointer<FrmTipiSensori> g_istanzaFrmTipiSensori;
constexpr int kTipiPerColonna = 7;

std::vector<int> TuttiITipi()
{
    // TopIcone is the highest number, not the count: a top of 20 needs 21 entries, filled with
    // 0..20.
    std::vector<int> tipi(static_cast<size_t>(TopIcone(TipoIcona::Sensori) + 1));
    std::iota(tipi.begin(), tipi.end(), 0);
    return tipi;
}

} // namespace

FrmTipiSensori* FrmTipiSensori::Mostra()
{
    return MostraSopraPrincipale(g_istanzaFrmTipiSensori);
}

FrmTipiSensori* FrmTipiSensori::Aperta()
{
    return g_istanzaFrmTipiSensori && g_istanzaFrmTipiSensori->isVisible() ? g_istanzaFrmTipiSensori.data() : nullptr;
}

FrmTipiSensori::FrmTipiSensori()
    : FinestraIcone(TipoIcona::Sensori, TuttiITipi(), kTipiPerColonna, true)
{
    setObjectName(QStringLiteral("FrmTipiSensori"));
    // These are second names for the base class's buttons, not new widgets.
    ImpTipiSensButton = ImpIconeButton;
    AnnullaTipiButton = AnnullaIconeButton;
    PulsanteEsc(this, AnnullaTipiButton);
    ImpTipiSensButton->setObjectName(QStringLiteral("ImpTipiSensButton"));
    AnnullaTipiButton->setObjectName(QStringLiteral("AnnullaTipiButton"));
    resize(608, 416);
    ImpostaTesti({}, 103, 104, 105);
}

} // namespace velkor
