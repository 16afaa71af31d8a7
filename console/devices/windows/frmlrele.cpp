/*
 * Shows the outputs of the peripheral being edited for one mode, fixed when the window opens. That
 * mode, held in m_modo, selects the rows and the caption and goes on to the editor with the chosen
 * row.
 */
#include "console/devices/windows/frmlrele.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/windows/frmimprele.h"

#include <QListWidget>

namespace velkor {

namespace {
IstanzaDispositivo<FrmLRele> g_lRele;
} // namespace

FrmLRele* FrmLRele::Mostra(QWidget* chiamante)
{
    FrmLRele* f = g_lRele.Apri(chiamante);
    // Set first, because RefreshLingua and LoadLT both read m_modo.
    f->m_modo = ModoListaRele();
    f->RefreshLingua();
    f->LoadLT();
    MostraDavanti(f, true);
    return f;
}

FrmLRele* FrmLRele::Esistente()
{
    return g_lRele.Esistente();
}

FrmLRele::FrmLRele()
    : ListaDispositivi("FrmLRele", "frmlistaReles", "ListaReles", "ApriReleButton")
{
    frmlistaReles = Cornice;
    ListaReles = Lista;
    ApriReleButton = ApriButton;
}

void FrmLRele::LoadLT()
{
    Lista->clear();
    for (const RigaEditor& riga : RigheListaRele(m_modo))
        AggiungiVoce(riga.testo, riga.dato);
}

void FrmLRele::RefreshLingua()
{
    ImpostaTesti(TestoListaRele(m_modo));
}

void FrmLRele::ApriVoce(const QListWidgetItem& voce)
{
    const UscitaEdit u{m_modo, static_cast<qint16>(voce.data(Qt::UserRole).toInt()), 0};
    // A save refills the list in the same mode; the QPointer skips this if the list is already
    // gone.
    FrmImpRele::Mostra(this, u, [lista = QPointer(this)] {
        if (lista)
            lista->LoadLT();
    });
}

} // namespace velkor
