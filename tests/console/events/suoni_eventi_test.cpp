/*
 * Checks which sound is running after each request to play or silence. One current slot is kept in
 * gSuonoCorrente: -1 is idle, 0 the beep, and a higher slot replaces a lower one. Files go to a
 * device that only records calls and beeps go to a counter, so the tests need no audio hardware.
 * The end of a file is reported by hand through Fine().
 */
#include "console/events/suoni_eventi.h"

#include "console/base/interfaccia.h"
#include "console/base/suoni.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/events/sirena.h"
#include "tests/support/cartella_prova.h"

#include <QDataStream>

namespace velkor {
namespace {

// A sound device that records what it is asked to play and stop.
class DispositivoFinto : public DispositivoSuono {
public:
    // The log is held by reference, so the fixture's list must outlive this device, which Sirena()
    // owns.
    explicit DispositivoFinto(QStringList& registro) : m_registro(registro) {}
    void Avvia(const QString& file) override { m_registro << "play " + QFileInfo(file).fileName(); }
    void Ferma() override { m_registro << "stop"; }

private:
    QStringList& m_registro;
};

class SuoniEventi : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        // Sound state is global and survives from one test to the next, so it is reset before the
        // device and files are set.
        ResetSuoni();
        ResetSuoniEventi();
        Sirena().ImpostaDispositivo(std::make_unique<DispositivoFinto>(m_suonati));
        Interfaccia().Beep = [this] { ++m_beep; };
        for (int slot : {3, 5, 7}) {
            const QString nome = QStringLiteral("suono%1.wav").arg(slot);
            // The content is not a playable wave: the file only has to exist, since the recording
            // device never reads it.
            ScriviFile(nome, "RIFF");
            gFileSuoni[slot] = Percorso(nome);
        }
    }
    void TearDown() override
    {
        ResetSuoniEventi();
        ResetSuoni();
        ResetInterfaccia();
        CartellaProva::TearDown();
    }
    // The device reports the end of the file playing.
    static void Fine(bool riuscita) { Sirena().FineRiproduzione(riuscita); }

    QStringList m_suonati;
    int m_beep = 0;
};

TEST_F(SuoniEventi, BeepRipetutoFinoAlSilenzio)
{
    PlaySuono(0, 0, -1);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(gBeepContinuo, -1);
    EXPECT_EQ(gSuonoCorrente, 0);
    PlaySuono(0, 0, -1);
    // The beep is already running, so a second request is silent and the count stays at 1.
    EXPECT_EQ(m_beep, 1);

    SpegniSuono();
    EXPECT_EQ(gBeepContinuo, 0);
    EXPECT_EQ(gSuonoCorrente, -1);
    PlaySuono(0, 0, 0);
    EXPECT_EQ(m_beep, 2);
}

TEST_F(SuoniEventi, LaPrioritaPiuAltaSuona)
{
    PlaySuono(0, 0, -1);
    PlaySuono(5, 5, 0); // a file replaces the beep
    EXPECT_EQ(gBeepContinuo, 0);
    EXPECT_EQ(gSuonoCorrente, 5);
    PlaySuono(3, 3, 0); // lower: silent
    PlaySuono(5, 5, 0); // equal: silent
    PlaySuono(0, 0, -1);
    EXPECT_EQ(gSuonoCorrente, 5);
    PlaySuono(7, 7, 0); // higher: stops 5
    EXPECT_EQ(gSuonoCorrente, 7);
    // No stop precedes suono5 because the beep does not run on the device; a stop appears only
    // when 7 replaces 5.
    EXPECT_EQ(m_suonati, (QStringList{"play suono5.wav", "stop", "play suono7.wav"}));
    EXPECT_EQ(m_beep, 1);

    SpegniSuono();
    EXPECT_EQ(gSuonoCorrente, -1);
    EXPECT_EQ(m_suonati.last(), "stop");
    EXPECT_FALSE(Sirena().InRiproduzione());
}

