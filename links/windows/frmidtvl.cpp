/*
 * Supplies only the TVL settings; EditorePannelloSeriale builds, checks and saves the panel.
 */
#include "links/windows/frmidtvl.h"

namespace velkor::links {

FrmIDTVL::FrmIDTVL()
    : EditorePannelloSeriale(QStringLiteral("FrmIDTVL"), TipoLink::TVL, QStringLiteral("Eprom Code"), 3,
                             QStringLiteral("aaa"), QStringLiteral("aaa..azz"), true)
{
}

} // namespace velkor::links
