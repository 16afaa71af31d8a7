// testi.tsv of the application folder: the language texts loaded over the
// built-in copy, then a few texts, fonts and a language asked for.
#include "common/testi_lingua.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <QFile>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    const QString cartella = fuzz::Cartella();
    if (!fuzz::ScriviFile(QStringLiteral("testi.tsv"), dati, dimensione))
        return 0;
    TestiLingua& testi = TestiLingua::Istanza();
    testi.Init(750, cartella);
    for (qint16 lingua : {1, 2, 10}) {
        testi.SetLingua(lingua);
        for (qint16 n : {0, 1, 514, 749, 750})
            testi.Testo(n);
        testi.FontName();
        testi.FontNameLista();
    }
    QFile::remove(cartella + QStringLiteral("testi.tsv"));
    testi.Init(750, cartella);
    fuzz::DopoInput();
    return 0;
}
