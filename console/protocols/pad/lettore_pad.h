// The reader of PAD links. A PAD link is a serial line to an X.25 PAD: besides
// the alarm frames of the panels behind it, the PAD writes its prompt "PAD>"
// and service messages in square brackets ("[CLR DTE]"). LeggiTramaPAD reads
// the line one byte at a time into three accumulators of the link's runtime
// record and leaves at most one result in tramaRicevuta:
// - the prompt opens at "P" and ends at ">"; only "PAD>" is a result
//   (MsgPadPronto), any other text ending at ">" is dropped;
// - a service message opens at "[" and takes blanks and the characters "A"
//   to "]"; any other character closes it without a result; "]" ends it
//   (MsgPadPronto);
// - an alarm frame opens at the start code and ends at the end code, both
//   kept (TramaPronta).
// A byte feeds every accumulator, so a frame holding a "P" or "[" opens the
// others as well; the frame's end code still gives the frame. While a result
// is pending nothing is read: the bytes wait in the port. A call reads at most
// the bytes that waited when it began. An accumulator that
// grows past kMaxAccumuloPAD characters without its end is dropped (a line
// of noise cannot grow it without bound).
//
// The tick of a PAD link (TickPAD) drains the port: every frame's body (the
// frame without its start and end codes, the panel record) goes into the
// link's received ring for the record dispatch, and the PAD's own messages
// are taken off so that reading goes on.
//
// While the PAD window is visible, every byte read goes to its input box (as
// two hexadecimal digits and a blank inside a frame, else as a character),
// and every result to its received box ("PAD:" and the message, or "OSP:"
// and the frame's bytes in hexadecimal); the shell fills those ports.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

struct StatoCollegamento;
class SorgenteByte;

constexpr int kMaxAccumuloPAD = 1024;

// What the reader shows on the PAD window.
struct PorteFinestraPAD {
    std::function<bool()> Visibile = [] { return false; };
    std::function<void(const QString& testo)> AggiungiIngresso = [](const QString&) {};
    std::function<void()> SvuotaIngresso = [] {};
    std::function<void(const QString& testo)> MostraRicevuto = [](const QString&) {};
};
PorteFinestraPAD& FinestraPAD();
void CablaFinestraPAD(const PorteFinestraPAD& porte);
void ResetFinestraPAD();

// One call of the reader on a byte source with the given frame codes.
void LeggiTramaPAD(StatoCollegamento& stato, SorgenteByte& porta, int codInizio, int codFine);
// The reader on link `link`'s serial port with the console's frame codes. A
// link without an open port reads nothing; errors are ignored.
void LeggiTramaPAD(qint16 link);

// The reading part of a tick: calls of the reader on `porta`, at most as
// many as the bytes that waited when it began, each frame's body into the
// link's received ring, the PAD's own messages taken off. True when a frame
// came.
bool DrenaPAD(qint16 link, SorgenteByte& porta, int codInizio, int codFine);
// One tick of PAD link `link`: the port drained through the reader (at most
// the bytes that waited when it began), the frames' bodies into the received
// ring, then one record dispatch when something came. Never throws.
void TickPAD(qint16 link);

} // namespace velkor
