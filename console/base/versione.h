// The console's release: major, minor and revision numbers, shown by the
// information window as "Rel. major.minor.revision".
#pragma once

namespace velkor {

constexpr int kVersioneMaggiore = 1;
constexpr int kVersioneMinore = 0;
constexpr int kVersioneRevisione = 0;

} // namespace velkor
