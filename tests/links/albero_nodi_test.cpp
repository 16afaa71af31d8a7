/*
 * Exercises the tables of links and of the devices under them, and the tree of nodes built from
 * them. The tables are global, so each test starts and ends with a reset. Adding returns a
 * position, which later calls use to reach the entry; deleting leaves the entry in place with its
 * number set to -1. The tests therefore check that free numbers, node keys, the tree and the
 * pruning by station role all treat such entries as gone without moving the others.
 */
#include "links/albero_nodi.h"
#include "links/gestione_link.h"
#include "links/ruoli.h"

#include <gtest/gtest.h>

namespace velkor::links {
namespace {

class AlberoNodiTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGestioneLink(); }
    void TearDown() override { ResetGestioneLink(); }

    // Returns the position in gCollegamenti, which is not the same thing as the number passed as
    // id. The peer server comes from the port by whole division: 700 gives server 7, and the
    // default port 1 gives 0.
    static int Link(const QString& tipo, qint16 id, qint16 porta = 1, qint16 remoto = 0)
    {
        Collegamento c;
        c.tipo = tipo;
        c.IDseriale = id;
        c.Porta = porta;
        c.ServIdPeer = static_cast<qint16>(porta / 100);
        c.Remoto = remoto;
        return gCollegamenti.Aggiungi(c);
    }
    // Takes the position of the link, as Link returns it, and not its number.
    static void Terminale(int link, qint16 codice)
    {
        Schedino s;
        s.IdScheda = codice;
        gCollegamenti[link].Schedini.Aggiungi(s);
    }
    static QStringList Vivi()
    {
        QStringList vivi;
        for (const Collegamento& c : gCollegamenti) {
            // A deleted link is still in the table and is known only by its -1, so it has to be
            // skipped here.
            if (c.IDseriale != -1)
                vivi << c.tipo + QString::number(c.Porta);
        }
        return vivi;
    }
};

TEST_F(AlberoNodiTest, LeChiaviSiRileggono)
{
    Link("LIR", 1);
    Link("PAD", 2);
    Link("TCP", 3);
    // A key is the link's type and number, then the child's code and number. The digits end where
    // the next letters begin, which is how "REL12RLB1" gives link 12.
    EXPECT_EQ(ChiaveFiglio(3, "CEN", 5), "TCP3CEN5");
    const ChiaveNodo k = LeggiChiave("TCP3CEN5");
    EXPECT_EQ(k.tipo, "TCP");
    EXPECT_EQ(k.link, 3);
    EXPECT_EQ(k.codiceFiglio, "CEN");
    EXPECT_EQ(k.figlio, 5);
    // With nothing after the link's number, the key names the link itself and not a child.
    EXPECT_FALSE(LeggiChiave("TCP3").figlioNodo());
    EXPECT_EQ(LeggiChiave("REL12RLB1").link, 12);
    EXPECT_TRUE(LeggiChiave("r").radice());
    EXPECT_EQ(ChiaviImmagini().size(), 18);
}

TEST_F(AlberoNodiTest, INumeriLiberiSonoIPiuBassi)
{
    EXPECT_EQ(IdLinkLibero(), 1);
    Link("LIR", 1);
    const int due = Link("LIR", 2);
    Link("LIR", 4);
    EXPECT_EQ(IdLinkLibero(), 3);
    // The entry stays in the table, but its number 2 is free again and is lower than 3.
    DelLink(due);
    EXPECT_EQ(IdLinkLibero(), 2);
    // Repeats numbers already in use, which does no harm: what matters is that 1 to 99 are all
    // taken, so the next is 100.
    for (qint16 id = 1; id <= 99; ++id)
        Link("LIR", id);
    EXPECT_EQ(IdLinkLibero(), 100);

    ResetGestioneLink();
    const int tcp = Link("TCP", 1);
    for (qint16 id = 1; id <= 999; ++id)
        Terminale(tcp, id);
    EXPECT_EQ(IdSchedaLibero(tcp), 1000);
}

TEST_F(AlberoNodiTest, ServerEdTerminaleProposti)
{
    gPostazione.ServId = 3;
    // Ports 100 and 200 take servers 1 and 2. The proposal is 3 both when this station is server 3
    // and when it is server 5, so its own number is not left out.
    Link("MON", 1, 100);
    Link("MON", 2, 200);
    EXPECT_EQ(ServerProposto(), 3);
    gPostazione.ServId = 5;
    EXPECT_EQ(ServerProposto(), 3);

    ResetGestioneLink();
    gPostazione.NumTerminale = 0;
    EXPECT_EQ(TerminaleProposto(), 1);
    const int ter = Link("TER", 1);
    // Terminal 1 is now taken by the peer, so the proposal moves on to 2.
    gCollegamenti[ter].TerminalePeer = 1;
    EXPECT_EQ(TerminaleProposto(), 2);
}

