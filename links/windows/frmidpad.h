// FrmIDPAD ("Control ID PAD"), the editor of an X.25 panel under a PAD link:
// any address text of up to 20 characters, proposed "11111111".
#pragma once

#include "links/windows/pannello_seriale.h"

namespace velkor::links {

class FrmIDPAD : public EditorePannelloSeriale {
    Q_OBJECT
public:
    FrmIDPAD();
};

} // namespace velkor::links
