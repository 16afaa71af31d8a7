/*
 * Holds one map as a working copy and turns the targets of its items into text for the editor.
 * CaricaMappaInModifica fills gMappaInModifica, AggiungiItemInModifica appends to it, and
 * RegistraMappaInModifica copies it back into gMappe before calling SaveMappa. The text functions
 * look units, cameras and linked maps up in the shared lists at the moment of the call, so a
 * target that has gone shows as unknown. Map and item indices start at 1, which leaves 0 free for
 * "new map" or "not added".
 */
#include "console/maps/editor_mappe.h"

#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/mappe.h"
#include "console/maps/telecamere_mappe.h"

#include <QFile>
#include <QXmlStreamReader>

namespace velkor {

RecMappa gMappaInModifica;

namespace {

const QString kSconosciuta = QStringLiteral("sconosciuta");
const QString kSconosciuto = QStringLiteral("sconosciuto");

// The entry of this server's unit with that code; null when there is none.
const TPeriferica* PerifericaDelServer(qint16 CodPeriferica)
{
    // Index 0 counts as not found. The pointer goes into gListaTotalePeriferiche itself, so use it
    // at once and don't keep it past a change of that list.
    const int i = IndicePeriferica(gPostazione.ServId, CodPeriferica);
    return i > 0 ? &gListaTotalePeriferiche[i] : nullptr;
}

// Recorder and number are matched together, because a camera number alone does not identify a
// camera. The result is a copy, independent of the list.
std::optional<TelecameraMappa> TelecameraDi(qint16 idRegistratore, qint16 numero)
{
    for (const TelecameraMappa& t : TelecamereMappe())
        if (t.IdRegistratore == idRegistratore && t.Numero == numero)
            return t;
    return std::nullopt;
}

// The name is read from the first camera of the recorder, so a recorder with no camera in the list
// counts as unknown.
std::optional<QString> RegistratoreDi(qint16 idRegistratore)
{
    for (const TelecameraMappa& t : TelecamereMappe())
        if (t.IdRegistratore == idRegistratore)
            return t.DescrRegistratore;
    return std::nullopt;
}

QString TestoZona(const TPeriferica& p, const IndirizzoZona& zona)
{
    // GetDescrZona gets a local copy, so the caller's const address stays as it is.
    IndirizzoZona a = zona;
    return GetDescrZona(DatiZonaPeriferica(p), a);
}

} // namespace

void CaricaMappaInModifica(qint16 indice)
{
    if (MappaValida(indice)) {
        // Blanking the record first keeps remains of the map edited before out of the copy.
        gMappaInModifica = RecMappa();
        CopiaMappa(gMappaInModifica, gMappe[indice]);
        return;
    }
    InitMappa(gMappaInModifica, 0);
    // The identifier must be set before the title, which is formatted from it.
    gMappaInModifica.IdMappa = GetNewIdMappa();
    gMappaInModifica.Descrizione =
        TestiLingua::Istanza().Testo(122) + QLatin1Char(' ') + Format(gMappaInModifica.IdMappa, QStringLiteral("000"));
}

qint16 AggiungiItemInModifica(qint16 TipoItem, qint16 CodPeriferica, qint16 settore, qint16 NumSensore, qint16 IdCamera,
                              qint16 NumCamera, qint16 SubMappa)
{
    RecItemMappa nuovo;
    InitItem(nuovo);
    nuovo.TipoItem = TipoItem;
    nuovo.CodPeriferica = CodPeriferica;
    nuovo.Settore = settore;
    // The zone key has to be built before the loop below, which compares it with the keys of the
    // items already there.
    CreaChiaveZonaTipo(nuovo.Zona, TipoItem, NumSensore);
    nuovo.GruppoCamera = IdCamera;
    nuovo.NumCamera = NumCamera;
    nuovo.MappaCollegata = SubMappa;
    for (const RecItemMappa& i : gMappaInModifica.Item) {
        if (i.TipoItem == nuovo.TipoItem && i.CodPeriferica == nuovo.CodPeriferica && i.Settore == nuovo.Settore
            && i.Zona.Chiave == nuovo.Zona.Chiave && i.GruppoCamera == nuovo.GruppoCamera
            && i.NumCamera == nuovo.NumCamera && i.MappaCollegata == nuovo.MappaCollegata)
            return 0;
    }
    // The item table may hold entries beyond the count (a copy keeps them).
    gMappaInModifica.Item.Ridimensiona(gMappaInModifica.NumItem);
    // With 3 items counted, the table is cut to 3 entries and the new one gets index 4, so count
    // and index agree.
    gMappaInModifica.NumItem = static_cast<qint16>(gMappaInModifica.Item.Aggiungi(nuovo));
    return gMappaInModifica.NumItem;
}

QString GetDescrPerifericaItem(qint16 CodPeriferica, qint16 Settore)
{
    // The special codes 0 and -1 are answered before the lookup, as they stand for no single unit.
    if (CodPeriferica == 0)
        return QStringLiteral("Tutte");
    if (CodPeriferica == -1)
        return {};
    const QString codice = Format(CodPeriferica, QStringLiteral("000"));
    const TPeriferica* p = PerifericaDelServer(CodPeriferica);
    if (!p)
        return codice;
    // Unit 7 in sector 2 gives "007-02 " with the unit's and the sector's names; sector 0, or a
    // type without sectors, gives "007 " and the unit's name.
    if (Settore > 0 && TipoConSettori(p->Tipo))
        return codice + QLatin1Char('-') + Format(Settore, QStringLiteral("00")) + QLatin1Char(' ') + p->Descrizione
               + QLatin1Char(' ') + p->Settori[Settore].Descrizione;
    return codice + QLatin1Char(' ') + p->Descrizione;
}

QString GetDescrPuntoItem(qint16 CodPeriferica, const IndirizzoZona& zona)
{
    // Tested before the unit is looked up, so "Tutti" appears even for a unit that is not in the
    // list.
    if (zona.Zona == 0)
        return QStringLiteral("Tutti");
    if (zona.Zona == -1)
        return {};
    const TPeriferica* p = PerifericaDelServer(CodPeriferica);
    // Zone 12 on an unknown unit gives "00012 Sconosciuto".
    if (!p)
        return Format(zona.Zona, QStringLiteral("00000")) + QStringLiteral(" Sconosciuto");
    return TestoZona(*p, zona);
}

// Each branch returns three texts, with an empty third one where the target has no point or
// camera, so the row keeps its columns.
QStringList TestiRigaItem(const RecItemMappa& item)
{
    const QString tipo = gNomiTipiItem.Valido(item.TipoItem) ? gNomiTipiItem[item.TipoItem] : QString();
    switch (item.TipoItem) {
    case TipoItem::Collegamento:
        return {tipo, MappaValida(item.MappaCollegata) ? gMappe[item.MappaCollegata].Descrizione : kSconosciuta, {}};
    case TipoItem::Telecamera: {
        const std::optional<QString> registratore = RegistratoreDi(item.GruppoCamera);
        // Without the recorder the row ends at the second text; with a known recorder and a
        // missing camera just the third says unknown.
        if (!registratore)
            return {tipo, kSconosciuta, {}};
        const std::optional<TelecameraMappa> t = TelecameraDi(item.GruppoCamera, item.NumCamera);
        return {tipo, *registratore, t ? t->Descrizione : kSconosciuta};
    }
    case TipoItem::Periferica: return {tipo, GetDescrPerifericaItem(item.CodPeriferica, item.Settore), {}};
    default:
        return {tipo, GetDescrPerifericaItem(item.CodPeriferica, item.Settore),
                GetDescrPuntoItem(item.CodPeriferica, item.Zona)};
    }
}

void GetDescrItems(RecMappa& mappa)
{
    for (RecItemMappa& item : mappa.Item) {
        // Set first, so that every lookup below that fails leaves this text standing.
        item.Descrizione = kSconosciuto;
        if (item.TipoItem == TipoItem::Collegamento) {
            if (MappaValida(item.MappaCollegata))
                item.Descrizione = gMappe[item.MappaCollegata].Descrizione;
        } else if (item.TipoItem == TipoItem::Telecamera) {
            if (const std::optional<TelecameraMappa> t = TelecameraDi(item.GruppoCamera, item.NumCamera))
                item.Descrizione = t->Descrizione;
        } else if (const TPeriferica* p = PerifericaDelServer(item.CodPeriferica)) {
            if (item.TipoItem == TipoItem::Periferica)
                item.Descrizione = p->Breve.isEmpty() ? p->Descrizione : p->Breve;
            else if (item.TipoItem != TipoItem::Nessuno)
                item.Descrizione = TestoZona(*p, item.Zona);
        }
    }
}

QPointF PosizioneDrop(double x, double y, double lato)
{
    // The drop point is taken as the centre of the icon: a drop at 500, 300 with side 200 gives
    // the corner 400, 200.
    const double meta = lato / 2;
    return {x - meta, y - meta};
}

QPointF PosizioneDropSuIcona(const RecItemMappa& sotto, double x, double y, double lato)
{
    // Here x and y are relative to the icon underneath: Left 1000, x 50 and side 200 give 950.
    return PosizioneDrop(sotto.Left + x, sotto.Top + y, lato);
}

QStringList LayoutDisegno(const QString& percorso)
{
    QStringList layout{QStringLiteral("MODEL")};
    QFile file(percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly))
        return layout;
    QXmlStreamReader xml(&file);
    // Counts the open elements, so that a group nested in another group (depth 3 or more) is not
    // taken for a layout.
    int profondita = 0;
    QStringList gruppi;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++profondita;
            // Depth 1 is the <svg> element; its <g> children are the layouts.
            if (profondita == 2 && xml.name() == QLatin1String("g")) {
                const QString id = xml.attributes().value(QLatin1String("id")).toString();
                if (!id.isEmpty())
                    gruppi << id;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --profondita;
        }
    }
    // The groups are kept apart until the end, so a file that breaks off halfway adds none of the
    // names read before the error.
    if (xml.hasError())
        return layout;
    return layout + gruppi;
}

qint16 RegistraMappaInModifica(qint16 selezionata)
{
    qint16 m = selezionata;
    if (!MappaValida(m)) {
        RecMappa nuova;
        InitMappa(nuova, gMappaInModifica.IdMappa);
        // Entries beyond gNumMappe are cut before the append, so the new map's index equals the
        // new count.
        gMappe.Ridimensiona(gNumMappe);
        gNumMappe = static_cast<qint16>(gMappe.Aggiungi(nuova));
        m = gNumMappe;
    }
    // Must come before the copy, or the entry in gMappe would keep the old flag. SaveMappa gets
    // just an index, so the entry has to be complete by then.
    gMappaInModifica.Main = gMappaInModifica.Livello == 0;
    CopiaMappa(gMappe[m], gMappaInModifica);
    SaveMappa(m);
    return m;
}

void ResetEditorMappe()
{
    gMappaInModifica = RecMappa();
}

} // namespace velkor
