#include "tavelo_prova.h"

#include "common/windows/lista_diagnostica.h"
#include "drivers/tavelo/windows/frmdebugtvl.h"

#include <QPushButton>

namespace velkor::prova {
namespace {

int ContaLog(const QStringList& righe, const QString& testo)
{
    return static_cast<int>(std::count_if(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(testo); }));
}

TEST_F(TaveloProva, ApriConNumtickZeroUsaCinquanta)
{
    driver.Add(4, kLink);
    qint16 tick = 0;
    ASSERT_TRUE(driver.Apri(tick));
    EXPECT_EQ(tick, 50);
    EXPECT_EQ(ElementoTavelo(driver.IdxTavelo())->Tick.Interval(), 50);
    EXPECT_EQ(ElementoTavelo(driver.IdxTavelo())->Comunicazione.Settings(), "9600,n,8,1");
    driver.Chiudi();
    qint16 dieci = 10;
    EXPECT_TRUE(driver.Apri(dieci));
    EXPECT_EQ(ElementoTavelo(driver.IdxTavelo())->Tick.Interval(), 10);
    EXPECT_EQ(driver.GetCePc(kLink), "");
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
}

TEST_F(TaveloProva, UnitaServiteATurnoConLeRichiestePreparate)
{
    Prepara();
    Richieste(6);
    EXPECT_EQ(unita.Richieste(), (QStringList {"$aabIv", "$aacIv", "(aab4r700)XZ", "(aac4r700)XZ", "(aab2ak)XZ",
                                                 "(aac2ak)XZ"}));
    EXPECT_TRUE(Testi().isEmpty());

    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("M12"), 1, 5, 12, QStringLiteral("Sala server"));
    unita.Evento(QStringLiteral("aab"), QLatin1Char('R'), QStringLiteral("M12"), 1, 5, 12, QString());
    Richieste(4);
    EXPECT_EQ(Testi(), (QStringList {"H00712E012005Sala server", "H00712R012005"}));
}

TEST_F(TaveloProva, UnitaMutaGuastoProssimaUnitaERipristino)
{
    Prepara();
    Richieste(6);
    unita.SetSilenziosa(QStringLiteral("aab"), true);
    // The poll to "aab" and 10 resends, then the failure and the next unit.
    const qsizetype prima = unita.Richieste().size();
    Richieste(11);
    EXPECT_EQ(unita.Richieste().mid(prima), QStringList(11, QStringLiteral("(aab2ak)XZ")));
    Giri(52);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("H00700E021000")});
    Richieste(1);
    EXPECT_EQ(unita.Richieste().last(), "(aac2ak)XZ");

    // Its identity restores it.
    unita.SetSilenziosa(QStringLiteral("aab"), false);
    for (int i = 0; i < 20 && !unita.Richieste().last().startsWith(QLatin1String("$aabIv")); ++i)
        Richieste(1);
    Richieste(1);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("H00700R021000")});
}

// A unit bound again serves only the panel bound last: 0 leaves it out of the
// polling, and a command still waiting for the old panel is not sent.
TEST_F(TaveloProva, UnNuovoLegameDellUnitaSostituisceIlPrecedente)
{
    Prepara();
    Richieste(6);
    driver.Tacita(7);
    driver.SetCodPeriferica(QStringLiteral("aab"), 0);
    qsizetype prima = unita.Richieste().size();
    Richieste(3);
    for (const QString& r : unita.Richieste().mid(prima))
        EXPECT_FALSE(r.contains(QLatin1String("aab"))) << r.toStdString();

    driver.SetCodPeriferica(QStringLiteral("aab"), 9);
    driver.Tacita(7);
    EXPECT_EQ(ComandiScartatiTavelo(), 1);
    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("M12"), 1, 5, 12, QString());
    prima = unita.Richieste().size();
    Richieste(8);
    EXPECT_FALSE(unita.Richieste().mid(prima).contains(QStringLiteral("$aabYv\"")));
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("H00912E012005")});
}

// Unit "aab" bound again while its request waits unanswered (its poll, or the
// reset of panel 7): that exchange ends there. The next request goes to the
// next unit when "aab" is left unserved, or asks "aab" its identity for its
// new panel; the old request is never sent again, and no unit is reported
// not answering for it.
struct RilegameTavelo {
    const char* nome;
    bool reset;       // the request waiting is panel 7's reset, else the poll
    qint16 nuovo;     // the new panel of "aab"
    const char* dopo; // the first request after the new binding
};

class RilegameDuranteLoScambio : public TaveloProva, public ::testing::WithParamInterface<RilegameTavelo> {};

