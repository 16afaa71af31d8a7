// Authenticated encryption with AES-256-GCM through libcrypto: the sealing of
// the console network's frames and of the secrets stored in the databases.
// A sealed text is the ciphertext followed by its 16-byte tag; opening it
// fails when any bit was altered, or when the key or the nonce differ.
#pragma once

#include <QByteArray>

namespace velkor {

constexpr int kLunghezzaChiaveGcm = 32; // AES-256
constexpr int kLunghezzaNonceGcm = 12;
constexpr int kLunghezzaTagGcm = 16;

// `chiaro` sealed with `chiave` and `nonce` (never used twice with one key);
// empty when libcrypto fails.
QByteArray SigillaGcm(const QByteArray& chiave, const QByteArray& nonce, const QByteArray& chiaro);

// The plain text of `sigillato` into `chiaro`; false when the tag does not
// match or libcrypto fails (`chiaro` is then left as it was).
bool DissigillaGcm(const QByteArray& chiave, const QByteArray& nonce, const QByteArray& sigillato, QByteArray& chiaro);

// `n` bytes from libcrypto's random generator (keys and nonces); empty when
// the generator fails.
QByteArray ByteCasuali(int n);

} // namespace velkor
