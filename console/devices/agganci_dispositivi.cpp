/*
 * Gives the answers of a console with no recorder, camera or tape: counts are 0, lists are empty
 * and actions do nothing, while the window functions return what FinestraNonDisponibile answers
 * for their window's name.
 */
#include "console/devices/agganci_dispositivi.h"

#include "console/base/errori_trappati.h"

namespace velkor {

// No recorder, camera or tape.
void CaricaVideoTape() {}
void CaricaVideoCamere() {}
qint16 NumRegistratori()
{
    // While this is 0, ConfermaLogin skips handing the operator to the video component.
    return 0;
}
QStringList IndirizziRegistratori()
{
    return {};
}
QStringList DescrizioniControlliTape()
{
    return {};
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
bool MostraFrmLRelay()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLRelay"));
}

// No camera or tape: their trees are empty.
int NumNodiTreeVideoCamera()
{
    return 0;
}
int NumNodiTreeVideoTape()
{
    return 0;
}
void CercaVideoCamera(qint16, qint16, qint16, qint16, qint16) {}
void CercaVideoTape(qint16, qint16, qint16, qint16, qint16) {}

} // namespace velkor
