/*
 * Builds the default set of functions through which the main tick, the exit and the language
 * refresh reach the other modules, and keeps the one set they share. Servizi hands out a reference
 * to it, so a member assigned by a test is what the next caller runs. ResetServiziEsterni puts the
 * defaults back. The lambdas read the queue and the link tables when called, not when the set is
 * built.
 */
#include "console/shell/servizi_esterni.h"

#include "console/base/collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/events/calendario_archivio.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/maps/mappa_periferiche.h"
#include "console/events/stampa_eventi.h"
#include "console/network/rete.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/events/coda_eventi.h"
#include "console/events/pesca_evento.h"
#include "console/events/riconoscimento.h"

#include <QApplication>

namespace velkor {

// The velkor:: prefix is needed: inside the constructor a bare PescaEvento would name the member
// itself, not the function. TipoCollegamento does not check its index, so callers keep to
// 1..ContaCollegamenti, as ProntoPerUscire does.
ServiziEsterni::ServiziEsterni()
    : ContaCodaEventi([] { return gCodaEventi.Conta(); })
    , PescaEvento(velkor::PescaEvento)
    , InviaEventiAiTerminali(velkor::InviaEventiAiTerminali)
    , StampaEventiInCoda(velkor::StampaEventiInCoda)
    , ConfermaStampaEventi(velkor::ConfermaStampaEventi)
    , MostraFrmAck(velkor::MostraFrmAck)
    , MostraFrmVA(velkor::MostraFrmVA)
    , MostraFrmMsgTerminali(velkor::MostraFrmMsgTerminali)
    , ContaCodaPasswordServer(velkor::ContaCodaPasswordServer)
    , MostraPasswordServer(velkor::MostraPasswordServer)
    , ControllaArchiviazione(velkor::ControllaArchiviazione)
    , CreaStoricoOra(velkor::CreaStoricoOra)
    , TravasaOra(velkor::TravasaOra)
    , AggiornaPanelOra(velkor::AggiornaPanelOra)
    , ContaCollegamenti([] { return static_cast<qint16>(gNumCollegamenti()); })
    , TipoCollegamento([](qint16 i) { return gCollegamenti[i].tipo; })
    // A link without its runtime record yet counts as not active.
    , AttivoCollegamento([](qint16 i) { return gStatoCollegamenti.Valido(i) && gStatoCollegamenti[i].Attivo; })
    , ImpostaAttivoCollegamento([](qint16 i, bool attivo) {
        // Setting the flag of a link that has no runtime record is silently dropped, to match the
        // reader above, which reports such a link as not active.
        if (gStatoCollegamenti.Valido(i))
            gStatoCollegamenti[i].Attivo = attivo;
    })
    , PortaCollegamentoAperta(velkor::PortaCollegamentoAperta)
    , TickCollegamentoInCorso(velkor::TickCollegamentoInCorso)
    , UscitaRete(velkor::UscitaRete)
    , ChiudiVideo(velkor::ChiudiVideo)
    , ReteProntaPerUscire(velkor::ReteProntaPerUscire)
    , TaveloProntoPerUscire(velkor::TaveloProntoPerUscire)
    , OrbexProntoPerUscire(velkor::OrbexProntoPerUscire)
    , BriskoProntoPerUscire(velkor::BriskoProntoPerUscire)
    , DirettoProntoPerUscire(velkor::DirettoProntoPerUscire)
    , LogoutOperatore(velkor::LogoutOperatore)
    , NumeroOperatori(velkor::NumeroOperatori)
    , MostraLogin(velkor::MostraLogin)
    , FineProgramma([] {
        // Queued, so that it also ends a program whose loop has not started.
        // exit(), not quit(): quit() first asks every window to close, and a
        // window that only hides on close (the reception window) would keep
        // the console running after its exit.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    })
{
}

namespace {
ServiziEsterni& Istanza()
{
    // Built on the first call, so it does not depend on the order in which the program's globals
    // are initialised.
    static ServiziEsterni servizi;
    return servizi;
}
} // namespace

ServiziEsterni& Servizi()
{
    return Istanza();
}

void ResetServiziEsterni()
{
    // Assigns into the existing object instead of replacing it, so references obtained earlier
    // from Servizi stay valid and see the defaults.
    Istanza() = ServiziEsterni();
}

} // namespace velkor
