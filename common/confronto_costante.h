// Comparison of secrets (proofs, password hashes) in a time that does not
// depend on where the two differ, so that timing tells an attacker nothing.
#pragma once

#include <QByteArray>

namespace velkor {

inline bool UgualiATempoCostante(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace velkor
