// The local time zone, read once per process. Without TZ in the environment
// the C library looks at /etc/localtime again for every local time stamp (a
// file system call per archived row); this layer names that file in TZ when
// the process starts, so the zone is read once and then kept. A change of
// the machine's time zone is seen at the next start of the program; a TZ set
// by whoever started the program is left as it is.
#pragma once

namespace velkor {

// What the start of the process did; called again it does nothing more.
// Returns true when TZ now names the zone file.
bool FissaFusoOrarioLocale();

} // namespace velkor
