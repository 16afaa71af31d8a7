// The lists a server sends a terminal slot: the camera configuration record
// order, and what a disabled, a logged-out and a logged-in slot receive.
#include "tests/console/installation/prova_installazione.h"

#include "common/collegamento_rete.h"
#include "common/messaggi_rete.h"
#include "common/record_video.h"
#include "console/devices/video_camere.h"
#include "console/links/apertura_collegamenti.h"
#include "console/network/liste_terminali.h"
#include "tests/support/rete_prova.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

// A recorder (id 4) with two cameras, the second with one map placement.
TRegistratore Registratore()
{
    // Ridimensiona(2) gives entries 1 and 2: these arrays are indexed from 1. The count fields are
    // set by hand beside the arrays, so NumCamere and NumMappe must be kept equal to the sizes
    // given here.
    TRegistratore r;
    r.idCamera = 4;
    r.Tipo = 1;
    r.NumCamere = 2;
    r.Descrizione = QStringLiteral("NVR ingresso");
    r.Camere.Ridimensiona(2);
    r.Camere[1].Descrizione = QStringLiteral("cancello");
    r.Camere[2].NumMappe = 1;
    r.Camere[2].Mappe.Ridimensiona(1);
    r.Camere[2].Mappe[1].nomefile = QStringLiteral("piano.bmp");
    r.Camere[2].Mappe[1].top = 40;
    r.Camere[2].Mappe[1].left = 12.5F;
    return r;
}

TEST(ListeTerminali, CameraRecordsFollowRecordersCamerasAndPlacements)
{
    const TRegistratore r = Registratore();
    QList<qint16> codici;
    QStringList dati;
    for (const MessaggioCamere& m : MessaggiVideoCamere({&r})) {
        codici.append(m.Codice);
        dati.append(m.Dati);
    }
    // The codes nest: 500 and 501 enclose everything, 502 and 503 enclose the recorder. The
    // 511-513 group comes once for each camera, and 521-523 once for the single placement, after
    // both cameras rather than inside the second one.
    EXPECT_EQ(codici, QList<qint16>({500, 502, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 511, 512, 513, 521,
                                     522, 523, 503, 501}));
    // Unlike the camera arrays, dati counts from 0 and runs parallel to codici, so dati[2] belongs
    // to the third code, 504.
    EXPECT_EQ(dati[2], QStringLiteral("NVR ingresso"));
    EXPECT_EQ(dati[6], QStringLiteral("01"));
    EXPECT_EQ(dati[14], QStringLiteral("002001"));
    // Placement records start with the camera and the placement, three digits each: 002 and 001,
    // then the value. In the same way left = 12.5 becomes "00200112.5" under code 523.
    EXPECT_EQ(dati[15], QStringLiteral("002001piano.bmp"));
    EXPECT_EQ(dati[17], QStringLiteral("00200112.5"));
}

// Link 1: a TER link whose slot 1 is connected over loopback to a MON link.
class ListeTerminaliTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        gRegistratori.Svuota();
        gNumRegistratori = 0;
        Collegamento ter;
        ter.IDseriale = 1;
        ter.tipo = TipoLink::TER;
        ter.Schedini.Aggiungi(Schedino());
        gCollegamenti.Aggiungi(ter);
        const int a = PortaLibera();
        const int b = PortaLibera();
        // The two ends take the same two ports in opposite order and the same key.
        m_ter = std::make_shared<CollegamentoRete>();
        m_ter->Init(QStringLiteral("TER"), b, a, QStringLiteral("127.0.0.1"), 1, 3, 12, 1, 0, 0, QStringLiteral("K3y!r3te"));
        m_mon = std::make_shared<CollegamentoRete>();
        m_mon->Init(QStringLiteral("MON"), a, b, QStringLiteral("127.0.0.1"), 2, 3, 0, 1, 0, 0, QStringLiteral("K3y!r3te"));
        // The slot and m_ter share one object, so what the code under test sends through the slot
        // can be read back through m_ter.
        gCollegamenti[1].Schedini[1].OggettoRete = m_ter;
        // A fatal failure here keeps the test body from running, so the tests can rely on both
        // ends being connected.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ter->Connesso() && m_mon->Connesso(); }, kAttesaRete));
    }
    void TearDown() override
    {
        // The table's reference goes first, so that the reset of m_ter does not leave the
        // connection held by the slot.
        gCollegamenti[1].Schedini[1].OggettoRete.reset();
        m_ter.reset();
        m_mon.reset();
        gRegistratori.Svuota();
        gNumRegistratori = 0;
        ResetRete();
        CartellaInstallazione::TearDown();
    }
    // The first characters of each text that reached the terminal so far
    // (service codes as "Qnnn", list texts as "Lnnn").
    QStringList Arrivati()
    {
        QStringList t;
        // The prefix prova:: is needed because this method hides the free function of the same
        // name. In a service text the code is at offset 5: "Q010312101007" gives "Q121", while
        // "L092010071" gives "L092".
        for (const QString& s : prova::Arrivati(*m_ter, *m_mon))
            t << (s.startsWith(QLatin1Char('Q')) ? QStringLiteral("Q") + s.mid(5, 3) : s.left(4));
        return t;
    }
    Schedino& Slot() { return gCollegamenti[1].Schedini[1]; }

    std::shared_ptr<CollegamentoRete> m_ter;
    std::shared_ptr<CollegamentoRete> m_mon;
};

