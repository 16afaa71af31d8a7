/*
 * Edits the auxiliary inputs of the working copy gPerifericaEdit, one grid row for each input. The
 * constructor copies the stored rows into the controls, and from then on the two click handlers
 * keep the check boxes of a row opposite to each other and show the combo or the button that goes
 * with the checked one. Nothing in the rows reaches the working copy until Registra writes them
 * all and closes; closing in another way drops them. The sensor behind an input is edited in a
 * separate window, opened for the number left in gAusiliareEdit.
 */
#include "console/installation/windows/ausiliari.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpaux.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<Ausiliari> g_ausiliari;
} // namespace

Ausiliari* Ausiliari::Mostra(QWidget* chiamante)
{
    // The constructor reads gPerifericaEdit when the window is created; a call while it is open
    // gets the same window, with the edits made so far still in its controls.
    Ausiliari* f = g_ausiliari.Apri(chiamante);
    f->show();
    CentraSuPrincipale(f);
    PortaDavanti(f, CausaCorrente(CausaFinestra::Operatore));
    return f;
}

Ausiliari* Ausiliari::Esistente()
{
    return g_ausiliari.Esistente();
}

Ausiliari::Ausiliari()
    : FinestraEditore("Ausiliari")
{
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(418), this);
    LabelTelecomandi = new QLabel(testi.Testo(420), Frame);
    LabelZone = new QLabel(testi.Testo(421), Frame);
    auto* griglia = new QGridLayout(Frame);
    griglia->addWidget(LabelTelecomandi, 0, 1);
    griglia->addWidget(LabelZone, 0, 2);
    // One entry more than there are inputs, so that an input number indexes these vectors
    // directly, just as it indexes rec.Ausiliari.
    Risposta.assign(kNumAusiliari + 1, nullptr);
    ComboTelec.assign(kNumAusiliari + 1, nullptr);
    ComeZona.assign(kNumAusiliari + 1, nullptr);
    ComeZonaButton.assign(kNumAusiliari + 1, nullptr);
    const TPeriferica& rec = gPerifericaEdit;
    for (int i = 1; i <= kNumAusiliari; ++i) {
        const auto u = static_cast<size_t>(i);
        Risposta[u] = new QCheckBox(Frame);
        Risposta[u]->setObjectName(QStringLiteral("Risposta(%1)").arg(i));
        ComboTelec[u] = new QComboBox(Frame);
        ComboTelec[u]->setObjectName(QStringLiteral("ComboTelec(%1)").arg(i));
        // Remote control t lands on combo row t - 1, the offset that the selection below and
        // Registra both rely on.
        for (int t = 1; t <= kNumTelecomandi; ++t)
            ComboTelec[u]->addItem(rec.ListaTelecomandi[static_cast<size_t>(t)].Descrizione);
        ComeZona[u] = new QCheckBox(Frame);
        ComeZona[u]->setObjectName(QStringLiteral("ComeZona(%1)").arg(i));
        ComeZonaButton[u] = new QPushButton(testi.Testo(422), Frame);
        ComeZonaButton[u]->setObjectName(QStringLiteral("ComeZonaButton(%1)").arg(i));
        griglia->addWidget(Risposta[u], i, 0);
        griglia->addWidget(ComboTelec[u], i, 1);
        griglia->addWidget(ComeZona[u], i, 2);
        griglia->addWidget(ComeZonaButton[u], i, 3);
        const TAusiliare& a = rec.Ausiliari[u];
        // Remote control 3 selects row 2; a stored 0 gives -1, which leaves the combo with nothing
        // selected.
        ComboTelec[u]->setCurrentIndex(a.NumTelecomando - 1);
        Risposta[u]->setChecked(a.Risposta != 0);
        ComeZona[u]->setChecked(a.ComeZona != 0);
        // These two calls settle the row into one of its two valid states. Risposta decides: with
        // both values stored as 0, ComeZona gets checked, and with both set, ComeZona is cleared.
        // The second call therefore passes the box's present state and not a.ComeZona, which could
        // undo the first, and it sets the button's visibility in the cases where the first left it
        // alone.
        ClickRisposta(i, a.Risposta != 0);
        ClickComeZona(i, ComeZona[u]->isChecked());
        // The clicked signal comes from the operator and not from setChecked, so a handler that
        // flips the other box does not start the other handler.
        connect(Risposta[u], &QCheckBox::clicked, this, [this, i](bool v) { ClickRisposta(i, v); });
        connect(ComeZona[u], &QCheckBox::clicked, this, [this, i](bool v) { ClickComeZona(i, v); });
        connect(ComeZonaButton[u], &QPushButton::clicked, this, [this, i] { ApriSensore(i); });
    }
    RegistraButton = Bottone("RegistraButton", 167);
    ChiudiButton = Bottone("ChiudiButton", 168);
    PulsanteEsc(this, ChiudiButton);
    Componi(Frame, {RegistraButton, ChiudiButton});
    ImpostaFontLingua({Frame, LabelTelecomandi, LabelZone, RegistraButton, ChiudiButton});
    connect(RegistraButton, &QPushButton::clicked, this, &Ausiliari::Registra);
    connect(ChiudiButton, &QPushButton::clicked, this, &Ausiliari::close);
}

// Takes the new state of Risposta. If ComeZona has the same state, it is flipped and its button
// follows; if the two already differ, only the combo needs updating. Unchecking Risposta thus
// checks ComeZona, so a row is never left without a choice.
void Ausiliari::ClickRisposta(int i, bool valore)
{
    const auto u = static_cast<size_t>(i);
    if (ComeZona[u]->isChecked() == valore) {
        const QSignalBlocker blocco(ComeZona[u]);
        ComeZona[u]->setChecked(!valore);
        ComeZonaButton[u]->setVisible(!valore);
    }
    ComboTelec[u]->setVisible(valore);
}

// The mirror of ClickRisposta: the state of ComeZona leads, and Risposta with its combo is turned
// the other way when both would be equal.
void Ausiliari::ClickComeZona(int i, bool valore)
{
    const auto u = static_cast<size_t>(i);
    ComeZonaButton[u]->setVisible(valore);
    if (Risposta[u]->isChecked() == valore) {
        const QSignalBlocker blocco(Risposta[u]);
        Risposta[u]->setChecked(!valore);
        ComboTelec[u]->setVisible(!valore);
    }
}

void Ausiliari::ApriSensore(int i)
{
    // The input number must be in place before the sensor window is created. The row's check boxes
    // are not stored here; they still wait for Registra.
    gAusiliareEdit = static_cast<qint16>(i);
    frmImpAux::Mostra(this);
}

void Ausiliari::Registra()
{
    TPeriferica& rec = gPerifericaEdit;
    // Every row is written, changed or not. The combo is stored even while it is hidden, so an
    // input treated as a zone keeps its remote-control number for a later switch back.
    for (int i = 1; i <= kNumAusiliari; ++i) {
        const auto u = static_cast<size_t>(i);
        TAusiliare& a = rec.Ausiliari[u];
        // Flags are stored as -1 for set and 0 for clear; the constructor reads anything other
        // than 0 as set.
        a.Risposta = Risposta[u]->isChecked() ? -1 : 0;
        a.ComeZona = ComeZona[u]->isChecked() ? -1 : 0;
        // No remote control chosen (-1) is stored as 0.
        a.NumTelecomando = static_cast<qint16>(ComboTelec[u]->currentIndex() + 1);
    }
    close();
}

} // namespace velkor
