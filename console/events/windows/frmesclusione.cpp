/*
 * Keeps at most one list window alive through a guarded pointer and tells the rest of the console
 * about it through global flags. Mostra closes an open window before building a new one, and the
 * constructor takes its texts and rows from the stored mode and gKeyEsclusione, so both must be
 * set beforehand. Esegui passes the data of the selected rows to EseguiEsclusione and then closes.
 * Closing leads to closeEvent, which puts back the flags that the constructor set.
 */
#include "console/events/windows/frmesclusione.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmEsclusione> g_istanzaFrmEsclusione;
qint16 g_modo = 0;

} // namespace

void FrmEsclusione::SetIncludi(qint16 modo)
{
    g_modo = modo;
}

qint16 FrmEsclusione::Modo()
{
    return g_modo;
}

bool FrmEsclusione::Mostra()
{
    // The old window must go first: its closeEvent sets gEsclusioneAperto to 0 and calls
    // ChiudiFinestraAttiva, which would undo the new window's set-up if it ran after the
    // constructor.
    Scarica();
    g_istanzaFrmEsclusione = new FrmEsclusione();
    g_istanzaFrmEsclusione->show();
    PortaDavanti(g_istanzaFrmEsclusione, CausaCorrente(CausaFinestra::Operatore));
    return true;
}

FrmEsclusione* FrmEsclusione::Aperta()
{
    return g_istanzaFrmEsclusione.data();
}

void FrmEsclusione::Scarica()
{
    if (g_istanzaFrmEsclusione)
        g_istanzaFrmEsclusione->close();
}

FrmEsclusione::FrmEsclusione()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmEsclusione"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(5880 / 15, 5520 / 15);
    TestiLingua& testi = TestiLingua::Istanza();
    const bool includi = g_modo != 0;

    // Both flags use -1 for true and 0 for false, so they change in opposite directions here and
    // again in closeEvent.
    gNessunDialogoAperto = 0;
    gEsclusioneAperto = -1;
    RegistraKeyFinestra(kIdFinestraEsclusione, &gKeyEsclusione);
    DisabilitaFinestraSotto(this);
    AddFinestraAttiva(kIdFinestraEsclusione, gKeyEsclusione);

    Frame = new QGroupBox(testi.Testo(includi ? 604 : 250) + QLatin1Char(' ') + NomeKeyComandi(gKeyEsclusione), this);
    setWindowTitle(Frame->title().trimmed());
    Frame->setObjectName(QStringLiteral("Frame"));
    ListaZone = new QListWidget(Frame);
    ListaZone->setObjectName(QStringLiteral("ListaZone"));
    ListaZone->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EscludiButton = new QPushButton(testi.Testo(includi ? 572 : 251), Frame);
    EscludiButton->setObjectName(QStringLiteral("EscludiButton"));
    ChiudiEsclusioniButton = new QPushButton(testi.Testo(252), Frame);
    PulsanteEsc(this, ChiudiEsclusioniButton);
    ChiudiEsclusioniButton->setObjectName(QStringLiteral("ChiudiEsclusioniButton"));
    auto* pulsanti = new QVBoxLayout();
    pulsanti->addWidget(EscludiButton);
    pulsanti->addWidget(ChiudiEsclusioniButton);
    pulsanti->addStretch();
    auto* interno = new QHBoxLayout(Frame);
    interno->addWidget(ListaZone, 1);
    interno->addLayout(pulsanti);
    (new QVBoxLayout(this))->addWidget(Frame);
    ImpostaFontLingua({this, Frame, ListaZone, EscludiButton, ChiudiEsclusioniButton});
    connect(EscludiButton, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { Esegui(); }, QStringLiteral("error FrmEsclusione"));
    });
    connect(ChiudiEsclusioniButton, &QPushButton::clicked, this, [this] { close(); });
    CentraForm(this);
    RegistraFinestra(kIdFinestraEsclusione, this);

    for (const RigaLista& r : RigheEsclusione(gKeyEsclusione)) {
        auto* item = new QListWidgetItem(r.Testo, ListaZone);
        // The row keeps its own data value, so the selection yields these values and not row
        // positions.
        item->setData(Qt::UserRole, r.Dato);
    }
    // Starts with the first row selected, so the action button has a target at once.
    if (ListaZone->count() > 0)
        ListaZone->setCurrentRow(0);
}

QList<qint16> FrmEsclusione::Selezionate() const
{
    QList<qint16> dati;
    for (int i = 0; i < ListaZone->count(); ++i)
        if (ListaZone->item(i)->isSelected())
            dati << static_cast<qint16>(ListaZone->item(i)->data(Qt::UserRole).toInt());
    return dati;
}

QList<qint16> FrmEsclusione::PrelevaSelezione()
{
    // The values are read before the selection is cleared; a second call returns an empty list
    // until rows are selected again.
    const QList<qint16> dati = Selezionate();
    ListaZone->clearSelection();
    return dati;
}

void FrmEsclusione::Esegui()
{
    EseguiEsclusione(gKeyEsclusione, g_modo != 0, Selezionate());
    close();
}

void FrmEsclusione::closeEvent(QCloseEvent* evento)
{
    // A repeated close event must not run ChiudiFinestraAttiva again, because the constructor
    // called AddFinestraAttiva just once.
    if (!m_scaricata) {
        m_scaricata = true;
        // WA_DeleteOnClose deletes the object only later, so the pointer is dropped here and
        // Aperta returns null at once.
        if (g_istanzaFrmEsclusione == this)
            g_istanzaFrmEsclusione = nullptr;
        gNessunDialogoAperto = -1;
        gEsclusioneAperto = 0;
        ChiudiFinestraAttiva();
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
