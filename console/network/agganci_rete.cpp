#include "console/network/agganci_rete.h"

namespace velkor {

bool EditorServerAperto()
{
    return false;
}

void ResetAgganciRete()
{
    ResetValoriAnalogici();
    ResetMsgTerminali();
}

} // namespace velkor
