/*
 * Checks that RecordDelloSlot accepts a panel record only when its three-digit number matches the
 * slot it came in on. Each case puts one link with one slot in the global list and asks about slot
 * 1.
 */
#include "console/network/messaggi_console.h"

#include "console/base/collegamenti.h"
#include "tests/support/cartella_prova.h"

namespace velkor::prova {
namespace {

class RecordSlotTest : public CartellaProva {
protected:
    void TearDown() override
    {
        // The list outlives the fixture, so the last case's link must not reach the next test.
        ResetCollegamenti();
        CartellaProva::TearDown();
    }

    // A link of that type with one slot at address 12 carrying panel 34.
    static qint16 Link(const QString& tipo)
    {
        Collegamento c;
        c.tipo = tipo;
        Schedino s;
        s.IdScheda = 12;
        s.CodPeriferica = 34;
        c.Schedini.Aggiungi(s);
        return static_cast<qint16>(gCollegamenti.Aggiungi(c));
    }
};

TEST_F(RecordSlotTest, UnRecordDeveNominareLaCentraleDelSuoSlot)
{
    struct Caso {
        const char* tipo;
        const char* record;
        bool accettato;
    };
    // Address 12 and panel 34 differ to show which one counts: TCP and TTV records must carry 012,
    // TOB and TBK records 034. A non-digit or a record cut short is refused, while a TER slot
    // accepts text without such a number.
    const Caso casi[] = {
        {"TCP", "0120E012", true},        {"TCP", "0010E012", false}, {"TCP", "0340E012", false},
        {"TCP", "x120E012", false},       {"TCP", "01", false},
        {"TTV", "T01200E012005", true},   {"TTV", "T03400E012005", false},
        {"TOB", "O034E01201004", true},   {"TOB", "O012E01201004", false},
        {"TBK", "B034E0120001003", true}, {"TBK", "B035E0120001003", false},
        {"TER", "anything", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.record);
        ResetCollegamenti();
        const qint16 link = Link(c.tipo);
        EXPECT_EQ(RecordDelloSlot(link, 1, c.record), c.accettato);
    }
}

} // namespace
} // namespace velkor::prova
