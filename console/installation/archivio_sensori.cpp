/*
 * Moves sensors between table Sensori and the TSensore records of a peripheral. A row is found by
 * peripheral, Slot, Linea, Modulo and NumSensore, and Slot picks the container: 0 for the
 * peripheral's own sensors, a positive number for a slot card, a negative one for the zone of
 * ZoneBrisko with that number. LoadSensori places the rows with Slot 0 or more and LoadElementi
 * the negative ones, so a full load needs both. LoadSensori checks slots against rec.NumSlot,
 * which has to be filled first. Saving writes through WriteSensore on a record set of one
 * container, while rows are removed by separate DELETE statements.
 */
#include "console/installation/archivio_sensori.h"

#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/installation/database_installazione.h"

#include <utility>

namespace velkor {

namespace {

const QString kSensori = QStringLiteral("Sensori");

// NumSensore alone does not identify a row, since numbering restarts in each container: sensor 3
// can exist with Slot 0 and again with Slot 2. All five columns are needed, or a write could land
// on another container's sensor.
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
    // These are the columns of CriterioSensore without NumSensore, so one record set serves every
    // sensor of the container and the criterion then picks the row.
    return db.Dynaset(kSensori, QStringLiteral("CodPeriferica = ? AND Slot = ? AND Linea = ? AND Modulo = ?"),
                      {CodPeriferica, slot, linea, modulo});
}

// The names of the numbered columns of Sensori (Mappa1..4, TIDE1..5), made
// once: each load of a peripheral's sensors looks them up.
const QStringList& NomiNumerati(const QString& base, int conta)
{
    // The list is kept by base alone, so the conta of the first call fixes its length: a base must
    // come with the same conta each time. The returned reference points into the hash and should
    // be used before a call with a new base, which may move the entries.
    static QHash<QString, QStringList> nomi;
    auto it = nomi.find(base);
    if (it == nomi.end()) {
        QStringList elenco;
        for (int i = 1; i <= conta; ++i)
            elenco << base + QString::number(i);
        it = nomi.insert(base, elenco);
    }
    return it.value();
}

// Columns are numbered from 1 and the vector from 0: Mappa3 is found at index 2.
std::vector<ColonnaLetta> ColonneNumerate(const Recordset& rs, const QString& base, int conta)
{
    std::vector<ColonnaLetta> colonne;
    colonne.reserve(static_cast<size_t>(conta));
    for (const QString& nome : NomiNumerati(base, conta))
        colonne.emplace_back(rs, nome);
    return colonne;
}

// The columns of Sensori that every row is read by, looked up once per
// record set.
struct ColonneSensore {
    // The columns are looked up in this particular record set, so build a new object for another
    // one. The loaders make it once before their loop instead of once per row.
    explicit ColonneSensore(const Recordset& rs)
        : numero(rs, QStringLiteral("NumSensore"))
        , slot(rs, QStringLiteral("Slot"))
        , linea(rs, QStringLiteral("Linea"))
        , modulo(rs, QStringLiteral("Modulo"))
        , descrizione(rs, QStringLiteral("descrizione"))
        , tipo(rs, QStringLiteral("Ntipo"))
        , livello(rs, QStringLiteral("Livello"))
        , ack(rs, QStringLiteral("RichiestoAck"))
        , azione1(rs, QStringLiteral("Azione1"))
        , azione2(rs, QStringLiteral("Azione2"))
        , settore(rs, QStringLiteral("Settore"))
        , zona(rs, QStringLiteral("Zona"))
        , mappa(ColonneNumerate(rs, QStringLiteral("Mappa"), kPosizioniMappaSensore))
        , mappaTop(ColonneNumerate(rs, QStringLiteral("MappaTop"), kPosizioniMappaSensore))
        , mappaLeft(ColonneNumerate(rs, QStringLiteral("MappaLeft"), kPosizioniMappaSensore))
        , tide(ColonneNumerate(rs, QStringLiteral("TIDE"), kStringheTide))
    {
    }

