/*
 * Writes the editing state to disk and gathers the names of what could not be written.
 * SalvaConfigurazione runs each step whatever the earlier ones gave, and ends with CreaDbServers,
 * which calls CreaDbServer for each server concerned. A failed database creation is logged and
 * shown at once, then travels up as false.
 */
#include "links/salvataggio.h"

#include "common/db_server.h"
#include "common/errore.h"
#include "common/links_db.h"
#include "common/registro_errori.h"
#include "common/schede_relay.h"
#include "common/video_db.h"
#include "links/avvisi.h"
#include "links/gestione_link.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>

namespace velkor::links {

namespace {

// The message of a failed creation of a server database, by error number.
QString MessaggioCopia(int numero)
{
    static const QHash<int, QString> messaggi{
        {57, QStringLiteral("Device I/O error !")},
        {61, QStringLiteral("Disk full !")},
        {52, QStringLiteral("Bad file Name !")},
        {67, QStringLiteral("Too many files !")},
        {68, QStringLiteral("Device unavailable !")},
        {70, QStringLiteral("Write protected disk or locked file !")},
        {71, QStringLiteral("Disk not ready !")},
        {75, QStringLiteral("Path/file access error !")},
        {NumErrore::ErrorePercorso, QStringLiteral("Path not found !")},
    };
    return messaggi.value(numero, QStringLiteral("Error copying database : %1").arg(numero));
}

} // namespace

bool CreaDbServer(qint16 ServId)
{
    // A number outside 1 to 99 is logged but answers true, so it does not make the commit report a
    // failed step.
    if (ServId < 1 || ServId > 99) {
        LogErrore(0, 0, NumErrore::Generico, QStringLiteral("CreaDbServer: no server %1").arg(ServId));
        return true;
    }
    const QString cartella = gPostazione.DBPath.isEmpty() ? gPathApp : gPostazione.DBPath;
    // Override cursors stack up in Qt, so this one needs its own restore; the catch below lets a
    // failed creation reach it before a message appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int numero = 0;
    try {
        CreaDatabaseServer(cartella, ServId);
    } catch (const std::exception& e) {
        numero = NumeroDi(e);
    }
    QGuiApplication::restoreOverrideCursor();
    // Without the template there is nothing to copy, and nothing to say.
    if (numero == 0 || numero == NumErrore::FileNonTrovato)
        return true;
    LogErrore(0, 0, numero, QStringLiteral("Error creating ") + NomeDbServer(ServId));
    Messaggio(MessaggioCopia(numero));
    return false;
}

bool CreaDbServers()
{
    bool tutti = true;
    // The call stands to the left of `&&`, so it runs even when an earlier one failed; the other
    // way round, the first failure would skip the remaining servers.
    if (gPostazione.tipoWKS == RuoloWKS::Server)
        tutti = CreaDbServer(gPostazione.ServId) && tutti;
    for (const Collegamento& c : gCollegamenti) {
        if (c.IDseriale > 0 && c.tipo == TipoLink::MON && c.Remoto != 0)
            tutti = CreaDbServer(c.ServIdPeer) && tutti;
    }
    return tutti;
}

QStringList SalvaConfigurazione()
{
    QStringList falliti;
    if (!ScriviLinks(gPathApp, gCollegamenti, gPostazione))
        falliti << kFileLinks;
    if (!SaveCfgFenlo(gPathApp, gSchedeRelay))
        falliti << kFileRelay;
    if (!SaveCfgCamera(gPathApp, gRegistratori))
        falliti << kFileVideoCamera;
    if (!SaveCfgTape(gPathApp, gControlliTape))
        falliti << kFileVideoTape;
    // One name is added here, however many server databases failed.
    if (!CreaDbServers())
        falliti << QStringLiteral("DBKordNN.mdb");
    return falliti;
}

} // namespace velkor::links
