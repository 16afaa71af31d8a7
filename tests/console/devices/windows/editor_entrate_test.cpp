/*
 * Drives the entry editor through its widgets as a user would and checks the list it edits. An
 * entry is built in steps, event, then peripheral, then a sensor if the event has a zone, and is
 * stored when the last step is confirmed. The editor works directly on m_voci and m_numAuto, which
 * the fixture hands it in Apri, so the tests compare that table with the rows of the grid. A
 * removed entry stays in the table with code -1, which is why grid rows and table indexes drift
 * apart.
 */
#include "console/devices/windows/editor_entrate.h"

#include "tests/console/devices/prova_entrate.h"
#include "tests/support/testo_gtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

// The entry tab alone, bound to a work copy's entries.
class EditorEntrateTest : public ProvaEntrate {
protected:
    void Apri(bool conPreset = false)
    {
        m_editor = std::make_unique<EditorEntrate>(conPreset);
        // Shown before any check, because isVisible is false for the children of a hidden widget.
        m_editor->show();
        m_editor->Carica(&m_voci, &m_numAuto);
    }

    static void Scegli(QComboBox* lista, const QString& testo)
    {
        // findText gives -1 for a text not in the list, and setting that index would silently
        // clear the selection.
        const int i = lista->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        lista->setCurrentIndex(i);
    }

    // The event and peripheral steps: Add, the code, OK, the row, OK.
    void EventoEPeriferica(qint16 codice, const QString& periferica)
    {
        m_editor->AggiungiButton->click();
        m_editor->ListaEventi->setCurrentIndex(m_editor->ListaEventi->findData(codice));
        m_editor->OkEventiButton->click();
        Scegli(m_editor->ListaPeriferiche, periferica);
        m_editor->OkPerifericaButton->click();
    }

    static QStringList Voci(const QComboBox* lista)
    {
        QStringList testi;
        for (int i = 0; i < lista->count(); ++i)
            testi << lista->itemText(i);
        return testi;
    }

    QStringList Riga(int r) const
    {
        QStringList celle;
        for (int c = 0; c < m_editor->GridAuto->columnCount(); ++c)
            celle << m_editor->GridAuto->item(r, c)->text();
        return celle;
    }

    std::unique_ptr<EditorEntrate> m_editor;
    Tabella1<TAutoAttivazione> m_voci;
    qint16 m_numAuto = 0;
};

struct SceltaPannello {
    const char* nome;
    const char* periferica;   // the peripheral row chosen
    QStringList sensori;      // the sensor rows offered
    const char* sensore;      // the sensor row chosen
    TAutoAttivazione entrata; // the entry stored
};

void PrintTo(const SceltaPannello& p, std::ostream* os)
{
    *os << p.nome;
}

class SceltaPerTipoTest : public EditorEntrateTest, public ::testing::WithParamInterface<SceltaPannello> {};

// A zone event on each kind of panel: the three steps and the entry they store.
TEST_P(SceltaPerTipoTest, LeTreFasiRegistranoLEntrata)
{
    const SceltaPannello& p = GetParam();
    Apri();
    EXPECT_EQ(Voci(m_editor->ListaPeriferiche),
              (QStringList{"Tutte", "001 Centrale 1", "007 Centrale 7 Generale", "007 Centrale 7 Uffici",
                           "007 Centrale 7 Magazzino", "011 Centrale 11 Ricevitore"}));
    m_editor->AggiungiButton->click();
    EXPECT_TRUE(m_editor->FrmEventi->isVisible());
    EXPECT_FALSE(m_editor->GridAuto->isVisible());
    EXPECT_FALSE(m_editor->AggiungiButton->isVisible());
    m_editor->AnnullaEventiButton->click();
    EXPECT_FALSE(m_editor->FrmEventi->isVisible());

    EventoEPeriferica(12, QString::fromUtf8(p.periferica));
    EXPECT_FALSE(m_editor->ListaPeriferiche->isEnabled());
    ASSERT_TRUE(m_editor->FrmSensore->isVisible());
    EXPECT_EQ(Voci(m_editor->ListaSensori), p.sensori);
    Scegli(m_editor->ListaSensori, QString::fromUtf8(p.sensore));
    m_editor->OkSensoreButton->click();

    ASSERT_EQ(m_numAuto, 1);
    EXPECT_EQ(m_voci[1], p.entrata);
    EXPECT_FALSE(m_editor->FrmSensore->isVisible());
    EXPECT_TRUE(m_editor->GridAuto->isVisible());
    EXPECT_TRUE(m_editor->ListaEventi->isEnabled());
    EXPECT_TRUE(m_editor->ListaPeriferiche->isEnabled());
    EXPECT_EQ(Riga(0), (QStringList{"1", GetDescrEvento(12), QString::fromUtf8(p.periferica), QString::fromUtf8(p.sensore)}));
    EXPECT_EQ(gRigheAuto, 1);
}

