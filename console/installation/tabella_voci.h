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
// moved), as they did in the array. The entries held are kept in a list
// sorted by number, each entry on its own: a table of nine sectors costs
// nine sectors and a short list, not a tree node per entry.
#pragma once

#include "common/errore.h"

#include <QString>
#include <concepts>
#include <algorithm>
#include <memory>
#include <vector>

namespace velkor {

template <typename T, int N>
class TabellaVoci {
public:
    // The value of entry n of a cleared table: fills a default entry.
    using Iniziale = void (*)(T& voce, int n);

    TabellaVoci() = default;
    TabellaVoci(const TabellaVoci& altra) : m_regole(altra.m_regole)
    {
        m_voci.reserve(altra.m_voci.size());
        for (const Posto& t : altra.m_voci)
            m_voci.push_back(Posto{t.n, std::make_unique<T>(*t.voce)});
    }
    TabellaVoci(TabellaVoci&&) noexcept = default;
    TabellaVoci& operator=(const TabellaVoci& altra)
    {
        if (this != &altra) {
            TabellaVoci copia(altra);
            *this = std::move(copia);
        }
        return *this;
    }
    TabellaVoci& operator=(TabellaVoci&&) noexcept = default;
    ~TabellaVoci() = default;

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
        for (auto it = Da(m_voci, da); it != m_voci.end() && it->n <= a; ++it) {
            if (!src.Tenuta(it->n))
                copia(*it->voce, src.Valore(it->n, valore));
        }
        // By number: Voce may add to this table's list.
        for (const int n : src.Numeri(da, a))
            copia(Voce(n), *src.Trova(n));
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
        for (const int n : Numeri(da, a)) {
            if (T* voce = Trova(n))
                f(n, *voce);
        }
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

    // An entry held: its number and the entry itself, which never moves.
    struct Posto {
        int n;
        std::unique_ptr<T> voce;
    };
    using Voci = std::vector<Posto>;

    static int Indice(long long i)
    {
        if (i < 0 || i > N)
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        return static_cast<int>(i);
    }

    // The first entry held with a number not below n.
    template <typename V>
    static auto Da(V& voci, int n)
    {
        return std::lower_bound(voci.begin(), voci.end(), n, [](const Posto& t, int x) { return t.n < x; });
    }

    T* Trova(int n) const
    {
        const auto it = Da(m_voci, n);
        return it != m_voci.end() && it->n == n ? it->voce.get() : nullptr;
    }
    bool Tenuta(int n) const { return Trova(n) != nullptr; }

    // The numbers held in da..a, in order.
    std::vector<int> Numeri(int da, int a) const
    {
        std::vector<int> numeri;
        for (auto it = Da(m_voci, da); it != m_voci.end() && it->n <= a; ++it)
            numeri.push_back(it->n);
        return numeri;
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
        auto it = Da(m_voci, n);
        if (it != m_voci.end() && it->n == n)
            return *it->voce;
        auto voce = std::make_unique<T>();
        Inizializza(n, *voce);
        // A short list grows by one: most tables hold a few entries, and a
        // list sized to them costs less than one grown by doubling.
        if (m_voci.size() == m_voci.capacity()) {
            const auto posizione = it - m_voci.begin();
            m_voci.reserve(m_voci.size() < 16 ? m_voci.size() + 1 : m_voci.size() * 3 / 2);
            it = m_voci.begin() + posizione;
        }
        return *m_voci.insert(it, Posto{n, std::move(voce)})->voce;
    }

    // The value of entry n without keeping it: the entry held, or `spazio`
    // filled as its rule says.
    const T& Valore(int n, T& spazio) const
    {
        if (const T* voce = Trova(n))
            return *voce;
        spazio = T();
        Inizializza(n, spazio);
        return spazio;
    }

    void Togli(int da, int a)
    {
        const auto inizio = Da(m_voci, da);
        auto fine = inizio;
        while (fine != m_voci.end() && fine->n <= a)
            ++fine;
        m_voci.erase(inizio, fine);
        std::erase_if(m_regole, [&](const Regola& r) { return r.da >= da && r.a <= a; });
    }

    mutable Voci m_voci;          // sorted by number
    std::vector<Regola> m_regole; // later rules win where ranges overlap
};

} // namespace velkor
