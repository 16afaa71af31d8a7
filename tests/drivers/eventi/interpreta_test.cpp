// The panel event interpreter: its texts, the emitters and the condition
// rules, on a clock the tests set.
#include "drivers/eventi/interpreta.h"
#include "drivers/eventi/regole_eventi.h"
#include "drivers/eventi/windows/frmdebugev.h"
#include "common/diario_diagnostica.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velkor {
namespace {

class InterpretaProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        RilasciaEventi();
        Interprete().Orologio = [this] { return ora; };
    }
    void TearDown() override { RilasciaEventi(); }

    // The texts produced since the last call, without their time stamp.
    QStringList Testi()
    {
        QStringList t;
        for (QString s = interprete.GetCePc(); !s.isEmpty(); s = interprete.GetCePc())
            t << s.left(15);
        return t;
    }
    // Only those of condition `codice`.
    QStringList TestiDi(int codice)
    {
        QStringList t;
        for (const QString& s : Testi()) {
            if (s.mid(9, 3).toInt() == codice)
                t << s;
        }
        return t;
    }
    void Messaggio(int settore, int s, int b, int a) { interprete.InterpretaMessaggio(settore, s, b, a, 0, 0, 0, 0); }

    QDateTime ora {QDate(2026, 12, 14), QTime(10, 5, 0)};
    Interpreta interprete;
};

TEST_F(InterpretaProva, NonRispondePrimaDiOgniMessaggio)
{
    EXPECT_EQ(interprete.GetCePc(), QString());
    interprete.SetNonRisponde(); // no record yet: nothing
    EXPECT_EQ(interprete.GetCePc(), QString());
    interprete.Init(2, 7, 0, 1, 3);
    EXPECT_EQ(interprete.IdxEventi(), 1);
    interprete.SetNonRisponde();
    interprete.SetNonRisponde();
    const QString testo = interprete.GetCePc();
    EXPECT_EQ(testo, QStringLiteral("D0200700E021000"));
    EXPECT_EQ(interprete.GetCePc(), QString());
    // Once a message was read, texts carry its time and date.
    Messaggio(4, 0x02, 0x08, 0);
    QStringList testi;
    for (QString t = interprete.GetCePc(); !t.isEmpty(); t = interprete.GetCePc())
        testi << t;
    EXPECT_TRUE(testi.contains(QStringLiteral("D0200704E022000") + QStringLiteral("10:0514122026")))
        << testi.join(' ').toStdString();
}

TEST_F(InterpretaProva, CodiciDiPannelloSuCentraliDiTipoUnoEDue)
{
    interprete.Init(2, 7, 0, 1, 3);
    InterpreteEventi& e = Interprete();
    RecordEventi& r = *e.Valido(interprete.IdxEventi());
    r.Settore = 3;
    EmettiEvento(e, r, 20);
    r.Settore = 5;
    EmettiEvento(e, r, 20);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200709E020000")});
    for (int p = 1; p <= 8; ++p)
        EXPECT_TRUE(r.Attivo[20][p]) << p;
    r.Settore = 2;
    EmettiRipristino(e, r, 20);
    r.Settore = 6;
    EmettiRipristino(e, r, 20);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200709R020000")});
    for (int p = 1; p <= 8; ++p)
        EXPECT_FALSE(r.Attivo[20][p]) << p;
    // Partition conditions keep their partition.
    r.Settore = 4;
    EmettiEvento(e, r, 21);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200704E021000")});
    // Numbers without a flag of their own raise nothing.
    EmettiEventoNumero(e, r, 3, 0);
    EmettiRipristinoNumero(e, r, 3, 0);
    EmettiEventoNumero(e, r, 28, 2);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("D0200704E028002")});
}

TEST_F(InterpretaProva, Condizione22DalByteS)
{
    interprete.Init(2, 7, 0, 3, 3);
    Messaggio(1, 0x02, 0x08, 0);
    Messaggio(1, 0x02, 0x08, 0);
    Messaggio(1, 0x00, 0x08, 0);
    EXPECT_EQ(TestiDi(22), (QStringList {QStringLiteral("D0200701E022000"), QStringLiteral("D0200701R022000")}));
}

