/*
 * Checks the routines that load and save links, their slots and the workstation record of the
 * Links database. The tests insert rows by SQL or fill records in memory, run a load or save, then
 * compare the records, the raw rows and the log. Slots are hung on links already in memory, so
 * they are loaded after them. Saving is tried through the separate savers and through ScriviLinks,
 * which writes everything in one transaction. Tables of records count from 1, and a record whose
 * id is -1 is a deleted one that must not be written.
 */
#include "common/cripta.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QFile>
#include <QSettings>

namespace velkor {
namespace {

using prova::AggiungiRiga;
using prova::kChiaveProva;

// Holds the link table and the workstation that the tests load into and save from. The folder, the
// log access and the file helpers come from the base class.
class LinksDbTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the Links database is prepared in the same folder.
        CartellaProva::SetUp();
        prova::PreparaLinks(Cartella());
    }
    QString Cartella() const { return m_dir.path(); }

    // The links and workstation as the console reads them at start-up.
    void Leggi()
    {
        // The slots come last because LoadCfgSchedini puts them into the links that LoadCfgSeriali
        // has just read; with an empty link table there would be nowhere to hang them.
        LoadCfgPostazione(Cartella(), m_postazione);
        LoadCfgSeriali(Cartella(), m_link, m_postazione);
        LoadCfgSchedini(Cartella(), m_link, m_postazione);
    }

    // Gives the first column of the first row, or a null QVariant when there is no row. A caller
    // that uses toInt() sees 0 in both cases, so row counts are asked with COUNT, which gives one
    // row even for an empty table.
    QVariant Valore(const QString& sql) const
    {
        // The Database is a temporary that ends with this statement; the record set keeps what it
        // needs and can still be read on the next line.
        const Recordset rs = Database::Apri(Cartella(), kFileLinks).Snapshot(sql);
        return rs.Eof() ? QVariant() : rs.Campo(rs.Colonne().first());
    }

    // Counted from 1: m_link[1] is the first link, and the Schedini of a link count the same way.
    Tabella1<Collegamento> m_link;
    Postazione m_postazione;
};

