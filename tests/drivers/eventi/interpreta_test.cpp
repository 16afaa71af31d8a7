// The panel event interpreter: its texts, the emitters and the condition
// rules, on a clock the tests set.
#include "drivers/eventi/interpreta.h"
#include "drivers/eventi/regole_eventi.h"
#include "drivers/eventi/windows/frmdebugev.h"
#include "common/diario_diagnostica.h"
#include "tests/support/tasto_esc.h"

#include <QStringList>
#include <vector>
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

    // One case of a rule's table: a panel of type `tipo` with R = `ripetizioni`,
    // messages of kind K and number N (fields of the record, which no argument
    // of a message sets), its status bytes S, B and A sent to partition 1 in
    // order; `attesi` are the texts of the rule's code.
    struct Byte { int s, b, a; };
    struct Caso {
        const char* nome;
        std::vector<Byte> messaggi;
        QStringList attesi;
        int K = 0;
        int N = 0;
        qint16 tipo = 3;
        qint16 ripetizioni = 3;
    };
    QStringList Esegui(const Caso& c, int codice)
    {
        interprete.Init(2, 7, 0, c.tipo, c.ripetizioni);
        Testi();
        Interprete().ContaRipetuti = 0;
        Record().TipoMessaggio = static_cast<qint16>(c.K);
        Record().Numero = static_cast<qint16>(c.N);
        for (const Byte& m : c.messaggi)
            Messaggio(1, m.s, m.b, m.a);
        return TestiDi(codice);
    }
    void Tabella(int codice, const std::vector<Caso>& casi)
    {
        for (const Caso& c : casi)
            EXPECT_EQ(Esegui(c, codice), c.attesi) << c.nome;
    }
    RecordEventi& Record() { return *Interprete().Valido(interprete.IdxEventi()); }
    // The text of partition 1 of panel 7 on server 2: "E" or "R", code, number.
    static QString T(char tipo, int codice, int numero = 0)
    {
        return QStringLiteral("D0200701%1%2%3")
            .arg(QLatin1Char(tipo))
            .arg(codice, 3, 10, QLatin1Char('0'))
            .arg(numero, 3, 10, QLatin1Char('0'));
    }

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

// The status bytes below keep B(4) set (0x08), which keeps condition 18 quiet.

// Rule 2: A(4) and A(3) of a plain message on an unarmed, idle partition
// without condition 1 say "ready"; any other message restores it.
TEST_F(InterpretaProva, Regola2Pronto)
{
    Tabella(2, {
        {"ready", {{0, 0x08, 0x0C}}, {T('E', 2)}},
        {"then not ready", {{0, 0x08, 0x0C}, {0x02, 0x08, 0}}, {T('E', 2), T('R', 2)}},
        {"condition 1 active", {{0, 0x08, 0x1C}}, {}},
        {"busy with condition 13", {{0x01, 0x08, 0}, {0x01, 0x08, 0x0C}}, {}},
        {"message of kind 1", {{0, 0x08, 0x0C}}, {}, 1},
        {"armed", {{0, 0x0C, 0x0C}}, {}, 0, 0, 3, 1},
    });
}

// Rule 3: numbered by N, on a quiet unarmed partition whose message has no
// A(5) and is of kind 0; numbers outside 1..200 have no flag to raise.
TEST_F(InterpretaProva, Regola3NumerataSuUnaPartizioneTranquilla)
{
    Tabella(3, {
        {"raised with its number", {{0, 0x08, 0}}, {T('E', 3, 5)}, 0, 5},
        {"number 200", {{0, 0x08, 0}}, {T('E', 3, 200)}, 0, 200},
        {"number 0", {{0, 0x08, 0}}, {}, 0, 0},
        {"A(5) set", {{0, 0x08, 0x10}}, {}, 0, 5},
        {"not quiet (22)", {{0x02, 0x08, 0}}, {}, 0, 5},
        {"message of kind 1", {{0, 0x08, 0}}, {}, 1, 5},
        {"armed", {{0, 0x0C, 0x0C}, {0, 0x0C, 0}}, {}, 0, 5, 3, 1},
    });
    // Raised for 5 on partition 1; a repeated message runs the rule only at
    // the second repetition, which counts the number's cycle down.
    Esegui({"cycle", {{0, 0x08, 0}}, {T('E', 3, 5)}, 0, 5}, 3);
    EXPECT_EQ(Record().Settore3[5], 1);
    EXPECT_EQ(Record().Ciclo3[5], 3);
    Messaggio(1, 0, 0x08, 0);
    EXPECT_EQ(Record().Ciclo3[5], 3);
    Messaggio(1, 0, 0x08, 0);
    EXPECT_EQ(Record().Ciclo3[5], 2);
    Messaggio(1, 0, 0x08, 0);
    EXPECT_EQ(Record().Ciclo3[5], 2);
    EXPECT_TRUE(TestiDi(3).isEmpty());
}

