#include "console/base/codici_trama.h"

#include "common/chiave_master.h"

#include <QDir>
#include <QSettings>

namespace velkor {

qint16 gModoHex = 0;
qint16 gCodInizio = kCodInizioBinario;
qint16 gCodFine = kCodFineBinario;

bool TrameEsadecimaliImpostate(const QString& cartella)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    if (!QFileInfo::exists(percorso))
        return false;
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    const QString valore = impostazioni.value(QStringLiteral("Seriale/Trame")).toString().trimmed().toLower();
    return valore == QLatin1String("esadecimale") || valore == QLatin1String("hex");
}

void ImpostaCodiciTrama(bool esadecimale)
{
    gModoHex = esadecimale ? -1 : 0;
    gCodInizio = esadecimale ? kCodInizioHex : kCodInizioBinario;
    gCodFine = esadecimale ? kCodFineHex : kCodFineBinario;
}

void ScegliCodiciTrama()
{
    // The ports carry bytes as Latin-1, where 254 and 255 always survive, so
    // binary framing needs no test of a code page; only the setting changes it.
    ImpostaCodiciTrama(TrameEsadecimaliImpostate(QDir::currentPath()));
}

void ResetCodiciTrama()
{
    ImpostaCodiciTrama(false);
}

} // namespace velkor
