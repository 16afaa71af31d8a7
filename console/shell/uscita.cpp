#include "console/shell/uscita.h"

#include "common/errore_pendente.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "console/links/apertura_collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/devices/componente_video.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/rete.h"
#include "console/shell/avvio.h"
#include "console/shell/servizi_esterni.h"
#include "console/base/stato_console.h"
#include "console/events/db_eventi.h"
#include "console/events/pesca_evento.h"
#include "console/events/stampa_eventi.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace velkor {


namespace {
bool g_terminato = false;
} // namespace

bool TipoNonTrattieneUscita(const QString& tipo)
{
    static const QStringList tipi = {QStringLiteral("BRK"), QStringLiteral("OBX"), QStringLiteral("TLC"),
                                     QStringLiteral("TCP"), QStringLiteral("TTV"), QStringLiteral("TBK"),
                                     QStringLiteral("TOB"), QStringLiteral("TBS"), QStringLiteral("TER"),
                                     QStringLiteral("MON")};
    return tipi.contains(tipo.trimmed(), Qt::CaseInsensitive);
}

bool ProntoPerUscire()
{
    ServiziEsterni& s = Servizi();
    bool pronto = true;
    const qint16 n = s.ContaCollegamenti();
    for (qint16 i = 1; i <= n; ++i) {
        bool fermo = false;
        // A link whose tick does not run (a relay or command link, a link
        // without devices) can neither run its protocol step nor clear its
        // flag: it holds nothing.
        const int errore = Intrappola([&] {
            fermo = TipoNonTrattieneUscita(s.TipoCollegamento(i)) || !s.AttivoCollegamento(i)
                || !s.TickCollegamentoInCorso(i);
        });
        pronto = pronto && errore == 0 && fermo;
    }
    if (pronto && gHaLinkRete)
        pronto = s.ReteProntaPerUscire();
    if (pronto && gHaLinkTavelo)
        pronto = s.TaveloProntoPerUscire();
    if (pronto && gHaLinkOrbex)
        pronto = s.OrbexProntoPerUscire();
    if (pronto && gHaLinkBrisko)
        pronto = s.BriskoProntoPerUscire();
    if (pronto && gHaLinkDiretto)
        pronto = s.DirettoProntoPerUscire();
    return pronto;
}

void ConfermaUscita()
{
    if (!gHaLinkRete && !gVideoAttivo) {
        TerminaProgramma();
        return;
    }
    gUscitaRichiesta = -1;
    if (gHaLinkRete)
        EseguiProtetto([] { Servizi().UscitaRete(); }, QStringLiteral("error Uscita"));
    if (gVideoAttivo)
        EseguiProtetto([] { Servizi().ChiudiVideo(); }, QStringLiteral("error Uscita"));
    // The main tick finishes the exit; a console whose main tick is stopped
    // (parameter 8 at 0) would wait for ever with its window disabled.
    const Timer* tick = TimerTick();
    if (tick && tick->Interval() == 0)
        TerminaProgramma();
}

void UscitaPerSegnale(int segnale)
{
    LogErrore(0, 0, 0, QStringLiteral("exit on signal %1").arg(segnale));
    if (g_terminato)
        return;
    if (gUscitaRichiesta)
        TerminaProgramma();
    else
        ConfermaUscita();
}

void TerminaProgramma()
{
    if (g_terminato)
        return;
    g_terminato = true;
    // Messages still waiting for their session go with the program: said.
    EseguiProtetto(LogMsgTerminaliPersi, QStringLiteral("error LogMsgTerminaliPersi"));
    EseguiProtetto([] { Servizi().LogoutOperatore(); }, QStringLiteral("error LogoutOperatore"));
    // Nothing the console holds for a later moment is left behind: the
    // logout's own row and line are among them, and the lines of the event
    // records that no tick will take now.
    EseguiProtetto(ConsegnaRigheInAttesa, QStringLiteral("error ConsegnaRigheInAttesa"));
    EseguiProtetto(AccodaStampaEventiRimasti, QStringLiteral("error AccodaStampaEventiRimasti"));
    EseguiProtetto(ConsegnaStampaInAttesa, QStringLiteral("error ConsegnaStampaInAttesa"));
    if (Timer* tick = TimerTick())
        tick->SetInterval(0);
    EseguiProtetto([] { Servizi().FineProgramma(); }, QStringLiteral("error FineProgramma"));
}

void UscitaPerSchermoPerso(const QString& motivo)
{
    static bool inCorso = false;
    if (inCorso)
        return;
    inCorso = true;
    gSchermoPerso = true;
    LogErrore(0, 0, 0, QStringLiteral("display lost (%1): the console ends").arg(motivo));
    // An exit already under way may have been stopped before its
    // deliveries (the loss found in one of its steps): they run now, and
    // find nothing left when it had done them; its end on the event loop
    // will not come.
    if (!g_terminato)
        TerminaProgramma();
    EseguiProtetto(ConsegnaRigheInAttesa, QStringLiteral("error ConsegnaRigheInAttesa"));
    EseguiProtetto(AccodaStampaEventiRimasti, QStringLiteral("error AccodaStampaEventiRimasti"));
    EseguiProtetto(ConsegnaStampaInAttesa, QStringLiteral("error ConsegnaStampaInAttesa"));
    EseguiProtetto(RilasciaComponenti, QStringLiteral("error RilasciaComponenti"));
    RegistroErrori::Istanza().Scarica();
    std::fflush(nullptr);
    // Not exit(): the statics' destructors would delete windows on a
    // display that is gone.
    std::_Exit(kEsitoSchermoPerso);
}

bool ProgrammaTerminato()
{
    return g_terminato;
}

void ResetUscita()
{
    gUscitaRichiesta = 0;
    g_terminato = false;
}

} // namespace velkor
