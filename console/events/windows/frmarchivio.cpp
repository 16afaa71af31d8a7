/*
 * Adds to FinestraRicerca what the event search needs: an event list, an operator list and the
 * choice between printing and listing. The constructor builds the controls, wires them to
 * ControllaCriteri and selects the live archive. When the search runs, Cerca takes the selections
 * through Criteri, hands them to BuildCriteriaRicerca and passes the open search on to the printer
 * or to FrmElenco. Other windows see the result only through shared state such as gArchivioRicerca
 * and gElencoVerbali, so these are set before the next window opens.
 */
#include "console/events/windows/frmarchivio.h"

#include "common/componenti/stampa.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "console/base/routine_comuni.h"
#include "console/events/codici_evento.h"
#include "console/events/windows/frmelenco.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Becomes null by itself when the window is destroyed, so Mostra then builds a new one.
QPointer<FrmArchivio> g_istanzaFrmArchivio;
constexpr qint16 kUltimoCodiceRicerca = 122;

// Starts disabled because its "all" box gets checked at the end of the constructor. MultiSelection
// lets plain clicks toggle entries one by one.
QListWidget* ListaMultipla(QWidget* padre, const char* nome)
{
    auto* lista = new QListWidget(padre);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    lista->setEnabled(false);
    return lista;
}
} // namespace

FrmArchivio* FrmArchivio::Esistente()
{
    return g_istanzaFrmArchivio;
}

FrmArchivio* FrmArchivio::Mostra()
{
    if (!g_istanzaFrmArchivio)
        g_istanzaFrmArchivio = new FrmArchivio();
    g_istanzaFrmArchivio->show();
    PortaDavanti(g_istanzaFrmArchivio, CausaCorrente(CausaFinestra::Operatore));
    return g_istanzaFrmArchivio;
}

FrmArchivio::FrmArchivio()
    : FinestraRicerca(QStringLiteral("FrmArchivio"), 69)
{
    TestiLingua& lingua = TestiLingua::Istanza();
    auto* proprie = new QWidget(this);
    frmeventi = new QGroupBox(lingua.Testo(77), proprie);
    EvTutti = new QCheckBox(lingua.Testo(78), frmeventi);
    LEventi = ListaMultipla(frmeventi, "LEventi");
    // Stops at the lower of the two limits: with gMaxCodEvento at 100 the last code tried is 100,
    // with 200 it is 122. Codes not kept in the archive are skipped, since a search could not find
    // them.
    for (qint16 c = 1; c <= qMin(gMaxCodEvento, kUltimoCodiceRicerca); ++c) {
        if (!gCodiciEvento[c].EventoinArchivio)
            continue;
        auto* voce = new QListWidgetItem(GetDescrEvento(c));
        // Skipped codes make row and code differ: if code 2 is not archived, row 1 holds code 3.
        // Criteri therefore reads the code from here and not from the row.
        voce->setData(Qt::UserRole, c);
        LEventi->addItem(voce);
    }
    auto* ev = new QVBoxLayout(frmeventi);
    ev->addWidget(EvTutti);
    ev->addWidget(LEventi);
    FrmOperatori = new QGroupBox(lingua.Testo(301), proprie);
    OpTutti = new QCheckBox(lingua.Testo(78), FrmOperatori);
    LOperatori = ListaMultipla(FrmOperatori, "LOperatori");
    LOperatori->addItems(m_operatori);
    // The first operator is the current entry, not selected.
    if (LOperatori->count() > 0)
        LOperatori->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    auto* op = new QVBoxLayout(FrmOperatori);
    op->addWidget(OpTutti);
    op->addWidget(LOperatori);
    // With no operators the group is hidden, and Criteri then counts all operators as chosen
    // whatever OpTutti says.
    FrmOperatori->setVisible(!m_operatori.isEmpty());
    Tipo0 = new QRadioButton(lingua.Testo(79), proprie);
    Tipo1 = new QRadioButton(lingua.Testo(80), proprie);
    Tipo1->setChecked(true);
    IStampa* stampa = gStampa();
    // Printing can be chosen only if destination 2 is active when the window is built; a null
    // gStampa also disables it.
    Tipo0->setEnabled(stampa && stampa->StampanteAttiva(2));
    auto* riga = new QHBoxLayout;
    riga->addWidget(frmeventi);
    riga->addWidget(FrmOperatori);
    auto* colonna = new QVBoxLayout(proprie);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addLayout(riga);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(Tipo0);
    tipo->addWidget(Tipo1);
    colonna->addLayout(tipo);

    for (QCheckBox* tutti : {EvTutti, OpTutti}) {
        QListWidget* lista = tutti == EvTutti ? LEventi : LOperatori;
        // Checking "all" disables the list and drops its selection, so Criteri cannot return
        // single entries beside the "all" flag. Unchecking it gives an enabled list with nothing
        // selected, which ControllaCriteri then has to judge.
        connect(tutti, &QCheckBox::toggled, this, [this, lista](bool on) {
            lista->setEnabled(!on);
            if (on)
                lista->clearSelection();
            ControllaCriteri();
        });
    }
    for (QListWidget* lista : {LEventi, LOperatori})
        connect(lista, &QListWidget::itemSelectionChanged, this, &FinestraRicerca::ControllaCriteri);

    Componi(proprie);
    // Done after the connections and Componi: the boxes start unchecked, so these calls fire the
    // handler above, which disables the lists and runs ControllaCriteri on a composed window.
    EvTutti->setChecked(true);
    OpTutti->setChecked(true);
    CambiaArchivio(gPathDati + QStringLiteral("evtres.mdb"));
}

