/*
 * Drives one command at a time from choice to queue, with m_inAttesa holding the pending command.
 * Carica opens the window and Reset decides which command buttons are usable; ClickComando then
 * fixes the command and lists its units, and Invia starts the sending for the selected rows.
 * AttivaComandiMultipli carries the sending on, first through the passwords and then to the queue,
 * and ends in Termina on success. The object outlives each use, so gMultipliAperto, and not the
 * pointer alone, tells whether the window is open.
 */
#include "console/events/windows/frmmultipli.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/events/comandi_finestre.h"
#include "console/events/liste_ricezione.h"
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

QPointer<FrmMultipli> g_istanzaFrmMultipli;

// Each pair is a button number and its language text. The numbers skip 4 and 5, so ComandoButton
// is a map and not an array.
constexpr std::array<std::pair<int, qint16>, 5> kComandi = {{{0, 247}, {1, 246}, {2, 245}, {3, 244}, {6, 242}}};
// The category icons of the reception window that allow the commands.
constexpr int kIconaInserite = 5;
constexpr int kIconaDisinserite = 8;

} // namespace

FrmMultipli* FrmMultipli::Istanza()
{
    if (!g_istanzaFrmMultipli)
        g_istanzaFrmMultipli = new FrmMultipli();
    return g_istanzaFrmMultipli;
}

FrmMultipli* FrmMultipli::Aperta()
{
    // The instance remains after Termina has hidden it, so the flag must be tested as well as the
    // pointer.
    return g_istanzaFrmMultipli && gMultipliAperto != 0 ? g_istanzaFrmMultipli.data() : nullptr;
}

FrmMultipli::FrmMultipli()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmMultipli"));
    resize(9150 / 15, 6495 / 15);
    TestiLingua& testi = TestiLingua::Istanza();
    auto* comandi = new QVBoxLayout();
    for (const auto& [n, testo] : kComandi) {
        auto* b = new QPushButton(testi.Testo(testo), this);
        b->setObjectName(QStringLiteral("ComandoButton_%1").arg(n));
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy
        // of the number.
        const int pulsante = n;
        connect(b, &QPushButton::clicked, this, [this, pulsante] { ClickComando(pulsante); });
        comandi->addWidget(b);
        ComandoButton[n] = b;
        ImpostaFontLingua({b});
    }
    comandi->addStretch();
    frmschede = new QGroupBox(testi.Testo(273), this);
    frmschede->setObjectName(QStringLiteral("frmschede"));
    ListaSchede = new QListWidget(frmschede);
    ListaSchede->setObjectName(QStringLiteral("ListaSchede"));
    ListaSchede->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(frmschede))->addWidget(ListaSchede);
    InviaComandoButton = new QPushButton(testi.Testo(269), this);
    InviaComandoButton->setObjectName(QStringLiteral("InviaComandoButton"));
    AnnullaButton = new QPushButton(testi.Testo(270), this);
    AnnullaButton->setObjectName(QStringLiteral("AnnullaButton"));
    ChiudiButton = new QPushButton(testi.Testo(271), this);
    PulsanteEsc(this, ChiudiButton);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    auto* destra = new QVBoxLayout();
    destra->addWidget(InviaComandoButton);
    destra->addWidget(AnnullaButton);
    destra->addWidget(ChiudiButton);
    destra->addStretch();
    auto* esterno = new QHBoxLayout(this);
    esterno->addLayout(comandi);
    esterno->addWidget(frmschede, 1);
    esterno->addLayout(destra);
    setWindowTitle(testi.Testo(272));
    ImpostaFontLingua({this, frmschede, ListaSchede, InviaComandoButton, AnnullaButton, ChiudiButton});

    connect(InviaComandoButton, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { Invia(); }, QStringLiteral("error FrmMultipli"));
    });
    connect(AnnullaButton, &QPushButton::clicked, this, [this] { Reset(); });
    connect(ChiudiButton, &QPushButton::clicked, this, [this] { Termina(); });
    CentraForm(this);
    // Registered here and not in Carica, because the same object serves all later openings.
    RegistraFinestra(kIdFinestraMultipli, this);
}

