// The text records of panels over TCP/IP (the PAD record decoder of a TCP
// link) and the records a server forwards over the console network (MON
// link), each decoded into the events of a unit with two sectors. The first
// byte of the input picks the link (bit 0: MON), the rest is the record.
#include "console/base/buffer_circolare.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/protocols/tcp/record_server.h"
#include "fuzz/supporto/ambiente_fuzz.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const qint16 tcp = fuzz::LinkConUnita(QStringLiteral("TCP"), 7, 7, {1, 2});
    static const qint16 mon = fuzz::LinkConUnita(QStringLiteral("MON"), 8, 1, {1, 2});
    if (dimensione == 0)
        return 0;
    const QString record = fuzz::TestoLatin1(dati + 1, dimensione - 1);
    const qint16 link = (dati[0] & 1) != 0 ? mon : tcp;
    if (link == mon) {
        LeggiEventoServer(record);
        SettoreServer(record);
    }
    AccodaBuffer(gStatoCollegamenti[link].ricevuti, record);
    ElaboraRicevuti(link);
    fuzz::DopoInput();
    return 0;
}
