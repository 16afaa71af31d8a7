/*
 * Lists the peripherals in two side-by-side lists, codes on the left and names on the right, and
 * prints either the whole list or the sheet of one peripheral. Carica fills both lists in the same
 * pass, so a given row number means the same peripheral in each, and the selection, the scrolling
 * and the printing all rest on that. The list is printed straight from the rows on display, while
 * a sheet first goes through a confirmation, with the chosen ids kept in the window meanwhile.
 */
#include "console/installation/windows/frmelperiferiche.h"

#include "common/componenti/stampa.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/elenco_periferiche.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace velkor {

namespace {

QPointer<FrmElPeriferiche> g_istanzaFrmElPeriferiche;

// The confirmation window's action that prints the sheet of a peripheral.
constexpr qint16 kAzioneStampaPeriferica = 9;

} // namespace

FrmElPeriferiche* FrmElPeriferiche::Mostra()
{
    // Noted before the window is created, since the pointer is no longer null by the time
    // MostraDavanti needs to know whether the window is new.
    const bool nuova = !g_istanzaFrmElPeriferiche;
    if (nuova)
        g_istanzaFrmElPeriferiche = new FrmElPeriferiche();
    // Holds the main window until it closes.
    TieniFinoAllaChiusura(g_istanzaFrmElPeriferiche, FinestraPrincipale());
    MostraDavanti(g_istanzaFrmElPeriferiche, nuova);
    return g_istanzaFrmElPeriferiche;
}

FrmElPeriferiche* FrmElPeriferiche::Esistente()
{
    return g_istanzaFrmElPeriferiche;
}

FrmElPeriferiche::FrmElPeriferiche()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmElPeriferiche"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    setWindowTitle(testi.Testo(162));

    auto* griglia = new QGridLayout;
    const qint16 intestazioni[] = {382, 333};
    for (int i = 0; i < 2; ++i) {
        auto* etichetta = new QLabel(testi.Testo(intestazioni[i]), this);
        etichetta->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1.push_back(etichetta);
        auto* lista = new QListWidget(this);
        lista->setObjectName(QStringLiteral("ListaPeriferiche(%1)").arg(i));
        ListaPeriferiche.push_back(lista);
        griglia->addWidget(etichetta, 0, i);
        griglia->addWidget(lista, 1, i);
        // The list's own index travels with the click, so Seleziona can tell which of the two
        // lists has to follow.
        connect(lista, &QListWidget::itemClicked, this, [this, i](QListWidgetItem* voce) { Seleziona(i, voce); });
    }
    griglia->setColumnStretch(1, 3);
    StampaPerifericaButton = new QPushButton(testi.Testo(327), this);
    StampaPerifericaButton->setObjectName(QStringLiteral("StampaPerifericaButton"));
    StampaElencoButton = new QPushButton(testi.Testo(63), this);
    StampaElencoButton->setObjectName(QStringLiteral("StampaElencoButton"));
    ChiudiButton = new QPushButton(testi.Testo(161), this);
    PulsanteEsc(this, ChiudiButton);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(StampaPerifericaButton);
    bottoni->addWidget(StampaElencoButton);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(griglia, 1);
    colonna->addLayout(bottoni);
    resize(520, 420);
    ImpostaFontLingua({Label1[0], Label1[1], ListaPeriferiche[0], ListaPeriferiche[1], StampaPerifericaButton,
                       StampaElencoButton, ChiudiButton});

    IStampa* stampa = gStampa();
    // A null print component counts as no printer. The state is read once, when the window is
    // built, and both print buttons keep it until the window closes.
    const bool stampante = stampa && stampa->StampanteAttiva(3);
    StampaPerifericaButton->setEnabled(stampante);
    StampaElencoButton->setEnabled(stampante);

    connect(StampaPerifericaButton, &QPushButton::clicked, this, &FrmElPeriferiche::StampaScheda);
    connect(StampaElencoButton, &QPushButton::clicked, this, &FrmElPeriferiche::StampaElenco);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
    Carica();
}

// Clears both lists before filling them, so it can be run again without doubling the rows.
void FrmElPeriferiche::Carica()
{
    for (QListWidget* lista : ListaPeriferiche)
        lista->clear();
    for (const RigaElenco& riga : LoadElencoPeriferiche(gElencoAlfabetico != 0)) {
        for (int i = 0; i < 2; ++i) {
            auto* voce = new QListWidgetItem(i == 0 ? riga.codice : riga.nome);
            // Both items carry the pair of ids, CodPeriferica and ServId, and StampaScheda reads
            // the two together to identify the peripheral.
            voce->setData(Qt::UserRole, riga.CodPeriferica);
            voce->setData(kRuoloServId, riga.ServId);
            ListaPeriferiche[static_cast<size_t>(i)]->addItem(voce);
        }
    }
    // Both lists are set by hand because setCurrentRow does not emit itemClicked, so Seleziona
    // would not bring the second into step. With no peripherals there is no current row, and
    // StampaScheda beeps.
    if (ListaPeriferiche[0]->count() > 0) {
        ListaPeriferiche[0]->setCurrentRow(0);
        ListaPeriferiche[1]->setCurrentRow(0);
    }
}

void FrmElPeriferiche::Seleziona(int lista, QListWidgetItem* voce)
{
    QListWidget* questa = ListaPeriferiche[static_cast<size_t>(lista)];
    // With two lists the other index is 1 - lista: a click in list 0 moves list 1, and the
    // reverse.
    QListWidget* altra = ListaPeriferiche[static_cast<size_t>(1 - lista)];
    const int riga = questa->row(voce);
    altra->setCurrentRow(riga);
    // Copied after setCurrentRow, which may itself scroll the other list to reveal the row; in the
    // opposite order the two lists could end up at different heights.
    altra->verticalScrollBar()->setValue(questa->verticalScrollBar()->value());
}

void FrmElPeriferiche::StampaScheda()
{
    // Taken from the list of names because its text also goes into the confirmation question. An
    // item can be current without being selected, for instance after a Ctrl+click that deselects
    // it, so both are tested.
    const QListWidgetItem* voce = ListaPeriferiche[1]->currentItem();
    if (!voce || !voce->isSelected()) {
        Interfaccia().Beep();
        return;
    }
    // The ids are stored before asking, since ChiediConferma receives just the action number and
    // two texts and nothing that identifies the peripheral.
    m_servIdStampa = static_cast<qint16>(voce->data(kRuoloServId).toInt());
    m_codStampa = static_cast<qint16>(voce->data(Qt::UserRole).toInt());
    Interfaccia().ChiediConferma(kAzioneStampaPeriferica, TestiLingua::Istanza().Testo(372), voce->text());
}

void FrmElPeriferiche::StampaElenco()
{
    std::vector<RigaElenco> righe;
    // Rebuilds the rows from the texts on display, so the printout has their order. The count of
    // list 0 serves for both lists, and the ids of each RigaElenco are not filled in.
    for (int i = 0; i < ListaPeriferiche[0]->count(); ++i) {
        RigaElenco riga;
        riga.codice = ListaPeriferiche[0]->item(i)->text();
        riga.nome = ListaPeriferiche[1]->item(i)->text();
        righe.push_back(riga);
    }
    StampaElencoPeriferiche(righe);
}

void FrmElPeriferiche::closeEvent(QCloseEvent* evento)
{
    // Cleared at once because the deletion comes later, from the event loop; a Mostra in between
    // then builds a new window and does not reuse the one that is closing.
    if (g_istanzaFrmElPeriferiche == this)
        g_istanzaFrmElPeriferiche.clear();
    evento->accept();
}

} // namespace velkor
