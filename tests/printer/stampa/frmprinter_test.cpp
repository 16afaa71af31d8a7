/*
 * Drives the printer assignment window through the component that owns it, from four stored codes
 * to clicks on its buttons. ImpostaStampante opens the window for viewing or for editing, and
 * Finestra returns it while it exists. Results are checked on the component's codes and, after
 * Riavvia, on those kept in cfg.MDB.
 */
#include "printer/stampa/windows/frmprinter.h"
#include "tests/printer/stampa/stampa_prova.h"

#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace velkor {
namespace {

using FrmPrinterTest = prova::StampaProva;

TEST_F(FrmPrinterTest, SenzaAccessoMostraSoltanto)
{
    Stampa& s = Avvia({kStampanteLPT2, 1, 9, -1}); // printer 9 is not in the list
    s.ImpostaStampante(false);
    FrmPrinter* f = s.Finestra();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->ImpStampantiButton->isVisible());
    EXPECT_FALSE(f->ListaStampanti[0]->isEnabled());
    EXPECT_EQ(f->frmStampanti->title(), "Impostazione Stampanti");
    EXPECT_EQ(f->LblDescrTipoStampa[0]->text(), "Evento in arrivo");
    EXPECT_EQ(f->LblDescrTipoStampa[3]->text(), QString()); // the copy of destination 1 has no label

    QComboBox* lista = f->ListaStampanti[0];
    ASSERT_EQ(lista->count(), 6);
    EXPECT_EQ(lista->itemText(0), "0 LPT1");
    EXPECT_EQ(lista->itemText(2), "2 Nessuna stampante");
    EXPECT_EQ(lista->itemText(4), "4 " + Percorso("stampante1.txt"));
    // A list position is the code plus 3, because LPT1, LPT2 and no printer precede the system
    // printers: LPT2 is -2 and gives 1, printer 1 gives 4. Code 9 would give 12, past the six
    // entries.
    EXPECT_EQ(f->ListaStampanti[0]->currentIndex(), 1); // LPT2
    EXPECT_EQ(f->ListaStampanti[1]->currentIndex(), 4); // printer 1
    EXPECT_EQ(f->ListaStampanti[2]->currentIndex(), 2); // beyond the list: no printer
    EXPECT_EQ(f->ListaStampanti[3]->currentIndex(), 2);

    // A second call brings up the same window.
    s.ImpostaStampante(true);
    EXPECT_EQ(s.Finestra(), f);
    EXPECT_TRUE(f->ImpStampantiButton->isVisible());
    QTest::mouseClick(f->AnnullaStampantiButton, Qt::LeftButton);
    // The window's deletion is a posted event and no event loop runs here, so it is delivered by
    // hand; f must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s.Finestra(), nullptr);
    // Cancelling keeps the stored 9, although the list showed no printer.
    EXPECT_EQ(s.CodiceStampante(3), 9);
}

TEST_F(FrmPrinterTest, ImpostaMetteInVigoreESalva)
{
    Stampa& s = Avvia({-1, -1, 9, -1});
    s.ImpostaStampante(true);
    FrmPrinter* f = s.Finestra();
    ASSERT_NE(f, nullptr);
    f->ListaStampanti[1]->setCurrentIndex(0); // destination 2 on LPT1
    f->ListaStampanti[3]->setCurrentIndex(3); // destination 4 on printer 0, destination 1 empty
    QTest::mouseClick(f->ImpStampantiButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s.Finestra(), nullptr);
    EXPECT_EQ(s.CodiceStampante(1), 0);
    EXPECT_EQ(s.CodiceStampante(2), kStampanteLPT1);
    EXPECT_EQ(s.CodiceStampante(3), kNessunaStampante); // shown as no printer, stored so
    EXPECT_EQ(s.CodiceStampante(4), kNessunaStampante);
    // Riavvia replaces the component and reloads the codes from the database, so s is invalid from
    // here on and m_stampa is used instead.
    EXPECT_EQ(Riavvia().CodiceStampante(1), 0);
    EXPECT_TRUE(m_stampa->ApriStampante(1));
    m_stampa->ChiudiStampante(1);
}

TEST_F(FrmPrinterTest, LaFinestraNonSopravviveAlComponente)
{
    Stampa& s = Avvia({-1, -1, -1, -1});
    s.ImpostaStampante(true);
    QPointer<FrmPrinter> f = s.Finestra();
    ASSERT_TRUE(f);
    // No posted events are delivered after this, so the window must be deleted together with the
    // component for the QPointer to turn null.
    m_stampa.reset();
    EXPECT_FALSE(f);
}

} // namespace
} // namespace velkor
