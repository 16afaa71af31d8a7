// How operator passwords are kept in table operatori of "operator.mdb": a
// salted slow hash (PBKDF2 with HMAC-SHA256) of the password folded to one
// letter case, so that logins still ignore case while the stored text cannot
// be turned back into the password. The stored text names its method and
// carries its iteration count and salt:
//   pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
// Rows written by older installations hold the password scrambled with
// CriptaTesto; VerificaPasswordOperatore still accepts them, and the caller
// rewrites such a row as a hash after the first good login. The console and
// the database maintenance program check passwords with these functions.
#pragma once

#include <QString>

namespace velkor {

// Iterations of a new hash, and the fewest a stored hash may name.
constexpr int kIterazioniPasswordOperatore = 100000;
constexpr int kIterazioniMinimePasswordOperatore = 1000;

// The stored text of a password: spaces at both ends trimmed (as they always
// were), letters folded to one case, a fresh random salt. An empty password
// gives "" (no password). A count below the minimum is raised to it (tests
// make their fixtures with the minimum).
QString HashPasswordOperatore(const QString& password, int iterazioni = kIterazioniPasswordOperatore);

// True when the stored text is a hash of this form (false for the old
// scrambled form and for "").
bool PasswordHashata(const QString& memorizzata);

// True when the typed password matches the stored text, without regard to
// letter case: a hash is recomputed with its own salt and count; the old
// form is unscrambled, trimmed and compared. An empty typed password or an
// empty or unreadable stored text never matches.
bool VerificaPasswordOperatore(const QString& digitata, const QString& memorizzata);

} // namespace velkor
