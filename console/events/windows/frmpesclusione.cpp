/*
 * Runs the dialog that queues partial exclusion or inclusion commands for the panel behind
 * gKeyPEsclusione. SetIncludi chooses the mode and must come before Mostra, because the
 * constructor takes its captions from it and Esegui its command. The lists fill as a cascade,
 * slot, then line, then zones or sensors, with the current choices held in m_slot and m_linea.
 * Esegui turns the selected rows into queued commands and closes. The constructor and closeEvent
 * set and release the same open-dialog globals and window stack entry, so they must stay paired.
 */
#include "console/events/windows/frmpesclusione.h"

#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/comandi_centrale.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Null whenever no window is open: closeEvent clears it, and QPointer does so too if the widget is
// destroyed another way.
QPointer<FrmPEsclusione> g_istanzaFrmPEsclusione;
// 0 means exclusion, another value inclusion; it outlives the window, so the last mode set stays
// in force for the next opening.
qint16 g_modo = 0;

// Null when the key is invalid or has no device number above 0; the loaders then work with an
// empty list. Valido comes first because it guards the indexing that follows it.
const TPeriferica* PerifericaFinestra()
{
    if (!gKeys.Valido(gKeyPEsclusione) || gKeys[gKeyPEsclusione].Periferica <= 0)
        return nullptr;
    return &PerifericaKey(gKeyPEsclusione);
}

} // namespace

void FrmPEsclusione::SetIncludi(qint16 modo)
{
    g_modo = modo;
}

// Closes an open window before building the new one: closeEvent resets the same globals the
// constructor sets, so the reverse order would leave the new window marked as closed.
bool FrmPEsclusione::Mostra()
{
    Scarica();
    g_istanzaFrmPEsclusione = new FrmPEsclusione();
    g_istanzaFrmPEsclusione->show();
    PortaDavanti(g_istanzaFrmPEsclusione, CausaCorrente(CausaFinestra::Operatore));
    return true;
}

FrmPEsclusione* FrmPEsclusione::Aperta()
{
    return g_istanzaFrmPEsclusione.data();
}

void FrmPEsclusione::Scarica()
{
    if (g_istanzaFrmPEsclusione)
        g_istanzaFrmPEsclusione->close();
}

FrmPEsclusione::FrmPEsclusione()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmPEsclusione"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The design size divided by 15 gives 392 by 442 pixels.
    resize(5880 / 15, 6630 / 15);
    TestiLingua& testi = TestiLingua::Istanza();
    const bool includi = g_modo != 0;

    gNessunDialogoAperto = 0;
    gPEsclusioneAperto = -1;
    RegistraKeyFinestra(kIdFinestraPEsclusione, &gKeyPEsclusione);
    DisabilitaFinestraSotto(this);
    AddFinestraAttiva(kIdFinestraPEsclusione, gKeyPEsclusione);

    Frame = new QGroupBox(testi.Testo(includi ? 604 : 250) + QLatin1Char(' ') + NomeKeyComandi(gKeyPEsclusione), this);
    setWindowTitle(Frame->title().trimmed());
    Frame->setObjectName(QStringLiteral("Frame"));
    ListaSlot = new QComboBox(Frame);
    ListaSlot->setObjectName(QStringLiteral("ListaSlot"));
    ListaLinee = new QComboBox(Frame);
    ListaLinee->setObjectName(QStringLiteral("ListaLinee"));
    auto* opzioni = new QHBoxLayout();
    const std::array<qint16, 3> didascalie = {484, 480, 481};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(testi.Testo(didascalie[static_cast<size_t>(i)]), Frame);
        o->setObjectName(QStringLiteral("ZMS_%1").arg(i));
        opzioni->addWidget(o);
        ZMS.push_back(o);
        connect(o, &QRadioButton::clicked, this, [this] { LoadListaZMS(); });
    }
    // "Sensore" is the initial choice; setChecked emits no clicked signal, so nothing loads before
    // LoadListaSlot at the end.
    ZMS[1]->setChecked(true);
    ListaZone = new QListWidget(Frame);
    ListaZone->setObjectName(QStringLiteral("ListaZone"));
    ListaZone->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PEscludiButton = new QPushButton(testi.Testo(includi ? 572 : 251), Frame);
    PEscludiButton->setObjectName(QStringLiteral("PEscludiButton"));
    ChiudiPEsclusioniButton = new QPushButton(testi.Testo(252), Frame);
    PulsanteEsc(this, ChiudiPEsclusioniButton);
    ChiudiPEsclusioniButton->setObjectName(QStringLiteral("ChiudiPEsclusioniButton"));

    auto* colonna = new QVBoxLayout();
    colonna->addWidget(ListaSlot);
    colonna->addWidget(ListaLinee);
    colonna->addLayout(opzioni);
    colonna->addWidget(ListaZone, 1);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addWidget(PEscludiButton);
    pulsanti->addWidget(ChiudiPEsclusioniButton);
    colonna->addLayout(pulsanti);
    Frame->setLayout(colonna);
    (new QVBoxLayout(this))->addWidget(Frame);
    ImpostaFontLingua({this, Frame, ListaSlot, ListaLinee, ZMS[0], ZMS[1], ZMS[2], ListaZone, PEscludiButton,
                       ChiudiPEsclusioniButton});

    // activated fires on the operator's choice only, not on setCurrentIndex, which is why the
    // loaders call one another explicitly.
    connect(ListaSlot, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0)
            return;
        m_slot = static_cast<qint16>(ListaSlot->itemData(indice).toInt());
        LoadListaLinee();
    });
    connect(ListaLinee, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0)
            return;
        m_linea = static_cast<qint16>(indice + 1);
        LoadListaZMS();
    });
    connect(PEscludiButton, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { Esegui(); }, QStringLiteral("error FrmPEsclusione"));
    });
    connect(ChiudiPEsclusioniButton, &QPushButton::clicked, this, [this] { close(); });
    CentraForm(this);
    RegistraFinestra(kIdFinestraPEsclusione, this);
    LoadListaSlot();
}

