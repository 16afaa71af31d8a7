/*
 * Pins the exact one-line texts that describe stations, serial links, server links, slots, servers
 * and terminals. Two builders fill the records with a fixed station name and fixed line settings,
 * so a check passes in little more than what its text depends on. The lookups by server or
 * terminal number search a table of links and fall back to a numbered text when nothing matches.
 */
#include "common/descrizioni_collegamenti.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

Postazione Stazione(qint16 ruolo, qint16 servId, qint16 terminale)
{
    Postazione p;
    p.tipoWKS = ruolo;
    p.ServId = servId;
    p.NumTerminale = terminale;
    p.Descrizione = "Sala";
    return p;
}

Collegamento Link(const QString& tipo, qint16 porta, const QString& descrizione)
{
    Collegamento c;
    c.tipo = tipo;
    c.Porta = porta;
    c.Descrizione = descrizione;
    c.Baude = "9600";
    c.Parita = "N";
    c.DataBit = "8";
    c.StopBit = "1";
    return c;
}

// The role picks the prefix and the numbers after it: roles 2 and 3 add the terminal, as in 01-03.
// Role 5 has no prefix, yet the blank before the description stays.
TEST(DescrizioniCollegamenti, Postazione)
{
    EXPECT_EQ(GetDescrWKS(Stazione(0, 1, 0)), "Stand Alone 01 Sala");
    EXPECT_EQ(GetDescrWKS(Stazione(1, 12, 0)), "Server 12 Sala");
    EXPECT_EQ(GetDescrWKS(Stazione(2, 1, 3)), "Slave Server 01-03 Sala");
    EXPECT_EQ(GetDescrWKS(Stazione(3, 1, 2)), "Local Terminal 01-02 Sala");
    EXPECT_EQ(GetDescrWKS(Stazione(4, 7, 0)), "Remote Terminal 07 Sala");
    EXPECT_EQ(GetDescrWKS(Stazione(5, 7, 1)), " Sala");
}

// The stop bit set by the builder never shows in the text, and TVL, BRK and OBX leave out all line
// settings.
TEST(DescrizioniCollegamenti, LinkSeriali)
{
    EXPECT_EQ(GetDescrLinkSeriale(Link("LIR", 1, "Nord")), "5832-RS COM1 9600,N,8 Nord");
    EXPECT_EQ(GetDescrLinkSeriale(Link("DIR", 2, "Banca")), "Direct COM2 9600,N,8 Banca");
    EXPECT_EQ(GetDescrLinkSeriale(Link("PAD", 3, "")), "X25 COM3 9600,N,8 ");
    EXPECT_EQ(GetDescrLinkSeriale(Link("SCH", 5, "Schede")), "COM5 9600,N,8 Schede");
    EXPECT_EQ(GetDescrLinkSeriale(Link("TVL", 4, "North-East")), "TAVELO COM4 North-East");
    EXPECT_EQ(GetDescrLinkSeriale(Link("BRK", 6, "B")), "BRISKO COM6 B");
    EXPECT_EQ(GetDescrLinkSeriale(Link("OBX", 7, "O")), "ORBEX COM7 O");
}

TEST(DescrizioniCollegamenti, LinkVersoUnServer)
{
    Collegamento c = Link("MON", 1203, "Milano");
    c.ServIdPeer = 12;
    c.TerminalePeer = 3;
    c.MA = {192, 168, 1, 20};
    EXPECT_EQ(GetDescrLinkTCP(c, Stazione(3, 1, 2)), "SERVER 12 TCP/IP 192.168.1.20 Milano");
    EXPECT_EQ(GetDescrLinkTCP(c, Stazione(1, 1, 0)), "SLAVE SERVER 12-03 TCP/IP 192.168.1.20 Milano");
    // From here the link reads as remote and the peer's terminal number is dropped.
    c.Remoto = -1;
    EXPECT_EQ(GetDescrLinkTCP(c, Stazione(1, 1, 0)), "REMOTE SERVER 12 TCP/IP 192.168.1.20 Milano");
}

TEST(DescrizioniCollegamenti, SlotServerETerminali)
{
    Schedino s;
    s.Descrizione = "Ingresso";
    s.IdScheda = 7;
    s.ServId = 12;
    s.NumTerminale = 3;
    s.IndirizzoIP = "10.0.0.1";
    EXPECT_EQ(GetDescrSlot(Link("LIR", 1, ""), s), " Ingresso ");
    EXPECT_EQ(GetDescrSlot(Link("TCP", 0, ""), s), "Control 007 TCP/IP 10.0.0.1  Ingresso ");
    EXPECT_EQ(GetDescrSlot(Link("TER", 0, ""), s), "Local Terminal 12-03 TCP/IP 10.0.0.1  Ingresso ");
    s.Remoto = -1;
    EXPECT_EQ(GetDescrSlot(Link("TER", 0, ""), s), "Remote Terminal 12 TCP/IP 10.0.0.1  Ingresso ");

    Tabella1<Collegamento> tabella;
    Collegamento mon = Link("MON", 1203, "Milano");
    mon.ServIdPeer = 12;
    tabella.Aggiungi(mon);
    // Both links lead to server 12 and the first one must give the text, so Aggiungi has to keep a
    // copy that this change does not reach.
    mon.Descrizione = "Altro";
    tabella.Aggiungi(mon);
    Collegamento ter = Link("TER", 0, "");
    s.Descrizione = "Portineria";
    ter.Schedini.Aggiungi(s);
    // Among slots with the same 12-03 the last one wins, the reverse of the server lookup.
    s.Descrizione = "Ultimo";
    ter.Schedini.Aggiungi(s);
    tabella.Aggiungi(ter);
    EXPECT_EQ(GetDescrServer(tabella, 12), "12 Milano");
    EXPECT_EQ(GetDescrServer(tabella, 4), "Server 04");
    EXPECT_EQ(GetDescrTerminale(tabella, 12, 3), "12-03 Ultimo");
    EXPECT_EQ(GetDescrTerminale(tabella, 12, 4), "Terminal 12-04");
}

} // namespace
} // namespace velkor
