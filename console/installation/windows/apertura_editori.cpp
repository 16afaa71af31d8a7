// The openers the peripheral editor calls: each editor opens for the
// peripheral editor, which it gives back when it closes.
#include "console/installation/windows/apertura_editori.h"

#include "console/installation/editori_sensori.h"
#include "console/installation/windows/ausiliari.h"
#include "console/installation/windows/formslot.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmnmattuazione.h"
#include "console/installation/windows/frmnmelemento.h"
#include "console/installation/windows/frmnmsensore.h"
#include "console/installation/windows/frmnmzona.h"
#include "console/installation/windows/frmsens.h"

namespace velkor {

namespace {
// The peripheral editor that every opener below passes as caller; ImpostaChiamante takes null as
// no caller.
QWidget* Editor()
{
    return FrmImpPeriferiche::Esistente();
}
} // namespace

// Refuses a number outside 1..NumSlot or above kMaxSlot before touching gSlotEdit: with NumSlot 4,
// slot 5 answers false and the card being edited stays selected.
bool MostraFormSlot(qint16 slot)
{
    if (slot < 1 || slot > gPerifericaEdit.NumSlot || slot > kMaxSlot)
        return false;
    // Set before the window is created, because the FormSlot constructor reads gSlotEdit to load
    // the card.
    gSlotEdit = slot;
    return FormSlot::Mostra(Editor()) != nullptr;
}

bool MostraFrmNmSensore()
{
    // Module 0 goes with a sensor of the peripheral itself; it is set before the prompt is built.
    gModuloEdit = 0;
    return FrmNmSensore::Mostra(Editor()) != nullptr;
}

bool MostraFrmSens()
{
    return frmSens::Mostra(Editor()) != nullptr;
}

bool MostraAusiliari()
{
    return Ausiliari::Mostra(Editor()) != nullptr;
}

bool MostraFrmNmZona()
{
    return FrmNmZona::Mostra(Editor()) != nullptr;
}

bool MostraFrmNmElemento()
{
    return FrmNmElemento::Mostra(Editor()) != nullptr;
}

bool MostraFrmNmAttuazione()
{
    return FrmNmAttuazione::Mostra(Editor()) != nullptr;
}

} // namespace velkor