void FrmPEsclusione::Riempi(const QList<RigaLista>& righe)
{
    ListaZone->clear();
    for (const RigaLista& r : righe) {
        auto* item = new QListWidgetItem(r.Testo, ListaZone);
        item->setData(Qt::UserRole, r.Dato);
    }
}

void FrmPEsclusione::LoadListaSlot()
{
    ListaSlot->clear();
    const TPeriferica* p = PerifericaFinestra();
    const QList<RigaLista> righe = p ? RigheSlotPEsclusione(*p) : QList<RigaLista>{};
    for (const RigaLista& r : righe)
        ListaSlot->addItem(r.Testo, r.Dato);
    // Without slots the box is hidden and the slot becomes 0, yet the line list is still loaded
    // for slot 0.
    if (righe.isEmpty()) {
        ListaSlot->setVisible(false);
        m_slot = 0;
    } else {
        ListaSlot->setVisible(true);
        ListaSlot->setCurrentIndex(0);
        m_slot = righe.first().Dato;
    }
    LoadListaLinee();
}

void FrmPEsclusione::LoadListaLinee()
{
    ListaLinee->clear();
    const TPeriferica* p = PerifericaFinestra();
    const QList<RigaLista> righe = p ? RigheLineePEsclusione(*p, m_slot) : QList<RigaLista>{};
    const bool linee = !righe.isEmpty();
    ListaLinee->setVisible(linee);
    ListaZone->setVisible(linee);
    for (QRadioButton* o : ZMS)
        o->setVisible(linee);
    // Without lines, m_linea 0 makes Esegui queue nothing, and the emptied list keeps no rows of
    // the previous slot.
    if (!linee) {
        m_linea = 0;
        ListaZone->clear();
        return;
    }
    for (const RigaLista& r : righe)
        ListaLinee->addItem(r.Testo, r.Dato);
    ListaLinee->setCurrentIndex(0);
    m_linea = 1;
    LoadListaZMS();
}

// Falls back to Sensore when neither option 0 nor option 2 is checked.
TipoListaZone FrmPEsclusione::Tipo() const
{
    if (ZMS[0]->isChecked())
        return TipoListaZone::Zona;
    return ZMS[2]->isChecked() ? TipoListaZone::Modulo : TipoListaZone::Sensore;
}

void FrmPEsclusione::LoadListaZMS()
{
    switch (Tipo()) {
    case TipoListaZone::Zona: LoadListaZone(); break;
    case TipoListaZone::Sensore: LoadListaSensoriSlot(1); break;
    case TipoListaZone::Modulo: LoadListaSensoriSlot(2); break;
    }
}

void FrmPEsclusione::LoadListaZone()
{
    const TPeriferica* p = PerifericaFinestra();
    Riempi(p ? RigheZonePEsclusione(*p, m_slot, m_linea) : QList<RigaLista>{});
}

// modulo is 1 for the "Sensore" option and 2 for "Modulo". The first row gets selected here,
// unlike in LoadListaZone, so the action button can work on it at once.
void FrmPEsclusione::LoadListaSensoriSlot(qint16 modulo)
{
    try {
        const TPeriferica* p = PerifericaFinestra();
        Riempi(p ? RigheSensoriPEsclusione(*p, m_slot, m_linea, modulo) : QList<RigaLista>{});
        if (ListaZone->count() > 0)
            ListaZone->setCurrentRow(0);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadListaSensoriSlot"));
    }
}

void FrmPEsclusione::Esegui()
{
    const TipoListaZone tipo = Tipo();
    const bool includi = g_modo != 0;
    // Rows are queued in list order, one command each: with rows 0 and 2 selected, two commands go
    // out. With no line or no selection the window just closes.
    if (m_linea > 0)
        for (int i = 0; i < ListaZone->count(); ++i)
            if (ListaZone->item(i)->isSelected())
                AccodaComandoOperatore(
                    gKeyPEsclusione, ComandoPEsclusione(tipo, includi),
                    VocePEsclusione(m_linea, m_slot, tipo, static_cast<qint16>(ListaZone->item(i)->data(Qt::UserRole).toInt())));
    close();
}

void FrmPEsclusione::closeEvent(QCloseEvent* evento)
{
    // A second close event must not pop the window stack again, so the release runs once per
    // window.
    if (!m_scaricata) {
        m_scaricata = true;
        if (g_istanzaFrmPEsclusione == this)
            g_istanzaFrmPEsclusione = nullptr;
        gNessunDialogoAperto = -1;
        gPEsclusioneAperto = 0;
        ChiudiFinestraAttiva();
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
