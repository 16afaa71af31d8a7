/*
 * Fills, reads and writes the fixed array of sound slots, matching slots to table rows by position
 * alone. LeggiTabellaSuoni lays table values over the array it is given, so the caller fills that
 * first, for example with SuoniPredefiniti. Writing goes slot by slot with no transaction around
 * it: if slot 5 fails, slots 1 to 4 stay written and 6 to 20 are still tried.
 */
#include "common/tabella_suoni.h"

#include "common/formato.h"
#include "common/platform/database.h"

namespace velkor {

namespace {

const QString kDescrSuono = QStringLiteral("DescrSuono");
const QString kFileSuono = QStringLiteral("FileSuono");
const QString kTipoSuono = QStringLiteral("TipoSuono");

} // namespace

TabellaSuoni SuoniPredefiniti(const QString& fileVuoto)
{
    TabellaSuoni voci;
    for (int n = 1; n <= kNumSuoni; ++n)
        voci[n - 1] = {QStringLiteral("Sounds") + Str(n), fileVuoto, 0};
    return voci;
}

void LeggiTabellaSuoni(const QString& cartella, TabellaSuoni& voci)
{
    Database db = Database::Apri(cartella, kFileSuoni);
    Recordset rs = db.SnapshotTabella(kTabellaSuoni);
    // Ends at the twentieth row or at the end of the table: with 12 rows, slots 13 to 20 keep what
    // voci held.
    for (int n = 1; n <= kNumSuoni && !rs.Eof(); ++n, rs.MoveNext()) {
        VoceSuono& voce = voci[n - 1];
        if (!rs.IsNull(kDescrSuono))
            voce.descrizione = rs.Testo(kDescrSuono);
        if (!rs.IsNull(kFileSuono))
            voce.file = rs.Testo(kFileSuono);
        if (!rs.IsNull(kTipoSuono))
            voce.tipo = rs.Intero16(kTipoSuono);
    }
}

bool ScriviTabellaSuoni(const QString& cartella, const TabellaSuoni& voci)
{
    Database db;
    Recordset rs;
    try {
        db = Database::Apri(cartella, kFileSuoni);
        rs = db.Dynaset(kTabellaSuoni);
    } catch (const std::exception&) {
        return false;
    }
    bool riuscito = true;
    for (int n = 1; n <= kNumSuoni; ++n) {
        const VoceSuono& voce = voci[n - 1];
        try {
            ModificaRigaInPosizione(rs, n);
            rs.SetCampo(kDescrSuono, voce.descrizione);
            rs.SetCampo(kFileSuono, voce.file);
            rs.SetCampo(kTipoSuono, voce.tipo);
            rs.Update();
        } catch (const std::exception&) {
            riuscito = false;
            try {
                // Drops the half-made edit so that the next slot starts afresh. This may throw in
                // turn, for instance when no edit was begun, and the slot already counts as
                // failed.
                rs.CancelUpdate();
            } catch (const std::exception&) {
            }
        }
    }
    return riuscito;
}

} // namespace velkor