TEST_F(LinksDbTest, UnLinkLIRSuCOM1ConISuoiSchedini)
{
    // The station code joins two numbers, 100 * server + terminal: 302 stands for server 3 and
    // terminal 2, which the checks on the link and its slot expect below.
    AggiungiRiga(Cartella(), "CfgWKS", {{"Descrizione", "Centrale"}, {"IdWKS", 302}, {"TipoWKS", 2}});
    // MK is left out and so is Null. The texts carry blanks, TimeOut is 0 and conferma is 1, so
    // that the loader has something to adjust: it trims, raises the TimeOut to 1 and turns yes
    // into -1.
    AggiungiRiga(Cartella(), "Config",
                 {{"Tipo", "LIR"}, {"Descrizione", "  Ricevitore nord  "}, {"IDSeriale", 4}, {"Porta", 1}, {"Baude", "9600 "},
                  {"Parita", "N"}, {"DataBit", "8"}, {"StopBit", "1"}, {"TimeOut", 0}, {"MA0", 10}, {"MA1", 0}, {"MA2", 0},
                  {"MA3", 7}, {"livello", 2}, {"conferma", 1}});
    // A TimeOut of -3 must come out as 1, while the 5 of the next slot is kept. FiltroEventi is
    // Null here and set there, which shows the default and a stored value side by side.
    AggiungiRiga(Cartella(), "Schedini",
                 {{"IDseriale", 4}, {"IDscheda", 12}, {"Descrizione", " Banca "}, {"IndPAD", " 123 "}, {"TimeOut", -3},
                  {"SA0", 1}, {"SA1", 2}, {"SA2", 3}, {"SA3", 4}});
    AggiungiRiga(Cartella(), "Schedini", {{"IDseriale", 4}, {"IDscheda", 13}, {"TimeOut", 5}, {"FiltroEventi", "101"}});
    // Not read: no address, or a link that does not exist.
    AggiungiRiga(Cartella(), "Schedini", {{"IDseriale", 4}, {"IDscheda", 0}});
    AggiungiRiga(Cartella(), "Schedini", {{"IDseriale", 9}, {"IDscheda", 5}});

    Leggi();

    // An ASSERT, because the reference taken next needs the record to exist.
    ASSERT_EQ(m_link.Conta(), 1);
    const Collegamento& c = m_link[1];
    EXPECT_EQ(c.tipo, "LIR");
    EXPECT_EQ(c.Descrizione, "Ricevitore nord");
    EXPECT_EQ(c.IDseriale, 4);
    EXPECT_EQ(c.Porta, 1);
    EXPECT_EQ(QStringList({c.Baude, c.Parita, c.DataBit, c.StopBit}).join(','), "9600,N,8,1");
    EXPECT_EQ(c.TimeOut, 1);
    // Joined from MA0 to MA3: 10, 0, 0 and 7.
    EXPECT_EQ(c.IndirizzoIP, "10.0.0.7");
    EXPECT_EQ(c.livello, 2);
    EXPECT_EQ(c.conferma, -1); // yes/no reads as -1
    EXPECT_EQ(c.Remoto, 0);
    // A LIR link takes its peer from the workstation: 302 / 100 is 3 and the remainder is 2. The
    // slot below gets the same pair.
    EXPECT_EQ(c.ServIdPeer, 3);
    EXPECT_EQ(c.TerminalePeer, 2);
    EXPECT_EQ(c.MK, kChiaveProva); // Null key

    ASSERT_EQ(c.NumSchedini(), 2);
    const Schedino& s = c.Schedini[1];
    EXPECT_EQ(s.IDseriale, 4);
    EXPECT_EQ(s.IdScheda, 12);
    EXPECT_EQ(s.Descrizione, "Banca");
    EXPECT_EQ(s.IndPAD, "123");
    EXPECT_EQ(s.timeout, 1);
    EXPECT_EQ(s.FiltroEventi, "1"); // Null keeps the default
    EXPECT_EQ(s.IndirizzoIP, "1.2.3.4");
    // No port is given for the slot; the value expected is its IDscheda, 12.
    EXPECT_EQ(s.PortaBase, 12);
    EXPECT_EQ(s.ServId, 3);
    EXPECT_EQ(s.NumTerminale, 2);
    EXPECT_EQ(s.MK, kChiaveProva);
    EXPECT_EQ(c.Schedini[2].IdScheda, 13);
    EXPECT_EQ(c.Schedini[2].timeout, 5);
    EXPECT_EQ(c.Schedini[2].FiltroEventi, "101");
    // The two rows that were skipped are not reported as errors.
    EXPECT_TRUE(RigheLog().isEmpty());
}

// The peer numbers have three sources. A MON link splits its Porta, 1203 into 12 and 3; a TER link
// splits the station code, 100 into 1 and 0; a slot of a TER link splits its own IDscheda, again
// 1203 into 12 and 3.
TEST_F(LinksDbTest, NumeriDelPeerSuMONEDelTerminaleSuTER)
{
    AggiungiRiga(Cartella(), "CfgWKS", {{"IdWKS", 100}, {"TipoWKS", 1}});
    AggiungiRiga(Cartella(), "Config", {{"Tipo", "MON"}, {"IDSeriale", 1}, {"Porta", 1203}, {"Remoto", -1}});
    AggiungiRiga(Cartella(), "Config", {{"Tipo", "TER"}, {"IDSeriale", 2}});
    // Two links with one id: the slot goes to the last.
    AggiungiRiga(Cartella(), "Config", {{"Tipo", "TER"}, {"IDSeriale", 2}});
    // Remoto is stored as 1 here and as -1 on the MON link; both must read as -1.
    AggiungiRiga(Cartella(), "Schedini", {{"IDseriale", 2}, {"IDscheda", 1203}, {"Remoto", 1}});

    Leggi();

    ASSERT_EQ(m_link.Conta(), 3);
    EXPECT_EQ(m_link[1].ServIdPeer, 12);
    EXPECT_EQ(m_link[1].TerminalePeer, 3);
    EXPECT_EQ(m_link[1].Remoto, -1);
    EXPECT_EQ(m_link[2].ServIdPeer, 1);
    EXPECT_EQ(m_link[2].TerminalePeer, 0);
    EXPECT_EQ(m_link[2].NumSchedini(), 0);
    ASSERT_EQ(m_link[3].NumSchedini(), 1);
    EXPECT_EQ(m_link[3].Schedini[1].ServId, 12);
    EXPECT_EQ(m_link[3].Schedini[1].NumTerminale, 3);
    EXPECT_EQ(m_link[3].Schedini[1].Remoto, -1);
}

