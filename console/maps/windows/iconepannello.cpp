/*
 * Configures the shared icon window for the icons of kind Pannello and keeps its one instance,
 * which Mostra hands to the common show routine.
 */
#include "console/maps/windows/iconepannello.h"

#include "console/maps/icone.h"

#include <QPushButton>

namespace velkor {

namespace {

QPointer<IconePannello> g_istanzaIconePannello;

} // namespace

IconePannello* IconePannello::Mostra()
{
    return MostraSopraPrincipale(g_istanzaIconePannello);
}

IconePannello* IconePannello::Aperta()
{
    // A window that exists but is hidden counts as not open, so the caller gets null for it.
    return g_istanzaIconePannello && g_istanzaIconePannello->isVisible() ? g_istanzaIconePannello.data() : nullptr;
}

IconePannello::IconePannello()
    : FinestraIcone(TipoIcona::Pannello, {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13}, 6, false)
{
    setObjectName(QStringLiteral("IconePannello"));
    ImpIconeButton->setObjectName(QStringLiteral("ImpIconeButton"));
    AnnullaIconeButton->setObjectName(QStringLiteral("AnnullaIconeButton"));
    resize(431, 416);
    ImpostaTesti({184, 188, 186, 183, 187, 176, 190, 192, 427, 693, 610, 197, 429, 520}, 455, 167, 168);
}

} // namespace velkor
