// Routing of ready-made frames to the line: the command senders build a frame
// for a unit and hand it here, and it lands where the link's protocol will
// send it from.
#pragma once

#include <QString>
#include <QtGlobal>

namespace velkor {

// Routes a frame to link `link`:
// - a DIR link hands it to the keypad-bus driver (nothing without one);
// - any other link looks for its first polled device whose address is the
//   character code of the frame's second character; a frame for no device of
//   the link is dropped;
// - an SCH link puts the frame followed by "00" into that device's own ring,
//   any other link into its command ring.
void InstradaFrame(qint16 link, const QString& frame);

} // namespace velkor
