// Hooks not yet wired: the rebuilds of the automatic-activation search trees
// of remote controls and panel relays. The issue of the automatic-activation
// trees writes their bodies; until then they do nothing, and saving a
// peripheral calls them where the trees must follow its outputs.
#pragma once

namespace velkor {

// Rebuilds the remote-control tree from the on-line peripherals.
void CreaTreeTelecomandi();
// Rebuilds the panel-relay tree from the on-line peripherals.
void CreaTreeRelePeriferica();

} // namespace velkor
