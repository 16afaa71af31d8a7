/*
 * Shows the operators as two parallel lists, codes and names, and starts the printing of the
 * listing or of one operator's card. LoadElencoOperatori keeps the entries in m_voci and adds them
 * to both lists in the same order, so a row number is also an index into m_voci. Allinea keeps the
 * current row equal in the two lists. A card is not printed here: its code is left in
 * gCodOperatoreStampa and a confirmation is requested with the action number.
 */
#include "console/devices/windows/frmeloperatori.h"

#include "common/componenti/stampa.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmElOperatori> g_istanzaFrmElOperatori;

// The confirmation action that prints an operator's data card.
constexpr qint16 kAzioneStampaScheda = 8;
constexpr qint16 kDestinazioneListe = 3;

} // namespace

FrmElOperatori* FrmElOperatori::Mostra()
{
    if (!g_istanzaFrmElOperatori)
        g_istanzaFrmElOperatori = new FrmElOperatori();
    MostraTenendo(g_istanzaFrmElOperatori, FinestraPrincipale());
    return g_istanzaFrmElOperatori;
}

FrmElOperatori* FrmElOperatori::Aperta()
{
    return g_istanzaFrmElOperatori.data();
}

FrmElOperatori::FrmElOperatori()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmElOperatori"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    frmElencoOperatori = new QGroupBox(testi.Testo(376), this);
    frmElencoOperatori->setObjectName(QStringLiteral("frmElencoOperatori"));
    setWindowTitle(testi.Testo(376));
    Label1.assign(2, nullptr);
    ListaOperatori.assign(2, nullptr);
    auto* griglia = new QGridLayout(frmElencoOperatori);
    const qint16 intestazioni[2] = {382, 378};
    // Sorting stays off in both lists: a list that reordered its rows would break the match with
    // the other one and with m_voci.
    for (int n = 0; n < 2; ++n) {
        Label1[n] = new QLabel(testi.Testo(intestazioni[n]), frmElencoOperatori);
        Label1[n]->setObjectName(QStringLiteral("Label1(%1)").arg(n));
        ListaOperatori[n] = new QListWidget(frmElencoOperatori);
        ListaOperatori[n]->setObjectName(QStringLiteral("ListaOperatori(%1)").arg(n));
        ListaOperatori[n]->setMinimumHeight(260);
        griglia->addWidget(Label1[n], 0, n);
        griglia->addWidget(ListaOperatori[n], 1, n);
        connect(ListaOperatori[n], &QListWidget::itemClicked, this, [this, n] { Allinea(n); });
        // Follows the keyboard too, which changes the current row without a click. Both signals
        // may arrive for one click; the second finds the rows equal and does nothing.
        connect(ListaOperatori[n], &QListWidget::currentRowChanged, this, [this, n] { Allinea(n); });
    }
    griglia->setColumnStretch(1, 3);
    auto bottone = [this](const char* nome, qint16 testo) {
        auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    StampaElencoButton = bottone("StampaElencoButton", 63);
    StampaOperatoreButton = bottone("StampaOperatoreButton", 377);
    ChiudiButton = bottone("ChiudiButton", 161);
    PulsanteEsc(this, ChiudiButton);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(StampaElencoButton);
    bottoni->addWidget(StampaOperatoreButton);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(frmElencoOperatori, 1);
    colonna->addLayout(bottoni);
    ImpostaFontLingua({frmElencoOperatori, Label1[0], Label1[1], ListaOperatori[0], ListaOperatori[1],
                       StampaElencoButton, StampaOperatoreButton, ChiudiButton});

    // Without a print object, or with no active printer on that destination, both print buttons
    // stay off. This has to come before LoadElencoOperatori, which turns the operator button off
    // for an empty list; in the other order it would be turned on again.
    IStampa* stampa = gStampa();
    const bool attiva = stampa && stampa->StampanteAttiva(kDestinazioneListe);
    StampaElencoButton->setEnabled(attiva);
    StampaOperatoreButton->setEnabled(attiva);

    connect(StampaElencoButton, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { StampaElencoOperatori(m_voci); }, QStringLiteral("error StampaElencoButton"));
    });
    connect(StampaOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { StampaOperatore(); }, QStringLiteral("error StampaOperatoreButton")); });
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);

    LoadElencoOperatori();
    adjustSize();
    CentraSuPrincipale(this);
}

// Both lists are emptied before they are filled, so a further call replaces the rows instead of
// adding to them.
void FrmElOperatori::LoadElencoOperatori()
{
    m_voci = VociElencoOperatori();
    for (QListWidget* lista : ListaOperatori)
        lista->clear();
    for (const VoceElencoOperatori& voce : m_voci) {
        ListaOperatori[0]->addItem(voce.Codice);
        ListaOperatori[1]->addItem(voce.Nome);
    }
    // With no operators there is no row to make current and no card to print. The listing button
    // keeps the state the printer gave it.
    if (m_voci.isEmpty()) {
        StampaOperatoreButton->setEnabled(false);
        return;
    }
    ListaOperatori[0]->setCurrentRow(0);
    ListaOperatori[1]->setCurrentRow(0);
}

// Setting the other list's row makes that list call back here, and the test for equal rows ends
// the exchange. If row 5 is picked in list 0, list 1 is set to 5 and calls Allinea(1), which finds
// list 0 already on 5 and returns.
void FrmElOperatori::Allinea(int da)
{
    QListWidget* altra = ListaOperatori[1 - da];
    const int riga = ListaOperatori[da]->currentRow();
    if (riga < 0 || riga >= altra->count() || altra->currentRow() == riga)
        return;
    // The scroll position is copied after the row is set, because setCurrentRow may itself scroll
    // the list to show the row.
    altra->setCurrentRow(riga);
    altra->verticalScrollBar()->setValue(ListaOperatori[da]->verticalScrollBar()->value());
}

void FrmElOperatori::StampaOperatore()
{
    const int riga = ListaOperatori[0]->currentRow();
    if (riga < 0 || riga >= m_voci.size()) {
        Interfaccia().Beep();
        return;
    }
    // The card is identified by the last four characters of the code, so 120034 becomes 0034. The
    // code is stored before the request, which passes on only the action, the question and the
    // name.
    gCodOperatoreStampa = Right(m_voci[riga].Codice, 4);
    Interfaccia().ChiediConferma(kAzioneStampaScheda, TestiLingua::Istanza().Testo(381), m_voci[riga].Nome);
}

void FrmElOperatori::closeEvent(QCloseEvent* evento)
{
    // The closing window still exists until Qt deletes it; forgetting it here lets Mostra create a
    // fresh one meanwhile.
    if (g_istanzaFrmElOperatori == this)
        g_istanzaFrmElOperatori.clear();
    evento->accept();
}

} // namespace velkor
