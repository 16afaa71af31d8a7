#include "console/links/trama_seriale.h"

#include "common/platform/porta_seriale.h"
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"

#include <QChar>

namespace velkor {

namespace {

// The link's serial port seen as a byte source.
class SorgentePorta : public SorgenteByte {
public:
    explicit SorgentePorta(PortaSeriale& porta) : m_porta(porta) {}
    int InBufferCount() override { return m_porta.InBufferCount(); }
    int LeggiByte() override { return m_porta.LeggiByte(); }

private:
    PortaSeriale& m_porta;
};

} // namespace

void LeggiTrama(StatoCollegamento& stato, SorgenteByte& porta, int codInizio, int codFine)
{
    try {
        if (porta.InBufferCount() <= 0)
            return;
        int ultimo = -1;
        bool chiusaAperta = false;
        while (porta.InBufferCount() > 0) {
            const int b = porta.LeggiByte();
            if (b < 0)
                break;
            ultimo = b;
            if (stato.InAccumulo) {
                stato.Accumulo.append(QChar(b));
            } else if (b == codInizio) {
                stato.Accumulo = QString(QChar(b));
                stato.InAccumulo = true;
                continue;
            }
            if (b == codFine) {
                chiusaAperta = stato.InAccumulo;
                break;
            }
        }
        if (ultimo == codFine && chiusaAperta) {
            stato.tramaRicevuta = stato.Accumulo;
            stato.TramaPronta = true;
            stato.Accumulo.clear();
            stato.InAccumulo = false;
        }
    } catch (...) {
        // A port that failed mid-read keeps what was gathered; the caller
        // learns of a closed port from the port itself.
    }
}

void LeggiTramaSeriale(qint16 link)
{
    try {
        PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link);
        if (!porta || !porta->PortOpen() || !gStatoCollegamenti.Valido(link))
            return;
        SorgentePorta sorgente(*porta);
        LeggiTrama(gStatoCollegamenti[link], sorgente, gCodInizio, gCodFine);
    } catch (...) {
        // Errors of the reader are cleared without logging.
    }
}

} // namespace velkor
