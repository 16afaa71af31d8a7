/*
 * Brings the link table in memory into line with the workstation role stored in gPostazione.
 * PotaturaRuolo walks gCollegamenti once and decides per link, leaving the entries of TER links to
 * PotaTerminali. SeguitoDopoRuolo then reads the same table, so its answer holds only after the
 * pruning.
 */
#include "links/ruoli.h"

#include "links/albero_nodi.h"
#include "links/gestione_link.h"

namespace velkor::links {

namespace {

bool TipoStandAlone(const QString& tipo)
{
    static const QStringList tipi{TipoLink::LIR, TipoLink::DIR, TipoLink::REL, TipoLink::TLC,
                                  TipoLink::CMD, TipoLink::TVL, TipoLink::BRK, TipoLink::OBX};
    return tipi.contains(tipo);
}

// The terminal entries of a TER link: those numbered `codice` are kept (and
// made local) when `tieni`, the others deleted; when !tieni, those numbered
// `codice` are deleted. Returns whether a live entry numbered `codice` is left.
bool PotaTerminali(int link, qint16 codice, bool tieni)
{
    Collegamento& c = gCollegamenti[link];
    bool rimasto = false;
    for (int n = 1; n <= c.Schedini.Conta(); ++n) {
        Schedino& s = c.Schedini[n];
        // An entry already deleted neither counts as left nor is deleted again.
        if (s.IdScheda == -1)
            continue;
        const bool uguale = s.IdScheda == codice;
        // With `codice` 300 and `tieni` set, entry 300 stays and 301 goes; with `tieni` false, 300
        // goes and 301 is left untouched.
        if (uguale == tieni) {
            if (tieni) {
                s.Remoto = 0;
                rimasto = true;
            }
        } else {
            DelScheda(link, n);
        }
    }
    return rimasto;
}

} // namespace

void PotaturaRuolo()
{
    // ServId 3 gives 300.
    const qint16 proprio = static_cast<qint16>(gPostazione.ServId * 100);
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        Collegamento& c = gCollegamenti[l];
        if (c.IDseriale == -1)
            continue;
        const bool mon = c.tipo == TipoLink::MON;
        switch (gPostazione.tipoWKS) {
        case RuoloWKS::StandAlone:
            if (!TipoStandAlone(c.tipo))
                DelLink(l);
            break;
        case RuoloWKS::Server:
            if (mon && c.Porta == gPostazione.IdWKS)
                DelLink(l);
            else if (c.tipo == TipoLink::TER)
                PotaTerminali(l, gPostazione.IdWKS, false);
            break;
        case RuoloWKS::SlaveServer:
            if (mon) {
                if (c.Porta != proprio)
                    DelLink(l);
                else
                    c.Remoto = 0;
            } else if (c.tipo == TipoLink::TER && !PotaTerminali(l, proprio, true)) {
                // The condition has already pruned the entries; the link itself goes only when
                // none numbered `proprio` is left, which includes a link that had no entries.
                DelLink(l);
            }
            break;
        case RuoloWKS::TerminaleLocale:
            if (mon && c.Porta == proprio)
                c.Remoto = 0;
            else
                DelLink(l);
            break;
        case RuoloWKS::TerminaleRemoto:
            // The integer division takes the server out of the port: with ServId 3, Porta 305
            // gives 3 and the link goes, while 405 gives 4 and stays if Remoto is set.
            if (!(mon && c.Remoto != 0 && c.Porta / 100 != gPostazione.ServId))
                DelLink(l);
            break;
        // A role outside the five leaves the links as they are.
        default:
            break;
        }
    }
}

SeguitoRuolo SeguitoDopoRuolo()
{
    if (gPostazione.tipoWKS == RuoloWKS::TerminaleLocale && NessunLinkTipo(TipoLink::MON))
        return SeguitoRuolo::AggiungiServer;
    if (gPostazione.tipoWKS == RuoloWKS::SlaveServer && NessunLinkTipo(TipoLink::TER))
        return SeguitoRuolo::AggiungiTerminali;
    return SeguitoRuolo::Nessuno;
}

} // namespace velkor::links
