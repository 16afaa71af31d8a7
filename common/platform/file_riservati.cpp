/*
 * Keeps a fixed list of file names and works from it in two ways: it tells whether a path names a
 * listed file, and it sweeps a folder for listed files whose mode grants anything to group or
 * others. Creation sets the mode in the open call itself, while the sweep repairs files already on
 * disk. The sweep hands each match to a helper that checks, tightens and logs it.
 */
#include "common/platform/file_riservati.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace velkor {

namespace {

constexpr QFileDevice::Permissions kSoloProprietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGruppoEAltri = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                   | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                   | QFileDevice::WriteOther | QFileDevice::ExeOther;

void ChiudiFile(const QString& percorso)
{
    const QFileInfo info(percorso);
    // One group or other bit is enough: 0640 goes on, while 0600 and 0700 return here unlogged.
    if (!info.isFile() || (info.permissions() & kGruppoEAltri) == 0)
        return;
    const QString nome = info.fileName();
    // The effective user is compared, so even root only logs another user's file.
    if (info.ownerId() != static_cast<uint>(::geteuid())) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("%1 holds secrets and is open to group or others; it belongs to another user: "
                                 "not changed")
                      .arg(nome));
        return;
    }
    if (!QFile::setPermissions(percorso, kSoloProprietario)) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("%1 holds secrets and is open to group or others: cannot set it to 600").arg(nome));
        return;
    }
    LogErrore(0, 0, NumErrore::Generico,
              QStringLiteral("%1 holds secrets and was open to group or others: set back to 600").arg(nome));
}

} // namespace

const QStringList& NomiFileRiservati()
{
    static const QStringList nomi = {QStringLiteral("Links.mdb"), QStringLiteral("operator.mdb"),
                                     QStringLiteral("VideoCamera.MDB"), QStringLiteral("impostazioni.ini")};
    return nomi;
}

bool FileRiservato(const QString& nomeFile)
{
    // The folder is dropped and the whole name compared: "/a/OPERATOR.MDB" matches,
    // "operator.mdb-wal" does not.
    return NomiFileRiservati().contains(QFileInfo(nomeFile).fileName(), Qt::CaseInsensitive);
}

bool CreaFileRiservato(const QString& percorso)
{
    if (QFileInfo::exists(percorso))
        return true;
    QFile file(percorso);
    // Made with its mode at once: never a moment readable by others.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloProprietario);
}

void ChiudiFileRiservati(const QString& cartella)
{
    try {
        const QDir dir(cartella.isEmpty() ? QStringLiteral(".") : cartella);
        // Listing the folder, rather than probing each name, finds any upper or lower case
        // spelling on a case-sensitive file system.
        for (const QString& voce : dir.entryList(QDir::Files | QDir::Hidden)) {
            for (const QString& nome : NomiFileRiservati()) {
                // The empty suffix stands for the listed file itself.
                for (const char* accanto : {"", "-wal", "-shm", "-journal"}) {
                    if (voce.compare(nome + QLatin1String(accanto), Qt::CaseInsensitive) == 0)
                        ChiudiFile(dir.filePath(voce));
                }
            }
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ChiudiFileRiservati"));
    }
}

} // namespace velkor
