#include "common/errore.h"
#include "common/platform/porta_seriale.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/numero_errore.h"
#include "tests/support/pty.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace velkor {
namespace {

QByteArray TuttiIByte()
{
    QByteArray tutti;
    for (int i = 0; i < 256; ++i)
        tutti.append(char(i));
    return tutti;
}

using prova::NumeroErrore;

// How long the bytes written on one end of a line may take to reach the
// other on a busy machine (the kernel hands them on a moment after the
// write); a wait ends as soon as they are there.
constexpr int kAttesaLinea = 30000;

// A link's port on COM1, wired through porte.ini to a pseudo-terminal whose
// master end plays the device.
class PortaSerialeTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        ASSERT_TRUE(m_pty.Valido());
        ScriviFile("porte.ini", "1=" + m_pty.PercorsoSlave().toLocal8Bit() + "\n");
        m_porta.SetCommPort(1);
        m_porta.Apri();
        ASSERT_TRUE(m_porta.PortOpen());
    }

    // The bytes travel through the kernel asynchronously: poll the port (the
    // way a link's tick does) until `n` bytes wait or a generous deadline.
    int AttendiIngresso(PortaSeriale& porta, int n)
    {
        QElapsedTimer tempo;
        tempo.start();
        int quanti = porta.InBufferCount();
        while (quanti < n && tempo.elapsed() < kAttesaLinea) {
            QTest::qWait(2);
            quanti = porta.InBufferCount();
        }
        return quanti;
    }

    prova::Pty m_pty;
    PortaSeriale m_porta;
};

TEST_F(PortaSerialeTest, OgniValoreDiByteArrivaIntatto)
{
    const QByteArray tutti = TuttiIByte();
    ASSERT_TRUE(m_pty.Scrivi(tutti));
    ASSERT_EQ(AttendiIngresso(m_porta, 256), 256);

    // One byte per read, as the frame readers do, then the rest in blocks.
    QByteArray letti;
    for (int i = 0; i < 100; ++i)
        letti.append(char(m_porta.LeggiByte()));
    EXPECT_EQ(m_porta.InBufferCount(), 156);
    letti += m_porta.Input(56);
    letti += m_porta.Input(0);
    EXPECT_EQ(letti, tutti);
    EXPECT_EQ(m_porta.LeggiByte(), -1);
    EXPECT_EQ(m_porta.InBufferCount(), 0);
    EXPECT_TRUE(m_porta.Input().isEmpty());

    // The frame codes in particular come back as 254 and 255, not as -2 and -1.
    ASSERT_TRUE(m_pty.Scrivi(QByteArray("\xFE\xFF", 2)));
    ASSERT_EQ(AttendiIngresso(m_porta, 2), 2);
    EXPECT_EQ(m_porta.LeggiByte(), 254);
    EXPECT_EQ(m_porta.LeggiByte(), 255);
}

// A line flooded faster than its reader takes it: what waits stays at the
// cap, the oldest bytes go and are counted, the newest are read, and the
// spell is logged once; a later flood, after the reader caught up, again.
TEST_F(PortaSerialeTest, IngressoInondatoRestaAlTettoEPerdeIPiuVecchi)
{
    QByteArray scritti;
    // What the port has read from the line: what waits in it, and what it dropped.
    const auto letti = [&] { return m_porta.ByteScartati() + m_porta.InBufferCount(); };
    const auto inonda = [&](int blocchi) {
        // What the reader already took from the port.
        const qint64 presi = scritti.size() - letti();
        const auto indietro = [&] { return scritti.size() - presi - letti(); };
        for (int i = 0; i < blocchi; ++i) {
            const QByteArray blocco(4096, char('a' + (scritti.size() / 4096) % 26));
            ASSERT_TRUE(m_pty.Scrivi(blocco));
            scritti += blocco;
            // The event loop reads the line; the link's tick asks what
            // waits, and takes nothing.
            QCoreApplication::processEvents();
            EXPECT_LE(m_porta.InBufferCount(), kMaxIngressoPorta);
            // The kernel hands the bytes on a moment after the write, later
            // on a busy machine: a port more than a few blocks behind is let
            // catch up, so that the line's own queues never fill (the writer
            // would wait for a reader that cannot run meanwhile).
            if (indietro() > 4 * blocco.size())
                ASSERT_TRUE(QTest::qWaitFor([&] { return indietro() <= blocco.size(); }, kAttesaLinea));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return indietro() == 0; }, kAttesaLinea));
    };
    inonda(512);
    EXPECT_EQ(m_porta.InBufferCount(), kMaxIngressoPorta);
    EXPECT_EQ(m_porta.ByteScartati(), scritti.size() - kMaxIngressoPorta);
    EXPECT_EQ(m_porta.Input(), scritti.right(kMaxIngressoPorta));
    EXPECT_EQ(RigheLog().filter("the oldest dropped").size(), 1);

    inonda(64);
    EXPECT_EQ(RigheLog().filter("the oldest dropped").size(), 2);
}

