/*
 * Removes a peripheral by building, for each database file, a list of parameterised DELETE
 * statements and running them in order. Refusals from all the files of one run are gathered into
 * one text and one error number, which become a single log line. DelPeriferica and
 * DelPerifericaLinks each make such a run. CancellaPerifericaLocale calls both, goes on whatever
 * they return, then clears the state in memory; the trees and the map links come last, after the
 * lists have lost the peripheral.
 */
#include "console/installation/cancellazione_periferica.h"

#include "common/errore.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/db_server.h"
#include "console/base/routine_comuni.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/database_uscite.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/modifica_periferica.h"
#include "console/links/chiavi.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"

#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace velkor {

namespace {

// One database file and the statements to run on it, in the order listed. Folder and name stay
// apart because TrovaFile and Apri take them as a pair.
struct DatabaseCancellazione {
    QString cartella;
    QString nomeFile;
    std::vector<ComandoCancellazione> comandi;
};

ComandoCancellazione ComandoCancellazioneSql(const char* sql, QVariantList parametri)
{
    // The values are bound by position, so `parametri` must follow the order of the question marks
    // in `sql`.
    return {QString::fromLatin1(sql), std::move(parametri)};
}

// The statements of one database, each under its own trap: a refused
// statement does not stop the others. A database or a table that is not
// there holds nothing to delete. A refusal is added to `fallite` (the file,
// the statement with its values and the reason) with its error number.
void EseguiCancellazione(const DatabaseCancellazione& d, QStringList& fallite, int& numero)
{
    // Tested before opening, so that an absent file is not reported as a failed "open".
    if (Database::TrovaFile(d.cartella, d.nomeFile).isEmpty())
        return;
    const auto rifiuto = [&](const QString& cosa, const std::exception& e) {
        fallite << d.nomeFile + QStringLiteral(": ") + cosa + QStringLiteral(" (") + QString::fromUtf8(e.what()) + QLatin1Char(')');
        // Each refusal overwrites the number: the log line carries the number of the last one,
        // while its text lists them all.
        numero = NumeroDi(e);
    };
    // The optional lets the connection outlive the try that opens it: a failed open ends the work
    // on this database, while the statements below are trapped one by one.
    std::optional<Database> db;
    try {
        db.emplace(Database::Apri(d.cartella, d.nomeFile));
    } catch (const std::exception& e) {
        rifiuto(QStringLiteral("open"), e);
        return;
    }
    for (const ComandoCancellazione& c : d.comandi) {
        try {
            db->Execute(c.sql, c.parametri);
        } catch (const std::exception& e) {
            // Only a missing table is passed over in silence; an error with another number is
            // reported and makes the deletion return false.
            if (NumeroDi(e) == NumErrore::TabellaMancante)
                continue;
            // The bound values go into the text after the statement: for server 2 and peripheral
            // 12 the stamp deletion ends with "[2, 12]", followed by the reason in round brackets.
            QStringList valori;
            for (const QVariant& v : c.parametri)
                valori << v.toString();
            rifiuto(c.sql + QStringLiteral(" [") + valori.join(QStringLiteral(", ")) + QLatin1Char(']'), e);
        }
    }
}

// One log line for the statements of a deletion that failed; false then.
bool EseguiCancellazioni(const std::vector<DatabaseCancellazione>& databases)
{
    QStringList fallite;
    int numero = 0;
    for (const DatabaseCancellazione& d : databases)
        EseguiCancellazione(d, fallite, numero);
    // The list of refusals decides the result, not `numero`, which only goes into the log.
    if (fallite.isEmpty())
        return true;
    LogErrore(0, 0, numero, QStringLiteral("Error DelPeriferica: ") + fallite.join(QStringLiteral(", ")));
    return false;
}

// The outputs of a device database of the data folder: the activations
// of its outputs, those it triggers, and its outputs.
DatabaseCancellazione CancellazioneUscite(const QString& nomeFile, qint16 n)
{
    // Table Rele is cleared through two columns. For peripheral 12, a row with CodPerifRele 12 and
    // codperiferica 40 goes with the first statement, one with 40 and 12 with the second; a row
    // with 12 in both is already gone when the second runs.
    return {gPathDati, nomeFile,
            {ComandoCancellazioneSql("DELETE FROM Rele WHERE CodPerifRele = ?", {n}),
             ComandoCancellazioneSql("DELETE FROM Rele WHERE codperiferica = ?", {n}),
             ComandoCancellazioneSql("DELETE FROM Reles WHERE codperiferica = ?", {n})}};
}

} // namespace

