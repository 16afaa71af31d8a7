/*
 * Tests how PorteRete turns a link, a slot number and a station into a local and a remote port,
 * and how an offset shifts them. Small builders make the stations and links, whose results are
 * compared with literal pairs. The offset is global to the process, so the tests that set it put
 * it back to 0 afterwards. The last test takes it from a settings file in a temporary folder.
 */
#include "console/network/porte_rete.h"

#include "tests/support/cartella_prova.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velkor {
namespace {

Postazione Stazione(qint16 ServId, qint16 terminale, qint16 ruolo)
{
    Postazione p;
    p.ServId = ServId;
    p.NumTerminale = terminale;
    p.tipoWKS = ruolo;
    return p;
}

// The peer is written as server * 100 + terminal: 200 is server 02 and 203 is station 02-03. A
// remoto of -1 marks a remote connection, 0 a local one.
Collegamento Mon(qint16 peer, qint16 remoto)
{
    Collegamento c;
    c.tipo = TipoLink::MON;
    c.Porta = peer;
    c.Remoto = remoto;
    return c;
}

// In a TER slot IdScheda names the terminal the same way (205 is 02-05); in the panel types it is
// a plain number such as 12.
Collegamento ConSlot(const QString& tipo, qint16 IdScheda, qint16 remoto = 0)
{
    Collegamento c;
    c.tipo = tipo;
    Schedino s;
    s.IdScheda = IdScheda;
    s.Remoto = remoto;
    c.Schedini.Aggiungi(s);
    return c;
}

// gtest's templates do not find an operator in this unnamed namespace, so whole pairs are compared
// inside EXPECT_TRUE, not with EXPECT_EQ.
bool operator==(const PorteConnessione& a, const PorteConnessione& b)
{
    return a.locale == b.locale && a.remota == b.remota;
}

// Each pair is the two ends of one connection: the terminal side (MON link)
// and the server's slot for it; the ports must cross.
TEST(PorteRete, LeDueEstremitaDiOgniConnessioneSiIncrociano)
{
    struct Caso {
        const char* nome;
        Postazione terminale;
        Collegamento mon;
        Postazione server;
        Collegamento ter;
        PorteConnessione atteseMon;
    };
    // Expected pairs are local, then remote, seen from the MON side. Remote terminal 07 gives 1700
    // + 7 against 1600 + 2, local terminal 02-05 gives 1500 + 5 against 1500, and the server's
    // 1800 faces 1803 on slave 02-03.
    const Caso casi[] = {
        {"remote terminal 07 to server 02", Stazione(7, 0, RuoloWKS::TerminaleRemoto), Mon(200, -1),
         Stazione(2, 0, RuoloWKS::Server), ConSlot(TipoLink::TER, 700, -1), {1707, 1602}},
        {"local terminal 02-05 to server 02", Stazione(2, 5, RuoloWKS::TerminaleLocale), Mon(200, 0),
         Stazione(2, 0, RuoloWKS::Server), ConSlot(TipoLink::TER, 205), {1505, 1500}},
        {"server 02 to slave server 02-03", Stazione(2, 0, RuoloWKS::Server), Mon(203, 0),
         Stazione(2, 3, RuoloWKS::SlaveServer), ConSlot(TipoLink::TER, 200), {1800, 1803}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const PorteConnessione mon = PorteRete(c.mon, 0, c.terminale);
        const PorteConnessione ter = PorteRete(c.ter, 1, c.server);
        EXPECT_TRUE(mon == c.atteseMon) << mon.locale << " " << mon.remota;
        EXPECT_EQ(ter.locale, mon.remota);
        EXPECT_EQ(ter.remota, mon.locale);
    }
}

TEST(PorteRete, SlotDiCentraliEAltriTipi)
{
    // For the types in the loop both ports are 1000 plus IdScheda, so 12 gives 1012; a LIR link
    // gets (0, 0).
    const Postazione p = Stazione(2, 0, RuoloWKS::Server);
    for (const QString& tipo : {TipoLink::TCP, TipoLink::TTV, TipoLink::TOB, TipoLink::TBK, TipoLink::TBS})
        EXPECT_TRUE(PorteRete(ConSlot(tipo, 12), 1, p) == (PorteConnessione{1012, 1012})) << tipo.toStdString();
    EXPECT_TRUE(PorteRete(ConSlot(TipoLink::LIR, 12), 1, p) == PorteConnessione{});
}

// With an offset every port of the plan moves by it, so both ends of each
// pairing still cross; link types outside the plan stay at (0, 0).
TEST(PorteRete, LoScostamentoSpostaOgniPortaDelPiano)
{
    ImpostaScostamentoPorte(250);
    const Postazione server = Stazione(2, 0, RuoloWKS::Server);
    const PorteConnessione mon = PorteRete(Mon(200, 0), 0, Stazione(2, 5, RuoloWKS::TerminaleLocale));
    const PorteConnessione ter = PorteRete(ConSlot(TipoLink::TER, 205), 1, server);
    const PorteConnessione tcp = PorteRete(ConSlot(TipoLink::TCP, 12), 1, server);
    const PorteConnessione lir = PorteRete(ConSlot(TipoLink::LIR, 12), 1, server);
    // The four pairs are already computed, so the offset can go back before the checks: 1505 + 250
    // is 1755, 1012 + 250 is 1262.
    ImpostaScostamentoPorte(0);
    EXPECT_TRUE(mon == (PorteConnessione{1755, 1750})) << mon.locale << " " << mon.remota;
    EXPECT_TRUE(ter == (PorteConnessione{1750, 1755})) << ter.locale << " " << ter.remota;
    EXPECT_TRUE(tcp == (PorteConnessione{1262, 1262}));
    EXPECT_TRUE(lir == PorteConnessione{});
}

class ScostamentoPorteTest : public prova::CartellaProva {};

TEST_F(ScostamentoPorteTest, LImpostazioneDellInstallazione)
{
    struct Caso {
        const char* file; // nullptr: no settings file
        int scostamento;
        bool registrato;
    };
    const QString cartella = m_dir.path();
    // 60000 is the highest value taken. 60001, -5 and a word fall back to 0 with a logged error,
    // while a missing file, a missing key or a key outside [Rete] gives 0 silently.
    for (const Caso& c : {Caso{nullptr, 0, false}, Caso{"[Rete]\nChiaveMasterPredefinita=90690593\n", 0, false},
                          Caso{"[Rete]\nScostamentoPorte=250\n", 250, false},
                          Caso{"[Rete]\nScostamentoPorte = 60000\n", 60000, false},
                          Caso{"[Rete]\nScostamentoPorte=60001\n", 0, true}, Caso{"[Rete]\nScostamentoPorte=-5\n", 0, true},
                          Caso{"[Rete]\nScostamentoPorte=cento\n", 0, true}, Caso{"ScostamentoPorte=250\n", 0, false}}) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        QFile::remove(Percorso("impostazioni.ini"));
        SvuotaLog();
        if (c.file)
            ScriviFile("impostazioni.ini", c.file);
        EXPECT_EQ(ScostamentoPorteImpostato(cartella), c.scostamento);
        EXPECT_EQ(LogContiene({"error ScostamentoPorte"}), c.registrato);
    }
    ScriviFile("impostazioni.ini", "[Rete]\nScostamentoPorte=40\n");
    // Makes the file's 40 the offset in force, which ScostamentoPorte then returns.
    ScegliScostamentoPorte();
    EXPECT_EQ(ScostamentoPorte(), 40);
    ImpostaScostamentoPorte(0);
}

} // namespace
} // namespace velkor