TEST_F(PortaSerialeTest, OgniValoreDiByteEsceIntatto)
{
    const QByteArray tutti = TuttiIByte();
    m_porta.Output(tutti);
    EXPECT_EQ(m_pty.Leggi(256), tutti);

    // A text goes out one byte per character, Latin-1.
    QString testo;
    for (int i = 0; i < 256; ++i)
        testo.append(QChar(i));
    m_porta.Output(testo);
    EXPECT_EQ(m_pty.Leggi(256), tutti);
}

TEST_F(PortaSerialeTest, LineeDiControlloSuPseudoTerminaleNonSonoErrori)
{
    EXPECT_TRUE(m_porta.DTREnable());
    EXPECT_NO_THROW(m_porta.SetDTREnable(false));
    EXPECT_FALSE(m_porta.DTREnable());
    EXPECT_FALSE(m_porta.DSRHolding());
    EXPECT_NO_THROW(m_porta.SetDTREnable(true));

    // The line still works afterwards.
    m_porta.Output(QByteArray("ok"));
    EXPECT_EQ(m_pty.Leggi(2), "ok");
}

// A pseudo-terminal keeps no break count: a 0 byte arrives as data and the
// port reports no break, open or closed.
TEST_F(PortaSerialeTest, UnoPseudoTerminaleNonRiportaBreak)
{
    EXPECT_FALSE(m_porta.BreakRicevuto());
    ASSERT_TRUE(m_pty.Scrivi(QByteArray(1, '\0')));
    ASSERT_EQ(AttendiIngresso(m_porta, 1), 1);
    EXPECT_FALSE(m_porta.BreakRicevuto());
    EXPECT_EQ(m_porta.LeggiByte(), 0);
    QFile file(m_dir.path() + "/porte.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(LeggiContaBreak(file.handle()), -1);
    EXPECT_EQ(LeggiContaBreak(-1), -1);
    m_porta.Chiudi();
    EXPECT_FALSE(m_porta.BreakRicevuto());
}

// Readings of a device's break count: the first is the starting point, each
// change after it means a break came; a device without a count reports none.
TEST(ContatoreBreak, OgniCambioDopoLaPrimaLetturaEUnBreak)
{
    struct Lettura { int conta; bool nuovo; };
    ContatoreBreak contatore;
    int n = 0;
    for (const Lettura l : {Lettura{3, false}, Lettura{3, false}, Lettura{4, true}, Lettura{4, false},
                            Lettura{6, true}, Lettura{-1, false}, Lettura{7, false}, Lettura{8, true}})
        EXPECT_EQ(contatore.Nuovi(l.conta), l.nuovo) << "reading " << ++n;
    // A new open starts again from its own first reading.
    contatore.Azzera();
    EXPECT_FALSE(contatore.Nuovi(20));
    EXPECT_TRUE(contatore.Nuovi(21));
}

TEST_F(PortaSerialeTest, ImpostazioniDiUnaPortaAperta)
{
    // Pseudo-terminals take no parity and no 7-bit characters, so the open
    // port is only moved between settings they accept.
    m_porta.SetSettings("19200,N,8,2");
    EXPECT_EQ(m_porta.Settings(), "19200,N,8,2");
    EXPECT_EQ(NumeroErrore([&] { m_porta.SetSettings("4800,X,7,2"); }), NumErrore::Generico);
    EXPECT_EQ(m_porta.Settings(), "19200,N,8,2");
    EXPECT_TRUE(m_porta.PortOpen());

    // A link set to even parity still opens on a pseudo-terminal and passes
    // every byte: tests of such links run on them.
    m_porta.Chiudi();
    m_porta.SetSettings("4800,e,8,1");
    m_porta.Apri();
    ASSERT_TRUE(m_pty.Scrivi(TuttiIByte()));
    ASSERT_EQ(AttendiIngresso(m_porta, 256), 256);
    EXPECT_EQ(m_porta.Input(), TuttiIByte());
}

TEST_F(PortaSerialeTest, ChiusaRifiutaLettureEScrittureEUnaSecondaChiusuraNonFaNulla)
{
    m_porta.Chiudi();
    EXPECT_FALSE(m_porta.PortOpen());
    EXPECT_NO_THROW(m_porta.Chiudi());
    EXPECT_EQ(NumeroErrore([&] { m_porta.InBufferCount(); }), NumErrore::PortaNonAperta);
    EXPECT_EQ(NumeroErrore([&] { m_porta.LeggiByte(); }), NumErrore::PortaNonAperta);
    EXPECT_EQ(NumeroErrore([&] { m_porta.Output(QByteArray("x")); }), NumErrore::PortaNonAperta);
    EXPECT_FALSE(m_porta.Interrotta());

    // Reopening is how a link recovers; bytes sent while closed may be
    // dropped, the ones after the reopen must arrive.
    m_porta.Apri();
    ASSERT_TRUE(m_pty.Scrivi("ab"));
    ASSERT_EQ(AttendiIngresso(m_porta, 2), 2);
    EXPECT_EQ(m_porta.Input(), "ab");
}

TEST_F(PortaSerialeTest, SecondaAperturaDelloStessoDispositivoERifiutata)
{
    PortaSeriale seconda;
    seconda.SetCommPort(1);
    QString testo;
    EXPECT_EQ(NumeroErrore([&] { seconda.Apri(); }, &testo), NumErrore::PortaNonDisponibile);
    EXPECT_FALSE(seconda.PortOpen());
    EXPECT_TRUE(testo.contains("COM1")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(m_pty.PercorsoSlave())) << testo.toStdString();

    // The first port is untouched by the refused open.
    ASSERT_TRUE(m_pty.Scrivi("z"));
    ASSERT_EQ(AttendiIngresso(m_porta, 1), 1);
    EXPECT_EQ(m_porta.LeggiByte(), 'z');
}

TEST_F(PortaSerialeTest, LineaCadutaChiudeLaPortaESegnalaUnaVolta)
{
    m_pty.ChiudiMaster();

    QString testo;
    QElapsedTimer tempo;
    tempo.start();
    int numero = 0;
    while (numero == 0 && tempo.elapsed() < 3000)
        numero = NumeroErrore([&] { m_porta.InBufferCount(); }, &testo);
    EXPECT_EQ(numero, NumErrore::PortaNonAperta);
    EXPECT_FALSE(m_porta.PortOpen());
    EXPECT_TRUE(m_porta.Interrotta());
    EXPECT_TRUE(testo.contains("hung up")) << testo.toStdString();

    // Later calls fail at once, without logging the hang-up again.
    EXPECT_EQ(NumeroErrore([&] { m_porta.LeggiByte(); }), NumErrore::PortaNonAperta);
    EXPECT_EQ(NumeroErrore([&] { m_porta.Output(QByteArray("x")); }), NumErrore::PortaNonAperta);
    QTest::qWait(10);
    EXPECT_EQ(RigheLog().filter("hung up").size(), 1);
    EXPECT_TRUE(LogContiene({"\t8012\t", "COM1", m_pty.PercorsoSlave()}));
}

TEST_F(PortaSerialeTest, LineaCadutaVistaDalCicloEventiChiudeSenzaAttendereIlTick)
{
    m_pty.ChiudiMaster();
    // Nobody reads the port: the event loop alone sees the hang-up and must
    // close the port instead of reporting it on every pass.
    QElapsedTimer tempo;
    tempo.start();
    while (m_porta.PortOpen() && tempo.elapsed() < 3000)
        QTest::qWait(2);
    EXPECT_FALSE(m_porta.PortOpen());
    EXPECT_TRUE(m_porta.Interrotta());
    EXPECT_EQ(RigheLog().filter("hung up").size(), 1);

    // The device comes back on another line: reopening clears the state.
    prova::Pty nuova;
    ASSERT_TRUE(nuova.Valido());
    ScriviFile("porte.ini", "1=" + nuova.PercorsoSlave().toLocal8Bit() + "\n");
    m_porta.Apri();
    EXPECT_TRUE(m_porta.PortOpen());
    EXPECT_FALSE(m_porta.Interrotta());
    m_porta.Output(QByteArray("\xFE\x01\xFF", 3));
    EXPECT_EQ(nuova.Leggi(3), QByteArray("\xFE\x01\xFF", 3));
}

using PortaSerialeAperturaTest = prova::CartellaProva;

TEST_F(PortaSerialeAperturaTest, DispositivoMancanteDaUnErroreCheLoNomina)
{
    const QString mancante = Percorso("nessun_dispositivo");
    ScriviFile("porte.ini", "3=" + mancante.toLocal8Bit() + "\n");
    PortaSeriale porta;
    porta.SetCommPort(3);
    QString testo;
    EXPECT_EQ(NumeroErrore([&] { porta.Apri(); }, &testo), NumErrore::PortaNonDisponibile);
    EXPECT_FALSE(porta.PortOpen());
    EXPECT_FALSE(porta.Interrotta());
    EXPECT_TRUE(testo.contains("COM3")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(mancante)) << testo.toStdString();

    porta.SetCommPort(0);
    EXPECT_EQ(NumeroErrore([&] { porta.Apri(); }), NumErrore::PortaNonDisponibile);
}

TEST_F(PortaSerialeAperturaTest, PorteIniDaIlDispositivoDiOgniNumero)
{
    ScriviFile("porte.ini",
               "\xEF\xBB\xBF"
               "1=/dev/ttyUSB0\r\n"
               "\n"
               "# commento\n"
               "; 4=/dev/commentata\n"
               "[porte]\n"
               "  2 = /dev/ttyUSB1  \n"
               "3=\n"
               "x=/dev/ttyNo\n"
               "=/dev/ttyNo\n"
               "riga senza uguale\n"
               "05=/dev/ttyACM0\n"
               "2=/dev/seconda\n"
               "12=/dev/pts/7");
    const struct {
        int numero;
        const char* atteso;
    } casi[] = {
        {1, "/dev/ttyUSB0"},  // first line, after a byte-order mark, CRLF
        {2, "/dev/ttyUSB1"},  // spaces around; the first of two lines wins
        {3, "/dev/ttyS2"},    // empty device: the default
        {4, "/dev/ttyS3"},    // commented out
        {5, "/dev/ttyACM0"},  // leading zero
        {12, "/dev/pts/7"},   // last line without a line end
        {7, "/dev/ttyS6"},    // no line
        {0, ""},              // no such port
    };
    for (const auto& c : casi)
        EXPECT_EQ(DispositivoPorta(c.numero), QString::fromLatin1(c.atteso)) << "COM" << c.numero;

    // An explicit folder; a folder without porte.ini gives the defaults.
    QTemporaryDir altra;
    EXPECT_EQ(DispositivoPorta(1, m_dir.path()), "/dev/ttyUSB0");
    EXPECT_EQ(DispositivoPorta(1, altra.path()), "/dev/ttyS0");
}

TEST(LeggiImpostazioni, TestiValidi)
{
    const struct {
        const char* testo;
        ImpostazioniPorta attese;
    } casi[] = {
        {"9600,N,8,1", {9600, Parita::Nessuna, 8, BitStop::Uno}},
        {"4800,e,8,1", {4800, Parita::Pari, 8, BitStop::Uno}},
        {"1200,O,7,2", {1200, Parita::Dispari, 7, BitStop::Due}},
        {"19200,M,5,1.5", {19200, Parita::Mark, 5, BitStop::UnoEMezzo}},
        {"115200,s,6,1", {115200, Parita::Space, 6, BitStop::Uno}},
        {" 2400 , n , 8 , 1 ", {2400, Parita::Nessuna, 8, BitStop::Uno}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(LeggiImpostazioni(c.testo), c.attese) << c.testo;
}

TEST(LeggiImpostazioni, TestiErratiDannoErrore)
{
    for (const char* testo : {"", "9600", "9600,N,8", "9600,N,8,1,0", "abc,N,8,1", "0,N,8,1", "-9600,N,8,1",
                              "9600,X,8,1", "9600,,8,1", "9600,NO,8,1", "9600,N,4,1", "9600,N,9,1", "9600,N,8,3",
                              "9600,N,8,1,5", "9600;N;8;1"}) {
        EXPECT_EQ(NumeroErrore([&] { LeggiImpostazioni(testo); }), NumErrore::Generico) << testo;
    }
    // A refused text leaves the port's settings as they were.
    PortaSeriale porta;
    EXPECT_EQ(porta.Settings(), "9600,N,8,1");
    EXPECT_EQ(NumeroErrore([&] { porta.SetSettings("9600,N,8"); }), NumErrore::Generico);
    EXPECT_EQ(porta.Settings(), "9600,N,8,1");
}

} // namespace
} // namespace velkor
