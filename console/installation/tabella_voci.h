// A fixed table of a peripheral record (relays 1..256, transmission devices
// 1..99, sectors 0..32, slot cards 0..8) that holds only the entries that
// are used. It reads like the array it replaces: every index 0..N is there;
// an entry that was never set reads as the value its rule gives it (the
// cleared relay, sector or card of that number, or a default entry), and is
// kept from its first access on. A peripheral with three relay rows holds
// three relays, not 257: a centre of 99 servers of 999 peripherals fits in
// memory.
//
// References to entries stay valid while the table lives (entries are never
// moved), as they did in the array.
#pragma once

#include "common/errore.h"

#include <QString>
#include <concepts>
#include <map>
#include <vector>

namespace velkor {

template <typename T, int N>
class TabellaVoci {
public:
    // The value of entry n of a cleared table: fills a default entry.
    using Iniziale = void (*)(T& voce, int n);

    static constexpr size_t size() { return static_cast<size_t>(N) + 1; }

    // Entries da..a read as `iniziale`(entry, n) from now on (a default entry
    // for nullptr); the entries of that range held so far are dropped.
    void Azzera(Iniziale iniziale, int da = 0, int a = N)
    {
        Togli(da, a);
        m_regole.push_back({iniziale, da, a});
    }

    template <std::integral I>
    T& operator[](I i)
    {
        return Voce(static_cast<long long>(i));
    }
    template <std::integral I>
    const T& operator[](I i) const
    {
        return Voce(static_cast<long long>(i));
    }
    T& at(size_t i) { return Voce(static_cast<long long>(i)); }
    const T& at(size_t i) const { return Voce(static_cast<long long>(i)); }

    // Entries da..a of `src` over this table's, each through `copia`(dst,
    // src) as the array's loop did; entries outside the range stay as they
    // were. Only entries held by either table are touched.
    template <typename F>
    void CopiaVoci(const TabellaVoci& src, int da, int a, F copia)
    {
        da = qMax(da, 0);
        a = qMin(a, N);
        if (da > a)
            return;
        T valore;
        for (auto it = m_voci.lower_bound(da); it != m_voci.end() && it->first <= a; ++it) {
            if (!src.m_voci.count(it->first))
                copia(it->second, src.Valore(it->first, valore));
        }
        for (auto it = src.m_voci.lower_bound(da); it != src.m_voci.end() && it->first <= a; ++it)
            copia(Voce(it->first), it->second);
        // The entries held by neither now read as the source's do.
        std::erase_if(m_regole, [&](const Regola& r) { return r.da >= da && r.a <= a; });
        m_regole.push_back({nullptr, da, a});
        for (const Regola& r : src.m_regole) {
            const int inizio = qMax(r.da, da);
            const int fine = qMin(r.a, a);
            if (inizio <= fine)
                m_regole.push_back({r.iniziale, inizio, fine});
        }
    }

    // Calls f(n, entry) for every entry held in da..a, in order: the entries
    // not held still read as their rule gives them.
    template <typename F>
    void PerOgniVoce(int da, int a, F f)
    {
        for (auto it = m_voci.lower_bound(da); it != m_voci.end() && it->first <= a; ++it)
            f(it->first, it->second);
    }

    // How many entries the table holds.
    int Tenute() const { return static_cast<int>(m_voci.size()); }

    bool operator==(const TabellaVoci& altra) const
    {
        T a;
        T b;
        for (int n = 0; n <= N; ++n) {
            if (!(Valore(n, a) == altra.Valore(n, b)))
                return false;
        }
        return true;
    }

private:
    struct Regola {
        Iniziale iniziale;
        int da;
        int a;
    };

    static int Indice(long long i)
    {
        if (i < 0 || i > N)
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        return static_cast<int>(i);
    }

    // The rule of entry n: the last one whose range holds it.
    const Regola* RegolaDi(int n) const
    {
        for (auto it = m_regole.rbegin(); it != m_regole.rend(); ++it) {
            if (n >= it->da && n <= it->a)
                return &*it;
        }
        return nullptr;
    }

    void Inizializza(int n, T& voce) const
    {
        const Regola* r = RegolaDi(n);
        if (r && r->iniziale)
            r->iniziale(voce, n);
    }

    // Entry i, kept from now on.
    T& Voce(long long i) const
    {
        const int n = Indice(i);
        auto [it, nuova] = m_voci.try_emplace(n);
        if (nuova)
            Inizializza(n, it->second);
        return it->second;
    }

    // The value of entry n without keeping it: the entry held, or `spazio`
    // filled as its rule says.
    const T& Valore(int n, T& spazio) const
    {
        const auto it = m_voci.find(n);
        if (it != m_voci.end())
            return it->second;
        spazio = T();
        Inizializza(n, spazio);
        return spazio;
    }

    void Togli(int da, int a)
    {
        m_voci.erase(m_voci.lower_bound(da), m_voci.upper_bound(a));
        std::erase_if(m_regole, [&](const Regola& r) { return r.da >= da && r.a <= a; });
    }

    mutable std::map<int, T> m_voci;
    std::vector<Regola> m_regole; // later rules win where ranges overlap
};

} // namespace velkor
