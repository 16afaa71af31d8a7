// The operator set-up behind its windows: the new-code check, the save with
// the rights taking effect at once, the per-peripheral rights of a category,
// the listing and its two printouts.
#include "tests/console/devices/prova_operatori.h"

#include "common/testi_lingua.h"
#include "console/devices/gestione_operatori.h"
#include "console/installation/liste_periferiche.h"
#include "tests/support/stampa_finta.h"
#include "tests/support/stampante_prova.h"

namespace velkor::prova {
namespace {

// Starts each test with two stored operators, AB12 and CD34, already loaded into the list. The
// set-up state is global, so it is reset both before and after a test.
class GestioneOperatoriTest : public ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        ResetGestioneOperatori();
        Operatore("AB12", "Rossi", "Segreto");
        // The lower-case surname matters to the name order: a comparison that looked at case would
        // put Rossi before bianchi.
        Operatore("CD34", "bianchi", "Altro");
        LoadListaOperatori();
    }
    void TearDown() override
    {
        // The printer set by a test may be a local object of its body, gone by now, so the pointer
        // is dropped first.
        SetStampa(nullptr);
        ResetGestioneOperatori();
        ResetListePeriferiche();
        ProvaOperatori::TearDown();
    }
};

TEST_F(GestioneOperatoriTest, IlCodiceNuovoVuoleQuattroCaratteriNonZeroELibero)
{
    // AB12 is already taken. The other cases fit a code whose leading digits, read as a number,
    // must not be 0: 00AB gives 0 and is refused, while 0012 gives 12 and 7ZZZ gives 7.
    const std::pair<const char*, bool> casi[] = {
        {"AB12", false}, {"ab12", false}, {"0000", false}, {"123", false}, {"00AB", false},
        {"12345", false}, {"", false},   {"0012", true},  {"7ZZZ", true},
    };
    for (const auto& [codice, valido] : casi)
        EXPECT_EQ(CodiceNuovoOperatoreValido(QString::fromLatin1(codice)), valido) << codice;
}

TEST_F(GestioneOperatoriTest, IsTIDELeggeUnCarattereSoloDentroIlTesto)
{
    // Positions count from 1 and a character 1 reads as -1. Positions 0 and 4 lie outside the
    // three characters and give 0, the same as a flag that is not set.
    EXPECT_EQ(IsTIDE("010", 2), -1);
    EXPECT_EQ(IsTIDE("010", 1), 0);
    EXPECT_EQ(IsTIDE("010", 4), 0);
    EXPECT_EQ(IsTIDE("010", 0), 0);
}

TEST_F(GestioneOperatoriTest, LeVociSceltePerUnaCategoriaNonTolgonoMaiUnaVoce)
{
    TOperatore rec;
    InitOperatore(rec);
    AggiungiVoce(rec, 1, 5, 2);
    AggiungiVoce(rec, 2, 7, 3);
    // Each number is server * 1000 + peripheral, and category 2 is kept in Tide[3], one place
    // further on. 2007 is already there and gets its flag; 3004 is not, so it is added as the
    // third entry.
    ImpostaAlcune(rec, 2, {2007, 3004});
    ASSERT_EQ(rec.NumAlcune, 3);
    EXPECT_EQ(rec.Alcune[1].Tide[3], 0); // 1/5 not chosen any more, kept with the flag cleared
    EXPECT_EQ(rec.Alcune[2].Tide[3], -1);
    EXPECT_EQ(rec.Alcune[2].Tide[4], -1); // another category's flag untouched
    EXPECT_EQ(rec.Alcune[3].ServId, 3);
    EXPECT_EQ(rec.Alcune[3].CodPeriferica, 4);
    EXPECT_EQ(rec.Alcune[3].Tide[3], -1);
    // 1/5 is still in the table, but its cleared flag keeps it out of the list of chosen items.
    EXPECT_EQ(DatiScelti(rec, 2), (QList<int>{2007, 3004}));
    EXPECT_EQ(DatiScelti(rec, 3), (QList<int>{2007}));
}

TEST_F(GestioneOperatoriTest, LePerifericheDisponibiliPortanoServIdPerMilleEPiuCodice)
{
    // The two entries share code and description, so only the server tells them apart: 2 * 1000 +
    // 15 = 2015 against 3015.
    TPeriferica& a = NuovaVoceListaTotale();
    a.ServId = 2;
    a.CodPeriferica = 15;
    a.Descrizione = "Banca";
    TPeriferica& b = NuovaVoceListaTotale();
    b.ServId = 3;
    b.CodPeriferica = 15;
    b.Descrizione = "Banca";
    const QList<VoceAlcune> voci = VociDisponibiliAlcune(0);
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0].Dato, 2015);
    EXPECT_EQ(voci[1].Dato, 3015);
    EXPECT_TRUE(VociDisponibiliAlcune(6).isEmpty()); // no recorder yet
}

