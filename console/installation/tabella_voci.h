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
// sorted by number, each entry in its own place in the blocks of its kind
// (DepositoVoci): a table of nine sectors costs nine sectors and a short
// list, not a tree node per entry.
//
// The rules that say how an entry not held reads are the same in nearly
// every table (every peripheral clears its relays and sectors alike): each
// distinct list of rules is kept once and the tables point to it, so an
// empty table costs two words and no allocation.
#pragma once

#include "common/errore.h"

#include <QString>
#include <concepts>
#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace velkor {

// Where the entries of every table of one kind live: blocks of many entries,
// handed out one at a time and taken back when an entry is dropped, for the
// next entry of that kind. An entry costs its own size and never moves; a
// load of a centre makes hundreds of thousands of sectors and relays with a
// few hundred allocations instead of one each. The blocks stay for the life
// of the program (a reload of the lists uses them again).
template <typename T>
class DepositoVoci {
public:
    // A new entry with its default value.
    static T* Nuova() { return Nuova([](void* spazio) { return new (spazio) T(); }); }
    // A new entry, a copy of `voce`.
    static T* Copia(const T& voce) { return Nuova([&](void* spazio) { return new (spazio) T(voce); }); }

    static void Libera(T* voce)
    {
        if (!voce)
            return;
        voce->~T();
        Restituisci(reinterpret_cast<Posto*>(voce));
    }

    // Gives the entry back to its store when a table lets it go.
    struct Rilascio {
        void operator()(T* voce) const { Libera(voce); }
    };

private:
    union Posto {
        Posto* prossimo;
        alignas(T) unsigned char spazio[sizeof(T)];
    };
    static constexpr size_t kPostiBlocco = sizeof(T) < 4096 ? 65536 / sizeof(T) : 16;

    struct Deposito {
        std::mutex guardia;
        std::vector<std::unique_ptr<Posto[]>> blocchi;
        Posto* liberi = nullptr;
    };

    // Never destroyed: tables held by objects that outlive any local static
    // (the lists of peripherals) still give their entries back at exit.
    static Deposito& Istanza()
    {
        static Deposito* deposito = new Deposito;
        return *deposito;
    }

    template <typename Costruisci>
    static T* Nuova(Costruisci costruisci)
    {
        Posto* posto = nullptr;
        {
            Deposito& d = Istanza();
            const std::lock_guard<std::mutex> chiuso(d.guardia);
            if (!d.liberi) {
                d.blocchi.push_back(std::make_unique<Posto[]>(kPostiBlocco));
                Posto* blocco = d.blocchi.back().get();
                for (size_t i = kPostiBlocco; i-- > 0;) {
                    blocco[i].prossimo = d.liberi;
                    d.liberi = &blocco[i];
                }
            }
            posto = d.liberi;
            d.liberi = posto->prossimo;
        }
        try {
            return costruisci(static_cast<void*>(posto->spazio));
        } catch (...) {
            Restituisci(posto);
            throw;
        }
    }

    static void Restituisci(Posto* posto)
    {
        Deposito& d = Istanza();
        const std::lock_guard<std::mutex> chiuso(d.guardia);
        posto->prossimo = d.liberi;
        d.liberi = posto;
    }
};

template <typename T, int N>
class TabellaVoci {
public:
    // The value of entry n of a cleared table: fills a default entry.
    using Iniziale = void (*)(T& voce, int n);

    TabellaVoci() = default;
    TabellaVoci(const TabellaVoci& altra) : m_voci(altra.m_voci), m_regole(altra.m_regole) {}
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
        Regole& regole = TogliRegole(da, a);
        regole.push_back({iniziale, da, a});
        m_regole = Condivise(regole);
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
        for (int i = m_voci.Da(da); i < m_voci.Conta() && m_voci.Numero(i) <= a; ++i) {
            const int n = m_voci.Numero(i);
            if (!src.Tenuta(n))
                copia(*m_voci.Voce(i), src.Valore(n, valore));
        }
        // By number: Voce may add to this table's list.
        for (const int n : src.Numeri(da, a))
            copia(Voce(n), *src.Trova(n));
        // The entries held by neither now read as the source's do.
        Regole& regole = TogliRegole(da, a);
        regole.push_back({nullptr, da, a});
        for (const Regola& r : Elenco(src.m_regole)) {
            const int inizio = qMax(r.da, da);
            const int fine = qMin(r.a, a);
            if (inizio <= fine)
                regole.push_back({r.iniziale, inizio, fine});
        }
        m_regole = Condivise(regole);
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
    int Tenute() const { return m_voci.Conta(); }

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

