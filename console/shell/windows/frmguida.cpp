/*
 * Finds the help page for the current language and shows it in a single reusable browser window.
 * MostraGuida is the entry point: it builds the name, looks for the file and either reports it
 * missing or passes the path and the anchor to FrmGuida::Mostra. The window deletes itself on
 * closing, and the next request then builds another.
 */
#include "console/shell/windows/frmguida.h"

#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/messaggio_finestra.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Goes null by itself when the window is destroyed, so Aperta returns null and Mostra knows to
// create a new one.
QPointer<FrmGuida> g_istanzaFrmGuida;

const QString kAncoraPrincipale = QStringLiteral("5");
constexpr qint16 kTestoGuidaMancante = 734;
constexpr int kErroreFileMancante = 53;

} // namespace

QString FileGuida()
{
    // Language 1 gives "Kord1.html"; the 1 stands unless the next call changes it.
    qint16 lingua = 1;
    TestiLingua::Istanza().Lingua(lingua);
    return QStringLiteral("Kord%1.html").arg(lingua);
}

void MostraGuida()
{
    const QString nome = FileGuida();
    const QString percorso = Database::TrovaFile(gPathApp, nome);
    if (percorso.isEmpty()) {
        LogErrore(0, 0, kErroreFileMancante, QStringLiteral("help file missing: ") + nome);
        // Not modal: the console's ticks go on while the operator reads it.
        QMessageBox* messaggio = NuovoMessaggio(
            nullptr, QMessageBox::Information, TestiLingua::Istanza().Testo(kTestoGuidaMancante) + QLatin1Char(' ') + nome);
        messaggio->setObjectName(QStringLiteral("GuidaMancante"));
        // show() returns at once and no pointer is kept, so the box has to free itself when the
        // operator closes it.
        messaggio->setAttribute(Qt::WA_DeleteOnClose);
        messaggio->show();
        return;
    }
    FrmGuida::Mostra(percorso, kAncoraPrincipale);
}

FrmGuida* FrmGuida::Aperta()
{
    return g_istanzaFrmGuida.data();
}

FrmGuida* FrmGuida::Mostra(const QString& file, const QString& ancora)
{
    if (!g_istanzaFrmGuida)
        g_istanzaFrmGuida = new FrmGuida();
    // The page is loaded before the scroll because the anchor is looked up in the document
    // currently held. An open window goes through the same two steps, so it returns to the
    // requested topic.
    g_istanzaFrmGuida->Testo->setSource(QUrl::fromLocalFile(file));
    g_istanzaFrmGuida->Testo->scrollToAnchor(ancora);
    g_istanzaFrmGuida->show();
    PortaDavanti(g_istanzaFrmGuida, CausaCorrente(CausaFinestra::Operatore));
    return g_istanzaFrmGuida;
}

FrmGuida::FrmGuida()
{
    setObjectName(QStringLiteral("FrmGuida"));
    setAttribute(Qt::WA_DeleteOnClose);
    Testo = new QTextBrowser(this);
    Testo->setObjectName(QStringLiteral("Testo"));
    Testo->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Testo);
    setWindowTitle(QStringLiteral("?"));
    resize(640, 480);
    CentraForm(this);
}

} // namespace velkor
