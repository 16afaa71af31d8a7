#include "console/devices/agganci_dispositivi.h"

#include "console/base/errori_trappati.h"

namespace velkor {

// No operator windows, no transfer of the login.
void RefreshLinguaOperatori() {}
void InviaOperatoreMON() {}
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

bool MostraTelecomandi()
{
    return false;
}
bool TelecomandiAperto()
{
    return false;
}
bool ReleComandoAperto()
{
    return false;
}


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

// No automatic activation.
int NumNodiAlbero(AlberoAttivazioni)
{
    return 0;
}
void CercaAlbero(AlberoAttivazioni, qint16, qint16, qint16, qint16, qint16) {}
void CreaTreeTelecomandi() {}
void CreaTreeRelePeriferica() {}

} // namespace velkor
