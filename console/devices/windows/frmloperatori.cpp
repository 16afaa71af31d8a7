/*
 * Keeps one operator list window for the console and starts the new, open and delete steps from
 * it. The rows come from gListaOperatori, whose Cambiato callback refills them, and the current
 * row is written back to its Selezionato. The visible list and the hidden code list are filled
 * together, so a row number in one finds the code in the other. The choice is passed to the next
 * window through the globals gNuovoOperatore and gCodOperatoreSelezionato, which must be set
 * before that window is shown.
 */
#include "console/devices/windows/frmloperatori.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/frmconfoper.h"
#include "console/devices/windows/frmimpoperatori.h"
#include "console/devices/windows/frmnmoperatore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// A QPointer turns null by itself if the window is destroyed, so Istanza then builds a new one
// instead of returning a dangling pointer.
QPointer<FrmLOperatori> g_istanzaFrmLOperatori;
}

FrmLOperatori* FrmLOperatori::Istanza()
{
    if (!g_istanzaFrmLOperatori)
        g_istanzaFrmLOperatori = new FrmLOperatori();
    return g_istanzaFrmLOperatori;
}

FrmLOperatori* FrmLOperatori::Caricata()
{
    return g_istanzaFrmLOperatori.data();
}

void FrmLOperatori::Mostra()
{
    FrmLOperatori* f = Istanza();
    f->AggiornaLista();
    // The windows opened from here disable the list while they are up, so it is enabled again at
    // each showing.
    f->setEnabled(true);
    CentraSuPrincipale(f);
    // The main window held first: the window comes up over it.
    TieniFinoAllaChiusura(f, FinestraPrincipale());
    f->show();
    PortaDavanti(f, CausaCorrente(CausaFinestra::Operatore));
}

FrmLOperatori::FrmLOperatori()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmLOperatori"));
    frmlistaOperatori = new QGroupBox(this);
    frmlistaOperatori->setObjectName(QStringLiteral("frmlistaOperatori"));
    ListaOperatori = new QListWidget(frmlistaOperatori);
    ListaOperatori->setObjectName(QStringLiteral("ListaOperatori"));
    ListaOperatori->setMinimumSize(360, 240);
    // Left out of the layout and hidden: it serves only as a store of codes, parallel to
    // ListaOperatori.
    ListaCodOperatore = new QListWidget(frmlistaOperatori);
    ListaCodOperatore->setObjectName(QStringLiteral("ListaCodOperatore"));
    ListaCodOperatore->setVisible(false);
    auto* lista = new QVBoxLayout(frmlistaOperatori);
    lista->addWidget(ListaOperatori);

    auto bottone = [this](const char* nome) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    NuovoOperatoreButton = bottone("NuovoOperatoreButton");
    ApriOperatoreButton = bottone("ApriOperatoreButton");
    CancellaOperatoreButton = bottone("CancellaOperatoreButton");
    ChiudiButton = bottone("ChiudiButton");
    PulsanteEsc(this, ChiudiButton);
    auto* bottoni = new QVBoxLayout;
    for (QPushButton* b : {NuovoOperatoreButton, ApriOperatoreButton, CancellaOperatoreButton, ChiudiButton})
        bottoni->addWidget(b);
    bottoni->addStretch();
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(frmlistaOperatori, 1);
    riga->addLayout(bottoni);

    connect(NuovoOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Nuovo(); }, QStringLiteral("error NuovoOperatoreButton")); });
    connect(ApriOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Apri(); }, QStringLiteral("error ApriOperatoreButton")); });
    // A double click does the same as Open, and does nothing while the Open button is not visible.
    connect(ListaOperatori, &QListWidget::itemDoubleClicked, this, [this] {
        if (ApriOperatoreButton->isVisible())
            EseguiProtetto([this] { Apri(); }, QStringLiteral("error ListaOperatori"));
    });
    connect(CancellaOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Cancella(); }, QStringLiteral("error CancellaOperatoreButton")); });
    connect(ChiudiButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Chiudi(); }, QStringLiteral("error ChiudiButton")); });
    // Each move of the current row is recorded at once, including -1 when no row is current.
    connect(ListaOperatori, &QListWidget::currentRowChanged, this, [](int riga) { gListaOperatori.Selezionato = riga; });

    // The callback captures nothing and looks the window up through the global pointer, so it
    // stays harmless after the window is gone. The pointer is assigned only when the constructor
    // has returned, which is why the constructor fills the list itself below.
    gListaOperatori.Cambiato = [] {
        if (g_istanzaFrmLOperatori)
            g_istanzaFrmLOperatori->AggiornaLista();
    };
    AggiornaTesti();
    AggiornaLista();
}

