#include "console/installation/archivio_sensori.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/installation/database_installazione.h"
#include "console/base/errori_trappati.h"

namespace velkor {

namespace {

const QString kSensori = QStringLiteral("Sensori");

Criterio CriterioSensore(qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo)
{
    return Criterio()
        .Eq(QStringLiteral("codperiferica"), CodPeriferica)
        .Eq(QStringLiteral("slot"), slot)
        .Eq(QStringLiteral("linea"), linea)
        .Eq(QStringLiteral("modulo"), modulo)
        .Eq(QStringLiteral("NumSensore"), numero);
}

// The rows of one container of a peripheral, open for writing.
Recordset DynasetContenitore(Database& db, qint16 CodPeriferica, qint16 slot, qint16 linea, qint16 modulo)
{
    return db.Dynaset(kSensori, QStringLiteral("CodPeriferica = ? AND Slot = ? AND Linea = ? AND Modulo = ?"),
                      {CodPeriferica, slot, linea, modulo});
}

qint16 InteroONull(const Recordset& rs, const QString& colonna)
{
    const QVariant v = rs.Campo(colonna);
    return v.isNull() ? qint16(0) : static_cast<qint16>(v.toInt());
}

// The record of the current row: a new point with the row's number, then its fields.
TSensore SensoreDellaRiga(const Recordset& rs, qint16 numero, PassiProtetti& passo)
{
    TSensore sensore;
    clearsensore(numero, sensore);
    passo([&] { ReadSensore(sensore, rs); });
    return sensore;
}

} // namespace

void ReadSensore(TSensore& sensore, const Recordset& rs)
{
    LeggiTrimSeNonNull(rs, QStringLiteral("descrizione"), sensore.Descrizione);
    LeggiSeNonNull(rs, QStringLiteral("Ntipo"), sensore.NTipo);
    LeggiSeNonNull(rs, QStringLiteral("Livello"), sensore.Livello);
    LeggiSeNonNull(rs, QStringLiteral("RichiestoAck"), sensore.RichiestoAck);
    LeggiSeNonNull(rs, QStringLiteral("Azione1"), sensore.Azione1);
    LeggiSeNonNull(rs, QStringLiteral("Azione2"), sensore.Azione2);
    LeggiSeNonNull(rs, QStringLiteral("Settore"), sensore.Settore);
    if (sensore.Settore < 1 || sensore.Settore > kMaxSettori)
        sensore.Settore = 1;
    LeggiSeNonNull(rs, QStringLiteral("Zona"), sensore.Zona);
    if (sensore.Zona < 1 || sensore.Zona > 99)
        sensore.Zona = 1;
    for (int i = 1; i <= kPosizioniMappaSensore; ++i) {
        const QString n = QString::number(i);
        if (rs.IsNull(QStringLiteral("Mappa") + n))
            break;
        sensore.Mappa[i] = rs.Testo(QStringLiteral("Mappa") + n);
        LeggiSeNonNull(rs, QStringLiteral("MappaTop") + n, sensore.MappaTop[i]);
        LeggiSeNonNull(rs, QStringLiteral("MappaLeft") + n, sensore.MappaLeft[i]);
    }
    for (int i = 1; i <= kStringheTide; ++i)
        LeggiSeNonNull(rs, QStringLiteral("TIDE") + QString::number(i), sensore.TIDE[i]);
}

void WriteSensore(Recordset& rs, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo,
                  const TSensore& sensore)
{
    try {
        ScriviRiga(rs, CriterioSensore(CodPeriferica, numero, slot, linea, modulo), [&](Recordset& riga) {
            riga.SetCampo(QStringLiteral("CodPeriferica"), CodPeriferica);
            riga.SetCampo(QStringLiteral("Slot"), slot);
            riga.SetCampo(QStringLiteral("Linea"), linea);
            riga.SetCampo(QStringLiteral("Modulo"), modulo);
            riga.SetCampo(QStringLiteral("NumSensore"), numero);
            riga.SetCampo(QStringLiteral("descrizione"), sensore.Descrizione);
            riga.SetCampo(QStringLiteral("Ntipo"), sensore.NTipo);
            riga.SetCampo(QStringLiteral("Settore"), sensore.Settore);
            riga.SetCampo(QStringLiteral("Zona"), sensore.Zona);
            riga.SetCampo(QStringLiteral("Livello"), sensore.Livello);
            riga.SetCampo(QStringLiteral("RichiestoAck"), sensore.RichiestoAck);
            riga.SetCampo(QStringLiteral("Azione1"), sensore.Azione1);
            riga.SetCampo(QStringLiteral("Azione2"), sensore.Azione2);
            for (int i = 1; i <= kPosizioniMappaSensore; ++i)
                riga.SetCampo(QStringLiteral("Mappa") + QString::number(i), sensore.Mappa[i]);
            for (int i = 1; i <= kPosizioniMappaSensore; ++i)
                riga.SetCampo(QStringLiteral("MappaTop") + QString::number(i), sensore.MappaTop[i]);
            for (int i = 1; i <= kPosizioniMappaSensore; ++i)
                riga.SetCampo(QStringLiteral("MappaLeft") + QString::number(i), sensore.MappaLeft[i]);
            for (int i = 1; i <= kStringheTide; ++i)
                riga.SetCampo(QStringLiteral("TIDE") + QString::number(i), sensore.TIDE[i]);
        });
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveSensore"));
    }
}

void LoadSensori(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    PassiProtetti passo;
    rec.NumSensori = 0;
    passo([&] {
        Recordset rs = RighePerCodice(db, QStringLiteral("Sensori"), QStringLiteral("codperiferica"), CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(QStringLiteral("NumSensore")))
                continue;
            const qint16 n = static_cast<qint16>(rs.Intero(QStringLiteral("NumSensore")));
            qint16 slot = 0, linea = 0, modulo = 0;
            passo([&] {
                slot = InteroONull(rs, QStringLiteral("Slot"));
                linea = InteroONull(rs, QStringLiteral("Linea"));
                modulo = InteroONull(rs, QStringLiteral("Modulo"));
            });
            const TSensore sensore = SensoreDellaRiga(rs, n, passo);
            passo([&] {
                if (slot == 0) {
                    if (n < 1)
                        return;
                    NewSensore(n, rec);
                    copysensore(sensore, rec.Sensori[n]);
                } else if (slot >= 1 && slot <= rec.NumSlot && slot <= kMaxSlot) {
                    TSlot& scheda = rec.Slot[slot];
                    if (linea == 0) {
                        if (n >= 1 && n <= kIngressiSlot)
                            copysensore(sensore, scheda.Ingressi[n]);
                    } else if (linea >= 1 && linea <= kLineeSlot && modulo >= 1 && modulo <= kModuliLinea) {
                        const int indice = n % 100;
                        if (indice < 1)
                            return;
                        NewSensoreAna(n, slot, linea, modulo, rec);
                        copysensore(sensore, scheda.Linee[linea].Moduli[modulo].Sensori[indice]);
                    }
                }
            });
        }
    });
    passo.LogSeFallito(QStringLiteral("error LoadSensori"));
}

