// The recorders' login passwords as they are stored in table Camera of
// "VideoCamera.MDB": enciphered with AES-256-GCM under the key of the
// installation's setting [Video] ChiavePasswordRegistratori of
// "impostazioni.ini" (64 hexadecimal digits, readable by the file's owner
// only). A stored password is the marker "$gcm1$" followed by the base64 of a
// random 12-byte nonce, the ciphertext and the tag. A stored value without the
// marker is a password kept in clear by an older program: it reads as it is
// and is enciphered at the next save. An empty password is stored empty.
//
// Without the setting, the first save that has a password to store makes a
// new random key and writes the setting (logged by name, never by value).
// A setting that is present but is not a key is never replaced: the save
// fails and says so, and nothing is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velkor {

inline const QString kMarcaPasswordCifrata = QStringLiteral("$gcm1$");

// True when `salvata` is in the enciphered form.
bool PasswordCifrata(const QString& salvata);

// The key of the installation in `cartella`; empty when the setting is missing
// or is not a key (the latter logged, by the setting's name).
QByteArray ChiavePasswordRegistratori(const QString& cartella);

// The key for a save: the setting's key, or a new one written into the
// setting when there is none. Throws Errore when there is no usable key.
QByteArray ChiavePasswordRegistratoriPerSalvare(const QString& cartella);

// The stored form of `chiaro`; "" stays "". Throws Errore when libcrypto
// fails.
QString CifraPasswordRegistratore(const QByteArray& chiave, const QString& chiaro);

// The password in clear of a stored form: a value without the marker as it
// is; nothing when it is enciphered and the key does not open it (no key,
// another key, or an altered value).
std::optional<QString> DecifraPasswordRegistratore(const QByteArray& chiave, const QString& salvata);

} // namespace velkor
