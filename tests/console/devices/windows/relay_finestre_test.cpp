/*
 * Drives the relay list and its point editor from the main window, and checks that edits reach the
 * loaded cards, the Relay table and the output register. Carica seeds and loads the cards, and
 * must run before Apri opens a line. Salva stores the editor and delivers its deferred deletion,
 * so the editor pointer is not used afterwards. Evento then raises event 12 on sector 2 of panel
 * 7, TickTimFenlo moves running pulses on, and Acceso reads the point back.
 */
#include "console/base/interfaccia.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/devices/windows/frmimprelay.h"
#include "console/devices/windows/frmlrelay.h"
#include "console/events/pesca_evento.h"
#include "console/installation/liste_periferiche.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/devices/prova_relay.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include "tests/support/testo_gtest.h"

#include <gtest/gtest.h>
#include <memory>

namespace velkor::prova {
namespace {

// The relay point windows from the main window's relaymnu: card id 4 first
// and card id 2 second in table Fenlo (24 points each), panel 7 (type 1,
// sectors 1 and 2) bound to slot 1 and listed among all peripherals.
class RelayFinestreTest : public ProvaRelay {
protected:
    void SetUp() override
    {
        ProvaRelay::SetUp();
        auto rec = Periferica(7, 1, {1, 2});
        rec->Settori[2].Descrizione = QStringLiteral("Uffici");
        Lega(*rec, m_link, 1);
        // Copied after the sector has its name and the peripheral its link, so the listed entry
        // carries both.
        CopyPeriferica(*rec, NuovaVoceListaTotale());
        InitStatoLink();
        // The key of panel 7, sector 2, under which Evento raises its event.
        m_settore2 = KeySettore(7, 2);
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
    }
    void TearDown() override
    {
        // The editor closes before the list it was opened from. The casts give both pointers the
        // one type the braced list needs.
        for (QWidget* w : {static_cast<QWidget*>(FrmImpRelay::Esistente()), static_cast<QWidget*>(FrmLRelay::Esistente())})
            if (w)
                w->close();
        m_principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The beep callback captures this fixture, so it is dropped before the fixture goes away.
        ResetInterfaccia();
        ProvaRelay::TearDown();
    }

    void Carica(const QList<QPair<QString, QVariantList>>& righe = {})
    {
        QList<QPair<QString, QVariantList>> tutte{Fenlo(4, 1, "&H300", 5, 0), Fenlo(2, 1, "&H310", 5, 1)};
        tutte += righe;
        SeminaRelay(tutte);
        CaricaRelay();
        // Forgets the calls made while seeding and loading, so that only later ones are on record.
        m_io->SvuotaChiamate();
    }

    // The list from relaymnu and the editor of the line `inizio`.
    FrmImpRelay* Apri(const QString& inizio)
    {
        // The menu is used only for the first line; with the list already there, a further call
        // just selects another one.
        if (!FrmLRelay::Esistente())
            m_principale->relaymnu->trigger();
        FrmLRelay* lista = FrmLRelay::Esistente();
        if (!lista)
            return nullptr;
        QListWidget* righe = lista->ListaRelays;
        for (int i = 0; i < righe->count(); ++i)
            if (righe->item(i)->text().startsWith(inizio))
                righe->setCurrentRow(i);
        lista->ApriRelayButton->click();
        return FrmImpRelay::Esistente();
    }

    // An entry for code 12 on panel 7, sector 2, all sensors.
    static void Entrata12(EditorEntrate* e)
    {
        e->AggiungiButton->click();
        e->ListaEventi->setCurrentIndex(e->ListaEventi->findData(12));
        e->OkEventiButton->click();
        // The row text is made of the three-digit code, the panel's description and the sector's:
        // "Uffici" is the name given in SetUp.
        e->ListaPeriferiche->setCurrentIndex(e->ListaPeriferiche->findText(QStringLiteral("007 Centrale 7 Uffici")));
        e->OkPerifericaButton->click();
        // Confirmed without choosing a sensor, which leaves the entry valid for all of them.
        e->OkSensoreButton->click();
    }

    void Evento()
    {
        // The event is marked as present on the sector before the activation runs.
        gKeys[m_settore2].StatoEventi[12] = -1;
        AttivaSuEvento(m_settore2, 12, QStringLiteral("N"), 0);
    }

