#include "console/devices/alberi_uscite.h"

#include "console/base/collegamenti.h"
#include "console/devices/comandi_uscite.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"

namespace velkor {

AlberoAuto<TNodoAuto> gTreeRelePeriferica;
AlberoAuto<TNodoAuto> gTreeTelecomandi;

namespace {

// Panel outputs are switched by themselves only from a stand-alone console or
// a server.
bool RuoloConUscite()
{
    return gPostazione.tipoWKS == RuoloWKS::StandAlone || gPostazione.tipoWKS == RuoloWKS::Server;
}

// An on-line peripheral of this server bound to a link and a slot.
bool PerifericaConUscite(const TPeriferica& rec)
{
    return rec.ServId == gPostazione.ServId && rec.IndiceLink > 0 && rec.IndiceDevice > 0;
}

void InserisciNodoUscita(AlberoAuto<TNodoAuto>& albero, qint16 p, qint16 device, const QString& chiave)
{
    TNodoAuto nodo;
    nodo.Owner = p;
    nodo.Device = device;
    nodo.Chiave = chiave;
    albero.Inserisci(std::move(nodo));
}

// The keys of entries 1..NumAuto of an enabled output, under owner p and device n.
template <typename Uscita, typename Inserisci>
void AggiungiUscita(const Uscita& uscita, qint16 p, int n, Inserisci inserisci)
{
    if (uscita.abilitato == 0)
        return;
    for (int e = 1; e <= qMin<int>(uscita.NumAuto, uscita.Auto.Conta()); ++e)
        inserisci(p, static_cast<qint16>(n), uscita.Auto[e]);
}

// The action on every node of the key, in chain order: on for an event; for a
// restore off, only when the output's DisAuto is set and none of its entries
// still has its event active. A panel whose slot has no live unit gets
// nothing. `uscitaDi` gives the output of a node, `accoda` queues the command
// (on or off) for the unit.
template <typename UscitaDi, typename Accoda>
void EseguiNodiUscita(const AlberoAuto<TNodoAuto>& albero, const QString& chiave, qint16 attiva, UscitaDi uscitaDi,
                      Accoda accoda)
{
    QList<TNodoAuto> nodi;
    for (int i : albero.Cerca(chiave))
        nodi.append(albero.Nodi()[i]);
    for (const TNodoAuto& nodo : nodi) {
        if (attiva == 0) {
            const auto& uscita = uscitaDi(nodo);
            if (uscita.DisAuto == 0 || AttivoDispositivo(uscita.Auto, uscita.NumAuto) == -1)
                continue;
        }
        const qint16 unita = UnitaUscite(nodo.Owner);
        if (unita != -1)
            accoda(unita, attiva != 0, nodo.Device);
    }
}

} // namespace

// ---- panel relays --------------------------------------------------------------

void CreaTreeRelePeriferica()
{
    gTreeRelePeriferica.Svuota();
    if (!RuoloConUscite())
        return;
    for (int p = 1; p <= gNumPerOnLine; ++p) {
        TPeriferica& rec = gListaPerOnLine[p];
        if (!PerifericaConUscite(rec) || rec.AbilitaReleCentrale == 0)
            continue;
        // Only the relays the record holds: one never set is a cleared,
        // disabled relay.
        rec.Rele.PerOgniVoce(1, MaxReleCentrale(rec.Tipo), [&](int n, const TRele& rele) {
            AggiungiUscita(rele, static_cast<qint16>(p), n, AddAutoRelePeriferica);
        });
    }
}

void AddAutoRelePeriferica(qint16 p, qint16 rele, const TAutoAttivazione& a)
{
    for (const QString& chiave : ChiaviEntrata(a))
        InsertNodoRelePeriferica(p, rele, chiave);
}

void InsertNodoRelePeriferica(qint16 p, qint16 rele, const QString& chiave)
{
    InserisciNodoUscita(gTreeRelePeriferica, p, rele, chiave);
}

void CercaRelePeriferica(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva)
{
    EseguiRelePeriferica(ChiaveAuto(TipoEvento, CodPeriferica, Settore, NumSensore), attiva);
}

void EseguiRelePeriferica(const QString& chiave, qint16 attiva)
{
    EseguiNodiUscita(
        gTreeRelePeriferica, chiave, attiva,
        [](const TNodoAuto& nodo) -> const TRele& { return gListaPerOnLine[nodo.Owner].Rele[nodo.Device]; },
        [](qint16 unita, bool accendi, qint16 rele) {
            AccodaComandoRele(unita, accendi ? kComandoReleAcceso : kComandoReleSpento, rele);
        });
}

qint16 AttivoRelePeriferica(const TRele& rele)
{
    return AttivoDispositivo(rele.Auto, rele.NumAuto);
}

// ---- remote controls -----------------------------------------------------------

void CreaTreeTelecomandi()
{
    gTreeTelecomandi.Svuota();
    if (!RuoloConUscite())
        return;
    for (int p = 1; p <= gNumPerOnLine; ++p) {
        const TPeriferica& rec = gListaPerOnLine[p];
        if (!PerifericaConUscite(rec) || rec.Telecomandi == 0)
            continue;
        for (int n = 1; n <= kNumTelecomandi; ++n)
            AggiungiUscita(rec.ListaTelecomandi[static_cast<size_t>(n)], static_cast<qint16>(p), n, AddAutoTelecomando);
    }
}

void AddAutoTelecomando(qint16 p, qint16 uscita, const TAutoAttivazione& a)
{
    for (const QString& chiave : ChiaviEntrata(a))
        InsertNodoTelecomando(p, uscita, chiave);
}

void InsertNodoTelecomando(qint16 p, qint16 uscita, const QString& chiave)
{
    InserisciNodoUscita(gTreeTelecomandi, p, uscita, chiave);
}

void CercaTelecomando(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva)
{
    EseguiTelecomando(ChiaveAuto(TipoEvento, CodPeriferica, Settore, NumSensore), attiva);
}

void EseguiTelecomando(const QString& chiave, qint16 attiva)
{
    EseguiNodiUscita(
        gTreeTelecomandi, chiave, attiva,
        [](const TNodoAuto& nodo) -> const TTelecomando& {
            return gListaPerOnLine[nodo.Owner].ListaTelecomandi.at(static_cast<size_t>(nodo.Device));
        },
        [](qint16 unita, bool accendi, qint16 uscita) {
            AccodaTelecomando(unita, accendi ? kTelecomandoAcceso : kTelecomandoSpento, kValoreTelecomando, uscita,
                              kTipoTelecomandoAutomatico);
        });
}

qint16 AttivoTelecomando(const TTelecomando& uscita)
{
    return AttivoDispositivo(uscita.Auto, uscita.NumAuto);
}

void ResetAlberiUscite()
{
    gTreeRelePeriferica.Svuota();
    gTreeTelecomandi.Svuota();
}

} // namespace velkor
