/*
 * Holds the maps in gMappe, indexed from 1, with Mappe.MDB as their store. LoadDatiMappe fills the
 * maps first and then has LoadItemMappe attach the item rows by IdMappa. The fields that depend on
 * an item's type travel through one text column, written by DatiItem and cut apart by
 * LeggiDatiItem. Loading leaves each item's Key at -1; CollegaItemMappa or RicollegaItemMappe
 * fills it from gKeys. SaveMappa writes the map row, then its items, then refreshes the map list
 * and the links. Database errors end in a log line, so callers get no failure result.
 */
#include "console/maps/mappe.h"

#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"
#include "console/links/chiavi.h"
#include "console/maps/porte_mappe.h"

#include <vector>

namespace velkor {

Tabella1<RecMappa> gMappe;
qint16 gNumMappe = 0;
qint16 gMappaPrincipale = -1;
qint16 gMappaVisualizzata = -1;
Tabella1<QString> gNomiTipiItem;
Tabella1<QString> gNomiListeItem;

namespace {

const QString kFileMappe = QStringLiteral("Mappe.MDB");

// One Item row as read.
struct RigaItem {
    qint16 idMappa = 0;
    // A row whose type cannot be read stays Nessuno: it is loaded, but not written back at the
    // next save.
    qint16 tipo = TipoItem::Nessuno;
    float left = 0;
    float top = 0;
    QString dati;
};

// Positions count from 1. A field cut short by the end of the text counts as 0, not as its
// remaining digits: in "0121" the two-digit field at 4 finds only "1" and gives 0.
qint16 NumeroDati(const QString& dati, int inizio, int lunghezza)
{
    const QString parte = Mid(dati, inizio, lunghezza);
    return parte.size() == lunghezza ? static_cast<qint16>(Val(parte)) : qint16(0);
}

bool HaMappe()
{
    return !Database::TrovaFile(gPathDati, kFileMappe).isEmpty();
}

// Runs one field's read or write on its own: a column that cannot be read or
// written is left as it was, and the error counts for the caller's log line.
template <typename F>
void CampoProtetto(ErrorePendente& passo, F&& f)
{
    passo(std::forward<F>(f));
}

} // namespace

// Callers index gMappe straight after this test, so both the counter and the table must accept n.
// With no map loaded gNumMappe is 0 and no index passes.
bool MappaValida(qint16 n)
{
    return n >= 1 && n <= gNumMappe && gMappe.Valido(n);
}

// The whole record is replaced, so a reused one keeps no old items. For n = 7 the description is
// text 122 followed by " 007".
void InitMappa(RecMappa& mappa, qint16 n)
{
    mappa = RecMappa();
    mappa.Descrizione = TestiLingua::Istanza().Testo(122) + QLatin1Char(' ') + Format(n, QStringLiteral("000"));
}

void InitItem(RecItemMappa& item)
{
    item = RecItemMappa();
    ClearZona(item.Zona);
}

// The widths are fixed because LeggiDatiItem finds the fields by position: three digits, two
// digits, then the zone key from position 6. Peripheral 12 with sector 3 gives "01203", followed
// by the zone key for types 1 to 9. Nessuno and unknown types give an empty text.
QString DatiItem(const RecItemMappa& item)
{
    const QString tre = QStringLiteral("000");
    const QString due = QStringLiteral("00");
    if (item.TipoItem >= 1 && item.TipoItem <= 9)
        return Format(item.CodPeriferica, tre) + Format(item.Settore, due) + item.Zona.Chiave;
    switch (item.TipoItem) {
    case TipoItem::Periferica: return Format(item.CodPeriferica, tre) + Format(item.Settore, due);
    case TipoItem::Collegamento: return Format(item.MappaCollegata, tre);
    case TipoItem::Telecamera: return Format(item.GruppoCamera, tre) + Format(item.NumCamera, due);
    default: return {};
    }
}

// TipoItem must be set before the call, since it alone decides how the text is cut. Fields of
// other types are not touched, so the caller starts from an item fresh from InitItem.
void LeggiDatiItem(RecItemMappa& item, const QString& dati)
{
    if (item.TipoItem >= 1 && item.TipoItem <= 9) {
        item.CodPeriferica = NumeroDati(dati, 1, 3);
        item.Settore = NumeroDati(dati, 4, 2);
        const QString chiave = Mid(dati, 6, 7);
        // The zone key counts only at its full seven characters; a shorter one clears the zone,
        // while the peripheral and sector read above stay.
        if (chiave.size() == 7)
            LeggiChiaveZona(chiave, item.Zona);
        else
            ClearZona(item.Zona);
    } else if (item.TipoItem == TipoItem::Periferica) {
        item.CodPeriferica = NumeroDati(dati, 1, 3);
        item.Settore = NumeroDati(dati, 4, 2);
    } else if (item.TipoItem == TipoItem::Collegamento) {
        item.MappaCollegata = NumeroDati(dati, 1, 3);
    } else if (item.TipoItem == TipoItem::Telecamera) {
        item.GruppoCamera = NumeroDati(dati, 1, 3);
        item.NumCamera = NumeroDati(dati, 4, 2);
    }
}

// The globals are emptied before the database is opened, so a missing file or a failed read leaves
// nothing of an earlier load. Maps read before a failure are kept.
void LoadDatiMappe()
{
    gMappe.Svuota();
    gNumMappe = 0;
    gMappaPrincipale = -1;
    gMappaVisualizzata = -1;
    qint16 principale = -1;
    ErrorePendente passo;
    passo([&] {
        if (!HaMappe())
            return;
        Database db = Database::Apri(gPathDati, kFileMappe);
        Recordset rs = db.SnapshotTabella(QStringLiteral("Mappe"));
        for (; !rs.Eof(); rs.MoveNext()) {
            RecMappa m;
            // A column that cannot be read keeps the default set here. The description ending in
            // 000 therefore shows only when that column failed.
            InitMappa(m, 0);
            CampoProtetto(passo, [&] { m.IdMappa = rs.Intero16(QStringLiteral("IdMappa")); });
            CampoProtetto(passo, [&] { m.Abilitato = rs.Intero(QStringLiteral("Abilitato")) != 0; });
            CampoProtetto(passo, [&] { m.Descrizione = rs.Testo(QStringLiteral("Descrizione")).trimmed(); });
            CampoProtetto(passo, [&] { m.Livello = rs.Intero16(QStringLiteral("Livello")); });
            CampoProtetto(passo, [&] { m.Main = rs.Intero(kColonnaMainMappa) != 0; });
            CampoProtetto(passo, [&] { m.NomeFile = rs.Testo(QStringLiteral("NomeFile")).trimmed(); });
            CampoProtetto(passo, [&] { m.Layout = rs.Testo(QStringLiteral("Layout")); });
            CampoProtetto(passo, [&] { m.Bmp = rs.Intero(QStringLiteral("Bmp")) != 0; });
            // Must follow the column reads, as it overrides MainMappa: level 0 makes a map main
            // whatever that column says. The last main map read wins, so if maps 1 and 3 qualify,
            // principale ends as 3.
            if (m.Livello == 0)
                m.Main = true;
            gNumMappe = static_cast<qint16>(gMappe.Aggiungi(m));
            if (m.Main)
                principale = gNumMappe;
        }
    });
    passo.LogSeFallito(QStringLiteral("Error loading Mappa list"));
    LoadItemMappe();
    // Set last, so gMappaPrincipale stays -1 while the items are still loading.
    gMappaPrincipale = principale;
}

// Reads the table once and then hands the rows out map by map, so gMappe must already be filled.
// Rows whose idMappa matches no map are not kept in memory.
void LoadItemMappe()
{
    ErrorePendente passo;
    std::vector<RigaItem> righe;
    passo([&] {
        if (!HaMappe())
            return;
        Database db = Database::Apri(gPathDati, kFileMappe);
        Recordset rs = db.SnapshotTabella(QStringLiteral("Item"));
        for (; !rs.Eof(); rs.MoveNext()) {
            RigaItem r;
            CampoProtetto(passo, [&] { r.idMappa = rs.Intero16(QStringLiteral("idMappa")); });
            CampoProtetto(passo, [&] { r.tipo = rs.Intero16(QStringLiteral("TipoItem")); });
            CampoProtetto(passo, [&] { r.left = static_cast<float>(rs.Reale(QStringLiteral("Left"))); });
            CampoProtetto(passo, [&] { r.top = static_cast<float>(rs.Reale(QStringLiteral("Top"))); });
            CampoProtetto(passo, [&] { r.dati = rs.Testo(QStringLiteral("Dati")); });
            righe.push_back(r);
        }
    });
    // Runs even when the file is missing or the read failed: the old items go in either case, and
    // rows read before the error are still used.
    for (RecMappa& m : gMappe) {
        m.Item.Svuota();
        m.NumItem = 0;
        for (const RigaItem& r : righe) {
            if (r.idMappa != m.IdMappa)
                continue;
            RecItemMappa item;
            InitItem(item);
            item.TipoItem = r.tipo;
            item.Left = r.left;
            item.Top = r.top;
            LeggiDatiItem(item, r.dati);
            m.NumItem = static_cast<qint16>(m.Item.Aggiungi(item));
        }
    }
    passo.LogSeFallito(QStringLiteral("Error loading Item list"));
}

void SaveMappa(qint16 n)
{
    if (!MappaValida(n))
        return;
    RecMappa& m = gMappe[n];
    ErrorePendente passo;
    passo([&] {
        CreaDatabaseDaSchema(gPathDati, kFileMappe);
        Database db = Database::Apri(gPathDati, kFileMappe);
        Recordset rs = db.Dynaset(QStringLiteral("Mappe"));
        // NoMatch means something only after a search, and the search runs only on a table with
        // rows; hence the count is tested again below. The row is found by IdMappa, not by the
        // index n.
        if (rs.RecordCount() > 0)
            rs.FindFirst(Criterio().Eq(QStringLiteral("IdMappa"), m.IdMappa));
        if (rs.RecordCount() == 0 || rs.NoMatch())
            rs.AddNew();
        else
            rs.Edit();
        // A failing column does not stop the others: the row is still stored with what could be
        // set, and the error reaches the log line below.
        const auto scrivi = [&](const QString& colonna, const QVariant& valore) {
            CampoProtetto(passo, [&] { rs.SetCampo(colonna, valore); });
        };
        scrivi(QStringLiteral("IdMappa"), m.IdMappa);
        scrivi(QStringLiteral("Abilitato"), m.Abilitato);
        scrivi(QStringLiteral("Descrizione"), m.Descrizione);
        scrivi(QStringLiteral("Livello"), m.Livello);
        scrivi(kColonnaMainMappa, m.Main);
        scrivi(QStringLiteral("NomeFile"), m.NomeFile);
        scrivi(QStringLiteral("Layout"), m.Layout);
        scrivi(QStringLiteral("Bmp"), m.Bmp);
        rs.Update();
    });
    passo.LogSeFallito(QStringLiteral("Error save Mappa "));
    // The items use their own connection and error handling, so they are written even when the map
    // row failed.
    SaveItemMappa(n);
    EseguiProtetto(AggiornaListaMappe, QStringLiteral("Error save Mappa "));
    // The items may have been given another peripheral or sector since they were last linked, so
    // their Key is worked out again.
    CollegaItemMappa(m);
    if (m.Main)
        gMappaPrincipale = n;
}

void SaveItemMappa(qint16 n)
{
    if (!MappaValida(n))
        return;
    const RecMappa& m = gMappe[n];
    try {
        CreaDatabaseDaSchema(gPathDati, kFileMappe);
        Database db = Database::Apri(gPathDati, kFileMappe);
        // The map's rows are replaced as a whole or not at all.
        InTransazione(db, [&](Database& d) {
            d.Execute(QStringLiteral("DELETE FROM Item WHERE IdMappa = ?"), {m.IdMappa});
            // The condition matches no row, so the recordset opens empty and serves only for
            // appending.
            Recordset rs = d.Dynaset(QStringLiteral("Item"), QStringLiteral("0 = 1"));
            for (const RecItemMappa& item : m.Item) {
                // The item is left out of the table but keeps its place in m.Item, so positions in
                // memory do not shift on a save.
                if (item.TipoItem == TipoItem::Nessuno)
                    continue;
                rs.AddNew();
                // Unlike in SaveMappa, the columns are not protected one by one: an exception has
                // to leave the lambda so that the transaction also takes back the delete.
                rs.SetCampo(QStringLiteral("idMappa"), m.IdMappa);
                rs.SetCampo(QStringLiteral("TipoItem"), item.TipoItem);
                rs.SetCampo(QStringLiteral("Left"), static_cast<double>(item.Left));
                rs.SetCampo(QStringLiteral("Top"), static_cast<double>(item.Top));
                rs.SetCampo(QStringLiteral("Dati"), DatiItem(item));
                rs.Update();
            }
        });
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("Error save Item Mappa list"));
    }
}

