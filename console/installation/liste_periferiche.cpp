#include "console/installation/liste_periferiche.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/links/chiavi.h"
#include "console/base/collegamenti.h"
#include "console/devices/alberi_uscite.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/database_installazione.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"

#include <QHash>
#include <utility>

namespace velkor {

Tabella1<TPeriferica> gListaTotalePeriferiche;
int gNumTotalePeriferiche = 0;
Tabella1<TPeriferica> gListaPerOnLine;
int gNumPerOnLine = 0;

namespace {

bool StessaPeriferica(const TPeriferica& voce, qint16 ServId, qint16 CodPeriferica)
{
    return voce.ServId == ServId && voce.CodPeriferica == CodPeriferica;
}

quint32 ChiavePeriferica(qint16 ServId, qint16 CodPeriferica)
{
    return (static_cast<quint32>(static_cast<quint16>(ServId)) << 16) | static_cast<quint16>(CodPeriferica);
}

// Where each pair was first found in gListaTotalePeriferiche. The list's
// entries are public and change in place, so an index is only a guess: it is
// checked against the entry it names, and a pair it does not know, or names
// wrongly, is looked for along the list as before and the guess mended.
struct IndiceListaTotale {
    QHash<quint32, int> primo;
    int conta = 0; // the entries indexed, 1..conta
};

IndiceListaTotale g_indiceTotale;

bool VoceTotaleDi(int i, qint16 ServId, qint16 CodPeriferica)
{
    return i >= 1 && i <= gNumTotalePeriferiche && gListaTotalePeriferiche.Valido(i)
        && StessaPeriferica(gListaTotalePeriferiche[i], ServId, CodPeriferica);
}

// The entries appended since the last look are added to the index (a pair
// already known keeps its first entry); a list that shrank is indexed anew.
void AggiornaIndiceTotale()
{
    IndiceListaTotale& indice = g_indiceTotale;
    if (gNumTotalePeriferiche < indice.conta) {
        indice.primo.clear();
        indice.conta = 0;
    }
    const int fine = qMin(gNumTotalePeriferiche, gListaTotalePeriferiche.Conta());
    if (indice.conta >= fine)
        return;
    indice.primo.reserve(fine);
    for (int i = indice.conta + 1; i <= fine; ++i) {
        const TPeriferica& voce = gListaTotalePeriferiche[i];
        const quint32 chiave = ChiavePeriferica(voce.ServId, voce.CodPeriferica);
        if (!indice.primo.contains(chiave))
            indice.primo.insert(chiave, i);
    }
    indice.conta = fine;
}

void AzzeraIndiceTotale()
{
    g_indiceTotale.primo.clear();
    g_indiceTotale.conta = 0;
}

// One entry more at the end of a list, a fresh record: an older one left
// beyond the count by a rebuild must not lend it its tables.
TPeriferica& NuovaVoce(Tabella1<TPeriferica>& lista, int& conta, const QString& nomeLista)
{
    if (conta >= kMaxVociListaPeriferiche)
        throw Errore(NumErrore::IndiceFuoriIntervallo,
                     QStringLiteral("%1 holds at most %2 peripherals").arg(nomeLista).arg(kMaxVociListaPeriferiche));
    ++conta;
    if (lista.Conta() < conta)
        lista.Ridimensiona(conta);
    else
        lista[conta] = TPeriferica();
    return lista[conta];
}

} // namespace

TPeriferica& NuovaVoceListaTotale()
{
    return NuovaVoce(gListaTotalePeriferiche, gNumTotalePeriferiche, QStringLiteral("the list of all peripherals"));
}

void RiservaListaTotale(int n)
{
    // Room only: NuovaVoce makes each record when it is appended, so a load
    // builds every record once, not a blank one first.
    gListaTotalePeriferiche.Riserva(qMin(gNumTotalePeriferiche + qMax(n, 0), kMaxVociListaPeriferiche));
}

void ResetListePeriferiche()
{
    gListaTotalePeriferiche.Svuota();
    gNumTotalePeriferiche = 0;
    gListaPerOnLine.Svuota();
    gNumPerOnLine = 0;
    AzzeraIndiceTotale();
}

void LoadListaTotalePeriferiche()
{
    try {
        // Every database of the load is opened once and every table read
        // once per database.
        SessioneCaricamento sessione;
        gNumTotalePeriferiche = 0;
        gListaTotalePeriferiche.Svuota();
        AzzeraIndiceTotale();
        const qint16 ruolo = gPostazione.tipoWKS;
        if (ruolo != RuoloWKS::StandAlone && ruolo != RuoloWKS::Server && ruolo != RuoloWKS::SlaveServer)
            return; // a terminal receives its panels from its servers
        QList<qint16> server{gPostazione.ServId};
        for (int n = 1; n <= gNumCollegamenti(); ++n) {
            const Collegamento& link = gCollegamenti[n];
            if (link.tipo == TipoLink::MON && link.Remoto != 0 && link.ServIdPeer != gPostazione.ServId)
                server << link.ServIdPeer;
        }
        // Room for every peripheral at once: the list is not moved again
        // while it grows to tens of thousands of entries.
        int totale = 0;
        for (qint16 s : server)
            totale += ContaPerifericheServer(s);
        RiservaListaTotale(totale);
        // Each server's tables are read beside the load of the one before.
        for (qsizetype i = 0; i < server.size(); ++i) {
            if (i + 1 < server.size())
                AnticipaPerifericheServer(server[i + 1]);
            LoadPerifericheServer(server[i]);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadListaTotalePeriferiche"));
    }
}

void LoadSchede()
{
    try {
        SessioneCaricamento sessione;
        gNumPerOnLine = 0;
        ResetChiavi();
        for (int n = 1; n <= gNumCollegamenti(); ++n) {
            const Collegamento& link = gCollegamenti[n];
            if (link.tipo == TipoLink::MON || link.tipo == TipoLink::TER)
                continue;
            for (int s = 1; s <= link.NumSchedini(); ++s) {
                const qint16 codice = link.Schedini[s].CodPeriferica;
                if (codice != 0)
                    AddKey(gPostazione.ServId, static_cast<qint16>(n), static_cast<qint16>(s), codice);
            }
        }
        AggiornaListaMappe();
        CreaTreeTelecomandi();
        CreaTreeRelePeriferica();
        RicollegaItemMappe();
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadSchede"));
    }
}

int NewPerOnLine(const TPeriferica& rec)
{
    try {
        for (int i = 1; i <= gNumPerOnLine; ++i) {
            if (StessaPeriferica(gListaPerOnLine[i], rec.ServId, rec.CodPeriferica)) {
                CopyPeriferica(rec, gListaPerOnLine[i]);
                return i;
            }
        }
        CopyPeriferica(rec, NuovaVoce(gListaPerOnLine, gNumPerOnLine, QStringLiteral("the list of on-line peripherals")));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error NewPerOnLine"));
    }
    return gNumPerOnLine;
}

void UpdateListaTotalePeriferiche(const TPeriferica& rec, qint16 isNuovo)
{
    try {
        if (isNuovo == -1) {
            CopyPeriferica(rec, NuovaVoceListaTotale());
            return;
        }
        const int i = IndicePeriferica(rec.ServId, rec.CodPeriferica);
        if (i > 0)
            CopyPeriferica(rec, gListaTotalePeriferiche[i]);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error UpdateListaTotalePeriferiche"));
    }
}

void TogliListaTotale(qint16 ServId, qint16 CodPeriferica)
{
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        TPeriferica& voce = gListaTotalePeriferiche[i];
        if (StessaPeriferica(voce, ServId, CodPeriferica)) {
            voce.ServId = 0;
            voce.CodPeriferica = 0;
        }
    }
}

int IndicePeriferica(qint16 ServId, qint16 CodPeriferica)
{
    AggiornaIndiceTotale();
    const quint32 chiave = ChiavePeriferica(ServId, CodPeriferica);
    const int guess = g_indiceTotale.primo.value(chiave, 0);
    if (VoceTotaleDi(guess, ServId, CodPeriferica))
        return guess;
    // Not known, or its entry changed in place: along the list.
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        if (StessaPeriferica(gListaTotalePeriferiche[i], ServId, CodPeriferica)) {
            g_indiceTotale.primo.insert(chiave, i);
            return i;
        }
    }
    return 0;
}