TEST_F(GestioneOperatoriTest, LElencoPerNomeIgnoraLeMaiuscoleEUnCognomeNulloDaSoloUnBlank)
{
    Operatori().Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Cognome, Nome) VALUES ('EF56', NULL, 'Zeno')"));
    // -1 orders the list by name, and 0 further down orders it by code.
    gElencoAlfabetico = -1;
    QList<VoceElencoOperatori> voci = VociElencoOperatori();
    ASSERT_EQ(voci.size(), 3);
    EXPECT_EQ(voci[0].Nome.toStdString(), " bianchi Anna ");
    EXPECT_EQ(voci[0].Codice.toStdString(), " CD34");
    EXPECT_EQ(voci[1].Nome.toStdString(), " Rossi Anna ");
    // The missing surname leaves one blank before the name, not two. The row comes last, under
    // Zeno, and not first as an empty surname would.
    EXPECT_EQ(voci[2].Nome.toStdString(), " Zeno ");
    gElencoAlfabetico = 0;
    voci = VociElencoOperatori();
    EXPECT_EQ(voci[0].Codice.toStdString(), " AB12");
    EXPECT_EQ(voci[2].Codice.toStdString(), " EF56");
}

TEST_F(GestioneOperatoriTest, ElencoESchedaSullaDestinazioneTre)
{
    StampanteProva stampante(m_dir.path(), 3);
    TestiLingua& t = TestiLingua::Istanza();
    StampaElencoOperatori(VociElencoOperatori());
    gCodOperatoreStampa = "AB12";
    StampaSchedaOperatore();
    // Both printouts went to the same destination, so the lines hold the list first and then the
    // card.
    const QStringList righe = stampante.Righe();
    // The title is centred on 80 columns: one of 20 characters gets (80 - 20) / 2 - 1 = 29 blanks
    // and starts in column 30.
    const QString titolo = t.Testo(396);
    const QStringList attese = {
        t.Testo(382) + " " + t.Testo(378),
        " ",
        " AB12  Rossi Anna ",
        " CD34  bianchi Anna ",
        QString((80 - titolo.size()) / 2 - 1, ' ') + titolo, // the component counts columns from 1
        " " + t.Testo(397) + "AB12",
        " " + t.Testo(379) + "Rossi Anna",
        " " + t.Testo(399),
        " " + t.Testo(400) + "  ",
        " " + t.Testo(380),
        QString(QChar(12)),
    };
    EXPECT_EQ(righe.join('|').toStdString(), attese.join('|').toStdString());
}

TEST_F(GestioneOperatoriTest, LaSchedaStampaOgniRigaConIlSaltoPaginaAllaFine)
{
    StampaFinta stampa;
    SetStampa(&stampa);
    gCodOperatoreStampa = "AB12";
    StampaSchedaOperatore();
    // An ASSERT, because last() may not be called on an empty list.
    ASSERT_FALSE(stampa.righe.isEmpty());
    EXPECT_EQ(stampa.righe.last(), QStringLiteral("3|0|%1|1").arg(QChar(12)));
    EXPECT_EQ(std::count_if(stampa.righe.begin(), stampa.righe.end(), [](const QString& r) { return r.endsWith("|1"); }),
              9); // the title's three lines, five lines of data, the form feed

}

TEST_F(GestioneOperatoriTest, SalvatoIlSuoRecordLOperatoreCollegatoHaSubitoIDiritti)
{
    // The login makes AB12 the current operator and applies his rights, which is the state that
    // the save below has to change.
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    EXPECT_NE(m_applicato.Accessi[2], 0);
    // 0 stands for a change to an existing operator, and the selected code says which one.
    gNuovoOperatore = 0;
    gCodOperatoreSelezionato = "AB12";
    // The edits are made on a separate record, so the rights in force do not move until
    // RegistraOperatore runs.
    LoadOperatore("AB12", gOperatoreInModifica, true);
    gOperatoreInModifica.Accessi[2] = 0;
    gOperatoreInModifica.Livello[4] = 0;
    RegistraOperatore();
    EXPECT_EQ(gOperatoreCorrente.Accessi[2], 0);
    EXPECT_EQ(gOperatoreCorrente.Livello[4], 0);
    // The saved rights must reach both the current operator's record and the rights already
    // applied, or the change would wait for the next login.
    EXPECT_EQ(m_applicato.Accessi[2], 0);
    EXPECT_EQ(gOperatoreCorrente.Password, "Segreto"); // no new password typed
    // Another operator's save leaves the logged-in one as he is.
    LoadOperatore("CD34", gOperatoreInModifica, true);
    gCodOperatoreSelezionato = "CD34";
    gOperatoreInModifica.Accessi[5] = 0;
    RegistraOperatore();
    EXPECT_NE(gOperatoreCorrente.Accessi[5], 0);
}

} // namespace
} // namespace velkor::prova
