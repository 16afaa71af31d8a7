#include "console/devices/agganci_dispositivi.h"

namespace velkor {

// No operators: the console starts without a login, every right is granted
// without password.
void LoadListaOperatori() {}
int NumeroOperatori()
{
    return 0;
}
void AzzeraOperatori() {}
void MostraLogin() {}
void LogoutOperatore() {}
void AggiornaPanelOra() {}
void RefreshLinguaOperatori() {}
QString OperatoreCorrente()
{
    return QStringLiteral("0000");
}
bool AbilitatoComandoCorrente(qint16)
{
    return true;
}
bool RichiedePassword(qint16, qint16)
{
    return false;
}
bool GetDirittoVideo(qint16, qint16, qint16)
{
    return true;
}
bool RichiedePasswordVideo(qint16)
{
    return false;
}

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

// No automatic activation.
int NumNodiAlbero(AlberoAttivazioni)
{
    return 0;
}
void CercaAlbero(AlberoAttivazioni, qint16, qint16, qint16, qint16, qint16) {}
void CreaTreeTelecomandi() {}
void CreaTreeRelePeriferica() {}

} // namespace velkor
