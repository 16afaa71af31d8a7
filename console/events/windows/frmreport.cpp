/*
 * Shows one report read-only and prints it on request. Mostra replaces an open report window with
 * a new one and hands it to MostraTenendo together with the list it came from. The row passed in
 * is not kept: the labels and the text box hold the window's copy, and Stampa reads its lines back
 * from them. Printing ends in close(), so it leaves through closeEvent like the close button, and
 * the instance is forgotten there.
 */
#include "console/events/windows/frmreport.h"

#include "common/componenti/stampa.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<frmReport> g_istanzafrmReport;
// Opening, every printed line and closing must name the same destination.
constexpr qint16 kDestinazioneReport = 3;
} // namespace

frmReport* frmReport::Esistente()
{
    return g_istanzafrmReport;
}

frmReport* frmReport::Mostra(const RigaVerbale& verbale, QWidget* elenco)
{
    if (g_istanzafrmReport)
        g_istanzafrmReport->close();
    g_istanzafrmReport = new frmReport(verbale, elenco);
    // The list it was opened from waits, disabled, and comes back in front.
    MostraTenendo(g_istanzafrmReport, elenco);
    return g_istanzafrmReport;
}

frmReport::frmReport(const RigaVerbale& v, QWidget* elenco)
    : QWidget(nullptr, Qt::Dialog)
    , m_elenco(elenco)
{
    setObjectName(QStringLiteral("frmReport"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();
    // The report button's caption, without its chord.
    setWindowTitle(SenzaAcceleratore(lingua.Testo(731)));
    // The stored time and date are reformatted for reading; the same text later becomes the first
    // printed line.
    Label3 = new QLabel(OraDaIso(v.OraVerbale).toString(QStringLiteral("hh:mm")) + QLatin1Char(' ')
                            + DataDaIso(v.DataVerbale).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                            + v.Operatore + QLatin1Char(' ') + v.NomeOperatore,
                        this);
    Label1 = new QLabel(v.Titolo1, this);
    Label2 = new QLabel(v.Titolo2, this);
    Verbale = new QPlainTextEdit(v.Verbale, this);
    Verbale->setReadOnly(true);
    StampaButton = new QPushButton(lingua.Testo(565), this);
    ChiudiButton = new QPushButton(lingua.Testo(119), this);
    PulsanteEsc(this, ChiudiButton);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(StampaButton);
    bottoni->addWidget(ChiudiButton);
    auto* colonna = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2)})
        colonna->addWidget(w);
    colonna->addWidget(Verbale, 1);
    colonna->addLayout(bottoni);
    ImpostaFontLingua({Label3, Label1, Label2, Verbale, StampaButton, ChiudiButton});
    resize(560, 400);
    CentraForm(this);
    // A click in the text moves the focus to the close button.
    Verbale->viewport()->installEventFilter(this);
    connect(StampaButton, &QPushButton::clicked, this, &frmReport::Stampa);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
}

// Watches the viewport because a scroll area receives its mouse presses there. The press is passed
// on, so text can still be selected.
bool frmReport::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Verbale->viewport() && evento->type() == QEvent::MouseButtonPress)
        ChiudiButton->setFocus();
    return QWidget::eventFilter(oggetto, evento);
}

void frmReport::Stampa()
{
    try {
        IStampa* stampa = gStampa();
        // Without a printer object, or if opening returns false, nothing is printed and the window
        // still closes.
        if (stampa && stampa->ApriStampante(kDestinazioneReport)) {
            stampa->StampaLinea(kDestinazioneReport, 0, Label3->text(), false);
            stampa->StampaLinea(kDestinazioneReport, 0, QString(), true);
            // Printed order after the heading: the two titles, an empty line, the whole text in
            // one call, an empty line.
            for (const QString& riga : {Label1->text(), Label2->text(), QString(), Verbale->toPlainText(), QString()})
                stampa->StampaLinea(kDestinazioneReport, 0, riga, true);
            stampa->ChiudiStampante(kDestinazioneReport);
        }
    } catch (const std::exception& e) {
        // A standard exception from printing is logged and goes no further, so close() below is
        // still reached.
        LogErrore(e, QStringLiteral("error frmReport:Stampa"));
    }
    close();
}

void frmReport::closeEvent(QCloseEvent* evento)
{
    // The check keeps an older window that closes late from clearing the pointer to a newer one.
    if (g_istanzafrmReport == this)
        g_istanzafrmReport.clear();
    evento->accept();
}

} // namespace velkor
