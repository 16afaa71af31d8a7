// The texts that the driver components hand to the console (Tavelo, Brisko,
// Orbex and the keypad bus, with and without their time stamp), decoded by
// the decoder of each link type into the events of a unit. The first byte
// of the input picks the link type, the rest is the text.
#include "console/base/buffer_circolare.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/protocols/driver/testi_driver.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <array>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const std::array<qint16, 7> link{
        fuzz::LinkConUnita(QStringLiteral("TVL"), 21, 3),
        fuzz::LinkConUnita(QStringLiteral("TTV"), 22, 3),
        fuzz::LinkConUnita(QStringLiteral("BRK"), 23, 11),
        fuzz::LinkConUnita(QStringLiteral("TBK"), 24, 11),
        fuzz::LinkConUnita(QStringLiteral("OBX"), 25, 7, {1, 2}),
        fuzz::LinkConUnita(QStringLiteral("TOB"), 26, 7, {1, 2}),
        fuzz::LinkConUnita(QStringLiteral("DIR"), 27, 0),
    };
    if (dimensione == 0)
        return 0;
    const QString testo = fuzz::TestoLatin1(dati + 1, dimensione - 1);
    const bool conStamp = (dati[0] & 0x80) != 0;
    LeggiTestoTavelo(testo, conStamp);
    LeggiTestoBrisko(testo, conStamp);
    LeggiTestoOrbex(testo, conStamp);
    const qint16 scelto = link[(dati[0] & 0x7F) % link.size()];
    AccodaBuffer(gStatoCollegamenti[scelto].ricevuti, testo);
    ElaboraRicevuti(scelto);
    fuzz::DopoInput();
    return 0;
}
