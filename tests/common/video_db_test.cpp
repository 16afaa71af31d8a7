/*
 * Exercises loading and saving of the recorder and tape controller tables against real database
 * files in a test folder. Rows are either inserted directly, to play data already on disk, or
 * written by the save functions, then read back through the load functions and compared record by
 * record. Password tests also read the raw column, since a round trip alone would not show whether
 * the text was stored in clear. The encryption key lives in a settings file in the same folder, so
 * database and settings must match for a password to open.
 */
#include "common/impostazioni_riservate.h"
#include "common/password_registratori.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "common/video_db.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QFile>

namespace velkor {
namespace {

using prova::AggiungiRigaIn;

// Searched for as a substring in the stored column and in the log lines, so it must not occur
// there for any other reason, for instance inside a description.
const QString kSegreta = QStringLiteral("Segreta!99");

class VideoDbTest : public prova::CartellaProva {
protected:
    QString Cartella() const { return m_dir.path(); }

    // Called several times in one test to add several rows: the database creation runs again on
    // each call and the tests count on the earlier rows still being there.
    void RigaCamera(const prova::Colonne& colonne)
    {
        CreaDatabaseDaSchema(Cartella(), kFileVideoCamera);
        AggiungiRigaIn(Cartella(), kFileVideoCamera, QStringLiteral("Camera"), colonne);
    }
    void RigaTape(const prova::Colonne& colonne)
    {
        CreaDatabaseDaSchema(Cartella(), kFileVideoTape);
        AggiungiRigaIn(Cartella(), kFileVideoTape, QStringLiteral("Tape"), colonne);
    }

    // The stored Password column of every Camera row, in table order.
    QStringList PasswordSalvate() const
    {
        QStringList salvate;
        // Opened anew at each call, so the list shows what is on disk after a save and not what
        // the records in memory hold.
        const Database db = Database::Apri(Cartella(), kFileVideoCamera);
        for (Recordset rs = db.Snapshot(QStringLiteral("SELECT Password FROM Camera")); !rs.Eof(); rs.MoveNext())
            salvate << rs.Testo(QStringLiteral("Password"));
        return salvate;
    }

    // Builds a record the way a load would leave it, with the camera count taken from the type and
    // the cameras filled in, so that it can be compared whole with the one read back.
    static TRegistratore Registratore(qint16 id, qint16 tipo, const QString& password)
    {
        TRegistratore r;
        r.idCamera = id;
        r.Tipo = tipo;
        r.NumCamere = CamereDelTipo(tipo);
        r.Indirizzo = QStringLiteral("10.1.1.%1").arg(id);
        r.Descrizione = QStringLiteral("Ingresso");
        r.UserId = QStringLiteral("admin");
        r.Password = password;
        r.Resolution = 2;
        r.Twip = 3735;
        InitVideoCamere(r);
        return r;
    }

