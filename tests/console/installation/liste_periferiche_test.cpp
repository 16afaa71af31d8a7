/*
 * Checks the global lists of peripherals: how entries are added, replaced, removed, loaded and
 * looked up by server and code, and how connection slots are tied to them. Positions count from 1,
 * and 0 stands for not found or not linked. A test fills the lists through the helpers below,
 * calls one operation, then reads the globals back. Since that state is shared, the expected
 * counts hold only if each test starts with empty lists and with the station on server 1.
 */
#include "console/installation/liste_periferiche.h"

#include "common/testi_lingua.h"
#include "console/events/codici_evento.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/console/installation/prova_installazione.h"

#include <memory>

namespace velkor {
namespace {

using ListePeriferiche = prova::CartellaInstallazione;

// With an empty descrizione the record keeps whatever clearperiferica put there.
std::unique_ptr<TPeriferica> Nuova(qint16 ServId, qint16 codice, const QString& descrizione = {})
{
    auto rec = std::make_unique<TPeriferica>();
    clearperiferica(ServId, codice, *rec);
    if (!descrizione.isEmpty())
        rec->Descrizione = descrizione;
    return rec;
}

// The -1 appends without looking for the pair, so calling this twice with the same server and code
// makes two entries.
void NellaListaTotale(qint16 ServId, qint16 codice, const QString& descrizione = {})
{
    UpdateListaTotalePeriferiche(*Nuova(ServId, codice, descrizione), -1);
}

// A MON link with remoto -1 makes LoadListaTotalePeriferiche take in the peer's peripherals; with
// the default 0 the peer is left out.
Collegamento Link(const QString& tipo, qint16 remoto = 0, qint16 servIdPeer = 0)
{
    Collegamento c;
    c.tipo = tipo;
    c.Remoto = remoto;
    c.ServIdPeer = servIdPeer;
    return c;
}

TEST_F(ListePeriferiche, PrimaPerLibera)
{
    EXPECT_EQ(PrimaPerLibera(), 1);
    for (qint16 c : {1, 2, 3, 4, 6})
        NellaListaTotale(1, c);
    // Code 5 is taken on server 2 only, so it is still the first gap for server 1.
    NellaListaTotale(2, 5);
    EXPECT_EQ(PrimaPerLibera(), 5);
    gPostazione.ServId = 2;
    EXPECT_EQ(PrimaPerLibera(), 1);
    ResetListePeriferiche();
    gPostazione.ServId = 1;
    // With codes 1 to 999 all taken the answer falls back to 1, so a result of 1 does not prove
    // that the code is free.
    for (qint16 c = 1; c <= 999; ++c)
        NellaListaTotale(1, c);
    EXPECT_EQ(PrimaPerLibera(), 1);
}

// Room for a load makes no record: the list holds its count, and the entries
// appended into the room stay where they are while it fills.
TEST_F(ListePeriferiche, RiservaSenzaVociVuote)
{
    NellaListaTotale(1, 1);
    RiservaListaTotale(3);
    EXPECT_EQ(gListaTotalePeriferiche.Conta(), 1);
    // The address is taken after the room is made, because making it may itself move the entries.
    const TPeriferica* prima = &gListaTotalePeriferiche[1];
    for (qint16 c = 2; c <= 4; ++c)
        NellaListaTotale(1, c);
    EXPECT_EQ(&gListaTotalePeriferiche[1], prima);
    EXPECT_EQ(gListaTotalePeriferiche.Conta(), 4);
    EXPECT_EQ(gNumTotalePeriferiche, 4);
    EXPECT_EQ(IndicePeriferica(1, 4), 4);
}

TEST_F(ListePeriferiche, PerifericaToltaRestaContataMaNonSiTrova)
{
    NellaListaTotale(1, 12);
    NellaListaTotale(1, 13);
    // Removal zeroes the pair in place and does not close the gap, so code 13 keeps position 2 and
    // the count stays 2.
    TogliListaTotale(1, 12);
    EXPECT_EQ(gNumTotalePeriferiche, 2);
    EXPECT_EQ(gListaTotalePeriferiche[1].ServId, 0);
    EXPECT_EQ(gListaTotalePeriferiche[1].CodPeriferica, 0);
    EXPECT_EQ(IndicePeriferica(1, 12), 0);
    EXPECT_FALSE(EsistePeriferica(1, 12));
    EXPECT_EQ(IndicePeriferica(1, 13), 2);
}

TEST_F(ListePeriferiche, AggiornamentoDellaListaTotale)
{
    NellaListaTotale(1, 5, "prima");
    // With 0 as last argument an entry is replaced only if its pair is already listed; code 6 is
    // not, so nothing is added.
    UpdateListaTotalePeriferiche(*Nuova(1, 6, "assente"), 0);
    EXPECT_EQ(gNumTotalePeriferiche, 1);
    UpdateListaTotalePeriferiche(*Nuova(1, 5, "dopo"), 0);
    EXPECT_EQ(gNumTotalePeriferiche, 1);
    TPeriferica letta;
    ASSERT_TRUE(GetPeriferica(1, 5, letta));
    EXPECT_EQ(letta.Descrizione, "dopo");
    EXPECT_FALSE(GetPeriferica(2, 5, letta));
}

TEST_F(ListePeriferiche, PerOnLineRiconosceLaCoppiaServerCodice)
{
    EXPECT_EQ(NewPerOnLine(*Nuova(1, 7, "server 1")), 1);
    EXPECT_EQ(NewPerOnLine(*Nuova(2, 7, "server 2")), 2);
    // The pair is already online at position 1: its record is overwritten there and no third entry
    // appears.
    EXPECT_EQ(NewPerOnLine(*Nuova(1, 7, "server 1 nuova")), 1);
    EXPECT_EQ(gNumPerOnLine, 2);
    EXPECT_EQ(gListaPerOnLine[1].Descrizione, "server 1 nuova");
    EXPECT_EQ(gListaPerOnLine[2].Descrizione, "server 2");
}

TEST_F(ListePeriferiche, DescrizioneDiUnaPerifericaPerLeRigheEvento)
{
    QString zona = "x", settore = "y";
    // Server 0 gives a label made of the numbers, two digits for the server and three for the
    // code, and both output strings are emptied.
    EXPECT_EQ(getDescrPer(0, 7, 1, 12, 3, zona, settore), "00-007");
    EXPECT_TRUE(zona.isEmpty());
    EXPECT_TRUE(settore.isEmpty());

    auto rec = Nuova(1, 7, "Banca");
    rec->Tipo = 1;
    rec->Settori[2].Descrizione = QStringLiteral("Caveau");
    UpdateListaTotalePeriferiche(*rec, -1);
    EXPECT_EQ(getDescrPer(1, 7, 2, 12, 3, zona, settore), "Banca");
    EXPECT_EQ(settore, "Caveau");
    // The third argument picks the sector; 0 means none, so the "Caveau" left by the call before
    // must be cleared.
    EXPECT_EQ(getDescrPer(1, 7, 0, 12, 3, zona, settore), "Banca");
    EXPECT_TRUE(settore.isEmpty());
    // An unlisted peripheral on a server other than 0 gets an empty text, not the numeric label.
    EXPECT_TRUE(getDescrPer(1, 8, 2, 12, 3, zona, settore).isEmpty());
}

TEST_F(ListePeriferiche, TestoDellaZonaDiUnEventoDiZona)
{
    gCodiciEvento.Ridimensiona(20);
    gMaxCodEvento = 20;
    for (qint16 c = 1; c <= 20; ++c)
        gCodiciEvento[c].CodEvento = c;
    // Only code 12 is marked as a zone event, so the same zone 3 gives a text with code 12 and
    // none with code 11.
    gCodiciEvento[12].EventodiZona = -1;
    auto rec = Nuova(1, 7, "Banca");
    NewSensore(3, *rec);
    rec->Sensori[3].Descrizione = QStringLiteral("porta");
    rec->Sensori[3].NTipo = 1;
    UpdateListaTotalePeriferiche(*rec, -1);
    QString zona, settore;
    getDescrPer(1, 7, 0, 12, 3, zona, settore);
    EXPECT_EQ(zona, " porta");
    getDescrPer(1, 7, 0, 11, 3, zona, settore);
    EXPECT_TRUE(zona.isEmpty());
    // The event codes are global too; they are emptied so that the twenty made here do not outlive
    // the test.
    ResetCodiciEvento();
}

TEST_F(ListePeriferiche, ListaTotaleDelServerLocaleEDeiServerCollegati)
{
    SavePeriferica(*Nuova(1, 1, "locale"));
    SavePeriferica(*Nuova(5, 2, "remota"));
    SavePeriferica(*Nuova(6, 3, "non remota"));
    gCollegamenti.Aggiungi(Link(TipoLink::MON, -1, 1)); // the console's own server: not twice
    gCollegamenti.Aggiungi(Link(TipoLink::MON, -1, 5));
    gCollegamenti.Aggiungi(Link(TipoLink::MON, 0, 6));
    gCollegamenti.Aggiungi(Link(TipoLink::LIR));

    struct Caso { qint16 ruolo; int attese; };
    // Two entries are the local one and that of server 5; server 6 is not remote and the LIR link
    // brings none. Each load replaces the list: the count stays 2 from role to role and drops to 0
    // for the terminals.
    for (const Caso c : {Caso{RuoloWKS::StandAlone, 2}, Caso{RuoloWKS::Server, 2}, Caso{RuoloWKS::SlaveServer, 2},
                         Caso{RuoloWKS::TerminaleLocale, 0}, Caso{RuoloWKS::TerminaleRemoto, 0}}) {
        gPostazione.tipoWKS = c.ruolo;
        LoadListaTotalePeriferiche();
        EXPECT_EQ(gNumTotalePeriferiche, c.attese) << c.ruolo;
    }
    // The last role in the loop left the list empty, so it is loaded again before its entries are
    // read.
    gPostazione.tipoWKS = RuoloWKS::StandAlone;
    LoadListaTotalePeriferiche();
    EXPECT_EQ(gListaTotalePeriferiche[1].Descrizione, "locale");
    EXPECT_EQ(gListaTotalePeriferiche[2].ServId, 5);
    EXPECT_EQ(gListaTotalePeriferiche[2].Descrizione, "remota");
    EXPECT_EQ(gListaTotalePeriferiche[2].UltimaModifica, "00:00:0000000000");
}

TEST_F(ListePeriferiche, LegamiDeiSlotAlleDueListe)
{
    NellaListaTotale(1, 4);
    NellaListaTotale(2, 4);
    NewPerOnLine(*Nuova(1, 4));
    Collegamento lir = Link(TipoLink::LIR);
    lir.Schedini.Ridimensiona(3);
    lir.Schedini[3].ServId = 1;
    lir.Schedini[3].CodPeriferica = 4;
    gCollegamenti.Aggiungi(Link(TipoLink::MON, -1, 2));
    gCollegamenti.Aggiungi(lir);
    // Runs once both lists and the links are filled. The LIR link was added second and its slot 3
    // names 1-4, hence link 2 and device 3 in both lists. Entry 2-4 has the same code but another
    // server, and the MON link to that server does not bind it.
    SetLinkPeriferiche();
    EXPECT_EQ(gListaPerOnLine[1].IndiceLink, 2);
    EXPECT_EQ(gListaPerOnLine[1].IndiceDevice, 3);
    EXPECT_EQ(gListaTotalePeriferiche[1].IndiceLink, 2);
    EXPECT_EQ(gListaTotalePeriferiche[1].IndiceDevice, 3);
    EXPECT_EQ(gListaTotalePeriferiche[2].IndiceLink, 0);
}

TEST_F(ListePeriferiche, PuntoImparatoDalPannelloNellaListaTotale)
{
    auto rec = Nuova(1, 9);
    rec->Tipo = 3;
    rec->NumSlot = 7;
    UpdateListaTotalePeriferiche(*rec, -1);
    TSensore s;
    clearsensore(0, s);
    s.Descrizione = QStringLiteral("appreso");
    s.NTipo = 2;
    AggSensoreListaTotale(1, 9, 5, 2, 0, 0, s, "10:00:0001012024");
    AggSensoreListaTotale(1, 9, 9, 2, 0, 0, s, "10:00:0001012024");
    AggSensoreListaTotale(1, 9, 103, 4, 2, 1, s, "11:00:0001012024");
    const TPeriferica& voce = gListaTotalePeriferiche[1];
    EXPECT_EQ(voce.UltimaModifica, "11:00:0001012024");
    EXPECT_EQ(voce.Slot[2].Ingressi[5].Descrizione, "appreso");
    const TModuloLinea& m = voce.Slot[4].Linee[2].Moduli[1];
    // The module grows to reach sensor 3, leaving the unlearned ones before it free. This must
    // hold before Sensori[3] is read, so it stops the test on failure.
    ASSERT_EQ(m.Num, 3);
    EXPECT_EQ(m.Sensori[3].Descrizione, "appreso");
    EXPECT_TRUE(m.Sensori[2].Libero());
    // Code 10 is not listed, so the call must leave the entry of code 9 and its time untouched.
    AggSensoreListaTotale(1, 10, 5, 2, 0, 0, s, "12:00:0001012024");
    EXPECT_EQ(voce.UltimaModifica, "11:00:0001012024");
}

} // namespace
} // namespace velkor
