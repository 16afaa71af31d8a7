#include "common/chiave_master.h"

#include "common/errore.h"
#include "common/platform/file_riservati.h"
#include "common/registro_errori.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace velkor {

namespace {
const QString kVoce = QStringLiteral("Rete/ChiaveMasterPredefinita");
constexpr int kLunghezzaChiave = 8;
} // namespace

QString ChiaveMasterPredefinita(const QString& cartella)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    if (!QFile::exists(percorso)) {
        LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("error ChiaveMasterPredefinita: missing setting"));
        return {};
    }
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    // An unquoted comma makes the ini reader split the value: join it back.
    const QVariant valore = impostazioni.value(kVoce);
    const QString chiave = valore.typeId() == QMetaType::QStringList ? valore.toStringList().join(QLatin1Char(','))
                                                                     : valore.toString();
    if (chiave.size() != kLunghezzaChiave) {
        LogErrore(0, 0, NumErrore::Generico, QStringLiteral("error ChiaveMasterPredefinita: setting is not 8 characters"));
        return {};
    }
    return chiave;
}

void ImpostaChiaveMasterPredefinita(const QString& cartella, const QString& chiave)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    // A new file is private before the key is in it; the settings writer
    // keeps the mode of the file it replaces.
    CreaFileRiservato(percorso);
    {
        QSettings impostazioni(percorso, QSettings::IniFormat);
        impostazioni.setValue(kVoce, chiave);
        impostazioni.sync();
    }
    QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace velkor
