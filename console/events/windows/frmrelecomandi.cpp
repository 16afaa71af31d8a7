/*
 * Runs the dialog that sends relay commands to chosen outputs of one panel. gComandoRichiesto must
 * be set before Mostra: the constructor derives the label, the button captions and the rows from
 * it, and Click passes it on with the button number. Each row carries a value from
 * RigheRelecomandi as item data, and that value, not the text, goes into the command. The
 * constructor marks the dialog open and enters it on the window stack; closeEvent undoes this
 * once.
 */
#include "console/events/windows/frmrelecomandi.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmRelecomandi> g_istanzaFrmRelecomandi;

} // namespace

// The old window goes first because its closeEvent resets gRelecomandiAperto and
// gNessunDialogoAperto, which the new constructor sets.
bool FrmRelecomandi::Mostra()
{
    Scarica();
    g_istanzaFrmRelecomandi = new FrmRelecomandi();
    g_istanzaFrmRelecomandi->show();
    PortaDavanti(g_istanzaFrmRelecomandi, CausaCorrente(CausaFinestra::Operatore));
    return true;
}

FrmRelecomandi* FrmRelecomandi::Aperta()
{
    return g_istanzaFrmRelecomandi.data();
}

void FrmRelecomandi::Scarica()
{
    if (g_istanzaFrmRelecomandi)
        g_istanzaFrmRelecomandi->close();
}

FrmRelecomandi::FrmRelecomandi()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmRelecomandi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The design size divided by 15 gives 410 by 314 pixels.
    resize(6150 / 15, 4710 / 15);
    TestiLingua& testi = TestiLingua::Istanza();

    gNessunDialogoAperto = 0;
    // The key is cleared before its address is registered, and the family, the caption and the
    // rows read it only after the stack calls; keep this order.
    gKeyRelecomandi = -1;
    gRelecomandiAperto = -1;
    RegistraKeyFinestra(kIdFinestraRelecomandi, &gKeyRelecomandi);
    DisabilitaFinestraSotto(this);
    AddFinestraAttiva(kIdFinestraRelecomandi, -1);
    const FamigliaPannello famiglia = FamigliaKey(gKeyRelecomandi);

    Frame = new QGroupBox(NomeKeyComandi(gKeyRelecomandi), this);
    setWindowTitle(Frame->title().trimmed());
    Frame->setObjectName(QStringLiteral("Frame"));
    LblLista = new QLabel(testi.Testo(TestoListaRelecomandi(famiglia, gComandoRichiesto)), Frame);
    LblLista->setObjectName(QStringLiteral("LblLista"));
    ListaRelecomandi = new QListWidget(Frame);
    ListaRelecomandi->setObjectName(QStringLiteral("ListaRelecomandi"));
    ListaRelecomandi->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* colonna = new QVBoxLayout();
    for (int n = 0; n < 3; ++n) {
        auto* b = new QPushButton(Frame);
        b->setObjectName(QStringLiteral("ComandoButton_%1").arg(n));
        // 0: the family has no such button; it stays hidden and without a text.
        const qint16 testo = TestoPulsanteRelecomandi(famiglia, gComandoRichiesto, n);
        if (testo != 0)
            b->setText(testi.Testo(testo));
        b->setVisible(testo != 0);
        // n is captured by value, so each button keeps its own number after the loop has ended.
        connect(b, &QPushButton::clicked, this, [this, n] {
            EseguiProtetto([this, n] { Click(n); }, QStringLiteral("error FrmRelecomandi"));
        });
        colonna->addWidget(b);
        ComandoButton.push_back(b);
    }
    ChiudiRelecomandiButton = new QPushButton(testi.Testo(255), Frame);
    PulsanteEsc(this, ChiudiRelecomandiButton);
    ChiudiRelecomandiButton->setObjectName(QStringLiteral("ChiudiRelecomandiButton"));
    connect(ChiudiRelecomandiButton, &QPushButton::clicked, this, [this] { close(); });
    colonna->addWidget(ChiudiRelecomandiButton);
    colonna->addStretch();
    auto* sinistra = new QVBoxLayout();
    sinistra->addWidget(LblLista);
    sinistra->addWidget(ListaRelecomandi);
    auto* interno = new QHBoxLayout(Frame);
    interno->addLayout(sinistra, 1);
    interno->addLayout(colonna);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(Frame);
    ImpostaFontLingua({this, Frame, LblLista, ListaRelecomandi, ComandoButton[0], ComandoButton[1], ComandoButton[2],
                       ChiudiRelecomandiButton});
    CentraForm(this);
    RegistraFinestra(kIdFinestraRelecomandi, this);

    // Without a valid key that has a device, the window still opens, with an empty list. Valido
    // must come before the indexing.
    if (!gKeys.Valido(gKeyRelecomandi) || gKeys[gKeyRelecomandi].Periferica <= 0)
        return;
    for (const RigaLista& r : RigheRelecomandi(PerifericaKey(gKeyRelecomandi), gComandoRichiesto)) {
        auto* item = new QListWidgetItem(r.Testo, ListaRelecomandi);
        item->setData(Qt::UserRole, r.Dato);
    }
}

void FrmRelecomandi::Click(int n)
{
    // The test is on the current row, not on the selection; the window stays open after the beep
    // so that the operator can pick a row.
    if (!ListaRelecomandi->currentItem()) {
        Interfaccia().Beep();
        return;
    }
    // All selected rows go into one call, in list order: rows 0 and 2 selected give the data of
    // those two.
    QList<qint16> dati;
    for (int i = 0; i < ListaRelecomandi->count(); ++i)
        if (ListaRelecomandi->item(i)->isSelected())
            dati << static_cast<qint16>(ListaRelecomandi->item(i)->data(Qt::UserRole).toInt());
    EseguiRelecomandi(gKeyRelecomandi, gComandoRichiesto, n, dati);
    close();
}

// The flag lets the release run only once, even if close is called again before the deferred
// deletion. The pointer is cleared only if it still refers to this window.
void FrmRelecomandi::closeEvent(QCloseEvent* evento)
{
    if (!m_scaricata) {
        m_scaricata = true;
        if (g_istanzaFrmRelecomandi == this)
            g_istanzaFrmRelecomandi = nullptr;
        gRelecomandiAperto = 0;
        gNessunDialogoAperto = -1;
        ChiudiFinestraAttiva();
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
