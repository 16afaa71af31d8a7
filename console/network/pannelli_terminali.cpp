#include "console/network/pannelli_terminali.h"

#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "console/base/collegamenti.h"
#include "console/installation/liste_periferiche.h"
#include "console/links/abbinamenti_links.h"
#include "console/links/tick_collegamenti.h"
#include "console/network/liste_terminali.h"

namespace velkor {

namespace {

// Whether the working copy's list leaves the live list as it is: the same
// number of panels, the same panel at every live position, and no hole in
// the live list (a hole is dropped by Registra, which changes the list).
// A panel removed and added again before Registra moved to the end of the
// working copy, so it counts as a change.
bool ListaTerminaleInvariata(const Schedino& copia, const Schedino& vivo)
{
    int pannelli = 0;
    for (const VoceListaTerminale& v : copia.ListaCentrali)
        if (v.IndicePeriferica > 0)
            ++pannelli;
    if (pannelli != vivo.NumCentrali())
        return false;
    for (int p = 1; p <= vivo.NumCentrali(); ++p) {
        const int indice = vivo.ListaCentrali[p].IndicePeriferica;
        if (indice <= 0 || !copia.ListaCentrali.Valido(p) || copia.ListaCentrali[p].IndicePeriferica != indice)
            return false;
    }
    return true;
}

// The live list becomes the working copy's panels in order, without holes.
// A panel that stays keeps the subscription the terminal made for it, also
// one made while the dialog was open; a new panel is not subscribed.
void CopiaListaTerminale(const Schedino& copia, Schedino& vivo)
{
    Tabella1<VoceListaTerminale> nuova;
    for (const VoceListaTerminale& v : copia.ListaCentrali) {
        if (v.IndicePeriferica <= 0)
            continue;
        VoceListaTerminale voce{v.codperiferica, v.ServId, v.IndicePeriferica, false};
        for (const VoceListaTerminale& prima : vivo.ListaCentrali)
            if (prima.IndicePeriferica == v.IndicePeriferica && prima.Sottoscritta)
                voce.Sottoscritta = true;
        nuova.Aggiungi(voce);
    }
    vivo.ListaCentrali = nuova;
}

} // namespace

qint16 PrimoLinkTerminali(const Tabella1<Collegamento>& collegamenti)
{
    for (int i = 1; i <= collegamenti.Conta(); ++i)
        if (collegamenti[i].tipo.trimmed().toUpper() == TipoLink::TER)
            return static_cast<qint16>(i);
    return -1;
}

QString RigaTerminale(const Collegamento& link, const Schedino& slot)
{
    if (Trim(slot.Descrizione).isEmpty())
        return GetDescrSlot(link, slot);
    QString riga = Format(slot.ServId, QStringLiteral("00"));
    if (slot.Remoto == 0)
        riga += QLatin1Char('-') + Format(slot.NumTerminale, QStringLiteral("00"));
    return riga + QLatin1Char(' ') + slot.Descrizione;
}

QString RigaPannelloTerminale(qint16 ServId, qint16 CodPeriferica, int indice)
{
    return Format(ServId, QStringLiteral("00")) + QLatin1Char('-') + Format(CodPeriferica, QStringLiteral("000"))
           + QLatin1Char(' ') + gListaTotalePeriferiche[indice].Descrizione;
}

QList<int> PannelliOffribili(const Schedino& terminale)
{
    QList<int> indici;
    for (int k = 1; k <= gNumTotalePeriferiche && k <= gListaTotalePeriferiche.Conta(); ++k) {
        const TPeriferica& p = gListaTotalePeriferiche[k];
        if (p.CodPeriferica <= 0)
            continue;
        if (terminale.Remoto != 0 && p.ServId != gPostazione.ServId)
            continue;
        bool inLista = false;
        for (const VoceListaTerminale& v : terminale.ListaCentrali)
            inLista = inLista || v.IndicePeriferica == k;
        if (!inLista)
            indici.append(k);
    }
    return indici;
}

int AggiungiPannelloTerminale(Schedino& terminale, int indice)
{
    const TPeriferica& p = gListaTotalePeriferiche[indice];
    return terminale.ListaCentrali.Aggiungi({p.CodPeriferica, p.ServId, indice, false});
}

int TogliPannelloTerminale(Schedino& terminale, int voce)
{
    VoceListaTerminale& v = terminale.ListaCentrali[voce];
    const int indice = v.IndicePeriferica;
    v = VoceListaTerminale();
    return indice;
}

bool RegistraTerminali(qint16 link)
{
    if (!gCollegamenti.Valido(link) || !gCollegamentiTmp.Valido(link))
        return false;
    const Collegamento& copia = gCollegamentiTmp[link];
    bool cambiate = false;
    for (int i = 1; i <= gCollegamenti[link].NumSchedini() && i <= copia.NumSchedini(); ++i) {
        Schedino& vivo = gCollegamenti[link].Schedini[i];
        const Schedino& nuovo = copia.Schedini[i];
        if (nuovo.FiltroEventi != vivo.FiltroEventi) {
            vivo.FiltroEventi = nuovo.FiltroEventi;
            SaveFiltroEventi(vivo);
        }
        if (ListaTerminaleInvariata(nuovo, vivo))
            continue;
        CopiaListaTerminale(nuovo, vivo);
        if (vivo.OperatoreLoggato || vivo.Remoto == 0)
            InviaTerminalsLista(link, static_cast<qint16>(i));
        ImpostaIntervalloTick(link);
        cambiate = true;
    }
    if (cambiate)
        SaveTerminalsLinks(link);
    return cambiate;
}

} // namespace velkor