TEST_F(AlberoNodiTest, NessunLinkTipo)
{
    const int rel = Link("REL", 1);
    Link("TVL", 2);
    EXPECT_FALSE(NessunLinkTipo("REL"));
    // True although a TVL link exists, so the answer is not a plain search of the table for the
    // type.
    EXPECT_TRUE(NessunLinkTipo("TVL"));
    DelLink(rel);
    EXPECT_TRUE(NessunLinkTipo("REL"));
}

TEST_F(AlberoNodiTest, TestiSchedeERicostruzioneSenzaCancellati)
{
    const int rel = Link("REL", 1);
    gCollegamenti[rel].Descrizione = "Relay Cards";
    EXPECT_EQ(SalvaSchedaRele(2, "&H300", 0, 5, 0, "RLA"), 1);
    SalvaSchedaRele(3, "&H310", 1, 7, 0, "RLB");
    // The card's number is padded to three digits and the last value to two. The code "RLA" given
    // when saving shows as model RL-7124.
    EXPECT_EQ(TestoSchedaRele(1), "RL-7124 002 &H300,0,05");
    // Marks the second card as deleted by hand; the tree below must leave it out.
    gSchedeRelay[2].IdFenlo = -1;
    const int tcp = Link("TCP", 2);
    Terminale(tcp, 7);
    Terminale(tcp, 8);
    DelScheda(tcp, 1);
    const int pad = Link("PAD", 3);
    DelLink(pad);

    QStringList chiavi;
    for (const NodoAlbero& n : CostruisciAlbero())
        chiavi << n.chiave + ":" + n.immagine;
    // Child keys end with the position in the table, not with the device's own number: relay card
    // 2 is at position 1, and terminal 8 keeps position 2 after the one before it is deleted.
    EXPECT_EQ(chiavi, QStringList({"REL1:RL7148", "REL1RLA1:Fenlo", "TCP2:tcp", "TCP2CEN2:centrale"}));
}

TEST_F(AlberoNodiTest, ControllaHexEMaiuscoloAZ)
{
    const struct {
        QString testo;
        QString dopo;
        // The text is trimmed and put in capitals even when it is refused, and an empty text is
        // accepted.
        bool esito;
    } casi[] = {{" 3f0 ", "3F0", true}, {"12G", "12G", false}, {"", "", true}, {"0x300", "0X300", false}};
    for (const auto& caso : casi) {
        QString t = caso.testo;
        EXPECT_EQ(ControllaHex(t), caso.esito) << caso.testo.toStdString();
        EXPECT_EQ(t, caso.dopo);
    }
    QString accentato = QStringLiteral(" aèz ");
    MaiuscoloAZ(accentato);
    // Just the letters a to z are raised, so the accented one stays as it was while the blanks
    // around go.
    EXPECT_EQ(accentato, QStringLiteral("AèZ"));
}

TEST_F(AlberoNodiTest, NuoviLinkEPannelli)
{
    gPostazione.ServId = 3;
    // AggiungiLink takes no argument: the type of the new link is read from this global, which
    // must be set before each call.
    TipoNodo = "TVL";
    const LinkAggiunto tvl = AggiungiLink();
    const Collegamento& c = gCollegamenti[tvl.posizione];
    EXPECT_EQ(QStringList({c.Baude, c.Parita, c.DataBit, c.StopBit}).join(','), "9600,N,8,1");
    EXPECT_EQ(c.Porta, 1);
    EXPECT_EQ(c.MA, (std::array<qint16, 4>{255, 255, 255, 255}));
    EXPECT_EQ(tvl.seguito, SeguitoLink::EditorSerialeDriver);
    TipoNodo = "LIR";
    EXPECT_EQ(gCollegamenti[AggiungiLink().posizione].Baude, "4800");
    TipoNodo = "TER";
    const LinkAggiunto ter = AggiungiLink();
    EXPECT_EQ(gCollegamenti[ter.posizione].Descrizione, "TCP/IP TERMINALS");
    EXPECT_EQ(gCollegamenti[ter.posizione].MA, (std::array<qint16, 4>{0, 0, 0, 0}));
    EXPECT_EQ(ter.testoNodo, "TCP/IP TERMINALS");

    DatiSchedaTCP dati;
    dati.MK = "12345678";
    const int t = AddSchedaTCP(ter.posizione, 1203, {10, 0, 0, 3}, 0, dati);
    const Schedino& s = gCollegamenti[ter.posizione].Schedini[t];
    // The code holds server and terminal together: 1203 is server 12, terminal 03.
    EXPECT_EQ(s.ServId, 12);
    EXPECT_EQ(s.NumTerminale, 3);
    EXPECT_EQ(s.timeout, 1);
    EXPECT_TRUE(s.FiltroEventi.isEmpty());
    DelScheda(ter.posizione, t);
    // Deleting twice must not lose the old code: a second pass that saved the current number would
    // put -1 over 1203.
    DelScheda(ter.posizione, t);
    EXPECT_EQ(s.IdSchedaPrec, 1203);

    const int obx = AddCfgSeriale(9, "OBX");
    AddSchedaSeriale(obx, 12, "4");
    // The last argument names the entry to rewrite, so position 1 comes back and no second entry
    // is added.
    EXPECT_EQ(AddSchedaSeriale(obx, 12, "5", 1), 1);
    EXPECT_EQ(gCollegamenti[obx].Schedini[1].Descrizione, "Control 012 5");
}