// The entry's numbers are event, peripheral, sector, sensor and preset. Choosing "007 Centrale 7
// Uffici" and "004 Scale" thus stores {12, 7, 12, 4, 0}, where the second 12 is the sector; a
// choice of "Tutte" is stored as 0. The last argument names the test instances, and googletest
// wants those names unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Tipi, SceltaPerTipoTest,
    ::testing::Values(
        SceltaPannello{"Tipo0", "001 Centrale 1", {"Tutte", "001 Porta", "003 Finestra"}, "003 Finestra", {12, 1, 0, 3, 0}},
        SceltaPannello{"Tipo7", "007 Centrale 7 Uffici", {"Tutte", "001 Ingresso", "004 Scale"}, "004 Scale", {12, 7, 12, 4, 0}},
        SceltaPannello{"Tipo11", "011 Centrale 11 Ricevitore", {"Tutte"}, "Tutte", {12, 11, 0, 0, 0}},
        SceltaPannello{"Tutte", "Tutte", {"Tutte"}, "Tutte", {12, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SceltaPannello>& info) { return std::string(info.param.nome); });

TEST_F(EditorEntrateTest, UnCodiceSenzaZonaSaltaIlSensore)
{
    Apri();
    EventoEPeriferica(53, QStringLiteral("007 Centrale 7 Magazzino"));
    EXPECT_FALSE(m_editor->FrmSensore->isVisible());
    ASSERT_EQ(m_numAuto, 1);
    // An event without a zone stores sensor -1, which the grid shows as an empty cell; 0 would
    // mean all sensors.
    EXPECT_EQ(m_voci[1], Entrata(53, 7, 31, -1));
    EXPECT_EQ(Riga(0).last(), QString());
}

TEST_F(EditorEntrateTest, TogliereLUltimaRigaNascondeLaGriglia)
{
    Apri();
    EventoEPeriferica(53, QStringLiteral("Tutte"));
    EXPECT_FALSE(m_editor->TogliButton->isEnabled());
    m_editor->GridAuto->setCurrentCell(0, 2);
    ASSERT_TRUE(m_editor->TogliButton->isEnabled());
    m_editor->TogliButton->click();
    // Removing marks the entry with -1 and keeps its place, so the numbers of the others do not
    // shift.
    EXPECT_EQ(m_voci[1].TipoEvento, -1);
    EXPECT_FALSE(m_editor->GridAuto->isVisible());
    EXPECT_FALSE(m_editor->TogliButton->isEnabled());
    EXPECT_EQ(gRigheAuto, 0);

    // The next entry takes the first row again; a second one is appended.
    EventoEPeriferica(53, QStringLiteral("001 Centrale 1"));
    EventoEPeriferica(53, QStringLiteral("Tutte"));
    EXPECT_EQ(m_editor->GridAuto->rowCount(), 2);
    // The first column is the table index: entry 1 is gone, so the two new ones are 2 and 3,
    // though they fill grid rows 0 and 1.
    EXPECT_EQ(Riga(0).first(), QStringLiteral("2"));
    EXPECT_EQ(Riga(1).first(), QStringLiteral("3"));
    // With two rows the row chosen goes.
    m_editor->GridAuto->setCurrentCell(0, 1);
    m_editor->TogliButton->click();
    EXPECT_EQ(m_editor->GridAuto->rowCount(), 1);
    EXPECT_EQ(Riga(0).first(), QStringLiteral("3"));
    EXPECT_EQ(m_voci[2].TipoEvento, -1);
    // Removed entries are counted too, so the number is still 3 after two removals.
    EXPECT_EQ(m_numAuto, 3);
}

TEST_F(EditorEntrateTest, LeEntrateRegistrateMostranoISuoiTesti)
{
    m_voci.Aggiungi(Entrata(12, 0, 0, 0));
    // Already removed: it gets no row, but the next entry keeps number 3.
    m_voci.Aggiungi(Entrata(-1, 7, 12, 1));
    m_voci.Aggiungi(Entrata(12, 7, 12, 3));
    m_numAuto = 3;
    Apri();
    ASSERT_EQ(gRigheAuto, 2);
    EXPECT_EQ(Riga(0), (QStringList{"1", GetDescrEvento(12), "Tutte", "Tutti"}));
    // Sensor 3 is not among those of panel 7, sector 12 (1 and 4), so its name is given as
    // unknown.
    EXPECT_EQ(Riga(1), (QStringList{"3", GetDescrEvento(12), "007-12 Centrale 7 Uffici", "003 Sconosciuto"}));
}

TEST_F(EditorEntrateTest, UnaSceltaMancanteSuonaENonCambiaNulla)
{
    // With the flag cleared on each code the event list has nothing to offer, so OK finds no
    // selection.
    for (CodiceEvento& c : gCodiciEvento)
        c.EventoinAttivazione = 0;
    Apri();
    m_editor->AggiungiButton->click();
    m_editor->OkEventiButton->click();
    EXPECT_EQ(m_beep, 1);
    EXPECT_FALSE(m_editor->FrmPeriferica->isVisible());
    EXPECT_EQ(m_numAuto, 0);
}

TEST_F(EditorEntrateTest, LaColonnaDelPresetDelleTelecamere)
{
    Apri(true);
    ASSERT_EQ(m_editor->GridAuto->columnCount(), 5);
    m_editor->AggiungiButton->click();
    EXPECT_TRUE(m_editor->NumPreset->isVisible());
    m_editor->NumPreset->setText(QStringLiteral("5"));
    m_editor->AnnullaEventiButton->click();
    EXPECT_FALSE(m_editor->NumPreset->isVisible());
    EventoEPeriferica(53, QStringLiteral("Tutte"));
    // The 5 was typed before the cancel and not again: cancelling hides the field but keeps its
    // text.
    EXPECT_EQ(m_voci[1].NumPreset, 5);
    EXPECT_EQ(Riga(0).mid(0, 2), (QStringList{"1", "005"}));
    // A preset that is not a number keeps the last one, with a beep.
    m_editor->AggiungiButton->click();
    m_editor->NumPreset->setText(QStringLiteral("x"));
    // This clicks Add a second time; click() works on a hidden button as long as it is enabled,
    // and the "x" must survive it to cause the beep.
    EventoEPeriferica(53, QStringLiteral("Tutte"));
    EXPECT_EQ(m_voci[2].NumPreset, 5);
    EXPECT_EQ(m_beep, 1);
}

} // namespace
} // namespace velkor::prova