TEST_F(LinksDbTest, PostazioneDaCfgWKS)
{
    // An empty table: station code 10, stand-alone.
    Leggi();
    // The default code 10 is split like any other: 10 / 100 gives server 0 and the remainder gives
    // terminal 10.
    EXPECT_EQ(m_postazione.IdWKS, 10);
    EXPECT_EQ(m_postazione.ServId, 0);
    EXPECT_EQ(m_postazione.NumTerminale, 10);
    EXPECT_EQ(m_postazione.tipoWKS, 0);
    EXPECT_TRUE(m_postazione.DBPath.isEmpty());
    EXPECT_EQ(m_link.Conta(), 0);
    // Empty tables are a normal state, so nothing is logged.
    EXPECT_TRUE(RigheLog().isEmpty());

    struct Caso {
        QVariant dbPath;
        QString atteso;
    };
    // Blanks are trimmed and a final slash is added when it is lacking, without doubling one that
    // is there. An empty or Null path stays empty and must not turn into "/", which would point at
    // the root.
    for (const Caso& caso : {Caso{" /srv/dati ", "/srv/dati/"}, Caso{"/srv/dati/", "/srv/dati/"}, Caso{"", ""}, Caso{QVariant(), ""}}) {
        // The row of the previous round goes away first, so that the loader finds just the one of
        // this case.
        Database::Apri(Cartella(), kFileLinks).Execute("DELETE FROM CfgWKS");
        AggiungiRiga(Cartella(), "CfgWKS",
                     {{"Descrizione", "Sala"}, {"DBPath", caso.dbPath}, {"IdWKS", 1203}, {"TipoWKS", 3}, {"MK", CriptaTesto("")}});
        // A fresh record in each round, so that no value of the previous case can make a check
        // pass.
        Postazione p;
        LoadCfgPostazione(Cartella(), p);
        EXPECT_EQ(p.DBPath, caso.atteso) << caso.dbPath.toString().toStdString();
        EXPECT_EQ(p.ServId, 12);
        EXPECT_EQ(p.NumTerminale, 3);
        EXPECT_EQ(p.tipoWKS, 3);
        EXPECT_EQ(p.Descrizione, "Sala");
        // Only a Null key takes the default: an empty stored key stays empty.
        EXPECT_EQ(p.MK, "");
    }
}

// With no file to open, both loads log their error and leave defaults behind instead of throwing
// to the caller.
TEST_F(LinksDbTest, DatabaseMancante)
{
    QFile::remove(Percorso(kFileLinks));
    // A link left over from before: the failed load must still empty the table, or the console
    // would go on with old links.
    m_link.Aggiungi(Collegamento{});
    Leggi();
    EXPECT_EQ(m_link.Conta(), 0);
    EXPECT_EQ(m_postazione.IdWKS, 10);
    EXPECT_TRUE(LogContiene({"Error loading serial settings"}));
    EXPECT_TRUE(LogContiene({"Error loading wks settings"}));
    // SQLite makes a missing file when it opens one for writing, so the loaders must find the file
    // first and give up without it.
    EXPECT_FALSE(QFile::exists(Percorso(kFileLinks)));
}

TEST_F(LinksDbTest, ChiavePredefinitaMancanteNonSiVedeNelRegistro)
{
    // The row has no MK, so the loader has to turn to the default key of the settings file.
    AggiungiRiga(Cartella(), "Config", {{"Tipo", "LIR"}, {"IDSeriale", 1}});
    // Without the settings file there is no default key; the link is loaded all the same, with an
    // empty MK, and the log names the setting.
    QFile::remove(Percorso(kFileImpostazioni));
    Leggi();
    ASSERT_EQ(m_link.Conta(), 1);
    EXPECT_EQ(m_link[1].MK, "");
    EXPECT_TRUE(LogContiene({"ChiaveMasterPredefinita"}));

    // A setting of the wrong length is no key either; the log never shows it.
    ImpostaChiaveMasterPredefinita(Cartella(), "1234567");
    Leggi();
    EXPECT_EQ(m_link[1].MK, "");
    for (const QString& riga : RigheLog())
        EXPECT_FALSE(riga.contains("1234567") || riga.contains(kChiaveProva)) << riga.toStdString();
}

