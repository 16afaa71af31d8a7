// Prepares a demo application folder: every database the console reads,
// created from the schema files, with demo parameters, links and peripherals.
// A folder that already holds a database keeps it: the demo can be restarted
// without losing what was done in it.
#include "common/chiave_master.h"
#include "common/errore.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "common/riga_comando.h"
#include "common/video_db.h"
#include "console/base/routine_comuni.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/installation/archivio_periferiche.h"
#include "printer/stampa/stampa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace velkor;

namespace {

// Parameters of a small centre: receiver links ticking every 100 ms, the
// command timer at 1100 ms, the main tick at 100 ms; every live picture of a
// video recorder shown (display divisor 1).
void ParametriDemo(const QString& cartella)
{
    const QString percorso = CreaDatabaseDaSchema(cartella, QStringLiteral("cfg.MDB"));
    Database db = Database::Apri(cartella, QStringLiteral("cfg.MDB"));
    if (db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Parametri")).Intero(QStringLiteral("n")) > 0)
        return;
    const QList<QPair<int, int>> valori = {
        {1, 100}, {2, 10}, {3, 0}, {4, 15}, {5, 1100}, {6, 0}, {7, 0}, {8, 100}, {9, 0}, {10, 0},
        {11, 10000}, {12, 60000}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 1}, {19, 0}, {20, 0}};
    db.BeginTrans();
    for (const auto& v : valori)
        db.Execute(QStringLiteral("INSERT INTO Parametri (id, valore) VALUES (?, ?)"), {v.first, v.second});
    db.CommitTrans();
    std::printf("demo: %s\n", qPrintable(percorso));
}

// The first row of table config: print destination 1 (the events) on LPT1,
// whose device the demo names in porte.ini (a text file of the folder, so
// that the printed lines can be read), and the reception window raised by
// the alarms (zone alarm codes 3, 11, 12, 14) and by a unit not answering
// (21), so that a newcomer sees them arrive; restores, tampers and changes of
// the arming state leave the window where it is.
void ConfigDemo(const QString& cartella)
{
    Database db = Database::Apri(cartella, QStringLiteral("cfg.MDB"));
    if (db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM config")).Intero(QStringLiteral("n")) > 0)
        return;
    QString attiva(kMaxCodFiltro, QLatin1Char('0'));
    for (const int codice : {3, 11, 12, 14, 21})
        attiva[codice - 1] = QLatin1Char('1');
    db.Execute(QStringLiteral("INSERT INTO config (Stampa1, AttivaEv) VALUES (?, ?)"), {kStampanteLPT1, attiva});
}

// A serial link whose one slot (address 1) carries a panel; `unita` is the
// slot's unit code where the family needs one.
Collegamento LinkConUnaCentrale(qint16 id, const QString& tipo, const QString& descrizione,
                                const QString& centrale, const QString& unita = QString())
{
    Collegamento link = LinkSeriale(id, tipo, descrizione);
    Schedino slot;
    InitSlot(slot);
    slot.IDseriale = id;
    slot.IdScheda = 1;
    if (!unita.isEmpty())
        slot.IndPAD = unita;
    slot.Descrizione = centrale;
    link.Schedini.Aggiungi(slot);
    return link;
}

// With --obx: OBX on COM2, the Orbex panel of peripheral 4 (the panel-bus
// driver polls it at bus address 17).
Collegamento LinkOrbexDemo()
{
    return LinkConUnaCentrale(2, TipoLink::OBX, QStringLiteral("Bus Orbex demo"), QStringLiteral("Centrale Orbex"));
}

// With --brk: BRK on COM3, the Brisko panel of peripheral 5.
Collegamento LinkBriskoDemo()
{
    return LinkConUnaCentrale(3, TipoLink::BRK, QStringLiteral("Ricevitore Brisko demo"),
                              QStringLiteral("Centrale Brisko"));
}

// With --tvl: TVL on COM4, the fire panel of peripheral 3 as unit "aab".
Collegamento LinkTaveloDemo()
{
    return LinkConUnaCentrale(4, TipoLink::TVL, QStringLiteral("Linea Tavelo demo"), QStringLiteral("Centrale Tavelo"),
                              QStringLiteral("aab"));
}

// With --dir: DIR on COM5, the console's keypad on the keypad bus of the
// panel of peripheral 6.
Collegamento LinkDirettoDemo()
{
    return LinkConUnaCentrale(5, TipoLink::DIR, QStringLiteral("Bus tastiere demo"),
                              QStringLiteral("Centrale bus tastiere"));
}

// A stand-alone workstation (server 1) with one receiver link on COM1, which
// carries the first demo peripheral, with `orbex` an OBX link on COM2 and
// with `brisko` a BRK link on COM3, with `tavelo` a TVL link on COM4, with
// `diretto` a DIR link on COM5.
void LinkDemo(const QString& cartella, bool orbex, bool brisko, bool tavelo, bool diretto)
{
    if (!Database::TrovaFile(cartella, kFileLinks).isEmpty())
        return;
    Postazione postazione = PostazioneAutonoma(QStringLiteral("Demo"));
    Tabella1<Collegamento> collegamenti;
    collegamenti.Aggiungi(LinkSeriale(1, TipoLink::LIR, QStringLiteral("Ricevitore demo")));
    if (orbex)
        collegamenti.Aggiungi(LinkOrbexDemo());
    if (brisko)
        collegamenti.Aggiungi(LinkBriskoDemo());
    if (tavelo)
        collegamenti.Aggiungi(LinkTaveloDemo());
    if (diretto)
        collegamenti.Aggiungi(LinkDirettoDemo());
    SaveCfgSeriale(cartella, collegamenti, postazione);
    SaveCfgSchede(cartella, collegamenti);
    // The intrusion panel of server 1 (peripheral 1) answers at address 1 of
    // the receiver; COM1 is the device on line "1=" of porte.ini.
    Database db = Database::Apri(cartella, kFileLinks);
    db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
               {1, 1, 1, 1});
    if (orbex)
        db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
                   {1, 4, 2, 1});
    if (brisko)
        db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
                   {1, 5, 3, 1});
    if (tavelo)
        db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
                   {1, 3, 4, 1});
    if (diretto)
        db.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (?, ?, ?, ?)"),
                   {1, 6, 5, 1});
    std::printf("demo: %s\n", qPrintable(QDir(cartella).filePath(kFileLinks)));
}

