#include "common/opzioni_stampa.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "tests/support/cartella_prova.h"

namespace velkor {
namespace {

// The 12 characters of a layout: codes, separator, four columns with widths.
QString Testo12(const QString& inizio, std::array<int, 4> larghezze, const QString& flag = QStringLiteral("1111"))
{
    QString t = inizio;
    for (int i = 0; i < 4; ++i)
        t += flag.at(i) + QString(QChar(static_cast<char16_t>(larghezze[i])));
    return t;
}

TEST(OpzioniStampa, LetturaDelTesto)
{
    struct Caso {
        const char* nome;
        QString testo;
        bool applicato;
        LayoutStampa atteso;
    };
    LayoutStampa cancelletto;
    cancelletto.OpzioneData = 1;
    cancelletto.SiCarattere = 1;
    cancelletto.CarattereSeparatore = QStringLiteral("#");
    cancelletto.NumCaratteri = {30, 1, 80, 5};
    LayoutStampa spenti = cancelletto;
    spenti.SiCarattere = 0; // a letter in position 3 reads as 0
    spenti.SiCampo = {0, 2, 1, 0, 1}; // a flag other than 1 is off, but read as it stands
    LayoutStampa cifra = cancelletto;
    cifra.SiCarattere = 7;
    cifra.OpzioneOra = 3;
    const Caso casi[] = {
        {"11 characters are not applied", Testo12(QStringLiteral("011#"), {30, 1, 80, 5}).left(11), false, LayoutStampa()},
        {"12 characters: no second row", Testo12(QStringLiteral("011#"), {30, 1, 80, 5}), true, cancelletto},
        {"flags and second row", Testo12(QStringLiteral("01x#"), {30, 1, 80, 5}, QStringLiteral("0210")) + "1", true, spenti},
        {"any digit turns the separator on", Testo12(QStringLiteral("317#"), {30, 1, 80, 5}) + "0tail", true, cifra},
    };
    for (const Caso& c : casi) {
        LayoutStampa layout;
        EXPECT_EQ(LeggiOpzioniStampa(c.testo, layout), c.applicato) << c.nome;
        EXPECT_EQ(layout, c.atteso) << c.nome;
    }
}

TEST(OpzioniStampa, ScritturaEdAndataERitorno)
{
    LayoutStampa layout;
    layout.OpzioneOra = 2;
    layout.OpzioneData = 4;
    layout.SiCarattere = 1;
    layout.CarattereSeparatore = QStringLiteral("|");
    layout.SiCampo = {1, 0, 1, 1, 1};
    layout.NumCaratteri = {1, 80, 14, 11};

    const QString nuovo = ScriviOpzioniStampa(layout, QString());
    EXPECT_EQ(nuovo.size(), kLunghezzaOpzioni);
    EXPECT_EQ(nuovo.left(4), "241|");
    EXPECT_EQ(nuovo.at(5).unicode(), 1);  // width 1 is the character with code 1
    EXPECT_EQ(nuovo.at(7).unicode(), 80);
    LayoutStampa riletto;
    ASSERT_TRUE(LeggiOpzioniStampa(nuovo, riletto));
    EXPECT_EQ(riletto, layout);

    // What follows position 13 belongs to others and survives; a short text read
    // (three archive characters of an old database) leaves nothing behind.
    const QString letto = QStringLiteral("0001X1Y1Z1W00abcdefg");
    EXPECT_EQ(ScriviOpzioniStampa(layout, letto), nuovo + "abcdefg");
    EXPECT_EQ(ScriviOpzioniStampa(layout, QStringLiteral("120")), nuovo);

    // An empty separator is a blank; codes beyond one digit and widths beyond
    // the range never shift the positions that follow.
    LayoutStampa strano;
    strano.CarattereSeparatore.clear();
    strano.OpzioneOra = 12;
    strano.NumCaratteri = {0, 200, 14, 11};
    const QString t = ScriviOpzioniStampa(strano, QString());
    EXPECT_EQ(t.size(), kLunghezzaOpzioni);
    EXPECT_EQ(t.left(4), "000 ");
    EXPECT_EQ(t.at(5).unicode(), 1);
    EXPECT_EQ(t.at(7).unicode(), 80);
}

class OpzioniConfigTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
    }
    void Righe(const QVariantList& options)
    {
        Database db = Database::Apri(m_dir.path(), kFileCfg);
        for (const QVariant& o : options)
            db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES (?)"), {o});
    }
};

TEST_F(OpzioniConfigTest, IlTestoConCaratteriDiControlloSopravviveAlDatabase)
{
    EXPECT_EQ(LeggiOpzioniConfig(m_dir.path()), QString());
    LayoutStampa layout;
    layout.NumCaratteri = {1, 9, 10, 13}; // control characters, line feed and CR included
    const QString testo = ScriviOpzioniStampa(layout, QString());
    SalvaOpzioniConfig(m_dir.path(), testo);
    SalvaOpzioniConfig(m_dir.path(), testo); // the second save edits the same row
    EXPECT_EQ(SnapshotConfig(m_dir.path()).RecordCount(), 1);
    EXPECT_EQ(LeggiOpzioniConfig(m_dir.path()), testo);
}

TEST_F(OpzioniConfigTest, FontDelleRigheDueETre)
{
    FontStampa font;
    LeggiFontStampa(m_dir.path(), font);
    EXPECT_EQ(font.nome, "Courier");
    EXPECT_EQ(font.dimensione, 12);

    // An empty table gets nothing; a table with only the option text gets the
    // name in row 2 and the size in row 3.
    SalvaFontStampa(m_dir.path(), QStringLiteral("Arial"), QStringLiteral("10"));
    EXPECT_EQ(SnapshotConfig(m_dir.path()).RecordCount(), 0);
    Righe({QStringLiteral("0000")});
    SalvaFontStampa(m_dir.path(), QStringLiteral("Arial"), QStringLiteral("10"));
    LeggiFontStampa(m_dir.path(), font);
    EXPECT_EQ(font.nome, "Arial");
    EXPECT_EQ(font.dimensione, 10);
    EXPECT_EQ(LeggiOpzioniConfig(m_dir.path()), "0000");
    SalvaFontStampa(m_dir.path(), QStringLiteral("Mono"), QStringLiteral("9"));
    LeggiFontStampa(m_dir.path(), font);
    EXPECT_EQ(font.nome, "Mono");
    EXPECT_EQ(SnapshotConfig(m_dir.path()).RecordCount(), 3);
}

TEST_F(OpzioniConfigTest, FontNulloOMancanteDaIValoriPredefiniti)
{
    Righe({QStringLiteral("x"), QVariant()});
    FontStampa font;
    font.nome = QStringLiteral("vecchio");
    LeggiFontStampa(m_dir.path(), font);
    EXPECT_EQ(font.nome, "Courier");
    EXPECT_EQ(font.dimensione, 12);
}

} // namespace
} // namespace velkor
