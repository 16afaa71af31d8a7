// Fixture of the archive search tests: the event-printing folder with an
// empty live database as the database searched, no result open, no page
// known, no archive job pending, the system clock.
#pragma once

#include "console/base/stato_console.h"
#include "console/events/elenco_archivio.h"
#include "console/events/orologio_eventi.h"
#include "console/events/ricerca_archivio.h"
#include "tests/console/events/prova_stampa_eventi.h"

namespace velkor::prova {

class ProvaRicercaArchivio : public ProvaStampaEventi {
protected:
    void SetUp() override
    {
        ProvaStampaEventi::SetUp();
        ResetRicercaArchivio();
        ResetElencoArchivio();
        gArchivioRicerca = CreaDatabaseEventi(gPathDati, QStringLiteral("evtres.mdb"));
    }
    void TearDown() override
    {
        ResetRicercaArchivio();
        ResetElencoArchivio();
        ResetStatoConsole();
        ImpostaOrologio(nullptr);
        ProvaStampaEventi::TearDown();
    }
};

} // namespace velkor::prova
