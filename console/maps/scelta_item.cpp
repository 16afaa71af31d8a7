/*
 * Works out what the map item dialog offers next from the choices stored in gPercorsoItem, and
 * turns the final multiple choice into items. AvanzaSceltaItem reads the path and picks the list;
 * ConfermaSceltaSingola appends a confirmed single choice, so the next call to AvanzaSceltaItem
 * moves one step on. A multiple choice is not appended: ItemScelti combines it with the path as it
 * stands. The list builders pack several numbers into an entry's Dato and the confirming functions
 * split them again, so both sides must agree on the packing.
 */
#include "console/maps/scelta_item.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/events/indirizzo_zona.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/icone.h"
#include "console/maps/telecamere_mappe.h"
#include "console/maps/mappe.h"

namespace velkor {

// Example: "00200900012003" is mode 2, item type 9, unit position 12, sector 3.
QString gPercorsoItem;
qint16 gModoItem = 0;

namespace {

const QString kTre = QStringLiteral("000");

// The unit field is five digits wide: a position in the list of all units
// goes past 999 on a centre with the units of other servers.
const QString kCinque = QStringLiteral("00000");
// Starts count from 1. These tables and the widths written by ConfermaSceltaSingola must change
// together.
constexpr int kInizioCampi[] = {1, 4, 7, 12};
constexpr int kLarghezzaCampi[] = {3, 3, 5, 3};

int CampoPercorso(int n)
{
    const int inizio = kInizioCampi[n - 1];
    const int larghezza = kLarghezzaCampi[n - 1];
    // A field counts as missing until its last character is there: the unit field needs 7 + 5 - 1
    // = 11 characters, the sector field 14.
    if (gPercorsoItem.size() < inizio + larghezza - 1)
        return -1;
    return static_cast<int>(Val(Mid(gPercorsoItem, inizio, larghezza)));
}

// The unit fits items of type `tipo`: points 1..4 only on type-11 units,
// points 7 and 8 only on slot panels.
bool PerifericaAdatta(const TPeriferica& p, qint16 tipo)
{
    if (tipo >= 1 && tipo <= 4)
        return TipoBrisko(p.Tipo);
    if (tipo == 7 || tipo == 8)
        return TipoTavelo(p.Tipo);
    return true;
}

// A unit whose sectors are chosen one by one.
bool ConSettoriDaScegliere(qint16 tipo)
{
    return tipo != 0 && tipo != 4 && !TipoTavelo(tipo);
}

void AggiungiPunto(QList<VoceSceltaItem>& voci, const TPeriferica& p, qint16 tipo, qint32 numero)
{
    // The zone key serves to look up the description; the entry itself carries the plain number.
    IndirizzoZona a;
    CreaChiaveZonaTipo(a, tipo, static_cast<qint16>(numero));
    voci.append({GetDescrZona(DatiZonaPeriferica(p), a), numero});
}

} // namespace

qint16 TipoItemSelected()
{
    return gPercorsoItem.isEmpty() ? qint16(-1) : static_cast<qint16>(CampoPercorso(1));
}

qint16 TipoMItemSelected()
{
    return static_cast<qint16>(CampoPercorso(2));
}

qint16 EventoSelected()
{
    return TipoMItemSelected();
}

int PerifericaSelected()
{
    return CampoPercorso(3);
}

qint16 SettoreSelected()
{
    return static_cast<qint16>(CampoPercorso(4));
}

QList<VoceSceltaItem> CaricaListaTipoMItem()
{
    QList<VoceSceltaItem> voci;
    for (int t = 1; t <= gNomiTipiItem.Conta(); ++t)
        voci.append({gNomiTipiItem[t], t});
    return voci;
}

QList<VoceSceltaItem> CaricaListaMappe()
{
    QList<VoceSceltaItem> voci;
    for (qint16 n = 1; n <= gNumMappe; ++n)
        voci.append({gMappe[n].Descrizione, n});
    return voci;
}

// Dato packs recorder and camera: recorder 3, camera 7 gives 307 and a text starting with "03-07".
// ItemScelti splits it by 100, which needs camera numbers below 100.
QList<VoceSceltaItem> CaricaListaCamere()
{
    QList<VoceSceltaItem> voci;
    const QString due = QStringLiteral("00");
    for (const TelecameraMappa& t : TelecamereMappe())
        voci.append({Format(t.IdRegistratore, due) + QLatin1Char('-') + Format(t.Numero, due) + QLatin1Char(' ')
                         + t.Descrizione,
                     t.IdRegistratore * 100 + t.Numero});
    return voci;
}

// Dato is the position in the whole list times 100, plus the sector, so units left out do not
// shift the positions. Unit 12 with sector 3 gives 1203; a unit listed whole gives 1200.
QList<VoceSceltaItem> VociPeriferiche(qint16 tipo, bool perSettore)
{
    QList<VoceSceltaItem> voci;
    // Both the stored count and the list length bound the loop, so a count larger than the list
    // does not read past its end.
    for (int i = 1; i <= gNumTotalePeriferiche && i <= gListaTotalePeriferiche.Conta(); ++i) {
        const TPeriferica& p = gListaTotalePeriferiche[i];
        if (p.ServId != gPostazione.ServId || p.CodPeriferica <= 0 || !PerifericaAdatta(p, tipo))
            continue;
        // The text must start with the three-digit code: ItemScelti reads the unit code back from
        // there.
        const QString testo = Format(p.CodPeriferica, kTre) + QLatin1Char(' ') + p.Descrizione;
        if (!perSettore || !ConSettoriDaScegliere(p.Tipo)) {
            voci.append({testo, i * 100});
            continue;
        }
        for (qint16 s = 0; s <= MaxSettori(p.Tipo); ++s) {
            if (p.Settori[s].Attivo != 0)
                voci.append({testo + QLatin1Char(' ') + p.Settori[s].Descrizione, i * 100 + s});
        }
    }
    return voci;
}

QList<VoceSceltaItem> VociPunti(qint16 tipo, int posizione, qint16 settore)
{
    QList<VoceSceltaItem> voci;
    if (!gListaTotalePeriferiche.Valido(posizione))
        return voci;
    const TPeriferica& p = gListaTotalePeriferiche[posizione];
    switch (tipo) {
    case 1:
        // Group and element are packed as g * 100 + e: element 5 of group 2 is 205. Groups
        // numbered -1 and occupied-by-nothing elements are left out without renumbering the rest.
        for (int g = 1; g <= p.NumAttuazioni && g <= p.Attuazioni.Conta(); ++g) {
            const TAttuazione& gruppo = p.Attuazioni[g];
            if (gruppo.Numero == -1)
                continue;
            for (int e = 1; e <= gruppo.NumElementi && e <= gruppo.Elementi.Conta(); ++e)
                if (gruppo.Elementi[e].Libero == 0)
                    AggiungiPunto(voci, p, tipo, g * 100 + e);
        }
        break;
    case 2:
        for (int g = 1; g <= p.NumZoneBrisko && g <= p.ZoneBrisko.Conta(); ++g) {
            const TZonaBrisko& zona = p.ZoneBrisko[g];
            if (zona.Numero == -1)
                continue;
            for (int e = 1; e <= zona.NumElementi && e <= zona.Elementi.Conta(); ++e)
                if (!zona.Elementi[e].Libero())
                    AggiungiPunto(voci, p, tipo, g * 100 + e);
        }
        break;
    case 3:
        for (int g = 1; g <= kMaxTrasmDevice; ++g)
            if (p.TrasmDevice[g].abilitato != 0)
                AggiungiPunto(voci, p, tipo, g * 100);
        break;
    case 4:
    case 5:
        // Type 4 counts relays in hundreds, type 5 in ones: relay 3 is 300 or 3.
        for (int g = 1; g <= MaxReleCentrale(p.Tipo); ++g)
            if (p.Rele[g].abilitato != 0)
                AggiungiPunto(voci, p, tipo, tipo == 4 ? g * 100 : g);
        break;
    case 7:
    case 8:
        for (int s = 1; s <= p.NumSlot && s <= kMaxSlot; ++s) {
            const TSlot& slot = p.Slot[s];
            if (tipo == 8 && slot.Tipo == 0) {
                // Slot 3, input 7 is 3007.
                for (int in = 1; in <= kIngressiSlot; ++in)
                    AggiungiPunto(voci, p, tipo, in + s * 1000);
            } else if (tipo == 7 && slot.Tipo == 1) {
                for (int l = 1; l <= kLineeSlot; ++l)
                    for (int m = 1; m <= kModuliLinea; ++m) {
                        const TModuloLinea& modulo = slot.Linee[static_cast<size_t>(l)].Moduli[static_cast<size_t>(m)];
                        for (int n = 1; n <= modulo.Num; ++n)
                            AggiungiPunto(voci, p, tipo, n + m * 100 + s * 1000 + l * 10000 - 100);
                    }
            }
        }
        break;
    case 6:
    case 9:
        for (int i = 1; i <= p.NumSensori && i <= p.Sensori.Conta(); ++i) {
            const TSensore& s = p.Sensori[i];
            if (s.Libero())
                continue;
            // Units of type 0 and 4 list their sensors whatever the sector; on the others a sensor
            // must belong to the chosen one.
            if (p.Tipo != 0 && p.Tipo != 4 && s.Settore != settore)
                continue;
            AggiungiPunto(voci, p, tipo, i);
        }
        break;
    default: break;
    }
    return voci;
}

PassoSceltaItem AvanzaSceltaItem()
{
    TestiLingua& testi = TestiLingua::Istanza();
    PassoSceltaItem passo;
    const qint16 tipo = TipoMItemSelected();
    // A path that stops at the mode gives -1 here, which leads to the list of types.
    if (tipo < 1 || tipo > 12) {
        passo.Titolo = gNomiListeItem.Valido(2) ? gNomiListeItem[2] : QString();
        passo.Voci = CaricaListaTipoMItem();
        return passo;
    }
    if (tipo == TipoItem::Periferica) {
        passo.Multipla = true;
        passo.Titolo = testi.Testo(429);
        passo.Voci = VociPeriferiche(tipo, true);
    } else if (tipo == TipoItem::Collegamento) {
        passo.Multipla = true;
        passo.Titolo = testi.Testo(122);
        passo.Voci = CaricaListaMappe();
    } else if (tipo == TipoItem::Telecamera) {
        passo.Multipla = true;
        passo.Titolo = testi.Testo(574);
        passo.Voci = CaricaListaCamere();
    } else if (PerifericaSelected() < 0) {
        // A point needs its unit first; once the unit field is in the path, the next call goes on
        // to the points. Type 9 is the one point type that asks for the sector together with the
        // unit.
        passo.Combinati = true;
        passo.Titolo = testi.Testo(429);
        passo.Voci = VociPeriferiche(tipo, tipo == 9);
    } else {
        passo.Multipla = true;
        passo.Titolo = testi.Testo(118);
        // A missing sector field reads as -1 and is taken as sector 0.
        passo.Voci = VociPunti(tipo, PerifericaSelected(), qMax<qint16>(SettoreSelected(), 0));
    }
    return passo;
}

void ConfermaSceltaSingola(const VoceSceltaItem& voce, bool combinati)
{
    // Combined entry 1203 is appended as "00012" and "003"; item type 9 as "009".
    if (combinati)
        gPercorsoItem += Format(voce.Dato / 100, kCinque) + Format(voce.Dato % 100, kTre);
    else
        gPercorsoItem += Format(voce.Dato, kTre);
}

void AnnullaSceltaItem()
{
    gPercorsoItem = gPercorsoItem.left(3);
}

QList<ItemScelto> ItemScelti(const QStringList& etichette, const QList<VoceSceltaItem>& scelte)
{
    QList<ItemScelto> items;
    const qint16 tipo = TipoMItemSelected();
    for (const VoceSceltaItem& voce : scelte) {
        ItemScelto it;
        QStringList s = etichette.mid(0, 3);
        while (s.size() < 3)
            s << QString();
        // The entry's own text fills the first free caption: s2 for a unit, after one label, and
        // s3 for a point, after two.
        if (etichette.size() < 3)
            s[etichette.size()] = voce.Testo;
        it.s1 = s[0];
        it.s2 = s[1];
        it.s3 = s[2];
        it.TipoItem = tipo;
        if (tipo == TipoItem::Collegamento) {
            it.SubMappa = static_cast<qint16>(voce.Dato);
        } else if (tipo == TipoItem::Telecamera) {
            it.NumCamera = static_cast<qint16>(voce.Dato % 100);
            it.IdCamera = static_cast<qint16>(voce.Dato / 100);
        } else {
            // With one label per single choice, s2 is a text made by VociPeriferiche both for
            // units and for points, so its first three characters are the unit code: "012" gives
            // 12.
            it.CodPeriferica = static_cast<qint16>(Val(it.s2.left(3)));
            if (tipo == TipoItem::Periferica) {
                it.settore = static_cast<qint16>(voce.Dato % 100);
                it.NumSensore = -1;
            } else {
                it.settore = SettoreSelected();
                it.NumSensore = static_cast<qint16>(voce.Dato);
            }
        }
        items.append(it);
    }
    return items;
}

void ResetSceltaItem()
{
    gPercorsoItem.clear();
    gModoItem = 0;
}

} // namespace velkor
