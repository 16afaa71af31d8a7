#include "tests/console/installation/prova_registrazione.h"

#include "common/links_db.h"
#include "console/devices/database_uscite.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/cancellazione_periferica.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/modifica_periferica.h"

namespace velkor::prova {
namespace {

// Peripheral 12 (a sectored panel on slot 2 of the LIR link) and peripheral
// 13 beside it, each with rows in every database that a deletion touches.
class CancellazionePerifericaTest : public ProvaRegistrazione {
protected:
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        ASSERT_TRUE(Registra(12, 1, QStringLiteral("Banca")));
        ASSERT_TRUE(Registra(13, 0, QStringLiteral("Posta")));
        gPerifericaEdit = TPeriferica();
        auto rec = Periferica(12, 1, {1, 2});
        Lega(*rec, m_lir, 2);
        SetLinkPeriferica(1, 12, m_lir, 2);

        Database server = Apri(QStringLiteral("DBKord01.mdb"));
        for (int cod : {12, 13}) {
            server.Execute(QStringLiteral("INSERT INTO Settori (CodPeriferica, NumSettore, Descrizione) VALUES (?, 1, 'Uffici')"), {cod});
            server.Execute(QStringLiteral("INSERT INTO Sensori (CodPeriferica, NumSensore) VALUES (?, 1)"), {cod});
        }
        CreaDatabaseDaSchema(m_dir.path(), kFileTelecom);
        Database telecom = Apri(kFileTelecom);
        telecom.Execute(QStringLiteral("INSERT INTO Telecoms (CodPeriferica, NumTelecom) VALUES (12, 1), (13, 1)"));
        telecom.Execute(QStringLiteral("INSERT INTO Telecom (CodPerifTelecomando, CodPeriferica) VALUES (12, 13), (13, 12), (13, 13)"));
        for (const QString& file : {kFileRele, kFileAttuazioni, kFileTrasmDevice}) {
            CreaDatabaseDaSchema(m_dir.path(), file);
            Database uscite = Apri(file);
            uscite.Execute(QStringLiteral("INSERT INTO Reles (CodPeriferica, NumRele) VALUES (12, 1), (13, 1)"));
            uscite.Execute(QStringLiteral("INSERT INTO Rele (CodPerifRele, CodPeriferica) VALUES (12, 13), (13, 12), (13, 13)"));
        }
        CreaDatabaseDaSchema(m_dir.path(), kFileLinks);
        Database links = Apri(kFileLinks);
        links.Execute(QStringLiteral("INSERT INTO Controls (ServId, codperiferica, idseriale, idscheda) VALUES (1, 12, 1, 2), (1, 13, 1, 3), (2, 12, 2, 1)"));
        links.Execute(QStringLiteral("INSERT INTO Terminals (ServId, codperiferica, idscheda) VALUES (1, 12, 1), (2, 12, 1)"));
    }

