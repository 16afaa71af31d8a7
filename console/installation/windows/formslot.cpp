/*
 * Edits the slot card numbered gSlotEdit directly in gPerifericaEdit. The constructor loads the
 * card into the controls, and the chosen kind then decides which lower group is visible and what
 * the line list holds. MemorizzaSlot is the one way back into the card; it runs on Continue and
 * also before a line editor opens. Cancel only closes the window, so whatever was stored on the
 * way to a line editor stays in the working copy.
 */
#include "console/installation/windows/formslot.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/operatori.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmlineaana.h"
#include "console/installation/windows/frmlineaconv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<FormSlot> g_slot;
// Kinds run from 0 to 3 and serve alike as radio button index, button group id and value of
// TSlot::Tipo.
constexpr int kTipiSlot = 4;
// Entry of the operator's Accessi that must be nonzero for the Continue button to be shown.
constexpr size_t kAccessoSlot = 1;

// The card being edited, inside the working copy, or null when gSlotEdit is below 1 or beyond
// NumSlot or kMaxSlot. The number of slots can differ between peripherals, so callers test the
// result each time and do not keep the pointer.
TSlot* SlotEdit()
{
    return gSlotEdit >= 1 && gSlotEdit <= kMaxSlot && gSlotEdit <= gPerifericaEdit.NumSlot
               ? &gPerifericaEdit.Slot[gSlotEdit]
               : nullptr;
}
} // namespace

