/*
 * Supplies only the OBX settings; EditorePannelloSeriale provides the dialog's behaviour.
 */
#include "links/windows/frmidobx.h"

namespace velkor::links {

FrmIDOBX::FrmIDOBX()
    : EditorePannelloSeriale(QStringLiteral("FrmIDOBX"), TipoLink::OBX, QStringLiteral("Address"), 3,
                             QStringLiteral("17"), QStringLiteral(""), false)
{
}

} // namespace velkor::links
