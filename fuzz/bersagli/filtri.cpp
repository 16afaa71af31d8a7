// The operator filters of cfg.MDB: six texts of the input (UTF-8, split at
// line feeds), in the order of the six filter columns, decoded into the filter
// table as the console's reader decodes the texts of table config. The
// database round trip around it is the unit tests' (filtri_test).
#include "console/events/filtri.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <QStringList>

#include <cstdlib>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QStringList righe = fuzz::TestoUtf8(dati, dimensione).split(QLatin1Char('\n'));
    TestiFiltri testi;
    for (qsizetype i = 0; i < righe.size() && i < qsizetype(testi.size()); ++i)
        testi[size_t(i)] = righe[i];
    Filtri t;
    ResetFiltri(t);
    DecodificaFiltri(testi, t);
    // What the event handling relies on: a window action is one digit (any
    // other character 0), a flag is -1 or 0.
    for (int i = 1; i <= kMaxCodFiltro; ++i) {
        if (t.AttivaEv[i] < 0 || t.AttivaEv[i] > 9)
            std::abort();
        for (const auto* flag : {&t.BeepEv, &t.MessEv, &t.StampaEv, &t.RipetiSuono})
            if ((*flag)[i] != 0 && (*flag)[i] != -1)
                std::abort();
    }
    fuzz::DopoInput();
    return 0;
}
