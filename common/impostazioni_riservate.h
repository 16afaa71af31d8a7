// The private settings of the installation: "impostazioni.ini" in the
// application folder, readable and writable by its owner only. It holds the
// secrets that are settings of the installation rather than values of the
// program (the default master key, the key of the recorders' passwords),
// which the installation, the demo set-up and the programs themselves write.
// Values are never logged or shown.
#pragma once

#include <QString>
#include <QVariant>

namespace velkor {

// Name of the settings file in the application folder.
inline const QString kFileImpostazioni = QStringLiteral("impostazioni.ini");

// The value of `voce` ("Gruppo/Nome") in the settings of `cartella`; a null
// QVariant when the file or the entry is missing. An unquoted comma splits a
// value in the ini reader: a list comes back joined by commas.
QVariant LeggiImpostazioneRiservata(const QString& cartella, const QString& voce);

// Writes `voce`; the file is made (or made again) readable by its owner
// only, before the value is in it. False when the file cannot be written.
bool ScriviImpostazioneRiservata(const QString& cartella, const QString& voce, const QString& valore);

} // namespace velkor
