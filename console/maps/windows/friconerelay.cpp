/*
 * Gives the shared icon window its relay settings: icon indexes 0 and 1 in one column with fixed
 * captions, and a single instance kept in a QPointer.
 */
#include "console/maps/windows/friconerelay.h"

#include "console/maps/icone.h"

#include <QPushButton>

namespace velkor {

namespace {

QPointer<FrIconeRelay> g_istanzaFrIconeRelay;

} // namespace

FrIconeRelay* FrIconeRelay::Mostra()
{
    return MostraSopraPrincipale(g_istanzaFrIconeRelay);
}

// A window closed but not yet deleted still fills the pointer, so visibility is checked too and
// such a window counts as not open.
FrIconeRelay* FrIconeRelay::Aperta()
{
    return g_istanzaFrIconeRelay && g_istanzaFrIconeRelay->isVisible() ? g_istanzaFrIconeRelay.data() : nullptr;
}

FrIconeRelay::FrIconeRelay()
    : FinestraIcone(TipoIcona::Relay, {0, 1}, 2, false)
{
    setObjectName(QStringLiteral("FrIconeRelay"));
    ImpIconeButton->setObjectName(QStringLiteral("ImpIconeButton"));
    AnnullaIconeButton->setObjectName(QStringLiteral("AnnullaIconeButton"));
    resize(431, 184);
    ImpostaTesti({364, 365}, 363, 167, 168);
}

} // namespace velkor