// Works in memory only; the map reaches Mappe.MDB through SaveMappa.
qint16 AddMappa(const QString& file, qint16 livello)
{
    RecMappa m;
    const qint16 n = static_cast<qint16>(gNumMappe + 1);
    InitMappa(m, n);
    m.Abilitato = true;
    m.IdMappa = n;
    m.Livello = livello;
    m.NomeFile = file;
    // Brings the table to exactly gNumMappe entries, so that the append lands on n, the number
    // already used for the description and IdMappa.
    gMappe.Ridimensiona(gNumMappe);
    gNumMappe = static_cast<qint16>(gMappe.Aggiungi(m));
    return gNumMappe;
}

// After each clash the scan starts again from the first map, because the raised candidate may
// equal an id already passed. With ids 5, 4, 1 the candidate 4 clashes, then 5 clashes with the
// first map, and 6 is returned.
qint16 GetNewIdMappa()
{
    qint16 candidato = static_cast<qint16>(gNumMappe + 1);
    for (bool usato = true; usato;) {
        usato = false;
        for (int i = 1; i <= gNumMappe; ++i) {
            if (gMappe[i].IdMappa == candidato) {
                usato = true;
                ++candidato;
                break;
            }
        }
    }
    return candidato;
}

// Copies field by field, so a new field of either record is carried over only if it is added here.
// Stato, Cursore and Descrizione of an item are not assigned and stay as the destination entry has
// them.
void CopiaMappa(RecMappa& destinazione, const RecMappa& origine)
{
    destinazione.Abilitato = origine.Abilitato;
    destinazione.Descrizione = origine.Descrizione;
    destinazione.IdMappa = origine.IdMappa;
    destinazione.Layout = origine.Layout;
    destinazione.Bmp = origine.Bmp;
    destinazione.Livello = origine.Livello;
    destinazione.NumEventiAttivi = origine.NumEventiAttivi;
    destinazione.Main = origine.Main;
    destinazione.NomeFile = origine.NomeFile;
    destinazione.NumItem = origine.NumItem;
    destinazione.Item.Ridimensiona(origine.Item.Conta());
    for (int i = 1; i <= origine.Item.Conta(); ++i) {
        RecItemMappa& d = destinazione.Item[i];
        const RecItemMappa& o = origine.Item[i];
        d.TipoItem = o.TipoItem;
        d.CodPeriferica = o.CodPeriferica;
        d.Settore = o.Settore;
        d.Zona = o.Zona;
        d.GruppoCamera = o.GruppoCamera;
        d.NumCamera = o.NumCamera;
        d.MappaCollegata = o.MappaCollegata;
        d.Left = o.Left;
        d.Top = o.Top;
        d.Key = o.Key;
    }
}

