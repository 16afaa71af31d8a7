// The window flags of a utility's window drawn without a border: a title bar
// with its caption, to move it by, but no close box, so that its own buttons
// (and Escape) stay the ways out, as they were.
#pragma once

#include <Qt>

namespace velkor::utilita {

inline constexpr Qt::WindowFlags kTitoloSenzaChiusura = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace velkor::utilita
