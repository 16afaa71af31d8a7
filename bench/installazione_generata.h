// Generated installations for the benchmarks and the tests of scale: an
// application folder of 1..99 servers of 1..999 peripherals each, every
// database made from its schema file and filled in one transaction per
// database.
//
// Server 1 is the local one (a stand-alone workstation, station code 100)
// with a receiver link on COM1 that carries its first 31 peripherals; every
// other server is reached through an enabled MON link (peer on 127.0.0.1).
#pragma once

#include <QString>

namespace velkor::banco {

struct Installazione {
    int server = 1;         // servers 1..server
    int periferiche = 10;   // peripherals 1..periferiche of every server
    // Complete peripherals: intrusion panels with eight sectors, four
    // sensors, two relays and one remote control with an automatic entry.
    // Bare ones: the peripheral row alone (type 0, nothing below it).
    bool complete = true;
};

// Writes the databases of server ServId (DBKord<ServId>.mdb) in `cartella`:
// `periferiche` rows of Periferiche, and for complete peripherals their
// sectors and sensors. Throws the database's error.
void GeneraDBServer(const QString& cartella, int ServId, int periferiche, bool complete);

// Writes a whole application folder: parameters, links, the server
// databases, the outputs of the data folder (relays, remote controls, one
// set per peripheral code as the console keeps them), event codes, the live
// event database and the main window's picture. COM1 is `dispositivoCom1`
// in porte.ini when given. Throws the database's error.
void GeneraInstallazione(const QString& cartella, const Installazione& installazione,
                         const QString& dispositivoCom1 = {});

} // namespace velkor::banco
