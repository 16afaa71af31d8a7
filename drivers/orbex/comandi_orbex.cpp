// The console's commands to a panel as three-byte items (kind, index,
// action), addressed like the absolute records of a data block; they go out
// with the panel's next data request.
#include "common/errore.h"
#include "drivers/orbex/gestione_orbex.h"

namespace velkor {

namespace {

constexpr int kErroreOverflow = 6;

char Byte(int v)
{
    if (v < 0 || v > 255)
        throw Errore(kErroreOverflow, QStringLiteral("Overflow: command byte %1").arg(v));
    return static_cast<char>(v);
}

} // namespace

QByteArray VoceComandoOrbex(qint16 Comando, qint16 Parametro)
{
    static constexpr int kAzioniGruppo[] = {3, 11, 0, 16, 32, 64, 128};
    const int P = Parametro;
    QByteArray voce;
    if (Comando >= 1 && Comando <= 7) {
        voce += Byte(8);
        voce += Byte(P - 1);
        voce += Byte(kAzioniGruppo[Comando - 1]);
    } else if (Comando == 8 || Comando == 9) {
        voce += Byte(P / 256);
        voce += Byte(P % 256);
        voce += Byte(Comando == 8 ? 1 : 2);
    } else if (Comando == 10 || Comando == 11) {
        voce += Byte((P - 1) / 256 + 4);
        voce += Byte((P - 1) % 256);
        voce += Byte(Comando == 10 ? 1 : 2);
    }
    return voce;
}

void ComandaOrbex(qint16 CodPer, qint16 Comando, qint16 Parametro)
{
    for (PortaOrbex& p : PorteOrbex()) {
        for (CentraleOrbex& c : p.Centrali) {
            if (c.CodPer != CodPer)
                continue;
            const QByteArray voce = VoceComandoOrbex(Comando, Parametro);
            if (!voce.isEmpty() && c.Comandi)
                c.Comandi->Accoda(voce);
        }
    }
}

} // namespace velkor
