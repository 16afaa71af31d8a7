/*
 * Moves the bindings between panels and link slots from the links database into gCollegamenti and
 * back. Rows name a link by IDseriale and a slot by IdScheda, which the loaders translate into
 * 1-based positions, so the links and their slots must be in memory first. Controls ties a panel
 * to a slot, while Terminals lists the panels sent to each slot of the terminal link. Both tables
 * are written inside a transaction, and the loads and saves run under EseguiProtetto with a
 * message of their own.
 */
#include "console/links/abbinamenti_links.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/installation/liste_periferiche.h"

#include <QStringList>

namespace velkor {

namespace {

// Link types whose slots carry panels bound through table Controls.
bool TipoConControlli(const QString& tipo)
{
    static const QStringList tipi = {TipoLink::LIR, TipoLink::SCH, TipoLink::PAD, TipoLink::TCP, TipoLink::TTV, TipoLink::TOB,
                                     TipoLink::TBK, TipoLink::TVL, TipoLink::BRK, TipoLink::OBX, TipoLink::DIR};
    // Blanks around the type and its letter case do not count.
    return tipi.contains(tipo.trimmed(), Qt::CaseInsensitive);
}

// Returns the position in gCollegamenti, not the id. Positions start at 1, so 0 can mean not
// found; with duplicate ids the lowest position wins.
int PrimoLink(qint16 IDseriale)
{
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        if (gCollegamenti[n].IDseriale == IDseriale)
            return n;
    }
    return 0;
}

// Position and address can differ: if the second slot has IdScheda 5, looking for 5 returns 2.
int PrimoSlot(const Collegamento& c, qint16 IdScheda)
{
    for (int j = 1; j <= c.NumSchedini(); ++j) {
        if (c.Schedini[j].IdScheda == IdScheda)
            return j;
    }
    return 0;
}

Database ApriLinks()
{
    return Database::Apri(gPathApp, kFileLinks);
}

// Runs the work in one transaction of Links.mdb: all of it is stored or none.
template <typename F>
void InTransazioneLinks(F&& lavoro)
{
    // The work receives this same connection, so the recordsets it opens belong to the
    // transaction.
    Database db = ApriLinks();
    InTransazione(db, std::forward<F>(lavoro));
}

} // namespace

// Rows whose link is unknown or of a type without panels are skipped silently; a missing slot
// address is logged. If two rows name the same slot, the later one overwrites the panel held in
// it.
void LoadControlsCfgSeriale()
{
    EseguiProtetto([] {
        Recordset rs = ApriLinks().SnapshotTabella(QStringLiteral("Controls"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint16 idseriale = rs.Intero16(QStringLiteral("idseriale"));
            const qint16 ServId = rs.Intero16(QStringLiteral("servid"));
            const qint16 codice = rs.Intero16(QStringLiteral("codperiferica"));
            const qint16 idscheda = rs.Intero16(QStringLiteral("idscheda"));
            // SaveControlsLinks stores 0 here for a panel without a link, so such rows are normal
            // and are passed over.
            if (idseriale <= 0)
                continue;
            const int link = PrimoLink(idseriale);
            // The test for 0 comes first, so the type is read only from a link that was found.
            if (link == 0 || !TipoConControlli(gCollegamenti[link].tipo))
                continue;
            const int slot = PrimoSlot(gCollegamenti[link], idscheda);
            if (slot == 0) {
                // A panel bound to an address the link does not have (a LIR
                // link has 31) would be silently unsupervised.
                LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo,
                          QStringLiteral("errore LoadControlsCfgSeriale: link %1 (%2) has no slot at address %3; "
                                         "panel %4-%5 not supervised")
                              .arg(link)
                              .arg(gCollegamenti[link].Descrizione)
                              .arg(idscheda)
                              .arg(Format(ServId, QStringLiteral("00")), Format(codice, QStringLiteral("000"))));
                continue;
            }
            Schedino& s = gCollegamenti[link].Schedini[slot];
            // The binding is recorded both ways: the slot learns its panel, and SetLinkPeriferica
            // gives the panel its link and slot.
            s.ServId = ServId;
            s.CodPeriferica = codice;
            SetLinkPeriferica(ServId, codice, static_cast<qint16>(link), static_cast<qint16>(slot));
        }
    }, QStringLiteral("errore LoadControlsCfgSeriale"));
}

