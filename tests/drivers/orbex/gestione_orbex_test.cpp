// The port and panel tables, the decoding and the command items, without a
// line: the tests put blocks on the current panel and decode them.
#include "common/errore.h"
#include "drivers/orbex/trame_orbex.h"
#include "orbex_prova.h"

namespace velkor::prova {
namespace {

class GestioneOrbex : public OrbexProva {
protected:
    QStringList Decodifica(const QByteArray& blocco)
    {
        Centrale().Blocco = blocco;
        InterpretaRXREP(Porta());
        return Testi();
    }
};

// Each kind of failed reply keeps its own count: replies cut short, however
// many, never hide the first block dropped for its size, nor the other way.
TEST_F(GestioneOrbex, OgniTipoDiRispostaSbagliataHaIlSuoConteggio)
{
    Prepara();
    const auto risposta = [&](const QByteArray& payload) {
        Centrale().UltimaRisposta = CostruisciTrama(17, TipoOrbex::RXREP, payload);
        DividiMessaggio(Porta());
    };
    const auto righe = [&](const char* testo) { return RigheLog().filter(QString::fromLatin1(testo)).size(); };
    for (int i = 0; i < 5; ++i)
        risposta(Byte({0x20}));
    Centrale().Blocco = QByteArray(kMaxBloccoOrbex, '\0');
    risposta(Byte({0x20, 1, 0, 4, 9}));
    risposta(Byte({0x20}));
    EXPECT_EQ(righe("RXREP of 1 bytes"), 1);
    EXPECT_EQ(righe("past"), 1);
    EXPECT_EQ(Porta().LogPasso.Volte(QStringLiteral("RXREP")), 6);
    EXPECT_EQ(Porta().LogPasso.Volte(), 7);
}

TEST_F(GestioneOrbex, VociDeiComandi)
{
    struct Caso {
        qint16 comando, parametro;
        QByteArray voce;
    };
    const Caso casi[] = {
        {1, 2, Byte({8, 1, 3})},   {2, 1, Byte({8, 0, 11})},  {3, 1, Byte({8, 0, 0})},
        {7, 3, Byte({8, 2, 128})}, {8, 300, Byte({1, 44, 1})}, {9, 0, Byte({0, 0, 2})},
        {10, 257, Byte({5, 0, 1})}, {11, 1, Byte({4, 0, 2})}, {12, 1, QByteArray()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(VoceComandoOrbex(c.comando, c.parametro), c.voce) << c.comando << " " << c.parametro;
}

// A parameter that does not fit a byte is an error to the caller, never a
// wrapped byte; what was queued for earlier panels stays.
TEST_F(GestioneOrbex, ComandaFuoriDalByteEUnErrore)
{
    Prepara();
    Orbex seconda;
    seconda.Add(8, 5);
    seconda.SetCodPeriferica(17, kCodPer);
    driver.Comanda(kCodPer, 8, 5);
    EXPECT_EQ(Centrale().Comandi->Conta(), 1);
    EXPECT_EQ(PorteOrbex()[seconda.IdxOrbex()].Corrente().Comandi->Conta(), 1);
    try {
        driver.Comanda(kCodPer, 1, 0);
        ADD_FAILURE() << "no error";
    } catch (const Errore& e) {
        EXPECT_EQ(e.numero(), 6);
    }
    EXPECT_THROW(driver.Comanda(kCodPer, 1, 258), Errore);
    EXPECT_EQ(Centrale().Comandi->Conta(), 1);
    driver.Comanda(99, 8, 1); // nobody has CodPer 99
    EXPECT_EQ(Centrale().Comandi->Conta(), 1);
}

TEST_F(GestioneOrbex, ZoneGruppiEDoppioni)
{
    Prepara();
    // Zone 1 omitted, group 2 set (with the restore of its unsetting), group
    // 3 part-set only; the same condition twice gives one text.
    EXPECT_EQ(Decodifica(Byte({0, 0, 16, 8, 1, 3, 8, 2, 8, 0, 0, 16})),
              (QStringList {"G012E00402000", "G012R02002000", "G012E00503000", "G012R02003000", "G012E01099001"}));
    EXPECT_EQ(Decodifica(Byte({})), (QStringList {"G012R00402000", "G012E02002000", "G012R00503000",
                                                  "G012E02003000", "G012E05099001"}));
    EXPECT_TRUE(Decodifica(Byte({8, 0, 0})).isEmpty());
}

TEST_F(GestioneOrbex, RecordRelativiETroncati)
{
    Prepara();
    // Absolute zone 4, then a relative step of +2 (130): zone 6.
    EXPECT_EQ(Decodifica(Byte({0, 4, 8, 130, 8})), (QStringList {"G012E01299005", "G012E01299007"}));
    // A step below index 0 is skipped, the running index goes on (-7 + 10 =
    // zone index 3); a record cut short at the end is ignored.
    RegistroErrori::Istanza().Reset();
    EXPECT_EQ(Decodifica(Byte({0, 1, 0, 120, 8, 138, 8, 0, 4})), (QStringList {"G012R01299005", "G012R01299007", "G012E01299004"}));
    // Kind 3 with index byte 232 is index 1000; 231 is zone 1000, group
    // index 99 is group 100: none fits its text, each is skipped, logged once.
    EXPECT_EQ(Decodifica(Byte({3, 232, 8, 3, 233, 8, 3, 231, 8, 8, 99, 1})), (QStringList {"G012R01299004"}));
    // Zone 999 and group 99 still fit.
    EXPECT_EQ(Decodifica(Byte({3, 230, 8, 8, 98, 2})), (QStringList {"G012E01299999", "G012E05899000"}));
    int righe = 0;
    for (const QString& r : RegistroErrori::Istanza().UltimeRighe())
        righe += r.contains("InterpretaRXREP") ? 1 : 0;
    EXPECT_EQ(righe, 1);
}

TEST_F(GestioneOrbex, UsciteInvertiteEPolarita)
{
    Prepara();
    driver.SetAbilitato(17, 2, true);
    driver.SetPolarita(17, 2, -1);
    // Inverted and not reported active: "E" 024 once.
    EXPECT_EQ(Decodifica(Byte({})), QStringList {"G012E02499002"});
    EXPECT_TRUE(Decodifica(Byte({})).isEmpty());
    // Reported active: the forced value goes, the active one comes.
    EXPECT_EQ(Decodifica(Byte({4, 1, 1})), (QStringList {"G012R02499002", "G012E02599002"}));
    // Back to normal polarity: the output's values are forgotten.
    driver.SetPolarita(17, 2, 0);
    EXPECT_TRUE(Centrale().UltimoBlocco.isEmpty());
    EXPECT_EQ(Decodifica(Byte({4, 1, 1})), (QStringList {"G012R02599002", "G012E02499002"}));
}

TEST_F(GestioneOrbex, SetAbilitatoESetCodPeriferica)
{
    Prepara();
    driver.SetAbilitato(17, 5, true);
    EXPECT_TRUE(Testi().isEmpty());
    driver.SetAbilitato(17, 5, false);
    EXPECT_EQ(Testi(), QStringList {"G012R02499005"});
    driver.SetAbilitato(17, 5, false);
    driver.SetAbilitato(17, 257, false);
    driver.SetAbilitato(18, 5, true);
    EXPECT_TRUE(Testi().isEmpty());

    Centrale().Guasto = true;
    driver.SetCodPeriferica(17, kCodPer);
    EXPECT_TRUE(Centrale().Guasto);
    driver.SetCodPeriferica(17, 13);
    EXPECT_FALSE(Centrale().Guasto);
    driver.SetCodPeriferica(17, 0);
    EXPECT_EQ(Porta().CentraleCorrente, 0);
}

// The panel address bound again serves the panel bound last: 0 leaves the
// port without a current panel, and commands queued for the old panel are
// not sent to the new one.
TEST_F(GestioneOrbex, UnNuovoLegameSostituisceIlPrecedente)
{
    Prepara();
    driver.Comanda(kCodPer, 8, 5);
    ASSERT_EQ(Centrale().Comandi->Conta(), 1);
    driver.SetCodPeriferica(17, 0);
    EXPECT_EQ(Porta().CentraleCorrente, 0);
    driver.SetCodPeriferica(17, 9);
    EXPECT_EQ(Centrale().CodPer, 9);
    EXPECT_EQ(Centrale().Comandi->Conta(), 0);
    driver.Comanda(kCodPer, 8, 5);
    EXPECT_EQ(Centrale().Comandi->Conta(), 0);
    EXPECT_EQ(Decodifica(Byte({0, 0, 16})), QStringList {"G009E01099001"});
}

TEST_F(GestioneOrbex, InitRiusaPorteETimer)
{
    Prepara();
    ElementoPorta* prima = ElementoOrbex(1);
    EXPECT_EQ(driver.GetCePc(77), "");
    driver.Init();
    EXPECT_EQ(NumPorteOrbex(), 0);
    Orbex nuovo;
    nuovo.Add(7, kLink);
    EXPECT_EQ(nuovo.IdxOrbex(), 1);
    EXPECT_EQ(ElementoOrbex(1), prima);
    EXPECT_FALSE(prima->Comunicazione.PortOpen());
    EXPECT_EQ(prima->Tick.Interval(), 0);
}

} // namespace
} // namespace velkor::prova
