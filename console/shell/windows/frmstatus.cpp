/*
 * Keeps one progress window for long operations and drives it through free functions. MostraStatus
 * and ImpostaStatus create it when needed, while ValoreStatus and NascondiStatus only use one that
 * already exists. Hiding keeps the object for the next operation.
 */
#include "console/shell/windows/frmstatus.h"

#include "console/shell/finestra_status.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<frmstatus> g_istanzafrmstatus;
constexpr int kLarghezza = 320;
} // namespace

frmstatus* frmstatus::Istanza()
{
    if (!g_istanzafrmstatus)
        g_istanzafrmstatus = new frmstatus();
    return g_istanzafrmstatus;
}

frmstatus* frmstatus::Esistente()
{
    return g_istanzafrmstatus.data();
}

frmstatus::frmstatus()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmstatus"));
    Status = new QProgressBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setRange(0, 100);
    Status->setValue(0);
    (new QVBoxLayout(this))->addWidget(Status);
    setMinimumWidth(kLarghezza);
    adjustSize();
}

void MostraStatus(const QString& titolo)
{
    frmstatus* f = frmstatus::Istanza();
    f->setWindowTitle(titolo);
    // The instance is reused, so the gauge may still hold the last operation's value.
    f->Status->setValue(0);
    f->show();
    CentraForm(f);
}

void ImpostaStatus(int valore)
{
    frmstatus* f = frmstatus::Istanza();
    // QProgressBar ignores values outside its range, so they are clamped first: 130 shows 100 and
    // -5 shows 0.
    f->Status->setValue(qBound(0, valore, 100));
    // Painted at once, because an operation that keeps the thread busy would delay an ordinary
    // update.
    f->Status->repaint();
}

int ValoreStatus()
{
    const frmstatus* f = frmstatus::Esistente();
    return f ? f->Status->value() : 0;
}

void NascondiStatus()
{
    if (frmstatus* f = frmstatus::Esistente())
        f->hide();
}

} // namespace velkor
