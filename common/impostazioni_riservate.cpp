#include "common/impostazioni_riservate.h"

#include "common/platform/file_riservati.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace velkor {

QVariant LeggiImpostazioneRiservata(const QString& cartella, const QString& voce)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    if (!QFile::exists(percorso))
        return {};
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    const QVariant valore = impostazioni.value(voce);
    if (valore.typeId() == QMetaType::QStringList)
        return valore.toStringList().join(QLatin1Char(','));
    return valore;
}

bool ScriviImpostazioneRiservata(const QString& cartella, const QString& voce, const QString& valore)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    // A new file is private before the value is in it; the settings writer
    // keeps the mode of the file it replaces.
    if (!CreaFileRiservato(percorso))
        return false;
    QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings impostazioni(percorso, QSettings::IniFormat);
    impostazioni.setValue(voce, valore);
    impostazioni.sync();
    return impostazioni.status() == QSettings::NoError;
}

} // namespace velkor
