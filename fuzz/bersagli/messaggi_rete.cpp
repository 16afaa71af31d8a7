// The service texts of the console network: the fields of a service message
// and of a terminal's camera message, and the service message acted on by a
// server's terminal link, by a terminal's server link and by a TCP panel link.
// The first byte of the input picks the link, the rest is the text.
#include "common/collegamento_rete.h"
#include "common/messaggi_rete.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/network/servizio_rete.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <array>
#include <memory>

using namespace velkor;

namespace {

// A TER link of server 1 with three terminal slots, whose connections are
// never opened: what they would send goes nowhere.
qint16 LinkTerminali()
{
    Collegamento ter;
    ter.tipo = QStringLiteral("TER");
    ter.IDseriale = static_cast<qint16>(gNumCollegamenti() + 1);
    for (qint16 t : {3, 4, 5}) {
        Schedino s;
        s.ServId = 1;
        s.NumTerminale = t;
        s.IdScheda = static_cast<qint16>(100 + t);
        s.Remoto = t == 4 ? qint16(-1) : qint16(0);
        s.OggettoRete = std::make_shared<CollegamentoRete>();
        ter.Schedini.Aggiungi(s);
    }
    const qint16 link = static_cast<qint16>(gCollegamenti.Aggiungi(ter));
    InitStatoLink();
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static const std::array<qint16, 3> link{
        LinkTerminali(),
        fuzz::LinkConUnita(QStringLiteral("MON"), 31, 1, {1}),
        fuzz::LinkConUnita(QStringLiteral("TCP"), 32, 7, {1, 2}),
    };
    if (dimensione == 0)
        return 0;
    const QString testo = fuzz::TestoLatin1(dati + 1, dimensione - 1);
    LeggiMsgServizio(testo);
    LeggiMsgVideoCameraTerminale(testo);
    ComunicazioneDiServizio(link[dati[0] % link.size()], testo);
    fuzz::DopoInput();
    return 0;
}
