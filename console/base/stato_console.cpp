/*
 * Defines the flags shared across the console and their start values. Most follow the convention
 * -1 for true and 0 for false, so test them against 0 and not against 1. The two reset functions
 * repeat the initialisers by hand: a new flag or a changed start value must be entered in both
 * places.
 */
#include "console/base/stato_console.h"

namespace velkor {

qint16 gFiltriSospesi = -1;
qint16 gGiroMappeAttivo = 0;
qint16 gMappeSuDatabase = -1;
qint16 gBloccaLampeggioMappa = 0;
qint16 gBloccaLampeggioPeriferiche = 0;
qint16 gUsaVaeViene = 0;
qint16 gConsoleRistretta = 0;
qint16 gElencoAlfabetico = 0;
qint16 gStampaInCorso = 0;
qint16 gNessunDialogoAperto = -1;
qint16 gLoginAperto = 0;
qint16 gComandiLiberi = -1;
qint16 gArchiviazioneRichiesta = 0;
qint16 gCreaStoricoRichiesto = 0;
qint16 gTravasaRichiesto = 0;
qint16 gUscitaRichiesta = 0;
bool gSchermoPerso = false;
qint16 gSimulazioneAttiva = 0;
qint16 gHaLinkRete = 0;
qint16 gHaLinkTavelo = 0;
qint16 gHaLinkOrbex = 0;
qint16 gHaLinkBrisko = 0;
qint16 gHaLinkDiretto = 0;
qint16 gHaLinkTTV = 0;
qint16 gHaLinkTOB = 0;
qint16 gHaLinkTBK = 0;
qint16 gVideoAttivo = 0;
qint16 gHaTerminali = 0;

// Clears only what describes the link table, leaving dialogs, pending jobs and operator state as
// they are.
void ResetPresenzaLink()
{
    gHaLinkRete = 0;
    gHaLinkTavelo = 0;
    gHaLinkOrbex = 0;
    gHaLinkBrisko = 0;
    gHaLinkDiretto = 0;
    gHaLinkTTV = 0;
    gHaLinkTOB = 0;
    gHaLinkTBK = 0;
    gVideoAttivo = 0;
    gHaTerminali = 0;
}

void ResetStatoConsole()
{
    ResetPresenzaLink();
    // This flag, gMappeSuDatabase, gNessunDialogoAperto and gComandiLiberi start at -1, so
    // clearing everything to 0 would not restore the start state.
    gFiltriSospesi = -1;
    gGiroMappeAttivo = 0;
    gMappeSuDatabase = -1;
    gBloccaLampeggioMappa = 0;
    gBloccaLampeggioPeriferiche = 0;
    gUsaVaeViene = 0;
    gConsoleRistretta = 0;
    gElencoAlfabetico = 0;
    gStampaInCorso = 0;
    gNessunDialogoAperto = -1;
    gLoginAperto = 0;
    gComandiLiberi = -1;
    gArchiviazioneRichiesta = 0;
    gCreaStoricoRichiesto = 0;
    gTravasaRichiesto = 0;
    gUscitaRichiesta = 0;
    gSchermoPerso = false;
    gSimulazioneAttiva = 0;
}

} // namespace velkor