bool FrmMultipli::Carica()
{
    gNessunDialogoAperto = 0;
    // Rows from the previous opening are still in the list, and Reset does not remove them.
    ListaSchede->clear();
    gMultipliAperto = -1;
    DisabilitaFinestraSotto(this);
    // The -1 stands where FrmEsclusione passes the key of its unit; this window has no single
    // unit.
    AddFinestraAttiva(kIdFinestraMultipli, -1);
    Reset();
    show();
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
    return true;
}

void FrmMultipli::Reset()
{
    // -1 means that no command is pending; Invia refuses anything below 1.
    m_inAttesa = -1;
    InviaComandoButton->setEnabled(false);
    AnnullaButton->setEnabled(false);
    const ListeRicezione& r = Ricezione();
    // Buttons 1, 2, 3 and 6 share one condition: the icon kIconaInserite is visible and the
    // network command level for 2 is not zero. Button 0 depends on the other icon and on level 1.
    const bool inserite = r.IconaVisibile(kIconaInserite) && GetLivelloComandoRete(2) != 0;
    for (const int n : {1, 2, 3, 6})
        ComandoButton[n]->setEnabled(inserite);
    ComandoButton[0]->setEnabled(r.IconaVisibile(kIconaDisinserite) && GetLivelloComandoRete(1) != 0);
}

void FrmMultipli::ClickComando(int n)
{
    // Commands are numbered from 1, one above their button: button 0 gives command 1 and button 6
    // gives command 7.
    m_inAttesa = static_cast<qint16>(n + 1);
    InviaComandoButton->setEnabled(true);
    AnnullaButton->setEnabled(true);
    ListaSchede->clear();
    for (const qint16 k : ChiaviMultipli(m_inAttesa)) {
        auto* item = new QListWidgetItem(NomeKeyComandi(k), ListaSchede);
        item->setData(Qt::UserRole, k);
    }
    // Whatever n is, only the clicked button is enabled in the end, because it is switched on
    // again after the loop. Choosing another command therefore takes a Reset first, through
    // AnnullaButton.
    for (auto& [pulsante, b] : ComandoButton)
        if (n == 0 ? pulsante != 0 : true)
            b->setEnabled(false);
    ComandoButton[n]->setEnabled(true);
}

QList<qint16> FrmMultipli::Selezionate() const
{
    QList<qint16> chiavi;
    for (int i = 0; i < ListaSchede->count(); ++i)
        if (ListaSchede->item(i)->isSelected())
            chiavi << static_cast<qint16>(ListaSchede->item(i)->data(Qt::UserRole).toInt());
    return chiavi;
}

void FrmMultipli::Invia()
{
    const QList<qint16> chiavi = Selezionate();
    // An empty selection only beeps; the pending command and the list stay, so the operator can
    // select units and try again.
    if (chiavi.isEmpty() || m_inAttesa < 1) {
        Interfaccia().Beep();
        return;
    }
    InviaMultipli(m_inAttesa, chiavi);
}

void FrmMultipli::AttivaComandiMultipli()
{
    // A true result means that another password is still being asked for, so nothing is queued
    // yet. This method has to be called again after that answer.
    if (ProssimaPasswordMultipli())
        return;
    PorteFinestreComandi().ChiudiPassword();
    // The password window is closed before the commands are queued. If none could be queued, the
    // console beeps and this window stays open with its command still pending.
    if (AccodaMultipli(m_inAttesa, Selezionate()) > 0)
        Termina();
    else
        Interfaccia().Beep();
}

void FrmMultipli::Termina()
{
    // Termina is reached from the close button, from closeEvent and after a successful sending.
    // This test lets the closing steps run once per opening, so ChiudiFinestraAttiva is not called
    // for a window already closed.
    if (gMultipliAperto == 0)
        return;
    gMultipliAperto = 0;
    ChiudiFinestraAttiva();
    gNessunDialogoAperto = -1;
    hide();
    // Counterpart of DisabilitaFinestraSotto in Carica; it runs once this window is hidden.
    RestituisciFinestraSotto(this);
}

void FrmMultipli::closeEvent(QCloseEvent* evento)
{
    // The window manager's close is the close button.
    Termina();
    QWidget::closeEvent(evento);
}

} // namespace velkor
