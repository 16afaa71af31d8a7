/*
 * Thin forwarding: one flag read as yes or no, two resets passed on.
 */
#include "console/network/agganci_rete.h"

#include "console/maps/mappa_periferiche.h"

namespace velkor {

bool EditorServerAperto()
{
    return gMappaPerifericheAperta != 0;
}

void ResetAgganciRete()
{
    ResetValoriAnalogici();
    ResetMsgTerminali();
}

} // namespace velkor