TEST_F(SuoniEventi, RipetizioneFinoAlSilenzioEFineSenzaRipetizione)
{
    PlaySuono(5, 5, -1);
    Fine(true);
    Fine(true);
    EXPECT_EQ(gSuonoCorrente, 5);
    // One start plus two successful ends give three plays, with no stop between them.
    EXPECT_EQ(m_suonati, (QStringList{"play suono5.wav", "play suono5.wav", "play suono5.wav"}));
    SpegniSuono();
    EXPECT_EQ(gSuonoCorrente, -1);

    // Played once: its end makes the state idle, so a lower slot plays next.
    m_suonati.clear();
    PlaySuono(7, 7, 0);
    Fine(true);
    EXPECT_EQ(gSuonoCorrente, -1);
    PlaySuono(3, 3, 0);
    EXPECT_EQ(gSuonoCorrente, 3);
    EXPECT_EQ(m_suonati, (QStringList{"play suono7.wav", "play suono3.wav"}));
}

TEST_F(SuoniEventi, SenzaFileSuonaIlBeep)
{
    const struct {
        const char* nome;
        qint16 slot;
        QString file;
        bool log;
    } casi[] = {
        {"blank file", 4, "   ", false},
        {"slot outside the table", 25, "", false},
        {"missing file", 4, "manca.wav", true},
    };
    for (const auto& c : casi) {
        // The beep from the previous case would otherwise still be running and silence this one,
        // leaving the count at 0.
        SpegniSuono();
        m_beep = 0;
        // Slot 25 is outside the table and must not be written.
        if (gFileSuoni.Valido(c.slot))
            gFileSuoni[c.slot] = c.file;
        PlaySuono(c.slot, c.slot, 0);
        EXPECT_EQ(gSuonoCorrente, 0) << c.nome;
        // The request was for a single play, but the beep that stands in for a file repeats until
        // silenced.
        EXPECT_EQ(gBeepContinuo, -1) << c.nome;
        EXPECT_EQ(m_beep, 1) << c.nome;
        EXPECT_EQ(LogContiene({"error PlaySuono", "manca.wav"}), c.log) << c.nome;
    }
    EXPECT_TRUE(m_suonati.isEmpty());
    // The missing file is reported once.
    SpegniSuono();
    PlaySuono(4, 4, 0);
    EXPECT_EQ(RigheLog().size(), 1);
}

TEST_F(SuoniEventi, FileCheNonSuonaDiventaBeep)
{
    PlaySuono(5, 5, -1);
    Fine(false);
    EXPECT_EQ(gSuonoCorrente, 0);
    EXPECT_EQ(gBeepContinuo, -1);
    // A failed playback is not tried again, although repetition was asked for; the beep takes over
    // at once.
    EXPECT_EQ(m_beep, 1);
}

TEST_F(SuoniEventi, IlDispatcherSuonaDaQui)
{
    ChiamateDispatcher().PlaySuono(5, 5, true);
    // The dispatcher's true means repeat, so this end starts the file again.
    Fine(true);
    EXPECT_EQ(gSuonoCorrente, 5);
    EXPECT_EQ(m_suonati, (QStringList{"play suono5.wav", "play suono5.wav"}));
}

// A short silent wave file: 8 kHz, 8 bits, mono.
QByteArray WaveMuto()
{
    const int campioni = 800;
    QByteArray dati;
    QDataStream s(&dati, QIODevice::WriteOnly);
    // Wave files are little-endian, while QDataStream writes big-endian by default.
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The size field leaves out its own eight-byte chunk header: 44 header bytes minus 8, plus 800
    // samples, gives 836.
    s << quint32(36 + campioni);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    s.writeRawData("data", 4);
    s << quint32(campioni);
    // Unsigned 8-bit samples are silent at the midpoint 0x80, not at zero. 800 of them at 8000 per
    // second last 0.1 seconds.
    dati.append(QByteArray(campioni, char(0x80)));
    return dati;
}

TEST_F(SuoniEventi, FileVeroSulDispositivoDiSistema)
{
    // Whatever audio the machine has (none is no error), the state follows
    // the calls.
    Sirena().ImpostaDispositivo(nullptr);
    ScriviFile("muto.wav", WaveMuto());
    gFileSuoni[5] = Percorso("muto.wav");
    // Repetition keeps so short a file from ending the playing state before the checks.
    PlaySuono(5, 5, -1);
    EXPECT_EQ(gSuonoCorrente, 5);
    EXPECT_TRUE(Sirena().InRiproduzione());
    SpegniSuono();
    EXPECT_EQ(gSuonoCorrente, -1);
    EXPECT_FALSE(Sirena().InRiproduzione());
}

} // namespace
} // namespace velkor
