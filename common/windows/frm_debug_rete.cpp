/*
 * Copies the lines DiarioRete already holds into the list when the window is built, then adds each
 * later one as its signal arrives. Closing deletes the window, which empties the QPointer, so the
 * next show builds a new one and fills it from the diary again.
 */
#include "common/windows/frm_debug_rete.h"

#include "common/windows/custode_finestre.h"
#include "common/diario_rete.h"
#include "common/windows/area_libera.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmDebugRete> gFrmDebugRete;
}

FrmDebugRete::FrmDebugRete()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FrmDebugRete"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption of the debug menu item that opens it.
    setWindowTitle(QStringLiteral("TCP/IP"));
    ListaRighe = new QListWidget(this);
    ListaRighe->setObjectName(QStringLiteral("ListaRighe"));
    ListaRighe->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListaRighe->addItems(DiarioRete::Istanza().Righe());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListaRighe);
    resize(720, 400);
    connect(&DiarioRete::Istanza(), &DiarioRete::RigaAggiunta, this, &FrmDebugRete::AggiungiRiga);
}

void FrmDebugRete::AggiungiRiga(const QString& riga)
{
    ListaRighe->insertItem(0, riga);
    // One insertion into a full list leaves it at kMaxRighe + 1 rows, and the last, oldest one
    // goes. takeItem only detaches the item, so it is deleted here.
    while (ListaRighe->count() > DiarioRete::kMaxRighe)
        delete ListaRighe->takeItem(ListaRighe->count() - 1);
}

void MostraFrmDebugRete()
{
    if (!gFrmDebugRete) {
        gFrmDebugRete = new FrmDebugRete();
        PortaInAreaLibera(gFrmDebugRete);
    }
    gFrmDebugRete->show();
    PortaDavanti(gFrmDebugRete, CausaCorrente(CausaFinestra::Operatore));
}

FrmDebugRete* FrmDebugReteAperta()
{
    return gFrmDebugRete.data();
}

} // namespace velkor