    ColonnaLetta numero, slot, linea, modulo;
    ColonnaLetta descrizione, tipo, livello, ack, azione1, azione2, settore, zona;
    std::vector<ColonnaLetta> mappa, mappaTop, mappaLeft; // placements 1..4 at 0..3
    std::vector<ColonnaLetta> tide;                       // flag strings 1..5 at 0..4
};

// A Null becomes 0, so a row with Null Slot, Linea and Modulo counts as one of the peripheral's
// own sensors. Callers test NumSensore for Null beforehand, because here it could not be told from
// a stored 0. The value is narrowed to 16 bits with no range check.
qint16 InteroONull(const Recordset& rs, const ColonnaLetta& colonna)
{
    const QVariant& v = rs.CampoIn(colonna.posizione, colonna.nome);
    return v.isNull() ? qint16(0) : static_cast<qint16>(v.toInt());
}

// Fields whose column is Null keep what the record already held, so the record should be cleared
// first unless those values are wanted.
void LeggiSensore(TSensore& sensore, const Recordset& rs, const ColonneSensore& c)
{
    LeggiTrimSeNonNull(rs, c.descrizione, sensore.Descrizione);
    LeggiSeNonNull(rs, c.tipo, sensore.NTipo);
    LeggiSeNonNull(rs, c.livello, sensore.Livello);
    LeggiSeNonNull(rs, c.ack, sensore.RichiestoAck);
    LeggiSeNonNull(rs, c.azione1, sensore.Azione1);
    LeggiSeNonNull(rs, c.azione2, sensore.Azione2);
    LeggiSeNonNull(rs, c.settore, sensore.Settore);
    // An out-of-range sector falls back to 1, also when the column was Null and the bad value was
    // already in the record. The zone below is treated likewise: 0 or 120 becomes 1, 99 stays.
    if (sensore.Settore < 1 || sensore.Settore > kMaxSettori)
        sensore.Settore = 1;
    LeggiSeNonNull(rs, c.zona, sensore.Zona);
    if (sensore.Zona < 1 || sensore.Zona > 99)
        sensore.Zona = 1;
    // Texts go in through Imposta: a sensor with the common placements and
    // flag strings keeps sharing them.
    QString testo;
    // Placements are filled from the first onwards, so the first Null Mappa ends the reading. With
    // Mappa1 and Mappa2 set and Mappa3 Null, placements 3 and 4 keep their earlier values even if
    // Mappa4 holds a text.
    for (int i = 1; i <= kPosizioniMappaSensore; ++i) {
        const QVariant& mappa = rs.CampoIn(c.mappa[i - 1].posizione, c.mappa[i - 1].nome);
        if (mappa.isNull())
            break;
        sensore.Mappa.Imposta(i, TestoCondiviso(mappa.toString()));
        LeggiSeNonNull(rs, c.mappaTop[i - 1], sensore.MappaTop[i]);
        LeggiSeNonNull(rs, c.mappaLeft[i - 1], sensore.MappaLeft[i]);
    }
    // Unlike the placements, a Null here does not end the loop: each flag string stands on its
    // own. testo starts from the current string, so a Null column puts the same text back.
    // std::as_const selects the const access for that read.
    for (int i = 1; i <= kStringheTide; ++i) {
        testo = std::as_const(sensore.TIDE)[i];
        LeggiSeNonNull(rs, c.tide[i - 1], testo);
        sensore.TIDE.Imposta(i, testo);
    }
}

// The record of the current row: a new point with the row's number, then its fields.
TSensore SensoreDellaRiga(const Recordset& rs, const ColonneSensore& colonne, qint16 numero, ErrorePendente& passo)
{
    TSensore sensore;
    clearsensore(numero, sensore);
    passo([&] { LeggiSensore(sensore, rs, colonne); });
    return sensore;
}

} // namespace

void ReadSensore(TSensore& sensore, const Recordset& rs)
{
    // Looks up all the columns for a single row, which suits one sensor but is wasteful in a loop.
    // The sensor is not cleared here, so Null columns leave the caller's values.
    LeggiSensore(sensore, rs, ColonneSensore(rs));
}

// The key columns are written with the other fields, so that the row matches the same criterion at
// the next save. Exceptions end here in the log: a caller looping over sensors goes on to the next
// one and is not told of the failure.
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

