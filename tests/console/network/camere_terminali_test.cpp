// Camera lines between a server and its terminals: the line of a show or a
// hide, every terminal slot receives it, and a terminal shows or hides the
// camera on each of its recorders with that identifier.
#include "tests/console/installation/prova_installazione.h"

#include "common/collegamento_rete.h"
#include "common/record_video.h"
#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/network/camere_terminali.h"
#include "tests/support/rete_prova.h"
#include "tests/support/vrx_finto.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

const QString kChiaveCamere = QStringLiteral("K3y!r3te");

TEST(CamereTerminali, TheLineOfACamera)
{
    EXPECT_EQ(TestoCameraTerminali(QStringLiteral("S"), 4, 12), QStringLiteral("WS004012"));
    EXPECT_EQ(TestoCameraTerminali(QStringLiteral("H"), 123, 1), QStringLiteral("WH123001"));
}

// A terminal with recorders 4, 5 and 4 again, and the recording stand-in of
// the video component.
class EseguiComandoVideoTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetComponenteVideo();
        VrxFinto::Registra(m_vrx);
        gRegistratori.Svuota();
        for (qint16 id : {4, 5, 4}) {
            TRegistratore r;
            r.idCamera = id;
            gNumRegistratori = static_cast<qint16>(gRegistratori.Aggiungi(r));
        }
    }
    void TearDown() override
    {
        gRegistratori.Svuota();
        gNumRegistratori = 0;
        ResetComponenteVideo();
        RegistroComponenti::Rimuovi(kClasseVRX);
        CartellaInstallazione::TearDown();
    }

    QStringList m_vrx;
};

TEST_F(EseguiComandoVideoTest, EveryRecorderWithTheIdentifierShowsOrHidesTheCamera)
{
    EseguiComandoVideo(QStringLiteral("WS004012"));
    EXPECT_EQ(m_vrx.filter(QStringLiteral("Telecam")),
              QStringList({"ShowTelecam 4 12 2", "ShowTelecam 4 12 2"}));
    m_vrx.clear();
    EseguiComandoVideo(QStringLiteral("WH005003"));
    EXPECT_EQ(m_vrx.filter(QStringLiteral("Telecam")), QStringList({"HideTelecam 5 3"}));
}

TEST_F(EseguiComandoVideoTest, ALineNotUnderstoodOrOfNoRecorderDoesNothing)
{
    for (const char* riga : {"WS004", "WS0040120", "WS00A012", "WS004 12", "W", "WS009012"}) {
        SCOPED_TRACE(riga);
        EseguiComandoVideo(QString::fromLatin1(riga));
        EXPECT_TRUE(m_vrx.filter(QStringLiteral("Telecam")).isEmpty());
    }
    EXPECT_FALSE(RigheLog().filter(QStringLiteral("error EseguiComandoVideo")).isEmpty());
}

// Two TER links of two slots each, every slot connected over loopback to a
// terminal's object; a MON link that gets nothing.
class InviaCameraTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        for (const QString& tipo : {TipoLink::TER, TipoLink::MON, TipoLink::TER}) {
            Collegamento c;
            c.tipo = tipo;
            c.Schedini.Aggiungi(Schedino());
            c.Schedini.Aggiungi(Schedino());
            gCollegamenti.Aggiungi(c);
        }
        for (int link : {1, 3}) {
            for (int slot : {1, 2}) {
                const CoppiaRete c = CollegaCoppiaRete(kChiaveCamere);
                ASSERT_TRUE(c.slot);
                gCollegamenti[link].Schedini[slot].OggettoRete = c.slot;
                m_terminali.append(c.terminale);
            }
        }
    }
    void TearDown() override
    {
        for (Collegamento& c : gCollegamenti)
            for (Schedino& s : c.Schedini)
                s.OggettoRete.reset();
        m_terminali.clear();
        ResetRete();
        CartellaInstallazione::TearDown();
    }

    QList<std::shared_ptr<CollegamentoRete>> m_terminali;
};

TEST_F(InviaCameraTest, EverySlotOfEveryTerminalLinkGetsTheLine)
{
    InviaCameraAiTerminali(QStringLiteral("S"), 4, 12);
    int i = 0;
    for (int link : {1, 3}) {
        for (int slot : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("link %1 slot %2").arg(link).arg(slot).toStdString());
            EXPECT_EQ(Arrivati(*gCollegamenti[link].Schedini[slot].OggettoRete, *m_terminali[i++]),
                      QStringList({"WS004012"}));
        }
    }
}

} // namespace
} // namespace velkor::prova
