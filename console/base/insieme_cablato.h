// A replaceable set of functions that the shell fills at start-up: the set in
// use, and the set as wired, to which a reset comes back. Tests replace single
// members of the set in use and reset after.
#pragma once

namespace velkor {

template <typename Insieme>
class InsiemeCablato {
public:
    Insieme& Corrente() { return m_corrente; }
    // The set for good: a later Reset comes back to it.
    void Cabla(const Insieme& insieme)
    {
        m_cablato = insieme;
        m_corrente = insieme;
    }
    void Reset() { m_corrente = m_cablato; }

private:
    Insieme m_corrente;
    Insieme m_cablato;
};

} // namespace velkor
