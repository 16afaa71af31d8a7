/*
 * Checks where the panel puts its icons when they are added one by one, and where each label goes
 * under its icon. A new icon's place follows from the entries already in the table, the main
 * window's size and the size code, so the tests append whole runs and compare coordinates. The
 * fixture sets the window's size before each test, and one test lowers the height to reach the
 * case without room.
 */
#include "console/base/routine_comuni.h"
#include "console/maps/posizioni_pannello.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class PosizioniPannelloTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gMainWidth = 9600;
        gMainHeight = 7320;
    }
    void TearDown() override { ResetRoutineComuni(); }

    // n icons placed one after the other from the panel's origin.
    static Tabella1<VocePannello> Piazza(int n, qint16 dim, const QList<int>& nascoste = {})
    {
        Tabella1<VocePannello> voci;
        for (int k = 1; k <= n; ++k) {
            const int posto = AggiungiVocePannello(voci, 1, static_cast<qint16>(k), dim);
            // Visibility is set before the next icon is added, because the next place depends on
            // whether this icon is visible.
            voci[posto].Visibile = !nascoste.contains(k);
        }
        return voci;
    }
};

TEST_F(PosizioniPannelloTest, ConIlCodice0LaPrimaRigaTiene17IconePoiSiScende630)
{
    const Tabella1<VocePannello> voci = Piazza(18, 0);
    for (int k = 1; k <= 17; ++k) {
        EXPECT_EQ(voci[k].Left, 100 + (k - 1) * 540) << k;
        EXPECT_EQ(voci[k].Top, 865) << k;
    }
    EXPECT_EQ(voci[17].Left, 8740);
    EXPECT_EQ(voci[18].Left, 100);
    EXPECT_EQ(voci[18].Top, 865 + 630);
}

TEST_F(PosizioniPannelloTest, OgniCodiceHaLaSuaGriglia)
{
    struct Caso {
        qint16 dim;
        double secondo; // Left of the second icon
        double riga;    // Top step of a new row
    };
    // Code 7 has no grid of its own and gets the steps of code 0.
    for (const Caso& c : {Caso{0, 640, 630}, Caso{1, 590, 570}, Caso{2, 550, 510}, Caso{3, 490, 450}, Caso{7, 640, 630}}) {
        const Tabella1<VocePannello> voci = Piazza(40, c.dim);
        EXPECT_EQ(voci[2].Left, c.secondo) << c.dim;
        int primaDellaSeconda = 1;
        // Stops at the last icon of the first row. Even the narrowest step, 390, starts at most 25
        // icons within 9600, so forty always reach a second row and the loop stays inside the
        // table.
        while (voci[primaDellaSeconda + 1].Top == voci[1].Top)
            ++primaDellaSeconda;
        EXPECT_EQ(voci[primaDellaSeconda + 1].Top - voci[1].Top, c.riga) << c.dim;
        EXPECT_EQ(voci[primaDellaSeconda + 1].Left, 100) << c.dim;
    }
}

TEST_F(PosizioniPannelloTest, LaPrimaIconaVisibileDopoUnaNascostaNePrendeIlPosto)
{
    const Tabella1<VocePannello> voci = Piazza(3, 0, {2});
    EXPECT_EQ(voci[2].Left, 640);
    EXPECT_EQ(voci[3].Left, 640);
}

TEST_F(PosizioniPannelloTest, SenzaSpazioInBassoLIconaRestaSopraLUltima)
{
    gMainHeight = 865 + 3 * 480; // no room for a second row
    const Tabella1<VocePannello> voci = Piazza(18, 0);
    // The eighteenth icon shares the place of the seventeenth, 8740 and 865, instead of falling
    // outside the window.
    EXPECT_EQ(voci[18].Left, 8740);
    EXPECT_EQ(voci[18].Top, 865);
}

TEST_F(PosizioniPannelloTest, LEtichettaStaSottoLIconaSecondoLaTabella)
{
    VocePannello v;
    v.Left = 640;
    v.Top = 865;
    const PostoEtichettaPannello e0 = AggiustaDescrBreve(v, 0);
    EXPECT_EQ(e0.Left, 640 - 225);
    EXPECT_EQ(e0.Top, 865 + 492);
    EXPECT_EQ(e0.Larghezza, 950);
    EXPECT_EQ(e0.Carattere, 7);
    const PostoEtichettaPannello e3 = AggiustaDescrBreve(v, 3);
    EXPECT_EQ(e3.Top, 865 + 246);
    EXPECT_EQ(e3.Carattere, 5);
}

} // namespace
} // namespace velkor::prova