FormSlot* FormSlot::Mostra(QWidget* chiamante)
{
    FormSlot* f = g_slot.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FormSlot* FormSlot::Esistente()
{
    return g_slot.Esistente();
}

FormSlot::FormSlot()
    : FinestraEditore("FormSlot")
{
    TestiLingua& testi = TestiLingua::Istanza();
    FrmSlot = new QGroupBox(this);
    FrmSlot->setObjectName(QStringLiteral("FrmSlot"));
    lblSlot = {nullptr, new QLabel(testi.Testo(472), FrmSlot), new QLabel(testi.Testo(491), FrmSlot)};
    Descrizione = new QLineEdit(FrmSlot);
    Descrizione->setObjectName(QStringLiteral("Descrizione"));
    Descrizione->setMaxLength(30);
    CodEpromSlot = new QLineEdit(FrmSlot);
    CodEpromSlot->setObjectName(QStringLiteral("CodEpromSlot"));
    CodEpromSlot->setMaxLength(2);
    Attivo = new QCheckBox(QLatin1Char(' ') + testi.Testo(473), FrmSlot);
    Attivo->setObjectName(QStringLiteral("Attivo"));

    FrmTipoSlot = new QGroupBox(testi.Testo(492), FrmSlot);
    auto* gruppo = new QButtonGroup(this);
    auto* tipi = new QVBoxLayout(FrmTipoSlot);
    // The position in this array is the kind that gets stored, so reordering the captions would
    // change the meaning of the saved values.
    const qint16 testiTipi[kTipiSlot] = {475, 474, 493, 494};
    for (int k = 0; k < kTipiSlot; ++k) {
        auto* opzione = new QRadioButton(testi.Testo(testiTipi[k]), FrmTipoSlot);
        opzione->setObjectName(QStringLiteral("TipoSlot(%1)").arg(k));
        gruppo->addButton(opzione, k);
        tipi->addWidget(opzione);
        TipoSlot.push_back(opzione);
    }
    FrmCanali = new QGroupBox(FrmSlot);
    FrmCanali->setObjectName(QStringLiteral("FrmCanali"));
    auto* canali = new QVBoxLayout(FrmCanali);
    // Puts the unused entry 0 in first, so that the push_back calls below leave channel 1 at index
    // 1 and channel 2 at index 2, as in TSlot::Canale.
    Canale = {nullptr};
    for (int c = 1; c <= 2; ++c) {
        auto* t = new QLineEdit(FrmCanali);
        t->setObjectName(QStringLiteral("Canale(%1)").arg(c));
        t->setMaxLength(30);
        canali->addWidget(t);
        Canale.push_back(t);
    }
    FrmLinee = new QGroupBox(testi.Testo(476), FrmSlot);
    FrmLinee->setObjectName(QStringLiteral("FrmLinee"));
    ListaLinee = new QListWidget(FrmLinee);
    ListaLinee->setObjectName(QStringLiteral("ListaLinee"));
    ApriLinea = new QPushButton(testi.Testo(157), FrmLinee);
    ApriLinea->setObjectName(QStringLiteral("ApriLinea"));
    auto* linee = new QVBoxLayout(FrmLinee);
    linee->addWidget(ListaLinee);
    linee->addWidget(ApriLinea);

    auto* griglia = new QGridLayout(FrmSlot);
    griglia->addWidget(lblSlot[1], 0, 0);
    griglia->addWidget(Descrizione, 0, 1);
    griglia->addWidget(lblSlot[2], 1, 0);
    griglia->addWidget(CodEpromSlot, 1, 1);
    griglia->addWidget(Attivo, 2, 1);
    griglia->addWidget(FrmTipoSlot, 3, 0, 1, 2);
    griglia->addWidget(FrmCanali, 4, 0, 1, 2);
    griglia->addWidget(FrmLinee, 5, 0, 1, 2);

    ContinuaButton = Bottone("ContinuaButton", 329);
    AnnullaButton = Bottone("AnnullaButton", 328);
    PulsanteEsc(this, AnnullaButton);
    Componi(FrmSlot, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({FrmSlot, lblSlot[1], lblSlot[2], Descrizione, CodEpromSlot, Attivo, FrmTipoSlot, FrmCanali,
                       FrmLinee, ListaLinee, ApriLinea, ContinuaButton, AnnullaButton});

    // The caption is borrowed from the peripheral editor's list, where card 3 is on row 2. With no
    // editor or no such row the frame keeps an empty caption, and so does the window title taken
    // from it.
    if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente()) {
        const int riga = gSlotEdit - 1;
        if (riga >= 0 && riga < editor->ListaSlots->count())
            FrmSlot->setTitle(editor->ListaSlots->item(riga)->text().trimmed());
    }
    if (const TSlot* slot = SlotEdit()) {
        Descrizione->setText(slot->Descrizione);
        // Skips the first character of the stored code and shows the next two: from "Xa1" the
        // field gets "a1". MemorizzaSlot puts the leading part back according to the kind.
        CodEpromSlot->setText(slot->CodEprom.mid(1, 2));
        Attivo->setChecked(slot->Attivo != 0);
        Canale[1]->setText(slot->Canale[1]);
        Canale[2]->setText(slot->Canale[2]);
        // A stored kind outside 0..3 checks no button, and TipoScelto then answers -1.
        if (slot->Tipo >= 0 && slot->Tipo < kTipiSlot)
            TipoSlot[static_cast<size_t>(slot->Tipo)]->setChecked(true);
    }
    // Comes after the stored kind has been loaded, so that it overrides it; disabling the other
    // three buttons keeps the choice fixed.
    if (gPerifericaEdit.Tipo == 6) {
        // A single-card panel always holds two analogue lines.
        TipoSlot[1]->setChecked(true);
        for (int k : {0, 2, 3})
            TipoSlot[static_cast<size_t>(k)]->setEnabled(false);
    }
    // Called by hand because checking a radio button from code does not emit idClicked, and the
    // signal is not yet connected here.
    UpdateListaLinee();
    ContinuaButton->setVisible(gOperatoreCorrente.Accessi[kAccessoSlot] != 0);

    connect(gruppo, &QButtonGroup::idClicked, this, &FormSlot::UpdateListaLinee);
    // textEdited reports typing and not setText, so loading the card does not run these checks.
    connect(Descrizione, &QLineEdit::textEdited, this, [this](const QString& t) { AbilitaBottoni(!t.isEmpty()); });
    connect(CodEpromSlot, &QLineEdit::textEdited, this,
            [this](const QString& t) { AbilitaBottoni(CodEpromValido(t)); });
    connect(ApriLinea, &QPushButton::clicked, this, &FormSlot::ApriLineaScelta);
    connect(ListaLinee, &QListWidget::itemDoubleClicked, this, &FormSlot::ApriLineaScelta);
    connect(ContinuaButton, &QPushButton::clicked, this, &FormSlot::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FormSlot::close);
}

int FormSlot::TipoScelto() const
{
    for (int k = 0; k < kTipiSlot; ++k)
        if (TipoSlot[static_cast<size_t>(k)]->isChecked())
            return k;
    return -1;
}

void FormSlot::AbilitaBottoni(bool abilita)
{
    ContinuaButton->setEnabled(abilita);
    ApriLinea->setEnabled(abilita);
}

// Kind 3 shows the two channels, kinds 0 and 1 show the line list, and kind 2 or no choice shows
// neither. It reads the radio buttons itself, so the id that the signal carries is not needed.
void FormSlot::UpdateListaLinee()
{
    ListaLinee->clear();
    const int k = TipoScelto();
    FrmCanali->setVisible(k == 3);
    FrmLinee->setVisible(k == 0 || k == 1);
    if (k != 0 && k != 1)
        return;
    // The list is built from a copy of the card with the chosen kind put in, so the operator sees
    // the lines of that kind while the stored card keeps its own until MemorizzaSlot. Without a
    // card the copy is a default TSlot.
    TSlot vista;
    if (const TSlot* slot = SlotEdit())
        vista = *slot;
    vista.Tipo = static_cast<qint16>(k);
    ListaLinee->addItems(RigheListaLinee(vista));
}

// Does nothing when gSlotEdit names no card. It does not close or refresh any window; that is left
// to the callers.
void FormSlot::MemorizzaSlot()
{
    TSlot* slot = SlotEdit();
    if (!slot)
        return;
    slot->Descrizione = Descrizione->text();
    slot->Attivo = Attivo->isChecked() ? -1 : 0;
    slot->Canale[1] = Canale[1]->text().trimmed();
    slot->Canale[2] = Canale[2]->text().trimmed();
    const int k = TipoScelto();
    // The stored code starts with the part that depends on the kind, so the two are written
    // together; with no kind chosen both keep their old values.
    if (k >= 0) {
        slot->Tipo = static_cast<qint16>(k);
        slot->CodEprom = LetteraTipoSlot(slot->Tipo) + CodEpromSlot->text();
    }
}

void FormSlot::ApriLineaScelta()
{
    const int riga = ListaLinee->currentRow();
    if (riga < 0)
        return;
    // Stored before the line editor opens, so that the kind in the working copy agrees with the
    // editor picked below.
    MemorizzaSlot();
    gLineaEdit = static_cast<qint16>(riga + 1);
    // The list has rows just for kinds 0 and 1, so with a row selected the other branch means kind
    // 1.
    if (TipoScelto() == 0)
        frmLineaConv::Mostra(this);
    else
        FrmLineaAna::Mostra(this);
}

void FormSlot::Continua()
{
    // The card must be written before LoadListaSlots, or the peripheral editor's list would be
    // refilled without the new values.
    MemorizzaSlot();
    if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente())
        editor->LoadListaSlots();
    close();
}

} // namespace velkor
