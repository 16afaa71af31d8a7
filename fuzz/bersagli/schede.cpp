// The line of a field-card link: bytes gathered into an answer by the serial
// frame reader, the answer judged in the waiting state of the exchange, and a
// status answer split into records and decoded into the card's unit. The
// first byte of the input picks the waiting state (bits 0-2) and whether the
// answer's checksum is put right first (bit 3).
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/trama_seriale.h"
#include "console/protocols/schede/protocollo_schede.h"
#include "fuzz/supporto/ambiente_fuzz.h"
#include "fuzz/supporto/sorgente_memoria.h"

#include <array>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 link = [] {
        const qint16 l = fuzz::LinkConUnita(QStringLiteral("SCH"), 7, 1, {1});
        LoadEnquireLista(l);
        return l;
    }();
    static const std::array<qint16, 5> kAttese{13, 15, 23, 33, 44};
    if (dimensione == 0)
        return 0;
    ImpostaCodiciTrama(false);
    StatoCollegamento& stato = gStatoCollegamenti[link];
    if (stato.NumDispositivi < 1)
        return 0;
    stato.Stato = kAttese[(dati[0] & 7) % kAttese.size()];
    stato.DispositivoCorrente = 1;
    stato.ContaErrori = 0;
    stato.TentativiSCH = 0;
    stato.OccupatoSCH = 0;
    stato.Accumulo.clear();
    stato.InAccumulo = false;
    stato.TramaPronta = false;
    stato.UltimaTrama = TramaControlloSCH(1, ComandoScheda::Poll);

    fuzz::SorgenteMemoria sorgente(dati + 1, dimensione - 1);
    LeggiTrama(stato, sorgente, gCodInizio, gCodFine, true);
    if (!stato.TramaPronta)
        return 0;
    QString& t = stato.tramaRicevuta;
    if ((dati[0] & 8) != 0 && t.size() >= 3)
        t[t.size() - 2] = QChar(ChecksumSCH(t, static_cast<int>(t.size()) - 2, gCodInizio, gCodFine));
    PassoSchede(link);
    // A status answer is dispatched by the next step.
    if (stato.Stato == 16)
        PassoSchede(link);
    fuzz::DopoInput();
    return 0;
}
