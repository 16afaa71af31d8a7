/*
 * Lists the peripherals of this console's own server and starts their creation, editing and
 * deletion. One window serves the whole run: Istanza builds it on first use, and closing hides it
 * with its rows. LoadListaPeriferiche refills it from gListaTotalePeriferiche, while single rows
 * come and go through the ports set by CablaFinestraListaPeriferiche. Each row carries its
 * peripheral code, and code 0 stands for no selection.
 */
#include "console/installation/windows/frmlperiferiche.h"

#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/registrazione_periferica.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmnmperiferica.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// The window has no parent; should it ever be destroyed, this turns null and Istanza builds
// another.
QPointer<FrmLPeriferiche> g_istanzaFrmLPeriferiche;

// The confirmation window's action that deletes the selected peripheral.
constexpr qint16 kAzioneCancellaPeriferica = 1;

} // namespace

// The free functions at the end of the code also come through here, so a language change or a row
// update may create the window while it is still hidden.
FrmLPeriferiche* FrmLPeriferiche::Istanza()
{
    if (!g_istanzaFrmLPeriferiche)
        g_istanzaFrmLPeriferiche = new FrmLPeriferiche();
    return g_istanzaFrmLPeriferiche;
}

void FrmLPeriferiche::MostraDaMenu()
{
    // From the menu it holds the main window until it closes.
    TieniFinoAllaChiusura(Istanza(), FinestraPrincipale());
    MostraDavanti(Istanza(), true);
}

// Unlike the menu route, this one does not hold the main window, which stays usable beside the
// list.
void FrmLPeriferiche::MostraDaToolbar()
{
    MostraDavanti(Istanza(), true);
}

FrmLPeriferiche::FrmLPeriferiche()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmLPeriferiche"));
    frmlistaperiferiche = new QGroupBox(this);
    frmlistaperiferiche->setObjectName(QStringLiteral("frmlistaperiferiche"));
    ListaPeriferiche = new QListWidget(frmlistaperiferiche);
    ListaPeriferiche->setObjectName(QStringLiteral("ListaPeriferiche"));
    ListaPeriferiche->setSortingEnabled(true);
    (new QVBoxLayout(frmlistaperiferiche))->addWidget(ListaPeriferiche);

    // Takes the pointer by reference, so the call fills in the member itself. The buttons get
    // their text later, from RefreshLingua.
    auto bottone = [this](QPushButton*& b, const char* nome) {
        b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
    };
    bottone(NuovaPerButton, "NuovaPerButton");
    bottone(ApriPerButton, "ApriPerButton");
    bottone(CancellaPerButton, "CancellaPerButton");
    bottone(ChiudiButton, "ChiudiButton");
    auto* bottoni = new QVBoxLayout;
    for (QPushButton* b : {NuovaPerButton, ApriPerButton, CancellaPerButton})
        bottoni->addWidget(b);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(frmlistaperiferiche, 1);
    riga->addLayout(bottoni);
    resize(460, 360);

    connect(NuovaPerButton, &QPushButton::clicked, this, &FrmLPeriferiche::Nuova);
    connect(ApriPerButton, &QPushButton::clicked, this, &FrmLPeriferiche::Apri);
    connect(ListaPeriferiche, &QListWidget::itemDoubleClicked, this, &FrmLPeriferiche::Apri);
    connect(CancellaPerButton, &QPushButton::clicked, this, &FrmLPeriferiche::Cancella);
    connect(ChiudiButton, &QPushButton::clicked, this, &FrmLPeriferiche::Chiudi);
    PulsanteEsc(this, ChiudiButton);
    // Comes last because it writes to controls that must already exist.
    RefreshLingua();
}

void FrmLPeriferiche::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    ChiudiButton->setText(testi.Testo(161));
    frmlistaperiferiche->setTitle(testi.Testo(162));
    // Copies the caption of the box, so the line above has to run first.
    setWindowTitle(frmlistaperiferiche->title());
    ApriPerButton->setText(testi.Testo(163));
    NuovaPerButton->setText(testi.Testo(164));
    CancellaPerButton->setText(testi.Testo(165));
    ImpostaFontLingua({ChiudiButton, frmlistaperiferiche, ApriPerButton, NuovaPerButton, CancellaPerButton,
                       ListaPeriferiche});
}

