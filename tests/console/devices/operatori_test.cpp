/*
 * Exercises loading, listing, saving and deleting operators against a real database file in the
 * fixture's folder. Most tests seed rows through the fixture's helpers, which create that file on
 * first use, then read them back with LoadOperatore or LoadListaOperatori. Saving and deleting
 * take no arguments: they work on the global record in edit, the new-operator flag and the
 * selected code, so these have to be set before the call. Flags are -1 when set and 0 when clear.
 */
#include "tests/console/devices/prova_operatori.h"

#include <QFile>

namespace velkor::prova {
namespace {

using OperatoriTest = ProvaOperatori;

TEST_F(OperatoriTest, NessunoHaOgniDirittoENonToccaIlDatabase)
{
    TOperatore rec;
    LoadOperatore(QStringLiteral("0000"), rec, true);
    EXPECT_EQ(rec.NomeOperatore, " ");
    for (qint16 a : rec.Accessi)
        EXPECT_EQ(a, -1);
    for (int c = 0; c < kCategorieComando; ++c) {
        EXPECT_EQ(rec.Livello[c], 1);
        EXPECT_EQ(rec.SoloConPassword[c], 0);
    }
    // This has to look at the disk directly: the Operatori() helper would create the file itself.
    EXPECT_FALSE(QFile::exists(Percorso(kFileOperatori)));
    EXPECT_EQ(OperatoreCorrente(), "0000");
}

TEST_F(OperatoriTest, UnCodiceSenzaRigaHaPerCognomeIlCodice)
{
    // Another operator's row makes the database exist, so the load below misses the row and not
    // the file.
    Operatore("AB12", "Rossi", "pw");
    TOperatore rec;
    LoadOperatore(QStringLiteral("ZZ99"), rec, true);
    EXPECT_EQ(rec.Cognome, "ZZ99");
    // Surname and name are joined with a space, which stays at the end when the name is empty.
    EXPECT_EQ(rec.NomeOperatore, "ZZ99 ");
    EXPECT_EQ(rec.Accessi[25], -1);
    EXPECT_EQ(rec.Livello[8], 1);
}

// The Accessi, Nessuna and TIDE texts of a row as the record reads them.
struct CasoRiga {
    // QVariant rather than QString, so that a case can store NULL.
    QVariant accessi;
    QVariant nessuna;
    std::vector<int> accessiAttesi;                 // flags 0..25
    std::array<int, kCategorieComando> livelli;
    std::array<int, kCategorieComando> password;
};

TEST_F(OperatoriTest, AccessiENessunaDecodificati)
{
    const std::vector<int> tutti1(26, -1);
    std::vector<int> corto(26, 0);
    corto[0] = corto[2] = -1;
    // Each Nessuna character holds the level and the password flag of one category: '0' to '2' are
    // the plain levels, ':' to '<' the same levels with password only. So "12<" gives levels 1, 2,
    // 2 with the flag on the third, and categories past the end of the text stay at level 1
    // without it. Accessi differs: flags past the end of a short text are 0, so "101" sets only
    // flags 0 and 2.
    const CasoRiga casi[] = {
        {QString(26, QLatin1Char('1')), QStringLiteral("12<"), tutti1, {1, 2, 2, 1, 1, 1, 1, 1, 1}, {0, 0, -1, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("101"), QStringLiteral("0:;<2"), corto, {0, 0, 1, 2, 2, 1, 1, 1, 1}, {0, -1, -1, -1, 0, 0, 0, 0, 0}},
        {QVariant(), QVariant(), std::vector<int>(26, 0), {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
    };
    int n = 0;
    for (const CasoRiga& caso : casi) {
        const QString codice = QStringLiteral("C%1").arg(n++, 3, 10, QLatin1Char('0'));
        RigaOperatore(codice, "Rossi", QString(), caso.accessi, caso.nessuna);
        TOperatore rec;
        LoadOperatore(codice, rec, true);
        for (int i = 0; i < 26; ++i)
            EXPECT_EQ(rec.Accessi[i], caso.accessiAttesi[i]) << codice.toStdString() << " flag " << i;
        for (int c = 0; c < kCategorieComando; ++c) {
            EXPECT_EQ(rec.Livello[c], caso.livelli[c]) << codice.toStdString() << " category " << c;
            EXPECT_EQ(rec.SoloConPassword[c], caso.password[c]) << codice.toStdString() << " category " << c;
        }
        // Without rights the defaults stay.
        TOperatore scheda;
        LoadOperatore(codice, scheda, false);
        // The second case proves this: with rights read, its flag 1 and its level 0 are both 0.
        EXPECT_EQ(scheda.Accessi[1], -1);
        EXPECT_EQ(scheda.Livello[0], 1);
        EXPECT_EQ(scheda.NomeOperatore, "Rossi Anna");
    }
}

TEST_F(OperatoriTest, TideDecodificatoEScritto)
{
    // Positions count from 1 and a short text is filled with '0' up to nine characters: "101" with
    // position 5 set becomes "101010000".
    EXPECT_EQ(SetCharTIDE(QStringLiteral("101"), 5, -1), "101010000");
    EXPECT_EQ(SetCharTIDE(QStringLiteral("111111111"), 9, 0), "111111110");
    RigaOperatore("AB12", "Rossi", QString(), QString(26, QLatin1Char('1')), QStringLiteral("222222222"));
    // The code is stored in lower case on purpose: the entry must still reach operator AB12.
    Diritti("ab12", 1, 7, "000010000");
    Diritti("AB12", 1, 8, QString()); // no TIDE: skipped
    // Diritti takes a QString, so the column is set to a real NULL here.
    Operatori().Execute(QStringLiteral("UPDATE alcune SET TIDE = NULL WHERE CodPeriferica = 8"));
    // Another operator's entry, which must not be counted below.
    Diritti("XY00", 1, 9, "111111111");
    TOperatore rec;
    LoadOperatore(QStringLiteral("AB12"), rec, true);
    ASSERT_EQ(rec.NumAlcune, 1);
    // Entries count from 1, as NumAlcune does.
    const TDirittiPeriferica& voce = rec.Alcune[1];
    EXPECT_EQ(voce.CodPeriferica, 7);
    for (int p = 1; p <= 9; ++p)
        EXPECT_EQ(GetFlagTIDE(p, voce), p == 5 ? -1 : 0) << p;
    EXPECT_EQ(GetFlagTIDE(10, voce), -1);
}

TEST_F(OperatoriTest, IlPrimoSalvataggioCreaIlDatabaseEConservaSoloUnHash)
{
    LoadListaOperatori();
    EXPECT_EQ(NumeroOperatori(), 0);
    InitOperatore(gOperatoreInModifica);
    gOperatoreInModifica.CodOperatore = "ZZ01";
    gOperatoreInModifica.Cognome = "Verdi";
    gOperatoreInModifica.Nome = "Ugo";
    gOperatoreInModifica.Password = "Segreto";
    gOperatoreInModifica.Accessi.fill(0);
    gOperatoreInModifica.Accessi[0] = -1;
    gOperatoreInModifica.Livello[3] = 2;
    gOperatoreInModifica.SoloConPassword[3] = -1;
    // Category 3 is position 4 of the TIDE flags, which is read back below as Tide[4].
    AggiungiVoce(gOperatoreInModifica, 1, 7, 3);
    // Marks the record as new; the save puts the flag back to 0, so the second save below edits
    // the row.
    gNuovoOperatore = -1;
    SaveOperatore();

    EXPECT_EQ(gNuovoOperatore, 0);
    EXPECT_EQ(gOperatoreInModifica.Password, QString());
    ASSERT_EQ(NumeroOperatori(), 1);
    EXPECT_EQ(gListaOperatori.Voce(0).Riga, "ZZ01 Verdi Ugo");
    EXPECT_EQ(gListaOperatori.Voce(0).Accesso0, -1);
    const QString memorizzata = PasswordMemorizzata("ZZ01");
    EXPECT_TRUE(PasswordHashata(memorizzata));
    // The capital is left out of the fragment, so a change of its case could not hide the
    // password.
    EXPECT_FALSE(memorizzata.contains("egreto", Qt::CaseInsensitive));
    // The raw bytes are searched too, since a clear copy could sit outside the Password column.
    QFile file(Percorso(kFileOperatori));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("egreto"));

    TOperatore letto;
    LoadOperatore(QStringLiteral("ZZ01"), letto, true);
    EXPECT_EQ(letto.Password, QString()); // no clear password is loaded
    EXPECT_EQ(letto.PasswordCifrata, memorizzata);
    EXPECT_EQ(letto.Livello[3], 2);
    EXPECT_EQ(letto.SoloConPassword[3], -1);
    ASSERT_EQ(letto.NumAlcune, 1);
    EXPECT_EQ(letto.Alcune[1].Tide[4], -1);
    // Category 3 has level 2 with password only, hence '<' as the fourth character.
    EXPECT_EQ(CodificaNessuna(letto), "111<11111");

    // Saved again without a new password: the hash stays.
    CopiaOperatore(letto, gOperatoreInModifica);
    gOperatoreInModifica.Nome = "Ugo Maria";
    gCodOperatoreSelezionato = "ZZ01";
    SaveOperatore();
    EXPECT_EQ(PasswordMemorizzata("ZZ01"), memorizzata);
    ASSERT_EQ(NumeroOperatori(), 1);
    EXPECT_EQ(gListaOperatori.Voce(0).Riga, "ZZ01 Verdi Ugo Maria");
    // The second save must not double the rights entry.
    EXPECT_EQ(Operatori().Snapshot("SELECT COUNT(*) AS n FROM alcune").Intero("n"), 1);
}

TEST_F(OperatoriTest, LaCancellazioneLasciaIDirittiAUnNuovoOperatoreConLoStessoCodice)
{
    Operatore("AB12", "Rossi", "pw", QString(26, QLatin1Char('1')), QStringLiteral("222222222"));
    Diritti("AB12", 1, 7, "111111111");
    LoadListaOperatori();
    // Lower case again: the selected code has to match the stored "AB12".
    gCodOperatoreSelezionato = "ab12";
    DelOperatore();
    TogliOperatoreLista();
    // The list in memory and the table are checked apart, because both must lose the operator.
    EXPECT_EQ(NumeroOperatori(), 0);
    EXPECT_EQ(Operatori().Snapshot("SELECT COUNT(*) AS n FROM operatori").Intero("n"), 0);

    Operatore("AB12", "Bianchi", "altra", QString(26, QLatin1Char('1')), QStringLiteral("211111111"));
    TOperatore rec;
    LoadOperatore(QStringLiteral("AB12"), rec, true);
    EXPECT_EQ(rec.NumAlcune, 1);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(OperatoriTest, LaListaOrdinaPerRigaEIgnoraLeMaiuscole)
{
    // Inserted out of order, so the sorting shows. Accesso0 follows the first character of
    // Accessi: "0111" gives 0, "1" gives -1, and NULL gives 0.
    Operatore("B002", "Verdi", "x", QStringLiteral("0111"));
    Operatore("A001", "Rossi", "x", QStringLiteral("1"));
    Operatore("C003", "Neri", "x", QVariant());
    LoadListaOperatori();
    ASSERT_EQ(NumeroOperatori(), 3);
    EXPECT_EQ(gListaOperatori.Voce(0).Riga, "A001 Rossi Anna");
    EXPECT_EQ(gListaOperatori.Voce(1).Codice, "B002");
    EXPECT_EQ(gListaOperatori.Voce(0).Accesso0, -1);
    EXPECT_EQ(gListaOperatori.Voce(1).Accesso0, 0);
    EXPECT_EQ(gListaOperatori.Voce(2).Accesso0, 0);
    EXPECT_EQ(gListaOperatori.Selezionato, 0);
    EXPECT_EQ(EsisteOperatore("b002"), -1);
    EXPECT_EQ(EsisteOperatore("D004"), 0);
    EXPECT_EQ(GetDescrOperatore("c003"), "C003 Neri Anna");
    EXPECT_EQ(GetDescrOperatore("D004"), QString());
}

TEST_F(OperatoriTest, SenzaDatabaseNessunOperatoreENessunErrore)
{
    LoadListaOperatori();
    EXPECT_EQ(NumeroOperatori(), 0);
    // -1 means no line is selected; a list with lines starts at 0.
    EXPECT_EQ(gListaOperatori.Selezionato, -1);
    // Loading the list only reads: it must not create the database as a save does.
    EXPECT_FALSE(QFile::exists(Percorso(kFileOperatori)));
    EXPECT_TRUE(RigheLog().isEmpty());
}

} // namespace
} // namespace velkor::prova
