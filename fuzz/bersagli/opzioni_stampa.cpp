// The print option text of cfg.MDB (up to the first line feed of the input)
// read into a print layout, written and read back, and an event record
// (the rest of the input) laid out in print lines with that layout, as well
// as a well-formed record of a zone alarm.
#include "common/opzioni_stampa.h"
#include "console/events/coda_eventi.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <cstdlib>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    const QString input = fuzz::TestoLatin1(dati, dimensione);
    const qsizetype a = input.indexOf(QLatin1Char('\n'));
    const QString opzioni = a < 0 ? input : input.left(a);
    const QString record = a < 0 ? QString() : input.mid(a + 1);

    LayoutStampa layout;
    if (LeggiOpzioniStampa(opzioni, layout)) {
        // The writer's promise: what it writes reads back as what it wrote.
        LayoutStampa scritto, riletto;
        if (!LeggiOpzioniStampa(ScriviOpzioniStampa(layout, opzioni), scritto)
            || !LeggiOpzioniStampa(ScriviOpzioniStampa(scritto, opzioni), riletto) || !(riletto == scritto))
            std::abort();
    }
    FormatoOra(layout.OpzioneOra);
    FormatoData(layout.OpzioneData);
    gLayoutStampa = layout;
    static const QString esempio = [] {
        IndirizzoZona a;
        CreaChiaveZona(a, 1, 10, 7);
        return ComponiRecordEvento(kRecordNuovo, 10, 1, a.Chiave, 0, QTime(12, 34, 56), QDate(2026, 2, 1));
    }();
    QString riga1, riga2;
    GetPrintEvento(record, riga1, riga2);
    GetPrintEvento(esempio, riga1, riga2);
    ResetLayoutStampa();
    fuzz::DopoInput();
    return 0;
}