void LoadElementi(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    PassiProtetti passo;
    for (int z = 1; z <= rec.NumZoneBrisko && z <= rec.ZoneBrisko.Conta(); ++z)
        rec.ZoneBrisko[z].NumElementi = 0;
    passo([&] {
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM Sensori WHERE codperiferica = ? AND Slot < 0"),
                                   {CodPeriferica});
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(QStringLiteral("NumSensore")))
                continue;
            const qint16 n = static_cast<qint16>(rs.Intero(QStringLiteral("NumSensore")));
            const qint16 zona = static_cast<qint16>(-rs.Intero(QStringLiteral("Slot")));
            const TSensore sensore = SensoreDellaRiga(rs, n, passo);
            passo([&] {
                if (n < 1)
                    return;
                NewElementoZona(zona, n, rec);
                copysensore(sensore, rec.ZoneBrisko[zona].Elementi[n]);
            });
        }
    });
    passo.LogSeFallito(QStringLiteral("error LoadElementi"));
}

void SaveSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                 qint16 linea, qint16 modulo)
{
    PassiProtetti passo;
    passo([&] {
        Recordset rs = DynasetContenitore(db, CodPeriferica, slot, linea, modulo);
        for (int n = 1; n <= conta; ++n) {
            if (sensori[n].Libero())
                continue;
            WriteSensore(rs, CodPeriferica, static_cast<qint16>(n), slot, linea, modulo, sensori[n]);
        }
    });
    passo.LogSeFallito(QStringLiteral("error SaveSensori"));
}

void DelSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                qint16 linea, qint16 modulo)
{
    PassiProtetti passo;
    passo([&] {
        for (int n = 1; n <= conta; ++n) {
            if (sensori[n].Cancellato())
                DelSensore(db, CodPeriferica, static_cast<qint16>(n), slot, linea, modulo);
        }
    });
    passo.LogSeFallito(QStringLiteral("error DelSensori"));
}

void DelSensore(Database& db, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo)
{
    try {
        db.Execute(QStringLiteral("DELETE FROM sensori WHERE codperiferica = ? AND slot = ? AND linea = ? AND modulo = ? "
                                  "AND NumSensore = ?"),
                   {CodPeriferica, slot, linea, modulo, numero});
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error DelSensore"));
    }
}

void SaveSensore(qint16 ServId, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo,
                 const TSensore& sensore)
{
    try {
        Database db = ApriDBServer(ServId);
        Recordset rs = DynasetContenitore(db, CodPeriferica, slot, linea, modulo);
        WriteSensore(rs, CodPeriferica, numero, slot, linea, modulo, sensore);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveSensore"));
    }
}

void DelZoneBrisko(Database& db, const TPeriferica& rec)
{
    PassiProtetti passo;
    for (int z = 1; z <= rec.NumZoneBrisko; ++z) {
        passo([&] {
            const TZonaBrisko& zona = rec.ZoneBrisko[z];
            if (zona.Numero != -1)
                return;
            DelZona(db, rec.CodPeriferica, zona.Codice, 0, static_cast<qint16>(z));
            // The elements of a deleted zone go with it: left behind, they
            // would bring the zone back at the next reading.
            db.Execute(QStringLiteral("DELETE FROM sensori WHERE codperiferica = ? AND slot = ?"),
                       {rec.CodPeriferica, -z});
        });
    }
    passo.LogSeFallito(QStringLiteral("error DelZoneBrisko"));
}

void DelZona(Database& db, qint16 CodPeriferica, qint16 numslot, qint16 numlinea, qint16 numzona)
{
    try {
        db.Execute(QStringLiteral("DELETE FROM zone WHERE codperiferica = ? AND numslot = ? AND numlinea = ? AND numzona = ?"),
                   {CodPeriferica, numslot, numlinea, numzona});
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error DelZona"));
    }
}

} // namespace velkor
