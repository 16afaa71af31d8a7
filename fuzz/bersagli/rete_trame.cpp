// The frames of the console network as they come off a connection: the
// length-prefixed frame reader over the bytes received, then each body read
// as the hello, the challenge and a sealed frame of a session, the way a
// connection reads them in turn.
#include "common/protocollo_rete.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <QBuffer>

#include <cstdlib>

using namespace velkor;
namespace PR = velkor::ProtocolloRete;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const QByteArray chiave = PR::ByteChiave(QStringLiteral("K3y!r3te"));
    static const QByteArray sessione = PR::ChiaveSessione(chiave, QByteArray(40, 'h'), QByteArray(40, 's'));
    QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    QBuffer dev(&byte);
    dev.open(QIODevice::ReadOnly);
    constexpr quint32 kMassimo = 4096;
    for (int n = 0; n < 16; ++n) {
        QByteArray corpo;
        const qint64 prima = dev.bytesAvailable();
        const PR::EsitoTrama esito = PR::LeggiTrama(dev, kMassimo, corpo);
        if (esito != PR::EsitoTrama::Pronta)
            break;
        // The reader's promises: a body within the bound, taken off the device.
        if (corpo.isEmpty() || static_cast<quint32>(corpo.size()) > kMassimo || dev.bytesAvailable() >= prima)
            std::abort();
        PR::Saluto saluto;
        PR::LeggiSaluto(corpo, saluto);
        PR::Sfida sfida;
        PR::LeggiSfida(corpo, sfida);
        PR::VerificaProva(chiave, PR::kDaConnettore, QByteArray(40, 'h'), QByteArray(40, 's'), corpo);
        char tipo = 0;
        QByteArray aperti;
        PR::ApriCorpo(sessione, PR::kDaAscoltatore, static_cast<quint32>(n), corpo, tipo, aperti);
    }
    fuzz::DopoInput();
    return 0;
}
