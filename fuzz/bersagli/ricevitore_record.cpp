// The status records of a receiver unit (the ring of received records of a
// LIR link), in both framings, decoded into the events of a unit with two
// sectors. The first byte of the input picks the framing (bit 0: hexadecimal).
#include "console/base/codici_trama.h"
#include "console/base/buffer_circolare.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/ricevuti.h"
#include "fuzz/supporto/ambiente_fuzz.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 link = fuzz::LinkConUnita(QStringLiteral("LIR"), 7, 1, {1, 2});
    if (dimensione == 0)
        return 0;
    ImpostaCodiciTrama((dati[0] & 1) != 0);
    AccodaBuffer(gStatoCollegamenti[link].ricevuti, fuzz::TestoLatin1(dati + 1, dimensione - 1));
    ElaboraRicevuti(link);
    fuzz::DopoInput();
    return 0;
}
