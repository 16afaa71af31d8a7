#include "console/network/porte_rete.h"

namespace velkor {

PorteConnessione PorteRete(const Collegamento& link, int slot, const Postazione& postazione)
{
    const QString& tipo = link.tipo;
    if (tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK
        || tipo == TipoLink::TBS) {
        const int porta = 1000 + link.Schedini[slot].IdScheda;
        return {porta, porta};
    }
    if (tipo == TipoLink::TER) {
        const Schedino& s = link.Schedini[slot];
        const int ServIdTerminale = s.IdScheda / 100;
        const int numTerminale = s.IdScheda % 100;
        if (s.Remoto == -1)
            return {1600 + postazione.ServId, 1700 + ServIdTerminale};
        if (postazione.tipoWKS == RuoloWKS::SlaveServer)
            return {1800 + postazione.NumTerminale, 1800};
        return {1500, 1500 + numTerminale};
    }
    if (tipo == TipoLink::MON) {
        const int ServIdPeer = link.Porta / 100;
        const int terminalePeer = link.Porta % 100;
        if (link.Remoto == -1)
            return {1700 + postazione.ServId, 1600 + ServIdPeer};
        if (postazione.tipoWKS == RuoloWKS::Server)
            return {1800, 1800 + terminalePeer};
        return {1500 + postazione.NumTerminale, 1500};
    }
    return {};
}

} // namespace velkor
