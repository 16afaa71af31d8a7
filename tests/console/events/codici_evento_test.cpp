#include "console/events/codici_evento.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor {
namespace {

class CodiciEventoTest : public prova::ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("codevent.mdb"));
        // Only the rows of each test: the codes of a new installation go.
        Database::Apri(m_dir.path(), QStringLiteral("codevent.mdb")).Execute(QStringLiteral("DELETE FROM eventi"));
    }
    // One row: code, language text, priority, group, zone flag as stored.
    void Riga(int codice, int numLang, int priorita, int gruppo, int diZona)
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("codevent.mdb"));
        db.Execute(QStringLiteral("INSERT INTO eventi (CodEvento, NumLang, Priorita, EventodiGruppo, EventodiZona, "
                                  "IconaRicezione) VALUES (?, ?, ?, ?, ?, ?)"),
                   {codice, numLang, priorita, gruppo, diZona, -1});
    }
};

// Rows in any order: the highest code sizes the table, the missing codes are
// all zeros, yes/no columns read as -1 / 0 whatever non-zero value they hold.
TEST_F(CodiciEventoTest, RigheFuoriOrdine)
{
    Riga(5, 92, 3, 0, -1);
    Riga(2, 0, 1, 5, 1);
    Riga(9, 0, 7, 0, 0);
    LoadCodEventi();
    EXPECT_EQ(gMaxCodEvento, 9);
    EXPECT_EQ(gMaxCodFiltro, 122);
    EXPECT_EQ(gCodiciEvento.Conta(), 9);
    EXPECT_EQ(Codice(5).CodEvento, 5);
    EXPECT_EQ(Codice(5).EventodiZona, -1);
    EXPECT_EQ(Codice(2).EventodiZona, -1);
    EXPECT_EQ(Codice(9).EventodiZona, 0);
    EXPECT_EQ(Codice(2).EventodiGruppo, 5);
    EXPECT_EQ(Codice(9).IconaRicezione, -1);
    for (qint16 c : {1, 3, 4, 6, 7, 8}) {
        EXPECT_EQ(Codice(c).CodEvento, 0) << c;
        EXPECT_EQ(Codice(c).IconaRicezione, 0) << c;
        EXPECT_EQ(Codice(c).Priorita, 0) << c;
    }
    EXPECT_TRUE(RigheLog().isEmpty());

    EXPECT_EQ(GetPrioritaEvento(9), 7);
    EXPECT_EQ(GetPrioritaEvento(0), -1);
    EXPECT_EQ(GetPrioritaEvento(10), -1);
    EXPECT_TRUE(IsEventoDelGruppo(2, 5));
    EXPECT_TRUE(IsEventoDelGruppo(7, 0)); // a known code without parent
    EXPECT_FALSE(IsEventoDelGruppo(10, 0));
}

TEST_F(CodiciEventoTest, NomiDegliEventi)
{
    Riga(5, 91, 0, 0, 0);
    Riga(9, 0, 0, 0, 0);
    LoadCodEventi();
    TestiLingua::Istanza().SetLingua(2);
    EXPECT_EQ(GetDescrEvento(5), "Sensors"); // language text 91
    EXPECT_EQ(GetDescrEvento(9), "Evento 009");
    EXPECT_EQ(GetDescrEvento(7), "Evento 007");
    EXPECT_EQ(GetDescrEvento(0), "Evento 000");
    EXPECT_EQ(GetDescrEvento(12), "Evento 012");
}

// The event table of a new installation names the codes the console raises
// itself and the common panel codes, in the language in use; a code without a
// row keeps its numbered name.
TEST_F(CodiciEventoTest, UnaNuovaInstallazioneDaIlNomeAiCodiciComuni)
{
    QFile::remove(Percorso("codevent.mdb"));
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("codevent.mdb"));
    LoadCodEventi();
    ASSERT_GE(gMaxCodEvento, 124);
    const struct {
        qint16 codice;
        const char* italiano;
        const char* inglese;
    } casi[] = {{12, "Allarme zona", "Zone alarm"},
                {21, "Periferica non risponde", "Unit not answering"},
                {22, "Manomissione", "Tamper"},
                {4, "Inserimento totale", "Full arming"},
                {20, "Disinserimento", "Disarming"},
                {10, "Zona esclusa", "Zone excluded"},
                {30, "Ingresso operatore", "Operator login"},
                {43, "Login del terminale", "Terminal login"},
                {47, "Connessione chiusa", "Connection closed"},
                {38, "Riconoscimento evento", "Event acknowledgement"}};
    for (const auto& c : casi)
        EXPECT_EQ(GetDescrEvento(c.codice), QString::fromUtf8(c.italiano)) << c.codice;
    TestiLingua::Istanza().SetLingua(2);
    for (const auto& c : casi)
        EXPECT_EQ(GetDescrEvento(c.codice), QString::fromUtf8(c.inglese)) << c.codice;
    EXPECT_EQ(GetDescrEvento(8), "Evento 008");
    // The zone alarm is a zone event of the alarm group, the group that asks
    // for acknowledgement; the unit not answering concerns the whole panel.
    EXPECT_EQ(Codice(12).EventodiZona, -1);
    EXPECT_EQ(Codice(12).EventodiGruppo, 111);
    EXPECT_EQ(Codice(111).GruppodiEventi, -1);
    EXPECT_EQ(Codice(21).EventoTuttiSettori, -1);
    EXPECT_EQ(Codice(12).EventodiCentrale, -1);
    EXPECT_EQ(Codice(43).EventodiCentrale, 0);
    EXPECT_TRUE(RigheLog().isEmpty());
}

// Without the table nothing can be raised: the load leaves no code and says so.
TEST_F(CodiciEventoTest, DatabaseMancante)
{
    QFile::remove(Percorso("codevent.mdb"));
    gMaxCodEvento = 4;
    LoadCodEventi();
    EXPECT_EQ(gMaxCodEvento, 0);
    EXPECT_FALSE(CodiceValido(1));
    EXPECT_TRUE(LogContiene({"error LoadCodEventi"}));
}

TEST_F(CodiciEventoTest, ColonnaMancanteECodiciFuoriMisura)
{
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("codevent.mdb"));
        db.Execute(QStringLiteral("DROP TABLE eventi"));
        db.Execute(QStringLiteral("CREATE TABLE eventi (CodEvento INTEGER, NumLang INTEGER, EventodiZona INTEGER)"));
        db.Execute(QStringLiteral("INSERT INTO eventi VALUES (3, 92, -1), (1000, 1, -1), (0, 1, -1), (4, 1, 0)"));
    }
    LoadCodEventi();
    EXPECT_EQ(gMaxCodEvento, 4);
    EXPECT_EQ(Codice(3).NumLang, 92);
    EXPECT_EQ(Codice(3).EventodiZona, -1);
    EXPECT_EQ(Codice(3).Priorita, 0);
    EXPECT_EQ(Codice(4).NumLang, 1);
    // One line per missing column, one per code that a record cannot carry.
    EXPECT_TRUE(LogContiene({"3265", "error LoadCodEventi Priorita"}));
    EXPECT_TRUE(LogContiene({"code 1000"}));
    EXPECT_TRUE(LogContiene({"code 0"}));
    EXPECT_EQ(RigheLog().size(), 13 + 2);
}

} // namespace
} // namespace velkor