// Rule 8: B(6) raises 8 only in a message of kind 1; B(6) clear restores it.
TEST_F(InterpretaProva, Regola8SoloConMessaggiDiTipoUno)
{
    Tabella(8, {
        {"kind 1", {{0, 0x28, 0}}, {T('E', 8)}, 1},
        {"kind 0", {{0, 0x28, 0}}, {}, 0},
        {"B(6) clear again", {{0, 0x28, 0}, {0, 0x08, 0}}, {T('E', 8), T('R', 8)}, 1},
    });
}

// Rule 10: B(5) raises 10 (numbered in a message of kind 1, else only in the
// partition's first message); a kind-1 message is held while an alarm waits
// on an unarmed partition with B(1) clear and B(2) set; the third message
// without B(5) restores it.
TEST_F(InterpretaProva, Regola10)
{
    Tabella(10, {
        {"first message", {{0, 0x18, 0}}, {T('E', 10)}},
        {"not the first", {{0, 0x08, 0}, {0, 0x18, 0}}, {}},
        {"two messages without B(5)", {{0, 0x18, 0}, {0, 0x08, 0}, {0, 0x08, 0}}, {T('E', 10)}},
        {"three messages without B(5)", {{0, 0x18, 0}, {0, 0x08, 0}, {0, 0x08, 0}, {0, 0x08, 0}},
         {T('E', 10), T('R', 10)}},
        {"kind 1, numbered", {{0, 0x18, 0}}, {T('E', 10, 7)}, 1, 7},
        {"kind 1, alarm waiting", {{0x01, 0x08, 0x04}, {0x01, 0x1A, 0}}, {}, 1, 7},
        {"kind 1, alarm waiting, B(2) clear", {{0x01, 0x08, 0x04}, {0x01, 0x18, 0}}, {T('E', 10, 7)}, 1, 7},
    });
}

// Rule 16 (of rule 13-16): B(1) clear and B(2) set on an armed partition with
// an alarm waiting, in a message of kind 0.
TEST_F(InterpretaProva, Regola16SuUnaPartizioneInserita)
{
    // The first message arms mode 4 (R = 1) with S(1) waiting.
    Tabella(16, {
        {"armed, waiting", {{0x01, 0x0C, 0x0C}, {0x01, 0x0E, 0}}, {T('E', 16)}, 0, 0, 3, 1},
        {"B(1) set", {{0x01, 0x0C, 0x0C}, {0x01, 0x0F, 0}}, {}, 0, 0, 3, 1},
        {"nothing waiting", {{0, 0x0C, 0x0C}, {0, 0x0E, 0}}, {}, 0, 0, 3, 1},
        {"message of kind 1", {{0x01, 0x0C, 0x0C}, {0x01, 0x0E, 0}}, {}, 1, 0, 3, 1},
        {"unarmed", {{0x01, 0x0C, 0x0C}, {0x01, 0x0E, 0}}, {}, 0, 0, 3, 3},
    });
}

// Rule 19: S(1) raises 19 once and leaves an alarm waiting; only a type 4
// panel restores it with S(1) clear, and an unarmed message of kind 1 too.
TEST_F(InterpretaProva, Regola19)
{
    Tabella(19, {
        {"S(1)", {{0x01, 0x08, 0x04}}, {T('E', 19)}},
        {"S(1) again", {{0x01, 0x08, 0x04}, {0x03, 0x08, 0x04}}, {T('E', 19)}},
        {"S(1) clear, type 3", {{0x01, 0x08, 0x04}, {0, 0x08, 0x04}}, {T('E', 19)}},
        {"S(1) clear, type 4", {{0x01, 0x08, 0x04}, {0, 0x08, 0x04}}, {T('E', 19), T('R', 19)}, 0, 0, 4},
        {"unarmed, kind 1", {{0x01, 0x08, 0x04}, {0, 0x08, 0x04}}, {T('E', 19), T('R', 19)}, 1},
    });
    Esegui({"waiting", {{0x01, 0x08, 0x04}}, {}}, 19);
    EXPECT_TRUE(Record().InSospeso[1]);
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

// Escape does what Close does: the window is unloaded and lines stop.
TEST_F(InterpretaProva, EscComeClose)
{
    prova::RegoleFinestreDellaConsole();
    interprete.Init(2, 7, 0, 3, 3);
    interprete.SetNonRisponde();
    interprete.ShowDebug();
    ASSERT_NE(FrmDebugEvCaricata(), nullptr);
    ASSERT_TRUE(prova::PremiEsc(FrmDebugEvCaricata()));
    EXPECT_EQ(FrmDebugEvCaricata(), nullptr);
    Messaggio(1, 0x02, 0x08, 0);
    EXPECT_EQ(DiarioEventi().Conta(), 0);
}

} // namespace
} // namespace velkor
