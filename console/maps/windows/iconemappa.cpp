/*
 * Sets up the shared icon window for a chosen set of general icons, leaving the editing to the
 * base class.
 */
#include "console/maps/windows/iconemappa.h"

#include "console/maps/icone.h"

#include <QPushButton>

namespace velkor {

namespace {

QPointer<IconeMappa> g_istanzaIconeMappa;

} // namespace

IconeMappa* IconeMappa::Mostra()
{
    return MostraSopraPrincipale(g_istanzaIconeMappa);
}

IconeMappa* IconeMappa::Aperta()
{
    return g_istanzaIconeMappa && g_istanzaIconeMappa->isVisible() ? g_istanzaIconeMappa.data() : nullptr;
}

// The numbers jump from 8 to 12, so list position and icon number part ways: position 9, counting
// from 0, is icon 12.
IconeMappa::IconeMappa()
    : FinestraIcone(TipoIcona::Generale, {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13}, 6, false)
{
    setObjectName(QStringLiteral("IconeMappa"));
    ImpIconeButton->setObjectName(QStringLiteral("ImpIconeButton"));
    AnnullaIconeButton->setObjectName(QStringLiteral("AnnullaIconeButton"));
    resize(431, 416);
    ImpostaTesti({184, 188, 186, 183, 187, 176, 190, 192, 427, 693, 610, 197, 429, 428}, 446, 167, 168);
}

} // namespace velkor
