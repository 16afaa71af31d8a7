/*
 * Works out which reception entries and category icons belong to a key. IsStessaPeriferica holds
 * the matching rule, EventiScheda applies it to the reception entries, and IconeScheda joins the
 * icons of those entries with those of active codes. The functions only read shared tables, and
 * the three globals are not used by them.
 */
#include "console/events/scheda_sito.h"

#include "console/links/chiavi.h"
#include "console/events/codici_evento.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"

namespace velkor {

qint16 gKeyScheda = -1;
qint16 gLivelloScheda = 0;
qint16 gSchedaAperta = 0;

namespace {

bool CategoriaScheda(qint16 categoria)
{
    return categoria >= 0 && categoria < kNumIconeScheda;
}

} // namespace

bool IsStessaPeriferica(qint16 a, qint16 b, qint16 codice)
{
    if (a == -1 || b == -1 || !gKeys.Valido(a) || !gKeys.Valido(b))
        return false;
    // Equal keys match for any code, even when the key is removed; the removed test below applies
    // only to two different keys.
    if (a == b)
        return true;
    const KeyPeriferica& ka = gKeys[a];
    const KeyPeriferica& kb = gKeys[b];
    const bool stessa = !ka.Rimossa() && ka.ServId == kb.ServId && ka.CodPeriferica == kb.CodPeriferica;
    return stessa && CodiceValido(codice) && Codice(codice).EventoTuttiSettori != 0;
}

QList<int> EventiScheda(qint16 key)
{
    QList<int> indici;
    const QList<VoceRicezione>& voci = Ricezione().Voci();
    for (int i = 0; i < voci.size(); ++i) {
        if (IsStessaPeriferica(voci[i].Key, key, voci[i].CodEvento()))
            indici.append(i);
    }
    return indici;
}

std::array<bool, kNumIconeScheda> IconeScheda(qint16 key)
{
    std::array<bool, kNumIconeScheda> icone{};
    for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
        const CodiceEvento& codice = Codice(c);
        // A code with EventoinRicezione other than 0 lights its icon only through a listed entry,
        // in the second loop.
        if (CategoriaScheda(codice.IconaRicezione) && codice.EventoinRicezione == 0 && EventoAttivo(key, c))
            icone[codice.IconaRicezione] = true;
    }
    for (int i : EventiScheda(key)) {
        const qint16 c = Ricezione().Voce(i).CodEvento();
        if (CodiceValido(c) && CategoriaScheda(Codice(c).IconaRicezione))
            icone[Codice(c).IconaRicezione] = true;
    }
    return icone;
}

} // namespace velkor