TEST_P(RilegameDuranteLoScambio, LoScambioFinisceENienteDelLegamePrecedente)
{
    const RilegameTavelo& caso = GetParam();
    const QString inVolo = caso.reset ? QStringLiteral("$aabQv") : QStringLiteral("(aab2ak)XZ");
    Prepara();
    Richieste(6);
    unita.SetSilenziosa(QStringLiteral("aab"), true);
    if (caso.reset)
        driver.Resetta(7);
    FinoAgliArrivi(1);
    ASSERT_EQ(unita.Richieste().last(), inVolo);
    ASSERT_EQ(Porta().Stato, StatoTavelo::Attesa);

    driver.SetCodPeriferica(QStringLiteral("aab"), caso.nuovo);
    unita.SetSilenziosa(QStringLiteral("aab"), false);
    const qsizetype prima = unita.Richieste().size();
    Giri((kRinviiTavelo + 1) * (kTickAttesaTavelo + 1) + kTickRichiestaTavelo);
    const QStringList dopo = unita.Richieste().mid(prima);
    ASSERT_FALSE(dopo.isEmpty());
    EXPECT_EQ(dopo.first(), QString::fromLatin1(caso.dopo));
    EXPECT_FALSE(dopo.contains(inVolo)) << dopo.join(' ').toStdString();
    EXPECT_TRUE(dopo.contains(QStringLiteral("(aac2ak)XZ")));
    for (const QString& t : Testi()) {
        EXPECT_FALSE(t.contains(QLatin1String("E021"))) << t.toStdString();
        EXPECT_FALSE(t.startsWith(QLatin1String("H007"))) << t.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Legami, RilegameDuranteLoScambio,
                         ::testing::Values(RilegameTavelo {"PollSleagata", false, 0, "(aac2ak)XZ"},
                                           RilegameTavelo {"ResetSleagata", true, 0, "(aac2ak)XZ"},
                                           RilegameTavelo {"ResetLegataA9", true, 9, "$aabIv"}),
                         [](const ::testing::TestParamInfo<RilegameTavelo>& i) { return std::string(i.param.nome); });

// Lines that are no answer, at the line's own rate (960 bytes a second, 48 a
// tick of 50 ms): the exchange goes on meanwhile, an event comes through, and
// a unit that answers nothing is still reported not answering.
TEST_F(TaveloProva, RigheSpazzaturaAlRitmoDellaLineaNonFermanoIlColloquio)
{
    const QByteArray spazzatura = QByteArray("#x\r").repeated(16);
    Prepara();
    Richieste(6);
    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("M12"), 1, 5, 12, QStringLiteral("Sala"));
    const qsizetype prima = unita.Richieste().size();
    QStringList testi;
    for (int i = 0; i < 200; ++i) {
        unita.Rumore(spazzatura);
        Giro();
        testi << Testi();
    }
    EXPECT_GE(unita.Richieste().size() - prima, 6);
    EXPECT_EQ(testi, QStringList {QStringLiteral("H00712E012005Sala")});
    EXPECT_LT(Porta().Lettore.InAttesa(), 64);

    unita.SetSilenziosa(QStringLiteral("aab"), true);
    for (int i = 0; i < (kRinviiTavelo + 2) * (kTickAttesaTavelo + 1) + kTickRichiestaTavelo && testi.size() < 2; ++i) {
        unita.Rumore(spazzatura);
        Giro();
        testi << Testi();
    }
    EXPECT_EQ(testi.mid(1), QStringList {QStringLiteral("H00700E021000")});
}

TEST_F(TaveloProva, ComandiSulFiloEPuntoSconosciuto)
{
    Prepara();
    Richieste(6);
    driver.Tacita(7);
    driver.Resetta(7);
    driver.Escludi(7, "N", 2, 1, "M", 5);
    driver.Escludi(7, "Q", 2, 1, "", 5);
    driver.Escludi(7, "N", 3, 1, "M", 5); // no module in slot 3
    driver.Tacita(99);                    // no port serves it
    EXPECT_EQ(ComandiScartatiTavelo(), 2);
    Richieste(8);
    const QStringList r = unita.Richieste();
    for (const char* t : {"$aabYv\"", "$aabQv", "(M127SNM1005)XZ", "(M126AQ1005)XZ"})
        EXPECT_TRUE(r.contains(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(Testi().contains(QStringLiteral("H00712V00000512.5V 4mA")));

    // An event of a module the driver was not given: dropped, with its line.
    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("Z99"), 1, 5, 12, QString());
    Richieste(4);
    EXPECT_TRUE(Testi().isEmpty());
    EXPECT_TRUE(DebugTavelo().Righe().join('\n').contains(QStringLiteral(" Tavelo Cod. Eprom unknown ")));
    EXPECT_EQ(ContaLog(RigheLog(), QStringLiteral(" InvioComandoTavelo")), 1);
}

TEST_F(TaveloProva, FinestraDiagnosticaTrentaRighe)
{
    driver.ShowDebug();
    FRMDEBUGTVL* f = FrmDebugTvlCaricata();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "TEST TAVELO");
    for (int i = 0; i < 40; ++i)
        AddVoceTavelo(QStringLiteral("riga %1").arg(i));
    EXPECT_EQ(f->ListaDebug->count(), 30);
    EXPECT_EQ(f->ListaDebug->item(0)->text(), "riga 39");
    f->CloseDebug->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
    EXPECT_EQ(FrmDebugTvlCaricata(), nullptr);
}

} // namespace
} // namespace velkor::prova
