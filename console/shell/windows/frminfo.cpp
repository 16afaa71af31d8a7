/*
 * Shows a small fixed-size window with the product name, the release and the date of the running
 * program, and holds the main window for as long as it is open. Mostra builds the window,
 * registers the hold and records the window in g_aperta; closeEvent gives the main window back and
 * clears the record. The captions are filled one at a time, so a failure in one does not stop the
 * window from opening.
 */
#include "console/shell/windows/frminfo.h"

#include "common/windows/custode_finestre.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/base/versione.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The window opened last. Mostra does not look at it first, so each call creates another window
// and replaces this pointer.
QPointer<FrmInfo> g_aperta;

constexpr int kPuntiTitolo = 48;

// Each caption on its own: a failure leaves that caption empty.
template <typename F>
void Passo(F&& f)
{
    // Whatever is thrown is dropped here, so the constructor goes on with the next caption;
    // statements of the same step after the throw are skipped.
    try {
        f();
    } catch (...) {
    }
}
} // namespace

FrmInfo* FrmInfo::Mostra(QWidget* principale)
{
    auto* info = new FrmInfo(principale);
    TieniFinoAllaChiusura(info, principale);
    g_aperta = info;
    info->show();
    return info;
}

FrmInfo* FrmInfo::Aperta()
{
    return g_aperta.data();
}

FrmInfo::FrmInfo(QWidget* principale)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_principale(principale)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    Titolo = new QLabel(QStringLiteral("VELKOR"), cornice);
    Titolo->setObjectName(QStringLiteral("Titolo"));
    Titolo->setAlignment(Qt::AlignCenter);
    QFont grande = Titolo->font();
    grande.setPointSize(kPuntiTitolo);
    Titolo->setFont(grande);
    // Both slots exist before the loop, which fills them by index. The layout below places the
    // release, element 1, above the date, element 0.
    Pannello.assign(2, nullptr);
    for (int i : {1, 0}) {
        Pannello[i] = new QLabel(cornice);
        Pannello[i]->setObjectName(QStringLiteral("Pannello(%1)").arg(i));
        Pannello[i]->setFrameShape(QFrame::Panel);
        Pannello[i]->setFrameShadow(QFrame::Sunken);
        Pannello[i]->setAlignment(Qt::AlignCenter);
    }
    auto* dentro = new QVBoxLayout(cornice);
    dentro->addWidget(Titolo);
    dentro->addWidget(Pannello[1]);
    dentro->addWidget(Pannello[0]);
    ChiudiButton = new QPushButton(this);
    PulsanteEsc(this, ChiudiButton);
    ChiudiButton->setObjectName(QStringLiteral("ChiudiButton"));
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(cornice);
    colonna->addWidget(ChiudiButton, 0, Qt::AlignRight);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);

    Passo([this] {
        TestiLingua& testi = TestiLingua::Istanza();
        ChiudiButton->setText(testi.Testo(119));
        // The tool tip of the toolbar button that opens the window.
        setWindowTitle(testi.Testo(454));
        // An empty font name leaves the button's default family; otherwise only the family changes
        // and the size stays.
        if (const QString famiglia = testi.FontName(); !famiglia.isEmpty()) {
            QFont carattere = ChiudiButton->font();
            carattere.setFamily(famiglia);
            ChiudiButton->setFont(carattere);
        }
    });
    Passo([this] {
        Pannello[1]->setText(QStringLiteral("Rel. %1.%2.%3").arg(kVersioneMaggiore).arg(kVersioneMinore).arg(kVersioneRevisione));
    });
    // The date of the program file that is running.
    Passo([this] {
        const QFileInfo programma(QCoreApplication::applicationFilePath());
        // When the path does not lead to an existing file the date caption stays empty.
        if (programma.exists())
            Pannello[0]->setText(QLocale().toString(programma.lastModified().date(), QLocale::LongFormat));
    });
    // Sized only now that the texts are in, since the size hint follows them; the centring comes
    // last, on the final size.
    adjustSize();
    setFixedSize(sizeHint());
    Passo([this] { CentraForm(this); });
}

void FrmInfo::closeEvent(QCloseEvent* evento)
{
    // Null when no main window was given or when it has been destroyed meanwhile; there is then
    // nothing to give back.
    if (m_principale) {
        // Enabled and focused again, also where no window manager gives the focus back.
        RestituisciFinestra(m_principale);
    }
    // Cleared only if no later window has taken the record. Deletion comes after this event, so
    // without the clear Aperta could still return a window that is closing.
    if (g_aperta == this)
        g_aperta.clear();
    evento->accept();
}

} // namespace velkor