// Only the first link of type TER is filled; without one the table is not even opened.
// IndicePeriferica is asked for each panel, so the panel list must be loaded before this.
void LoadTerminalControls()
{
    EseguiProtetto([] {
        int ter = 0;
        for (int n = 1; n <= gNumCollegamenti() && ter == 0; ++n) {
            if (gCollegamenti[n].tipo.trimmed().compare(TipoLink::TER, Qt::CaseInsensitive) == 0)
                ter = n;
        }
        if (ter == 0)
            return;
        Recordset rs = ApriLinks().SnapshotTabella(QStringLiteral("Terminals"));
        Collegamento& c = gCollegamenti[ter];
        for (; !rs.Eof(); rs.MoveNext()) {
            const int slot = PrimoSlot(c, rs.Intero16(QStringLiteral("idscheda")));
            if (slot == 0)
                continue;
            VoceListaTerminale voce;
            voce.ServId = rs.Intero16(QStringLiteral("ServId"));
            voce.codperiferica = rs.Intero16(QStringLiteral("codperiferica"));
            voce.Sottoscritta = false;
            voce.IndicePeriferica = IndicePeriferica(voce.ServId, voce.codperiferica);
            // A panel this console does not know stays as an empty entry,
            // which is never sent and is dropped at the next save.
            if (voce.IndicePeriferica == 0) {
                voce.ServId = 0;
                voce.codperiferica = 0;
            }
            // Rows with the same idscheda add up in one slot's list. The list is not cleared
            // first, so calling this again on the same links would enter each panel twice.
            c.Schedini[slot].ListaCentrali.Aggiungi(voce);
        }
    }, QStringLiteral("errore LoadTerminalControls"));
}

// Updates the first row found for the panel, or adds one if there is none. With link 0 the row is
// kept and both ids become 0, which the loader reads as unassigned; with a positive link, `slot`
// must be a valid position in it.
void SaveControlsLinks(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot)
{
    EseguiProtetto([&] {
        qint16 idseriale = 0;
        qint16 idscheda = 0;
        if (link > 0) {
            idseriale = gCollegamenti[link].IDseriale;
            idscheda = gCollegamenti[link].Schedini[slot].IdScheda;
        }
        InTransazioneLinks([&](Database& db) {
            Recordset rs = db.Dynaset(QStringLiteral("Controls"));
            // An empty table has nothing to search, so the row is added directly.
            if (rs.Eof()) {
                rs.AddNew();
            } else {
                rs.FindFirst(Criterio().Eq(QStringLiteral("codperiferica"), CodPeriferica).Eq(QStringLiteral("servId"), ServId));
                if (rs.NoMatch())
                    rs.AddNew();
                else
                    rs.Edit();
            }
            // The key fields are written in both cases: a new row needs them, and an edited row
            // already holds the same values.
            rs.SetCampo(QStringLiteral("ServId"), ServId);
            rs.SetCampo(QStringLiteral("codperiferica"), CodPeriferica);
            rs.SetCampo(QStringLiteral("idseriale"), idseriale);
            rs.SetCampo(QStringLiteral("idscheda"), idscheda);
            rs.Update();
        });
    }, QStringLiteral("Error saving controls links"));
}

// Changes the assignment in memory and then in the table. `link` and `slot` are positions, which
// SaveControlsLinks turns into stored ids.
void AssegnaLinkPeriferica(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot)
{
    SetLinkPeriferica(ServId, CodPeriferica, link, slot);
    SaveControlsLinks(ServId, CodPeriferica, link, slot);
}

// Replaces the whole table with the lists of this one link. The rows carry no link id, which fits
// LoadTerminalControls giving them all to a single link.
void SaveTerminalsLinks(qint16 link)
{
    EseguiProtetto([link] {
        const Collegamento& c = gCollegamenti[link];
        InTransazioneLinks([&](Database& db) {
            // The deletion shares the transaction with the inserts, so if one of them fails the
            // former rows remain.
            db.Execute(QStringLiteral("DELETE FROM terminals"));
            Recordset rs = db.Dynaset(QStringLiteral("Terminals"));
            for (const Schedino& s : c.Schedini) {
                for (int n = 1; n <= s.NumCentrali(); ++n) {
                    const VoceListaTerminale& voce = s.ListaCentrali[n];
                    if (voce.codperiferica <= 0)
                        continue;
                    rs.AddNew();
                    rs.SetCampo(QStringLiteral("ServId"), voce.ServId);
                    rs.SetCampo(QStringLiteral("codperiferica"), voce.codperiferica);
                    rs.SetCampo(QStringLiteral("idscheda"), s.IdScheda);
                    rs.Update();
                }
            }
        });
    }, QStringLiteral("Error saving terminals links"));
}

// The row is found by the ids kept in the slot itself, so its position in the link does not
// matter; only FiltroEventi is changed.
void SaveFiltroEventi(const Schedino& slot)
{
    EseguiProtetto([&] {
        Database db = ApriLinks();
        Recordset rs = db.Dynaset(QStringLiteral("Schedini"));
        rs.FindFirst(Criterio().Eq(QStringLiteral("IdSeriale"), slot.IDseriale).Eq(QStringLiteral("IdScheda"), slot.IdScheda));
        if (!rs.NoMatch()) {
            rs.Edit();
            rs.SetCampo(QStringLiteral("FiltroEventi"), slot.FiltroEventi);
        }
        // Without a row there is nothing to store: the update fails and is logged.
        rs.Update();
    }, QStringLiteral("Error SaveFiltroEventi"));
}

} // namespace velkor