bool DelPeriferica(qint16 ServId, qint16 CodPeriferica)
{
    const qint16 n = CodPeriferica;
    try {
        // The path is split into the folder and file name that the list needs. If preparing the
        // database throws, control goes to the catch below before a single statement has run, in
        // this or in another database.
        const QFileInfo server(PreparaDBServer(ServId));
        // The whole list is built before anything is executed. Only the stamp statement binds
        // ServId as well; the others match on the peripheral number alone.
        const std::vector<DatabaseCancellazione> databases = {
            {server.absolutePath(), server.fileName(),
             {ComandoCancellazioneSql("DELETE FROM periferiche WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM settori WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM sensori WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM slot WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM linee WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM zone WHERE codperiferica = ?", {n})}},
            {gPathDati, kFileModifica, {ComandoCancellazioneSql("DELETE FROM periferiche WHERE ServId = ? AND codperiferica = ?", {ServId, n})}},
            {gPathDati, kFileTelecom,
             {ComandoCancellazioneSql("DELETE FROM Telecom WHERE CodPerifTelecomando = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM Telecom WHERE codperiferica = ?", {n}),
              ComandoCancellazioneSql("DELETE FROM Telecoms WHERE codperiferica = ?", {n})}},
            CancellazioneUscite(kFileRele, n),
            CancellazioneUscite(kFileAttuazioni, n),
            CancellazioneUscite(kFileTrasmDevice, n),
            {gPathApp, QStringLiteral("Relay.MDB"), {ComandoCancellazioneSql("DELETE FROM Relay WHERE codperiferica = ?", {n})}},
            {gPathApp, QStringLiteral("VideoTape.MDB"), {ComandoCancellazioneSql("DELETE FROM VideoTape WHERE codperiferica = ?", {n})}},
            {gPathApp, QStringLiteral("VideoCamera.MDB"), {ComandoCancellazioneSql("DELETE FROM VideoCamera WHERE codperiferica = ?", {n})}},
        };
        return EseguiCancellazioni(databases);
    } catch (const std::exception& e) {
        // Reached by failures outside the traps of the single statements, such as one from
        // PreparaDBServer.
        LogErrore(e, QStringLiteral("Error DelPeriferica"));
        return false;
    }
}

bool DelPerifericaLinks(qint16 ServId, qint16 CodPeriferica)
{
    // Here the number is bound first and the server second, the reverse of the stamp statement in
    // DelPeriferica.
    return EseguiCancellazioni({{gPathApp, kFileLinks,
                                {ComandoCancellazioneSql("DELETE FROM controls WHERE codperiferica = ? AND servId = ?", {CodPeriferica, ServId}),
                                 ComandoCancellazioneSql("DELETE FROM terminals WHERE codperiferica = ? AND servId = ?",
                                         {CodPeriferica, ServId})}}});
}

void CancellaPerifericaLocale(qint16 CodPeriferica)
{
    const qint16 ServId = gPostazione.ServId;
    // Both results are dropped: refusals are already logged, and the steps in memory must follow
    // in either case.
    DelPeriferica(ServId, CodPeriferica);
    DelPerifericaLinks(ServId, CodPeriferica);
    EseguiProtetto([&] { RemovePeriferica(ServId, CodPeriferica); }, QStringLiteral("Error DelPeriferica"));
    EseguiProtetto([&] {
        // The on-line entry no longer answers for the pair: a later record
        // of that number finds no peripheral.
        for (int i = 1; i <= gNumPerOnLine; ++i) {
            // A reference, so that the entry itself is changed. It is blanked in place:
            // gNumPerOnLine and the positions of the other entries stay as they are, and the loop
            // runs on, so a second entry with the same pair is blanked too.
            TPeriferica& voce = gListaPerOnLine[i];
            if (voce.ServId == ServId && voce.CodPeriferica == CodPeriferica) {
                voce.ServId = 0;
                voce.CodPeriferica = 0;
            }
        }
    }, QStringLiteral("Error DelPeriferica"));
    EseguiProtetto([&] { TogliListaTotale(ServId, CodPeriferica); }, QStringLiteral("Error DelPeriferica"));
    // The rebuilding starts only after TogliListaTotale, so that it works on lists without the
    // peripheral.
    EseguiProtetto(CreaTreeTelecomandi, QStringLiteral("Error DelPeriferica"));
    EseguiProtetto(CreaTreeRelePeriferica, QStringLiteral("Error DelPeriferica"));
    EseguiProtetto(AggiornaListaMappe, QStringLiteral("Error DelPeriferica"));
    EseguiProtetto(RicollegaItemMappe, QStringLiteral("Error DelPeriferica"));
}

} // namespace velkor