void FrmLOperatori::AggiornaTesti()
{
    TestiLingua& testi = TestiLingua::Istanza();
    frmlistaOperatori->setTitle(testi.Testo(297));
    setWindowTitle(testi.Testo(297));
    NuovoOperatoreButton->setText(testi.Testo(164));
    ApriOperatoreButton->setText(testi.Testo(163));
    CancellaOperatoreButton->setText(testi.Testo(165));
    ChiudiButton->setText(testi.Testo(161));
    ImpostaFontLingua({frmlistaOperatori, NuovoOperatoreButton, ApriOperatoreButton, CancellaOperatoreButton,
                       ChiudiButton});
    // An empty font name leaves the list with the font it already has. Only the family is
    // replaced; size and weight stay.
    const QString fontLista = testi.FontNameLista();
    if (!fontLista.isEmpty()) {
        QFont carattere = ListaOperatori->font();
        carattere.setFamily(fontLista);
        ListaOperatori->setFont(carattere);
    }
}

void FrmLOperatori::AggiornaLista()
{
    // Read before the clear: emptying the list moves the current row, and the currentRowChanged
    // handler then overwrites Selezionato.
    const int selezionato = gListaOperatori.Selezionato;
    ListaOperatori->clear();
    ListaCodOperatore->clear();
    for (const VoceOperatore& voce : gListaOperatori.Voci()) {
        // Giving the list as parent appends the item to it. Both lists get exactly one item per
        // entry in the same pass, which keeps their indexes equal.
        auto* riga = new QListWidgetItem(voce.Riga, ListaOperatori);
        riga->setData(Qt::UserRole, voce.Accesso0);
        new QListWidgetItem(voce.Codice, ListaCodOperatore);
    }
    // The old row is restored by number, not by operator. With five rows and row 4 selected, a
    // refill that yields four rows fails the test 4 < 4 and falls back to row 0; an empty list
    // gets no current row.
    if (selezionato >= 0 && selezionato < ListaOperatori->count())
        ListaOperatori->setCurrentRow(selezionato);
    else if (ListaOperatori->count() > 0)
        ListaOperatori->setCurrentRow(0);
    // Open and Delete act on a line of the list: without one they are off.
    ApriOperatoreButton->setEnabled(ListaOperatori->count() > 0);
    CancellaOperatoreButton->setEnabled(ListaOperatori->count() > 0);
}

void FrmLOperatori::Nuovo()
{
    // -1 marks a new operator and 0 an existing one. The code is still unknown, so it is reset
    // here; the prompt fills it in when the user continues, and puts the flag back to 0 when
    // cancelled.
    gNuovoOperatore = -1;
    gCodOperatoreSelezionato = kNessunOperatore;
    FrmNmOperatore::Mostra();
}

void FrmLOperatori::Apri()
{
    const int riga = ListaOperatori->currentRow();
    // A current row may exist without being selected, so both are tested. The last test protects
    // the item(riga) access on the hidden list below.
    if (riga < 0 || ListaOperatori->selectedItems().isEmpty() || riga >= ListaCodOperatore->count()) {
        Interfaccia().Beep();
        return;
    }
    gNuovoOperatore = 0;
    // The code is taken from the hidden list, so the wording of the visible row can change without
    // affecting which operator is opened.
    gCodOperatoreSelezionato = ListaCodOperatore->item(riga)->text();
    FrmImpOperatori::Mostra();
}

void FrmLOperatori::Cancella()
{
    const int riga = ListaOperatori->currentRow();
    // Without a selected row nothing happens, and unlike Open there is no beep.
    if (riga < 0 || ListaOperatori->selectedItems().isEmpty())
        return;
    // The confirmation gets the question and the row exactly as the list shows it.
    FrmConfOper::Mostra(TestiLingua::Istanza().Testo(309), ListaOperatori->item(riga)->text());
}

void FrmLOperatori::Chiudi()
{
    // Closing only hides the window; the main window comes back as for every
    // other way of closing it.
    close();
}

void RefreshLinguaOperatori()
{
    // Caricata is used rather than Istanza so that a change of language does not create the
    // window; one built later takes its texts in the constructor.
    if (FrmLOperatori* f = FrmLOperatori::Caricata())
        f->AggiornaTesti();
}

} // namespace velkor
