// The line of a PAD link: the PAD's prompt, its service messages and the
// alarm frames of the panels behind it, read as the link's tick reads them,
// and every frame's record decoded into the events of a unit. The first byte
// of the input picks the framing (bit 0: hexadecimal codes).
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/protocols/pad/lettore_pad.h"
#include "fuzz/supporto/ambiente_fuzz.h"
#include "fuzz/supporto/sorgente_memoria.h"

#include <cstdlib>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 link = fuzz::LinkConUnita(QStringLiteral("PAD"), 7, 7, {1, 2});
    if (dimensione == 0)
        return 0;
    ImpostaCodiciTrama((dati[0] & 1) != 0);
    fuzz::SorgenteMemoria sorgente(dati + 1, dimensione - 1);
    // As the link's ticks do: a tick drains what waits, the rest waits for the next.
    for (int tick = 0; tick < 8 && sorgente.InBufferCount() > 0; ++tick) {
        if (DrenaPAD(link, sorgente, gCodInizio, gCodFine))
            ElaboraRicevuti(link);
        const StatoCollegamento& s = gStatoCollegamenti[link];
        // The reader's promise: no accumulator grows past its bound.
        if (s.AccumuloPrompt.size() > kMaxAccumuloPAD || s.AccumuloTrama.size() > kMaxAccumuloPAD
            || s.AccumuloServizio.size() > kMaxAccumuloPAD)
            std::abort();
    }
    fuzz::DopoInput();
    return 0;
}
