// Units for the tests of the event windows: a peripheral in the on-line list
// and keys on it, written straight into the key table, as the key table
// would have built them from a bound slot.
#pragma once

#include "console/links/chiavi.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"

namespace velkor::prova {

// Stores the peripheral as the next on-line entry; returns its index.
inline qint16 PerifericaInLinea(const TPeriferica& p)
{
    gListaPerOnLine.Aggiungi(p);
    gNumPerOnLine = static_cast<qint16>(gListaPerOnLine.Conta());
    return gNumPerOnLine;
}

// Makes the key table at least `key` entries long and fills entry `key` for
// sector `settore` of on-line peripheral `indice`.
inline void ChiaveSu(qint16 key, qint16 indice, qint16 settore)
{
    if (gKeys.Conta() < key)
        gKeys.Ridimensiona(key);
    gNumKeys = static_cast<qint16>(gKeys.Conta());
    const TPeriferica& p = gListaPerOnLine[indice];
    KeyPeriferica& k = gKeys[key];
    k.Periferica = indice;
    k.ServId = p.ServId;
    k.CodPeriferica = p.CodPeriferica;
    k.Settore = settore;
    k.NomePeriferica = p.Descrizione;
    k.NomeKey = settore > 0 ? p.Descrizione + QLatin1Char(' ') + p.Settori[settore].Descrizione : p.Descrizione;
}

// A sensor record with its acknowledgement texts.
inline TSensore SensoreConAzioni(const QString& azione1, const QString& azione2)
{
    TSensore s;
    s.NTipo = 1;
    s.RichiestoAck = -1;
    s.Azione1 = azione1;
    s.Azione2 = azione2;
    return s;
}

inline void AzzeraUnita()
{
    ResetChiavi();
    ResetListePeriferiche();
}

} // namespace velkor::prova
