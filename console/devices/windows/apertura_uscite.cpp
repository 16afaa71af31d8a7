// The openers of the device windows (editori_uscite.h, editore_relay.h,
// editori_video.h): the relay and remote-control lists and the element
// editor for the peripheral editor; the relay point, camera and tape lists
// for the main window's relaymnu, VideoCameramnu and VideoTapeMnu.
#include "console/base/finestra_principale.h"
#include "console/devices/editore_relay.h"
#include "console/devices/editori_uscite.h"
#include "console/devices/editori_video.h"
#include "console/devices/windows/frmimprele.h"
#include "console/devices/windows/frmlrele.h"
#include "console/devices/windows/frmlrelay.h"
#include "console/devices/windows/frmltelecom.h"
#include "console/devices/windows/frmlvideocamera.h"
#include "console/devices/windows/frmlvideotape.h"
#include "console/installation/periferica_edit.h"

namespace velkor {

bool MostraFrmLRele(QWidget* chiamante)
{
    return FrmLRele::Mostra(chiamante) != nullptr;
}

bool MostraFrmLTelecom(QWidget* chiamante)
{
    return FrmLTelecom::Mostra(chiamante) != nullptr;
}

bool MostraFrmImpRele(QWidget* chiamante, const std::function<void()>& registrato)
{
    const UscitaEdit u{ModoRele::Elemento, gNumSensoreEdit, gZonaEdit};
    return FrmImpRele::Mostra(chiamante, u, registrato) != nullptr;
}

bool MostraFrmLRelay()
{
    return FrmLRelay::Mostra(FinestraPrincipale()) != nullptr;
}

bool MostraFrmLVideoCamera()
{
    return FrmLVideoCamera::Mostra(FinestraPrincipale()) != nullptr;
}

bool MostraFrmLVideoTape()
{
    return FrmLVideoTape::Mostra(FinestraPrincipale()) != nullptr;
}

} // namespace velkor
