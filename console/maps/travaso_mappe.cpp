/*
 * Rebuilds the map table in memory from the placements kept with units and cameras, then replaces
 * the stored maps with the result. TravasaMappe creates the main map first and puts the unit
 * sectors on it; points and cameras then go through Piazza, which finds or adds the map of the
 * named picture. The database is emptied after the whole table is built, and the new maps are
 * saved last.
 */
#include "console/maps/travaso_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/installation/liste_periferiche.h"
#include "console/links/chiavi.h"
#include "console/maps/icone.h"
#include "console/devices/uscite_pannello.h"
#include "console/maps/telecamere_mappe.h"
#include "console/maps/mappe.h"

namespace velkor {

namespace {

// A point or camera to place, with its placements on map pictures.
struct OggettoDaPiazzare {
    qint16 tipo = 0;
    qint16 CodPeriferica = 0;
    qint16 Settore = 0;
    qint16 numero = 0; // zone number; cameras none
    qint16 GruppoCamera = 0;
    qint16 NumCamera = 0;
};

// The file name must match exactly, letter case included. `posizione` counts just for the
// placement that adds the map; later ones naming the same file join the map found.
qint16 MappaPerFile(const QString& file, qint16 posizione)
{
    for (qint16 n = 1; n <= gNumMappe; ++n)
        if (gMappe[n].NomeFile == file)
            return n;
    return AddMappa(file, posizione);
}

void AggiungiItem(qint16 mappa, const OggettoDaPiazzare& o, float left, float top)
{
    RecItemMappa item;
    InitItem(item);
    item.TipoItem = o.tipo;
    item.CodPeriferica = o.CodPeriferica;
    item.Settore = o.Settore;
    // Units and cameras have no zone number, so their zone stays as InitItem left it.
    if (o.tipo != TipoItem::Telecamera && o.tipo != TipoItem::Periferica)
        CreaChiaveZonaTipo(item.Zona, o.tipo, o.numero);
    item.GruppoCamera = o.GruppoCamera;
    item.NumCamera = o.NumCamera;
    item.Left = left;
    item.Top = top;
    RecMappa& m = gMappe[mappa];
    // The list is first brought to NumItem entries, so that the new item follows the counted ones;
    // the value returned by the append becomes the new count.
    m.Item.Ridimensiona(m.NumItem);
    m.NumItem = static_cast<qint16>(m.Item.Aggiungi(item));
}

// Placement p (1-based) of an object: skipped without a file name.
void Piazza(const OggettoDaPiazzare& o, qint16 p, const QString& file, float left, float top)
{
    // Trimmed for this test alone: the map lookup gets the name as it was stored.
    if (file.trimmed().isEmpty())
        return;
    AggiungiItem(MappaPerFile(file, p), o, left, top);
}

void PiazzaSensore(const OggettoDaPiazzare& o, const TSensore& s)
{
    for (qint16 p = 1; p <= kPosizioniMappaSensore; ++p) {
        const auto i = static_cast<size_t>(p);
        Piazza(o, p, s.Mappa[i], s.MappaLeft[i], s.MappaTop[i]);
    }
}

void PiazzaPunti(const TPeriferica& per)
{
    OggettoDaPiazzare o;
    o.CodPeriferica = per.CodPeriferica;
    // Shares `o` with the relay loop below and overwrites its type, number and sector at each
    // call.
    const auto sensore = [&](qint16 tipo, int numero, const TSensore& s) {
        o.tipo = tipo;
        o.numero = static_cast<qint16>(numero);
        o.Settore = s.Settore;
        PiazzaSensore(o, s);
    };
    if (TipoTavelo(per.Tipo)) {
        for (int n = 1; n <= per.NumSlot && n <= kMaxSlot; ++n) {
            const TSlot& slot = per.Slot[n];
            if (slot.Tipo == 0) {
                // Numbered as in VociPunti of scelta_item.cpp, so that a converted point gets the
                // number the dialog would give it: slot 2, input 5 is 2005.
                for (int in = 1; in <= kIngressiSlot; ++in)
                    sensore(8, in + n * 1000, slot.Ingressi[static_cast<size_t>(in)]);
            } else if (slot.Tipo == 1) {
                for (int l = 1; l <= kLineeSlot; ++l)
                    for (int m = 1; m <= kModuliLinea; ++m) {
                        const TModuloLinea& modulo = slot.Linee[static_cast<size_t>(l)].Moduli[static_cast<size_t>(m)];
                        for (int p = 1; p <= modulo.Num && p <= modulo.Sensori.Conta(); ++p)
                            sensore(7, p + m * 100 + n * 1000 + l * 10000 - 100, modulo.Sensori[p]);
                    }
            }
        }
    } else {
        for (int i = 1; i <= per.NumSensori && i <= per.Sensori.Conta(); ++i)
            sensore(9, i, per.Sensori[i]);
    }
    o.tipo = TipoIndirizzo::Rele;
    // The sensor calls leave their last sector in `o`; relays are placed with sector 0.
    o.Settore = 0;
    for (int r = 1; r <= MaxReleCentrale(per.Tipo); ++r) {
        const TRele& rele = per.Rele[r];
        o.numero = static_cast<qint16>(r);
        for (int p = 1; p <= rele.NumMappe && p <= rele.Mappe.Conta(); ++p)
            Piazza(o, static_cast<qint16>(p), rele.Mappe[p].nomefile, rele.Mappe[p].left, rele.Mappe[p].top);
    }
}

// The old maps and items go, so that none of them comes back at the next
// start beside the new ones.
void SvuotaDatabaseMappe()
{
    CreaDatabaseDaSchema(gPathDati, QStringLiteral("Mappe.MDB"));
    Database db = Database::Apri(gPathDati, QStringLiteral("Mappe.MDB"));
    InTransazione(db, [](Database& d) {
        d.Execute(QStringLiteral("DELETE FROM Item"));
        d.Execute(QStringLiteral("DELETE FROM Mappe"));
    });
}

} // namespace

void TravasaMappe()
{
    try {
        gMappe.Svuota();
        gNumMappe = 0;
        gMappaPrincipale = -1;
        // Server 1 gives "Main01.bmp".
        const QString filePrincipale =
            QStringLiteral("Main") + Format(gPostazione.ServId, QStringLiteral("00")) + QStringLiteral(".bmp");
        const qint16 principale = AddMappa(filePrincipale, 0);
        gMappe[principale].Main = true;
        for (int k = 1; k <= gNumKeys && k <= gKeys.Conta(); ++k) {
            const KeyPeriferica& key = gKeys[k];
            // Keys of other servers, keys without a unit and keys with code 0 place nothing. The
            // test on Periferica also guards the list access below.
            if (key.Periferica <= 0 || key.ServId != gPostazione.ServId || key.CodPeriferica <= 0
                || !gListaPerOnLine.Valido(key.Periferica))
                continue;
            const TSettore& settore = gListaPerOnLine[key.Periferica].Settori[key.Settore];
            OggettoDaPiazzare o;
            o.tipo = TipoItem::Periferica;
            o.CodPeriferica = key.CodPeriferica;
            o.Settore = key.Settore;
            // Sector positions name no picture, so they go straight to the main map instead of
            // through Piazza.
            AggiungiItem(principale, o, settore.MappaLeft, settore.MappaTop);
        }
        // A removed unit (code 0) keeps its records in the list: it places nothing.
        for (int i = 1; i <= gNumTotalePeriferiche && i <= gListaTotalePeriferiche.Conta(); ++i)
            if (gListaTotalePeriferiche[i].CodPeriferica > 0)
                PiazzaPunti(gListaTotalePeriferiche[i]);
        for (const TelecameraMappa& t : TelecamereMappe()) {
            OggettoDaPiazzare o;
            o.tipo = TipoItem::Telecamera;
            o.GruppoCamera = t.IdRegistratore;
            o.NumCamera = t.Numero;
            // The list counts from 0, placements from 1.
            for (int p = 0; p < t.Mappe.size(); ++p)
                Piazza(o, static_cast<qint16>(p + 1), t.Mappe[p].nomefile, t.Mappe[p].left, t.Mappe[p].top);
        }
        // Last step of the block: an exception while building leaves the stored maps as they were,
        // and the return below then skips the saving.
        SvuotaDatabaseMappe();
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("TravasaMappe"));
        return;
    }
    for (qint16 n = 1; n <= gNumMappe; ++n)
        SaveMappa(n);
}

} // namespace velkor