bool EsistePeriferica(qint16 ServId, qint16 CodPeriferica)
{
    return IndicePeriferica(ServId, CodPeriferica) > 0;
}

bool GetPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    const int i = IndicePeriferica(ServId, CodPeriferica);
    if (i == 0)
        return false;
    CopyPeriferica(gListaTotalePeriferiche[i], rec);
    return true;
}

void SetLinkPeriferica(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot)
{
    for (int i = 1; i <= gNumPerOnLine; ++i) {
        TPeriferica& voce = gListaPerOnLine[i];
        if (StessaPeriferica(voce, ServId, CodPeriferica)) {
            voce.IndiceLink = link;
            voce.IndiceDevice = slot;
        }
    }
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        TPeriferica& voce = gListaTotalePeriferiche[i];
        if (StessaPeriferica(voce, ServId, CodPeriferica)) {
            voce.IndiceLink = link;
            voce.IndiceDevice = slot;
        }
    }
}

void SetLinkPeriferiche()
{
    // One pass over each list: the link and slot of each pair, the last slot
    // that carries a pair winning as when the slots were bound one by one.
    QHash<quint32, std::pair<qint16, qint16>> legami;
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        const Collegamento& link = gCollegamenti[n];
        for (int s = 1; s <= link.NumSchedini(); ++s) {
            const Schedino& slot = link.Schedini[s];
            if (slot.CodPeriferica > 0)
                legami.insert(ChiavePeriferica(slot.ServId, slot.CodPeriferica),
                              {static_cast<qint16>(n), static_cast<qint16>(s)});
        }
    }
    if (legami.isEmpty())
        return;
    const auto lega = [&](TPeriferica& voce) {
        const auto it = legami.constFind(ChiavePeriferica(voce.ServId, voce.CodPeriferica));
        if (it == legami.constEnd())
            return;
        voce.IndiceLink = it->first;
        voce.IndiceDevice = it->second;
    };
    for (int i = 1; i <= gNumPerOnLine; ++i)
        lega(gListaPerOnLine[i]);
    for (int i = 1; i <= gNumTotalePeriferiche; ++i)
        lega(gListaTotalePeriferiche[i]);
}

