// A small fixed array of values that most records hold alike (a sensor's
// map placements and flag strings): records with the same values share one
// copy, and a write through operator[] makes the record's own copy first.
// A centre of 99 servers of 999 peripherals holds hundreds of thousands of
// sensors, nearly all with no placement and the same flag strings: shared,
// each costs one pointer instead of eleven texts.
//
// It reads like the std::array it replaces: entries 0..N-1 by operator[],
// comparison by value. Imposta writes an entry without making a copy when
// the entry already has that value, so a loader keeps the sharing.
#pragma once

#include <QSharedData>
#include <QtGlobal>
#include <array>
#include <utility>

namespace velkor {

template <typename T, size_t N>
class ArrayCondiviso {
public:
    ArrayCondiviso() = default;

    static constexpr size_t size() { return N; }

    const T& operator[](size_t i) const
    {
        Q_ASSERT(i < N);
        return m_dati ? m_dati->valori[i] : Vuoti()[i];
    }
    T& operator[](size_t i)
    {
        Q_ASSERT(i < N);
        Proprio();
        return m_dati->valori[i];
    }

    // Entry i gets `valore`; a copy is made only when the value changes.
    void Imposta(size_t i, const T& valore)
    {
        if (!(std::as_const(*this)[i] == valore))
            (*this)[i] = valore;
    }

    bool operator==(const ArrayCondiviso& altro) const
    {
        return m_dati == altro.m_dati || Valori() == altro.Valori();
    }

private:
    struct Dati : QSharedData {
        std::array<T, N> valori{};
    };

    static const std::array<T, N>& Vuoti()
    {
        static const std::array<T, N> vuoti{};
        return vuoti;
    }

    const std::array<T, N>& Valori() const { return m_dati ? m_dati->valori : Vuoti(); }

    // This record's own copy, made before a write.
    void Proprio()
    {
        if (!m_dati)
            m_dati = new Dati;
        else
            m_dati.detach();
    }

    QExplicitlySharedDataPointer<Dati> m_dati; // null: every entry T()
};

} // namespace velkor
