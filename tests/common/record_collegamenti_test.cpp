/*
 * Checks the records that describe links, their slots and the workstation: what a reset clears,
 * what a copy carries over, and what the ready-made records contain. One slot filled with unusual
 * values serves both the reset and the copy, so that a field wrongly kept or wrongly lost shows
 * up. The last test goes through the event filter, a string with one character per event code. The
 * tables count from 1.
 */
#include "common/record_collegamenti.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// The values differ from those a reset leaves, such as timeout 4 against 10 or Abilitato false
// against true. A field added to the slot belongs here too, with a value of that sort, or the
// tests below cannot tell whether it was reset or copied.
Schedino SlotPieno()
{
    Schedino s;
    s.CodPeriferica = 5;
    s.KeySettore[32] = 9;
    s.Descrizione = "Banca";
    s.IDseriale = 2;
    s.IdScheda = 1203;
    s.IndPAD = "ABC";
    s.ServId = 12;
    s.NumTerminale = 3;
    s.SA = {1, 2, 3, 4};
    s.IndirizzoIP = "1.2.3.4";
    s.PortaBase = 1203;
    s.Remoto = -1;
    s.Abilitato = false;
    s.Connesso = true;
    s.Guasto = true;
    s.AttesaLogin = true;
    s.timeout = 4;
    s.ListaCentrali.Aggiungi(VoceListaTerminale{7, 12, 3, true});
    s.OperatoreLoggato = true;
    s.CodiceOperatore = "0001";
    s.PasswordOperatore = "segreta";
    s.FiltroEventi = "0101";
    s.StatoRichiesto = true;
    s.StatoConfermato = true;
    s.Allineata = true;
    s.UltimaModifica = "10:00:0001012024";
    s.livello = 2;
    s.conferma = -1;
    s.MK = "12345678";
    return s;
}

// A reset puts the slot's configuration and connection state back to defaults, but the logged-in
// operator, the level and the key outlive it. Code that needs those cleared must do it separately.
TEST(RecordCollegamenti, InitSlotNonToccaOperatoreEChiave)
{
    Schedino s = SlotPieno();
    InitSlot(s);
    EXPECT_EQ(s.CodPeriferica, 0);
    EXPECT_EQ(s.KeySettore[32], 0);
    EXPECT_EQ(s.IndPAD, "11111111");
    EXPECT_EQ(s.IndirizzoIP, "255.255.255.255");
    EXPECT_EQ(s.SA[3], 255);
    EXPECT_EQ(s.PortaBase, 1001);
    EXPECT_EQ(s.timeout, 10);
    EXPECT_TRUE(s.Abilitato);
    EXPECT_FALSE(s.Connesso);
    EXPECT_EQ(s.NumCentrali(), 0);
    EXPECT_EQ(s.FiltroEventi, "1");
    EXPECT_FALSE(s.Allineata);
    EXPECT_EQ(s.UltimaModifica, "00:00:0000000000");
    // Not reset.
    EXPECT_TRUE(s.OperatoreLoggato);
    EXPECT_EQ(s.CodiceOperatore, "0001");
    EXPECT_EQ(s.livello, 2);
    EXPECT_EQ(s.MK, "12345678");
}