    static void Salva(FrmImpRelay* f)
    {
        f->RegistraRelayButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A count in "Relay.MDB".
    int Valore(const QString& sql) const
    {
        Recordset rs = Database::Apri(Percorso({}), kFileRelay).Snapshot(sql);
        // -1 means that the query gave no row, which keeps it apart from a count of 0.
        return rs.Eof() ? -1 : rs.Campo(rs.Colonne().first()).toInt();
    }

    // Point 1 is bit 0 of the register: for point 3 the value is shifted right by 2 and the lowest
    // bit is tested.
    bool Acceso(qint16 punto) const { return (m_io->Registro(1, 0, 0) >> (punto - 1)) & 1; }

    std::unique_ptr<frmbase> m_principale;
    qint16 m_settore2 = 0;
    int m_beep = 0;
};

TEST_F(RelayFinestreTest, OgniRigaApreIlPuntoDellaSuaScheda)
{
    Carica();
    m_principale->relaymnu->trigger();
    FrmLRelay* lista = FrmLRelay::Esistente();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(m_principale->isEnabled());
    // Two cards of 24 points each. Lines are sorted by card id, so card 2 fills rows 0 to 23 and
    // card 4 starts at row 24, although card 4 is loaded first.
    ASSERT_EQ(lista->ListaRelays->count(), 48);
    EXPECT_EQ(lista->ListaRelays->item(0)->text(), QStringLiteral("02-001 Relay 001"));
    EXPECT_EQ(lista->ListaRelays->item(24)->text(), QStringLiteral("04-001 Relay 001"));

    struct Caso {
        const char* riga;
        qint16 scheda;
    };
    // The second number is the card's place in gSchedeRelay, not its id: id 2 is the second card,
    // id 4 the first. Mixing up list order and load order would write the description to the wrong
    // card.
    for (const Caso& c : {Caso{"02-003", 2}, Caso{"04-003", 1}}) {
        FrmImpRelay* f = Apri(QString::fromLatin1(c.riga));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(lista->isEnabled());
        EXPECT_EQ(f->PanelRelays->title(), QStringLiteral(" ") + c.riga + QStringLiteral(" Relay 003"));
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.riga) + QStringLiteral(" Relay 003"));
        f->Descrizione->setText(QStringLiteral("Scheda %1").arg(c.scheda));
        Salva(f);
        EXPECT_TRUE(lista->isEnabled());
        EXPECT_EQ(gSchedeRelay[c.scheda].Relays[3].Descrizione, QStringLiteral("Scheda %1").arg(c.scheda));
    }
    EXPECT_TRUE(lista->ListaRelays->findItems(QStringLiteral("02-003 Scheda 2"), Qt::MatchExactly).size() == 1);

    // No line chosen: a beep.
    lista->ListaRelays->clearSelection();
    lista->ApriRelayButton->click();
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(FrmImpRelay::Esistente(), nullptr);
    lista->ChiudiButton->click();
    EXPECT_TRUE(m_principale->isEnabled());
}

TEST_F(RelayFinestreTest, UnPuntoAImpulsoConUnEntrataScattaAlProssimoEvento)
{
    Carica();
    FrmImpRelay* f = Apri(QStringLiteral("04-001"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Secondi->isVisibleTo(f));
    f->Abilitato->setChecked(true);
    f->Led[2]->setChecked(true);
    // The duration box appears only with the pulse mode chosen.
    EXPECT_TRUE(f->Secondi->isVisibleTo(f));
    f->Secondi->setText(QStringLiteral("3"));
    Entrata12(f->Entrate);
    Salva(f);

    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM Relay WHERE IdFenlo = 4 AND NumRelay = 1 AND Settore = 2")), 1);
    Evento();
    EXPECT_TRUE(Acceso(1));
    // The pulse was set to 3 seconds, so the third tick must switch the point off.
    for (int i = 0; i < 3; ++i)
        TickTimFenlo(1);
    EXPECT_FALSE(Acceso(1));
}

TEST_F(RelayFinestreTest, UnPuntoSenzaPiuEntrateSiSalvaSenzaRigheRelay)
{
    Carica({Auto(4, 1, 12, 7, 2, 0), Auto(4, 1, 12, 7, 1, 0)});
    FrmImpRelay* f = Apri(QStringLiteral("04-001"));
    ASSERT_NE(f, nullptr);
    QTableWidget* griglia = f->Entrate->GridAuto;
    ASSERT_EQ(griglia->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Row 0 is removed both times, since the second entry moves up once the first is gone.
        griglia->setCurrentCell(0, 1);
        f->Entrate->TogliButton->click();
    }
    EXPECT_FALSE(griglia->isVisibleTo(f));
    Salva(f);
    // Counted over the whole table: none of the seeded entries may remain.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM Relay")), 0);
}

TEST_F(RelayFinestreTest, SecondiNonNumericiTengonoLaDurataDiPrima)
{
    Carica();
    FrmImpRelay* f = Apri(QStringLiteral("04-002"));
    ASSERT_NE(f, nullptr);
    f->Led[2]->setChecked(true);
    f->Secondi->setText(QStringLiteral("tre"));
    Salva(f);
    EXPECT_EQ(m_beep, 1);
    // The text "tre" causes one beep but does not stop the save: the pulse mode is stored and the
    // duration stays at 10.
    EXPECT_EQ(gSchedeRelay[1].Relays[2].SLed, 10);
    EXPECT_EQ(gSchedeRelay[1].Relays[2].TLed, -1);
}

// A point that started a pulse while its editor was open ends it after the save.
TEST_F(RelayFinestreTest, UnImpulsoInCorsoFinisceAncheDopoIlSalvataggio)
{
    // A pulse point of 2 seconds with its entry already stored, so the event can start it while
    // the editor is open.
    Carica({Relays(4, 1, -1, -1, 2, 0, 0, "Sirena"), Auto(4, 1, 12, 7, 2, 0)});
    FrmImpRelay* f = Apri(QStringLiteral("04-001"));
    ASSERT_NE(f, nullptr);
    Evento();
    ASSERT_TRUE(Acceso(1));
    Salva(f);
    // Two ticks match the 2 seconds; saving must neither lose the running pulse nor leave the
    // point on.
    for (int i = 0; i < 2; ++i)
        TickTimFenlo(1);
    EXPECT_FALSE(Acceso(1));
}

} // namespace
} // namespace velkor::prova
