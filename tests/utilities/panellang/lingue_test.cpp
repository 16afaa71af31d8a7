/*
 * Runs the language tools on a temporary database: the fixture fills three event codes, a tool
 * changes the OutputEvId columns, and the row is read back as a list of texts. Codes 600 and 601
 * lie inside the range that the tools change, 1200 outside it. Lingue() gives Null a marker of its
 * own, so the tests can tell a column that was never written from one that a tool left empty. List
 * positions start at 0 and language numbers at 1, so language 3 is at(2).
 */
#include "utilities/panellang/lingue.h"

#include "common/platform/schema.h"
#include "tests/support/cartella_prova.h"

namespace velkor::panellang {
namespace {

class LingueTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("LangC9.mdb"));
        m_db = Database::Apri(m_dir.path(), QStringLiteral("LangC9.mdb"));
        Riga(m_db, 600, {{1, "uno-600"}, {2, "due-600"}, {3, "tre-600"}});
        Riga(m_db, 601, {{2, "due-601"}, {4, "quattro-601"}});
        Riga(m_db, 1200, {{1, "fuori"}});
    }

    // Inserts the bare code, then updates one column per pair, so a language missing from testi
    // stays Null. Code 601 therefore starts with languages 1 and 3 Null, which the move and swap
    // tests rely on.
    static void Riga(Database& db, int codice, const QList<QPair<int, const char*>>& testi)
    {
        db.Execute(QStringLiteral("INSERT INTO EvId (EventCode) VALUES (?)"), {codice});
        for (const auto& [lingua, testo] : testi)
            db.Execute(QStringLiteral("UPDATE EvId SET OutputEvId%1 = ? WHERE EventCode = ?").arg(lingua),
                       {QString::fromUtf8(testo), codice});
    }

    // The language columns of a code: "<null>" for Null.
    QStringList Lingue(Database& db, int codice) const
    {
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM EvId WHERE EventCode = ?"), {codice});
        QStringList testi;
        // A code without a row gives an empty list, whereas a row with Null columns gives kLingue
        // markers. The load test uses this to show that a code was not created.
        if (rs.Eof())
            return testi;
        for (int l = 1; l <= kLingue; ++l) {
            const QString colonna = QStringLiteral("OutputEvId%1").arg(l);
            testi << (rs.IsNull(colonna) ? QStringLiteral("<null>") : rs.Testo(colonna));
        }
        return testi;
    }

    Database m_db;
};

TEST_F(LingueTest, AggiungiCodiceNeiLimiti)
{
    EXPECT_TRUE(AggiungiCodice(m_db, QStringLiteral("1000")));
    EXPECT_TRUE(AggiungiCodice(m_db, QStringLiteral("602")));
    // 599 and 1001 fall just outside the accepted codes, 600 already exists, and the last two are
    // not numbers.
    for (const char* rifiutato : {"599", "1001", "600", "", "abc"})
        EXPECT_FALSE(AggiungiCodice(m_db, QString::fromLatin1(rifiutato))) << rifiutato;
    EXPECT_EQ(Lingue(m_db, 1000), QStringList(kLingue, QStringLiteral("<null>")));
    EXPECT_EQ(m_db.Snapshot(QStringLiteral("SELECT * FROM EvId WHERE EventCode = 600")).RecordCount(), 1);
}

TEST_F(LingueTest, CopiaSuSeStessaRifiutata)
{
    const EsitoStrumento esito = Setta(m_db, Strumento::Copia, 3, 3);
    EXPECT_TRUE(esito.rifiutato);
    EXPECT_EQ(Lingue(m_db, 600).at(2), QStringLiteral("tre-600"));
    // Language 0 is refused too, since the numbering starts at 1.
    EXPECT_TRUE(Setta(m_db, Strumento::Copia, 0, 3).rifiutato);
}

