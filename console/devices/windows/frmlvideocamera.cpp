/*
 * Lists the cameras of the recorders and opens FrmImpVideoCamera on the chosen one. Each row
 * carries the two numbers the editor needs, so its text is never parsed. Captions and rows are
 * reloaded at each opening, and the rows again after a save.
 */
#include "console/devices/windows/frmlvideocamera.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_video.h"
#include "console/devices/windows/frmimpvideocamera.h"

#include <QListWidget>

namespace velkor {

namespace {
IstanzaDispositivo<FrmLVideoCamera> g_lVideoCamera;
constexpr qint16 kTestoTelecamere = 574;
} // namespace

FrmLVideoCamera* FrmLVideoCamera::Mostra(QWidget* chiamante)
{
    FrmLVideoCamera* f = g_lVideoCamera.Apri(chiamante);
    f->RefreshLingua();
    f->LoadLR();
    MostraDavanti(f, true);
    return f;
}

FrmLVideoCamera* FrmLVideoCamera::Esistente()
{
    return g_lVideoCamera.Esistente();
}

FrmLVideoCamera::FrmLVideoCamera()
    : ListaDispositivi("FrmLVideoCamera", "frmlistaVideoCameras", "ListaVideoCameras", "ApriVideoCameraButton")
{
    frmlistaVideoCameras = Cornice;
    ListaVideoCameras = Lista;
    ApriVideoCameraButton = ApriButton;
}

void FrmLVideoCamera::LoadLR()
{
    // Emptied first because AggiungiVoce is called for each camera on every refill; otherwise the
    // rows would pile up.
    Lista->clear();
    for (const RigaDispositivo& riga : RigheListaVideoCamere())
        AggiungiVoce(riga.testo, riga.posizione, riga.numero);
}

void FrmLVideoCamera::RefreshLingua()
{
    ImpostaTesti(kTestoTelecamere);
}

void FrmLVideoCamera::ApriVoce(const QListWidgetItem& voce)
{
    // The recorder position comes first and the camera second, in the order LoadLR stored them.
    // The editor can outlast this list, so the callback checks the QPointer before refilling.
    FrmImpVideoCamera::Mostra(this, static_cast<qint16>(voce.data(Qt::UserRole).toInt()),
                              static_cast<qint16>(voce.data(Qt::UserRole + 1).toInt()), [lista = QPointer(this)] {
                            if (lista)
                                lista->LoadLR();
                        });
}

} // namespace velkor
