/*
 * Builds the runtime records that run parallel to the link table, index by index from 1.
 * InitStatoLink rebuilds them all; AggiungiStatoLink only extends the tail. The link table must be
 * filled before either is called.
 */
#include "console/base/stato_collegamenti.h"

#include "console/base/collegamenti.h"

namespace velkor {

Tabella1<StatoCollegamento> gStatoCollegamenti;

namespace {
std::function<void(int)> g_mostraIndicatore;
}

void SetMostraIndicatoreLink(std::function<void(int indice)> mostra)
{
    g_mostraIndicatore = std::move(mostra);
}

namespace {
void PreparaStatoLink(int i)
{
    // Links beyond the eighth have no indicator, but their record is prepared just the same.
    if (i <= kNumIndicatoriLink && g_mostraIndicatore)
        g_mostraIndicatore(i);
    StatoCollegamento& stato = gStatoCollegamenti[i];
    stato.IDseriale = gCollegamenti[i].IDseriale;
    InitBuffer(stato.CodaPoll, kCapacitaCodaPoll);
    InitBuffer(stato.CodaComandi, kCapacitaCodaComandi);
    InitBuffer(stato.ricevuti, kCapacitaRicevuti);
    InitBuffer(stato.comandiAttesa, kCapacitaComandiAttesa);
}
} // namespace

void InitStatoLink()
{
    const int n = gNumCollegamenti();
    // Emptying first makes each record start from its initialisers rather than from earlier
    // protocol state.
    gStatoCollegamenti.Svuota();
    gStatoCollegamenti.Ridimensiona(n);
    for (int i = 1; i <= n; ++i)
        PreparaStatoLink(i);
}

void AggiungiStatoLink()
{
    const int prima = gStatoCollegamenti.Conta();
    const int n = gNumCollegamenti();
    if (prima >= n)
        return;
    gStatoCollegamenti.Ridimensiona(n);
    // Starts after the existing records, so the rings of running links are not initialised again.
    for (int i = prima + 1; i <= n; ++i)
        PreparaStatoLink(i);
}

void ResetStatoCollegamenti()
{
    gStatoCollegamenti.Svuota();
}

} // namespace velkor
