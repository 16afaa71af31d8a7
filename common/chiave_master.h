// The default master key of the installation: the key of every link, slot
// and workstation whose stored key is missing, and the key the links program
// writes for a key that is not 8 characters long. It is a setting of the
// installation, not a value of the program: it lives in "impostazioni.ini" of
// the application folder, group [Rete], entry ChiaveMasterPredefinita, which
// the installation (and the demo set-up) writes. The key is never logged or
// shown.
#pragma once

#include "common/impostazioni_riservate.h"

#include <QString>

namespace velkor {

// The default master key set for the installation in `cartella`. When the
// setting is missing or is not 8 characters long, "" (and one entry in the
// error log that names the setting, not its value).
QString ChiaveMasterPredefinita(const QString& cartella);

// Writes the setting (installation, demo set-up, tests); the file is made
// readable by its owner only.
void ImpostaChiaveMasterPredefinita(const QString& cartella, const QString& chiave);

// A folder whose settings have no default master key gets the key a new
// installation starts with (the console, the links program and the demo
// set-up call it before anything reads or writes a key); a setting already
// there, valid or not, is left as it is. False when it cannot be written.
bool AssicuraChiaveMasterPredefinita(const QString& cartella);

} // namespace velkor
