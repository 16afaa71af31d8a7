// The line of the Brisko receiver driver: bytes gathered into frames by the
// driver's frame reader (CRC-16 checked), each message handled as the port's
// tick handles it, and the event and command records of the messages read.
// Bit 0 of the first byte builds the frames from the input instead of taking
// it raw: then the input is a series of messages, each a code byte, a length
// byte and that many data bytes, framed with their right CRC.
#include "drivers/brisko/gestione_brisko.h"
#include "drivers/brisko/trame_brisko.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <cstdlib>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 indice = [] {
        const qint16 n = AddBrisko(98, 1);
        SetCodPerifericaBrisko(PorteBrisko()[n], 12);
        return n;
    }();
    if (dimensione == 0)
        return 0;
    PortaBrisko& p = PorteBrisko()[indice];
    p.Aperta = true;
    p.Lettore.Svuota();
    QByteArray linea;
    if ((dati[0] & 1) != 0) {
        size_t i = 1;
        while (i + 1 < dimensione) {
            const quint8 codice = dati[i];
            const size_t n = std::min<size_t>(dati[i + 1], dimensione - i - 2);
            linea += CostruisciTramaBrisko(codice, QByteArray(reinterpret_cast<const char*>(dati + i + 2), static_cast<qsizetype>(n)));
            i += n + 2;
        }
    } else {
        linea = QByteArray(reinterpret_cast<const char*>(dati + 1), static_cast<qsizetype>(dimensione - 1));
    }
    p.Lettore.Aggiungi(linea);
    for (int volte = 0; volte < 64; ++volte) {
        const std::optional<MessaggioBrisko> m = p.Lettore.Prossimo();
        if (!m)
            break;
        // The reader's promise: a message it gives frames back into a frame that it reads again.
        LettoreTramaBrisko di_nuovo;
        di_nuovo.Aggiungi(CostruisciTramaBrisko(m->codice, m->dati));
        if (m->dati.size() <= 254 && di_nuovo.Prossimo() != m)
            std::abort();
        LeggiEventoBrisko(m->dati);
        LeggiComandoBrisko(m->dati);
        try {
            DividiMessaggioBrisko(p, *m);
        } catch (const std::exception&) {
            // The port's tick catches and logs these (a send to a closed port).
        }
    }
    while (p.Uscita && p.Uscita->Conta() > 0)
        p.Uscita->Preleva();
    fuzz::DopoInput();
    return 0;
}
