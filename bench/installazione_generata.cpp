/*
 * Builds a console's application folder from three figures: the servers, the peripherals of each,
 * and whether these are complete or bare. GeneraInstallazione drives the run, from the settings
 * file through parameters, links, server databases, outputs and event codes to the picture. The
 * steps share no state in memory and agree only through the numbers they write: peripheral code c
 * of GeneraDBServer is the code that Collegamenti puts on a receiver slot and that Uscite gives
 * relays and a remote control. A change of numbering in one must be made in the others. Errors are
 * not caught here, so a throw stops the remaining steps.
 */
#include "bench/installazione_generata.h"

#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/record_collegamenti.h"

#include <QDir>
#include <QFile>

namespace velkor::banco {

namespace {

// The number is padded to two digits: server 1 gives DBKord01.mdb and server 99 DBKord99.mdb.
QString NomeDBServer(int ServId)
{
    return QStringLiteral("DBKord%1.mdb").arg(ServId, 2, 10, QLatin1Char('0'));
}

// Receiver links ticking every 100 ms, the command timer at 1100 ms, the
// main tick at 100 ms: the parameters of a small centre.
void Parametri(const QString& cartella)
{
    CreaDatabaseDaSchema(cartella, QStringLiteral("cfg.MDB"));
    Database db = Database::Apri(cartella, QStringLiteral("cfg.MDB"));
    // The value of parameter id stands at index id - 1: id 1 is 100, id 5 is 1100, id 8 is 100.
    // The loop below runs to 20, so the array must keep 20 entries.
    const int valori[] = {100, 10, 0, 15, 1100, 0, 0, 100, 0, 0, 10000, 60000, 0, 0, 0, 0, 0, 0, 0, 0};
    InTransazione(db, [&](Database& d) {
        // Rows already in the table go first, so that ids 1 to 20 are the whole content.
        d.Execute(QStringLiteral("DELETE FROM Parametri"));
        for (int id = 1; id <= 20; ++id)
            d.Execute(QStringLiteral("INSERT INTO Parametri (id, valore) VALUES (?, ?)"), {id, valori[id - 1]});
    });
}

// Link 1 is the receiver and link s, from 2 up, leads to server s, so a link's number is also its
// server's. With one server the loop adds nothing and only the receiver is saved.
void Collegamenti(const QString& cartella, const Installazione& inst)
{
    Postazione postazione = PostazioneAutonoma(QStringLiteral("Centrale generata"));
    Tabella1<Collegamento> collegamenti;
    collegamenti.Aggiungi(LinkSeriale(1, TipoLink::LIR, QStringLiteral("Ricevitore")));
    for (int s = 2; s <= inst.server; ++s) {
        Collegamento mon;
        mon.IDseriale = static_cast<qint16>(s);
        mon.tipo = TipoLink::MON;
        mon.Descrizione = QStringLiteral("Server %1").arg(s);
        // Server 2 gets 200 and server 99 gets 9900, which still fits a qint16.
        mon.Porta = static_cast<qint16>(s * 100); // the peer's station code
        mon.Remoto = -1;
        mon.MA = {127, 0, 0, 1};
        collegamenti.Aggiungi(mon);
    }
    SaveCfgSeriale(cartella, collegamenti, postazione);
    SaveCfgSchede(cartella, collegamenti);
    Database db = Database::Apri(cartella, kFileLinks);
    InTransazione(db, [&](Database& d) {
        d.Execute(QStringLiteral("DELETE FROM Controls"));
        // Peripheral c of server 1 sits on slot c of link 1: 10 peripherals give 10 rows, 999 give
        // 31, and codes from 32 up have no slot.
        for (int c = 1; c <= qMin(31, inst.periferiche); ++c)
            d.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) "
                                     "VALUES (1, ?, 1, ?)"),
                      {c, c});
    });
}

