/*
 * Drives the event filter window through its own controls and checks what it shows, edits and
 * stores. The fixture fills the code table and gFiltri before a window opens, because the window
 * edits a working copy, gFiltriModifica. Save carries that copy to gFiltri and the configuration
 * database, while Cancel drops it. In the flag arrays -1 means on and 0 off.
 */
#include "console/events/windows/frmeventi.h"

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/suoni.h"
#include "console/events/filtri.h"
#include "tests/console/events/prova_eventi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velkor {
namespace {

class FinestraFiltri : public prova::ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), kFileCfg);
        ResetSuoni();
        // Codes 1..130; the filters cover 1..122 of those marked for them.
        Codici(130);
        // 122 is the last code the filters hold; 125 carries the same mark but lies past it, so
        // the list has to respect the range as well as the mark.
        for (qint16 c : {3, 5, 9, 122, 125})
            gCodiciEvento[c].EventoinFiltro = -1;
        ResetFiltri(gFiltri);
        gFiltri.SuonoEv[5] = 7;
        gFiltri.RipetiSuono[5] = 0;
        gFiltri.AttivaEv[5] = 2;
        gFiltri.MessEv[9] = 0;
    }
    void TearDown() override
    {
        // Tests that neither save nor cancel leave the window open; deleting it here keeps its
        // state out of the next test.
        if (FrmEventi::Aperta())
            delete FrmEventi::Istanza();
        ResetFiltri(gFiltri);
        ProvaEventi::TearDown();
    }
    // Selects exactly the given codes in the code list.
    static void Seleziona(FrmEventi* f, std::initializer_list<qint16> codici)
    {
        // The selection grows row by row, so {5, 9} passes through none, then 5, then both. A code
        // missing from the list is silently skipped.
        f->ListEV->clearSelection();
        for (int riga = 0; riga < f->ListEV->count(); ++riga) {
            QListWidgetItem* voce = f->ListEV->item(riga);
            for (qint16 c : codici)
                if (voce->data(Qt::UserRole).toInt() == c)
                    voce->setSelected(true);
        }
    }
    static void Clic(QAbstractButton* b) { b->click(); }
    // The window opened and shown, as the menu entry does.
    static FrmEventi* Apri()
    {
        FrmEventi::Mostra();
        return FrmEventi::Istanza();
    }
};

TEST_F(FinestraFiltri, ElencaICodiciFiltrabiliEIISuoni)
{
    FrmEventi* f = Apri();
    QList<int> codici;
    for (int riga = 0; riga < f->ListEV->count(); ++riga)
        codici << f->ListEV->item(riga)->data(Qt::UserRole).toInt();
    EXPECT_EQ(codici, (QList<int>{3, 5, 9, 122})); // "Evento 003" .. in name order; 125 is beyond the filters
    EXPECT_EQ(f->CodiciSelezionati(), std::vector<qint16>{3});
    // Row 0 is the plain beep and rows 1 to 20 the numbered sounds, so a stored SuonoEv of 7 is
    // row 7.
    ASSERT_EQ(f->ListaSuoni->count(), 21);
    EXPECT_EQ(f->ListaSuoni->item(1)->text(), "Sounds 1");
    EXPECT_EQ(f->ListaSuoni->item(20)->text(), "Sounds 20");
}

TEST_F(FinestraFiltri, UnCodiceMostraLeSueImpostazioniPiuCodiciNessuna)
{
    FrmEventi* f = Apri();
    Seleziona(f, {5});
    EXPECT_EQ(f->FrameImpostazioni->title(), "Evento 005");
    EXPECT_TRUE(f->CheckBeep->isChecked());
    EXPECT_EQ(f->ListaSuoni->currentRow(), 7);
    EXPECT_FALSE(f->CheckRipeti->isChecked());
    EXPECT_TRUE(f->CheckRipeti->isEnabled());
    EXPECT_TRUE(f->OptAttiva[2]->isChecked());

    // Several codes show neutral values, not those of either one: beep is unchecked and option 0
    // chosen, though code 5 has beep on and option 2.
    Seleziona(f, {5, 9});
    EXPECT_EQ(f->FrameImpostazioni->title(), "");
    EXPECT_FALSE(f->CheckBeep->isChecked());
    EXPECT_FALSE(f->CheckMessaggio->isChecked());
    EXPECT_FALSE(f->CheckStampa->isChecked());
    EXPECT_TRUE(f->CheckRipeti->isChecked());
    EXPECT_TRUE(f->OptAttiva[0]->isChecked());
    EXPECT_TRUE(f->ListaSuoni->isHidden()); // no beep: no sound to choose
    // Showing the selection changed nothing.
    EXPECT_EQ(gFiltriModifica, gFiltri);
}

TEST_F(FinestraFiltri, ModificaPerTuttiISelezionatiSalvataERiletta)
{
    FrmEventi* f = Apri();
    Seleziona(f, {3, 122});
    Clic(f->CheckStampa); // on for both
    // StampaEv starts at -1, so one click would end on the default; the second leaves a 0 that
    // proves both codes were written.
    Clic(f->CheckStampa); // and off again
    Clic(f->OptAttiva[3]);
    Seleziona(f, {5});
    f->ListaSuoni->setCurrentRow(0); // the plain beep always repeats
    EXPECT_TRUE(f->CheckRipeti->isChecked());
    EXPECT_FALSE(f->CheckRipeti->isEnabled());
    Clic(f->CheckMessaggio);
    EXPECT_EQ(gFiltri.StampaEv[3], -1); // nothing reaches gFiltri before Save

    Clic(f->SalvaButton);
    EXPECT_FALSE(FrmEventi::Aperta());
    Filtri attesi;
    ResetFiltri(attesi);
    attesi.StampaEv[3] = attesi.StampaEv[122] = 0;
    attesi.AttivaEv[3] = attesi.AttivaEv[122] = 3;
    // Set by SetUp, not edited here, like MessEv[9]: saving must keep settings the operator left
    // alone.
    attesi.AttivaEv[5] = 2;
    attesi.SuonoEv[5] = 0;
    attesi.RipetiSuono[5] = -1;
    attesi.MessEv[5] = 0;
    attesi.MessEv[9] = 0;
    EXPECT_EQ(gFiltri, attesi);
    Filtri letti;
    LoadFiltri(letti);
    EXPECT_EQ(letti, gFiltri);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(FinestraFiltri, AnnullaScartaLaCopiaDiLavoro)
{
    const Filtri prima = gFiltri;
    FrmEventi* f = Apri();
    // Code 3 is selected on opening, so this click makes a real edit for Cancel to discard.
    Clic(f->CheckBeep);
    Clic(f->AnnullaButton);
    EXPECT_FALSE(FrmEventi::Aperta());
    EXPECT_EQ(gFiltri, prima);
    EXPECT_EQ(SnapshotConfig(gPathApp).Eof(), true); // nothing stored
}

TEST_F(FinestraFiltri, PredefinitiSalvatiDallaFinestra)
{
    ResetFiltri(gFiltri);
    Clic(Apri()->SalvaButton);
    const Recordset rs = SnapshotConfig(gPathApp);
    // Each column stores one character per code 1..122, including codes the window does not list.
    for (const char* colonna : {"AttivaEv", "BeepEv", "MessEv", "StampaEv", "SuonoEv", "RipetiSuono"})
        EXPECT_EQ(rs.Testo(colonna).size(), 122) << colonna;
}

} // namespace
} // namespace velkor
