/*
 * Drives the pop-up that a right click on a reception line opens, from the click to the command
 * left in the link's queue. SetUp wires the opener and swaps the password calls for lambdas that
 * answer from m_password and record into m_password_aperte. Each test makes a key and calls
 * Destro, which lists one event and clicks its row, then looks at the pop-up's buttons, the window
 * stack or what Ring returns. Flags, stacks and lists are shared globals, so TearDown resets them
 * before the base fixture does its own part.
 */
#include "console/installation/destro_sensore.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/base/buffer_circolare.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/operatori.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/coda_comandi.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/frmricezione.h"
#include "console/events/windows/registra_finestra.h"
#include "console/installation/windows/frmdestrosensore.h"
#include "tests/console/events/prova_ricezione.h"
#include "tests/support/pila_finestre.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace velkor {
namespace {

// The point pop-up opened by the right button in the reception window, with
// the password calls replaced by recorders; commands are read from the
// panel link's command ring.
class DestroSensoreTest : public prova::ProvaRicezione {
protected:
    void SetUp() override
    {
        ProvaRicezione::SetUp();
        // Destro passes the same 3 when it builds and lists its event, so this entry is flagged
        // before a line is added.
        gCodiciEvento[3].EventodiZona = -1;
        ResetCodaComandi();
        ResetFinestraDestroSensore();
        CablaFinestraDestroSensore([](qint16 key, qint16 zona) { FrmDestroSensore::Mostra(key, zona); });
        ChiamateRicezioneSet& h = ChiamateRicezione();
        // Only category 0 can ask for a password, and only while the test has m_password set;
        // another category always gets false.
        h.RichiedePassword = [this](qint16, qint16 categoria) { return categoria == 0 && m_password; };
        h.ApriPassword = [this](qint16 comando, qint16, qint16) {
            m_password_aperte << comando;
            return true;
        };
        // Level 0 starts granted, so the exclude and include buttons are enabled unless a test
        // takes the right away.
        gOperatoreCorrente.Livello[0] = 1;
        m_principale = std::make_unique<QWidget>();
        m_principale->show();
        RegistraFinestra(kIdFinestraPrincipale, m_principale.get());
        AddFinestraAttiva(kIdFinestraPrincipale, -1);
    }
    void TearDown() override
    {
        // The pop-up goes first, then the reception window it was opened from, then the main
        // window; the deferred deletes are sent while the fixture's globals are still in place.
        if (FrmDestroSensore* f = FrmDestroSensore::Aperta())
            f->close();
        FrmRicezione::Distruggi();
        m_principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gKeyRicezione = 0;
        gZonaRicezione = 0;
        gChiaveZonaRicezione.clear();
        ResetFinestraDestroSensore();
        ResetChiamateRicezione();
        ResetStackFinestre();
        ResetCodaComandi();
        ResetOperatori();
        ProvaRicezione::TearDown();
    }

    // A reception line of a zone of the key's unit, right-clicked.
    void Destro(qint16 key, qint16 zona)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, TipoPerifericaKey(key), 3, zona);
        AddEventoInLista("10:00:0001012024", key, 3, a);
        MostraRicezione();
        FrmRicezione* f = FrmRicezione::Istanza();
        QListWidget* lista = f->ListaEventi;
        const QRect riga = lista->visualItemRect(lista->item(0));
        // The left click puts the selection on the row; the right click at the same point then
        // opens the pop-up for it.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, riga.center());
        QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, riga.center());
    }

    QStringList Ring(qint16 key) const
    {
        QStringList voci;
        // Entries are taken from a local copy until its Conta reaches 0, so reading the ring does
        // not consume the commands waiting on the link.
        BufferCircolare copia = gStatoCollegamenti[LinkKey(key)].comandiAttesa;
        while (copia.Conta > 0)
            voci << PrelevaBuffer(copia);
        return voci;
    }

    std::unique_ptr<QWidget> m_principale;
    // The comando of each password request, in order; a refused shortcut to the queue shows up
    // here instead of in Ring.
    QList<qint16> m_password_aperte;
    bool m_password = false;
};

