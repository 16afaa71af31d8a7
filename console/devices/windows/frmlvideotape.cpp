/*
 * Lists the tapes of the tape controllers and opens FrmImpVideoTape on the chosen one. LoadLR
 * stores controller position and tape number with each row, ApriVoce reads them back, and a save
 * in the editor leads to LoadLR again.
 */
#include "console/devices/windows/frmlvideotape.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_video.h"
#include "console/devices/windows/frmimpvideotape.h"

#include <QListWidget>

namespace velkor {

namespace {
IstanzaDispositivo<FrmLVideoTape> g_lVideoTape;
constexpr qint16 kTestoTape = 576;
} // namespace

FrmLVideoTape* FrmLVideoTape::Mostra(QWidget* chiamante)
{
    FrmLVideoTape* f = g_lVideoTape.Apri(chiamante);
    f->RefreshLingua();
    f->LoadLR();
    MostraDavanti(f, true);
    return f;
}

FrmLVideoTape* FrmLVideoTape::Esistente()
{
    return g_lVideoTape.Esistente();
}

FrmLVideoTape::FrmLVideoTape()
    : ListaDispositivi("FrmLVideoTape", "frmlistaVideoTapes", "ListaVideoTapes", "ApriVideoTapeButton")
{
    frmlistaVideoTapes = Cornice;
    ListaVideoTapes = Lista;
    ApriVideoTapeButton = ApriButton;
}

void FrmLVideoTape::LoadLR()
{
    Lista->clear();
    for (const RigaDispositivo& riga : RigheListaVideoTape())
        AggiungiVoce(riga.testo, riga.posizione, riga.numero);
}

void FrmLVideoTape::RefreshLingua()
{
    ImpostaTesti(kTestoTape);
}

void FrmLVideoTape::ApriVoce(const QListWidgetItem& voce)
{
    // The editor checks this pair itself and returns null without opening if it is no longer
    // valid; that result is not used here. After a save the list is refilled only if it still
    // exists, and voce must not be used there since its item is deleted by the refill.
    FrmImpVideoTape::Mostra(this, static_cast<qint16>(voce.data(Qt::UserRole).toInt()),
                              static_cast<qint16>(voce.data(Qt::UserRole + 1).toInt()), [lista = QPointer(this)] {
                            if (lista)
                                lista->LoadLR();
                        });
}

} // namespace velkor
