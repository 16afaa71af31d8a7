#include "console/devices/agganci_dispositivi.h"

namespace velkor {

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
QList<TelecameraRicezione> TutteLeTelecamere()
{
    return {};
}
void DatiOperatoreVideo(const QString&) {}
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

// No automatic activation.
int NumNodiAlbero(AlberoAttivazioni)
{
    return 0;
}
void CercaAlbero(AlberoAttivazioni, qint16, qint16, qint16, qint16, qint16) {}
void CreaTreeTelecomandi() {}
void CreaTreeRelePeriferica() {}

} // namespace velkor
