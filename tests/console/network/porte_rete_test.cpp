#include "console/network/porte_rete.h"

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

Collegamento Mon(qint16 peer, qint16 remoto)
{
    Collegamento c;
    c.tipo = TipoLink::MON;
    c.Porta = peer;
    c.Remoto = remoto;
    return c;
}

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
    const Postazione p = Stazione(2, 0, RuoloWKS::Server);
    for (const QString& tipo : {TipoLink::TCP, TipoLink::TTV, TipoLink::TOB, TipoLink::TBK, TipoLink::TBS})
        EXPECT_TRUE(PorteRete(ConSlot(tipo, 12), 1, p) == (PorteConnessione{1012, 1012})) << tipo.toStdString();
    EXPECT_TRUE(PorteRete(ConSlot(TipoLink::LIR, 12), 1, p) == PorteConnessione{});
}

} // namespace
} // namespace velkor