void CollegaItemMappa(RecMappa& mappa)
{
    for (RecItemMappa& item : mappa.Item) {
        if (item.TipoItem == TipoItem::Nessuno)
            continue;
        // The old link is dropped first, so an item whose unit has gone ends at -1 and not at a
        // position that may now belong to another unit.
        item.Key = -1;
        if (item.TipoItem == TipoItem::Collegamento || item.TipoItem == TipoItem::Telecamera)
            continue;
        for (int k = 1; k <= gNumKeys && k <= gKeys.Conta(); ++k) {
            const KeyPeriferica& key = gKeys[k];
            if (key.Rimossa() || key.CodPeriferica != item.CodPeriferica)
                continue;
            // The first match wins. If keys 4 and 5 are sectors 1 and 2 of peripheral 12, an item
            // with sector 0 links to 4 and one with sector 2 links to 5.
            if (item.Settore == 0 || key.Settore == item.Settore) {
                item.Key = static_cast<qint16>(k);
                break;
            }
        }
    }
}

void RicollegaItemMappe()
{
    for (RecMappa& m : gMappe)
        CollegaItemMappa(m);
}

// The number in each pair is the position in gMappe, not IdMappa. With map 2 of 3 disabled the
// list holds 1 and 3, so a row of the list is not itself a map index.
QList<QPair<QString, qint16>> ElencoMappe()
{
    QList<QPair<QString, qint16>> elenco;
    for (qint16 n = 1; n <= gNumMappe; ++n) {
        if (gMappe[n].Abilitato)
            elenco.append({gMappe[n].Descrizione, n});
    }
    return elenco;
}

void AggiornaListaMappe()
{
    FinestreMappe().AggiornaListaMappe();
}

void InitTipiItem()
{
    TestiLingua& t = TestiLingua::Istanza();
    gNomiTipiItem.Svuota();
    // The order is that of item types 1 to 12, so a name's position is its type. The -1 holds
    // place 7, whose name is joined from texts 118 and 485.
    for (qint16 n : {636, 705, 633, 634, 575, 405, -1, 487, 118, 429, 122, 574})
        gNomiTipiItem.Aggiungi(n > 0 ? t.Testo(n) : t.Testo(118) + QLatin1Char('/') + t.Testo(485));
    gNomiListeItem.Svuota();
    gNomiListeItem.Aggiungi(t.Testo(438));
    gNomiListeItem.Aggiungi(t.Testo(700));
}

// The type and list names go too, so InitTipiItem must run again before they are read.
void ResetMappe()
{
    gMappe.Svuota();
    gNumMappe = 0;
    gMappaPrincipale = -1;
    gMappaVisualizzata = -1;
    gNomiTipiItem.Svuota();
    gNomiListeItem.Svuota();
}

} // namespace velkor
