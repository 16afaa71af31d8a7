// The panel bus of the Orbex driver: the answers of a panel taken off the
// port as a frame that checks, split into their parts and decoded (data
// blocks gathered over several frames, keypad flags, display texts). The
// input is a series of frames, each a length byte and that many bytes; bit 0
// of the first byte puts each frame's checksum right.
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/trame_orbex.h"
#include "fuzz/supporto/ambiente_fuzz.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 indice = [] {
        const qint16 n = AddOrbex(99, 1);
        PortaOrbex& p = PorteOrbex()[n];
        AddCentraleOrbex(p, 17, 12);
        return n;
    }();
    if (dimensione == 0)
        return 0;
    const bool correggi = (dati[0] & 1) != 0;
    PortaOrbex& p = PorteOrbex()[indice];
    p.Aperta = true;
    p.CentraleCorrente = 1;
    size_t i = 1;
    while (i < dimensione) {
        const size_t n = std::min<size_t>(dati[i], dimensione - i - 1);
        QByteArray trama(reinterpret_cast<const char*>(dati + i + 1), static_cast<qsizetype>(n));
        i += n + 1;
        if (correggi && !trama.isEmpty())
            trama.back() = static_cast<char>(CalcolaChecksum(trama.first(trama.size() - 1)));
        // One tick of the port in the answer state: the frame is taken when
        // it checks and handled by the state's step, which catches and logs
        // its own errors.
        p.TramaPronta = false;
        p.BufferRicezione = trama;
        p.Stato = StatoOrbex::Risposta;
        p.Ticks = 0;
        p.Libera = true;
        TickOrbex(p);
    }
    while (p.Uscita && p.Uscita->Conta() > 0)
        p.Uscita->Preleva();
    fuzz::DopoInput();
    return 0;
}
