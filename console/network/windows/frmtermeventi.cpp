/*
 * Splits the event codes of one terminal slot into two lists, not forwarded on the left and
 * forwarded on the right, and lets the operator move them across. LoadListaQualiEventi fixes the
 * slot in m_link and m_slot and fills the lists from its FiltroEventi; Sposta moves one row at a
 * time; Registra rebuilds the filter from the left list alone. Both reading and saving use the
 * working table gCollegamentiTmp, so gCollegamenti is not touched here.
 */
#include "console/network/windows/frmtermeventi.h"

#include "common/windows/custode_finestre.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/events/codici_evento.h"
#include "console/network/filtro_eventi_terminale.h"
#include "console/network/pannelli_terminali.h"
#include "console/network/windows/frmterminali.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<FrmTermEventi> g_frmTermEventi;

// Runs both in Chiudi and in the destructor, so the terminals window is given back even when this
// one is destroyed without Chiudi. If that window is no longer open, nothing happens.
void RiabilitaTerminali()
{
    if (FrmTerminali* terminali = FrmTerminali::Aperta()) {
        RestituisciFinestra(terminali);
    }
}

} // namespace

FrmTermEventi* FrmTermEventi::Mostra(qint16 ics, qint16 ns)
{
    if (!g_frmTermEventi)
        g_frmTermEventi = new FrmTermEventi();
    // Done also when the dialog is already open: it passes to the slot asked for, and moves not
    // yet registered are lost.
    g_frmTermEventi->LoadListaQualiEventi(ics, ns);
    MostraDavanti(g_frmTermEventi, false);
    return g_frmTermEventi;
}

FrmTermEventi* FrmTermEventi::Aperta()
{
    return g_frmTermEventi.data();
}

FrmTermEventi::FrmTermEventi()
    : ElenchiAffiancati("frmTermEventi", 8970, 6255)
{
    frmlistaAlcune = new QGroupBox(Panel);
    frmlistaAlcune->setObjectName(QStringLiteral("frmlistaAlcune"));
    CreaElenchi(frmlistaAlcune, true);
    Disponi({
        {Panel, 0, 0, 8970, 6255},
        {frmlistaAlcune, 120, 60, 8730, 5400},
        {FrmElenchi[0], 120, 300, 3735, 4935},
        {ListaAlcune[0], 120, 300, 3495, 4515},
        {AggiungiButton, 3975, 2100, 975, 495},
        {TogliButton, 3975, 2760, 975, 495},
        {FrmElenchi[1], 5070, 300, 3540, 4935},
        {ListaAlcune[1], 120, 300, 3300, 4515},
        {RegistraButton, 5640, 5640, 1455, 495},
        {AnnullaButton, 7215, 5640, 1455, 495},
    }, false);

    connect(AggiungiButton, &QPushButton::clicked, this, [this] { AggiungiEvento(); });
    connect(TogliButton, &QPushButton::clicked, this, [this] { TogliEvento(); });
    connect(ListaAlcune[0], &QListWidget::itemDoubleClicked, this, [this] { AggiungiEvento(); });
    connect(ListaAlcune[1], &QListWidget::itemDoubleClicked, this, [this] { TogliEvento(); });
    connect(RegistraButton, &QPushButton::clicked, this, [this] { Registra(); });
    connect(AnnullaButton, &QPushButton::clicked, this, [this] { Chiudi(); });
}

FrmTermEventi::~FrmTermEventi()
{
    RiabilitaTerminali();
}

void FrmTermEventi::LoadListaQualiEventi(qint16 ics, qint16 ns)
{
    // Link and slot come first, because RefreshLingua builds the title from them.
    m_link = ics;
    m_slot = ns;
    CentraForm(this);
    RefreshLingua();
    EseguiProtetto([this] {
        for (QListWidget* lista : ListaAlcune)
            lista->clear();
        const Schedino& s = gCollegamentiTmp[m_link].Schedini[m_slot];
        const CodiciFiltroEventi codici = DividiFiltroEventi(s.FiltroEventi);
        // The row's text is only for the eye; the code travels as the row's data, and Registra
        // reads that back.
        for (qint16 c : codici.NonInoltrati)
            AggiungiRiga(ListaAlcune[0], GetDescrEvento(c), c);
        for (qint16 c : codici.Inoltrati)
            AggiungiRiga(ListaAlcune[1], GetDescrEvento(c), c);
        // Row -1 is no row: the operator has to choose an event before a move.
        for (QListWidget* lista : ListaAlcune)
            SelezionaRiga(lista, -1);
    }, QStringLiteral("error frmTermEventi:LoadListaQualiEventi"));
}

void FrmTermEventi::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    QString etichetta;
    // The link is tested before its slots are looked at. If either is not valid the label stays
    // empty and the title ends after the colon.
    if (gCollegamentiTmp.Valido(m_link) && gCollegamentiTmp[m_link].Schedini.Valido(m_slot))
        etichetta = RigaTerminale(gCollegamentiTmp[m_link], gCollegamentiTmp[m_link].Schedini[m_slot]);
    frmlistaAlcune->setTitle(testi.Testo(315) + QStringLiteral(" : ") + etichetta);
    setWindowTitle(frmlistaAlcune->title());
    FrmElenchi[0]->setTitle(testi.Testo(316));
    FrmElenchi[1]->setTitle(testi.Testo(317));
    AnnullaButton->setText(testi.Testo(252));
    RegistraButton->setText(testi.Testo(167));
    ImpostaFontLingua({frmlistaAlcune, FrmElenchi[0], FrmElenchi[1], ListaAlcune[0], ListaAlcune[1], RegistraButton,
                       AnnullaButton});
}

void FrmTermEventi::AggiungiEvento()
{
    Sposta(0);
}

void FrmTermEventi::TogliEvento()
{
    Sposta(1);
}

// da is the list the row leaves, 1 - da the one it enters: 0 forwards an event, 1 stops forwarding
// it. With no row chosen it only beeps.
void FrmTermEventi::Sposta(size_t da)
{
    QListWidget* origine = ListaAlcune[da];
    QListWidget* destinazione = ListaAlcune[1 - da];
    const int riga = RigaSelezionata(origine);
    if (riga < 0) {
        Interfaccia().Beep();
        return;
    }
    // Text and code are copied before TogliRiga, since the item is gone after it.
    AggiungiRiga(destinazione, origine->item(riga)->text(), DatoRiga(origine, riga));
    TogliRiga(origine, riga);
    // Nothing stays chosen in the receiving list, so the opposite button does not at once undo the
    // move.
    SelezionaRiga(destinazione, -1);
}

void FrmTermEventi::Registra()
{
    EseguiProtetto([this] {
        // Only the left list counts: with codes 12 and 40 there, the filter is composed from 12
        // and 40, and the codes on the right are forwarded by not being in it.
        QList<qint16> nonInoltrati;
        for (int r = 0; r < ListaAlcune[0]->count(); ++r)
            nonInoltrati.append(static_cast<qint16>(DatoRiga(ListaAlcune[0], r)));
        gCollegamentiTmp[m_link].Schedini[m_slot].FiltroEventi = ComponiFiltroEventi(nonInoltrati);
    }, QStringLiteral("error frmTermEventi:Registra"));
    Chiudi();
}

void FrmTermEventi::Chiudi()
{
    g_frmTermEventi.clear();
    // Given back before this window closes, so that an enabled window is there to take the
    // activation.
    RiabilitaTerminali();
    ChiudiFinestra();
}

} // namespace velkor
