// The archive list window over a real result: paging buttons, the same lines
// read again from each page's remembered start, and a report shown and
// printed on destination 3.
#include "console/events/windows/frmelenco.h"

#include "console/base/stato_console.h"
#include "console/events/elenco_archivio.h"
#include "console/events/orologio_eventi.h"
#include "console/events/verbali.h"
#include "console/events/windows/frmreport.h"
#include "common/platform/schema.h"
#include "tests/console/events/prova_ricerca_archivio.h"
#include "tests/support/pila_finestre.h"
#include "tests/support/stampa_finta.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <QPushButton>

namespace velkor {
namespace {

// Runs the list window against rows the tests insert themselves. A test fills a table, builds the
// criteria so that a result is open, and only then calls Mostra, which reads that result; the
// checks go through the window's own widgets. The criteria, the window stack and the choice
// between events and reports are kept outside the window, so the order of these calls matters and
// TearDown closes whatever window a test leaves open.
class FinestraElenco : public prova::ProvaRicercaArchivio {
protected:
    void TearDown() override
    {
        if (FrmElenco* f = FrmElenco::Esistente())
            f->close();
        // Deferred deletes wait for an event loop, and none runs between tests. Sending them here
        // destroys the window before the base class tears down, so the next test doesn't find the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProvaRicercaArchivio::TearDown();
    }
    // Inserts n events on one date, a minute apart, with the row's number as zone: row 51 is
    // 00:51, zone 51. Rows therefore differ, and comparing pages means something. QTime wraps at
    // midnight, so times would repeat from row 1440 on.
    void Righe(int n)
    {
        Database db = Database::Apri(gPathDati, QStringLiteral("evtres.mdb"));
        for (int i = 1; i <= n; ++i)
            db.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, TipoEvento, NumZona, stato, "
                                      "OperatoreEvento) VALUES ('2026-12-05', ?, 5, ?, 1, '0000')"),
                       {QTime(0, 0).addSecs(i * 60), i});
    }
    // Copies the texts out, because paging refills the same list widget and a page can only be
    // compared later from a copy.
    static QStringList Linee(const FrmElenco* f)
    {
        QStringList linee;
        for (int i = 0; i < f->Elenco->count(); ++i)
            linee << f->Elenco->item(i)->text();
        return linee;
    }
};

TEST_F(FinestraElenco, CinquantaRigheUnaPagina)
{
    // Exactly one full page: the boundary at which no second page may be offered.
    Righe(50);
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    FrmElenco* f = FrmElenco::Mostra({});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Elenco->count(), 50);
    EXPECT_FALSE(f->CmdPagAvanti->isVisible());
    EXPECT_FALSE(f->CmdPagIndietro->isVisible());
    EXPECT_FALSE(f->MostraVerbale->isVisible());
}

TEST_F(FinestraElenco, RiempieLoSchermoHaIlTitoloERestaSullaPilaSottoUnAltraFinestra)
{
    Righe(3);
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    // Start from an empty stack, so that the depth of 0 checked after close can only mean the
    // window took its own entry off.
    ResetStackFinestre();
    FrmElenco* f = FrmElenco::Mostra({});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), f->FrmElencoArchivio->title());
    // Needed beside the equality above, which two empty titles would also satisfy.
    EXPECT_FALSE(f->windowTitle().isEmpty());
    EXPECT_EQ(f->geometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    prova::ControllaRestituzione(kIdFinestraElenco, f);
    f->close();
    EXPECT_EQ(gProfonditaStack, 0);
    ResetStackFinestre();
}

TEST_F(FinestraElenco, CinquantunoRigheDuePagineEAvantiIndietro)
{
    // One row past the page size: 50 lines on the first page and 1 on the second.
    Righe(51);
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    FrmElenco* f = FrmElenco::Mostra({});
    ASSERT_NE(f, nullptr);
    const QStringList prima = Linee(f);
    EXPECT_EQ(prima.size(), 50);
    EXPECT_TRUE(f->CmdPagAvanti->isVisible());
    f->CmdPagAvanti->click();
    EXPECT_EQ(f->Elenco->count(), 1);
    EXPECT_FALSE(f->CmdPagAvanti->isVisible());
    EXPECT_TRUE(f->CmdPagIndietro->isVisible());
    f->CmdPagIndietro->click();
    EXPECT_EQ(Linee(f), prima);
    EXPECT_FALSE(f->CmdPagIndietro->isVisible());
    EXPECT_EQ(gStampaInCorso, 0);
}