TEST_F(LingueTest, SpostaLasciaTestiVuoti)
{
    QList<int> indicatore;
    const EsitoStrumento esito = Setta(m_db, Strumento::Sposta, 1, 2, [&](int p) { indicatore << p; });
    EXPECT_EQ(esito.messaggio, QStringLiteral("Move completed!"));
    EXPECT_EQ(Lingue(m_db, 600).mid(0, 3), (QStringList{QString(), QStringLiteral("uno-600"), QStringLiteral("tre-600")}));
    // A Null language 1 arrives as an empty text, and leaves one behind.
    EXPECT_EQ(Lingue(m_db, 601).mid(0, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(Lingue(m_db, 1200).at(0), QStringLiteral("fuori")); // outside 1..1000: untouched
    EXPECT_EQ(indicatore.last(), 100);
}

TEST_F(LingueTest, ScambioDoppioRipristinaTranneINull)
{
    // In 601 the swap exchanges two texts and leaves the Null language 3 between them alone. In
    // 600 language 4 starts Null, and two swaps bring back an empty text instead of the Null.
    EXPECT_EQ(Setta(m_db, Strumento::Scambia, 2, 4).messaggio, QStringLiteral("Swap completed!"));
    EXPECT_EQ(Lingue(m_db, 601).mid(1, 3), (QStringList{QStringLiteral("quattro-601"), QStringLiteral("<null>"),
                                                         QStringLiteral("due-601")}));
    Setta(m_db, Strumento::Scambia, 2, 4);
    EXPECT_EQ(Lingue(m_db, 601).mid(1, 3), (QStringList{QStringLiteral("due-601"), QStringLiteral("<null>"),
                                                         QStringLiteral("quattro-601")}));
    EXPECT_EQ(Lingue(m_db, 600).at(3), QString()); // was Null, now an empty text
    EXPECT_EQ(Setta(m_db, Strumento::Copia, 1, 5).messaggio, QStringLiteral("Copy completed!"));
    EXPECT_EQ(Lingue(m_db, 600).at(4), QStringLiteral("uno-600"));
}

TEST_F(LingueTest, CaricaUnaLinguaSola)
{
    // The file name differs from the schema's here, so the schema is named by the third argument.
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("fonte.mdb"), QStringLiteral("langc9"));
    Database fonte = Database::Apri(m_dir.path(), QStringLiteral("fonte.mdb"));
    Riga(fonte, 600, {{1, "F1"}, {4, "F4-600"}});
    Riga(fonte, 601, {{1, "F1"}}); // language 4 Null: empties the target's
    Riga(fonte, 700, {{2, "F2"}, {4, "F4-700"}});
    Riga(fonte, 1000, {{4, "mille"}});
    Riga(fonte, 500, {{4, "basso"}});
    // Codes 600, 601 and 700 count. 500 and 1000 are passed over, so the load ends below 1000, a
    // code that AggiungiCodice accepts.
    EXPECT_EQ(CaricaLingue(m_db, fonte, {4}), 3);
    QStringList atteso600{QStringLiteral("uno-600"), QStringLiteral("due-600"), QStringLiteral("tre-600"),
                          QStringLiteral("F4-600")};
    EXPECT_EQ(Lingue(m_db, 600).mid(0, 4), atteso600);
    EXPECT_EQ(Lingue(m_db, 601).at(3), QString());
    EXPECT_EQ(Lingue(m_db, 601).at(1), QStringLiteral("due-601"));
    // Code 700 is new to the target. Its row receives language 4 alone: the source's F2 is left
    // behind and the other columns stay Null.
    QStringList atteso700(kLingue, QStringLiteral("<null>"));
    atteso700[3] = QStringLiteral("F4-700");
    EXPECT_EQ(Lingue(m_db, 700), atteso700);
    EXPECT_TRUE(Lingue(m_db, 1000).isEmpty());
    EXPECT_TRUE(Lingue(m_db, 500).isEmpty());
    EXPECT_EQ(CaricaLingue(m_db, fonte, {}), 0);
}

} // namespace
} // namespace velkor::panellang
