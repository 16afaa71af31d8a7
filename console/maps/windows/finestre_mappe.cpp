/*
 * Fills the map ports with functions that choose between the bitmap and the drawing window, both
 * driven through FinestraMappa.
 */
#include "console/maps/windows/finestre_mappe.h"

#include "console/maps/windows/frmmappabmp.h"
#include "console/maps/windows/frmmappadwg.h"

namespace velkor {

namespace {

void Mostra(FinestraMappa* finestra)
{
    finestra->Apri();
}

} // namespace

PorteMappe PorteFinestreMappe()
{
    PorteMappe porte;
    // The window of the other kind is closed first, so its closeEvent takes it off the stack
    // before Apri adds the new one.
    porte.MostraFinestra = [](bool bmp) {
        if (bmp) {
            if (frmMappaDwg* d = frmMappaDwg::Aperta())
                d->close();
            Mostra(frmMappaBmp::Istanza());
        } else {
            if (frmMappaBmp* b = frmMappaBmp::Aperta())
                b->close();
            Mostra(frmMappaDwg::Istanza());
        }
    };
    // Passing false keeps the loaded picture and the item icons; only the state drawn over them is
    // renewed.
    porte.AggiornaFinestra = [] {
        if (frmMappaBmp* b = frmMappaBmp::Aperta())
            b->Aggiorna(false);
        if (frmMappaDwg* d = frmMappaDwg::Aperta())
            d->Aggiorna(false);
    };
    porte.ChiudiFinestra = [] {
        if (frmMappaBmp* b = frmMappaBmp::Aperta())
            b->close();
        if (frmMappaDwg* d = frmMappaDwg::Aperta())
            d->close();
    };
    return porte;
}

} // namespace velkor
