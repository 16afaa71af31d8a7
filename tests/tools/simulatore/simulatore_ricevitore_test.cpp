// The noise spells of the simulated receiver line, judged by the console's own
// checks of an answer: as many bytes as the line carries in the spell, every
// frame well formed, the checksum wrong or right as the kind of noise says.
#include "tools/simulatore/simulatore_ricevitore.h"

#include "console/protocols/osp/protocollo_osp.h"

#include <gtest/gtest.h>

namespace velkor::simulatore {
namespace {

TEST(RafficaSimulata, ByteDellaLineaEChecksumSecondoIlRumore)
{
    struct Caso {
        SimulatoreRicevitore::Rumore rumore;
        bool esadecimale;
        bool checksumGiusto;
        int indirizzo;
    };
    const Caso casi[] = {
        {SimulatoreRicevitore::Rumore::ChecksumErrato, false, false, 1},
        {SimulatoreRicevitore::Rumore::ChecksumErrato, true, false, 1},
        {SimulatoreRicevitore::Rumore::IndirizzoNonInterrogato, false, true, 9},
        {SimulatoreRicevitore::Rumore::IndirizzoNonInterrogato, true, true, 9},
    };
    for (const Caso& c : casi) {
        const QList<QByteArray> trame = SimulatoreRicevitore::Raffica(c.rumore, c.indirizzo, 3, c.esadecimale);
        qsizetype byte = 0;
        for (const QByteArray& t : trame) {
            byte += t.size();
            const QString frame = QString::fromLatin1(t);
            const RispostaOSP r = c.esadecimale ? ControllaRispostaHex(frame) : ControllaRisposta(frame);
            EXPECT_TRUE(r.valida) << t.toHex().constData();
            EXPECT_EQ(r.indirizzo, c.indirizzo);
            EXPECT_EQ(c.esadecimale ? VerificaChecksumHex(frame) : VerificaChecksum(frame), c.checksumGiusto)
                << t.toHex().constData();
        }
        EXPECT_GE(byte, 3 * SimulatoreRicevitore::kByteAlSecondo);
        EXPECT_LT(byte - trame.last().size(), 3 * SimulatoreRicevitore::kByteAlSecondo);
    }
}

} // namespace
} // namespace velkor::simulatore
