// The frame reader of the receiver and field-card links: it gathers the bytes
// of a link's serial port into frames between the start code and the end
// code (gCodInizio, gCodFine), one byte at a time, in the link's runtime
// record (Accumulo, InAccumulo, tramaRicevuta, TramaPronta).
//
// Every call takes all the bytes that wait at the port when it starts, so
// that a link never falls behind its line. For every byte:
// - the start code while no frame is open opens one (Accumulo = the code);
// - any byte while a frame is open is appended, a second start code too;
// - any other byte (an end code without a frame too) is dropped.
// An end code that closes an open frame completes it. What becomes of a
// complete frame depends on whether the link awaits an answer:
// - awaiting one: the frame (start and end codes included) becomes
//   tramaRicevuta and TramaPronta is set; when several complete frames come
//   for one awaited answer, the last one is the answer and the earlier ones
//   are dropped;
// - awaiting none: the frame is dropped, and so is a frame still marked
//   ready from before (it can answer nothing any more).
// Dropped frames are counted in the link's current spell; a spell ends after
// kLettureFineRaffica calls without a dropped frame and is then logged in one
// line, "frames without a poll on link n: k dropped". A spell that lasts
// kLettureRafficaMax calls is logged at that point and counted afresh, so that
// a line that never clears still shows in the log. A frame cut by the end of
// the waiting bytes stays open in Accumulo until the next call.
#pragma once

#include <QtGlobal>

namespace velkor {

struct StatoCollegamento;

// Reader calls without a dropped frame that end a spell.
constexpr qint16 kLettureFineRaffica = 10;
// Reader calls after which a spell still going is logged and counted afresh.
constexpr qint16 kLettureRafficaMax = 600;

// What the reader needs of a port: how many bytes wait, and the oldest one.
class SorgenteByte {
public:
    virtual ~SorgenteByte() = default;
    virtual int InBufferCount() = 0;
    // The oldest waiting byte 0..255, -1 when none waits.
    virtual int LeggiByte() = 0;
};

class PortaSeriale;

// A serial port seen as a byte source.
class SorgentePorta : public SorgenteByte {
public:
    explicit SorgentePorta(PortaSeriale& porta) : m_porta(porta) {}
    int InBufferCount() override;
    int LeggiByte() override;

private:
    PortaSeriale& m_porta;
};

// One call of the reader on a port with the given frame codes; `attesaRisposta`
// tells whether the link awaits an answer. Returns the frames dropped. Errors
// of the port end the call; they are not passed on.
int LeggiTrama(StatoCollegamento& stato, SorgenteByte& porta, int codInizio, int codFine, bool attesaRisposta);

// Counts `scartate` frames dropped by one reader call of link `link` into its
// spell, and logs the spell when it is over.
void ContaTrameSenzaPoll(StatoCollegamento& stato, qint16 link, int scartate);

// The reader on link `link`'s serial port with the console's frame codes,
// with the spell of dropped frames counted and logged. A link without an open
// port reads nothing; errors of the port are cleared without logging.
void LeggiTramaSeriale(qint16 link, bool attesaRisposta);

} // namespace velkor