// Three peripherals of server 1: an intrusion panel with two sectors and a
// few sensors, a plain panel with remote controls, and a receiver panel with
// one analogue slot card; with `orbex` a fourth, an Orbex panel with one
// sector of eight zones; with `brisko` a fifth, a Brisko panel (type 11);
// with `tavelo` the receiver panel has a second module, "M12", in slot 2;
// with `diretto` a sixth, a plain panel served on its keypad bus (every
// partition's texts reach its one key).
void PerifericheDemo(const QString& cartella, bool orbex, bool brisko, bool tavelo, bool diretto)
{
    if (!Database::TrovaFile(cartella, QStringLiteral("DBKord01.mdb")).isEmpty())
        return;
    gPathApp = cartella + QLatin1Char('/');
    gPathDati = gPathApp;
    auto rec = std::make_unique<TPeriferica>();

    clearperiferica(1, 1, *rec);
    rec->Descrizione = QStringLiteral("Banca Popolare - filiale centro");
    rec->Breve = QStringLiteral("Banca centro");
    rec->Locazione = QStringLiteral("Via Roma 1");
    rec->Tipo = 1;
    rec->Settori[0].Attivo = 0;
    rec->Settori[1].Descrizione = QStringLiteral("Uffici");
    rec->Settori[1].Attivo = -1;
    rec->Settori[2].Descrizione = QStringLiteral("Caveau");
    rec->Settori[2].Attivo = -1;
    NewSensore(3, *rec);
    const char* sensori[] = {"Porta ingresso", "Volumetrico uffici", "Sismico caveau"};
    for (int n = 1; n <= 3; ++n) {
        rec->Sensori[n].Descrizione = QString::fromLatin1(sensori[n - 1]);
        rec->Sensori[n].NTipo = 0;
        rec->Sensori[n].Settore = n == 3 ? 2 : 1;
    }
    // The zone alarms of the entrance door (code 12, of the alarm group 111)
    // wait for an operator's acknowledgement.
    rec->Sensori[1].RichiestoAck = -1;
    rec->Sensori[1].Azione1 = QStringLiteral("Chiamare il direttore di filiale");
    rec->Sensori[1].Azione2 = QStringLiteral("Inviare la pattuglia");
    SavePeriferica(*rec);

    clearperiferica(1, 2, *rec);
    rec->Descrizione = QStringLiteral("Magazzino nord");
    rec->Telecomandi = -1;
    rec->ListaTelecomandi[1].abilitato = -1;
    rec->ListaTelecomandi[1].Descrizione = QStringLiteral("Sirena esterna");
    SavePeriferica(*rec);

    clearperiferica(1, 3, *rec);
    rec->Descrizione = QStringLiteral("Centrale incendio - ospedale");
    rec->Tipo = 3;
    rec->NumSlot = NumSlotTipo(3);
    rec->Slot[1].Tipo = 1;
    rec->Slot[1].Linee[1].Descrizione = QStringLiteral("Piano terra");
    rec->Slot[1].Linee[1].NumZone = QStringLiteral("1");
    rec->Slot[1].Linee[1].NomiZone.Ridimensiona(1);
    rec->Slot[1].Linee[1].NomiZone[1] = QStringLiteral("Pronto soccorso");
    if (tavelo) {
        rec->Slot[2].Tipo = 1;
        rec->Slot[2].CodEprom = QStringLiteral("M12");
    }
    SavePeriferica(*rec);

    if (orbex) {
        clearperiferica(1, 4, *rec);
        rec->Descrizione = QStringLiteral("Gioielleria - bus Orbex");
        rec->Tipo = 7;
        rec->Settori[0].Attivo = 0;
        rec->Settori[1].Descrizione = QStringLiteral("Negozio");
        rec->Settori[1].Attivo = -1;
        NewSensore(8, *rec);
        for (int n = 1; n <= 8; ++n) {
            rec->Sensori[n].Descrizione = QStringLiteral("Zona %1").arg(n);
            rec->Sensori[n].NTipo = 0;
            rec->Sensori[n].Settore = 1;
        }
        SavePeriferica(*rec);
    }
    if (brisko) {
        clearperiferica(1, 5, *rec);
        rec->Descrizione = QStringLiteral("Museo civico - ricevitore Brisko");
        rec->Tipo = 11;
        SavePeriferica(*rec);
    }
    if (diretto) {
        clearperiferica(1, 6, *rec);
        rec->Descrizione = QStringLiteral("Farmacia - bus tastiere");
        rec->Tipo = 0;
        SavePeriferica(*rec);
    }
    std::printf("demo: %s\n", qPrintable(QDir(cartella).filePath(QStringLiteral("DBKord01.mdb"))));
}

