// The reader of PAD links: the PAD's prompt, its service messages and the
// panels' frames, from bytes in memory and from a pseudo-terminal.
#include "tests/console/links/collegamenti_prova.h"

#include "console/links/trama_seriale.h"
#include "console/protocols/pad/lettore_pad.h"
#include "tests/support/pty.h"

#include <QTest>

namespace velkor::prova {
namespace {

// Bytes waiting at a port.
class ByteInAttesa : public SorgenteByte {
public:
    explicit ByteInAttesa(QByteArray dati) : m_dati(std::move(dati)) {}
    int InBufferCount() override { return static_cast<int>(m_dati.size() - m_pos); }
    // The cast to quint8 makes the byte 0xFE read as 254 instead of a negative number, which could
    // be confused with the -1 that means no more bytes.
    int LeggiByte() override { return m_pos < m_dati.size() ? static_cast<quint8>(m_dati.at(m_pos++)) : -1; }
    int Restanti() { return InBufferCount(); }

private:
    QByteArray m_dati;
    qsizetype m_pos = 0;
};

// The start byte is a separate array because a hex escape takes every hex digit after it:
// "\xFE0010" would be read as one escape. The explicit length 1 keeps just that byte.
const QByteArray kFrame = QByteArray("\xFE", 1) + "0010E012" + QByteArray("\xFF", 1);

struct CasoPAD {
    const char* nome;
    QByteArray byte;
    QString risultato;  // "" for none
    bool messaggio;     // MsgPadPronto (else TramaPronta when there is a result)
};

TEST(LettorePADTest, PromptMessaggiETrame)
{
    // Only the exact prompt "PAD>" and some bracketed messages give a result; "PX>" and "[COM 1]"
    // are read and dropped. Inside a frame, 'P' and '[' are plain data and must not open a prompt
    // or a message.
    const CasoPAD casi[] = {
        {"prompt", "PAD>", "PAD>", true},
        {"altro prompt", "PX>", "", false},
        {"servizio interrotto", "[COM 1]", "", false},
        {"servizio", "[CLR DTE]", "[CLR DTE]", true},
        {"trama", kFrame, QString::fromLatin1(kFrame), false},
        {"trama con P e [", QByteArray("\xFE", 1) + "001P[0E012" + QByteArray("\xFF", 1),
         QString::fromLatin1(QByteArray("\xFE", 1) + "001P[0E012" + QByteArray("\xFF", 1)), false},
        {"rumore prima del prompt", "xyPAD>", "PAD>", true},
    };
    for (const CasoPAD& c : casi) {
        StatoCollegamento s;
        ByteInAttesa porta(c.byte);
        // 254 and 255 are the start and end codes of a frame, the 0xFE and 0xFF around kFrame.
        LeggiTramaPAD(s, porta, 254, 255);
        // tramaRicevuta counts only while one of the two flags is set; with neither, the case
        // compares as empty.
        EXPECT_EQ(s.MsgPadPronto || s.TramaPronta ? s.tramaRicevuta : QString(), c.risultato) << c.nome;
        EXPECT_EQ(s.MsgPadPronto, !c.risultato.isEmpty() && c.messaggio) << c.nome;
        EXPECT_EQ(s.TramaPronta, !c.risultato.isEmpty() && !c.messaggio) << c.nome;
    }
}

TEST(LettorePADTest, PXChiudeIlPromptEUnRisultatoInSospesoFermaLaLettura)
{
    StatoCollegamento s;
    ByteInAttesa porta(QByteArray("PX>PAD>[OK]"));
    // The call returns once "PX>" is closed, although more bytes wait: had it gone on, it would
    // have reached "PAD>" and set MsgPadPronto.
    LeggiTramaPAD(s, porta, 254, 255);
    EXPECT_FALSE(s.InPrompt);
    EXPECT_FALSE(s.MsgPadPronto);
    LeggiTramaPAD(s, porta, 254, 255);
    ASSERT_TRUE(s.MsgPadPronto);
    EXPECT_EQ(s.tramaRicevuta, "PAD>");
    // The result waits: nothing more is read.
    LeggiTramaPAD(s, porta, 254, 255);
    // The four bytes left are "[OK]". They stay at the port until the caller clears MsgPadPronto,
    // so an unread result is not overwritten.
    EXPECT_EQ(porta.Restanti(), 4);
    EXPECT_EQ(s.tramaRicevuta, "PAD>");
    s.MsgPadPronto = false;
    LeggiTramaPAD(s, porta, 254, 255);
    EXPECT_EQ(s.tramaRicevuta, "[OK]");
}

TEST(LettorePADTest, UnAccumuloSenzaFineNonCresceOltreIlLimite)
{
    StatoCollegamento s;
    // The 'P' opens a prompt that no '>' ever closes, followed by ten bytes more than the limit.
    ByteInAttesa porta(QByteArray("P") + QByteArray(kMaxAccumuloPAD + 10, 'A'));
    LeggiTramaPAD(s, porta, 254, 255);
    EXPECT_LE(s.AccumuloPrompt.size(), kMaxAccumuloPAD);
    EXPECT_FALSE(s.MsgPadPronto);
}

TEST(LettorePADTest, LaFinestraVisibileMostraIByteEIRisultati)
{
    QString ingresso;
    QStringList ricevuti;
    PorteFinestraPAD porte;
    porte.Visibile = [] { return true; };
    // Bytes shown as input pile up in ingresso until SvuotaIngresso records them with "in:", which
    // reveals the order of the calls.
    porte.AggiungiIngresso = [&](const QString& t) { ingresso += t; };
    porte.SvuotaIngresso = [&] { ricevuti << "in:" + ingresso; ingresso.clear(); };
    porte.MostraRicevuto = [&](const QString& t) { ricevuti << t; };
    FinestraPAD() = porte;
    StatoCollegamento s;
    // The literal is split after \xFE so that the following "01" stays two characters; the frame
    // is 4 bytes long.
    ByteInAttesa porta("PAD>" + QByteArray("\xFE" "01\xFF", 4));
    LeggiTramaPAD(s, porta, 254, 255);
    s.MsgPadPronto = false;
    LeggiTramaPAD(s, porta, 254, 255);
    // The window ports are shared state and their lambdas refer to locals of this test, so they
    // are reset before those locals go away.
    ResetFinestraPAD();
    // For each result the received text is shown first and the input cleared after it. A prompt
    // appears as text, a frame as hex bytes each followed by a space, so '0' and '1' appear as 30
    // and 31.
    EXPECT_EQ(ricevuti, (QStringList{"PAD:PAD>", "in:PAD>", "OSP:FE 30 31 FF ", "in:FE 30 31 FF "}));
}

// A PAD link on a pseudo-terminal: its tick drains the line and hands every
// frame's body, the panel record, to the record dispatch.
class TickPADTest : public CollegamentiProva {};

TEST_F(TickPADTest, IlTickPassaIRecordAllaDistribuzione)
{
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    // porte.ini maps port 1 to the slave side of the pseudo-terminal, and must exist before
    // OpenMultiCom opens the ports.
    ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
    const qint16 pad = NuovoLink(TipoLink::PAD, 1, 1);
    InitStatoLink();
    OpenMultiCom();
    ASSERT_TRUE(PortaCollegamentoAperta(pad));
    QStringList record;
    int dispatch = 0;
    // Replaces the record dispatch with one that empties the ring into record, so the test sees
    // what the tick hands over.
    PassiLink().ElaboraRicevuti = [&](qint16 link) {
        ++dispatch;
        while (gStatoCollegamenti[link].ricevuti.Conta > 0)
            record << PrelevaBuffer(gStatoCollegamenti[link].ricevuti);
    };
    // A prompt and a service message are mixed with two frames; only the frames may become
    // records, without their start and end codes.
    const QByteArray linea = "PAD>" + kFrame + "[CLR DTE]" + QByteArray("\xFE", 1) + "0019X124" + QByteArray("\xFF", 1);
    ASSERT_TRUE(pty.Scrivi(linea));
    // Waits until the whole line can be read at the slave end, so the ticks do not race the
    // terminal.
    ASSERT_TRUE(pty.AttendiAlloSlave(static_cast<int>(linea.size())));
    // Does not assume how many ticks the line takes: it stops at two records and gives up after 50
    // ticks.
    for (int t = 0; t < 50 && record.size() < 2; ++t) {
        TickPAD(pad);
        QTest::qWait(2);
    }
    EXPECT_EQ(record, (QStringList{"0010E012", "0019X124"}));
    // Both records may arrive in a single dispatch, so only a minimum is required.
    EXPECT_GE(dispatch, 1);
    EXPECT_FALSE(gStatoCollegamenti[pad].MsgPadPronto);
    EXPECT_FALSE(gStatoCollegamenti[pad].TramaPronta);
}

} // namespace
} // namespace velkor::prova
