/*
 * Supplies only the PAD settings; building, checking and saving belong to EditorePannelloSeriale.
 */
#include "links/windows/frmidpad.h"

namespace velkor::links {

FrmIDPAD::FrmIDPAD()
    : EditorePannelloSeriale(QStringLiteral("FrmIDPAD"), TipoLink::PAD, QStringLiteral("Address"), 20,
                             QStringLiteral("11111111"), QStringLiteral(""), true)
{
}

} // namespace velkor::links
