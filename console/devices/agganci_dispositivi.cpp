#include "console/devices/agganci_dispositivi.h"

#include "console/base/errori_trappati.h"

namespace velkor {

// No operator windows, no transfer of the login.
void RefreshLinguaOperatori() {}
void InviaOperatoreVideo() {}

// No relay card, recorder, camera or tape.
void CaricaRelay() {}
void CaricaVideoTape() {}
void CaricaVideoCamere() {}
qint16 NumRegistratori()
{
    return 0;
}
QList<TelecameraRicezione> ElencoTelecamere()
{
    return {};
}
void ShowTelecam(qint16, qint16, qint16) {}
void ChiudiVideo() {}

bool MostraFrmLRele()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLRele"));
}
bool MostraFrmLTelecom()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLTelecom"));
}
bool MostraFrmImpRele()
{
    return FinestraNonDisponibile(QStringLiteral("FrmImpRele"));
}

// No relay card, camera or tape: their trees are empty.
int NumNodiTreeRelay()
{
    return 0;
}
int NumNodiTreeVideoCamera()
{
    return 0;
}
int NumNodiTreeVideoTape()
{
    return 0;
}
void CercaRelay(qint16, qint16, qint16, qint16, qint16) {}
void CercaVideoCamera(qint16, qint16, qint16, qint16, qint16) {}
void CercaVideoTape(qint16, qint16, qint16, qint16, qint16) {}

} // namespace velkor
