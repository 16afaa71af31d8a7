/*
 * Fills the sound slots from the defaults, overlaid by the stored table when it can be read.
 */
#include "console/base/suoni.h"

#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

Tabella1<QString> gNomiSuoni(kNumSuoni);
Tabella1<QString> gFileSuoni(kNumSuoni);
Tabella1<qint16> gTipiSuoni(kNumSuoni);

namespace {

void CopiaNeiSlot(const TabellaSuoni& voci)
{
    for (int n = 1; n <= kNumSuoni; ++n) {
        // Slots count from 1, the source table from 0: slot 1 takes voci[0].
        gNomiSuoni[n] = voci[n - 1].descrizione;
        gFileSuoni[n] = voci[n - 1].file;
        gTipiSuoni[n] = voci[n - 1].tipo;
    }
}

} // namespace

void ResetSuoni()
{
    CopiaNeiSlot(SuoniPredefiniti(QString()));
}

void LoadSuoni()
{
    TabellaSuoni voci = SuoniPredefiniti(QString());
    try {
        LeggiTabellaSuoni(gPathApp, voci);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadSuoni"));
    }
    // Runs after a failure too, so every slot has at least its default.
    CopiaNeiSlot(voci);
}

} // namespace velkor