    // Counted from 1: the first record is [1], which leaves 0 free to mean "not found" in
    // GetIndiceRegistratore.
    Tabella1<TRegistratore> m_registratori;
};

TEST_F(VideoDbTest, IRegistratoriSiLeggonoInOrdineConLeTelecamereDelTipo)
{
    RigaCamera({{"idCamera", 7}, {"Tipo", 2}, {"Indirizzo", "10.0.0.9"}, {"Descrizione", "Piazzale"}, {"UserId", "op"},
                {"Password", "chiara"}, {"Resolution", 1}, {"Twip", 3735}});
    // Another type: identifier and type only.
    RigaCamera({{"idCamera", 3}, {"Tipo", 3}, {"Indirizzo", "10.0.0.3"}, {"Descrizione", "Vecchio"}, {"Twip", 100}});
    // The identifiers go in as 7, 3, 5 and are expected back in that order, so the load must not
    // sort by idCamera. The columns not given here must load without an error in the log.
    RigaCamera({{"idCamera", 5}, {"Tipo", 1}});

    LoadCfgCamera(Cartella(), m_registratori);

    ASSERT_EQ(m_registratori.Conta(), 3);
    const TRegistratore& a = m_registratori[1];
    EXPECT_EQ(a.idCamera, 7);
    EXPECT_EQ(a.NumCamere, 16);
    EXPECT_EQ(QStringList({a.Indirizzo, a.Descrizione, a.UserId, a.Password}),
              QStringList({"10.0.0.9", "Piazzale", "op", "chiara"})); // an older row in clear
    EXPECT_EQ(a.Resolution, 1);
    EXPECT_EQ(a.Twip, 3735);
    ASSERT_EQ(a.Camere.Conta(), 16);
    EXPECT_EQ(a.Camere[16].Descrizione, "VideoCamera 016");
    EXPECT_EQ(a.Camere[16].FileName, "Filename.jpg");

    // For type 3 the address, description and Twip of the row are ignored: the loaded record must
    // equal one with only these two fields set, all the others at their defaults.
    TRegistratore soloTipo;
    soloTipo.idCamera = 3;
    soloTipo.Tipo = 3;
    EXPECT_EQ(m_registratori[2], soloTipo);

    EXPECT_EQ(m_registratori[3].Camere.Conta(), 9);
    EXPECT_TRUE(RigheLog().isEmpty());

    EXPECT_EQ(GetIndiceRegistratore(m_registratori, 5), 3);
    EXPECT_EQ(GetIndiceRegistratore(m_registratori, 99), 0);
}

TEST_F(VideoDbTest, SenzaDatabaseNessunRegistratoreEUnaRigaNelLog)
{
    // A record is already in the table before the load, so the count of 0 below shows that a
    // failed load empties the table and does not leave old recorders in it.
    m_registratori.Aggiungi(Registratore(1, 1, {}));
    LoadCfgCamera(Cartella(), m_registratori);
    EXPECT_EQ(m_registratori.Conta(), 0);
    EXPECT_TRUE(LogContiene({"3024", "Error loading VideoCamera list"}));
}

TEST_F(VideoDbTest, LaPasswordSalvataSiRileggeUgualeESullaTabellaNonEInChiaro)
{
    m_registratori.Aggiungi(Registratore(12, 1, kSegreta));
    // An idCamera of -1 marks a deleted recorder. The save skips it, so the rows move up by one:
    // records 1, 3 and 4 become rows 0, 1 and 2 of the column, and records 1, 2 and 3 when loaded
    // again.
    m_registratori.Aggiungi(Registratore(-1, 1, QStringLiteral("cancellato")));
    m_registratori.Aggiungi(Registratore(14, 2, QString()));
    m_registratori.Aggiungi(Registratore(13, 2, kSegreta));

    ASSERT_TRUE(SaveCfgCamera(Cartella(), m_registratori));

    const QStringList salvate = PasswordSalvate();
    ASSERT_EQ(salvate.size(), 3); // the deleted recorder is not written
    EXPECT_TRUE(salvate[0].startsWith(kMarcaPasswordCifrata));
    EXPECT_FALSE(salvate[0].contains(kSegreta));
    // An empty password is stored empty, without the mark of an encrypted one, so it needs no key
    // to be read.
    EXPECT_EQ(salvate[1], QString());
    EXPECT_NE(salvate[2], salvate[0]); // a fresh nonce for every password

    Tabella1<TRegistratore> letti;
    LoadCfgCamera(Cartella(), letti);
    ASSERT_EQ(letti.Conta(), 3);
    EXPECT_EQ(letti[1], m_registratori[1]);
    EXPECT_EQ(letti[2], m_registratori[3]);
    EXPECT_EQ(letti[3], m_registratori[4]);

    // The key was made for the first save, in a file only its owner reads.
    const QFileDevice::Permissions altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                           | QFileDevice::WriteOther;
    // None of the four bits may be set: the mask keeps only read and write for group and others,
    // and the owner's own permissions are left out of the check.
    EXPECT_EQ(QFile::permissions(Percorso(kFileImpostazioni)) & altri, QFileDevice::Permissions());
    EXPECT_TRUE(LogContiene({"ChiavePasswordRegistratori"}));
    for (const QString& riga : RigheLog())
        EXPECT_FALSE(riga.contains(kSegreta));
}

TEST_F(VideoDbTest, UnaPasswordInChiaroSiCifraAlSalvataggioSuccessivo)
{
    // No key setting exists yet. The text lacks the encrypted mark, so the load takes it as it is,
    // and the save then makes the key and encrypts it.
    RigaCamera({{"idCamera", 4}, {"Tipo", 1}, {"Password", kSegreta}});
    LoadCfgCamera(Cartella(), m_registratori);
    ASSERT_TRUE(SaveCfgCamera(Cartella(), m_registratori));

    EXPECT_TRUE(PasswordCifrata(PasswordSalvate().value(0)));
    Tabella1<TRegistratore> letti;
    LoadCfgCamera(Cartella(), letti);
    EXPECT_EQ(letti[1].Password, kSegreta);
}

// A stored password the key does not open is logged by recorder, read as
// empty and kept as it was stored until a new password is typed.
TEST_F(VideoDbTest, UnaPasswordIllegibileNonSiPerdeEVieneSegnalata)
{
    m_registratori.Aggiungi(Registratore(21, 1, kSegreta));
    ASSERT_TRUE(SaveCfgCamera(Cartella(), m_registratori));
    const QString salvata = PasswordSalvate().value(0);
    QString alterata = salvata;
    // Swaps one character near the end for A, or for B if it was A already, so the text differs
    // from the stored one whatever was there, while its mark and length stay the same.
    alterata[alterata.size() - 3] = alterata[alterata.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // Well formed, with 64 hexadecimal digits, so it is accepted as a key and the failure comes
    // only when it is tried on the password.
    const QString altraChiave = QString(64, QLatin1Char('7'));

    struct Caso {
        const char* nome;
        QString chiave; // the setting; empty: removed
        QString salvata;
    };
    // Must be read before the loop, which removes the settings file at each turn; the altered text
    // case needs the right key back.
    const QString chiaveGiusta = LeggiImpostazioneRiservata(Cartella(), "Video/ChiavePasswordRegistratori").toString();
    for (const Caso& caso : {Caso{"senza chiave", {}, salvata}, Caso{"altra chiave", altraChiave, salvata},
                             Caso{"testo alterato", chiaveGiusta, alterata}}) {
        SCOPED_TRACE(caso.nome);
        RegistroErrori::Istanza().Reset();
        QFile::remove(Percorso(kFileImpostazioni));
        if (!caso.chiave.isEmpty())
            ScriviImpostazioneRiservata(Cartella(), "Video/ChiavePasswordRegistratori", caso.chiave);
        // Without a WHERE clause, which is enough as the table has a single row. Each case puts in
        // its own stored text, whatever the save of the case before left there.
        Database::Apri(Cartella(), kFileVideoCamera).Execute("UPDATE Camera SET Password = ?", {caso.salvata});

        Tabella1<TRegistratore> letti;
        LoadCfgCamera(Cartella(), letti);
        ASSERT_EQ(letti.Conta(), 1);
        EXPECT_EQ(letti[1].Password, QString());
        EXPECT_EQ(letti[1].PasswordIllegibile, caso.salvata);
        EXPECT_TRUE(LogContiene({"password of recorder 21"}));

        // The save succeeds even with no key or the wrong one: the only password is the unreadable
        // one, written back from PasswordIllegibile exactly as it was stored, with nothing to
        // encrypt.
        ASSERT_TRUE(SaveCfgCamera(Cartella(), letti));
        EXPECT_EQ(PasswordSalvate(), QStringList{caso.salvata});
    }
}

// A key setting that is not a key is never replaced: the save writes nothing
// and says so; the typed password stays in the record.
TEST_F(VideoDbTest, ConUnaChiaveGuastaIlSalvataggioNonScriveNulla)
{
    // The old row has an empty password, so it can still be loaded while the key setting is
    // broken, and shows whether the failed save touched the table.
    RigaCamera({{"idCamera", 1}, {"Tipo", 1}, {"Password", ""}});
    ScriviImpostazioneRiservata(Cartella(), "Video/ChiavePasswordRegistratori", "nonunachiave");
    m_registratori.Aggiungi(Registratore(2, 1, kSegreta));

    EXPECT_FALSE(SaveCfgCamera(Cartella(), m_registratori));

    // The load replaces the records in memory: finding only recorder 1 proves that recorder 2
    // never reached the table and that the old row was not deleted.
    LoadCfgCamera(Cartella(), m_registratori);
    ASSERT_EQ(m_registratori.Conta(), 1);
    EXPECT_EQ(m_registratori[1].idCamera, 1);
    EXPECT_TRUE(LogContiene({"Error Saving CfgCamera "}));
    EXPECT_TRUE(LogContiene({"ChiavePasswordRegistratori", "not 64 hexadecimal digits"}));
}

// The table is rewritten in one transaction: a row that cannot be stored
// leaves every old row in place.
TEST_F(VideoDbTest, UnaScritturaFallitaLasciaLaTabellaComEra)
{
    CreaDatabaseDaSchema(Cartella(), kFileVideoTape);
    Database db = Database::Apri(Cartella(), kFileVideoTape);
    // Replaces the table with one whose Baude column takes 4 characters, to force a write error.
    // RigaTape then runs the database creation again, and the test needs this narrower table to
    // survive it.
    db.Execute("DROP TABLE Tape");
    db.Execute("CREATE TABLE Tape (idTape INTEGER, Tipo INTEGER, Porta INTEGER, Baude TEXT(4), Parita TEXT, "
               "DataBit TEXT, StopBit TEXT)");
    db.Chiudi();
    RigaTape({{"idTape", 9}, {"Tipo", 1}});
    Tabella1<TControlloTape> controlli(2);
    controlli[1].idTape = 1;
    controlli[2].idTape = 2;
    // Six characters against a width of 4. The first controller has nothing too wide, so the error
    // comes at the second, and the row of the first must be undone as well.
    controlli[2].Baude = "115200"; // wider than its column

    EXPECT_FALSE(SaveCfgTape(Cartella(), controlli));

    Tabella1<TControlloTape> letti;
    LoadCfgTape(Cartella(), letti);
    ASSERT_EQ(letti.Conta(), 1);
    EXPECT_EQ(letti[1].idTape, 9);
    EXPECT_TRUE(LogContiene({"3163", "Error Saving CfgTape "}));
}

TEST_F(VideoDbTest, IControlliTapeSiLeggonoESiDescrivonoComeNellaFinestraDeiLink)
{
    // The spaces around the texts are there on purpose: the load must trim them, so that " 9600 ",
    // "N ", "8" and " 1" give "9600,N,8,1".
    RigaTape({{"idTape", 3}, {"Tipo", 1}, {"Porta", 2}, {"Baude", " 9600 "}, {"Parita", "N "}, {"DataBit", "8"},
              {"StopBit", " 1"}});
    // Another type: no tapes, no port.
    RigaTape({{"idTape", 5}, {"Tipo", 2}, {"Porta", 6}, {"Baude", "4800"}});

    Tabella1<TControlloTape> controlli;
    LoadCfgTape(Cartella(), controlli);

    ASSERT_EQ(controlli.Conta(), 2);
    const TControlloTape& c = controlli[1];
    EXPECT_EQ(c.NumTape, 25);
    EXPECT_EQ(ImpostazioniPortaTape(c), "9600,N,8,1");
    ASSERT_EQ(c.Tapes.Conta(), 25);
    EXPECT_EQ(c.Tapes[25].Descrizione, "VideoTape 025");
    // The description leaves out the stop bit and pads the identifier to three digits, so 3
    // becomes 003.
    EXPECT_EQ(GetDescrTape(c), "COM2 9600,N,8 003  Video Tape");
    EXPECT_EQ(controlli[2].Tapes.Conta(), 0);
    // Port 6 and speed 4800 are in the row but are not loaded for type 2, hence COM0 and only the
    // commas between empty settings.
    EXPECT_EQ(GetDescrTape(controlli[2]), "COM0 ,, 005 ");

    // Saved and read again; a deleted controller is not written.
    TControlloTape cancellato = c;
    // As with recorders, -1 marks the record as deleted: three controllers are in memory at the
    // save and two are read back.
    cancellato.idTape = -1;
    controlli.Aggiungi(cancellato);
    ASSERT_TRUE(SaveCfgTape(Cartella(), controlli));
    Tabella1<TControlloTape> letti;
    LoadCfgTape(Cartella(), letti);
    ASSERT_EQ(letti.Conta(), 2);
    EXPECT_EQ(letti[1], controlli[1]);
    EXPECT_EQ(letti[2], controlli[2]);
}

} // namespace
} // namespace velkor