bool FrmArchivio::CambiaArchivio(const QString& nome)
{
    // While gArchivioRicerca is empty the name is taken without the readability test. Later an
    // unreadable file is logged and refused, and the previous archive and title stay in force.
    if (!gArchivioRicerca.isEmpty() && !ArchivioLeggibile(nome, RisultatoArchivio::Tipo::Eventi)) {
        LogErrore(0, 0, 0, QStringLiteral("Invalid Database"));
        return false;
    }
    gArchivioRicerca = nome;
    AggiornaTitolo(70, nome);
    return true;
}

CriteriRicerca FrmArchivio::Criteri() const
{
    CriteriRicerca c = FinestraRicerca::Criteri();
    c.EvTutti = EvTutti->isChecked();
    for (const QListWidgetItem* voce : LEventi->selectedItems())
        c.Codici << static_cast<qint16>(voce->data(Qt::UserRole).toInt());
    c.OpTutti = OpTutti->isChecked() || m_operatori.isEmpty();
    // The first four characters of an entry are the operator code: "0012 SURNAME NAME" gives
    // "0012".
    for (const QListWidgetItem* voce : LOperatori->selectedItems())
        c.Operatori << voce->text().left(4);
    return c;
}

void FrmArchivio::Cerca()
{
    try {
        if (!BuildCriteriaRicerca(Criteri()))
            return;
        if (RicercaAperta()->Vuoto()) {
            QMessageBox::information(this, windowTitle(), TestiLingua::Istanza().Testo(13));
            return;
        }
        if (Tipo0->isChecked()) {
            AvviaStampaRicerca(m_operatori);
            return;
        }
        // Must precede FrmElenco::Mostra, whose constructor copies this flag to choose between
        // events and reports.
        gElencoVerbali = false;
        // The list comes up over the search window and stays above it.
        MostraSopra(FrmElenco::Mostra(m_operatori), this);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error Ricerca"));
    }
}

void FrmArchivio::closeEvent(QCloseEvent* evento)
{
    // Cleared before the base class handles the close, so Esistente no longer returns a closing
    // window and Mostra builds a fresh one.
    if (g_istanzaFrmArchivio == this)
        g_istanzaFrmArchivio.clear();
    FinestraRicerca::closeEvent(evento);
}

} // namespace velkor