TEST_F(ListeTerminaliTest, WhatEachSlotReceives)
{
    gRegistratori.Aggiungi(Registratore());
    gNumRegistratori = 1;
    // With no panels the list is still opened and closed: L091 is followed directly by L093, with
    // no L092 between.
    const QStringList cameraEVuota = {"Q500", "Q502", "Q504", "Q505", "Q506", "Q507", "Q508", "Q509", "Q510",
                                      "Q511", "Q512", "Q513", "Q511", "Q512", "Q513", "Q521", "Q522", "Q523",
                                      "Q503", "Q501", "L091", "L093"};
    struct Caso {
        const char* nome;
        bool abilitato;
        bool loggato;
        int centrali;
        QStringList attesi;
    };
    // The disabled slot is logged in and has a panel, so only Abilitato can be what stops the
    // sending.
    const QList<Caso> casi = {
        {"disabled", false, true, 1, {}},
        {"empty list, logged out", true, false, 0, {}},
        {"empty list, logged in", true, true, 0, cameraEVuota},
        {"list, logged out", true, false, 1, {"Q116"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Slot().Abilitato = c.abilitato;
        Slot().OperatoreLoggato = c.loggato;
        // The same slot serves all the cases, so the panels of the case before must go.
        Slot().ListaCentrali.Svuota();
        for (int i = 0; i < c.centrali; ++i)
            Slot().ListaCentrali.Aggiungi({7, 1, 0, true});
        InviaTerminalsLista(1, 1);
        // The whole sequence is compared, which works because each read returns only what arrived
        // since the previous one.
        EXPECT_EQ(Arrivati(), c.attesi);
    }
}

TEST_F(ListeTerminaliTest, PanelListSkipsInvalidEntriesAndClearsSubscriptions)
{
    Slot().OperatoreLoggato = true;
    Slot().ListaCentrali.Aggiungi({7, 1, 0, true});
    Slot().ListaCentrali.Aggiungi({0, 1, 0, true});
    Slot().ListaCentrali.Aggiungi({-1, 1, 0, true});
    InviaTerminalsLista(1, 1);
    // Only panel 7 yields an L092; the entries with 0 and -1 yield none. No camera codes come
    // first, since no recorder is registered here.
    EXPECT_EQ(Arrivati(), QStringList({"L091", "L092", "L093"}));
    // The skipped entries are checked too: being left out of the list does not keep their
    // subscription.
    for (const VoceListaTerminale& v : Slot().ListaCentrali)
        EXPECT_FALSE(v.Sottoscritta);
}

// The start-up's lists: the TER link's icon goes back to its base picture
// before any terminal is brought up to date.
TEST_F(ListeTerminaliTest, LIconaDelLinkTerminaliParteDallImmagineBase)
{
    // Starting from another picture makes the check below meaningful: on Base it would pass even
    // if nothing were changed.
    MostraImmagineLink(1, ImmagineLink::TER);
    InviaListeTerminali();
    EXPECT_EQ(ImmagineCorrenteLink(1), ImmagineLink::Base);
    // The slot is logged out with an empty list, so nothing is sent to it.
    EXPECT_EQ(Arrivati(), QStringList());
    // TearDown does not do this reset. The checks above are not fatal, so it is reached even when
    // one fails.
    ResetAperturaCollegamenti();
}

} // namespace
} // namespace velkor::prova
