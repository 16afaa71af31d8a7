// The frame reader of the receiver and field-card links: it gathers the bytes
// of a link's serial port into one frame between the start code and the end
// code (gCodInizio, gCodFine), one byte at a time, in the link's runtime
// record (Accumulo, InAccumulo, tramaRicevuta, TramaPronta).
//
// Rules, for every byte read while bytes wait:
// - the start code while no frame is open opens one (Accumulo = the code);
// - any byte while a frame is open is appended, a second start code too;
// - any other byte is dropped;
// - reading stops right after an end code, whether or not a frame was open.
// When that end code closed an open frame, the frame (start and end codes
// included) becomes tramaRicevuta and TramaPronta is set. At most one frame
// completes per call; a frame cut by an empty input buffer stays open until
// the next call, and the bytes after an end code wait in the port.
#pragma once

#include <QtGlobal>

namespace velkor {

struct StatoCollegamento;

// What the reader needs of a port: how many bytes wait, and the oldest one.
class SorgenteByte {
public:
    virtual ~SorgenteByte() = default;
    virtual int InBufferCount() = 0;
    // The oldest waiting byte 0..255, -1 when none waits.
    virtual int LeggiByte() = 0;
};

// One call of the reader on a port with the given frame codes. Errors of the
// port end the call; they are not passed on.
void LeggiTrama(StatoCollegamento& stato, SorgenteByte& porta, int codInizio, int codFine);

// The reader on link `link`'s serial port with the console's frame codes.
// A link without an open port reads nothing; errors are cleared without
// logging.
void LeggiTramaSeriale(qint16 link);

} // namespace velkor