// Rows for a slot beyond rec.NumSlot, or for a line, module or input out of range, are dropped
// without a log entry. Negative slots are also passed over, being left to LoadElementi. If two
// rows lead to the same place, the later one overwrites the earlier.
void LoadSensori(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    ErrorePendente passo;
    rec.NumSensori = 0;
    passo([&] {
        Recordset rs = RighePerCodice(db, QStringLiteral("Sensori"), QStringLiteral("codperiferica"), CodPeriferica);
        const ColonneSensore colonne(rs);
        if (rec.NumSlot == 0)
            rec.Sensori.Riserva(static_cast<int>(rs.RecordCount())); // every row is an own sensor: one allocation
        for (; !rs.Eof(); rs.MoveNext()) {
            // The number is the sensor's position in its container, so a row without one has
            // nowhere to go.
            if (rs.CampoIn(colonne.numero.posizione, colonne.numero.nome).isNull())
                continue;
            const qint16 n = InteroONull(rs, colonne.numero);
            qint16 slot = 0, linea = 0, modulo = 0;
            passo([&] {
                slot = InteroONull(rs, colonne.slot);
                linea = InteroONull(rs, colonne.linea);
                modulo = InteroONull(rs, colonne.modulo);
            });
            const TSensore sensore = SensoreDellaRiga(rs, colonne, n, passo);
            passo([&] {
                if (slot == 0) {
                    if (n < 1)
                        return;
                    // Called before the copy, which indexes rec.Sensori at n.
                    NewSensore(n, rec);
                    copysensore(sensore, rec.Sensori[n]);
                } else if (slot >= 1 && slot <= rec.NumSlot && slot <= kMaxSlot) {
                    TSlot& scheda = rec.Slot[slot];
                    // Linea 0 means an input of the card itself, and Modulo is then ignored. Other
                    // lines need a valid module too.
                    if (linea == 0) {
                        if (n >= 1 && n <= kIngressiSlot)
                            copysensore(sensore, scheda.Ingressi[n]);
                    } else if (linea >= 1 && linea <= kLineeSlot && modulo >= 1 && modulo <= kModuliLinea) {
                        // Only the last two digits give the position in the module: number 205
                        // goes to Sensori[5], while 200 gives 0 and is skipped, as is a negative
                        // number. NewSensoreAna still receives the whole number.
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
    ErrorePendente passo;
    // Element counts restart from zero before the rows are read. The loop also stops at the
    // table's own size, as NumZoneBrisko may be larger.
    for (int z = 1; z <= rec.NumZoneBrisko && z <= rec.ZoneBrisko.Conta(); ++z)
        rec.ZoneBrisko[z].NumElementi = 0;
    passo([&] {
        // The peripheral's rows of Sensori (read once per database during a
        // load), those with Slot < 0 in the order of the table's index.
        Recordset rs = RighePerCodice(db, kSensori, QStringLiteral("codperiferica"), CodPeriferica);
        const ColonneSensore colonne(rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant& slot = rs.CampoIn(colonne.slot.posizione, colonne.slot.nome);
            if (slot.isNull() || slot.toInt() >= 0)
                continue;
            if (rs.CampoIn(colonne.numero.posizione, colonne.numero.nome).isNull())
                continue;
            const qint16 n = InteroONull(rs, colonne.numero);
            // The zone number is the slot with its sign changed: Slot -4 holds elements of zone 4.
            // It is not compared with NumZoneBrisko, so leftover rows still reach NewElementoZona.
            const qint16 zona = static_cast<qint16>(-slot.toInt());
            const TSensore sensore = SensoreDellaRiga(rs, colonne, n, passo);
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

// The position in the table is stored as NumSensore. Free positions are skipped, not erased: a row
// they may still have in the database stays until DelSensori or DelSensore removes it. Slot, linea
// and modulo must be those of the container that sensori belongs to.
void SaveSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                 qint16 linea, qint16 modulo)
{
    ErrorePendente passo;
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

// Only sensors marked as deleted lose their row, and the marks stay in memory because the table is
// const. DelSensore logs its own failures, so one refused delete does not stop the others.
void DelSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                qint16 linea, qint16 modulo)
{
    ErrorePendente passo;
    passo([&] {
        for (int n = 1; n <= conta; ++n) {
            if (sensori[n].Cancellato())
                DelSensore(db, CodPeriferica, static_cast<qint16>(n), slot, linea, modulo);
        }
    });
    passo.LogSeFallito(QStringLiteral("error DelSensori"));
}

// Deleting a sensor that has no row changes nothing. A failure is only logged, so the caller
// cannot tell whether the row is gone.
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

// Saves one sensor without an open database at hand. Write errors are already logged inside
// WriteSensore; the catch here covers opening the database and the record set, under the same log
// text.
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
    ErrorePendente passo;
    for (int z = 1; z <= rec.NumZoneBrisko; ++z) {
        passo([&] {
            const TZonaBrisko& zona = rec.ZoneBrisko[z];
            // Numero -1 marks a zone as deleted; the others are left alone.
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

// Zone numbers repeat between slots and lines, so the slot and line belong to the key along with
// the peripheral.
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