// With --vrx: a video recorder link (TLC, id 6) with one recorder at a
// loopback address, whose first camera ("Ingresso banca") is shown when the
// console starts; the simulated recorder velkor_simulatore_vrx serves it. A
// folder made before keeps its links and gets the link added, once: a folder
// that already holds the recorder database keeps it.
void VideoDemo(const QString& cartella, const QString& indirizzo)
{
    if (!Database::TrovaFile(cartella, kFileVideoCamera).isEmpty())
        return;
    Tabella1<TRegistratore> registratori;
    TRegistratore r;
    r.idCamera = 1;
    r.Tipo = 1;
    r.NumCamere = CamereDelTipo(1);
    r.Indirizzo = indirizzo;
    r.Descrizione = QStringLiteral("Videoregistratore demo");
    r.Resolution = 1;
    r.Twip = 4800;
    registratori.Aggiungi(r);
    if (!SaveCfgCamera(cartella, registratori))
        throw std::runtime_error("cannot write the video recorder database");
    Database video = Database::Apri(cartella, kFileVideoCamera);
    video.Execute(QStringLiteral("INSERT INTO VideoCameras (idCamera, NumVideoCamera, Abilitato, Descrizione, DisAuto, "
                                 "Avvio, FileName, Secondi, Minuti, ChiudiPreset) "
                                 "VALUES (1, 1, -1, 'Ingresso banca', 0, -1, 'Filename.jpg', 0, 0, 0)"));
    Database links = Database::Apri(cartella, kFileLinks);
    if (links.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Config WHERE Tipo = 'TLC'")).Intero(QStringLiteral("n")) == 0)
        links.Execute(QStringLiteral("INSERT INTO Config (Tipo, Descrizione, IDSeriale, Porta, Baude, Parita, DataBit, "
                                     "StopBit) VALUES ('TLC', 'Videoregistratori demo', 6, 0, '9600', 'N', '8', '1')"));
    std::printf("demo: %s\n", qPrintable(QDir(cartella).filePath(kFileVideoCamera)));
}

} // namespace

