/*
 * Lists the remote-control outputs of the peripheral being edited and opens FrmImpTelecom on the
 * chosen one. The rows are rebuilt at every opening and after every save, so no state is kept here
 * between calls.
 */
#include "console/devices/windows/frmltelecom.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_uscite.h"
#include "console/devices/windows/frmimptelecom.h"

#include <QListWidget>

namespace velkor {

namespace {
IstanzaDispositivo<FrmLTelecom> g_lTelecom;
constexpr qint16 kTestoTelecomandi = 405;
} // namespace

FrmLTelecom* FrmLTelecom::Mostra(QWidget* chiamante)
{
    FrmLTelecom* f = g_lTelecom.Apri(chiamante);
    f->RefreshLingua();
    f->LoadLT();
    MostraDavanti(f, true);
    return f;
}

FrmLTelecom* FrmLTelecom::Esistente()
{
    return g_lTelecom.Esistente();
}

FrmLTelecom::FrmLTelecom()
    : ListaDispositivi("FrmLTelecom", "frmlistaTelecoms", "ListaTelecoms", "ApriTelecomButton")
{
    frmlistaTelecoms = Cornice;
    ListaTelecoms = Lista;
    ApriTelecomButton = ApriButton;
}

void FrmLTelecom::LoadLT()
{
    Lista->clear();
    for (const RigaEditor& riga : RigheListaTelecom())
        AggiungiVoce(riga.testo, riga.dato);
}

void FrmLTelecom::RefreshLingua()
{
    ImpostaTesti(kTestoTelecomandi);
}

void FrmLTelecom::ApriVoce(const QListWidgetItem& voce)
{
    // One value, stored in UserRole when the row was added, identifies the output. The refill
    // after a save deletes the item behind voce, so the callback holds only a guarded pointer to
    // the list.
    FrmImpTelecom::Mostra(this, static_cast<qint16>(voce.data(Qt::UserRole).toInt()), [lista = QPointer(this)] {
        if (lista)
            lista->LoadLT();
    });
}

} // namespace velkor
