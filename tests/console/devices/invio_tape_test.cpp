#include "console/devices/invio_tape.h"
#include "console/events/pesca_evento.h"
#include "tests/console/devices/prova_video.h"
#include "tests/support/pty.h"

namespace velkor::prova {
namespace {

// Panel 7 (sectors 1 and 2); a controller on COM 4 at "9600,N,8,1", which
// porte.ini maps to a pseudo-terminal, with tape 1 ("ST") for code 12 of
// sector 1 and tape 2 (only "GO" after the carriage return) for sector 2.
class InvioTapeTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        ProvaVideo::SetUp();
        ASSERT_TRUE(m_pty.Valido());
        ScriviFile("porte.ini", "4=" + m_pty.PercorsoSlave().toLocal8Bit() + "\n");
        Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
        Controllo(1, 4);
        Tape(1, 1, "ST", "", 1);
        Tape(1, 2, "", "GO", 2);
        CreaTreeVideoTape();
    }

    static void Controllo(qint16 id, qint16 porta)
    {
        TControlloTape c;
        c.idTape = id;
        c.Tipo = 1;
        c.NumTape = TapeDelTipo(1);
        c.Porta = porta;
        c.Baude = "9600";
        c.Parita = "N";
        c.DataBit = "8";
        c.StopBit = "1";
        InitVideoTapes(c);
        gNumControlliTape = static_cast<qint16>(gControlliTape.Aggiungi(c));
    }
    static void Tape(qint16 k, qint16 n, const QString& comando, const QString& comando2, qint16 settore)
    {
        TVideoTape& t = gControlliTape[k].Tapes[n];
        t.abilitato = -1;
        t.DisAuto = -1; // a restore still does nothing to a tape
        t.Comando = comando;
        t.Comando2 = comando2;
        t.NumAuto = static_cast<qint16>(t.Auto.Aggiungi(Entrata(12, 7, settore, 0)));
    }
    static void Evento(qint16 settore, const QString& tipo)
    {
        const qint16 key = KeySettore(7, settore);
        gKeys[key].StatoEventi[12] = tipo == "N" ? -1 : 0;
        AttivaSuEvento(key, 12, tipo, 0);
    }
    // What reached the controller: everything that comes within a moment.
    QByteArray Ricevuti() { return m_pty.Leggi(64, 300); }

    Pty m_pty;
};

TEST_F(InvioTapeTest, OgniEventoScriveIlComandoDelSuoTapeEIlRipristinoNulla)
{
    Evento(1, "N");
    EXPECT_EQ(Ricevuti().toHex(' '), "53 54");
    Evento(2, "N");
    EXPECT_EQ(Ricevuti().toHex(' '), "0d 47 4f");
    Evento(1, "R");
    Evento(2, "R");
    EXPECT_EQ(Ricevuti(), QByteArray());
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(InvioTapeTest, DueControlliSuPorteDiverseRiapronoOgnunoLaSua)
{
    Pty secondo;
    ASSERT_TRUE(secondo.Valido());
    ScriviFile("porte.ini", "4=" + m_pty.PercorsoSlave().toLocal8Bit() + "\n5=" + secondo.PercorsoSlave().toLocal8Bit()
                                + "\n");
    Controllo(2, 5);
    Tape(2, 1, "AB", "C", 1);
    CreaTreeVideoTape();

    Evento(1, "N");
    EXPECT_EQ(Ricevuti(), "ST");
    EXPECT_EQ(secondo.Leggi(64, 300), "AB\rC");
}

TEST_F(InvioTapeTest, UnaPortaCheNonSiApreFinisceNelRegistroConIlSuoNumero)
{
    ScriviFile("porte.ini", "4=" + Percorso("nessuna-porta/tty").toLocal8Bit() + "\n");
    FrmVTCom::InvioComando(1, 1);
    EXPECT_TRUE(LogContiene({"\t25\t", " COM 4"}));
    // The next command opens the port again.
    ScriviFile("porte.ini", "4=" + m_pty.PercorsoSlave().toLocal8Bit() + "\n");
    FrmVTCom::InvioComando(1, 1);
    EXPECT_EQ(Ricevuti(), "ST");
}

} // namespace
} // namespace velkor::prova