        bool operator==(const Regola&) const = default;
    };
    using Regole = std::vector<Regola>;

    static const Regole& Elenco(const Regole* regole)
    {
        static const Regole nessuna;
        return regole ? *regole : nessuna;
    }

    // The one kept copy of a list of rules (nullptr for none). The lists
    // are few: each is made of the ranges the clearing and copying of a
    // record name, so they are kept for the life of the program.
    static const Regole* Condivise(const Regole& regole)
    {
        if (regole.empty())
            return nullptr;
        static std::mutex guardia;
        static std::vector<std::unique_ptr<const Regole>> note;
        const std::lock_guard<std::mutex> chiuso(guardia);
        for (const auto& nota : note) {
            if (*nota == regole)
                return nota.get();
        }
        note.push_back(std::make_unique<const Regole>(regole));
        return note.back().get();
    }

    // This table's rules without those whose range lies inside da..a, in a
    // list of the thread's own that the next call reuses.
    Regole& TogliRegole(int da, int a) const
    {
        thread_local Regole regole;
        regole.clear();
        for (const Regola& r : Elenco(m_regole)) {
            if (r.da < da || r.a > a)
                regole.push_back(r);
        }
        return regole;
    }

    // The entries held, sorted by number, in one block: the numbers and the
    // places of the entries (which never move). A short list grows by one:
    // most tables hold a few entries, and a list sized to them costs less
    // than one grown by doubling.
    class ElencoVoci {
    public:
        ElencoVoci() = default;
        ElencoVoci(const ElencoVoci& altro)
        {
            try {
                Riserva(altro.Conta());
                for (int i = 0; i < altro.Conta(); ++i)
                    Inserisci(i, altro.Numero(i), DepositoVoci<T>::Copia(*altro.Voce(i)));
            } catch (...) {
                Libera();
                throw;
            }
        }
        ElencoVoci(ElencoVoci&& altro) noexcept : m_blocco(std::exchange(altro.m_blocco, nullptr)) {}
        ElencoVoci& operator=(ElencoVoci&& altro) noexcept
        {
            if (this != &altro) {
                Libera();
                m_blocco = std::exchange(altro.m_blocco, nullptr);
            }
            return *this;
        }
        ElencoVoci& operator=(const ElencoVoci&) = delete;
        ~ElencoVoci() { Libera(); }

        int Conta() const { return m_blocco ? m_blocco->conta : 0; }
        int Numero(int i) const { return Numeri()[i]; }
        T* Voce(int i) const { return Voci()[i]; }

        // The position of the first entry with a number not below n.
        int Da(int n) const
        {
            const quint16* numeri = Numeri();
            return static_cast<int>(std::lower_bound(numeri, numeri + Conta(), n) - numeri);
        }

        // Room for `capienza` entries in all.
        void Riserva(int capienza)
        {
            if (capienza <= Capienza())
                return;
            Blocco* nuovo = static_cast<Blocco*>(::operator new(Dimensione(capienza)));
            nuovo->conta = static_cast<quint16>(Conta());
            nuovo->capienza = static_cast<quint16>(capienza);
            if (m_blocco) {
                std::copy_n(Voci(), Conta(), VociDi(nuovo));
                std::copy_n(Numeri(), Conta(), NumeriDi(nuovo));
                ::operator delete(m_blocco);
            }
            m_blocco = nuovo;
        }

        // The entry `voce` (the list's from now on) with number n at position i.
        void Inserisci(int i, int n, T* voce)
        {
            if (Conta() == Capienza())
                Riserva(qMin(Conta() < 16 ? Conta() + 1 : Conta() * 3 / 2, N + 1));
            T** voci = Voci();
            quint16* numeri = Numeri();
            std::copy_backward(voci + i, voci + Conta(), voci + Conta() + 1);
            std::copy_backward(numeri + i, numeri + Conta(), numeri + Conta() + 1);
            voci[i] = voce;
            numeri[i] = static_cast<quint16>(n);
            ++m_blocco->conta;
        }

        // Drops the entries at positions da..a-1.
        void Togli(int da, int a)
        {
            if (da >= a)
                return;
            T** voci = Voci();
            quint16* numeri = Numeri();
            for (int i = da; i < a; ++i)
                DepositoVoci<T>::Libera(voci[i]);
            std::copy(voci + a, voci + Conta(), voci + da);
            std::copy(numeri + a, numeri + Conta(), numeri + da);
            m_blocco->conta = static_cast<quint16>(Conta() - (a - da));
        }

    private:
        struct Blocco {
            quint16 conta;
            quint16 capienza;
        };
        // The block: its counts, the places of the entries, their numbers.
        static constexpr size_t kTesta = alignof(T*) > sizeof(Blocco) ? alignof(T*) : sizeof(T*);
        static size_t Dimensione(int capienza)
        {
            return kTesta + static_cast<size_t>(capienza) * (sizeof(T*) + sizeof(quint16));
        }
        static T** VociDi(Blocco* b) { return reinterpret_cast<T**>(reinterpret_cast<char*>(b) + kTesta); }
        static quint16* NumeriDi(Blocco* b) { return reinterpret_cast<quint16*>(VociDi(b) + b->capienza); }

        int Capienza() const { return m_blocco ? m_blocco->capienza : 0; }
        T** Voci() const { return m_blocco ? VociDi(m_blocco) : nullptr; }
        quint16* Numeri() const { return m_blocco ? NumeriDi(m_blocco) : nullptr; }

        void Libera()
        {
            if (!m_blocco)
                return;
            Togli(0, Conta());
            ::operator delete(m_blocco);
            m_blocco = nullptr;
        }

        Blocco* m_blocco = nullptr;
    };

    static int Indice(long long i)
    {
        if (i < 0 || i > N)
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
        return static_cast<int>(i);
    }

    T* Trova(int n) const
    {
        const int i = m_voci.Da(n);
        return i < m_voci.Conta() && m_voci.Numero(i) == n ? m_voci.Voce(i) : nullptr;
    }
    bool Tenuta(int n) const { return Trova(n) != nullptr; }

    // The numbers held in da..a, in order.
    std::vector<int> Numeri(int da, int a) const
    {
        std::vector<int> numeri;
        for (int i = m_voci.Da(da); i < m_voci.Conta() && m_voci.Numero(i) <= a; ++i)
            numeri.push_back(m_voci.Numero(i));
        return numeri;
    }

    // The rule of entry n: the last one whose range holds it.
    const Regola* RegolaDi(int n) const
    {
        const Regole& regole = Elenco(m_regole);
        for (auto it = regole.rbegin(); it != regole.rend(); ++it) {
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
        const int posizione = m_voci.Da(n);
        if (posizione < m_voci.Conta() && m_voci.Numero(posizione) == n)
            return *m_voci.Voce(posizione);
        std::unique_ptr<T, typename DepositoVoci<T>::Rilascio> voce(DepositoVoci<T>::Nuova());
        Inizializza(n, *voce);
        m_voci.Inserisci(posizione, n, voce.get());
        return *voce.release();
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
        const int inizio = m_voci.Da(da);
        int fine = inizio;
        while (fine < m_voci.Conta() && m_voci.Numero(fine) <= a)
            ++fine;
        m_voci.Togli(inizio, fine);
    }

    mutable ElencoVoci m_voci;        // sorted by number
    const Regole* m_regole = nullptr; // kept once (Condivise); later rules win where ranges overlap
};

} // namespace velkor
