/*
 * Saves a panel record, prints its sheet with StampaPeriferica and checks the lines that reach a
 * printer writing into a text file. The print call gets only two numbers, so each test must save
 * its record first. Expected captions are fetched by number from TestiLingua, so no wording is
 * fixed in the tests.
 */
#include "console/events/stampa_periferica.h"

#include "common/testi_lingua.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/console/installation/prova_installazione.h"
#include "tests/support/stampante_prova.h"

#include <QRegularExpression>
#include <memory>

namespace velkor::prova {
namespace {

// Sheets printed on destination 3, which prints into a text file.
class StampaPerifericaTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        m_stampante = std::make_unique<StampanteProva>(m_dir.path(), 3);
    }
    // The printer goes first because it was built on the path of the folder that the base class
    // then tears down.
    void TearDown() override
    {
        m_stampante.reset();
        CartellaInstallazione::TearDown();
    }

    static std::unique_ptr<TPeriferica> Nuova(qint16 codice, qint16 tipo)
    {
        auto rec = std::make_unique<TPeriferica>();
        clearperiferica(1, codice, *rec);
        rec->Descrizione = QStringLiteral("Banca");
        rec->Tipo = tipo;
        rec->NumSlot = NumSlotTipo(tipo);
        // Flags use -1 for on: a type without sectors gets entry 0 switched on, while a sectored
        // type leaves it off.
        rec->Settori[0].Attivo = TipoConSettori(tipo) ? 0 : -1;
        return rec;
    }

    int Righe(const QString& modello) const
    {
        // The pattern matches anywhere in a line unless anchored, so callers add ^ and $
        // themselves and escape captions, which may hold special characters.
        const QRegularExpression re(modello);
        return static_cast<int>(m_stampante->Righe().filter(re).size());
    }

    static QString Testo(qint16 n) { return TestiLingua::Istanza().Testo(n); }

    std::unique_ptr<StampanteProva> m_stampante;
};

TEST_F(StampaPerifericaTest, UnaCentraleOrbexStampa256ReleE32SettoriEFinisceConIlSaltoPagina)
{
    auto rec = Nuova(7, 7);
    rec->AbilitaReleCentrale = -1;
    SavePeriferica(*rec);

    StampaPeriferica(1, 7);

    EXPECT_EQ(Righe(QStringLiteral("^\\d+: ") + QRegularExpression::escape(Testo(575))), 256);
    // Two digits are required, so sector 1 must print as 01; a one-digit form would drop the count
    // below 32.
    EXPECT_EQ(Righe(QStringLiteral("^") + QRegularExpression::escape(Testo(340)) + QStringLiteral("\\d\\d$")), 32);
    EXPECT_TRUE(m_stampante->Righe().contains(Testo(340) + QStringLiteral("32")));
    // Every section opens with its centred title.
    EXPECT_EQ(Righe(QStringLiteral("^ +") + QRegularExpression::escape(Testo(330)) + QStringLiteral("$")), 1);
    // A sectored type has no use code of its own on the sheet.
    EXPECT_EQ(Righe(QStringLiteral("^") + QRegularExpression::escape(Testo(335)) + QStringLiteral(" 1111$")), 32);
    // The job's last line is the form feed.
    const QString testo = m_stampante->Testo();
    // This looks at the whole text, not the split lines, to prove that nothing follows the form
    // feed except its line end.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\f\r?\n$")).match(testo).hasMatch()) << testo.right(20).toStdString();
}

TEST_F(StampaPerifericaTest, IngressiAusiliariESensoriSecondoIlLoroUso)
{
    auto rec = Nuova(5, 0);
    rec->IngressiAusiliari = -1;
    rec->Ausiliari[1] = {-1, 3, 0, 0};   // answers remote control 3
    rec->Ausiliari[2] = {0, 2, 0, 0};    // neither
    rec->Ausiliari[3] = {0, 3, -1, -1};  // a zone that follows the panel
    rec->Ausiliari[4] = {0, 4, 0, 0};
    rec->Ausiliari[5] = {0, 5, 0, 0};
    NewSensore(143, *rec);
    rec->Sensori[2].NTipo = 1;
    rec->Sensori[2].Descrizione = QStringLiteral("Porta");
    rec->Sensori[143].NTipo = 1;
    rec->Sensori[143].Descrizione = QStringLiteral("Ausiliario");
    SavePeriferica(*rec);

    StampaPeriferica(1, 5);

    const QStringList righe = m_stampante->Righe();
    EXPECT_TRUE(righe.contains(QStringLiteral("1: ") + Testo(443) + QStringLiteral(" 3: ") + Testo(148)));
    EXPECT_TRUE(righe.contains(QStringLiteral("2: ")));
    // The zone number of an auxiliary input is 140 plus its index: input 3 prints as 143.
    EXPECT_TRUE(righe.contains(QStringLiteral("3: ") + Testo(444) + QStringLiteral(" 143") + Testo(445)));
    EXPECT_TRUE(righe.contains(Testo(336) + QLatin1Char(' ') + Testo(144)));
    EXPECT_TRUE(righe.contains(Testo(335) + QStringLiteral(" 1111")));
    // Sensor 2 and sensor 143 (input 3 is a zone); the free entries are skipped.
    EXPECT_EQ(Righe(QStringLiteral("^") + QRegularExpression::escape(Testo(343)) + QStringLiteral(" \\d+")), 2);
    EXPECT_TRUE(righe.contains(Testo(343) + QStringLiteral(" 143")));
}

TEST_F(StampaPerifericaTest, IlTipoDellaPerifericaHaLaSuaDidascalia)
{
    SavePeriferica(*Nuova(4, 5));
    StampaPeriferica(1, 4);
    // The caption follows Tipo: type 5 prints text 590, where the type 0 panel in the previous
    // test prints text 144.
    EXPECT_TRUE(m_stampante->Righe().contains(Testo(336) + QLatin1Char(' ') + Testo(590)));
}

TEST_F(StampaPerifericaTest, SenzaStampanteNonStampaNulla)
{
    // Without this reset the new printer would be constructed while the old one still existed in
    // the same folder.
    m_stampante.reset();
    m_stampante = std::make_unique<StampanteProva>(m_dir.path(), 1);
    SavePeriferica(*Nuova(4, 0));
    StampaPeriferica(1, 4);
    EXPECT_TRUE(m_stampante->Testo().isEmpty());
    // A destination without a printer is a normal case: the sheet is dropped and no log line is
    // written.
    EXPECT_TRUE(RigheLog().isEmpty());
}

} // namespace
} // namespace velkor::prova
