// Bounded reading of the frames and records of the wire protocols.
//
// Frames and records are kept as QStrings of Latin-1 characters, one
// character a byte of the line. Decoders never index such a text themselves:
// they read it through a LettoreTrama, whose positions are 1-based as the
// protocols count them. A read that does not lie wholly inside the text (a
// position past the end, 0 or negative), or that finds something other than
// what it reads (a character beyond Latin-1 for a byte, a character that is not
// a hexadecimal digit in a pair), gives the "missing" value kMancante; a run
// of characters gives an empty text. No read ever touches anything outside the
// text, so a truncated or garbled frame can only be judged, never overrun.
#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>

namespace velkor {

// The decimal value written by the two hexadecimal digits of a byte (0x12 -> 12).
// A digit above 9 counts with its hexadecimal value (0x1A -> 20).
qint16 DaBCD(int byte);
// The byte whose hexadecimal digits are the decimal digits of n, 0..99 (12 -> 0x12).
int InBCD(int n);

class LettoreTrama {
public:
    // The value of every numeric read that has nothing to read.
    static constexpr int kMancante = -1;

    explicit LettoreTrama(QString trama) : m_trama(std::move(trama)) {}

    int Lunghezza() const { return static_cast<int>(m_trama.size()); }
    // True when positions pos .. pos + n - 1 (n >= 1) all lie in the text.
    bool Contiene(int pos, int n = 1) const;

    // The byte at pos, 0..255.
    int Byte(int pos) const;
    // The value 0..255 of the two hexadecimal digits (either case) at pos and
    // pos + 1; kMancante unless both are there and both are such digits.
    int Coppia(int pos) const;
    // The decimal value of the BCD byte at pos (DaBCD).
    int BCD(int pos) const;
    // The decimal value of the BCD byte written as a hexadecimal pair at pos.
    int CoppiaBCD(int pos) const;
    // The value 0..9 of the decimal digit at pos.
    int Cifra(int pos) const;
    // The n characters from pos; an empty text unless all of them lie in the text.
    QString Testo(int pos, int n) const;

private:
    QString m_trama;
};

} // namespace velkor