// Relays and remote controls are kept per peripheral code, for every server.
void Uscite(const QString& cartella, const Installazione& inst)
{
    CreaDatabaseDaSchema(cartella, QStringLiteral("Rele.MDB"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("Telecom.MDB"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("TrasmDevice.MDB"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("Attuazioni.MDB"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("modifica.mdb"));
    // The five databases are made before this return, so a bare installation has them too, without
    // the rows added below.
    if (!inst.complete)
        return;
    Database rele = Database::Apri(cartella, QStringLiteral("Rele.MDB"));
    InTransazione(rele, [&](Database& d) {
        // Two relays for each code: 999 peripherals give 1998 rows, however many servers there
        // are.
        for (int c = 1; c <= inst.periferiche; ++c) {
            for (int r = 1; r <= 2; ++r)
                d.Execute(QStringLiteral("INSERT INTO Reles (CodPeriferica, NumRele, abilitato, DisAuto, Polarita, "
                                         "Descrizione) VALUES (?, ?, -1, 0, 0, ?)"),
                          {c, r, QStringLiteral("Uscita %1").arg(r)});
        }
    });
    Database telecom = Database::Apri(cartella, QStringLiteral("Telecom.MDB"));
    InTransazione(telecom, [&](Database& d) {
        for (int c = 1; c <= inst.periferiche; ++c) {
            d.Execute(QStringLiteral("INSERT INTO Telecoms (CodPeriferica, NumTelecom, abilitato, DisAuto, "
                                     "Descrizione) VALUES (?, 1, -1, 0, 'Sirena')"),
                      {c});
            // The automatic entry ties remote control 1 of peripheral c to sector 1 and sensor 1
            // of the same peripheral. GeneraDBServer puts sensor 1 in sector 1, so the entry
            // refers to a sensor that exists.
            d.Execute(QStringLiteral("INSERT INTO Telecom (CodPerifTelecomando, NumTelecom, TipoEvento, "
                                     "CodPeriferica, Settore, NumSensore) VALUES (?, 1, 11, ?, 1, 1)"),
                      {c, c});
        }
    });
}

void Eventi(const QString& cartella)
{
    CreaDatabaseDaSchema(cartella, QStringLiteral("codevent.mdb"));
    Database db = Database::Apri(cartella, QStringLiteral("codevent.mdb"));
    InTransazione(db, [&](Database& d) {
        d.Execute(QStringLiteral("DELETE FROM eventi"));
        // Codes 1 to 124 are written alike, with the four flags at -1 and priority 1, so no code
        // differs from another in how it is treated.
        for (int codice = 1; codice <= 124; ++codice)
            d.Execute(QStringLiteral("INSERT INTO eventi (CodEvento, EventodiCentrale, EventoinArchivio, "
                                     "EventoinRicezione, EventoinFiltro, Priorita) VALUES (?, -1, -1, -1, -1, 1)"),
                      {codice});
    });
    CreaDatabaseDaSchema(cartella, QStringLiteral("evtres.mdb"), QStringLiteral("evtres"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("Reports.mdb"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("suoni.MDB"));
}

void ScriviFile(const QString& percorso, const QByteArray& testo)
{
    // Truncation drops the previous content, so generating again into the same folder leaves no
    // old text behind the new.
    QFile file(percorso);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(testo);
}

} // namespace

void GeneraDBServer(const QString& cartella, int ServId, int periferiche, bool complete)
{
    const QString nome = NomeDBServer(ServId);
    // The file name changes with the server while the schema name stays the same, so the server
    // databases share one structure.
    CreaDatabaseDaSchema(cartella, nome, QStringLiteral("datatres"));
    Database db = Database::Apri(cartella, nome);
    // One transaction holds the peripherals with their sectors and sensors: 999 complete ones make
    // 999 x (1 + 8 + 4) = 12987 rows, which would be costly to commit singly.
    InTransazione(db, [&](Database& d) {
        for (int c = 1; c <= periferiche; ++c) {
            d.Execute(QStringLiteral("INSERT INTO Periferiche (codPeriferica, descrizione, breve, locazione, coduso, "
                                     "tipo, Telecomandi, note, MappaTop, MappaLeft) "
                                     "VALUES (?, ?, ?, ?, '1111', ?, ?, '', 100, 100)"),
                      {c, QStringLiteral("Impianto %1-%2").arg(ServId).arg(c), QStringLiteral("Imp %1").arg(c),
                       QStringLiteral("Via %1, %2").arg(c).arg(ServId), complete ? 1 : 0, complete ? -1 : 0});
            // A bare peripheral ends here, with type 0 and no remote controls in the row just
            // written.
            if (!complete)
                continue;
            // Sectors 1 and 2 get Attivo -1, sectors 3 to 8 get 0.
            for (int s = 1; s <= 8; ++s)
                d.Execute(QStringLiteral("INSERT INTO Settori (CodPeriferica, NumSettore, Descrizione, Attivo, "
                                         "CodiceUso, MappaTop, MappaLeft, NoteSett) VALUES (?, ?, ?, ?, '1111', 100, "
                                         "100, '')"),
                          {c, s, QStringLiteral("Settore %1").arg(s), s <= 2 ? -1 : 0});
            // Sensors 1 and 2 go to sector 1, sensors 3 and 4 to sector 2, so none falls in a
            // sector whose Attivo is 0.
            for (int n = 1; n <= 4; ++n)
                d.Execute(QStringLiteral("INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, "
                                         "descrizione, Ntipo, Settore, Zona, Livello, RichiestoAck) "
                                         "VALUES (?, 0, 0, 0, ?, ?, 0, ?, 1, 0, 0)"),
                          {c, n, QStringLiteral("Sensore %1").arg(n), n <= 2 ? 1 : 2});
        }
    });
}

void GeneraInstallazione(const QString& cartella, const Installazione& inst, const QString& dispositivoCom1)
{
    QDir().mkpath(cartella);
    // The links' master keys default to the one of the settings file.
    ScriviFile(QDir(cartella).filePath(QStringLiteral("impostazioni.ini")),
               "[Rete]\nChiaveMasterPredefinita=90690593\n");
    // The file carries the master key, so access is narrowed to its owner. This comes after the
    // write because the file must exist to have its permissions set.
    QFile::setPermissions(QDir(cartella).filePath(QStringLiteral("impostazioni.ini")),
                          QFile::ReadOwner | QFile::WriteOwner);
    Parametri(cartella);
    Collegamenti(cartella, inst);
    for (int s = 1; s <= inst.server; ++s)
        GeneraDBServer(cartella, s, inst.periferiche, inst.complete);
    Uscite(cartella, inst);
    Eventi(cartella);
    // Opening a file for writing does not make its folder, so map must exist before the picture is
    // written.
    QDir(cartella).mkpath(QStringLiteral("map"));
    ScriviFile(QDir(cartella).filePath(QStringLiteral("map/base.svg")),
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 488\">"
               "<rect width=\"640\" height=\"488\" fill=\"#10243c\"/></svg>\n");
    // Without a device porte.ini is not touched: none is made, and one already in the folder stays
    // as it is.
    if (!dispositivoCom1.isEmpty())
        ScriviFile(QDir(cartella).filePath(QStringLiteral("porte.ini")), ("1=" + dispositivoCom1 + "\n").toLocal8Bit());
}

} // namespace velkor::banco
