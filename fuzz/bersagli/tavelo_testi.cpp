// The line of the Tavelo driver: bytes gathered into answer lines by the
// driver's reader, each line judged as the answer of the unit asked (in the
// phase picked by the first byte of the input) and decoded into console
// texts; and the request texts a simulated unit reads, from the same bytes.
#include "drivers/tavelo/gestione_tavelo.h"
#include "drivers/tavelo/testi_tavelo.h"
#include "fuzz/supporto/ambiente_fuzz.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 indice = [] {
        const qint16 n = AddTavelo(97, 1);
        AddCentraleTavelo(PorteTavelo()[n], QStringLiteral("aab"), 12);
        return n;
    }();
    if (dimensione == 0)
        return 0;
    const QByteArray byte(reinterpret_cast<const char*>(dati + 1), static_cast<qsizetype>(dimensione - 1));
    PortaTavelo& p = PorteTavelo()[indice];
    p.Aperta = true;
    p.UnitaCorrente = 1;
    p.Corrente().Fase = static_cast<qint16>(dati[0] % 3);
    p.Lettore.Aggiungi(byte);
    for (int volte = 0; volte < 64; ++volte) {
        const std::optional<QString> riga = p.Lettore.Prossima();
        if (!riga)
            break;
        p.Stato = StatoTavelo::Attesa;
        try {
            GestisciRispostaTavelo(p, *riga);
        } catch (const std::exception&) {
            // The port's tick catches and logs these.
        }
    }
    while (p.Uscita && p.Uscita->Conta() > 0)
        p.Uscita->Preleva();

    LeggiRispostaTavelo(QString::fromLatin1(byte));
    LeggiRichiestaTavelo(QString::fromLatin1(byte));
    qsizetype inizio = 0;
    FineRichiestaTavelo(byte, inizio);
    fuzz::DopoInput();
    return 0;
}