// The event codes of a new installation (named, with their groups), every
// other code 1..124 as an unnamed panel event that is archived and shown in
// the reception window, and the empty live event, report and panel-text
// databases.
void EventiDemo(const QString& cartella)
{
    if (Database::TrovaFile(cartella, QStringLiteral("codevent.mdb")).isEmpty()) {
        CreaDatabaseDaSchema(cartella, QStringLiteral("codevent.mdb"));
        Database db = Database::Apri(cartella, QStringLiteral("codevent.mdb"));
        db.BeginTrans();
        for (int codice = 1; codice <= 124; ++codice)
            db.Execute(QStringLiteral("INSERT OR IGNORE INTO eventi (CodEvento, EventodiCentrale, EventoinArchivio, "
                                      "EventoinRicezione, EventoinFiltro, Priorita) VALUES (?, -1, -1, -1, -1, 1)"),
                       {codice});
        db.CommitTrans();
    }
    CreaDatabaseEventi(cartella, QStringLiteral("evtres.mdb"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("Reports.mdb"));
    // The panel output texts the language program edits; empty, so that the
    // console reads no texts of such panels but finds the file at start-up.
    CreaDatabaseDaSchema(cartella, QStringLiteral("langc9.MDB"));
}

// The picture behind the main window.
void ImmagineDemo(const QString& cartella)
{
    QDir(cartella).mkpath(QStringLiteral("map"));
    QFile file(QDir(cartella).filePath(QStringLiteral("map/base.svg")));
    if (file.exists() || !file.open(QIODevice::WriteOnly))
        return;
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 488\">"
               "<rect width=\"640\" height=\"488\" fill=\"#10243c\"/>"
               "<text x=\"320\" y=\"250\" font-size=\"40\" fill=\"#7f9cbf\" text-anchor=\"middle\">"
               "Velkor063</text></svg>\n");
}

// Two site maps of the bank branch: the overview (main map, toolbar button 7)
// with the two sectors of the unit, and the vault with its seismic sensor,
// each on a simple SVG picture of map/.
void MappeDemo(const QString& cartella)
{
    if (!Database::TrovaFile(cartella, QStringLiteral("Mappe.MDB")).isEmpty())
        return;
    QDir(cartella).mkpath(QStringLiteral("map"));
    const auto pianta = [&cartella](const char* nome, const char* disegno) {
        QFile file(QDir(cartella).filePath(QStringLiteral("map/") + QLatin1String(nome)));
        if (file.open(QIODevice::WriteOnly))
            file.write(disegno);
    };
    pianta("filiale.svg",
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">"
           "<rect width=\"600\" height=\"400\" fill=\"#f4f1e8\"/>"
           "<rect x=\"40\" y=\"40\" width=\"320\" height=\"320\" fill=\"none\" stroke=\"#555\" stroke-width=\"4\"/>"
           "<rect x=\"360\" y=\"200\" width=\"200\" height=\"160\" fill=\"none\" stroke=\"#555\" stroke-width=\"4\"/>"
           "<text x=\"200\" y=\"30\" font-size=\"18\" text-anchor=\"middle\">Uffici</text>"
           "<text x=\"460\" y=\"190\" font-size=\"18\" text-anchor=\"middle\">Caveau</text></svg>\n");
    pianta("caveau.svg",
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">"
           "<rect width=\"600\" height=\"400\" fill=\"#eef0f4\"/>"
           "<rect x=\"60\" y=\"60\" width=\"480\" height=\"280\" fill=\"none\" stroke=\"#444\" stroke-width=\"6\"/>"
           "<text x=\"300\" y=\"40\" font-size=\"18\" text-anchor=\"middle\">Caveau</text></svg>\n");
    CreaDatabaseDaSchema(cartella, QStringLiteral("Mappe.MDB"));
    Database db = Database::Apri(cartella, QStringLiteral("Mappe.MDB"));
    db.Execute(QStringLiteral("INSERT INTO Mappe (IdMappa, Abilitato, Descrizione, Livello, MainMappa, NomeFile, Layout, Bmp) "
                              "VALUES (1, -1, 'Banca centro', 0, -1, 'filiale.svg', 'Model', -1), "
                              "(2, -1, 'Banca centro - caveau', 1, 0, 'caveau.svg', 'Model', -1)"));
    // Items: unit 1 sector 1 and 2 on the overview, a link to the vault map,
    // and sensor 3 (zone key kind 9) on the vault map; positions in twips.
    db.Execute(QStringLiteral("INSERT INTO Item (idMappa, TipoItem, \"Left\", \"Top\", Dati) VALUES "
                              "(1, 10, 2700, 2700, '00101'), (1, 10, 6600, 4050, '00102'), (1, 11, 7500, 4050, '002'), "
                              "(2, 10, 1500, 1500, '00102'), (2, 9, 4200, 2700, '001020900003')"));
}