TEST_F(FinestraElenco, AvantiFinoAllaTerzaIndietroEAncoraAvanti)
{
    // 120 rows make pages of 50, 50 and 20, so going back twice crosses a middle page and going
    // forward again must find the same starts.
    Righe(120);
    ASSERT_TRUE(BuildCriteriaRicerca(CriteriRicerca()));
    FrmElenco* f = FrmElenco::Mostra({});
    ASSERT_NE(f, nullptr);
    QList<QStringList> pagine{Linee(f)};
    f->CmdPagAvanti->click();
    pagine << Linee(f);
    f->CmdPagAvanti->click();
    pagine << Linee(f);
    EXPECT_EQ(pagine[2].size(), 20);
    f->CmdPagIndietro->click();
    f->CmdPagIndietro->click();
    EXPECT_EQ(Linee(f), pagine[0]);
    f->CmdPagAvanti->click();
    EXPECT_EQ(Linee(f), pagine[1]);
    f->CmdPagAvanti->click();
    EXPECT_EQ(Linee(f), pagine[2]);
}

TEST_F(FinestraElenco, VerbaleTrovatoPerPerifericaEStampatoSullaTre)
{
    // Fixed before the reports are saved, since the printed heading must read 10:30 05/12/2026.
    ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 5), QTime(10, 30)); });
    gArchivioVerbali = CreaDatabaseDaSchema(m_dir.path(), kFileVerbali);
    // As the acknowledgement window saves it.
    ASSERT_TRUE(SaveVerbale(1, 23, QStringLiteral("Banca centro"), QStringLiteral("Allarme zona 3"),
                            QStringLiteral("Chiamata la vigilanza"), QStringLiteral("0001")));
    // Differs in device number, 24 against 23, so a count of 1 below shows that the criteria
    // filter on it.
    ASSERT_TRUE(SaveVerbale(1, 24, QStringLiteral("Posta"), QStringLiteral("Guasto"), QString(), QStringLiteral("0001")));
    CriteriRicerca c;
    c.ClienteTutti = false;
    c.Periferica = std::make_pair(qint16(1), qint16(23));
    ASSERT_TRUE(BuildCriteriaRicercaVerbali(c));
    // Set before Mostra: the list then holds reports and offers the button that stays hidden in
    // the events test.
    gElencoVerbali = true;
    // The report is saved with operator code 0001 alone; the name in the printed heading comes
    // from this list.
    FrmElenco* f = FrmElenco::Mostra({QStringLiteral("0001 Rossi Mario")});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Elenco->count(), 1);
    EXPECT_TRUE(f->MostraVerbale->isVisible());

    f->MostraVerbale->click(); // nothing selected: nothing happens
    EXPECT_EQ(frmReport::Esistente(), nullptr);
    f->Elenco->setCurrentRow(0);
    f->MostraVerbale->click();
    frmReport* report = frmReport::Esistente();
    ASSERT_NE(report, nullptr);
    // Titled as the report button, without its chord's mark.
    EXPECT_FALSE(report->windowTitle().contains(QLatin1Char('&'))) << report->windowTitle().toStdString();
    EXPECT_FALSE(f->isEnabled());
    // The report holds the list: the desktop keeps it directly above the list.
    ASSERT_NE(report->windowHandle(), nullptr);
    EXPECT_EQ(report->windowHandle()->transientParent(), f->windowHandle());
    // A click in the text hands the focus to the close button.
    QTest::mouseClick(report->Verbale->viewport(), Qt::LeftButton);
    EXPECT_EQ(report->focusWidget(), report->ChiudiButton);

    prova::StampaFinta stampa;
    SetStampa(&stampa);
    report->StampaButton->click();
    // Printing also closes the report; once its deferred delete is sent, the list must be enabled
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmReport::Esistente(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    // The heading comes first, then place, event and operator's text, with empty lines after the
    // heading, the event and the text.
    EXPECT_EQ(stampa.righe, (QStringList{"3|0|10:30 05/12/2026 0001 Rossi Mario|0", "3|0||1", "3|0|Banca centro|1",
                                          "3|0|Allarme zona 3|1", "3|0||1", "3|0|Chiamata la vigilanza|1", "3|0||1"}));
}

} // namespace
} // namespace velkor
