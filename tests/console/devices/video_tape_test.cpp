// The tapes of a controller read from VideoTape.MDB: their command rows and
// their automatic entries.
#include "tests/console/devices/prova_video.h"

namespace velkor::prova {
namespace {

// Controller 4 of type 1 (25 tapes) in table Tape; rows of its tapes added by
// each test, with a row of another controller that must stay out.
class VideoTapeTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        ProvaVideo::SetUp();
        CreaDatabaseDaSchema(Percorso({}), kFileVideoTape);
        Riga("Tape", {{"idTape", 4}, {"Tipo", 1}, {"Porta", 2}});
        Riga("VideoTapes", {{"idTape", 9}, {"NumVideoTape", 1}, {"Comando", "altro"}});
        Riga("VideoTape", {{"idTape", 9}, {"NumVideoTape", 1}, {"TipoEvento", 40}});
    }
    void Riga(const QString& tabella, const Colonne& colonne) const
    {
        AggiungiRigaIn(Percorso({}), kFileVideoTape, tabella, colonne);
    }
    static const TVideoTape& Tape(int n) { return gControlliTape[1].Tapes[n]; }
};

TEST_F(VideoTapeTest, LeRigheDeiTapeSiLegganoPerNumero)
{
    // Tape 3 with its commands Null, tape 26 beyond the 25 of the controller,
    // tape 5 written twice (the later row wins).
    Riga("VideoTapes", {{"idTape", 4}, {"NumVideoTape", 3}, {"Abilitato", -1}, {"DisAuto", 0}});
    Riga("VideoTapes", {{"idTape", 4}, {"NumVideoTape", 26}, {"Comando", "oltre"}});
    Riga("VideoTapes", {{"idTape", 4}, {"NumVideoTape", 5}, {"Descrizione", "Primo"}, {"Comando", "A"}});
    Riga("VideoTapes", {{"idTape", 4}, {"NumVideoTape", 5}, {"Descrizione", "Secondo"}, {"Comando", "B"},
                        {"Comando2", "C"}});
    LoadCfgTape();
    ASSERT_EQ(gNumControlliTape, 1);
    LoadListaVideoTape(1);
    ASSERT_EQ(gControlliTape[1].Tapes.Conta(), 25);
    EXPECT_EQ(Tape(3).Comando, QString());
    EXPECT_EQ(Tape(3).Comando2, QString());
    EXPECT_EQ(Tape(3).Descrizione, "VideoTape 003");
    EXPECT_EQ(Tape(3).abilitato, -1);
    EXPECT_EQ(Tape(5).Descrizione, "Secondo");
    EXPECT_EQ(Tape(5).Comando, "B");
    EXPECT_EQ(Tape(5).Comando2, "C");
    for (int n = 1; n <= 25; ++n) {
        EXPECT_NE(Tape(n).Comando, "oltre") << n;
        EXPECT_NE(Tape(n).Comando, "altro") << n;
    }
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(VideoTapeTest, LeEntrateAutomaticheSiAggiungonoInOrdine)
{
    // A repeated entry stays twice; an entry of tape 26 is skipped.
    for (int codice : {12, 12, 13})
        Riga("VideoTape", {{"idTape", 4}, {"NumVideoTape", 2}, {"TipoEvento", codice}, {"CodPeriferica", 7},
                           {"Settore", 1}, {"NumSensore", 0}});
    Riga("VideoTape", {{"idTape", 4}, {"NumVideoTape", 26}, {"TipoEvento", 14}});
    LoadCfgTape();
    LoadAutoVideoTape(1);
    ASSERT_EQ(Tape(2).NumAuto, 3);
    QList<qint16> codici;
    for (const TAutoAttivazione& a : Tape(2).Auto)
        codici << a.TipoEvento;
    EXPECT_EQ(codici, (QList<qint16>{12, 12, 13}));
    EXPECT_EQ(Tape(2).Auto[1].CodPeriferica, 7);
    int altre = 0;
    for (int n = 1; n <= 25; ++n)
        altre += n == 2 ? 0 : Tape(n).NumAuto;
    EXPECT_EQ(altre, 0);
}

} // namespace
} // namespace velkor::prova
