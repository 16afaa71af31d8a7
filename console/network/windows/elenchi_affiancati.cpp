/*
 * Supplies the frame, the paired lists and the row handling that derived dialogs build on. The
 * constructor makes the panel with the save and cancel buttons, CreaElenchi adds the lists and the
 * arrow buttons, and Disponi then gives the controls their geometry. CreaElenchi must run before a
 * derived class uses the lists, which are null until then. The static helpers keep no state and
 * work on whichever list they are given.
 */
#include "console/network/windows/elenchi_affiancati.h"

#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"

#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace velkor {

int ElenchiAffiancati::RigaSelezionata(const QListWidget* lista)
{
    const QList<QListWidgetItem*> scelte = lista->selectedItems();
    return scelte.isEmpty() ? -1 : lista->row(scelte.first());
}

void ElenchiAffiancati::SelezionaRiga(QListWidget* lista, int riga)
{
    // The explicit selection flags make the current row and the selected row change together, so a
    // cleared list keeps no highlighted line.
    if (riga >= 0 && riga < lista->count())
        lista->setCurrentRow(riga, QItemSelectionModel::ClearAndSelect);
    else
        lista->setCurrentRow(-1, QItemSelectionModel::Clear);
}

int ElenchiAffiancati::DatoRiga(const QListWidget* lista, int riga)
{
    const QListWidgetItem* voce = lista->item(riga);
    // A missing row and a row carrying 0 give the same answer; callers that must tell them apart
    // check the row first.
    return voce ? voce->data(Qt::UserRole).toInt() : 0;
}

int ElenchiAffiancati::RigaDelDato(const QListWidget* lista, int dato)
{
    // With duplicate numbers the topmost row wins.
    for (int r = 0; r < lista->count(); ++r)
        if (DatoRiga(lista, r) == dato)
            return r;
    return -1;
}

void ElenchiAffiancati::TogliRiga(QListWidget* lista, int riga)
{
    // takeItem hands ownership to the caller, hence the delete; for a row out of range it returns
    // null and nothing is removed.
    delete lista->takeItem(riga);
    SelezionaRiga(lista, -1);
}

int ElenchiAffiancati::AggiungiRiga(QListWidget* lista, const QString& testo, int dato)
{
    auto* voce = new QListWidgetItem(testo);
    voce->setData(Qt::UserRole, dato);
    lista->addItem(voce);
    // Asked after the insertion, since a sorted list may have placed the item anywhere, not at the
    // end.
    return lista->row(voce);
}

ElenchiAffiancati::ElenchiAffiancati(const char* nome, double larghezza, double altezza)
    : FinestraSenzaControlli(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(PixelDaTwip(larghezza), PixelDaTwip(altezza));
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setFrameShadow(QFrame::Raised);
    RegistraButton = new QPushButton(Panel);
    RegistraButton->setObjectName(QStringLiteral("RegistraButton"));
    AnnullaButton = new QPushButton(Panel);
    PulsanteEsc(this, AnnullaButton);
    AnnullaButton->setObjectName(QStringLiteral("AnnullaButton"));
}

void ElenchiAffiancati::CreaElenchi(QWidget* contenitore, bool destraOrdinata)
{
    for (size_t i = 0; i < 2; ++i) {
        FrmElenchi[i] = new QGroupBox(contenitore);
        FrmElenchi[i]->setObjectName(QStringLiteral("FrmElenchi(%1)").arg(i));
        ListaAlcune[i] = new QListWidget(FrmElenchi[i]);
        ListaAlcune[i]->setObjectName(QStringLiteral("ListaAlcune(%1)").arg(i));
        ListaAlcune[i]->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    ListaAlcune[0]->setSortingEnabled(true);
    ListaAlcune[1]->setSortingEnabled(destraOrdinata);
    AggiungiButton = new QPushButton(QStringLiteral(">"), contenitore);
    AggiungiButton->setObjectName(QStringLiteral("AggiungiButton"));
    TogliButton = new QPushButton(QStringLiteral("<"), contenitore);
    TogliButton->setObjectName(QStringLiteral("TogliButton"));
}

void ElenchiAffiancati::Disponi(std::initializer_list<Posto> posti, bool scala)
{
    for (Posto p : posti) {
        // p is a copy, so scaling leaves the caller's design values unchanged.
        if (scala) {
            p.x = ScalaX(p.x);
            p.y = ScalaY(p.y);
            p.l = ScalaX(p.l);
            p.a = ScalaY(p.a);
        }
        p.controllo->setGeometry(PixelDaTwip(p.x), PixelDaTwip(p.y), PixelDaTwip(p.l), PixelDaTwip(p.a));
    }
}

} // namespace velkor