TEST(RecordCollegamenti, CopiaLinksCopiaLaConfigurazioneNonLaSessione)
{
    Tabella1<Collegamento> sorgente;
    Collegamento c;
    c.tipo = "TER";
    c.IDseriale = 2;
    c.Descrizione = "Terminali";
    c.TimeOut = 3;
    c.MA = {1, 1, 1, 1};
    c.MK = "abcdefgh";
    c.Aperto = true;
    c.Schedini.Aggiungi(SlotPieno());
    sorgente.Aggiungi(c);
    sorgente.Aggiungi(Collegamento{}); // a link without slots

    Tabella1<Collegamento> copia;
    copia.Ridimensiona(3);
    // The target starts longer than the source and with a slot in its second link. The copy must
    // shrink it from 3 links to 2 and empty that slot list, since the source's second link has
    // none.
    copia[2].Schedini.Aggiungi(SlotPieno()); // left from an earlier copy
    CopiaLinks(sorgente, copia);

    ASSERT_EQ(copia.Conta(), 2);
    EXPECT_EQ(copia[1].tipo, "TER");
    EXPECT_EQ(copia[1].Descrizione, "Terminali");
    EXPECT_EQ(copia[1].TimeOut, 3);
    EXPECT_EQ(copia[1].MA[0], 1);
    // The link's key and its open state are not copied: the copy has an empty key and counts as
    // closed even while the source is open.
    EXPECT_EQ(copia[1].MK, "");
    EXPECT_FALSE(copia[1].Aperto);
    EXPECT_EQ(copia[2].NumSchedini(), 0);

    ASSERT_EQ(copia[1].NumSchedini(), 1);
    const Schedino& s = copia[1].Schedini[1];
    EXPECT_EQ(s.CodPeriferica, 5);
    EXPECT_EQ(s.KeySettore[32], 9);
    EXPECT_EQ(s.IdScheda, 1203);
    EXPECT_EQ(s.IndirizzoIP, "1.2.3.4");
    EXPECT_FALSE(s.Abilitato);
    // Guasto is copied with the configuration, and so is the list of panels with its subscription
    // flag, unlike the session fields checked further down.
    EXPECT_TRUE(s.Guasto);
    EXPECT_EQ(s.FiltroEventi, "0101");
    ASSERT_EQ(s.NumCentrali(), 1);
    EXPECT_EQ(s.ListaCentrali[1].codperiferica, 7);
    EXPECT_TRUE(s.ListaCentrali[1].Sottoscritta);
    // Session and connection settings stay behind.
    EXPECT_FALSE(s.OperatoreLoggato);
    EXPECT_EQ(s.CodiceOperatore, "");
    EXPECT_FALSE(s.StatoRichiesto);
    EXPECT_EQ(s.UltimaModifica, "00:00:0000000000");
    EXPECT_EQ(s.livello, 0);
    EXPECT_EQ(s.MK, "");
}

// The receiver and bus lines of the demo, the benchmark and the system
// tests: COM port = id, "9600,N,8,1", open network address, no slots.
TEST(RecordCollegamenti, LinkSerialeA9600N81SullaSuaPorta)
{
    const Collegamento c = LinkSeriale(3, TipoLink::BRK, QStringLiteral("Ricevitore"));
    EXPECT_EQ(c.IDseriale, 3);
    EXPECT_EQ(c.Porta, 3);
    EXPECT_EQ(c.tipo, TipoLink::BRK);
    EXPECT_EQ(c.Descrizione, "Ricevitore");
    // Joined into one string so that a single comparison covers the four serial settings and shows
    // them together on failure.
    EXPECT_EQ(QStringList({c.Baude, c.Parita, c.DataBit, c.StopBit}).join(','), "9600,N,8,1");
    EXPECT_EQ(TestoIndirizzoIP(c.MA), "255.255.255.255");
    EXPECT_EQ(c.NumSchedini(), 0);
}

TEST(RecordCollegamenti, PostazioneAutonomaServerUnoStazioneCento)
{
    const Postazione p = PostazioneAutonoma(QStringLiteral("Demo"));
    EXPECT_EQ(p.Descrizione, "Demo");
    EXPECT_EQ(p.tipoWKS, RuoloWKS::StandAlone);
    EXPECT_EQ(p.ServId, 1);
    EXPECT_EQ(p.NumTerminale, 0);
    EXPECT_EQ(p.IdWKS, 100);
    // Server 1 with terminal 0 gives station code 100, the same number as IdWKS.
    EXPECT_EQ(p.CodiceStazione(), 100);
}

// Code n is looked up at the n-th character, counting from 1. In "103" code 3 finds a 3 and is
// forwarded, in "102" it finds a 2 and is not.
TEST(RecordCollegamenti, FiltroEventiLettoComeDalDialogo)
{
    struct Caso {
        const char* filtro;
        int codice;
        bool inoltrato;
    };
    // Codes past the end of the string are forwarded, so "1" lets 122 through and an empty filter
    // lets 28 through. A letter or a blank at the code's place blocks it, and code 0, which has no
    // place, is not forwarded.
    const Caso casi[] = {
        {"1", 1, true},     {"1", 122, true},  {"", 28, true},     {"0", 1, false},
        {"0", 2, true},     {"103", 3, true},  {"105", 3, true},   {"102", 3, false},
        {"1x1", 2, false},  {"1 1", 2, false}, {"19", 2, true},    {"1", 0, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CodiceInoltrato(QString::fromLatin1(c.filtro), c.codice), c.inoltrato)
            << c.filtro << " @" << c.codice;
}

} // namespace
} // namespace velkor
