// The one-shot conversion of the per-device map placements (sensors, slot
// inputs, line sensors, panel relays, cameras, and the sector positions of
// the units) into maps of the maps database. Every map of the workstation is
// replaced: the main map of the server with one item per unit and sector,
// then one map per picture named by a placement, each holding the points and
// cameras placed on it.
#pragma once

namespace velkor {

// Rebuilds gMappe from the placements and stores it in Mappe.MDB in place of
// every map and item there before. Logs "TravasaMappe".
void TravasaMappe();

} // namespace velkor
