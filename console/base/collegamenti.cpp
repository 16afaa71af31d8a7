/*
 * Holds the link table, its working copy and the workstation as globals, and loads the table and
 * the workstation through overloads that take the folder and the targets as arguments.
 * InitSlotLink copies fields of gPostazione into the slots, so the workstation has to be loaded
 * before it runs.
 */
#include "console/base/collegamenti.h"

#include "common/links_db.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

Tabella1<Collegamento> gCollegamenti;
Tabella1<Collegamento> gCollegamentiTmp;
Postazione gPostazione;

void LoadCfgPostazione()
{
    LoadCfgPostazione(gPathApp, gPostazione);
}

void LoadCfgSeriali()
{
    LoadCfgSeriali(gPathApp, gCollegamenti, gPostazione);
}

void LoadCfgSchedini()
{
    LoadCfgSchedini(gPathApp, gCollegamenti, gPostazione);
}

void InitSlotLink()
{
    for (Collegamento& c : gCollegamenti) {
        // The try stands inside the loop so that a link whose slots throw is logged and the links
        // after it still get theirs.
        try {
            int numSlot = 0;
            if (c.tipo == TipoLink::LIR || c.tipo == TipoLink::SCH)
                numSlot = 31;
            else if (c.tipo == TipoLink::DIR || c.tipo == TipoLink::BRK)
                numSlot = 1;
            else
                continue;
            // The slots that exist keep what InitSlot does not reset.
            c.Schedini.Ridimensiona(numSlot);
            for (int i = 1; i <= numSlot; ++i) {
                Schedino& s = c.Schedini[i];
                // InitSlot runs before the identifiers are written, so that its defaults cannot
                // replace them.
                InitSlot(s);
                s.IDseriale = c.IDseriale;
                s.IdScheda = static_cast<qint16>(i);
                s.ServId = gPostazione.ServId;
                s.NumTerminale = gPostazione.NumTerminale;
            }
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error InitSlotLink"));
        }
    }
}

bool LinkDiTipo(qint16 link, const QString& tipo)
{
    // Valido goes first, so a link outside the table gives false without being indexed. Only the
    // table's side is normalised: "LIR" matches a stored " lir ", while "lir" matches nothing.
    return gCollegamenti.Valido(link) && gCollegamenti[link].tipo.trimmed().toUpper() == tipo;
}

bool EsisteLinkDiTipo(std::initializer_list<QString> tipi)
{
    for (const Collegamento& c : gCollegamenti) {
        const QString tipo = c.tipo.trimmed().toUpper();
        for (const QString& t : tipi) {
            if (tipo == t)
                return true;
        }
    }
    return false;
}

void ResetCollegamenti()
{
    gCollegamenti.Svuota();
    gCollegamentiTmp.Svuota();
    gPostazione = Postazione{};
}

} // namespace velkor
