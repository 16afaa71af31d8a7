#include "console/shell/tick_principale.h"

#include "common/errore_pendente.h"
#include "console/base/interfaccia.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/base/code_testi_console.h"
#include "console/events/db_eventi.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/maps/mappa_periferiche.h"
#include "console/events/suoni_eventi.h"
#include "console/shell/servizi_esterni.h"
#include "console/shell/uscita.h"
#include "console/events/riconoscimento.h"
#include "console/base/stato_console.h"

namespace velkor {


namespace {

ContatoriTick g_contatori;

constexpr qint16 kCicli = 300;
constexpr qint16 kMaxTickInattivi = 10000;

// Runs the first pending archive job, its flag cleared after it ran (also
// when it failed, so that a failing job does not run again on every tick).
void LavoroArchivio()
{
    ServiziEsterni& s = Servizi();
    struct Lavoro {
        qint16& richiesta;
        std::function<void()>& esegui;
    };
    for (Lavoro lavoro : {Lavoro{gArchiviazioneRichiesta, s.ControllaArchiviazione},
                          Lavoro{gCreaStoricoRichiesto, s.CreaStoricoOra}, Lavoro{gTravasaRichiesto, s.TravasaOra}}) {
        if (lavoro.richiesta) {
            const int errore = Intrappola(lavoro.esegui);
            lavoro.richiesta = 0;
            if (errore != 0)
                throw Errore(errore, QStringLiteral("archive job"));
            return;
        }
    }
}

// With no event record waiting: the first side queue whose condition holds.
void CodaLaterale()
{
    ServiziEsterni& s = Servizi();
    if (gCodaTerminali.Conta() > 0)
        s.InviaEventiAiTerminali();
    else if (gCodaStampa.Conta() > 0
             && (g_contatori.tickInattivi > kTickInattiviPerStampa || gCodaStampa.Conta() > kRigheStampaSenzaAttesa))
        s.StampaEventiInCoda();
    else if (gCodaAck.Conta() > 0 && gAckAperto != -1)
        s.MostraFrmAck();
    else if (gCodaValoriAnalogici.Conta() > 0 && gVAAperto != -1)
        s.MostraFrmVA();
    else if (gCodaMsgTerminali.Conta() > 0 && gMsgTerminaliAperto != -1)
        s.MostraFrmMsgTerminali();
    else if (s.ContaCodaPasswordServer() > 0 && gPasswordServerAperto == 0)
        s.MostraPasswordServer();
}

} // namespace

void Tick()
{
    // The archived rows of this tick are committed together when it ends.
    GruppoRigheEventi righe;
    ServiziEsterni& s = Servizi();
    ErrorePendente passo;

    g_contatori.ciclo = static_cast<qint16>(g_contatori.ciclo % kCicli + 1);
    if (++g_contatori.tickInattivi > kMaxTickInattivi)
        g_contatori.tickInattivi = 0;

    if (g_contatori.ciclo % 10 == 0 && gBeepContinuo)
        passo(Interfaccia().Beep);

    if (gUscitaRichiesta) {
        ++g_contatori.tickAttesaUscita;
        bool pronto = false;
        passo([&pronto] { pronto = ProntoPerUscire(); });
        if (g_contatori.tickAttesaUscita > kMaxTickAttesaUscita || pronto) {
            passo.LogSeFallito(QStringLiteral("frmbase:Tick"));
            TerminaProgramma();
            return;
        }
    }

    if (++g_contatori.tickArchivio > kTickArchiviazione) {
        g_contatori.tickArchivio = 0;
        gArchiviazioneRichiesta = -1;
    }
    passo(LavoroArchivio);

    // The event lines the printer has written are forgotten, with the file
    // that keeps them for the next start, at once and not at the next job.
    passo(s.ConfermaStampaEventi);

    int eventi = 0;
    passo([&] { eventi = s.ContaCodaEventi(); });
    if (eventi > 0) {
        g_contatori.tickInattivi = 0;
        passo(s.PescaEvento);
    } else {
        passo(CodaLaterale);
    }

    if (g_contatori.ciclo % 20 == 0)
        passo(s.AggiornaPanelOra);

    passo.LogSeFallito(QStringLiteral("frmbase:Tick"));
}

const ContatoriTick& Contatori()
{
    return g_contatori;
}

void ResetTickPrincipale()
{
    g_contatori = ContatoriTick();
    gArchiviazioneRichiesta = 0;
    gCreaStoricoRichiesto = 0;
    gTravasaRichiesto = 0;
}

} // namespace velkor