    // Rows of peripheral n in every table that the deletion empties for it.
    int RigheDi(int n) const
    {
        int righe = 0;
        for (const char* tabella : {"Periferiche", "Settori", "Sensori", "Slot", "Linee", "Zone"})
            righe += Conta(QStringLiteral("DBKord01.mdb"),
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPeriferica = ?").arg(QLatin1String(tabella)), {n});
        righe += Conta(kFileModifica, QStringLiteral("SELECT COUNT(*) FROM Periferiche WHERE codPeriferica = ?"), {n});
        righe += Conta(kFileTelecom, QStringLiteral("SELECT COUNT(*) FROM Telecoms WHERE CodPeriferica = ?"), {n});
        righe += Conta(kFileTelecom,
                       QStringLiteral("SELECT COUNT(*) FROM Telecom WHERE CodPeriferica = ? OR CodPerifTelecomando = ?"), {n, n});
        for (const QString& file : {kFileRele, kFileAttuazioni, kFileTrasmDevice}) {
            righe += Conta(file, QStringLiteral("SELECT COUNT(*) FROM Reles WHERE CodPeriferica = ?"), {n});
            righe += Conta(file, QStringLiteral("SELECT COUNT(*) FROM Rele WHERE CodPeriferica = ? OR CodPerifRele = ?"), {n, n});
        }
        righe += Conta(kFileLinks, QStringLiteral("SELECT COUNT(*) FROM Controls WHERE codperiferica = ? AND ServId = 1"), {n});
        righe += Conta(kFileLinks, QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE codperiferica = ? AND ServId = 1"), {n});
        return righe;
    }
};

TEST_F(CancellazionePerifericaTest, NonRestaNullaDellaPerifericaCancellata)
{
    ASSERT_GT(RigheDi(12), 0);
    const int righe13 = RigheDi(13);
    const qint16 chiave = gCollegamenti[m_lir].Schedini[2].KeySettore[1];
    ASSERT_GT(chiave, 0);
    ASSERT_EQ(GetKeyPAD(m_lir, 2, 1), chiave);

    CancellaPerifericaLocale(12);

    EXPECT_EQ(RigheDi(12), 0);
    // Peripheral 13 keeps its rows but the activations that join it to 12:
    // two of remote controls and two in each of the three output databases.
    EXPECT_EQ(RigheDi(13), righe13 - 2 - 3 * 2);
    // The links rows of another server's peripheral 12 stay.
    EXPECT_EQ(Conta(kFileLinks, QStringLiteral("SELECT COUNT(*) FROM Controls WHERE ServId = 2")), 1);
    EXPECT_EQ(Conta(kFileLinks, QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE ServId = 2")), 1);

    EXPECT_EQ(IndicePeriferica(1, 12), 0);
    EXPECT_NE(IndicePeriferica(1, 13), 0);
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[2].KeySettore[1], 0);
    EXPECT_EQ(gCollegamenti[m_lir].Schedini[2].CodPeriferica, -1);
    // A later record of its slot finds no unit.
    EXPECT_EQ(GetKeyPAD(m_lir, 2, 1), -1);
    EXPECT_FALSE(LogContiene({QStringLiteral("DelPeriferica")}));
}

// An older server database has no Settori until a sectored peripheral is
// read or saved, and a device database may lack a table: nothing is there to
// delete, everything else goes, and nothing is logged.
TEST_F(CancellazionePerifericaTest, UnaTabellaMancanteNonFermaLaCancellazione)
{
    Apri(QStringLiteral("DBKord01.mdb")).Execute(QStringLiteral("DROP TABLE Settori"));
    Apri(kFileAttuazioni).Execute(QStringLiteral("DROP TABLE Reles"));

    CancellaPerifericaLocale(12);

    for (const char* tabella : {"Periferiche", "Sensori"})
        EXPECT_EQ(Conta(QStringLiteral("DBKord01.mdb"),
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPeriferica = 12").arg(QLatin1String(tabella))),
                  0)
            << tabella;
    EXPECT_EQ(Conta(kFileAttuazioni, QStringLiteral("SELECT COUNT(*) FROM Rele WHERE CodPeriferica = 12 OR CodPerifRele = 12")), 0);
    EXPECT_EQ(Conta(kFileModifica, QStringLiteral("SELECT COUNT(*) FROM Periferiche WHERE codPeriferica = 12")), 0);
    EXPECT_EQ(Conta(kFileLinks, QStringLiteral("SELECT COUNT(*) FROM Controls WHERE codperiferica = 12 AND ServId = 1")), 0);
    EXPECT_FALSE(LogContiene({QStringLiteral("DelPeriferica")}));
    EXPECT_EQ(IndicePeriferica(1, 12), 0);
}

// A statement the database really refuses changes nothing, is logged with its
// database and statement, and every other statement still runs.
TEST_F(CancellazionePerifericaTest, UnaCancellazioneRifiutataSiRegistraEGliAltriProseguono)
{
    Apri(QStringLiteral("DBKord01.mdb"))
        .Execute(QStringLiteral("CREATE TRIGGER blocca BEFORE DELETE ON Sensori BEGIN SELECT RAISE(ABORT, 'bloccata'); END"));

    CancellaPerifericaLocale(12);

    EXPECT_EQ(Conta(QStringLiteral("DBKord01.mdb"), QStringLiteral("SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 12")), 1);
    for (const char* tabella : {"Periferiche", "Settori"})
        EXPECT_EQ(Conta(QStringLiteral("DBKord01.mdb"),
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPeriferica = 12").arg(QLatin1String(tabella))),
                  0)
            << tabella;
    EXPECT_EQ(Conta(kFileRele, QStringLiteral("SELECT COUNT(*) FROM Rele WHERE CodPeriferica = 12 OR CodPerifRele = 12")), 0);
    EXPECT_TRUE(LogContiene({QStringLiteral("Error DelPeriferica"), QStringLiteral("DBKord01.mdb"),
                             QStringLiteral("DELETE FROM sensori WHERE codperiferica = ? [12]")}));
    EXPECT_EQ(RigheLog().filter(QStringLiteral("Error DelPeriferica")).size(), 1);
    // The part in memory runs all the same.
    EXPECT_EQ(IndicePeriferica(1, 12), 0);
}

TEST_F(CancellazionePerifericaTest, UnNuovoNumeroUgualeNonRitrovaISettoriDelVecchio)
{
    CancellaPerifericaLocale(12);
    TPeriferica rec;
    LoadPeriferica(1, 12, rec);
    EXPECT_NE(rec.Settori[1].Descrizione, QStringLiteral("Uffici"));
}

} // namespace
} // namespace velkor::prova
