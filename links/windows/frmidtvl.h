// FrmIDTVL ("Control ID PAD"), the editor of a Tavelo panel under a TVL link:
// its eprom code "aaa" to "azz", stored in lower case.
#pragma once

#include "links/windows/pannello_seriale.h"

namespace velkor::links {

class FrmIDTVL : public EditorePannelloSeriale {
    Q_OBJECT
public:
    FrmIDTVL();
};

} // namespace velkor::links
