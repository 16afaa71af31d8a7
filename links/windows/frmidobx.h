// FrmIDOBX ("Control ID PAD"), the editor of a Orbex panel under an OBX link:
// the bus address is fixed at "17".
#pragma once

#include "links/windows/pannello_seriale.h"

namespace velkor::links {

class FrmIDOBX : public EditorePannelloSeriale {
    Q_OBJECT
public:
    FrmIDOBX();
};

} // namespace velkor::links