TEST_F(DestroSensoreTest, SiApreSoloSuUnaZonaDiUnaCentraleASchede)
{
    struct Caso {
        qint16 tipo;
        qint16 zona;
        bool aperta;
        bool valori;
    };
    // Types 3 and 5 open the pop-up and type 1 does not; of the two that open, only 12045 on type
    // 3 offers the values button.
    const Caso casi[] = {
        {3, 12045, true, true},
        {5, 10145, true, false},
        {1, 12045, false, false},
    };
    for (const Caso& c : casi) {
        // A panel with sectors has its keys on its sectors.
        const qint16 link = NuovoLink(TipoLink::LIR, 1);
        auto rec = Periferica(static_cast<qint16>(gNumKeys + 5), c.tipo, TipoConSettori(c.tipo) ? std::initializer_list<int>{1} : std::initializer_list<int>{});
        Lega(*rec, link, 1);
        // Read after Lega, when the key just added is the last one; the check on its type confirms
        // it.
        const qint16 key = gNumKeys;
        ASSERT_EQ(TipoPerifericaKey(key), c.tipo);
        Destro(key, c.zona);
        FrmDestroSensore* f = FrmDestroSensore::Aperta();
        ASSERT_EQ(f != nullptr, c.aperta) << c.tipo << " " << c.zona;
        if (!f)
            continue;
        // The flag uses -1 for open and goes back to 0 on closing.
        EXPECT_EQ(gDestroSensoreAperto, -1);
        EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraDestroSensore);
        EXPECT_EQ(f->ValoriButton->isHidden(), !c.valori) << c.zona;
        EXPECT_TRUE(f->EscludiSensoreButton->isEnabled());
        // A window shown over the pop-up gives it back when it closes.
        prova::ControllaRestituzione(kIdFinestraDestroSensore, f);
        QTest::mouseClick(f->ChiudiSensoreButton, Qt::LeftButton);
        // No event loop runs between the click and the checks, so the pending deletion is
        // delivered by hand; Aperta() returns null only after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(FrmDestroSensore::Aperta(), nullptr);
        EXPECT_EQ(gDestroSensoreAperto, 0);
        EXPECT_NE(gStackFinestre[gProfonditaStack], kIdFinestraDestroSensore);
        // Destro clicks item 0, so the list must be empty again before the next row adds its own
        // line.
        FrmRicezione::Distruggi();
        SvuotaListeEventiRicezione();
    }
}

TEST_F(DestroSensoreTest, IValoriAccodanoIlComando18ConLaVoceDelPunto)
{
    const std::pair<qint16, qint16> voci[] = {{21007, 21007}, {12045, 12045}, {105, 105}};
    for (const auto& [zona, voce] : voci)
        EXPECT_EQ(VoceValoriTavelo(zona), voce) << zona;

    const qint16 key = Centrale(TipoLink::LIR, 3);
    InitStatoLink();
    Destro(key, 21007);
    ASSERT_NE(FrmDestroSensore::Aperta(), nullptr);
    QTest::mouseClick(FrmDestroSensore::Aperta()->ValoriButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDestroSensore::Aperta(), nullptr);
    const QStringList ring = Ring(key);
    ASSERT_EQ(ring.size(), 1);
    // The command is H, the key on three digits, 18 and the zone: key 1 would give H0011821007.
    // Only the start is compared, so what follows the zone is left unchecked.
    EXPECT_TRUE(ring[0].startsWith(QStringLiteral("H") + Format(key, QStringLiteral("000")) + QStringLiteral("1821007")))
        << ring[0].toStdString();
}

TEST_F(DestroSensoreTest, LEsclusioneChiedeLaPasswordQuandoLaCategoriaLaVuole)
{
    const qint16 key = Centrale(TipoLink::LIR, 3);
    InitStatoLink();
    m_password = true;
    Destro(key, 13205);
    ASSERT_NE(FrmDestroSensore::Aperta(), nullptr);
    QTest::mouseClick(FrmDestroSensore::Aperta()->EscludiSensoreButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDestroSensore::Aperta(), nullptr);
    // The password window is asked for with 61 and the ring stays empty: while the password is
    // required, the click alone queues nothing.
    EXPECT_EQ(m_password_aperte, QList<qint16>{61});
    EXPECT_TRUE(Ring(key).isEmpty());

    // Include asks for 62; without the password rule exclude queues at once.
    Destro(key, 13205);
    QTest::mouseClick(FrmDestroSensore::Aperta()->IncludiButton, Qt::LeftButton);
    EXPECT_EQ(m_password_aperte, (QList<qint16>{61, 62}));
    // The rule is read at the click, so the same button now queues command 26 for zone 13205
    // directly.
    m_password = false;
    Destro(key, 13205);
    QTest::mouseClick(FrmDestroSensore::Aperta()->EscludiSensoreButton, Qt::LeftButton);
    const QStringList ring = Ring(key);
    ASSERT_EQ(ring.size(), 1);
    EXPECT_TRUE(ring[0].startsWith(QStringLiteral("H") + Format(key, QStringLiteral("000")) + QStringLiteral("2613205")))
        << ring[0].toStdString();
}

TEST_F(DestroSensoreTest, SenzaDirittiEscludiEIncludiSonoSpenti)
{
    const qint16 key = Centrale(TipoLink::LIR, 3);
    // Replaces the level given by SetUp before the pop-up opens; the values button does not depend
    // on it and stays shown.
    gOperatoreCorrente.Livello[0] = 0;
    Destro(key, 12045);
    ASSERT_NE(FrmDestroSensore::Aperta(), nullptr);
    EXPECT_FALSE(FrmDestroSensore::Aperta()->EscludiSensoreButton->isEnabled());
    EXPECT_FALSE(FrmDestroSensore::Aperta()->IncludiButton->isEnabled());
    EXPECT_FALSE(FrmDestroSensore::Aperta()->ValoriButton->isHidden());
}

} // namespace
} // namespace velkor
