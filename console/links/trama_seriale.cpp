#include "console/links/trama_seriale.h"

#include "common/platform/porta_seriale.h"
#include "common/registro_errori.h"
#include "console/base/codici_trama.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"

#include <QChar>

namespace velkor {

namespace {

// A frame completed by the reader: the answer when the link awaits one (a
// frame still ready is then dropped in its favour), else dropped. Returns the
// frames dropped.
int TramaCompleta(StatoCollegamento& stato, bool attesaRisposta)
{
    int scartate = 0;
    if (attesaRisposta) {
        if (stato.TramaPronta)
            ++scartate;
        stato.tramaRicevuta = stato.Accumulo;
        stato.TramaPronta = true;
    } else {
        ++scartate;
    }
    stato.Accumulo.clear();
    stato.InAccumulo = false;
    return scartate;
}

} // namespace

int SorgentePorta::InBufferCount()
{
    return m_porta.InBufferCount();
}

int SorgentePorta::LeggiByte()
{
    return m_porta.LeggiByte();
}

int LeggiTrama(StatoCollegamento& stato, SorgenteByte& porta, int codInizio, int codFine, bool attesaRisposta)
{
    int scartate = 0;
    if (!attesaRisposta && stato.TramaPronta) {
        stato.TramaPronta = false;
        stato.tramaRicevuta.clear();
        ++scartate;
    }
    try {
        // The bytes that wait now; those that come while they are read wait
        // for the next call, so that a line that never stops cannot hold it.
        const int inAttesa = porta.InBufferCount();
        for (int letti = 0; letti < inAttesa; ++letti) {
            const int b = porta.LeggiByte();
            if (b < 0)
                break;
            if (!stato.InAccumulo) {
                if (b == codInizio) {
                    stato.Accumulo = QString(QChar(b));
                    stato.InAccumulo = true;
                }
                continue;
            }
            stato.Accumulo.append(QChar(b));
            if (b == codFine)
                scartate += TramaCompleta(stato, attesaRisposta);
        }
    } catch (...) {
        // A port that failed mid-read keeps what was gathered; the caller
        // learns of a closed port from the port itself.
    }
    return scartate;
}

void ContaTrameSenzaPoll(StatoCollegamento& stato, qint16 link, int scartate)
{
    if (scartate > 0) {
        if (stato.TrameSenzaPoll == 0)
            stato.LettureRaffica = 0;
        stato.TrameSenzaPoll += scartate;
        stato.LettureQuiete = 0;
    } else if (stato.TrameSenzaPoll > 0) {
        ++stato.LettureQuiete;
    }
    if (stato.TrameSenzaPoll == 0)
        return;
    ++stato.LettureRaffica;
    if (stato.LettureQuiete < kLettureFineRaffica && stato.LettureRaffica < kLettureRafficaMax)
        return;
    LogErrore(0, 0, 0, QStringLiteral("frames without a poll on link %1: %2 dropped").arg(link).arg(stato.TrameSenzaPoll));
    stato.TrameSenzaPoll = 0;
    stato.LettureRaffica = 0;
    stato.LettureQuiete = 0;
}

void LeggiTramaSeriale(qint16 link, bool attesaRisposta)
{
    try {
        if (!gStatoCollegamenti.Valido(link))
            return;
        StatoCollegamento& stato = gStatoCollegamenti[link];
        int scartate = 0;
        PortaSeriale* porta = FrmComm::Istanza().Comunicazione(link);
        if (porta && porta->PortOpen()) {
            SorgentePorta sorgente(*porta);
            scartate = LeggiTrama(stato, sorgente, gCodInizio, gCodFine, attesaRisposta);
        }
        ContaTrameSenzaPoll(stato, link, scartate);
    } catch (...) {
        // Errors of the reader are cleared without logging.
    }
}

} // namespace velkor
