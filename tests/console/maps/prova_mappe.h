// Fixture of the map tests: the record dispatch fixture (keys, links, event
// codes, the reception list), no map, an empty tour queue, nothing shown, the
// icon store at its defaults, the map windows not wired (a map "shown" lives
// in the logic), and helpers that put maps and items in gMappe.
#pragma once

#include "console/events/chiamate_dispatcher.h"
#include "console/events/comandi_finestre.h"
#include "console/events/filtri.h"
#include "console/events/stack_finestre.h"
#include "console/links/chiavi.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/scelta_item.h"
#include "console/maps/porte_mappe.h"
#include "tests/console/links/ricevuti_prova.h"

namespace velkor::prova {

class MappeProva : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        AzzeraMappe();
    }

    void TearDown() override
    {
        AzzeraMappe();
        RicevutiProva::TearDown();
    }

    static void AzzeraMappe()
    {
        ResetVistaMappa();
        ResetGiroMappe();
        ResetMappe();
        ResetIcone();
        ResetPorteMappe();
        ResetChiamateDispatcher();
        ResetStackFinestre();
        ResetComandiFinestre();
        Ricezione().SvuotaEventi();
        gFiltri = Filtri();
        gGiroMappeAttivo = 0;
        gBloccaLampeggioMappa = 0;
        gNessunDialogoAperto = 0;
        gFiltriSospesi = 0;
    }

    // A map appended to gMappe.
    static qint16 Mappa(qint16 livello, bool abilitato = true, bool principale = false, bool bmp = true)
    {
        RecMappa m;
        InitMappa(m, static_cast<qint16>(gNumMappe + 1));
        m.IdMappa = static_cast<qint16>(gNumMappe + 1);
        m.Abilitato = abilitato;
        m.Livello = livello;
        m.Main = principale;
        m.Bmp = bmp;
        gNumMappe = static_cast<qint16>(gMappe.Aggiungi(m));
        return gNumMappe;
    }

    // An item of map m linked to `key`; for points, with zone key `chiave`.
    static qint16 Item(qint16 m, qint16 tipo, qint16 key, const QString& chiave = kChiaveNessunaZona,
                       float left = 100, float top = 100)
    {
        RecItemMappa item;
        InitItem(item);
        item.TipoItem = tipo;
        item.Key = key;
        item.Left = left;
        item.Top = top;
        if (chiave != kChiaveNessunaZona)
            LeggiChiaveZona(chiave, item.Zona);
        RecMappa& mappa = gMappe[m];
        mappa.NumItem = static_cast<qint16>(mappa.Item.Aggiungi(item));
        return mappa.NumItem;
    }

    // Key of sector `settore` of a unit of type 1 with sectors 1 and 2 bound
    // to a new receiver link (unit codes 7, 8... one per call).
    static qint16 Unita(qint16 settore = 1)
    {
        const qint16 link = NuovoLink(TipoLink::LIR, 1);
        Lega(*Periferica(static_cast<qint16>(6 + link), 1, {1, 2}), link, 1);
        return GetKeyPAD(link, 1, settore);
    }

    // The zone key of zone `zona` of code 11 on a unit of type 1.
    static QString ChiaveZona(qint16 zona)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, 1, 11, zona);
        return a.Chiave;
    }

    // A reception line of the key, code and zone key, and the key's flag.
    static void Evento(qint16 key, qint16 codice, const QString& chiave)
    {
        gKeys[key].StatoEventi[codice] = -1;
        VoceRicezione v;
        v.Testo = QStringLiteral("evento %1 %2").arg(codice).arg(chiave);
        v.TE = Str(codice);
        v.ChiaveZona = chiave;
        v.Key = key;
        Ricezione().InserisciInCima(v);
    }
};

// Fixture of the map editor's tests: no working copy, an empty item dialog
// path, no unit in the lists, the item type names of the language.
class EditorMappeProva : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        AzzeraEditor();
        InitTipiItem();
    }
    void TearDown() override
    {
        AzzeraEditor();
        MappeProva::TearDown();
    }
    static void AzzeraEditor()
    {
        ResetEditorMappe();
        ResetSceltaItem();
        ResetListePeriferiche();
    }
};

} // namespace velkor::prova
