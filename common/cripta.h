// Reversible scrambling of stored passwords and master keys. Operator
// passwords, the server password of terminals and the master keys of the
// workstation, links and slots are stored in this form, so the format is fixed:
// each character has its nibbles swapped and all eight bits inverted, and one
// character of code 0 is appended.
#pragma once

#include <QString>

namespace velkor {

// Trims spaces at both ends, then scrambles.
void CriptaTesto(const QString& testo, QString& criptato);
// Trims spaces at both ends, drops the trailing code 0 and unscrambles.
void DecriptaTesto(const QString& criptato, QString& testo);

QString CriptaTesto(const QString& testo);
QString DecriptaTesto(const QString& criptato);

} // namespace velkor