// The code travels in the row's user data, since sorting can put the row anywhere and its text is
// just for display.
void FrmLPeriferiche::AggiungiRiga(const QString& riga, qint16 CodPeriferica)
{
    auto* voce = new QListWidgetItem(riga);
    voce->setData(Qt::UserRole, CodPeriferica);
    ListaPeriferiche->addItem(voce);
}

void FrmLPeriferiche::TogliRiga(qint16 CodPeriferica)
{
    for (int i = 0; i < ListaPeriferiche->count(); ++i) {
        if (ListaPeriferiche->item(i)->data(Qt::UserRole).toInt() == CodPeriferica) {
            // takeItem hands the row over to the caller, so it must be deleted here. The search
            // then stops, because the remaining rows have moved up; a code that is not listed
            // changes nothing.
            delete ListaPeriferiche->takeItem(i);
            return;
        }
    }
}

// Returns 0 when no row is selected. This cannot clash with a row from LoadListaPeriferiche, which
// takes codes above 0.
qint16 FrmLPeriferiche::CodiceSelezionato() const
{
    const QListWidgetItem* voce = ListaPeriferiche->currentItem();
    return voce && voce->isSelected() ? static_cast<qint16>(voce->data(Qt::UserRole).toInt()) : qint16(0);
}

QString FrmLPeriferiche::RigaSelezionata() const
{
    const QListWidgetItem* voce = ListaPeriferiche->currentItem();
    return voce && voce->isSelected() ? voce->text() : QString();
}

void FrmLPeriferiche::Nuova()
{
    FrmNmPeriferica::Mostra(this);
}

// Serves both the button and a double click. The editor finds its peripheral through the row
// selected here, so the selection must stay as it is until ApriPeriferica has run.
void FrmLPeriferiche::Apri()
{
    if (CodiceSelezionato() == 0)
        return;
    FrmImpPeriferiche::Mostra(this)->ApriPeriferica();
}

// Just asks the question, showing the selected row's text; no row is removed at this point. The
// row goes when TogliRiga is called with its code.
void FrmLPeriferiche::Cancella()
{
    if (CodiceSelezionato() == 0)
        return;
    Interfaccia().ChiediConferma(kAzioneCancellaPeriferica, TestiLingua::Istanza().Testo(15), RigaSelezionata());
}

void FrmLPeriferiche::Chiudi()
{
    // Done before hiding, so that the main window can become active again when this one
    // disappears.
    RiabilitaPrincipale();
    hide();
}

void FrmLPeriferiche::closeEvent(QCloseEvent* evento)
{
    // Closing only hides the window: its rows stay for the next time.
    evento->ignore();
    // Closing from the title bar takes the same path as the button, so the main window is released
    // either way.
    Chiudi();
}

// Rebuilds the list from the table of all peripherals, which counts from 1. An exception is logged
// and goes no further; as the list is cleared first, it may then be left empty or partly filled.
void LoadListaPeriferiche()
{
    try {
        FrmLPeriferiche* finestra = FrmLPeriferiche::Istanza();
        finestra->ListaPeriferiche->clear();
        for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
            const TPeriferica& rec = gListaTotalePeriferiche[i];
            // Peripherals of other servers are left out, and so are entries whose code is 0 or
            // negative.
            if (rec.ServId == gPostazione.ServId && rec.CodPeriferica > 0)
                finestra->AggiungiRiga(RigaListaPeriferiche(rec), rec.CodPeriferica);
        }
        // With no rows there is nothing to open, so the button is disabled; otherwise the first
        // row is selected, ready for use.
        const bool righe = finestra->ListaPeriferiche->count() > 0;
        finestra->ApriPerButton->setEnabled(righe);
        if (righe)
            finestra->ListaPeriferiche->setCurrentRow(0);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadListaPeriferiche"));
    }
}

void RefreshVersioneListaPeriferiche()
{
    FrmLPeriferiche::Istanza()->RefreshLingua();
}

void TogliListaPeriferiche(qint16 CodPeriferica)
{
    FrmLPeriferiche::Istanza()->TogliRiga(CodPeriferica);
}

// Connects the list to code that reports changes without knowing the window. Both ports look up
// the window when they are called, so the wiring itself does not create it.
void CablaFinestraListaPeriferiche()
{
    PorteFinestraPeriferiche porte;
    porte.Aggiungi = [](const QString& riga, qint16 CodPeriferica) {
        FrmLPeriferiche::Istanza()->AggiungiRiga(riga, CodPeriferica);
    };
    porte.Togli = TogliListaPeriferiche;
    CablaFinestraPeriferiche(porte);
}

} // namespace velkor