TEST_F(AlberoNodiTest, PotaturaPerRuolo)
{
    // Slave Server 7-01: the MON link and TER entries of its own server stay, local.
    gPostazione.tipoWKS = RuoloWKS::SlaveServer;
    gPostazione.ServId = 7;
    gPostazione.IdWKS = 701;
    Link("MON", 1, 700, -1);
    Link("MON", 2, 800, -1);
    const int ter = Link("TER", 3);
    Terminale(ter, 700);
    Terminale(ter, 800);
    gCollegamenti[ter].Schedini[1].Remoto = -1;
    const int soloAltri = Link("TER", 4);
    Terminale(soloAltri, 800);
    PotaturaRuolo();
    // Both TER links have port 1 and would read the same here; a single "TER1" shows that the one
    // left with no terminal of this server went as a whole.
    EXPECT_EQ(Vivi(), QStringList({"MON700", "TER1"}));
    EXPECT_EQ(gCollegamenti[1].Remoto, 0);
    EXPECT_EQ(gCollegamenti[ter].Schedini[1].Remoto, 0);
    EXPECT_EQ(gCollegamenti[ter].Schedini[2].IdScheda, -1);
    EXPECT_EQ(SeguitoDopoRuolo(), SeguitoRuolo::Nessuno);

    // Remote Terminal 2: remote MON links to other servers stay.
    ResetGestioneLink();
    gPostazione.tipoWKS = RuoloWKS::TerminaleRemoto;
    gPostazione.ServId = 2;
    gPostazione.IdWKS = 200;
    Link("MON", 1, 100, -1);
    Link("MON", 2, 300, -1);
    Link("MON", 3, 200, -1);
    Link("MON", 4, 500, 0);
    PotaturaRuolo();
    // 200 goes because it is this terminal's own server, 500 because its link is not remote.
    EXPECT_EQ(Vivi(), QStringList({"MON100", "MON300"}));

    // Server 5: the MON link and terminal entry numbered 500 go.
    ResetGestioneLink();
    gPostazione.tipoWKS = RuoloWKS::Server;
    gPostazione.ServId = 5;
    gPostazione.IdWKS = 500;
    Link("MON", 1, 500, -1);
    Link("MON", 2, 300, -1);
    const int t = Link("TER", 3);
    Terminale(t, 500);
    Terminale(t, 501);
    PotaturaRuolo();
    EXPECT_EQ(Vivi(), QStringList({"MON300", "TER1"}));
    EXPECT_EQ(gCollegamenti[t].Schedini[1].IdScheda, -1);
    // The deleted entry keeps its place, so 501 is still found at position 2.
    EXPECT_EQ(gCollegamenti[t].Schedini[2].IdScheda, 501);
}

TEST_F(AlberoNodiTest, RegistratoriENastriSottoILoroLink)
{
    const int tlc = Link("TLC", 1);
    const int cmd = Link("CMD", 2);
    EXPECT_EQ(IdTelecameraLibero(), 1);
    SalvaTelecamera(1, "10.0.0.1", "Uscita", 0, "admin", "segreta", 0, 0, "TLA");
    EXPECT_EQ(SalvaTelecamera(3, "10.0.0.3", "Ingresso", 0, "", "", 1, 0, "TLB"), 2);
    EXPECT_EQ(TestoTelecamera(2), "V16 003 Ingresso");
    SceltaSeriale scelta;
    scelta.NumPorta = "2";
    scelta.Baude = "9600";
    scelta.Parita = "N";
    scelta.DataBit = "8";
    scelta.StopBit = "1";
    EXPECT_EQ(SalvaVideoTape(4, 0, scelta, "VTP"), 1);
    EXPECT_EQ(gControlliTape[1].Tipo, 1);
    // The one tape controller has number 4, so 1 is still free. The recorders hold 1 and 3, which
    // makes 2 the next for them.
    EXPECT_EQ(IdTapeLibero(), 1);
    EXPECT_EQ(IdTelecameraLibero(), 2);

    QStringList chiavi;
    for (const NodoAlbero& n : CostruisciAlbero())
        chiavi << n.chiave + ":" + n.testo;
    EXPECT_EQ(chiavi, QStringList({"TLC1:", "TLC1TLA1:V9 001 Uscita", "TLC1TLB2:V16 003 Ingresso", "CMD2:",
                                   "CMD2VTP1:" + GetDescrTape(gControlliTape[1])}));
    // Recorders and tape controllers live in tables of their own, so deleting a link has to mark
    // its devices there too.
    DelLink(tlc);
    DelLink(cmd);
    EXPECT_EQ(gRegistratori[1].idCamera, -1);
    EXPECT_EQ(gRegistratori[2].idCamera, -1);
    EXPECT_EQ(gControlliTape[1].idTape, -1);
}

} // namespace
} // namespace velkor::links
