// The bytes of a fuzz input seen as the waiting bytes of a port.
#pragma once

#include "console/links/trama_seriale.h"

#include <cstddef>
#include <cstdint>

namespace velkor::fuzz {

class SorgenteMemoria : public SorgenteByte {
public:
    SorgenteMemoria(const uint8_t* dati, size_t dimensione) : m_dati(dati), m_resto(dimensione) {}
    int InBufferCount() override { return static_cast<int>(m_resto); }
    int LeggiByte() override
    {
        if (m_resto == 0)
            return -1;
        --m_resto;
        return *m_dati++;
    }

private:
    const uint8_t* m_dati;
    size_t m_resto;
};

} // namespace velkor::fuzz
