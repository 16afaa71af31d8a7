// The receiver line: bytes gathered into frames by the serial frame reader of
// a LIR link awaiting an answer, the answer checked and split into sector
// records, and the records decoded into the unit's events. The first byte of
// the input picks the framing (bit 0: hexadecimal) and whether the frame's
// checksum is put right before the check (bit 1), so that the split and the
// status decoding see every length and content, not only the rare input that
// passes the checksum by chance.
#include "console/base/buffer_circolare.h"
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/links/trama_seriale.h"
#include "console/protocols/lettore_trama.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "fuzz/supporto/ambiente_fuzz.h"
#include "fuzz/supporto/sorgente_memoria.h"

#include <cstdlib>

using namespace velkor;

namespace {

QString EsaByte(int v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// The frame with the checksum the console expects in its place.
QString ConChecksum(QString t, bool esadecimale)
{
    const LettoreTrama l(t);
    const int n = l.Lunghezza();
    int somma = 254;
    if (esadecimale) {
        if (n < 18)
            return t;
        for (int i = 2; i <= n - 3; i += 2) {
            const int v = l.Coppia(i);
            if (v == LettoreTrama::kMancante)
                return t;
            somma ^= v;
        }
    } else {
        if (n < 10)
            return t;
        for (int i = 2; i <= n - 2; ++i)
            somma ^= l.Byte(i);
    }
    if (somma == 254 || somma == 255)
        somma = 0;
    if (esadecimale)
        t.replace(n - 3, 2, EsaByte(somma));
    else
        t[n - 2] = QChar(somma);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 link = fuzz::LinkConUnita(QStringLiteral("LIR"), 7, 1, {1, 2});
    if (dimensione == 0)
        return 0;
    const bool esadecimale = (dati[0] & 1) != 0;
    const bool correggi = (dati[0] & 2) != 0;
    ImpostaCodiciTrama(esadecimale);

    StatoCollegamento& stato = gStatoCollegamenti[link];
    stato.Accumulo.clear();
    stato.InAccumulo = false;
    stato.TramaPronta = false;
    stato.tramaRicevuta.clear();
    stato.UltimaTrama = TramaPoll(1, 1, QStringLiteral("1111"));

    fuzz::SorgenteMemoria sorgente(dati + 1, dimensione - 1);
    LeggiTrama(stato, sorgente, gCodInizio, gCodFine, true);
    if (stato.TramaPronta) {
        const QString& t = stato.tramaRicevuta;
        // The reader's promise: an answer runs from a start code to an end code.
        if (t.size() < 2 || t.front() != QChar(gCodInizio) || t.back() != QChar(gCodFine))
            std::abort();
        if (correggi)
            stato.tramaRicevuta = ConChecksum(t, esadecimale);
        const QString risposta = stato.tramaRicevuta;
        const BufferCircolare& ricevuti = stato.ricevuti;
        const int prima = ricevuti.Conta;
        VerificaRicevuto(link);
        // The split's promises: records only from an answer that passes its
        // checksum, each of the record's width.
        if (ricevuti.Conta > prima) {
            if (!(esadecimale ? VerificaChecksumHex(risposta) : VerificaChecksum(risposta)))
                std::abort();
            for (int k = prima; k < ricevuti.Conta; ++k) {
                const QString& r = ricevuti.Voci[(ricevuti.Testa - 1 + k) % ricevuti.Capacita + 1];
                if (r.size() != (esadecimale ? 15 : 9))
                    std::abort();
            }
        }
        ElaboraRicevuti(link);
    }
    fuzz::DopoInput();
    return 0;
}