// Without a valid default key a row whose own key is not 8 characters long is
// refused, never stored with an empty key, and the log names the setting.
TEST_F(LinksDbTest, SenzaChiavePredefinitaNessunaRigaConChiaveVuota)
{
    // MK is not set on this link, so storing it depends on the default key.
    Collegamento mon;
    mon.tipo = "MON";
    mon.IDseriale = 1;
    m_link.Aggiungi(mon);
    // The workstation has a key of 8 characters, so it is the link's key that causes the refusal.
    m_postazione.MK = QStringLiteral("12345678");
    // The empty text stands for no settings file at all, the other one for a setting of 7
    // characters, one too short.
    for (const char* impostazione : {"", "1234567"}) {
        QFile::remove(Percorso(kFileImpostazioni));
        if (*impostazione)
            ImpostaChiaveMasterPredefinita(Cartella(), impostazione);
        QString passo;
        EXPECT_FALSE(ScriviLinks(Cartella(), m_link, m_postazione, &passo)) << impostazione;
        // The separate saver must refuse the row as well; the count that follows covers both
        // calls.
        SaveCfgSeriale(Cartella(), m_link, m_postazione);
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM Config").toInt(), 0) << impostazione;
        EXPECT_TRUE(LogContiene({"[Rete] ChiaveMasterPredefinita", kFileImpostazioni}));
    }
    // The same records are stored once the default key is valid, and the row then holds that key
    // in its encrypted form.
    ImpostaChiaveMasterPredefinita(Cartella(), kChiaveProva);
    ASSERT_TRUE(ScriviLinks(Cartella(), m_link, m_postazione));
    EXPECT_EQ(Valore("SELECT MK FROM Config").toString(), CriptaTesto(kChiaveProva));
}

// A folder gets the default key a new installation starts with only when its
// settings have none; any other entry of the file stays.
TEST_F(LinksDbTest, UnaCartellaSenzaChiavePredefinitaRiceveQuellaIniziale)
{
    // The content of the settings file before the call and the key expected in it afterwards.
    struct Caso {
        const char* file; // nullptr: no settings file
        const char* chiave;
    };
    // The first two cases have no key entry and receive the initial one. The last two have an
    // entry and keep it, even the one of a single character: its presence counts, not its length.
    for (const Caso& c : {Caso{nullptr, "90690593"}, Caso{"[Seriale]\nTrame=hex\n", "90690593"},
                          Caso{"[Rete]\nChiaveMasterPredefinita=11223344\n", "11223344"},
                          Caso{"[Rete]\nChiaveMasterPredefinita=x\n", "x"}}) {
        QFile::remove(Percorso(kFileImpostazioni));
        if (c.file)
            ScriviFile(kFileImpostazioni, c.file);
        EXPECT_TRUE(AssicuraChiaveMasterPredefinita(Cartella()));
        // Read again from disk through QSettings, where "Rete/..." means the key in the [Rete]
        // section.
        const QSettings letto(Percorso(kFileImpostazioni), QSettings::IniFormat);
        EXPECT_EQ(letto.value("Rete/ChiaveMasterPredefinita").toString(), c.chiave) << (c.file ? c.file : "(none)");
        if (c.file && QByteArray(c.file).contains("Trame"))
            EXPECT_EQ(letto.value("Seriale/Trame").toString(), "hex");
        if (QByteArray(c.chiave) == "90690593") // written: readable by its owner only
            EXPECT_EQ(QFile::permissions(Percorso(kFileImpostazioni)) & (QFile::ReadOther | QFile::ReadGroup), 0);
    }
}

