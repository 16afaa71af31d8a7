/*
 * Edits one line of an analogue slot card: its description and the sensors of its modules, one
 * list per module. The globals gSlotEdit and gLineaEdit choose the line and must be set before the
 * window is built, because the constructor loads from them. The add and open buttons pass their
 * choice on through further globals, gModuloEdit, gNumSensoreEdit and gNuovoSensore, and then show
 * the next window. The description waits for Continua, while a deletion marks the sensor record at
 * once.
 */
#include "console/installation/windows/frmlineaana.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/formslot.h"
#include "console/installation/windows/frmnmsensore.h"
#include "console/installation/windows/frmsensana.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<FrmLineaAna> g_lineaAna;

// Gives the chosen line inside gPerifericaEdit, not a copy, so writing through the pointer changes
// the working copy. Returns null when either index is out of range, counting from 1; callers must
// test for it.
TLineaAna* LineaEdit()
{
    if (gSlotEdit < 1 || gSlotEdit > kMaxSlot || gLineaEdit < 1 || gLineaEdit > kLineeSlot)
        return nullptr;
    return &gPerifericaEdit.Slot[gSlotEdit].Linee[static_cast<size_t>(gLineaEdit)];
}

// A list can have a current row that is not selected, for example after a Ctrl+click; that counts
// as no choice.
QListWidgetItem* RigaScelta(QListWidget* lista)
{
    QListWidgetItem* voce = lista->currentItem();
    return voce && voce->isSelected() ? voce : nullptr;
}
} // namespace

FrmLineaAna* FrmLineaAna::Mostra(QWidget* chiamante)
{
    FrmLineaAna* f = g_lineaAna.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmLineaAna* FrmLineaAna::Esistente()
{
    return g_lineaAna.Esistente();
}

FrmLineaAna::FrmLineaAna()
    : FinestraEditore("FrmLineaAna")
{
    TestiLingua& testi = TestiLingua::Istanza();
    FrmLinea = new QGroupBox(this);
    FrmLinea->setObjectName(QStringLiteral("FrmLinea"));
    if (FormSlot* slot = FormSlot::Esistente())
        if (QListWidgetItem* riga = slot->ListaLinee->item(gLineaEdit - 1))
            FrmLinea->setTitle(riga->text().trimmed());
    FrmDescrizione = new QGroupBox(testi.Testo(472), FrmLinea);
    DescrLinea = new QLineEdit(FrmDescrizione);
    DescrLinea->setObjectName(QStringLiteral("DescrLinea"));
    DescrLinea->setMaxLength(30);
    (new QVBoxLayout(FrmDescrizione))->addWidget(DescrLinea);
    auto* griglia = new QGridLayout(FrmLinea);
    griglia->addWidget(FrmDescrizione, 0, 0, 1, 2);
    // Modules count from 1 and the control vectors from 0, so module m sits at m - 1. The vectors
    // grow together in this loop, which keeps their indexes in step.
    for (int m = 1; m <= kModuliLinea; ++m) {
        auto* riquadro = new QGroupBox(testi.Testo(m == 1 ? 480 : 481), FrmLinea);
        riquadro->setObjectName(QStringLiteral("FrmSensoriSlot(%1)").arg(m - 1));
        auto* lista = new QListWidget(riquadro);
        lista->setObjectName(QStringLiteral("ListaSensoriSlot(%1)").arg(m - 1));
        lista->setSortingEnabled(true);
        auto bottone = [&](const char* nome, qint16 testo) {
            auto* b = new QPushButton(testi.Testo(testo), riquadro);
            b->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(nome)).arg(m - 1));
            return b;
        };
        auto* aggiungi = bottone("AddSensoreSlot", 158);
        auto* apri = bottone("ApriSensoreSlot", 157);
        auto* cancella = bottone("DelSensoreSlot", 165);
        auto* perZona = new QCheckBox(testi.Testo(489), riquadro);
        perZona->setObjectName(QStringLiteral("Perzona(%1)").arg(m - 1));
        auto* colonna = new QVBoxLayout(riquadro);
        colonna->addWidget(lista);
        auto* riga = new QHBoxLayout;
        riga->addWidget(aggiungi);
        riga->addWidget(apri);
        riga->addWidget(cancella);
        colonna->addLayout(riga);
        colonna->addWidget(perZona);
        griglia->addWidget(riquadro, 1, m - 1);
        FrmSensoriSlot.push_back(riquadro);
        ListaSensoriSlot.push_back(lista);
        AddSensoreSlot.push_back(aggiungi);
        ApriSensoreSlot.push_back(apri);
        DelSensoreSlot.push_back(cancella);
        Perzona.push_back(perZona);
        // The handlers capture m by value: the loop variable is gone by the time a button is
        // clicked.
        connect(aggiungi, &QPushButton::clicked, this, [this, m] { Aggiungi(m); });
        connect(apri, &QPushButton::clicked, this, [this, m] { Apri(m); });
        connect(lista, &QListWidget::itemDoubleClicked, this, [this, m] { Apri(m); });
        connect(cancella, &QPushButton::clicked, this, [this, m] { Cancella(m); });
        // The tick is not stored in the record; it selects how RigheModulo lays out the rows, so
        // changing it just refills this module's list.
        connect(perZona, &QCheckBox::toggled, this, [this, m] { LoadListaSensoriSlot(m); });
    }
    ContinuaButton = Bottone("ContinuaButton", 329);
    AnnullaButton = Bottone("AnnullaButton", 328);
    PulsanteEsc(this, AnnullaButton);
    Componi(FrmLinea, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({FrmLinea, FrmDescrizione, DescrLinea, ContinuaButton, AnnullaButton});
    // Has to follow the loop above, since it fills the list of each module through the vectors
    // built there.
    LoadLinea();
    connect(ContinuaButton, &QPushButton::clicked, this, &FrmLineaAna::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmLineaAna::close);
}

