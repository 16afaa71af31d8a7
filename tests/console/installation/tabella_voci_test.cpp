#include "console/installation/tabella_voci.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace velkor {
namespace {

// A small entry with a text, so that a copy that shared its text or a
// moved entry would show.
struct VoceProva {
    int valore = 0;
    QString testo;

    bool operator==(const VoceProva&) const = default;
};

constexpr int kVociProva = 40;
using TabellaProva = TabellaVoci<VoceProva, kVociProva>;
// What the table replaces: a plain array of every entry.
using ModelloArray = std::array<VoceProva, kVociProva + 1>;

void IniziaDieci(VoceProva& v, int n)
{
    v.valore = 10 * n;
    v.testo = QStringLiteral("dieci %1").arg(n);
}

void IniziaMeno(VoceProva& v, int n)
{
    v.valore = -n;
    v.testo = QStringLiteral("meno");
}

void AzzeraModello(ModelloArray& m, TabellaProva::Iniziale iniziale, int da, int a)
{
    for (int n = da; n <= a; ++n) {
        m[n] = VoceProva();
        if (iniziale)
            iniziale(m[n], n);
    }
}

void ConfrontaConArray(const TabellaProva& t, const ModelloArray& m, const char* passo)
{
    for (int n = 0; n <= kVociProva; ++n) {
        EXPECT_EQ(t[n], m[n]) << passo << ", entry " << n;
    }
}

// A table read and written in every way a record's loaders, editors and
// copies use reads as the array it replaces, step after step: entries made
// out of order (before, between and after those held, past the sixteen
// where the list grows by half), ranges cleared under rules that overlap,
// copies of ranges from a table with other rules, whole copies and moves.
TEST(TabellaVoci, LeggeComeLArrayCheSostituisce)
{
    TabellaProva t;
    ModelloArray m{};
    struct PassoTabella {
        const char* nome;
        std::function<void(TabellaProva&, ModelloArray&)> fai;
    };
    const std::vector<PassoTabella> passi = {
        {"clear 1..kVociProva to tens", [](TabellaProva& t, ModelloArray& m) { t.Azzera(IniziaDieci, 1, kVociProva); AzzeraModello(m, IniziaDieci, 1, kVociProva); }},
        {"writes out of order",
         [](TabellaProva& t, ModelloArray& m) {
             for (const int n : {30, 2, 17, 40, 0, 9, 25, 1, 33, 12, 5, 21, 38, 7, 14, 28, 3, 36, 19, 11}) {
                 t[n].testo = QStringLiteral("scritta %1").arg(n);
                 m[n].testo = QStringLiteral("scritta %1").arg(n);
             }
         }},
        {"clear 10..20 to minus", [](TabellaProva& t, ModelloArray& m) { t.Azzera(IniziaMeno, 10, 20); AzzeraModello(m, IniziaMeno, 10, 20); }},
        {"clear 15..35 to default", [](TabellaProva& t, ModelloArray& m) { t.Azzera(nullptr, 15, 35); AzzeraModello(m, nullptr, 15, 35); }},
        {"every entry written",
         [](TabellaProva& t, ModelloArray& m) {
             for (int n = kVociProva; n >= 0; n -= 3) {
                 t.at(static_cast<size_t>(n)).valore += 1000;
                 m[n].valore += 1000;
             }
         }},
        {"range copied from another table",
         [](TabellaProva& t, ModelloArray& m) {
             TabellaProva src;
             ModelloArray ms{};
             src.Azzera(IniziaMeno, 0, kVociProva);
             AzzeraModello(ms, IniziaMeno, 0, kVociProva);
             src[8].testo = QStringLiteral("otto");
             ms[8].testo = QStringLiteral("otto");
             t.CopiaVoci(src, 5, 25, [](VoceProva& d, const VoceProva& s) { d = s; });
             for (int n = 5; n <= 25; ++n)
                 m[n] = ms[n];
         }},
        {"whole copy, then the source changed",
         [](TabellaProva& t, ModelloArray& m) {
             TabellaProva copia(t);
             t[4].valore = 4444;
             EXPECT_EQ(copia[4], m[4]);
             t = copia;
         }},
        {"moved there and back",
         [](TabellaProva& t, ModelloArray&) {
             TabellaProva altra(std::move(t));
             t = std::move(altra);
         }},
    };
    for (const PassoTabella& p : passi) {
        p.fai(t, m);
        ConfrontaConArray(t, m, p.nome);
    }
}

// An entry handed out stays where it is, with its value, while other
// entries of the table are made, dropped and made again, and when the
// table is moved.
TEST(TabellaVoci, UnaVoceNonSiSpostaMentreLeAltreVannoEVengono)
{
    TabellaProva t;
    t.Azzera(IniziaDieci, 0, kVociProva);
    VoceProva& venti = t[20];
    venti.testo = QStringLiteral("tenuta");
    for (int n = 0; n <= kVociProva; ++n)
        (void)t[n];
    t.Azzera(IniziaMeno, 0, 19);
    t.Azzera(nullptr, 21, kVociProva);
    for (int n = kVociProva; n >= 0; --n)
        (void)t[n];
    EXPECT_EQ(&t[20], &venti);
    EXPECT_EQ(venti.testo, "tenuta");
    TabellaProva mossa(std::move(t));
    EXPECT_EQ(&mossa[20], &venti);
    EXPECT_EQ(mossa[19].valore, -19);
    EXPECT_EQ(mossa[21], VoceProva());
}

// Tables cleared alike share their rules: one cleared again, or given a
// copied range, leaves the other reading as it did.
TEST(TabellaVoci, LeRegoleDiUnaTabellaNonCambianoQuelleDiUnAltra)
{
    TabellaProva a;
    TabellaProva b;
    a.Azzera(IniziaDieci, 1, kVociProva);
    b.Azzera(IniziaDieci, 1, kVociProva);
    a.Azzera(IniziaMeno, 5, 9);
    TabellaProva c;
    c.Azzera(nullptr, 0, kVociProva);
    b.CopiaVoci(c, 30, 35, [](VoceProva& d, const VoceProva& s) { d = s; });
    EXPECT_EQ(a[7].valore, -7);
    EXPECT_EQ(b[7].valore, 70);
    EXPECT_EQ(a[32].valore, 320);
    EXPECT_EQ(b[32], VoceProva());
    EXPECT_EQ(b.Tenute(), 2);
    EXPECT_EQ(a.Tenute(), 2);
    EXPECT_TRUE(TabellaProva(a) == a);
    EXPECT_FALSE(a == b);
}

// The entries of tables that are let go are used again by new tables, and
// what a new entry holds is the rule's value, never a leftover.
TEST(TabellaVoci, LeVociLasciateTornanoNuove)
{
    for (int giro = 0; giro < 3; ++giro) {
        std::vector<TabellaProva> tabelle(50);
        for (TabellaProva& t : tabelle) {
            EXPECT_EQ(t[3], VoceProva());
            t[3].testo = QStringLiteral("usata");
            t.Azzera(IniziaDieci, 4, 6);
            EXPECT_EQ(t[5].testo, "dieci 5");
        }
    }
}

} // namespace
} // namespace velkor