qint16 PrimaPerLibera()
{
    constexpr int kMaxCodice = 999;
    std::vector<bool> usato(kMaxCodice + 1, false);
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        const TPeriferica& voce = gListaTotalePeriferiche[i];
        if (voce.ServId == gPostazione.ServId && voce.CodPeriferica >= 1 && voce.CodPeriferica <= kMaxCodice)
            usato[voce.CodPeriferica] = true;
    }
    for (int c = 1; c <= kMaxCodice; ++c) {
        if (!usato[c])
            return static_cast<qint16>(c);
    }
    return 1;
}

QString getDescrPer(qint16 ServId, qint16 CodPeriferica, qint16 settore, qint16 codiceEvento, qint16 zona,
                    QString& testoZona, QString& testoSettore)
{
    testoZona.clear();
    testoSettore.clear();
    if (CodPeriferica < 1 || ServId < 1)
        return Format(ServId, QStringLiteral("00")) + QLatin1Char('-') + Format(CodPeriferica, QStringLiteral("000"));
    QString descrizione;
    try {
        const int i = IndicePeriferica(ServId, CodPeriferica);
        const TPeriferica* voce = i > 0 ? &gListaTotalePeriferiche[i] : nullptr;
        if (voce) {
            descrizione = voce->Descrizione;
            if (settore >= 1 && settore <= kMaxSettori)
                testoSettore = voce->Settori[settore].Descrizione;
        }
        IndirizzoZona indirizzo;
        CreaChiaveZona(indirizzo, voce ? voce->Tipo : qint16(0), codiceEvento, zona);
        if (voce)
            testoZona = GetDescrEvZona(DatiZonaPeriferica(*voce), codiceEvento, indirizzo);
        else
            testoZona = GetDescrEvZona(DatiPerifericaZona(), codiceEvento, indirizzo);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore getDescrPer"));
    }
    return descrizione;
}

void AggSensoreListaTotale(qint16 ServId, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea,
                           qint16 modulo, const TSensore& sensore, const QString& stamp)
{
    if (slot < 1 || numero < 1)
        return;
    const int i = IndicePeriferica(ServId, CodPeriferica);
    if (i == 0)
        return;
    try {
        TPeriferica& voce = gListaTotalePeriferiche[i];
        voce.UltimaModifica = stamp;
        if (slot > kMaxSlot)
            return;
        if (linea == 0) {
            if (numero <= kIngressiSlot)
                copysensore(sensore, voce.Slot[slot].Ingressi[numero]);
            return;
        }
        if (linea < 1 || linea > kLineeSlot || modulo < 1 || modulo > kModuliLinea)
            return;
        const int n = numero % 100;
        if (n < 1)
            return;
        TModuloLinea& m = voce.Slot[slot].Linee[linea].Moduli[modulo];
        if (m.Num < n)
            NewSensoreAna(numero, slot, linea, modulo, voce);
        copysensore(sensore, m.Sensori[n]);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error AggSensoreListaTotale"));
    }
}

void RefreshPerifericaVuota(const TPeriferica&) {}

} // namespace velkor