// Follows three keys through a save and a load: one too short on the link, a good one on the slot
// and an empty one on the workstation. All three end up as the default key.
TEST_F(LinksDbTest, LaChiaveCriptataFaIlGiroByteAByte)
{
    Collegamento c;
    c.tipo = "LIR";
    c.IDseriale = 1;
    c.MK = "1234567"; // not 8 characters: written as the default key
    Schedino s;
    s.IdScheda = 3;
    s.MK = kChiaveProva;
    c.Schedini.Aggiungi(s);
    m_link.Aggiungi(c);
    Postazione p;
    p.IdWKS = 100;
    p.MK = "";

    // SaveCfgSeriale writes Config and CfgWKS, SaveCfgSchede writes Schedini, so both are needed
    // to fill the three tables read below.
    SaveCfgSeriale(Cartella(), m_link, p);
    SaveCfgSchede(Cartella(), m_link);
    // The savers put the key they really wrote back into the records, so memory and database agree
    // without a reload.
    EXPECT_EQ(m_link[1].MK, kChiaveProva);
    EXPECT_EQ(p.MK, kChiaveProva);

    const QString criptata = CriptaTesto(kChiaveProva);
    // Eight characters become nine, the last one NUL. That NUL must survive the database, which a
    // text cut at the first zero would not show.
    ASSERT_EQ(criptata.size(), 9);
    EXPECT_EQ(criptata.back(), QChar(0));
    // SQLite's hex() gives the stored bytes in upper case, so the UTF-8 bytes are written the same
    // way to compare them, final NUL included.
    const QString esadecimale = QString::fromLatin1(criptata.toUtf8().toHex().toUpper());
    for (const QString tabella : {"Config", "CfgWKS", "Schedini"}) {
        EXPECT_EQ(Valore("SELECT MK FROM " + tabella).toString(), criptata) << tabella.toStdString();
        EXPECT_EQ(Valore("SELECT hex(MK) FROM " + tabella).toString(), esadecimale) << tabella.toStdString();
    }
    Leggi();
    EXPECT_EQ(m_postazione.MK, kChiaveProva);
    ASSERT_EQ(m_link.Conta(), 1);
    EXPECT_EQ(m_link[1].MK, kChiaveProva);
    EXPECT_EQ(m_link[1].Schedini[1].MK, kChiaveProva);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(LinksDbTest, GliScrittoriRiscrivonoSoloIRecordVivi)
{
    AggiungiRiga(Cartella(), "CfgWKS", {{"Descrizione", "prima"}, {"IdWKS", 100}});
    AggiungiRiga(Cartella(), "CfgWKS", {{"Descrizione", "seconda"}, {"IdWKS", 200}});
    // Three links, the middle one deleted: just 1 and 3 may reach Config.
    for (qint16 id : {1, -1, 3}) {
        Collegamento c;
        c.tipo = "TER";
        c.IDseriale = id;
        c.Descrizione = QStringLiteral("link %1").arg(id);
        c.TimeOut = 5;
        c.Remoto = -1;
        // Each link gets one live slot, 101 for link 1 and 301 for link 3, and one deleted slot.
        // The slots of the deleted link must be left out with it.
        for (qint16 scheda : {qint16(100 * id + 1), qint16(-1)}) {
            Schedino s;
            s.IdScheda = scheda;
            s.Descrizione = "terminale";
            s.FiltroEventi = "0110";
            c.Schedini.Aggiungi(s);
        }
        m_link.Aggiungi(c);
    }
    Postazione p;
    p.IdWKS = 300;
    p.tipoWKS = 1;
    p.Descrizione = "nuova";

    SaveCfgSeriale(Cartella(), m_link, p);
    SaveCfgSchede(Cartella(), m_link);
    EXPECT_TRUE(RigheLog().isEmpty());

    Tabella1<Collegamento> letti;
    Postazione q;
    // LoadCfgPostazione is not called here, yet q is checked below against the saved workstation:
    // the loaders of links and slots fill it too.
    LoadCfgSeriali(Cartella(), letti, q);
    LoadCfgSchedini(Cartella(), letti, q);
    ASSERT_EQ(letti.Conta(), 2);
    EXPECT_EQ(letti[1].Descrizione, "link 1");
    EXPECT_EQ(letti[2].Descrizione, "link 3");
    EXPECT_EQ(letti[2].TimeOut, 5);
    EXPECT_EQ(letti[2].Remoto, -1);
    ASSERT_EQ(letti[2].NumSchedini(), 1);
    EXPECT_EQ(letti[2].Schedini[1].IdScheda, 301);
    EXPECT_EQ(letti[2].Schedini[1].FiltroEventi, "0110");
    // Counted in the table itself, since the loader would hide a row that belongs to no link.
    EXPECT_EQ(Valore("SELECT count(*) FROM Schedini").toInt(), 2);
    // The first row of CfgWKS is updated in place, the second stays.
    EXPECT_EQ(q.Descrizione, "nuova");
    EXPECT_EQ(q.IdWKS, 300);
    EXPECT_EQ(q.tipoWKS, 1);
    EXPECT_EQ(Valore("SELECT group_concat(Descrizione, '|') FROM CfgWKS").toString(), "nuova|seconda");
}

TEST_F(LinksDbTest, UnaScritturaFallitaLasciaLeRighePrecedenti)
{
    // Gives the same text to the link and to its slot, so a text too wide for the column makes
    // both savers fail, each on its own table.
    const auto link = [](qint16 id, const QString& descrizione) {
        Collegamento c;
        c.tipo = "PAD";
        c.IDseriale = id;
        c.Descrizione = descrizione;
        Schedino s;
        s.IdScheda = 1;
        s.Descrizione = descrizione;
        c.Schedini.Aggiungi(s);
        return c;
    };
    m_link.Aggiungi(link(1, "uno"));
    m_link.Aggiungi(link(2, "due"));
    SaveCfgSeriale(Cartella(), m_link, m_postazione);
    SaveCfgSchede(Cartella(), m_link);

    // The second link of the new commit cannot be stored (its description is
    // wider than the column): neither table loses its previous rows.
    Tabella1<Collegamento> nuovi;
    nuovi.Aggiungi(link(7, "sette"));
    // Link 7 could be stored by itself. It stands before the failing one, so its absence
    // afterwards shows that the whole write was undone.
    nuovi.Aggiungi(link(8, QString(60, QLatin1Char('x'))));
    SaveCfgSeriale(Cartella(), nuovi, m_postazione);
    SaveCfgSchede(Cartella(), nuovi);
    EXPECT_TRUE(LogContiene({"3163", "Error Saving CfgSeriale "}));
    EXPECT_TRUE(LogContiene({"3163", "Error Saving CfgSchede "}));

    Leggi();
    ASSERT_EQ(m_link.Conta(), 2);
    EXPECT_EQ(m_link[1].Descrizione, "uno");
    EXPECT_EQ(m_link[2].Descrizione, "due");
    ASSERT_EQ(m_link[2].NumSchedini(), 1);
    EXPECT_EQ(m_link[2].Schedini[1].Descrizione, "due");
}

// Rows of a table of Links.mdb, one text per row (the first column).
QStringList Righe(const QString& cartella, const QString& sql)
{
    QStringList righe;
    // Moves a snapshot from its first row to Eof; a query without rows gives an empty list.
    for (Recordset rs = Database::Apri(cartella, kFileLinks).Snapshot(sql); !rs.Eof(); rs.MoveNext())
        righe << rs.Testo(rs.Colonne().first());
    return righe;
}

void Controllo(const QString& cartella, int codperiferica, int idseriale)
{
    // ServId and idscheda are fixed at 1; the tests tell the rows apart by codperiferica and
    // idseriale.
    AggiungiRiga(cartella, "Controls", {{"ServId", 1}, {"codperiferica", codperiferica}, {"idseriale", idseriale}, {"idscheda", 1}});
}

void Terminale(const QString& cartella, int idscheda)
{
    AggiungiRiga(cartella, "Terminals", {{"ServId", 1}, {"codperiferica", 5}, {"idscheda", idscheda}});
}

Collegamento LinkTER(qint16 id, std::initializer_list<qint16> terminali)
{
    // The slots get just their id, so IdSchedaPrec keeps its default until a test marks a slot as
    // deleted.
    Collegamento c;
    c.tipo = "TER";
    c.IDseriale = id;
    for (qint16 t : terminali) {
        Schedino s;
        s.IdScheda = t;
        c.Schedini.Aggiungi(s);
    }
    return c;
}

TEST_F(LinksDbTest, LeCancellazioniDelProgrammaDeiLink)
{
    Controllo(Cartella(), 5, 1);
    Controllo(Cartella(), 6, 2);
    // Terminal 103 has two rows, and one deletion must take both.
    for (int scheda : {102, 103, 103})
        Terminale(Cartella(), scheda);
    DelControlsLink(Cartella(), 1);
    EXPECT_EQ(Righe(Cartella(), "SELECT codperiferica FROM Controls"), QStringList{"6"});
    DelTerminalLinks(Cartella(), 103);
    EXPECT_EQ(Righe(Cartella(), "SELECT idscheda FROM Terminals"), QStringList{"102"});
    // Takes no id: it empties the whole table.
    DelTerminalsLinks(Cartella());
    EXPECT_TRUE(Righe(Cartella(), "SELECT idscheda FROM Terminals").isEmpty());
    EXPECT_TRUE(RigheLog().isEmpty());
}

// A deleted link takes its panel bindings with it; a deleted terminal of a
// live TER link takes only its own panel list.
TEST_F(LinksDbTest, IRecordCancellatiPortanoViaLeLoroRighe)
{
    Controllo(Cartella(), 5, 2);
    Controllo(Cartella(), 6, 3);
    for (int scheda : {101, 102, 102})
        Terminale(Cartella(), scheda);
    m_link.Aggiungi(LinkTER(1, {101, 102}));
    // A deleted record carries -1 as its id and the former id in the Prec field, which is how the
    // writer finds the rows to remove.
    m_link[1].Schedini[2].IdSchedaPrec = 102;
    m_link[1].Schedini[2].IdScheda = -1;
    Collegamento cancellato;
    cancellato.tipo = "PAD";
    cancellato.IDseriale = -1;
    cancellato.IDserialePrec = 2;
    m_link.Aggiungi(cancellato);

    QString passo;
    ASSERT_TRUE(ScriviLinks(Cartella(), m_link, m_postazione, &passo));
    // Peripheral 5 hung on the deleted link 2. Peripheral 6 hangs on link 3, which is not in
    // m_link at all, and stays: rows go because a record is marked deleted, not because its link
    // is unknown.
    EXPECT_EQ(Righe(Cartella(), "SELECT codperiferica FROM Controls"), QStringList{"6"});
    EXPECT_EQ(Righe(Cartella(), "SELECT idscheda FROM Terminals"), QStringList{"101"});
    EXPECT_EQ(Righe(Cartella(), "SELECT IDscheda FROM Schedini"), QStringList{"101"});

    // Without a live TER link the terminals' lists go entirely.
    m_link[1].IDserialePrec = 1;
    m_link[1].IDseriale = -1;
    ASSERT_TRUE(ScriviLinks(Cartella(), m_link, m_postazione));
    EXPECT_TRUE(Righe(Cartella(), "SELECT idscheda FROM Terminals").isEmpty());
    EXPECT_TRUE(Righe(Cartella(), "SELECT IDseriale FROM Config").isEmpty());
    EXPECT_TRUE(RigheLog().isEmpty());
}

// One commit is one transaction: a slot that cannot be stored leaves Config,
// CfgWKS, Controls and Terminals as they were too.
TEST_F(LinksDbTest, UnCommitFallitoNonCambiaNessunaTabella)
{
    m_link.Aggiungi(LinkTER(1, {101}));
    m_postazione.Descrizione = "prima";
    // The first commit gives the state that the failed one must leave untouched.
    ASSERT_TRUE(ScriviLinks(Cartella(), m_link, m_postazione));
    Controllo(Cartella(), 5, 1);
    Terminale(Cartella(), 101);

    // By itself this deletion would clear the rows of link 1 in Config and Controls and empty
    // Terminals, so each of those tables has something to lose.
    m_link[1].IDserialePrec = 1;
    m_link[1].IDseriale = -1;
    Collegamento pad;
    pad.tipo = "PAD";
    pad.IDseriale = 4;
    Schedino largo;
    largo.IdScheda = 1;
    // 60 characters are too many for the column. The slots are written after links and
    // workstation, so the failure comes when earlier changes are already pending.
    largo.Descrizione = QString(60, QLatin1Char('x'));
    pad.Schedini.Aggiungi(largo);
    m_link.Aggiungi(pad);
    m_postazione.Descrizione = "dopo";
    QString passo;
    EXPECT_FALSE(ScriviLinks(Cartella(), m_link, m_postazione, &passo));
    // passo receives the name of the step that failed.
    EXPECT_EQ(passo, "Error Saving CfgSchede");
    EXPECT_TRUE(LogContiene({"3163", "Error Saving CfgSchede "}));

    // Link 1 is still there and link 4 is not: the deletion and the insertion were both undone.
    EXPECT_EQ(Righe(Cartella(), "SELECT IDseriale FROM Config"), QStringList{"1"});
    EXPECT_EQ(Righe(Cartella(), "SELECT Descrizione FROM CfgWKS"), QStringList{"prima"});
    EXPECT_EQ(Righe(Cartella(), "SELECT idseriale FROM Controls"), QStringList{"1"});
    EXPECT_EQ(Righe(Cartella(), "SELECT idscheda FROM Terminals"), QStringList{"101"});
}

} // namespace
} // namespace velkor