// The names of the 21 sensor types (icon kind 2 of cfgico.mdb), pictures left
// to the built-in ones; a folder that already names its types keeps them.
void TipiSensoriDemo(const QString& cartella)
{
    static const char* const kNomi[] = {
        "Generico",          "Contatto magnetico", "Volumetrico",        "Sismico",
        "Barriera",          "Rottura vetri",      "Rivelatore fumo",    "Rivelatore calore",
        "Pulsante incendio", "Antirapina",         "Allagamento",        "Fuga di gas",
        "Tapparella",        "Doppia tecnologia",  "Perimetrale esterno", "Antimanomissione",
        "Chiave",            "Sirena",             "Tecnologico",        "Temperatura",
        "Altro"};
    CreaDatabaseDaSchema(cartella, QStringLiteral("cfgico.mdb"));
    Database db = Database::Apri(cartella, QStringLiteral("cfgico.mdb"));
    if (db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM icone WHERE tipo = 2")).Intero(QStringLiteral("n")) > 0)
        return;
    db.BeginTrans();
    for (int i = 0; i < 21; ++i)
        db.Execute(QStringLiteral("INSERT INTO icone (tipo, idIcone, FileIcone, Descrizione) VALUES (2, ?, '   ', ?)"),
                   {i, QString::fromUtf8(kNomi[i])});
    db.CommitTrans();
}

// The help files of the languages the program ships; a file already in the
// folder is kept.
void GuidaDemo(const QString& cartella)
{
    for (const QString& nome : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
        const QString destinazione = QDir(cartella).filePath(nome);
        if (!QFile::exists(destinazione) && QFile::copy(QStringLiteral(":/help/") + nome, destinazione))
            QFile::setPermissions(destinazione, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RigaComando riga(QStringLiteral("velkor_demo"),
                     QStringLiteral("Prepares a demo application folder: every database the console reads, with demo\n"
                                    "parameters, links and peripherals. A database already in the folder is kept."));
    riga.Argomento(QStringLiteral("FOLDER"), QStringLiteral("The application folder, made when missing."), true);
    riga.Opzione(QCommandLineOption(QStringLiteral("obx"),
                                    QStringLiteral("Also an OBX link on COM2 with an Orbex panel (peripheral 4).")));
    riga.Opzione(QCommandLineOption(QStringLiteral("brk"),
                                    QStringLiteral("Also a BRK link on COM3 with a Brisko panel (peripheral 5).")));
    riga.Opzione(QCommandLineOption(
        QStringLiteral("tvl"), QStringLiteral("Also a TVL link on COM4 with the fire panel (peripheral 3, unit aab).")));
    riga.Opzione(QCommandLineOption(
        QStringLiteral("dir"), QStringLiteral("Also a DIR link on COM5 on the keypad bus of a panel (peripheral 6).")));
    riga.OpzioneValoreFacoltativo(QStringLiteral("vrx"),
                                  QStringLiteral("Also a TLC link with a video recorder at ADDRESS (default 127.0.0.2), "
                                                 "port 8234, whose camera 1 is shown at start-up."),
                                  QStringLiteral("ADDRESS"));
    if (const std::optional<int> uscita = riga.Esamina())
        return *uscita;
    const bool orbex = riga.Presente(QStringLiteral("obx"));
    const bool brisko = riga.Presente(QStringLiteral("brk"));
    const bool tavelo = riga.Presente(QStringLiteral("tvl"));
    const bool diretto = riga.Presente(QStringLiteral("dir"));
    QString registratore;
    if (const std::optional<QString> vrx = riga.ValoreFacoltativo(QStringLiteral("vrx")))
        registratore = vrx->isEmpty() ? QStringLiteral("127.0.0.2") : *vrx;
    const QStringList cartelle = riga.Argomenti();
    const QString cartella = QDir(cartelle.first()).absolutePath();
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "velkor_demo: cannot create %s\n", qPrintable(cartella));
        return 1;
    }
    RegistroErrori::Istanza().SetCartella(cartella);
    try {
        // The default master key before any link row is written with it.
        if (!AssicuraChiaveMasterPredefinita(cartella))
            throw Errore(NumErrore::ErrorePercorso, QStringLiteral("cannot write the master key setting"));
        ParametriDemo(cartella);
        ConfigDemo(cartella);
        LinkDemo(cartella, orbex, brisko, tavelo, diretto);
        PerifericheDemo(cartella, orbex, brisko, tavelo, diretto);
        EventiDemo(cartella);
        ImmagineDemo(cartella);
        MappeDemo(cartella);
        TipiSensoriDemo(cartella);
        GuidaDemo(cartella);
        if (!registratore.isEmpty())
            VideoDemo(cartella, registratore);
        // The sound slots: an empty table gives the twenty default sounds.
        CreaDatabaseDaSchema(cartella, QStringLiteral("suoni.MDB"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