TEST_F(InterpretaProva, Regola28SenzaBitNonDiceNulla)
{
    interprete.Init(2, 7, 0, 3, 3);
    Messaggio(1, 0x00, 0x08, 0);
    EXPECT_TRUE(TestiDi(28).isEmpty());
    Messaggio(1, 0x10, 0x08, 0); // S(5): number 2
    Messaggio(1, 0x00, 0x08, 0);
    EXPECT_EQ(TestiDi(28), (QStringList {QStringLiteral("D0200701E028002"), QStringLiteral("D0200701R028002")}));
}

// A partition that counted B(7) messages: 17 rises at the third, and the first
// message without B(7) restores it and lets the other rules run again.
TEST_F(InterpretaProva, Condizione17FinisceColBitB7Spento)
{
    interprete.Init(2, 7, 0, 3, 3);
    for (int i = 0; i < 3; ++i)
        Messaggio(2, 0x00, 0x48, 0);
    EXPECT_EQ(TestiDi(17), QStringList {QStringLiteral("D0200702E017000")});
    Messaggio(2, 0x02, 0x48, 0); // S(2) while blocked: not reported
    EXPECT_TRUE(TestiDi(22).isEmpty());
    Messaggio(2, 0x00, 0x08, 0);
    EXPECT_EQ(TestiDi(17), QStringList {QStringLiteral("D0200702R017000")});
    Messaggio(2, 0x02, 0x08, 0);
    EXPECT_EQ(TestiDi(22), QStringList {QStringLiteral("D0200702E022000")});
    EXPECT_EQ(Interprete().Valido(1)->Conteggio[17][2], 0);
}

// Condition 9 counted (V = 2) on a panel of type 3: it rises at the third
// A(7) message, and goes only after 360 quiet seconds.
TEST_F(InterpretaProva, Condizione9ContataERipristinataDopoSeiMinuti)
{
    interprete.Init(2, 7, 2, 3, 3);
    Messaggio(1, 0, 0x08, 0x40);
    Messaggio(1, 0, 0x08, 0x40);
    EXPECT_TRUE(TestiDi(9).isEmpty());
    Messaggio(1, 0, 0x08, 0x40);
    EXPECT_EQ(TestiDi(9), QStringList {QStringLiteral("D0200701E009000")});
    ora = ora.addSecs(360);
    Messaggio(1, 0, 0x08, 0);
    EXPECT_TRUE(TestiDi(9).isEmpty());
    ora = ora.addSecs(1);
    Messaggio(1, 0, 0x08, 0);
    EXPECT_EQ(TestiDi(9), QStringList {QStringLiteral("D0200701R009000")});

    // Without counting, A(7) raises it at once.
    interprete.Init(2, 7, 0, 3, 3);
    Testi();
    Messaggio(1, 0, 0x08, 0x40);
    EXPECT_EQ(TestiDi(9), QStringList {QStringLiteral("D0200701E009000")});
}

// Set mode 4 (B(8) clear, B(3) set) with A(4), A(3): raised at the R-th message.
TEST_F(InterpretaProva, InserimentoAllaTerzaRipetizione)
{
    interprete.Init(2, 7, 0, 3, 3);
    Messaggio(1, 0, 0x0C, 0x0C);
    Messaggio(1, 0, 0x0C, 0x0C);
    EXPECT_TRUE(TestiDi(4).isEmpty());
    Messaggio(1, 0, 0x0C, 0x0C);
    EXPECT_EQ(TestiDi(4), QStringList {QStringLiteral("D0200701E004000")});
    Messaggio(1, 0, 0x0C, 0x0C);
    EXPECT_TRUE(TestiDi(4).isEmpty());
}

TEST_F(InterpretaProva, LaFinestraMostraITestiSoloSeAperta)
{
    interprete.Init(2, 7, 0, 3, 3);
    interprete.SetNonRisponde();
    EXPECT_EQ(DiarioEventi().Conta(), 0);
    interprete.ShowDebug();
    ASSERT_NE(FrmDebugEvCaricata(), nullptr);
    for (int i = 0; i < 40; ++i)
        Messaggio(1, (i % 2) ? 0x02 : 0x00, 0x08, 0);
    EXPECT_EQ(DiarioEventi().Conta(), kRigheDebugEventi);
    EXPECT_TRUE(DiarioEventi().Righe().first().startsWith(QStringLiteral("D:D0200701")));
    ScaricaFrmDebugEv();
    Messaggio(1, 0x02, 0x08, 0);
    EXPECT_EQ(DiarioEventi().Conta(), 0);
}

} // namespace
} // namespace velkor