void FrmLineaAna::LoadLinea()
{
    if (const TLineaAna* linea = LineaEdit())
        DescrLinea->setText(linea->Descrizione);
    for (int m = 1; m <= kModuliLinea; ++m)
        LoadListaSensoriSlot(m);
}

// The list is emptied first, so a module that cannot be found leaves it blank rather than showing
// old rows.
void FrmLineaAna::LoadListaSensoriSlot(int m)
{
    QListWidget* lista = ListaSensoriSlot[static_cast<size_t>(m - 1)];
    lista->clear();
    const TModuloLinea* modulo = ModuloEdit(static_cast<qint16>(m));
    if (!modulo)
        return;
    for (const RigaEditor& r : RigheModulo(*modulo, Perzona[static_cast<size_t>(m - 1)]->isChecked())) {
        auto* voce = new QListWidgetItem(r.testo);
        // Apri and Cancella read the sensor number from here, because sorting and the zone view
        // make the row position useless for finding the record.
        voce->setData(Qt::UserRole, r.dato);
        lista->addItem(voce);
    }
    // Selecting the first row lets the open and delete buttons work without a click in the list.
    if (lista->count() > 0)
        lista->setCurrentRow(0);
}

// Opens the number window for a new sensor of module m. It beeps instead when the module is
// missing or when the number proposed after the last listed sensor would exceed kMaxSensoriModulo.
void FrmLineaAna::Aggiungi(int m)
{
    gModuloEdit = static_cast<qint16>(m);
    const TModuloLinea* modulo = ModuloEdit(gModuloEdit);
    QListWidget* lista = ListaSensoriSlot[static_cast<size_t>(m - 1)];
    // An empty list gives 0 as the last number.
    const qint16 ultimo =
        lista->count() > 0 ? static_cast<qint16>(lista->item(lista->count() - 1)->data(Qt::UserRole).toInt()) : 0;
    if (!modulo || NuovoNumSensoreModulo(*modulo, ultimo) > kMaxSensoriModulo) {
        Interfaccia().Beep();
        return;
    }
    // Set before the window opens: -1 here for a new sensor, 0 in Apri for an existing one.
    gNuovoSensore = -1;
    FrmNmSensore::Mostra(this);
}

void FrmLineaAna::Apri(int m)
{
    gModuloEdit = static_cast<qint16>(m);
    const QListWidgetItem* voce = RigaScelta(ListaSensoriSlot[static_cast<size_t>(m - 1)]);
    if (!voce) {
        Interfaccia().Beep();
        return;
    }
    gNumSensoreEdit = static_cast<qint16>(voce->data(Qt::UserRole).toInt());
    gNuovoSensore = 0;
    frmSensAna::Mostra(this);
}

// Deletes the selected sensor by marking its record, without moving the others. With Num at 5,
// deleting sensor 3 leaves Num at 5 and sensors 4 and 5 at their indexes; record 3 stays in place
// with -1 in NTipo and NumSensore.
void FrmLineaAna::Cancella(int m)
{
    QListWidgetItem* voce = RigaScelta(ListaSensoriSlot[static_cast<size_t>(m - 1)]);
    if (!voce) {
        Interfaccia().Beep();
        return;
    }
    gModuloEdit = static_cast<qint16>(m);
    const qint16 n = static_cast<qint16>(voce->data(Qt::UserRole).toInt());
    // The number must lie within both the module's count and the array's real size before it is
    // used as an index.
    if (TModuloLinea* modulo = ModuloEdit(gModuloEdit); modulo && n >= 1 && n <= modulo->Num && n <= modulo->Sensori.Conta()) {
        TSensore& s = modulo->Sensori[n];
        clearsensore(n, s);
        // The marks are put on after clearsensore has handled the record, so that it cannot
        // overwrite them.
        s.NTipo = -1;
        s.NumSensore = -1;
    }
    // Destroying a QListWidgetItem also takes it out of its list, so no refill is needed.
    delete voce;
}

// Writes the description, then has the slot window update its rows, and closes last. With indexes
// out of range nothing is written, but the window still closes.
void FrmLineaAna::Continua()
{
    if (TLineaAna* linea = LineaEdit())
        linea->Descrizione = DescrLinea->text();
    if (FormSlot* slot = FormSlot::Esistente())
        slot->UpdateListaLinee();
    close();
}

} // namespace velkor
