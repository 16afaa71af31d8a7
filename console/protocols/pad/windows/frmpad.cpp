/*
 * Builds the PAD diagnostic window in code and lets other code write into it. Mostra creates the
 * window when g_frmpad is null, and the free functions at the end reach its boxes through that
 * same pointer. They do nothing while it is null, so callers need no check of their own. Text
 * still goes in while the window is hidden. Like other Qt widget code, this belongs on the
 * application's thread.
 */
#include "console/protocols/pad/windows/frmpad.h"

#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/protocols/pad/messaggi_pad.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// A QPointer turns null by itself when the widget is destroyed, so Mostra then builds a new window
// instead of using a dangling pointer.
QPointer<FRMPAD> g_frmpad;

// Lines kept in the received box: the box of a busy line never grows without end.
constexpr int kRigheRicevute = 500;

QLineEdit* Casella(QWidget* padre, const char* nome)
{
    // The parent owns the box and deletes it with the window.
    auto* casella = new QLineEdit(padre);
    casella->setObjectName(QString::fromLatin1(nome));
    return casella;
}

} // namespace

FRMPAD* FRMPAD::Mostra()
{
    if (!g_frmpad)
        g_frmpad = new FRMPAD();
    // Done at each opening, since a window that was merely hidden may still list texts from an
    // earlier load.
    g_frmpad->AggiornaMessaggi();
    g_frmpad->show();
    PortaDavanti(g_frmpad, CausaCorrente(CausaFinestra::Operatore));
    return g_frmpad;
}

FRMPAD* FRMPAD::Istanza()
{
    return g_frmpad.data();
}

FRMPAD::FRMPAD()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FRMPAD"));
    setWindowTitle(QStringLiteral("Comunicazione PAD"));

    debugout = new QPlainTextEdit(this);
    debugout->setObjectName(QStringLiteral("debugout"));
    debugout->setReadOnly(true);
    debugout->setMaximumBlockCount(kRigheRicevute);
    debugs = Casella(this, "debugs");
    DebugInput = Casella(this, "DebugInput");
    debugstato = Casella(this, "debugstato");
    CS1 = Casella(this, "CS1");
    CS2 = Casella(this, "CS2");
    Text1 = Casella(this, "Text1");
    Text2 = Casella(this, "Text2");
    Text3 = Casella(this, "Text3");
    Data1 = new QTableWidget(kNumMessaggiPAD, 1, this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setHorizontalHeaderLabels({QStringLiteral("MessaggioPAD")});
    Data1->horizontalHeader()->setStretchLastSection(true);
    Data1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    PulsanteEsc(this, Chiudi);
    Chiudi->setObjectName(QStringLiteral("Chiudi"));
    // Hidden, not destroyed: g_frmpad stays set and the boxes keep their contents.
    connect(Chiudi, &QPushButton::clicked, this, &QWidget::hide);

    auto* caselle = new QFormLayout;
    caselle->addRow(QStringLiteral("debugs"), debugs);
    caselle->addRow(QStringLiteral("DebugInput"), DebugInput);
    caselle->addRow(QStringLiteral("debugstato"), debugstato);
    caselle->addRow(QStringLiteral("CS1"), CS1);
    caselle->addRow(QStringLiteral("CS2"), CS2);
    caselle->addRow(QStringLiteral("Text1"), Text1);
    caselle->addRow(QStringLiteral("Text2"), Text2);
    caselle->addRow(QStringLiteral("Text3"), Text3);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(debugout, 2);
    colonna->addLayout(caselle);
    colonna->addWidget(Data1, 1);
    colonna->addWidget(Chiudi, 0, Qt::AlignRight);
    resize(520, 640);
}

void FRMPAD::AggiornaMessaggi()
{
    // Messages count from 1 and rows from 0, so message 1 goes to row 0. setItem takes ownership
    // of the new item and deletes the one it replaces, so refilling does not leak.
    for (int i = 1; i <= kNumMessaggiPAD; ++i)
        Data1->setItem(i - 1, 0, new QTableWidgetItem(MessaggioPAD(i)));
}

bool FrmPadVisibile()
{
    return g_frmpad && g_frmpad->isVisible();
}

void AggiungiIngressoPAD(const QString& testo)
{
    if (g_frmpad)
        g_frmpad->DebugInput->setText(g_frmpad->DebugInput->text() + testo);
}

void SvuotaIngressoPAD()
{
    if (g_frmpad)
        g_frmpad->DebugInput->clear();
}

void MostraRicevutoPAD(const QString& testo)
{
    if (g_frmpad)
        g_frmpad->debugout->appendPlainText(testo);
}

} // namespace velkor
