/*
 * Lists the relay-card points and passes the chosen one to FrmImpRelay. Mostra reloads captions
 * and rows at every call before bringing the window forward, and a save in the editor calls LoadLR
 * again so the list follows the change.
 */
#include "console/devices/windows/frmlrelay.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editore_relay.h"
#include "console/devices/windows/frmimprelay.h"

#include <QListWidget>

namespace velkor {

namespace {
IstanzaDispositivo<FrmLRelay> g_lRelay;
constexpr qint16 kTestoRelay = 575;
} // namespace

FrmLRelay* FrmLRelay::Mostra(QWidget* chiamante)
{
    FrmLRelay* f = g_lRelay.Apri(chiamante);
    f->RefreshLingua();
    f->LoadLR();
    MostraDavanti(f, true);
    return f;
}

FrmLRelay* FrmLRelay::Esistente()
{
    return g_lRelay.Esistente();
}

FrmLRelay::FrmLRelay()
    : ListaDispositivi("FrmLRelay", "frmlistaRelays", "ListaRelays", "ApriRelayButton")
{
    frmlistaRelays = Cornice;
    ListaRelays = Lista;
    ApriRelayButton = ApriButton;
}

void FrmLRelay::LoadLR()
{
    Lista->clear();
    for (const RigaDispositivo& riga : RigheListaRelay())
        AggiungiVoce(riga.testo, riga.posizione, riga.numero);
}

void FrmLRelay::RefreshLingua()
{
    ImpostaTesti(kTestoRelay);
}

void FrmLRelay::ApriVoce(const QListWidgetItem& voce)
{
    // The row carries the card position in UserRole and the point in the next role; both are read
    // before the editor opens. The callback must not keep voce, because LoadLR deletes the items,
    // and the QPointer covers a list closed before the save.
    FrmImpRelay::Mostra(this, static_cast<qint16>(voce.data(Qt::UserRole).toInt()),
                        static_cast<qint16>(voce.data(Qt::UserRole + 1).toInt()), [lista = QPointer(this)] {
                            if (lista)
                                lista->LoadLR();
                        });
}

} // namespace velkor
