/*
 * Keeps the list of maps shown in a device editor in step with the editor's work copy, which it
 * reaches only through the functions in m_accesso. Positions count from 1, so position p is row p
 * - 1 of ListaMappe. Adding and changing go through a callback given to the file chooser, and
 * nothing changes until it hands back a picture. The constructor leaves the list empty: LoadMappe
 * fills it and sets the buttons. The free functions at the end serve editors that hold the tab as
 * a plain QGroupBox.
 */
#include "console/devices/windows/scheda_mappe.h"

#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/mappe_dispositivo.h"
#include "console/maps/piazzamento_dispositivi.h"
#include "console/maps/scelta_file.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr qint16 kTestoMappe = 122;
constexpr qint16 kTestoAggiungi = 126;
constexpr qint16 kTestoCambia = 123;
constexpr qint16 kTestoTogli = 124;
constexpr qint16 kTestoApri = 125;
} // namespace

// The group box is created without a parent: whoever creates it must put it in a layout or
// otherwise own it.
SchedaMappe::SchedaMappe(QWidget* editore, const QString& richiedente, Accesso accesso)
    : QGroupBox(TestiLingua::Istanza().Testo(kTestoMappe))
    , m_editore(editore)
    , m_richiedente(richiedente)
    , m_accesso(std::move(accesso))
{
    setObjectName(QStringLiteral("FrmMappe"));
    ListaMappe = new QListWidget(this);
    ListaMappe->setObjectName(QStringLiteral("ListaMappe"));
    TestiLingua& testi = TestiLingua::Istanza();
    const auto bottone = [&](const char* nome, qint16 testo) {
        auto* b = new QPushButton(testi.Testo(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    AggiungiMappaButton = bottone("AggiungiMappaButton", kTestoAggiungi);
    CambiaMappaButton = bottone("CambiaMappaButton", kTestoCambia);
    TogliMappaButton = bottone("TogliMappaButton", kTestoTogli);
    ApriMappaButton = bottone("ApriMappaButton", kTestoApri);
    auto* bottoni = new QVBoxLayout;
    for (QPushButton* b : {AggiungiMappaButton, CambiaMappaButton, TogliMappaButton, ApriMappaButton})
        bottoni->addWidget(b);
    bottoni->addStretch();
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(ListaMappe, 1);
    riga->addLayout(bottoni);
    ImpostaFontLingua({this, ListaMappe, AggiungiMappaButton, CambiaMappaButton, TogliMappaButton, ApriMappaButton});

    // A new map goes one past the last: with 2 maps listed it asks for position 3, which becomes
    // row 2.
    connect(AggiungiMappaButton, &QPushButton::clicked, this,
            [this] { ChiediFile(static_cast<qint16>(ListaMappe->count() + 1), true); });
    connect(CambiaMappaButton, &QPushButton::clicked, this, [this] {
        if (const qint16 p = Selezionata())
            ChiediFile(p, false);
        else
            Interfaccia().Beep();
    });
    connect(TogliMappaButton, &QPushButton::clicked, this, &SchedaMappe::Togli);
    connect(ApriMappaButton, &QPushButton::clicked, this, &SchedaMappe::Apri);
}

void SchedaMappe::LoadMappe()
{
    // Cleared first, so that loading again does not list the maps twice.
    ListaMappe->clear();
    ListaMappe->addItems(m_accesso.Nomi());
    if (ListaMappe->count() > 0)
        ListaMappe->setCurrentRow(0);
    AbilitaBottoniMappe();
}

// Needed after each change in the number of rows, because StatoBottoniMappe gets only that count.
void SchedaMappe::AbilitaBottoniMappe()
{
    const BottoniMappe stato = StatoBottoniMappe(ListaMappe->count());
    AggiungiMappaButton->setEnabled(stato.Aggiungi);
    for (QPushButton* b : {CambiaMappaButton, TogliMappaButton, ApriMappaButton})
        b->setEnabled(stato.Altri);
}

qint16 SchedaMappe::Selezionata() const
{
    const QListWidgetItem* voce = ListaMappe->currentItem();
    // A current item can remain after it is deselected, hence both tests. Row 2 gives 3; the 0 for
    // no selection lets callers use the result directly as a condition.
    return voce && voce->isSelected() ? static_cast<qint16>(ListaMappe->currentRow() + 1) : qint16{0};
}

void SchedaMappe::ChiediFile(qint16 posizione, bool aggiungi)
{
    RichiestaFile richiesta;
    richiesta.Richiedente = m_richiedente;
    // The chooser may answer after the editor has closed; the QPointer is then null and the
    // callback does nothing.
    QPointer<SchedaMappe> scheda(this);
    // The chooser's take for this editor: the picture into the list (at the
    // end, or in place of the row replaced) and into the work copy.
    richiesta.Prendi = [scheda, posizione, aggiungi](const QString& nome) {
        if (!scheda)
            return;
        if (aggiungi) {
            scheda->ListaMappe->addItem(nome);
        } else {
            // takeItem hands over ownership of the item, so it must be deleted here. Position 2
            // removes row 1 and inserts the new name at row 1, leaving the other rows in place.
            delete scheda->ListaMappe->takeItem(posizione - 1);
            scheda->ListaMappe->insertItem(posizione - 1, nome);
        }
        // Selects the added or replaced row, so that the other buttons act on it next.
        scheda->ListaMappe->setCurrentRow(posizione - 1);
        scheda->m_accesso.Posa(posizione, aggiungi, nome);
        scheda->AbilitaBottoniMappe();
    };
    MostraSceltaFile(richiesta, m_editore);
}

void SchedaMappe::Togli()
{
    // Read once, before anything is removed, so that the work copy and the list lose the same
    // position.
    const qint16 p = Selezionata();
    if (p == 0) {
        Interfaccia().Beep();
        return;
    }
    m_accesso.Togli(p);
    delete ListaMappe->takeItem(p - 1);
    AbilitaBottoniMappe();
}

void SchedaMappe::Apri()
{
    // Without a selection the click does nothing.
    if (const qint16 p = Selezionata()) {
        m_piazzamentoAperto = true;
        m_accesso.Apri(p);
    }
}

void SchedaMappe::ChiudiPiazzamento()
{
    // The placing window works on the editor's work copy: it goes with it.
    if (m_piazzamentoAperto) {
        // Cleared before closing, so a repeated call does nothing. A tab that has not opened the
        // placing window leaves it alone.
        m_piazzamentoAperto = false;
        ChiudiPiazzamentoDispositivi();
    }
}

QGroupBox* CreaSchedaMappe(QWidget* editore, const QString& richiedente, AccessoMappe accesso)
{
    return new SchedaMappe(editore, richiedente, std::move(accesso));
}

void LoadSchedaMappe(QGroupBox* scheda)
{
    // The cast gives null for a null pointer or for another kind of group box, and the call then
    // has no effect.
    if (auto* s = qobject_cast<SchedaMappe*>(scheda))
        s->LoadMappe();
}

void ChiudiPiazzamentoSchedaMappe(QGroupBox* scheda)
{
    if (auto* s = qobject_cast<SchedaMappe*>(scheda))
        s->ChiudiPiazzamento();
}

} // namespace velkor
